// The table of a sample-set method's lines, one row per line it shows. The view keeps its own copy of
// the method; rows point into that copy's lines, so every change of the lines ends with RefillRows.
// Derived tables decide which lines show, what a new line holds and which rows may change; this class
// does the adding, removing, moving and pasting of lines and reports each change to OnRowsModified.
#pragma once

#include <QByteArray>
#include <base/data/Ids.h>
#include <memory>
#include <model/data/PlateLayouts.h>
#include <model/data/SampleSetLineRules.h>
#include <model/data/SampleSetMethod.h>
#include <vector>
#include <views/TableView.h>

class CCmdUI;
class TablePrinter;

class CSampleTableView : public TableView
{
    DECLARE_DYNCREATE(CSampleTableView)
public:
    // How the lines changed, as OnRowsModified hears it.
    enum RowsReason
    {
        kRowsAdded = 0,
        kRowsRemoved = 1,
        kRowsPasted = 3,
    };

    CSampleTableView();
    ~CSampleTableView() override;

    // --- The method ---
    SampleSetMethod& GetMethod() { return m_method; }
    const SampleSetMethod& GetMethod() const { return m_method; }
    // Takes a copy of `method` (null: nothing changes); `modified` is the table's modified flag after.
    virtual void SetSampleSetMethod(const SampleSetMethod* method, bool modified, int value1, int value2,
                                    bool interactive);
    // An empty untitled method.
    void NewSampleSetMethod();
    // A new method started or one was loaded: what belonged to the old one goes.
    virtual void OnNewMethod() {}
    // The method's name or its stored state changed.
    virtual void UpdateTitle() {}
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    int NumLines() const { return static_cast<int>(m_method.lines.size()); }

    // --- Opening, saving, printing ---
    // The hint every document hears after a sample-set method was stored, so that lists of them refresh.
    static constexpr uint32_t kSampleSetsStoredHint = 0xDA0100F3;
    // The stored method of that name or id into the table, unmodified; false (said) when there is none
    // or it is no sample-set method. Callers ask SaveModified first.
    bool OpenSampleSetMethod(const CString& name);
    bool OpenSampleSetMethod(quint32 id);
    // Stores the table's method under its name (asking for one when it has none, or `saveAs`); false
    // when it was not stored.
    bool SaveSampleSetMethod(bool saveAs);
    // Before the table's method is left: asks whether to keep the changes; false when the user
    // cancelled or the save failed.
    bool SaveModified();
    // A method that runs without the run privilege may be stored only by a user who holds it.
    static bool MayStore(const SampleSetMethod& method);

    // --- Opened beside a project window (CSampleTableViewOpen.cpp) ---
    // A stored sample set: the lines of the method it ran (without one, a line per injection), under the
    // set's name; false when it is not stored.
    bool OpenSampleSet(quint32 setId, const CString& name);
    // New sample sets of these injections: an untitled method with a line per injection (those no longer
    // stored are left out) that remembers them.
    bool OpenSampleSet(const Ids& injectionIds);
    // The sample set or injections the table was opened on.
    const Ids& GetOpenedIds() const { return m_openedIds; }
    // Set by the window that hosts the table: hosted in a window of its own, what it was opened for
    // (1 stored set or selection, 2 method, 3 import, 6 ad hoc) and ready once prepared.
    bool hosted = false;
    int modeWord = 0;
    bool ready = false;
    int GetMode() const { return m_mode; }

    // --- Plates, numbering, kind ---
    void SetPlateLayouts(const PlateLayouts& layouts) { m_plateLayouts = layouts; }
    // The method's lines placed on these plates (the method names their layouts), or on none: plain
    // vial numbers. False when the table refuses (it says why).
    bool DefinePlatesInMethod(const PlateLayouts& layouts);
    bool ClearPlatesInMethod();
    const PlateLayouts& GetPlateLayouts() const { return m_plateLayouts; }
    void SetVialLimit(int limit) { m_vialLimit = limit; }
    int GetVialLimit() const { return m_vialLimit; }
    void SetTableKind(int kind) { m_tableKind = kind; }
    int GetTableKind() const { return m_tableKind; }
    void SetMode(int mode) { m_mode = mode; }
    // The GC syringes new injection lines take their volume from.
    void SetGCSyrInfo(const GCSyringeInfo& syringes) { m_gcSyringes = syringes; }
    const GCSyringeInfo& GetGCSyrInfo() const { return m_gcSyringes; }

