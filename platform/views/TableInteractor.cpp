/*
 * Runs a table by keeping a stored column layout, a Qt grid with its model, and at most one open
 * cell editor in step, and by asking the owner before it selects, edits or adds rows. Create
 * builds the grid and turns its signals into owner callbacks. Layout changes pass through
 * applyLayout, which pushes m_def to the grid, while RefreshDefTable reads the user's moves,
 * widths and sorting back into m_def. Calls that replace rows or columns first close the editor
 * with HideEditor, which drops the typed text; CommitEdit is the path that stores it. While
 * m_filtering is set, selection changes do not reach the owner.
 */
#include "TableInteractor.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/MessageQueue.h>
#include <resources/common_ids.h>
#include <views/TableCellDelegate.h>
#include <views/TableInteractorOwner.h>
#include <views/TableModel.h>
#include <views/TableProperties.h>

// The context of the grid's signal connections: they end with the grid.
class TableInteractorEvents : public QObject
{
public:
    using QObject::QObject;
};

namespace {

constexpr UINT kEditKey = VK_F1 + 1; // F2

// Gives the rows in ascending order without repeats, since the ranges of a selection come in no
// fixed order and may share a row: ranges 4 to 5 and 2 to 4 give 2, 3, 4, 5.
std::vector<int> rowsOf(const QItemSelection& selection)
{
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selection)
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(r);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

} // namespace

TableInteractor::TableInteractor(TableInteractorOwner* owner) : m_owner(owner) {}

TableInteractor::~TableInteractor()
{
    // The editor's widget is a child of the grid's viewport, so it goes first. The model, the
    // delegate and the event context are children of the grid and go with it.
    m_editor.reset();
    delete m_grid.data();
}

QWidget* TableInteractor::Create(QWidget* parent)
{
    m_grid = new QTableView(parent);
    // Neither setModel nor setItemDelegate takes ownership, so the grid is made the parent of
    // both.
    m_model = new TableModel(m_grid);
    m_model->isFaulted = [this](int row, int field) { return m_owner->IsDataFaulted(row, field); };
    m_model->isHighlighted = [this](int row, int field) { return m_owner->IsDataHighlighted(row, field); };
    m_model->rowColour = [this](int row) { return m_owner->RowColour(row); };
    // CellHasData takes the field before the row, the reverse of the model's hook.
    m_model->hasData = [this](int row, int field) { return m_owner->CellHasData(field, row); };
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new TableCellDelegate(m_grid));
    // The grid opens no editors of its own, so an edit has to pass through EditCell and its
    // checks.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every row has the same height, so the grid never measures rows it does not show.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_events = new TableInteractorEvents(m_grid);

    // setModel gives the grid a new selection model, so this connection has to come after it.
    QObject::connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, m_events,
                     [this](const QItemSelection& on, const QItemSelection& off) {
                         // The grid takes clicks and keys itself, past the window's input messages: its
                         // selection is what the next idle update must see in the command states.
                         kw::ui::MessageQueue::instance().noteActivity();
                         onSelectionChanged(rowsOf(on), rowsOf(off));
                     });
    QObject::connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, m_events, [this](int col) {
        if (col >= 0 && col < m_model->ColCount())
            m_owner->ColHeadClicked(m_model->FieldId(col));
    });
    // The heading only shows where the row would go: the owner moves the row, and the rows refill.
    QObject::connect(m_grid->verticalHeader(), &QHeaderView::sectionMoved, m_events,
                     [this](int, int from, int to) {
                         // Puts the heading back where it was: after a drag from 2 to 5,
                         // moveSection(5, 2) restores the order. The header's signals are blocked
                         // meanwhile, or the move back would enter this handler again; as the grid
                         // does not hear of the move either, the viewport is repainted by hand.
                         QHeaderView* header = m_grid->verticalHeader();
                         {
                             const QSignalBlocker quiet(header);
                             header->moveSection(to, from);
                         }
                         m_grid->viewport()->update();
                         if (m_style & TBS_MOVEROWS)
                             m_owner->RowDragged(from, to);
                     });
    QObject::connect(m_grid, &QAbstractItemView::doubleClicked, m_events, [this](const QModelIndex& index) {
        // A Win32 list takes the second press of a Ctrl+double-click as one more Ctrl+click: the row
        // toggles back, so the owner sees it unselected exactly when it was unselected before the pair.
        if (m_grid->selectionMode() == QAbstractItemView::ExtendedSelection &&
            (QGuiApplication::keyboardModifiers() & Qt::ControlModifier))
            m_grid->selectionModel()->select(index, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        // The owner hears of the double-click before an editable table opens the cell.
        const int field = m_model->FieldId(index.column());
        m_owner->DoubleClick(index.row(), field);
        if (m_style & TBS_EDIT)
            EditCell(index.row(), field);
    });
    QObject::connect(m_grid, &QWidget::customContextMenuRequested, m_events,
                     [this](const QPoint& p) { onContextMenuAsked(p); });
    applyStyles();
    return m_grid;
}

