/*
 * Shows a view filter as an editable grid and turns the grid back into a filter. Row 0 holds the
 * sort directions, the rows below it the conditions, and a read-only first column the row
 * headings. m_filter is the filter as last set, stored or given other columns, while m_rows holds
 * the text now in the grid; showGrid goes from the first to the second, and GetViewFilter merges
 * them again. Changes to the columns therefore commit the open edit, work on the merged filter and
 * rebuild the grid. Storing and removing tell the document's other views through hints.
 */
#include "ViewFilterTable.h"

#include "ViewFilterColumns.h"
#include "ViewFilterHints.h"

#include <QTableView>
#include <algorithm>
#include <array>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlStatus.h>
#include <base/ui/HelpTopic.h>
#include <cstddef>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDocument.h>
#include <map>
#include <model/data/ViewCatalogue.h>
#include <model/data/ViewCondition.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/vfedit_ids.h>
#include <views/TableModel.h>

IMPLEMENT_DYNAMIC(ViewFilterTable, TableView)

BEGIN_MESSAGE_MAP(ViewFilterTable, TableView)
ON_COMMAND(ID_HELP, &ViewFilterTable::OnHelp)
END_MESSAGE_MAP()

struct ViewFilterTable::GridRow
{
    // The grid reaches these members by the byte offsets that showGrid computes, and cells is
    // indexed by the filter's column number, not by field id.
    CString kind;
    std::array<CString, kMaxGridColumns> cells;
};

namespace {

constexpr const char* kViewFilterFamilySchema = "CORLINTH";
constexpr int kViewFilterCellWidth = 255;
constexpr int kViewFilterRowWidth = 12;

} // namespace

ViewFilterTable::ViewFilterTable()
{
    Table().SetStyles(TableInteractor::TBS_EDIT | TableInteractor::TBS_COLHEADS |
                      TableInteractor::TBS_ROWHEADS | TableInteractor::TBS_GRID);
}

ViewFilterTable::~ViewFilterTable() = default;

// Answers 0 with an empty schema for an empty project name, and 0 with the fixed spelling for the
// family name in upper or lower case. Other names are looked up through the shared context; a
// missing context and a failed fetch both give SQL_NO_DATA and leave the schema empty.
int ViewFilterTable::SchemaOf(const CString& project, CString& schema)
{
    schema.Empty();
    if (project.IsEmpty())
        return 0;
    if (project.CompareNoCase(kViewFilterFamilySchema) == 0) {
        schema = kViewFilterFamilySchema;
        return 0;
    }
    ProjectContext* context = ProjectContext::Current();
    ProjectBase info;
    if (context == nullptr || context->Shared() == nullptr ||
        ProjectBase::Fetch(*context->Shared(), project, info) != 0)
        return SQL_NO_DATA;
    schema = info.schema;
    return 0;
}

// Answers 0 for text that is empty or asks for a value, and tells the two apart by needsValue.
// Other text is parsed just for its result code and message; the predicate is thrown away.
int ViewFilterTable::VerifyNow(const FieldDef& field, const CString& text, bool& needsValue, CString& message)
{
    needsValue = false;
    if (text.IsEmpty())
        return 0;
    // The value of a "?" is checked when the person gives it, as the filter runs.
    needsValue = ViewCondition::AsksForValue(text);
    if (needsValue)
        return 0;
    ViewPredicate predicate;
    return ViewCondition::Parse(field, text, predicate, message);
}

void ViewFilterTable::SetViewFilter(const ViewFilter& filter, const CString& secondKey,
                                    const CString& project)
{
    m_filter = filter;
    m_secondKey = secondKey;
    m_project = project;
    showGrid();
}

void ViewFilterTable::OnInitialUpdate()
{
    TableView::OnInitialUpdate();
    // A filter set before the grid existed has filled the rows but not the grid, so it is shown
    // now.
    showGrid();
}

// Hints from the document leave the grid and its texts as they are.
void ViewFilterTable::OnUpdate(CView*, uint32_t, CObject*) {}

