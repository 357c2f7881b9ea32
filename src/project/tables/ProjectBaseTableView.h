// The base of every project table: its view type (the view filter type it shows) and the object kind
// its copy commands put on the clipboard, both set by the concrete table's constructor. It lists a page
// of its view filter's rows for the current project, fetched on a worker that the filter bar's Stop ends;
// users move page by page, set rows per page and sort a column in memory. Only the table shown takes the
// window's commands.
#pragma once

#include "CommandStates.h"
#include "LockSelection.h"
#include "PageInfo.h"
#include "RowNumbers.h"
#include "TableIdentity.h"

#include <base/data/Ids.h>
#include <dialogs/JustInFilter.h>
#include <framework/ui/clipboard/COleDropTarget.h>
#include <functional>
#include <memory>
#include <model/data/ViewFilter.h>
#include <optional>
#include <resources/ResourceIds.h>
#include <set>
#include <vector>
#include <views/TableView.h>

class CCmdUI;
class COleDataObject;
class CMenu;
class ClipBoardIds;
class CopyInProgress;
class CopySelection;
class ClipBoardIdsSet;
class Ids;
class ProjectContext;
class ProjectDoc;
class RowArray;
class TablePrinter;
class CDC;
class CPrintInfo;
namespace viewas {
struct SourceRow;
struct Answer;
} // namespace viewas
struct ViewAsSet;
namespace automation {
class ConnectProgress;
class DispatchDriver;
class ICompare;
} // namespace automation

class ProjectBaseTableView : public TableView
{
    DECLARE_DYNAMIC(ProjectBaseTableView)
public:
    // The copy kind of a table that offers no copy.
    static constexpr int kNoCopy = -1;

    ProjectBaseTableView();
    ~ProjectBaseTableView() override;

    // Empties the project document's selection list and fills it with the ids of the selected rows, one
    // entry per project; false when a row cannot be resolved.
    virtual bool CollectSelectedIds(bool);
    // The object id of a row (a record of the table), -1 for a table without a key or a row without id.
    virtual int GetRowObjectId(const void* row) const;
    // The project of a row: its project column in a window of several projects, else the current one.
    bool GetRowProjectName(const void* row, CString& project) const;
    // The row's object name; false for a table without a name field.
    bool GetRowName(const void* row, CString& name) const;
    // ---- Double-clicks (ProjectBaseTableViewDoubleClick.cpp)
    // Whether a double-click on `row` is a Ctrl+double-click outside data-selection mode; the row is
    // then selected alone if it was not selected.
    bool TakeCtrlDoubleClick(int row);
    // What a plain double-click does by the client's action: 0 reviews the selection (or does the
    // table's own `ownAction`), 1-3, 5 and 6 perform the action, the others nothing.
    void DoubleClickAction();
    void DoubleClickAction(const std::function<void()>& ownAction);
    // The double-click of a table whose rows are viewed as related objects: in data-selection mode the
    // client's own actions (the review is not one of them), otherwise `withCtrl` on a Ctrl+double-click
    // and `plain` on any other.
    void DoubleClickViewAs(int row, const std::function<void()>& withCtrl,
                           const std::function<void()>& plain);
    // The row's value of the table's integer field; false for a table without one or a row without a
    // number there.
    bool GetRowInteger(const void* row, int& value) const;
    // The project view type of the table (a view filter type).
    int GetViewType() const { return m_viewType; }
    // Lock states changed: a table listing the lock column lists its page again at once when `sender` is
    // itself and it is shown, else when it is next shown.
    void TakeLockChange(const CView* sender);
    // The object kind the copy commands carry; kNoCopy for a table without copy, 0 when the copy finds
    // nothing to copy.
    int GetCopyKind() const { return m_copyKind; }

    // Hidden tables leave the window's commands to the one shown.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnInitialUpdate() override;
    // Sorts in memory where HeadingSort allows it, telling why when it refuses.
    void ColHeadClicked(int fieldId) override;

    // ---- Fetching (ProjectBaseTableViewFetch.cpp) and paging (ProjectBaseTableViewPaging.cpp)
    // Lists the current page of the view filter's rows for the current project, counting them first when
    // `count` is set, on a worker that StopFetch ends. 0, TableFetch::kStopped, TableFetch::kBusy while
    // another fetch runs, or the database's code (the table is then empty).
    int LoadViewFilter(bool count = true);
    // Page moves; each fetches the page it moves to (the rows per page as the filter bar shows them).
    int NextPage();
    int PreviousPage();
    int LastPage();
    int FirstPage();
    // Fetches the page shown again, counting anew and leaving any view-as step; while a fetch runs,
    // stops it instead.
    int RunOrStop();
    int GetRowsPerPage() const { return m_rowsPerPage; }
    // Bounded by the largest page the settings allow; 0 lists nothing. Fetches the first page.
    int SetRowsPerPage(int rowsPerPage);
    // The page of the project the window works in (the first shown project at the family level).
    const PageInfo& GetPageInfo() const;
    // The page of a named project; nullptr before the table listed it.
    const PageInfo* FindPageInfo(const CString& project) const;
    ViewFilter& GetViewFilter() { return m_filter; }

