// The working part of every table: it holds the layout and the rows, shows them in a grid, keeps the
// selection, runs in-cell editing, and asks its owner (a TableView, a TableControl) at each step.
#pragma once

#include <QPointer>
#include <base/data/FieldDefs.h>
#include <cstdint>
#include <framework/ui/windows/DragDetector.h>
#include <framework/ui/windows/WinTypes.h>
#include <memory>
#include <set>
#include <vector>
#include <views/DefTable.h>
#include <views/TableCellEditor.h>

class CDC;
class CWnd;
class QLabel;
class QObject;
class QTableView;
class QWidget;
class TableInteractorOwner;
class TableModel;
class TableModelSource;

class TableInteractor
{
public:
    // Style words, with the values the tables pass (0x74 a deletable list, 0x77 an editable one with
    // appending and inserting, 0x70 a read-only one; 0x800 lets several rows be selected).
    enum Style : uint32_t
    {
        TBS_APPEND = 0x1,
        TBS_INSERT = 0x2,
        TBS_DELETE = 0x4,
        TBS_EDIT = 0x8,
        TBS_COLHEADS = 0x10,
        TBS_ROWHEADS = 0x20,
        TBS_GRID = 0x40,
        TBS_MOVEROWS = 0x100, // a row heading dragged onto another row moves its row there
        TBS_MULTISELECT = 0x800,
        TBS_ROWSELECT = 0x10000,
    };
    // Second option word: 0x4 keeps the selection when rows are replaced by SetRows.
    enum Option : uint32_t
    {
        TBO_KEEPSELECTION = 0x4,
    };
    enum State
    {
        StateIdle = 0,
        StateEditing = 4,
    };
    // What the selection is, for owners that keep it across a refill. The grid selects whole rows, so a
    // range of cells always spans the full width and answers SelRows.
    enum SelState
    {
        SelNone = 0,
        SelRows = 2,
        SelCell = 4, // a cell is being edited
    };
    // The reason callers give when the selection changes by program rather than by the user.
    static constexpr int kProgramReason = 0xF00;
    // The reason a select-all gives (Ctrl+A or SelectAllRows): the owner may refuse it as a whole.
    static constexpr int kSelectAllReason = 0x100;

    explicit TableInteractor(TableInteractorOwner* owner);
    ~TableInteractor();
    TableInteractor(const TableInteractor&) = delete;
    TableInteractor& operator=(const TableInteractor&) = delete;

    // Makes the grid inside `parent`; the grid belongs to the interactor.
    QWidget* Create(QWidget* parent);
    QTableView* Grid() const;
    TableModel* Model() const;

    void SetStyles(uint32_t style, uint32_t options = 0);
    uint32_t GetStyle() const { return m_style; }
    uint32_t GetOptions() const { return m_options; }
    int GetState() const { return m_state; }

    // Columns and layout
    void SetCols(const FieldDefs& fields);
    const FieldDefs& GetFields() const { return m_fields; }
    void SetDefTable(const DefTable& def);
    // The layout as the user left it: widths and order read back from the grid.
    const DefTable& GetDefTable();
    void RefreshDefTable();
    // Applies the layout after it changed and tells the owner (OnPropertiesChanged).
    void OnChangeTblProps(int = 0, int = 0);
    // The table properties dialog over `parent`: on OK the table takes the layout the user made and
    // the owner hears of it; Cancel leaves the table as it was. True when the layout was taken.
    bool ShowTblProps(CWnd* parent);
    void SetCriteria(int criteria) { m_def.criteria = criteria; }
    // Whether the table properties dialog lets the user switch the criteria columns on and off.
    void OfferCriteria(bool offer = true) { m_offersCriteria = offer; }
    void ShowCol(int fieldId, bool show = true);
    void HideCol(int fieldId) { ShowCol(fieldId, false); }
    // Moves the column of `fieldId` to position `to` among all columns of the layout.
    void MoveCol(int fieldId, int to);
    void ResetSizes();
    void SetOwnerCombo(int fieldId, bool on = true);
    // The owner combo of `fieldId` also takes a text typed into it, not only one of its choices.
    void SetTypeableCombo(int fieldId) { m_typeableCombos.insert(fieldId); }
    int NumCols() const;