// Answers the column's place in the filter, or -1 for the heading column, an unknown field and a
// column beyond kMaxGridColumns.
int ViewFilterTable::columnOf(int fieldId) const
{
    const int shown = std::min(int(m_filter.columns.size()), kMaxGridColumns);
    for (int column = 0; column < shown; ++column)
        if (m_filter.columns[std::size_t(column)] == fieldId)
            return column;
    return -1;
}

// An open edit decides before the grid's cursor does. The cursor's column is translated through
// its field id, because the model's numbering also counts the heading column and need not follow
// the filter's order.
int ViewFilterTable::CurrentColumn()
{
    if (Table().IsEditing())
        return columnOf(Table().EditField());
    const QTableView* grid = Table().Grid();
    const QModelIndex current = grid != nullptr ? grid->currentIndex() : QModelIndex();
    return current.isValid() ? columnOf(Table().Model()->FieldId(current.column())) : -1;
}

bool ViewFilterTable::CommitGridEdit()
{
    CString refusal;
    if (Table().CommitEdit(&refusal))
        return true;
    ShowRefusal(refusal);
    return false;
}

bool ViewFilterTable::InsertColumns(int position, const std::vector<int>& fieldIds)
{
    // The rebuild replaces m_rows, so an open edit must reach its row first; a refused one stops
    // the change.
    if (!CommitGridEdit())
        return false;
    ViewFilter filter = GetViewFilter();
    if (ViewFilterColumns::Insert(filter, position, fieldIds) == 0)
        return false;
    // Replaced after the insertion succeeded; until then the work is on a copy that already holds
    // the texts of the grid.
    m_filter = filter;
    showGrid();
    return true;
}

bool ViewFilterTable::RemoveColumn(int column)
{
    if (!CommitGridEdit())
        return false;
    ViewFilter filter = GetViewFilter();
    if (!ViewFilterColumns::Remove(filter, column))
        return false;
    m_filter = filter;
    showGrid();
    return true;
}

void ViewFilterTable::OnHelp()
{
    ShowHelpTopic(kHelpTopic);
}

void ViewFilterTable::showGrid()
{
    m_fields.clear();
    // The grid finds a cell's text by its offset within GridRow: the heading lies at kind, and
    // column 2 lies two CStrings after the start of cells.
    FieldCString kind(IDS_VIEW_FILTER_GRID_ROW, kViewFilterRowWidth, int(offsetof(GridRow, kind)));
    kind.readOnly = true;
    m_fields.Append(kind);
    const ViewCatalogueEntry* entry = ViewCatalogue::For(m_filter.Type);
    const int shown = std::min(int(m_filter.columns.size()), kMaxGridColumns);
    for (int column = 0; entry != nullptr && column < shown; ++column) {
        const FieldDef* field = entry->Field(m_filter.columns[std::size_t(column)]);
        // A field the catalogue does not know keeps its raw id and gets no title from the
        // catalogue, so its column still holds its place.
        FieldCString cell(field != nullptr ? field->id : m_filter.columns[std::size_t(column)],
                          kViewFilterCellWidth,
                          int(offsetof(GridRow, cells) + std::size_t(column) * sizeof(CString)));
        if (field != nullptr)
            cell.title = field->GetName();
        m_fields.Append(cell);
    }

    // Condition rows keep their order; the stored row numbers need not be consecutive.
    std::map<int, int> gridRowOf;
    for (const ViewFilter::ViewCell& cell : m_filter.cells)
        gridRowOf.emplace(cell.row, 0);
    // The map is ordered by stored row: stored rows 0, 4 and 7 become grid rows 1, 2 and 3, and
    // next ends at 4, which counts the sort row too. The free rows for new conditions follow.
    int next = 1;
    for (auto& [stored, grid] : gridRowOf)
        grid = next++;
    m_rows.assign(std::size_t(next + kFreeConditionRows), GridRow());
    m_rows.front().kind = Resources::string(IDS_VIEW_FILTER_SORT_ROW);
    for (const ViewFilter::ViewCell& cell : m_filter.cells)
        if (cell.column >= 0 && cell.column < shown)
            m_rows[std::size_t(gridRowOf[cell.row])].cells[std::size_t(cell.column)] = cell.text;
    // Sort keys the tables add for themselves are not shown; GetViewFilter carries them over from
    // m_filter. The others find their column by the "table.column" name.
    for (const ViewFilter::OrderBy& order : m_filter.orders) {
        if (!ViewFilterColumns::IsUserOrder(order) || entry == nullptr)
            continue;
        for (int column = 0; column < shown; ++column) {
            const FieldDef* field = entry->Field(m_filter.columns[std::size_t(column)]);
            if (field != nullptr && ViewFilterColumns::OrderName(*field) == order.name)
                m_rows.front().cells[std::size_t(column)] = Resources::string(
                    order.direction == ViewFilterColumns::kDescending ? IDS_VIEW_FILTER_DESCENDING
                                                                      : IDS_VIEW_FILTER_ASCENDING);
        }
    }

    // Without a grid the rows are filled all the same, so GetViewFilter can already answer;
    // OnInitialUpdate calls again later.
    if (Table().Grid() == nullptr)
        return;
    Table().SetCols(m_fields);
    // The grid keeps the columns it showed before where they were and puts new ones last; the filter's
    // order decides, and the widths stay.
    int place = 0;
    // The heading column is the first field and takes place 0, so the filter's column 0 stands at
    // place 1.
    for (const FieldDef& field : m_fields)
        Table().MoveCol(field.id, place++);
    std::vector<void*> rows;
    for (GridRow& row : m_rows)
        rows.push_back(&row);
    // The grid works on m_rows through these pointers, and GetViewFilter reads the edited texts
    // there; whoever resizes m_rows must hand over the rows anew.
    Table().SetRows(rows);
}

