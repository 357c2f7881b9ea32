#include "CustomFieldMatchErrorTableView.h"

#include <cstddef>
#include <project/ProjectDoc.h>
#include <resources/Resources.h>
#include <resources/copypaste_ids.h>
#include <views/TablePrinter.h>

IMPLEMENT_DYNCREATE(CustomFieldMatchErrorTableView, TableView)

BEGIN_MESSAGE_MAP(CustomFieldMatchErrorTableView, TableView)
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
    TableView::OnInitialUpdate();
    m_columns.clear();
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
    std::vector<void*> rows;
    for (Row& row : m_rows)
        rows.push_back(&row);
    Table().SetRows(rows);
    Table().SetPrintTitle(Resources::string(IDS_COPY_FIELDS_TITLE));
}

void CustomFieldMatchErrorTableView::PrintList()
{
    OnFilePrint();
}

BOOL CustomFieldMatchErrorTableView::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CustomFieldMatchErrorTableView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_printer = std::make_unique<TablePrinter>(Table());
    m_printer->OnBeginPrinting(pDC, pInfo);
}

void CustomFieldMatchErrorTableView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printer != nullptr && pInfo != nullptr)
        m_printer->OnPrepareDC(pDC, pInfo);
    else
        TableView::OnPrepareDC(pDC, pInfo);
}

void CustomFieldMatchErrorTableView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printer != nullptr)
        m_printer->OnPrint(pDC, pInfo);
}

void CustomFieldMatchErrorTableView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printer != nullptr)
        m_printer->OnEndPrinting(pDC, pInfo);
    m_printer.reset();
}