void TableInteractor::SetStyles(uint32_t style, uint32_t options)
{
    m_style = style;
    m_options = options;
    applyStyles();
}

void TableInteractor::applyStyles()
{
    // SetStyles may come before Create; the bits then wait in m_style until Create applies them.
    if (m_grid == nullptr)
        return;
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode((m_style & TBS_MULTISELECT) ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setVisible(m_style & TBS_COLHEADS);
    m_grid->verticalHeader()->setVisible(m_style & TBS_ROWHEADS);
    m_grid->verticalHeader()->setSectionsMovable(m_style & TBS_MOVEROWS);
    m_grid->setShowGrid(m_style & TBS_GRID);
}

void TableInteractor::SetCols(const FieldDefs& fields)
{
    HideEditor();
    m_fields = fields;
    m_def.SetColumns(m_fields);
    applyLayout();
}

void TableInteractor::SetDefTable(const DefTable& def)
{
    HideEditor();
    m_def = def;
    // A layout that comes before the fields is kept as given; SetCols hands the fields to it
    // later.
    if (!m_fields.empty())
        m_def.SetColumns(m_fields);
    applyLayout();
}

void TableInteractor::applyLayout()
{
    if (m_model == nullptr)
        return;
    m_model->SetColumns(m_fields, m_def.cols);
    QHeaderView* header = m_grid->horizontalHeader();
    // The model's columns are already in layout order; undo moves the user made in the header.
    for (int col = 0; col < m_model->ColCount(); ++col) {
        const int visual = header->visualIndex(col);
        if (visual != col)
            header->moveSection(visual, col);
    }
    for (int col = 0; col < m_model->ColCount(); ++col) {
        // A stored width of 0, as ResetSizes leaves it, stands for the natural width.
        const ColDef* def = m_def.cols.Get(m_model->FieldId(col));
        header->resizeSection(col, def != nullptr && def->width > 0 ? def->width : naturalWidth(col));
    }
    m_model->Sort(m_def.sortField, m_def.sortAscending);
}

int TableInteractor::naturalWidth(int col) const
{
    const QFontMetrics metrics = m_grid->fontMetrics();
    const FieldDef& field = m_model->Field(col);
    const int heading =
        metrics.horizontalAdvance(m_model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString());
    // A field without a width counts as 10 characters, and the clamp keeps long text fields from
    // filling the screen. With a width of 25, characters averaging 7 pixels and a heading of 60,
    // the column gets max(60, 175) + 12 = 187 pixels; a field 200 wide counts as 40 characters.
    const int chars = std::clamp(field.width > 0 ? field.width : 10, 4, 40);
    return std::max(heading, chars * metrics.averageCharWidth()) + 12;
}

const DefTable& TableInteractor::GetDefTable()
{
    // Reads the grid back first, so the answer matches the screen. The reference is to m_def
    // itself, so later layout changes show through it.
    RefreshDefTable();
    return m_def;
}

void TableInteractor::RefreshDefTable()
{
    if (m_model == nullptr)
        return;
    QHeaderView* header = m_grid->horizontalHeader();
    // Visible columns take the slots visible columns had, in the order the user sees them; hidden
    // columns keep their places.
    std::vector<std::pair<int, int>> shown; // visual index, field
    for (int col = 0; col < m_model->ColCount(); ++col) {
        const int field = m_model->FieldId(col);
        // Widths go into m_def before the entries are copied below, so a moved column takes its
        // width along.
        if (ColDef* def = m_def.cols.Get(field))
            def->width = header->sectionSize(col);
        shown.emplace_back(header->visualIndex(col), field);
    }
    std::sort(shown.begin(), shown.end());
    // The slots are overwritten in a copy, because the entries to move are still looked up in
    // m_def.cols.
    ColDefs reordered = m_def.cols;
    size_t next = 0;
    // With a layout of A, H, B, C where H is hidden, dragging C to the front makes the shown order
    // C, A, B. These fill the three visible slots in turn and the layout becomes C, H, A, B.
    for (ColDef& slot : reordered) {
        if (!slot.visible || next >= shown.size())
            continue;
        if (const ColDef* moved = m_def.cols.Get(shown[next++].second))
            slot = *moved;
    }
    m_def.cols = std::move(reordered);
    m_def.sortField = m_model->SortField();
    m_def.sortAscending = m_model->SortAscending();
}

void TableInteractor::OnChangeTblProps(int, int)
{
    // The header's state must be read back before applyLayout, which would otherwise undo the
    // user's column moves and restore the old widths.
    RefreshDefTable();
    applyLayout();
    m_owner->OnPropertiesChanged();
}

bool TableInteractor::ShowTblProps(CWnd* parent)
{
    if (m_model == nullptr || m_fields.empty())
        return false;
    // An edit in progress ends first, so the layout does not change under it.
    CString refusal;
    // A refused edit leaves its editor open with the typed text, and the dialog does not appear.
    if (!CommitEdit(&refusal)) {
        m_owner->ShowRefusal(refusal);
        return false;
    }
    RefreshDefTable();
    TableProperties dialog(m_def, m_fields, parent, m_offersCriteria);
    if (dialog.DoModal() != IDOK)
        return false;
    // SetDefTable alone does not tell the owner; OnChangeTblProps does, so the owner hears of an
    // accepted dialog but not of a cancelled one.
    SetDefTable(dialog.GetDefTable());
    OnChangeTblProps();
    return true;
}

void TableInteractor::ShowCol(int fieldId, bool show)
{
    // Reads the user's moves and widths first, so that applyLayout keeps them. An open edit is
    // closed just when the column's visibility really changes; an unknown field or a column
    // already in the wanted state leaves it alone.
    RefreshDefTable();
    if (ColDef* col = m_def.cols.Get(fieldId); col != nullptr && col->visible != show) {
        HideEditor();
        col->visible = show;
        applyLayout();
    }
}

void TableInteractor::MoveCol(int fieldId, int to)
{
    RefreshDefTable();
    HideEditor();
    // The target is a position among all of the layout's columns, hidden ones included, not among
    // those on the screen.
    m_def.cols.Move(m_def.cols.Find(fieldId), to);
    applyLayout();
}

void TableInteractor::ResetSizes()
{
    // Hidden columns are reset too and get their natural width when they are next shown. For shown
    // columns the next RefreshDefTable replaces the 0 with the width on the screen.
    for (ColDef& col : m_def.cols)
        col.width = 0;
    if (m_model != nullptr)
        for (int col = 0; col < m_model->ColCount(); ++col)
            m_grid->horizontalHeader()->resizeSection(col, naturalWidth(col));
}

void TableInteractor::SetOwnerCombo(int fieldId, bool on)
{
    // Takes effect the next time a cell of the field is edited; an editor already open stays as it
    // is.
    if (on)
        m_ownerCombos.insert(fieldId);
    else
        m_ownerCombos.erase(fieldId);
}

int TableInteractor::NumCols() const
{
    return m_model != nullptr ? m_model->ColCount() : 0;
}

void TableInteractor::SetRows(std::vector<void*> rows)
{
    // The edit and the selection go by row numbers, so both end before the rows change. The
    // selection is cleared with notice, so the owner's RowDeselected calls come while the old
    // records are still in the model. Create must have run.
    HideEditor();
    ClearSelected(true);
    m_model->SetRows(std::move(rows));
}

void TableInteractor::SetEmptyText(const CString& text)
{
    // The text is not kept for later when there is no grid yet, so call this after Create.
    if (!m_grid)
        return;
    // The label is made once; later calls change its text. The model's signals below then show or
    // hide it as rows come and go.
    if (!m_emptyText) {
        m_emptyText = new QLabel(m_grid->viewport());
        m_emptyText->setAlignment(Qt::AlignCenter);
        m_emptyText->setWordWrap(true);
        m_emptyText->setForegroundRole(QPalette::PlaceholderText);
        // Mouse events pass through the label to the viewport under it.
        m_emptyText->setAttribute(Qt::WA_TransparentForMouseEvents);
        (new QVBoxLayout(m_grid->viewport()))->addWidget(m_emptyText);
        const auto show = [this] { showEmptyText(); };
        QObject::connect(m_model, &QAbstractItemModel::modelReset, m_emptyText, show);
        QObject::connect(m_model, &QAbstractItemModel::rowsInserted, m_emptyText, show);
        QObject::connect(m_model, &QAbstractItemModel::rowsRemoved, m_emptyText, show);
    }
    m_emptyText->setText(text.toQString());
    showEmptyText();
}

void TableInteractor::showEmptyText()
{
    if (m_emptyText)
        m_emptyText->setVisible(!m_emptyText->text().isEmpty() && m_model->rowCount() == 0);
}

void TableInteractor::SetSource(TableModelSource* source)
{
    // The same order as in SetRows, for the same reason: the owner is told while the old rows can
    // still be read.
    HideEditor();
    ClearSelected(true);
    m_model->SetSource(source);
}

int TableInteractor::NumRows() const
{
    return m_model != nullptr ? m_model->RowCount() : 0;
}

void* TableInteractor::GetRow(int row) const
{
    return m_model->Row(row);
}

CString TableInteractor::GetCellText(int row, int fieldId) const
{
    // An unknown field, a missing record and an empty value all give empty text, so a caller
    // cannot tell them apart.
    const FieldDef* field = m_fields.GetDef(fieldId);
    void* record = m_model->Row(row);
    CString text;
    if (field == nullptr || record == nullptr)
        return text;
    const int col = m_model->ColumnOf(fieldId);
    // A field of a joined row is read from the record that holds it, shown or not.
    if (col < 0) {
        if (const void* holder = field->RecordOf(record))
            field->Get(holder, text);
    }
    else if (const TableModel::CellField cell = m_model->FieldAt(row, col); cell.record != nullptr)
        cell.field->Get(cell.record, text);
    return text;
}

void TableInteractor::RemoveRow(int row, int count)
{
    // Neither asks the owner nor reports a modification; DeleteSelRows does both around it.
    HideEditor();
    m_model->RemoveRows(row, count);
}

void TableInteractor::RemoveAllRows()
{
    SetRows({});
}

bool TableInteractor::AppendRow(void* record)
{
    // The owner is asked before the editor closes, so a refusal leaves an edit in progress
    // untouched. InsertRow keeps the same order.
    if (!m_owner->OkToAppendRow())
        return false;
    HideEditor();
    m_model->InsertRow(m_model->RowCount(), record);
    m_owner->OnModified();
    return true;
}

bool TableInteractor::InsertRow(int row, void* record)
{
    if (!m_owner->OkToInsertRow(row))
        return false;
    HideEditor();
    m_model->InsertRow(row, record);
    m_owner->OnModified();
    return true;
}

int TableInteractor::DeleteSelRows()
{
    // A copy of the row numbers is needed, as removing rows changes the selection during the loop.
    // With 2, 5 and 7 selected, 7 goes first and 5 and 2 still name the same rows. The owner gets
    // one OnModified for the whole batch, and none if it refused every row.
    std::vector<int> rows = GetSelectedRows();
    int removed = 0;
    // From the bottom up, so the rows still to ask about keep their numbers.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (!m_owner->OkToDeleteRow(*it))
            continue;
        RemoveRow(*it);
        ++removed;
    }
    if (removed > 0)
        m_owner->OnModified();
    return removed;
}