// Starts from m_filter, so that what the grid does not show, such as the OR conditions, is carried
// over. It needs the rows showGrid has built, as the sort row is read without a check.
ViewFilter ViewFilterTable::GetViewFilter() const
{
    ViewFilter filter = m_filter;
    const int shown = std::min(int(m_filter.columns.size()), kMaxGridColumns);
    // Conditions on columns the grid does not show stay as they were.
    std::erase_if(filter.cells, [&](const ViewFilter::ViewCell& cell) { return cell.column < shown; });
    // Grid row 1 becomes stored row 0. Empty cells are left out, so texts in grid rows 1 and 3 are
    // stored as rows 0 and 2, with a gap that showGrid closes when it next runs.
    for (std::size_t row = 1; row < m_rows.size(); ++row)
        for (int column = 0; column < shown; ++column)
            if (const CString& text = m_rows[row].cells[std::size_t(column)]; !text.IsEmpty())
                filter.cells.push_back({int(row) - 1, column, text});

    const ViewCatalogueEntry* entry = ViewCatalogue::For(m_filter.Type);
    // Without a catalogue entry showGrid put no directions into row 0, so the sort keys stay as
    // they were and are not taken for cleared ones.
    if (entry == nullptr)
        return filter;
    // A column sorted before keeps its place among the sort keys; one sorted now joins them last.
    std::vector<ViewFilter::OrderBy> sorted;
    for (int column = 0; column < shown; ++column) {
        const CString& text = m_rows.front().cells[std::size_t(column)];
        const FieldDef* field = entry->Field(m_filter.columns[std::size_t(column)]);
        if (text.IsEmpty() || field == nullptr)
            continue;
        const int direction = text == Resources::string(IDS_VIEW_FILTER_DESCENDING)
                                  ? ViewFilterColumns::kDescending
                                  : ViewFilterColumns::kAscending;
        sorted.push_back({ViewFilterColumns::OrderName(*field), direction});
    }
    std::vector<ViewFilter::OrderBy> orders;
    // Suppose the keys were Date ascending, then Vial descending, and row 0 now has Vial ascending
    // and Area descending. Date is dropped because its cell is empty, Vial stays with its new
    // direction, and Area follows last.
    for (const ViewFilter::OrderBy& order : filter.orders) {
        if (!ViewFilterColumns::IsUserOrder(order)) {
            orders.push_back(order);
            continue;
        }
        const auto kept = std::find_if(sorted.begin(), sorted.end(), [&](const ViewFilter::OrderBy& now) {
            return now.name == order.name;
        });
        if (kept != sorted.end()) {
            orders.push_back(*kept);
            // What is left in sorted after the loop are the columns that had no key before.
            sorted.erase(kept);
        }
    }
    orders.insert(orders.end(), sorted.begin(), sorted.end());
    filter.orders = orders;
    return filter;
}

