/*
 * Fills a table of three read-only text columns with the mismatches that CustomFieldMismatch::Rows
 * finds. The initial update builds the columns, then the rows, then hands the table pointers into
 * m_rows, where each column finds its text by an offset within Row. Without a document, a kind
 * mask or a comparison the table gets its columns but no rows.
 */
#include "CustomFieldMatchErrorTableView.h"

#include <cstddef>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/copypaste_ids.h>

IMPLEMENT_DYNCREATE(CustomFieldMatchErrorTableView, PrintingTableView)

BEGIN_MESSAGE_MAP(CustomFieldMatchErrorTableView, PrintingTableView)
END_MESSAGE_MAP()

namespace {

constexpr int kNameWidth = 30;
constexpr int kProblemWidth = 128;

} // namespace

CustomFieldMatchErrorTableView::CustomFieldMatchErrorTableView()
{
    Table().SetStyles(TableInteractor::TBS_COLHEADS | TableInteractor::TBS_GRID);
}

CustomFieldMatchErrorTableView::~CustomFieldMatchErrorTableView() = default;

void CustomFieldMatchErrorTableView::OnInitialUpdate()
{
    PrintingTableView::OnInitialUpdate();
    m_columns.clear();
    // Each offset ties a column to a CString member of Row, so the member's type and the column's
    // type must change together.
    for (const auto& [text, width, offset] :
         {std::tuple{int(IDS_COPY_FIELD_ARCHIVED_NAME), kNameWidth, offsetof(Row, archivedName)},
          std::tuple{int(IDS_COPY_FIELD_PROJECT_NAME), kNameWidth, offsetof(Row, projectName)},
          std::tuple{int(IDS_COPY_FIELD_PROBLEM), kProblemWidth, offsetof(Row, problem)}}) {
        FieldCString column(text, width, int(offset));
        column.readOnly = true;
        m_columns.Append(column);
    }
    m_rows.clear();
    const auto* document = dynamic_cast<ProjectDoc*>(GetDocument());
    if (document != nullptr && document->archiveCustomFields != 0 && m_comparison != nullptr)
        for (const CustomFieldMismatchRow& row :
             CustomFieldMismatch::Rows(document->archiveCustomFields, m_comparison->kinds))
            m_rows.push_back({row.archivedName, row.projectName,
                              Resources::string(kw::res::StringId(uint32_t(row.problem)))});
    Table().SetCols(m_columns);
    // Taken only once m_rows is complete: adding a row can move the vector's storage and would
    // leave earlier pointers dangling.
    std::vector<void*> rows;
    for (Row& row : m_rows)
        rows.push_back(&row);
    Table().SetRows(rows);
    Table().SetPrintTitle(Resources::string(IDS_COPY_FIELDS_TITLE));
}