    // --- Stored layout ---
    // The layout the user left the table in (columns, widths, order), kept per user under a
    // table-definition name and the table's kind, so that two kinds of table can share one name.
    static constexpr const char* kTablePrefsName = "SampleTable";
    CString GetTablePrefsName() const { return kTablePrefsName; }
    bool StoreTablePrefs(const CString& name);
    // Applies the stored layout; false (the layout unchanged) when none is stored or it is unreadable.
    bool RestoreTablePrefs(const CString& name);
    // Forgets the stored layout: the next start shows the table's own columns.
    bool DeleteTablePrefs(const CString& name);

    // --- Rows and lines ---
    // Every line IsLineShown admits, in order.
    virtual void RefillRows();
    virtual bool IsLineShown(int line) const;
    // The line of a row and back; -1 when there is none.
    int LineOfRow(int row) const;
    int RowOfLine(int line) const;
    // The lines of the selected rows, in order.
    std::vector<int> SelectedLines();

    // --- Changes the user makes ---
    // A new line before `row` (at the end for -1 or past the last row); false when PrepareNewLine refuses.
    bool AddLine(int row);
    // Removes the selected rows' lines that OkToDeleteRow allows; answers how many.
    int DeleteSelectedLines();
    // Moves the line of `row` to the place of the line of row `to`.
    bool MoveRow(int row, int to);
    bool RowDragged(int row, int to) override { return MoveRow(row, to); }
    // The selected lines (every line when none is selected) as the bytes of a line copy.
    QByteArray CopyLines();
    // Pastes the lines of a line copy before `row` (-1: at the end); false for bytes that are no line
    // copy or a line CanPasteRow refuses (then nothing is pasted).
    bool PasteLines(const QByteArray& bytes, int row);
    // The lines changed in place: modified, rows refilled.
    void SampleSetLinesChanged();
    // A line that already ran and keeps its values; the table edits every line.
    virtual bool IsLineLocked(int /*line*/) const { return false; }

    // --- Amounts (CSampleTableViewAmounts.cpp) ---
    // The shown injection lines that are not locked: those whose amounts can still be typed.
    std::vector<int> AmountLines() const;
    // The amounts dialog over those lines; on OK they take its amounts and the table is modified.
    void OnSampleSetAmount();
    void OnUpdateSampleSetAmount(CCmdUI* pCmdUI);

    // --- The empty row ---
    // An editable table ends with an empty row. A value typed into it makes a new line, filled first as
    // PrepareNewLine fills any new line, then given the value; a new empty row follows.
    bool IsNewLineRow(int row);
    // The rows are the lines in the order they run: a heading's click never sorts them, which would also
    // part each row from the line its number stands for.
    void ColHeadClicked(int /*fieldId*/) override {}
    // The line a row shows (the empty row's record for it); null for no row.
    SampleSetLine* RowLine(int row);
    bool CellHasData(int fieldId, int row) override;
    void CellChangedUpdate(int fieldId, int row) final;

protected:
    // An untitled, unmodified method with the line each stored injection ran as, in the given order.
    void ShowInjections(const Ids& injectionIds);
    // Fills a new line; may move its insertion index. False: no line is added.
    virtual bool PrepareNewLine(int& index, SampleSetLine& line);
    virtual bool OkToMoveRow(int row, int to);
    virtual bool OkToDefinePlatesInMethod() { return true; }
    virtual bool OkToClearPlatesInMethod() { return true; }
    // A pasted line before it joins the method; false refuses the whole paste.
    virtual bool CanPasteRow(SampleSetLine& line);
    virtual void OnRowsModified(int firstLine, int reason, int count);
    // A value the user typed reached the line of `row` (also the line the empty row just became).
    virtual void LineCellChanged(int fieldId, int row);

    int OnCreate(LPCREATESTRUCT lpcs) override;
    // The lines of the selected rows onto the clipboard; the clipboard's lines after the last selected
    // row (at the end without a selection); the selected lines removed.
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    // A table that shows lines without editing them (the running set) neither opens nor saves methods.
    void OnUpdateFileCommand(CCmdUI* pCmdUI);
    // Printing prints the table: its title, headings and every row.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    DECLARE_MESSAGE_MAP()

protected:
    Ids m_openedIds;
    SampleSetMethod m_method;
    PlateLayouts m_plateLayouts;
    bool m_modified = false;
    int m_vialLimit = 999;
    int m_tableKind = 0;
    int m_mode = 0;
    GCSyringeInfo m_gcSyringes;
    // The line of each row; the empty row, when shown, follows them.
    std::vector<int> m_rowLines;
    // What the user types into the empty row, until it becomes a line.
    SampleSetLine m_newLine;
    std::unique_ptr<TablePrinter> m_printer;

private:
    // The table shows `method` as it is stored: unmodified, a new title, nothing of the old one kept.
    void methodLoaded(const SampleSetMethod& method);
    bool offersNewLineRow();
    void appendTypedLine(int fieldId);
};