    // ---- Table layout: the state the document keeps for the table's view type (filter name, rows per
    // page, column layout) and stores as the table properties
    // Puts the table's state into the document's slot of `viewType`.
    void StoreTableProperties(int viewType);
    // Back to the default filter, 1000 rows per page and the columns as the fields give them; the table
    // lists its first page when it is next shown.
    void ResetTableProperties(int viewType);
    // Takes the filter name and rows per page the document read for the table's type.
    void TakeTableProperties();
    bool IsLayoutReset() const { return m_layoutReset; }

    // ---- The filter bar's view-filter combo (ProjectFilterBar.cpp)
    // Offers the view type's filter names and shows the table's filter among them; a name it does not
    // offer gives way to the first name.
    void FillFilterCombo();
    // How a window of several projects names the filter in the combo: "\project\name" while the
    // family is focused in the tree (a bare name taking the context's project), the bare name while
    // one project is.
    static CString ShownFilterName(const CString& name, bool familyFocused, const CString& project);
    // Splits "\project\name" into its two parts; false for a bare name.
    static bool SplitFilterName(const CString& text, CString& project, CString& name);
    // The filter of a name the combo offers ("\project\name" in a window of several projects).
    static int FetchFilterNamed(int viewType, const CString& text, ViewFilter& out);

    // ---- Just-in filters (ProjectJustIn.cpp)
    // The mode of ApplyJustInFilter that finds an entry whatever its flag.
    static constexpr int kJustInAnyEntry = -10;
    // `index` in: -1 for entries that apply without asking, kJustInAnyEntry for any; out: the entry found
    // or -1. The found entry's earlier filter becomes the table's; 0 when its kept values were applied
    // as well, else 1.
    int ApplyJustInFilter(int& index);
    // False when the person cancelled the values the filter asks for; the table then keeps its rows.
    bool CheckJustInConditions();
    std::vector<std::unique_ptr<JustInFilter>>& GetJustInFilters() { return m_justIn; }

    // ---- The view-filter editor (ProjectViewFilterEditing.cpp)
    // Opens the editor window on the filter of this type and name of `project` (empty: the project the
    // window works in); a filter not stored opens as the table has it. One editor per document.
    void OpenViewFilterEditor(int viewType, const CString& name, const CString& secondKey,
                              const CString& project);
    // Command 22794: the editor on the table's filter.
    void OnEditViewFilter();

    // ---- Import and export (ProjectBaseTableViewExport.cpp)
    // The export-method sheet for `method` of `project`; one per view at a time. On OK every view of
    // the document hears of it. Opened from a dialog, the sheet belongs to that dialog, which gets the
    // keyboard back when the sheet closes.
    void ShowExportMethodSheet(const CString& project, const CString& method, CWnd* owner = nullptr);
    // Command 22792: interchange files chosen and imported into one project.
    void OnImportData();
    // Command 22793: each project's selected objects exported with the export method the person picks.
    void OnExportData();
    // Each project's entry in turn: its destination asked, its objects exported.
    void ExportEntries(ClipBoardIdsSet entries);
    // Command 23328: the chromatograms of each project's selected objects into a JCAMP-DX file.
    void OnExportJCamp();
    // Each project's entry in turn: a file chosen, the chromatograms behind its objects written into it.
    void ExportJCampEntries(ClipBoardIdsSet entries);

    // ---- View-as (ProjectBaseTableViewViewAs.cpp): the objects related to the selected rows shown in
    // another table. A mapper turns one selected row into related ids or key texts; each operation
    // answers whether anything was found (the document's view-as sets then hold it, per project).
    using KeyMapper = std::function<void(const CString& name, int integer, std::vector<CString>& out)>;
    using TextMapper = std::function<void(IDENT id, std::vector<CString>& out)>;
    using IdPairMapper = std::function<void(IDENT id, int integer, Ids& out)>;
    using IdMapper = std::function<void(IDENT id, Ids& out)>;
    virtual bool ViewAsByKey(const KeyMapper& mapper);
    virtual bool ViewAsByStaticMap(const TextMapper& mapper);
    virtual bool ViewAsByIdPair(const IdPairMapper& mapper);
    virtual bool ViewAsById(const IdMapper& mapper);
    // Shows the table of `targetType`: after a view-as step its target, otherwise a plain switch that
    // clears the history.
    void ShowViewType(int targetType);
    // Back one step of the view-as history.
    void OnViewAsBack();
    // Leaves any view-as: the next load lists all rows of the table's own filter, with no history.
    static void ClearViewAsState(ProjectDoc& document);
    // Ids handed in from outside the window (the run-samples hints), of the column `key` names: this
    // table, when shown, lists only them; otherwise the window switches to it
    // (ProjectBaseTableViewHandedIn.cpp).
    void ShowHandedInIds(const ViewAsSet& set, const char* key);