// Trims text for all rows and completes a direction in row 0. CellEdited accepts just the full
// words there, so an abbreviation passes if it has been through here first.
void ViewFilterTable::NormaliseCellText(int fieldId, int row, CString& text)
{
    text.Trim();
    if (row != 0 || columnOf(fieldId) < 0 || text.IsEmpty())
        return;
    // A direction may be typed by its first letters.
    for (const auto id : {IDS_VIEW_FILTER_ASCENDING, IDS_VIEW_FILTER_DESCENDING}) {
        const CString word = Resources::string(id);
        if (word.toQString().startsWith(text.toQString(), Qt::CaseInsensitive))
            text = word;
    }
}

// An empty answer means the text is accepted; otherwise it is the reason to show. For the sort row
// that reason is the two permitted words, for a condition the parser's message.
CString ViewFilterTable::CellEdited(int fieldId, int row, const CString& text)
{
    const int column = columnOf(fieldId);
    if (column < 0 || text.IsEmpty())
        return CString();
    if (row == 0)
        return text == Resources::string(IDS_VIEW_FILTER_ASCENDING) ||
                       text == Resources::string(IDS_VIEW_FILTER_DESCENDING)
                   ? CString()
                   : Resources::string(IDS_VIEW_FILTER_ASCENDING) + " / " +
                         Resources::string(IDS_VIEW_FILTER_DESCENDING);
    const ViewCatalogueEntry* entry = ViewCatalogue::For(m_filter.Type);
    const FieldDef* field = entry != nullptr ? entry->Field(m_filter.columns[std::size_t(column)]) : nullptr;
    if (field == nullptr)
        return CString();
    bool needsValue = false;
    CString message;
    return VerifyNow(*field, text, needsValue, message) == 0 ? CString() : message;
}

void ViewFilterTable::ShowRefusal(const CString& reason)
{
    AfxMessageBox(reason, MB_OK | MB_ICONEXCLAMATION);
}

int ViewFilterTable::StoreAs(const CString& name)
{
    Table().CommitEdit();
    CString schema;
    if (const int rc = SchemaOf(m_project, schema))
        return rc;
    ViewFilter filter = GetViewFilter();
    filter.name = name;
    // The current user becomes the owner if the filter has none; an owner already set stays.
    if (filter.owner.IsEmpty() && ProjectContext::Current() != nullptr)
        filter.owner = ProjectContext::Current()->UserName();
    if (const int rc = filter.Store(schema))
        return rc;
    // Taken over after the store succeeded, so a failure leaves the former name in place. It must
    // come before the hints, because changeOf reads the name from m_filter.
    m_filter = filter;
    // The tables list the new name first, so that the one showing the filter can take it.
    if (CDocument* document = GetDocument()) {
        document->UpdateAllViews(this, projecthint::kViewFiltersChanged, changeOf());
        document->UpdateAllViews(this, projecthint::kViewFilterStored, this);
    }
    return 0;
}

int ViewFilterTable::RemoveFilter()
{
    CString schema;
    if (const int rc = SchemaOf(m_project, schema))
        return rc;
    if (const int rc = ViewFilter::Remove(m_filter.Type, m_filter.name, schema))
        return rc;
    if (CDocument* document = GetDocument()) {
        // The order is the reverse of that in StoreAs: the tables drop the name first and then
        // list afresh. m_filter keeps the removed name, which both hints still have to report.
        document->UpdateAllViews(this, projecthint::kViewFilterDeleted, this);
        document->UpdateAllViews(this, projecthint::kViewFiltersChanged, changeOf());
    }
    return 0;
}

ViewFilterChange ViewFilterTable::changeOf() const
{
    return {m_filter.Type, m_filter.name, m_project};
}