void TableInteractor::InvalidateRow(int row)
{
    m_model->InvalidateRow(row);
}

void TableInteractor::InvalidateAllRows()
{
    // Repaints what is on the screen; the rows, the selection and an open editor stay as they are.
    if (m_grid != nullptr)
        m_grid->viewport()->update();
}

void TableInteractor::MakeRowVisible(int row)
{
    if (m_grid != nullptr && row >= 0 && row < NumRows())
        m_grid->scrollTo(m_model->index(row, 0));
}

void TableInteractor::SortColumn(int fieldId, bool ascending)
{
    // Sorting renumbers the rows, and the open edit is held by row number. The order is also noted
    // in m_def, so that a later applyLayout sorts the same way.
    HideEditor();
    m_model->Sort(fieldId, ascending);
    m_def.sortField = m_model->SortField();
    m_def.sortAscending = ascending;
}

bool TableInteractor::SelectRow(CDC*, int row, bool select, int)
{
    if (row < 0 || row >= NumRows())
        return false;
    const QModelIndex index = m_model->index(row, 0);
    auto flags =
        (select ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows;
    // Without multiple selection the new row has to replace the old one, which select does not do
    // by itself for a call from code.
    if (select && !(m_style & TBS_MULTISELECT))
        flags |= QItemSelectionModel::Clear;
    m_grid->selectionModel()->select(index, flags);
    // The change runs through onSelectionChanged before select returns, and the owner may have
    // refused the row there. So the grid is asked for the outcome: a refused row gives false.
    return IsRowSelected(row) == select;
}

void TableInteractor::SelectAllRows()
{
    // This asks once for the whole table; the rows newly selected are still put to OkToSelectRow
    // one by one in onSelectionChanged.
    if ((m_style & TBS_MULTISELECT) && m_owner->OkToSelectAllRows())
        m_grid->selectAll();
}

void TableInteractor::ClearSelected(bool notify, int)
{
    if (m_grid == nullptr)
        return;
    if (notify) {
        m_grid->selectionModel()->clearSelection();
        return;
    }
    // The former value is restored rather than false, so a silent clear inside another muted
    // stretch does not end the muting early.
    const bool was = m_filtering;
    m_filtering = true;
    m_grid->selectionModel()->clearSelection();
    m_filtering = was;
}

std::vector<int> TableInteractor::GetSelectedRows() const
{
    return m_grid != nullptr ? rowsOf(m_grid->selectionModel()->selection()) : std::vector<int>();
}

bool TableInteractor::IsRowSelected(int row) const
{
    return m_grid->selectionModel()->isRowSelected(row, QModelIndex());
}

TableInteractor::SelState TableInteractor::GetSelState() const
{
    // An open editor counts before selected rows, although its row is usually selected as well.
    if (m_editor != nullptr)
        return SelCell;
    return GetSelectedRows().empty() ? SelNone : SelRows;
}

void TableInteractor::onSelectionChanged(const std::vector<int>& selected, const std::vector<int>& deselected)
{
    if (m_filtering)
        return;
    // Rows that left the selection are reported first, so in a single-selection table the owner
    // sees the old row go before the new one comes.
    for (int row : deselected)
        m_owner->RowDeselected(row);
    // Refused rows are collected and taken back together after the loop. Until then the grid still
    // counts them as selected, which an owner that reads the selection inside RowSelected will
    // see.
    QItemSelection refused;
    for (int row : selected) {
        if (m_owner->OkToSelectRow(row))
            m_owner->RowSelected(row);
        else
            refused.select(m_model->index(row, 0), m_model->index(row, std::max(0, m_model->ColCount() - 1)));
    }
    if (!refused.isEmpty()) {
        // Muted, so the owner gets no RowDeselected for rows whose selection it was never told of.
        m_filtering = true;
        m_grid->selectionModel()->select(refused, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        m_filtering = false;
    }
}

bool TableInteractor::cellEditable(int row, int fieldId) const
{
    const ColDef* col = m_def.cols.Get(fieldId);
    const FieldDef* field = m_fields.GetDef(fieldId);
    if (col == nullptr || !col->visible || !col->editable || field == nullptr || field->readOnly)
        return false;
    // The column's field may allow editing while this row's cell does not: the cell can have a
    // field of its own that is read-only, or no record behind it.
    const TableModel::CellField cell = m_model->FieldAt(row, m_model->ColumnOf(fieldId));
    return cell.record != nullptr && !cell.field->readOnly;
}

bool TableInteractor::EditCell(int row, int fieldId)
{
    // The earlier edit is stored first. If it is refused, it stays open and the new cell is not
    // opened.
    if (m_editor != nullptr && !CommitEdit())
        return false;
    const int col = m_model->ColumnOf(fieldId);
    // The owner is asked last, so it hears just of cells that the layout and the fields let
    // through.
    if (col < 0 || !cellEditable(row, fieldId) || !m_owner->OkToEditCell(fieldId, row))
        return false;
    const bool ownerCombo = m_ownerCombos.count(fieldId) != 0;
    std::vector<CString> items;
    if (ownerCombo)
        m_owner->LoadOwnerCombo(fieldId, row, items);
    // The editor is made for the cell's own field, which may differ from the one that heads the
    // column.
    m_editor =
        TableCellEditor::Create(*m_model->FieldAt(row, col).field, ownerCombo, items, m_grid->viewport(),
                                m_typeableCombos.count(fieldId) != 0);
    m_editor->SetText(m_model->CellText(row, col));
    // Typing replaces the whole value, as in the grids people know; F2 moves the caret to the end.
    m_editor->SelectAll();
    m_editRow = row;
    m_editField = fieldId;
    m_state = StateEditing;
    const QModelIndex index = m_model->index(row, col);
    // The cursor follows the edit, so that typing after Return edits the same cell again.
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    // Scrolling has to come first: visualRect gives the place in the viewport at the current
    // scroll position.
    m_grid->scrollTo(index);
    m_editor->Widget()->setGeometry(m_grid->visualRect(index));
    m_editor->Widget()->show();
    m_editor->Widget()->setFocus();
    return true;
}

bool TableInteractor::KeyDown(UINT vk)
{
    // True means the key is used up; on false the caller passes it on. While an editor is open,
    // the keys below are not looked at.
    if (m_editor != nullptr)
        return editorKey(vk);
    // Ctrl+A goes through SelectAllRows so that the owner can refuse it, as it can a program's.
    if (vk == 'A' && (GetKeyState(VK_CONTROL) < 0) && (m_style & TBS_MULTISELECT)) {
        SelectAllRows();
        return true;
    }
    int row = -1, field = 0;
    if (vk != kEditKey || !(m_style & TBS_EDIT) || !currentCell(row, field))
        return false;
    // F2 on a current cell counts as handled even when the cell refuses to open.
    if (EditCell(row, field))
        m_editor->PlaceCaretAtEnd();
    return true;
}

bool TableInteractor::CharTyped(UINT ch)
{
    // Control characters (Return, Tab, Escape, Backspace) are keys, not text.
    if (m_editor != nullptr || ch < 0x20 || ch == 0x7F || !(m_style & TBS_EDIT))
        return false;
    int row = -1, field = 0;
    if (!currentCell(row, field) || !EditCell(row, field))
        return false;
    // The character is passed as one UCS-4 code point, so one beyond the 16-bit range becomes a
    // proper surrogate pair in the QString.
    const char32_t typed = ch;
    m_editor->Type(QString::fromUcs4(&typed, 1));
    return true;
}

bool TableInteractor::currentCell(int& row, int& fieldId) const
{
    if (m_grid == nullptr)
        return false;
    const QModelIndex current = m_grid->currentIndex();
    // The grid's cursor can rest on a row that is not selected, for example after a Ctrl+click has
    // deselected it; such a cell is not taken for editing. On false, row and fieldId keep what the
    // caller put in them.
    if (!current.isValid() || !IsRowSelected(current.row()))
        return false;
    row = current.row();
    fieldId = m_model->FieldId(current.column());
    return true;
}

bool TableInteractor::editorKey(UINT vk)
{
    // Other keys, such as arrows and Backspace, are left to the editor's widget.
    if (vk != VK_ESCAPE && vk != VK_RETURN && vk != VK_TAB)
        return false;
    if (vk == VK_ESCAPE) {
        HideEditor();
        return true;
    }
    CString refusal;
    // Copied now, because a successful CommitEdit resets m_editRow to -1 and m_editField to 0, and
    // Tab still needs the place to go on from.
    int row = m_editRow, field = m_editField;
    if (!CommitEdit(&refusal)) {
        m_owner->ShowRefusal(refusal);
        // The key is used up although nothing was stored: the editor stays open for the user to
        // correct the value.
        return true;
    }
    // GetKeyState is negative while the key is down, so Shift+Tab goes backwards. If there is no
    // further editable cell, Tab just ends the edit.
    const bool forward = GetKeyState(VK_SHIFT) >= 0;
    if (vk == VK_TAB && FindNextCell(row, field, forward))
        EditCell(row, field);
    return true;
}

bool TableInteractor::CommitEdit(CString* refusal)
{
    if (m_editor == nullptr)
        return true;
    CString text = m_editor->GetText();
    // The owner may rewrite the text first, and CellEdited then sees the rewritten text while the
    // record still holds the old value. On a refusal the function returns with the editor open, so
    // the caller can show the reason and let the user go on.
    m_owner->NormaliseCellText(m_editField, m_editRow, text);
    CString reason = m_owner->CellEdited(m_editField, m_editRow, text);
    // SetValue runs just when the owner had no objection. Its own reason is kept if it gives one,
    // and the general sentence fills in when it fails without a text.
    if (reason.IsEmpty() && !SetValue(m_editRow, m_editField, text, &reason) && reason.IsEmpty())
        reason = "The value cannot be stored.";
    if (!reason.IsEmpty()) {
        if (refusal != nullptr)
            *refusal = reason;
        return false;
    }
    // HideEditor clears the edit's place, so it is copied for the callback. The editor closes
    // before the owner is told, so an owner that opens another cell or replaces rows there finds
    // no edit in progress.
    const int row = m_editRow, field = m_editField;
    HideEditor();
    m_owner->CellChangedUpdate(field, row);
    m_owner->OnModified();
    return true;
}

void TableInteractor::HideEditor()
{
    if (m_editor == nullptr)
        return;
    m_editor.reset();
    m_editRow = -1;
    m_editField = 0;
    m_state = StateIdle;
    // The focus goes back to the grid, so that the next keys move through the rows again.
    m_grid->setFocus();
}

bool TableInteractor::FindNextCell(int& row, int& fieldId, bool forward) const
{
    const int cols = NumCols(), rows = NumRows();
    if (cols == 0 || rows == 0)
        return false;
    // A field that has no column counts as column 0.
    int col = std::max(0, m_model->ColumnOf(fieldId));
    int r = row;
    // Walks along the row and on to the next or previous one: with 3 columns, forward from row 0,
    // column 2 leads to row 1, column 0. It stops at the table's ends without wrapping round, and
    // row and fieldId change just when a cell is found.
    for (long step = 0, total = long(rows) * cols; step < total; ++step) {
        col += forward ? 1 : -1;
        if (col >= cols) {
            col = 0;
            ++r;
        } else if (col < 0) {
            col = cols - 1;
            --r;
        }
        if (r < 0 || r >= rows)
            return false;
        const int field = m_model->FieldId(col);
        if (cellEditable(r, field) && m_owner->OkToEditCell(field, r)) {
            row = r;
            fieldId = field;
            return true;
        }
    }
    return false;
}

bool TableInteractor::SetValue(int row, int fieldId, const CString& text, CString* message)
{
    const TableModel::CellField cell = m_model->FieldAt(row, m_model->ColumnOf(fieldId));
    // The cell's own field and record come first; where the model gives none, as for a field that
    // has no column, the table's field and the row's record stand in.
    const FieldDef* field = cell.field != nullptr ? cell.field : m_fields.GetDef(fieldId);
    void* record = cell.record != nullptr ? cell.record : m_model->Row(row);
    if (field == nullptr || record == nullptr)
        return false;
    CString why;
    // A non-zero result is a refusal, with the reason in why. The owner is neither asked nor told
    // here; CommitEdit does that around this call.
    if (field->Set(record, text, true, why) != 0) {
        if (message != nullptr)
            *message = why;
        return false;
    }
    m_model->InvalidateRow(row);
    return true;
}

QTableView* TableInteractor::Grid() const
{
    // Null until Create has run, which callers such as TableControl's OnSize check for.
    return m_grid.data();
}

TableModel* TableInteractor::Model() const
{
    return m_model.data();
}