    // ---- Deleting rows (ProjectBaseTableViewDelete.cpp): each selected row is confirmed, checked
    // against the right to remove it and handed to DeleteSelectedObjects; the table is queried again.
    // What DeleteSelectedObjects answers.
    static constexpr int kNotDeleted = 0;
    static constexpr int kDeleted = 1;
    static constexpr int kDeleteRefused = 2;
    // Removes the row's object; kDeleted, kDeleteRefused (the base tells the user) or kNotDeleted.
    virtual int DeleteSelectedObjects(const void* row, int ask);
    // Non-zero when the user may remove the row's object.
    virtual int HasRemovePrivilege(const void* row);
    bool OkToDeleteRow(int row) override;
    // Command 21576: deletes the selected rows in selection order.
    void OnDeleteRows();
    // For the concrete tables after they deleted an object: drops the row and counts it off its page.
    int RemoveDeletedRow(const void* row);
    // The Delete key; 0 when handled, 1 when not.
    virtual int HandleKeyDown(UINT key, UINT repeat, UINT flags);
    // The confirmation text of a row: the first three columns' titles and values.
    CString DeleteQuestion(int row) const;
    // Set by the update handler of the delete command: the table may delete at all.
    bool deleteAllowed = false;

    // ---- The windows beside the project window (ProjectBaseTableViewWindows.cpp): the sample table, the
    // ad hoc sample table and the sample-set wizard; one window of each kind per document.
    void OpenInSampleTable(Ids ids, const CString& name, int mode, int kind);
    void OpenInSampleTableById(quint32 id, const CString& name, int kind, int mode);
    void OpenSelectionInSampleTable();
    void OpenSampleSetInSampleTable();
    void OpenMethodInSampleTable(const CString& project, const CString& method);
    void OpenInAdhocSampleTable(Ids ids, const CString& name, int kind);
    void MakeAdhocSampleSet();
    void OnAdhocSampleSet() { MakeAdhocSampleSet(); }
    // Command 22825: a new sample-set method in the sample table.
    void OnNewSampleSetMethod() { OpenMethodInSampleTable(CString(), CString()); }
    void RunSampleSetWizard(const CString& project, const CString& templateName);
    // Checks before a report or an export of the selected-ids entry; true: do not use the entry.
    bool CheckSampleSetEntry(int entry, UINT message);
    bool CheckResultSetEntry(int entry, UINT message, bool okOnly);
    bool CheckResultEntry(int entry, UINT message, bool okOnly);
    // Whether the review window holds a sample table of its own; set by the program that has a review.
    static std::function<bool()> reviewSampleTableOpen;
    // ---- Command states: 0 shown disabled, 1 enabled, 2 hidden (ProjectBaseTableViewStates.cpp); the
    // concrete tables override them for their object kind
    virtual int CopyState();
    virtual int SelectionActionState();
    virtual int ImportState();
    virtual int CompareState();
    virtual int OpenInSampleTableState();
    virtual int ProcessAndReportState();
    virtual int ProcessState();
    virtual int ReviewState();
    virtual int ReportState();
    virtual int ViewReportsState();
    virtual int RunSamplesState();
    virtual int AdhocSampleSetState();
    virtual int ReviewCommandState() { return ReviewState(); }
    virtual int ReportCommandState() { return ReportState(); }
    // Offered by the channel, curve, result and sign-off tables.
    virtual int CompareCommandState();
    virtual int RunSamplesCommandState() { return RunSamplesState(); }
    virtual int CreateSampleSetState();
    virtual int ProcessCommandState(bool flag);
    virtual int ProcessAndReportCommandState(bool flag);
    virtual int SelectionActionCommandState(bool flag);
    virtual int CopyTextState();
    virtual int CopyTextCommandState() { return CopyTextState() != 0 ? 1 : 0; }
    virtual int PasteState();
    virtual int CopyToProjectCommandState() { return CopyState(); }
    virtual int ViewReportsCommandState() { return ViewReportsState(); }
    // Offered by the channel, injection and sample-set tables.
    virtual int OpenInSampleTableCommandState() { return CommandStates::Hidden; }
    virtual int AdhocSampleSetCommandState() { return CommandStates::Hidden; }
    // Hidden unless the table deletes, locks or compares methods; the delete state also sets
    // deleteAllowed whenever the window asks for the delete command's state.
    virtual int DeleteState() { return CommandStates::Hidden; }
    // The lock commands follow the lock right where the table has a lock rule (see lockRule).
    virtual int LockState();
    virtual int UnlockState();
    virtual int MethodDifferencesState() { return CommandStates::Hidden; }

    // ---- Requests to the processing server (ProjectBaseTableViewSubmit.cpp)
    int ProcessSelection();
    virtual int SubmitProcessAndReport();
    int SubmitExport();
    // The same for entries gathered already (an index of ProcRequests::Kind), as the commands do after
    // gathering the selection.
    int SubmitEntries(int kind, const ClipBoardIdsSet& entries);