    // Rows: the records stay the caller's.
    void SetRows(std::vector<void*> rows);
    // What the grid says in place of rows while it has none (nothing when empty). Clicks go through it to
    // the grid.
    void SetEmptyText(const CString& text);
    void SetSource(TableModelSource* source);
    int NumRows() const;
    void* GetRow(int row) const;
    CString GetCellText(int row, int fieldId) const;
    void RemoveRow(int row, int count = 1);
    void RemoveAllRows();
    bool AppendRow(void* record);
    bool InsertRow(int row, void* record);
    // Asks OkToDeleteRow for each selected row and removes those it allows; answers how many.
    int DeleteSelRows();
    void InvalidateRow(int row);
    // Repaints every row (after their marks or colours changed).
    void InvalidateAllRows();
    // Scrolls the grid so that the row shows.
    void MakeRowVisible(int row);
    void SortColumn(int fieldId, bool ascending = true);

    // Selection
    bool SelectRow(CDC* dc, int row, bool select = true, int reason = 0);
    // Selects every row of a multiple-selection table unless the owner refuses the select-all.
    void SelectAllRows();
    void ClearSelected(bool notify = true, int reason = 0);
    std::vector<int> GetSelectedRows() const;
    bool IsRowSelected(int row) const;
    SelState GetSelState() const;

    // Editing
    bool EditCell(int row, int fieldId);
    TableCellEditor* GetEditor() const { return m_editor.get(); }
    int EditRow() const { return m_editRow; }
    int EditField() const { return m_editField; }
    // A key pressed in the table. While a cell is edited Escape drops the edit, Return takes it, Tab
    // (Shift+Tab) takes it and edits the next (previous) cell; otherwise F2 edits the current cell with
    // its text kept. False when the key is not the table's.
    bool KeyDown(UINT vk);
    // A character typed while no cell is edited: the current cell of a selected row starts editing with
    // the character in place of its text, as spreadsheet-like grids do. False when it is not taken.
    bool CharTyped(UINT ch);
    bool IsEditing() const { return m_editor != nullptr; }
    // Takes the editor's text; false when it was refused (the editor stays open, `refusal` says why).
    bool CommitEdit(CString* refusal = nullptr);
    void HideEditor();
    // The next editable cell after (row, fieldId), row by row; false at the end of the table.
    bool FindNextCell(int& row, int& fieldId, bool forward = true) const;
    // Writes `text` into the record as the field parses it; false (and `message`) when it cannot.
    bool SetValue(int row, int fieldId, const CString& text, CString* message = nullptr);

    // The mouse on the grid, as its window received it (its messages come to the window that holds the
    // table): a table whose owner drags rows starts the drags, holds back a click on one of several
    // selected rows until the button comes up (they may be dragged together) and a right click's menu
    // until the button comes up without a drag. True when the table took the message, which then does
    // not reach the grid.
    bool MouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // The cell under a point of the table's window; false over no cell.
    bool PointToCell(CPoint client, int& row, int& fieldId) const;

    void SetPrintTitle(const CString& title) { m_printTitle = title; }
    const CString& GetPrintTitle() const { return m_printTitle; }

private:
    void applyLayout();
    void applyStyles();
    int naturalWidth(int col) const;
    void onSelectionChanged(const std::vector<int>& selected, const std::vector<int>& deselected);
    bool cellEditable(int row, int fieldId) const;
    bool editorKey(UINT vk);
    // The cell under the grid's cursor, when its row is selected; false when there is none.
    bool currentCell(int& row, int& fieldId) const;
    // The grid's row at a point of the window's client area; -1 for none.
    int rowAt(CPoint client) const;
    void onContextMenuAsked(const QPoint& at);
    void showEmptyText();

    TableInteractorOwner* m_owner;
    // The grid lives in its parent widget, which the window may delete before the interactor.
    QPointer<QTableView> m_grid;
    QPointer<TableModel> m_model;
    QPointer<QLabel> m_emptyText;
    FieldDefs m_fields;
    DefTable m_def;
    std::set<int> m_ownerCombos;
    std::set<int> m_typeableCombos;
    uint32_t m_style = TBS_COLHEADS | TBS_GRID;
    uint32_t m_options = 0;
    int m_state = StateIdle;
    std::unique_ptr<TableCellEditor> m_editor;
    int m_editRow = -1;
    int m_editField = 0;
    bool m_filtering = false; // undoing a refused selection
    bool m_offersCriteria = false;
    CString m_printTitle;
    QPointer<QObject> m_events;
    DragDetector m_drag;
    bool m_clickDeferred = false; // a press on one of several selected rows, acted on as the button comes up
    int m_pressedRow = -1;
    bool m_menuWaiting = false; // a right click's menu, shown as the button comes up
};