    // ---- The validation programs (ProjectValidationHandOffs.cpp)
    // As CollectSelectedIds, keeping only the rows of validation projects (project type 1); false when
    // rows were selected and none was kept.
    bool CollectSelectedStudyIds(bool);
    // The selected studies to the validation manager, the selected validation results to the
    // validation review program, each project's ids in a program of their own; 1 when the last
    // connection made succeeded. The manager takes one study at a time.
    int ShowSelectionInValidationCenter();
    int ShowSelectionInValidationResults();

    // ---- Launchers of the sibling programs (ProjectBaseTableViewLaunchers.cpp). Each opens `method` of
    // `project` (a new method when the name is empty) in its program, found or started by its name on the
    // session bus; one that cannot be reached is named in a message. Nothing while the document is busy.
    using MethodLauncher =
        std::function<void(ProjectBaseTableView&, const CString& project, const CString& method)>;
    void EditInstrumentMethod(const CString& project, const CString& method);
    void EditReportMethod(const CString& project, const CString& method);
    void EditProcessingMethod(const CString& project, const CString& method);
    void EditMethodSet(const CString& project, const CString& method);
    // How a sibling program is reached: its bus name, the project it is to work on (taken at the
    // family level, else the current project, unless `projectAsGiven`), the title message 21665 names
    // when it cannot be reached (none: nothing is said), the message the bus reports, and whether an
    // instance of its own is started.
    struct SiblingCall
    {
        const char* program = nullptr;
        CString project;
        bool projectAsGiven = false;
        std::optional<kw::res::StringId> failureTitle;
        std::uint32_t titleId = 0;
        automation::ConnectProgress* progress = nullptr;
        bool newInstance = false;
    };
    // Reaches the program and attaches `driver`; false, after 21665 when the call names a title, when
    // it cannot.
    bool ConnectSibling(const SiblingCall& call, automation::DispatchDriver& driver);
    // Command 35560: the system audit trail program on the current project ("ALL" at the family level).
    void ShowSystemAuditTrail();
    // The validation manager with the method of `methodId` (a validation protocol) for each project of
    // the selection that lists it; the null id hands the selection gathered already.
    void ShowMethodInValidationCenter(quint32 methodId);
    // Runs `launcher` with an empty method name for each target project: the projects of the user the
    // person chooses at the family level, else the current project. A target where the user lacks
    // `privilege` is left out and said so; no project at all shows `message`.
    void ForEachTargetProject(kw::res::StringId message, int privilege, const MethodLauncher& launcher);
    // The editor watch: while an editor that holds the program modal runs, the main window stays
    // disabled; each tick asks whether it has left the bus.
    void OnTimer(UINT_PTR nIDEvent) override;
    bool IsEditorGone() const;
    void StopEditorWatch();
    const CString& WatchedEditor() const { return m_watchedEditor; }
    // Commands 22817, 22818 and 22843: a new method of that kind in this program's method editor.
    void OnNewInstrumentMethod();
    void OnNewProcessingMethod();
    void OnNewMethodSet();

    // ---- The other table commands (ProjectBaseTableViewCommands.cpp)
    // Command 22790: the text of the selected rows replaces everything on the clipboard.
    void OnCopyText();
    // Commands 22791 and 6550: the table printed under the window's title and the table's name.
    void OnPrintTable();
    // The print title: the frame's title and the table's name.
    CString PrintTitle() const;
    // Replaces the printing of the table (tests); told whether the selected rows are one unbroken run.
    static std::function<void(ProjectBaseTableView&, bool contiguous)> printRequest;
    // The table printer serves the framework's print loop.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    // Command 57636: a floating window that is active gets the find command; the table does nothing.
    void OnFind();
    // Offered only while a floating window that searches is the active one: the table has no search of its
    // own, and an item that did nothing would mislead.
    void OnUpdateFind(CCmdUI* pCmdUI);
    // Command 22848: the table's own OpenSelectedObject when the project window is the active one.
    void OnOpenSelected();
    // Opens the selected objects in their editors; the tables that can do so override it.
    virtual void OpenSelectedObject(int, int, int) {}
    // Commands 22819 and 22888: a new processing or export method for each chosen project.
    void OnNewProcessingMethods();
    void OnNewExportMethods();
    // The command states of the whole frame brought up to date and the table repainted at once.
    void RefreshCommandUi();
    // Whether the project window is the active one: true for the main frame or a table; a floating
    // frame that is active gets `command` (when not 0) and false is answered.
    bool RouteToActiveFrame(UINT command);

    // ---- Popup menus (ProjectPopupMenus.cpp, ProjectPopupSkeleton.cpp). Every table's right-click menu
    // is built by one skeleton: menu 20126 (20125 in data-selection mode) pruned by the command states,
    // its View As popup cut to the table's view-as commands, the grid's edit items appended. A table
    // gives only its differences through PopupSelectionAction, PopupItemState and PopupViewAsCommands;
    // the command chosen goes to the table's message map (DispatchPopupCommand).
    // The grid's right click, Shift+F10 or menu key: the menu at that screen point.
    void ExecutePopupMenu(CPoint screenPoint) override;
    // Builds and tracks the menu with `editMenu` (the grid's edit items) appended; the command chosen
    // as its handler left it, or -1 when no menu was shown.
    int ExecutePopupMenu(int x, int y, CMenu& editMenu);
    // The client action whose item the data-selection popup keeps; 0 for none.
    virtual int PopupSelectionAction(int action);
    // The state of a popup item (a command of menu 20126 or of the edit items) after the common rule gave
    // `state`; the table answers another state for the items it treats differently.
    virtual int PopupItemState(UINT command, int state) { return state; }
    // The view-as commands the table offers in its popup; ID_VIEW_AS_AUDIT_TRAIL among them shows only
    // to those who may see the audit trail.
    virtual std::vector<UINT> PopupViewAsCommands() const { return {}; }
    // Whether the popup's View As entry is greyed: without a selected row, unless the table says otherwise.
    virtual bool PopupViewAsGreyed() { return !HasSelectedRows(-1); }
    // Runs the chosen command: delete (6460) as the table's delete command, copy and paste, anything
    // else through the table's message map. The command afterwards (0 for delete, copy and paste).
    int DispatchPopupCommand(UINT& chosen);
    // Removes the Tools popup's items and then the entry at `position`; false when one was missing.
    static bool RemoveToolsSubmenu(CMenu& menu, UINT position);
    // The edit items in data-selection mode: copy goes, delete and paste follow their states.
    bool PruneEditItems(CMenu& menu);
    // State 0 greys the item, 1 enables it, 2 removes it (and the separator after copy to project);
    // false when the menu has no such item.
    static bool ApplyMenuItemState(UINT command, int state, CMenu& menu);
    // Data-selection mode's popup: keeps only the item of the client's action, greyed when its state
    // is 0; with no action (0, or one outside 1-6) the popup's first entry goes as well.
    bool PruneSelectionPopup(CMenu& menu, int action);
    // A separator first, or right after another, goes; one at the end stays.
    static void TidyMenuSeparators(CMenu& menu);
    // The rules' view of the window: selection mode, action, busy, rights and the rows selected.
    CommandStates::Inputs commandInputs();
    // Whether exactly `count` rows are selected; -1 asks for at least one.
    bool HasSelectedRows(int count);

    // ---- Copy and paste between projects (ProjectBaseTableViewCopyPaste.cpp)
    // The selected rows' objects: one id entry per project and one copy item per object; peaks go as their
    // results and fractions as their injections, each once. False when there is none.
    bool CollectClipboardIds(CopySelection& selection);
    // Puts the selected objects on the clipboard: both id lists, and the archives rendered on demand.
    void CopySelectionToClipboard();
    // Stores the archives a data object lists into the target project: `target` when it names one, else
    // the projects the person chooses (a window of several projects, or "CORLINTH"), else the project the
    // window works in. Mode 2 (a move) deletes this program's archives once handled. 1 when the list was
    // read.
    int PasteFromDataObject(COleDataObject* data, int mode, const CString& target = CString());
    // Writes the archives of the selected objects and stores them into the projects the person chooses
    // (command 22831).
    void CopySelectionToProject();
    // Drags the selected objects out of the table.
    void BeginDragSelection();
    bool DragsRows() const override { return true; }
    void BeginLeftDrag() override { BeginDragSelection(); }
    void BeginRightDrag() override { BeginDragSelection(); }

    // ---- Hand-offs of the selection to review, compare and run samples, and the client's action in
    // data-selection mode (ProjectBaseTableViewHandOffs.cpp)
    // Adds one id to its project's entry of the document's selection list, making the entry if needed;
    // `entry` is the entry a gathering added to last.
    void AddIdForProject(quint32 id, const CString& project, ClipBoardIds*& entry);
    // The ids of the selected rows, without their projects; false when a row has no id.
    bool GetSelectedIds(Ids& out);
    // Loads the selection into the review document, keeping what it holds. Always 0.
    virtual int ReviewSelection(bool keepLoaded);
    // The selection is empty: whether to go on without objects (question 21656 under `title`), and for
    // which of the window's projects the person chooses (the first only when `firstOnly`); the
    // selection list then holds one entry without ids for each. False for No.
    bool HandOffWithoutObjects(kw::res::StringId title, bool firstOnly);
    // Previews the selection as a report; does nothing until the report engine is built.
    virtual int ReportSelection();
    // Hands the selection to the compare program; false when it cannot be reached. `following`: the
    // selection changed while the client's action is compare (nothing selected then asks nothing).
    bool CompareSelection(bool following = false);
    // The run-samples program of a system the user chooses, for each target project; 1 when the last
    // program was reached (ProjectBaseTableViewRunSamples.cpp).
    int RunSamplesForSelection();
    // The state of what the client's action (1-6) would do with the selection now; 1 for any other
    // action, whose button only leaves the mode.
    int SelectionActionItemState(int action);
    // Data-selection mode: what the client's action does with the selection.
    int PerformSelectionAction();
    // Whether the compare program is handed the ids of this table's objects, or only shown.
    bool CompareTakesIds() const;

protected:
    ProjectBaseTableView(int viewType, int copyKind);
    // The view-as base commands and the keys (ProjectBaseTableViewViewAs.cpp,
    // ProjectBaseTableViewDelete.cpp).
    BOOL OnShowViewTypeCommand(UINT id);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    // Confirms and deletes each row selected now, in the order they show. A row is found by its record,
    // so rows that an earlier deletion took out of the table, or out of the selection, are not asked.
    void deleteSelectedRows();
    // The delete command of a table that asks its own question (`confirm` false ends it before any row)
    // and writes no record of the command itself.
    void deleteSelectionConfirmed(const std::function<bool()>& confirm);
    // The Delete key of such a table: the selected rows after `confirm` while `deleteState` enables the
    // command, else the person hears that it may not delete. HandleKeyDown's answer.
    int deleteKeyConfirmed(UINT key, int deleteState, const std::function<bool()>& confirm);
    // The Delete key of a table whose objects leave with their data: as deleteKeyConfirmed, and told when
    // some rows were not deleted.
    int deleteKeyAfterWarning(UINT key, int deleteState, const std::function<bool()>& confirm);
    // The delete command of a table whose objects leave with their data: `confirm` (the table's questions
    // for the whole selection, false for No), then each row as the base asks; told when some were not
    // deleted.
    void deleteAfterWarning(const std::function<bool()>& confirm);
    // Deleting is offered outside data-selection mode only; for OnInitialUpdate.
    void allowDeletingOutsideSelection();
    // HasRemovePrivilege of a table whose right is asked again in the row's project: the user's
    // `removeRight` in the project, and every row at the family level.
    int removeRightOrFamily(int removeRight) const;
    // DeleteSelectedObjects through RemoveRowObject; the table lists its rows anew once one was deleted.
    int removeRowObject(const void* row, int deletedType, int removeRight,
                        const std::function<int(IDENT)>& remove);
    // Enters `project` to act on its objects. Begun at the family level, the user's `right` is asked in
    // the project; without it the window goes back and the message centre hears `refusal` (naming the
    // project) at `severity`. True while the window is in the project, which the caller then leaves.
    bool enterProjectWithRight(const CString& project, int right, int severity, UINT refusal);
    // The hint that another table deleted objects: when they were of one of `deletedTypes`, this table
    // lists its rows anew when it is next shown. True when the hint was it.
    bool takeObjectsDeletedHint(uint32_t lHint, std::initializer_list<int> deletedTypes);
    // The update handler of a command the table never offers.
    void OnUpdateNever(CCmdUI* pCmdUI);
    // ---- Lock and unlock of the selected rows (ProjectBaseTableViewLock.cpp): a table whose rows lock
    // gives the rule of each command; none (the default) keeps both commands hidden.
    virtual std::optional<LockRule> lockRule(bool lock) const;
    // Commands 22799 and 22800.
    void OnLock();
    void OnUnlock();
    // The warning alone: true when the person answered Yes.
    bool warnBeforeDeleting(const CString& question, const CString& caption);
    // A removal the database refused for one row: `text` under `caption`, OK going on with the next row
    // and Cancel stopping the deletion.
    void reportRowRefused(const CString& caption, const CString& text);
    // A Back or Forward step shows this table: its pages, rows per page and filter as they were kept.
    // False when no step is being replayed.
    bool replayViewAsStep();
    // A table hidden while no step lies before the current one ends the view-as.
    void leaveViewAsOnHide();
    bool m_confirmAll = false;
    int m_ask = 1;
    bool m_stopDelete = false;
    bool m_notDeleted = false;
    bool m_lastMoveBack = false;

    // Ctrl+C and Ctrl+V.
    void OnEditCopy() { CopySelectionToClipboard(); }
    void OnEditPaste();
    // The progress of writing archives for the clipboard (made on first use); an empty path hides it. Its
    // Cancel marks the document's transfer cancelled.
    void ShowCopyProgress(const CString& path);
    void OnCopyProgressCancel();
    std::unique_ptr<CopyInProgress> m_copyProgress;
    void OnCopyToProject();
    // Shows the progress of writing archives while this table lives.
    std::function<void(const CString&)> copyProgress();
    // Objects dragged in from elsewhere: refused when they came from this table.
    int OnCreate(LPCREATESTRUCT lpcs) override;
    std::unique_ptr<COleDropTarget> m_dropTarget;
    bool m_dragging = false; // a drag started here runs
    // Hand-off commands and their states.
    void OnReviewCommand();
    void OnReportCommand();
    void OnCompareCommand();
    void OnSelectionButton();
    void OnRunSamplesCommand();
    void OnUpdateRunSamples(CCmdUI* pCmdUI);
    // Delete, lock and unlock follow the table's states; the delete state also sets deleteAllowed.
    void OnUpdateDeleteRows(CCmdUI* pCmdUI);
    void OnUpdateLock(CCmdUI* pCmdUI);
    void OnUpdateUnlock(CCmdUI* pCmdUI);
    void OnUpdateOpenInSampleTable(CCmdUI* pCmdUI);
    void OnUpdateAdhocSampleSet(CCmdUI* pCmdUI);
    void OnUpdateReview(CCmdUI* pCmdUI);
    void OnUpdateReport(CCmdUI* pCmdUI);
    void OnUpdateCompare(CCmdUI* pCmdUI);
    // The selection button serves the client's action while the selection suits it.
    void OnUpdateSelectionButton(CCmdUI* pCmdUI);
    // Copy, copy to project, import and the new sample table follow the window's state and rights.
    void OnUpdateEditCopy(CCmdUI* pCmdUI);
    void OnUpdateCopyToProject(CCmdUI* pCmdUI);
    void OnUpdateImportData(CCmdUI* pCmdUI);
    void OnUpdateNewSampleTable(CCmdUI* pCmdUI);
    // The selection hint of GetIds; true when the hint was it.
    bool takeHandOffHint(uint32_t lHint, CObject* pHint);

    // The filter a table lists when the user chose none: every field of the view type that has a label.
    void MakeDefaultFilter();
    // The row's value of the listed field with this id; false when the table does not list it.
    bool readField(const void* row, int fieldId, CString& text) const;
    // The field whose values are the rows' object ids, for tables whose key depends on the project.
    void setKeyField(int fieldId) { m_identity.key = fieldId; }
    // The table lists its rows anew when it is next shown.
    void RequeryWhenShown() { m_needsRequery = true; }
    // Every project's page starts again at its first row; only `project`'s when it is not empty.
    void RestartPages(const CString& project);

    void OnShowWindow(BOOL bShow, UINT nStatus) override;
    void OnRunOrStop() { RunOrStop(); }
    void OnFirstPage() { FirstPage(); }
    void OnNextPage() { NextPage(); }
    void OnPreviousPage() { PreviousPage(); }
    void OnLastPage() { LastPage(); }
    // Paging and the filter wait while a fetch runs; the run button is always there to stop it.
    void OnUpdatePaging(CCmdUI* pCmdUI);
    void OnUpdateRunOrStop(CCmdUI* pCmdUI);
    void OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint) override;
    // Table layout commands (ProjectTableLayout.cpp).
    void OnStoreTableProperties();
    void OnResetTableProperties();
    void OnStoreChosenTableProperties();
    void OnResetChosenTableProperties();
    void OnUpdateTableProperties(CCmdUI* pCmdUI);
    // The layout hints; true when the hint was one of them.
    bool takeLayoutHint(uint32_t lHint, CObject* pHint);
    // The project tree's hints: another project focused, a table chosen, projects taken out; true when
    // the hint was one of them.
    bool takeProjectTreeHint(uint32_t lHint, CObject* pHint);
    // The view-filter hints: the editor's stored and deleted ones and the changed list of filters; true
    // when the hint was one of them.
    bool takeViewFilterHint(uint32_t lHint, CObject* pHint);
    // A filter picked in the combo: the table lists its first page.
    void OnFilterChosen();
    // The filter bar's check box: the kept values of the table's filter apply without asking.
    void OnJustInAutoApply();
    // Stores the table's filter with the values kept for it under a name the person gives.
    void OnSaveJustInFilter();
    // The view-as bar (ProjectViewAsBar.cpp); a missing bar leaves the updates to the frame.
    void OnToggleViewAsBar();
    void OnUpdateToggleViewAsBar(CCmdUI* pCmdUI);
    void OnUpdateViewAsBack(CCmdUI* pCmdUI);
    void OnUpdateViewAsForward(CCmdUI* pCmdUI);
    void OnViewAsForward();
    CWnd* viewAsButton(UINT id) const;
    // The imported objects: until the sample-table window takes them, the table lists its rows anew.
    void OpenImported(const Ids& ids, int mode, int kind);
    // Switches into the entry's project and checks the export right there; false (said) when refused.
    bool EnterExportProject(const ClipBoardIds& entry);
    // The export commands: the selection collected, then each project's entry in its project (the export
    // right checked there) until `exportEntry` answers false; the window then goes back.
    void exportSelection(void (ProjectBaseTableView::*exportEntries)(ClipBoardIdsSet));
    void exportEachEntry(const ClipBoardIdsSet& entries,
                         const std::function<bool(const ClipBoardIds&)>& exportEntry);
    DECLARE_MESSAGE_MAP()

    int m_viewType = 0;
    int m_copyKind = 0;
    int m_rowsPerPage = 1000;
    bool m_needsRequery = true;
    // The custom fields' generation the columns were built for (ViewableFields).
    unsigned m_fieldsGeneration = 0;
    bool m_layoutReset = false;
    std::vector<CString> m_filterNames; // what the filter combo offers
    std::vector<std::unique_ptr<JustInFilter>> m_justIn;
    TableIdentity m_identity;
    ViewFilter m_filter;
    // One per project listed, in the order they were first listed.
    std::vector<PageInfo> m_pages;
    std::unique_ptr<RowArray> m_rows;
    CObject* m_exportSheet = nullptr; // the export-method sheet while it is open
    // Each project's page numbered by its place in the project's list.
    RowNumbers m_rowNumbers;

private:
    // The project column of a window of several projects.
    static constexpr int kProjectFieldId = 31331;
    // A project whose page a load lists, and the context that reads it.
    struct Target
    {
        CString project;
        ProjectContext* context;
        bool family; // the family schema's own rows, listed before the projects'
    };
    // The projects in scope: at the family level of a window of several projects every shown one in
    // order, else the project the window works in. The family schema itself is listed first only for
    // the view types it holds rows of.
    std::vector<Target> targets() const;
    // The validation tables list only the projects that hold the validation option; true elsewhere.
    bool validationGate(const CString& project, const ProjectContext& context) const;
    PageInfo& pageOf(const CString& project);
    // Moves the page of every project in scope.
    template <class Move> int movePages(Move move);
    ProjectDoc* projectDocument() const;
    bool isCurrent() const;
    int showSelectionInValidationProgram(bool center);
    // Sends the selection to the processing server, one request dialog per project (an index of
    // ProcRequests::Kind); 1 when something was submitted.
    int submitToProcessingServer(int kind);
    int submitEntries(int kind, const ClipBoardIdsSet& entries);
    // The checks of a submission's selection; false stops the submission.
    bool checkProcessSelection(Ids& ids);
    bool checkSubmittedMethods(Ids& ids);
    // A sample set whose data must be processed is neither reported nor exported (`entry` indexes the
    // document's selection list); false stops the submission.
    bool checkReportedSampleSets(int entry);
    void OnProcessCommand();
    void OnProcessReportCommand();
    void OnSubmitExportCommand();
    void OnUpdateProcess(CCmdUI* pCmdUI);
    void OnUpdateProcessReport(CCmdUI* pCmdUI);
    void OnUpdateSubmitExport(CCmdUI* pCmdUI);
    // Update handlers of the launchers and the other table commands.
    void OnUpdateCopyText(CCmdUI* pCmdUI);
    void OnUpdatePrintTable(CCmdUI* pCmdUI);
    void OnUpdateOpenSelected(CCmdUI* pCmdUI);
    void OnUpdateNewInstrumentMethod(CCmdUI* pCmdUI);
    void OnUpdateNewProcessingMethod(CCmdUI* pCmdUI);
    void OnUpdateNewMethodSet(CCmdUI* pCmdUI);
    void OnUpdateNewProcessingMethods(CCmdUI* pCmdUI);
    void OnUpdateNewExportMethods(CCmdUI* pCmdUI);
    void OnUpdateSystemAuditTrail(CCmdUI* pCmdUI);
    // Starts the editor watch for `program`, which now holds the program modal.
    void startEditorWatch(const CString& program);
    // A new method of `pane` in the method editor, after its folder link `link` is highlighted.
    void newMethodInEditor(int link, int pane);
    // The selection followed while the client's action is compare (4): each change of the rows chosen
    // reaches the compare program once, after the change.
    static constexpr int kCompareAction = 4;
    static constexpr UINT kCompareFollowMessage = WM_USER + 0x52;
    void RowSelected(int row) override;
    void RowDeselected(int row) override;
    void followSelection();
    LRESULT OnCompareFollow(WPARAM, LPARAM);
    bool m_compareFollowPending = false;
    // The compare program the followed selection goes to; started on the first change.
    std::shared_ptr<automation::ICompare> m_followingCompare;
    CString m_watchedEditor;                 // the program the editor watch waits for; empty when none
    std::unique_ptr<TablePrinter> m_printer; // while the table prints
    std::vector<int> m_printRows;            // the selected run that prints alone; empty: every row
    // The columns a project lacks that the table has already told of, by column name and project: the
    // rows are listed again on every refresh, and the person is told once.
    mutable std::set<std::pair<QString, QString>> m_missingColumnsTold;
    // The selected rows as the view-as mappers see them, up to the first row `stop` refuses.
    template <class Stop> std::vector<viewas::SourceRow> viewAsRows(Stop stop) const;
    bool runViewAs(const std::vector<viewas::SourceRow>& rows,
                   const std::function<void(const viewas::SourceRow&, viewas::Answer&)>& map);
    // The ids a view-as step restricts the project's rows to; nullptr when the table lists all its rows.
    const ViewAsSet* viewAsSetOf(const CString& project) const;
    // The field of a view-as step's key when the step carries key texts rather than ids; 0 otherwise.
    int viewAsTextKey(const ViewCatalogueEntry& catalogue) const;
    // Tells the message centre which columns a project lacks; their values show empty for its rows.
    void reportMissingColumns(const FieldDefs& fields, const std::vector<int>& missing,
                              const CString& project) const;
    // The rows per page the filter bar's edit holds, for the table shown; an edit that holds no number
    // shows the largest page instead.
    int readRowsPerPage();
    // Rows per page live in the document's slot of the view type; showing loads them from there.
    void storeRowsPerPage();
    void showRowsPerPage();
    // Marks the frame as fetching (Stop on the run button, tool bar and filter list disabled) for as long
    // as the fetch runs.
    class FetchingState;
};
