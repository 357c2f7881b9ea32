// The project document: the tables of the project or projects a window shows (sample sets, injections,
// results, methods, ...), one per tab of its window, and the state those tables share. Its log-on decides
// which projects the window shows; its update hints are in ProjectHints.h.
#pragma once

#include "ProcRequests.h"
#include "ViewAsActionInfos.h"

#include <base/data/Ids.h>
#include <base/data/MultiProjectContext.h>
#include <framework/ui/automation/ProjectAutomation.h>
#include <memory>
#include <model/data/ViewAsSet.h>
#include <model/data/ViewFilter.h>
#include <model/ui/MDocument.h>
#include <vector>
#include <views/DefTable.h>

class CView;
class CWnd;
class ObjectView;
class ProjectMainFrame;
class ViewFilterEditor;

// Set by the project document's log-on, cleared by the project window's first showing and by the switch
// to the project window: while it is set the project tables do not rebuild when they load their filter.
extern bool ProjectLogOnPending;

// The object kind (DbClass) of the rows of a project view type (ViewFilter::ViewFilterTypeToDbClass).
int ViewFilterTypeToDbClass(int viewType);

namespace automation {
class IIDSink;
}

class ProjectDoc : public MDocument, public automation::ProjectAutomation
{
    DECLARE_DYNCREATE(ProjectDoc)
public:
    ProjectDoc();
    ~ProjectDoc() override;

    // ---- Log-on: which projects the window shows
    // Sets the plain path when the program works in one project already (or a client named one), runs
    // the log-on, and fails (the window is discarded) when the log-on was abandoned.
    BOOL OnNewDocument() override;
    void OnLogOn() override;
    // Lets the user choose from the projects (multi-project mode) or names the current one.
    void ChooseProjects(CWnd* parent, std::vector<CString>& out, std::vector<CString>* candidates, int flag);
    // Runs the project choice; 2 (message 21624, no dialog) when there is nothing to choose from.
    int PickProjects(CWnd* parent, const std::vector<CString>& candidates, std::vector<CString>& out,
                     const CString* current);
    // The context the window works in (its own project's, or the family's in multi-project mode).
    ProjectContext* GetWindowContext() const { return m_windowContext; }
    MultiProjectContext& GetMultiProjectContext() { return m_multi; }
    bool IsLogOnAbandoned() const { return m_logOnAbandoned; }

    // ---- Projects of a multi-project window
    BOOL IsCorlinth() const { return m_multi.IsCorlinth(); }
    // Back to the family level, or, in a window of one project, to that project.
    void GoBackToCorlinth(int);
    // Switches the context into the project, then shows or hides the validation tabs for it.
    void SwitchToProject(const CString& name, int flag);
    void SetMultiProjectMode(int multi);
    // The project tree focused a project (or, with the family item, every project): the window works
    // in it from now on, and every table reloads.
    void FocusProject(std::uintptr_t item, const CString& name);
    // Back into the focused project (the family level when every project is focused).
    void EnterFocusedProject();
    // The name that stands for the family level where a project name is expected.
    static constexpr const char* kFamilyProject = "CORLINTH";
    int IsMultiProject() const { return m_multi.multiProject; }
    // The view filter names of a type: the project's, or in multi-project mode every shown project's
    // (as "\project\name" while no single project is focused) and then the family's.
    void GetViewFilterNames(int type, std::vector<CString>& out);

    // ---- Tabs and views
    // The tab of a view type. s: a validation-study tab exists (or validationTabs), r: the same for
    // validation results, p: a peak tab exists.
    int TabIndexOfDbClass(int viewType) const;
    static int TabIndexOf(int viewType, bool s, bool r, bool p);
    static int ViewFilterTypeToDbClass(int viewType) { return ViewFilter::ViewFilterTypeToDbClass(viewType); }
    // Asks the views to show targetType (the tree in multi-project mode, the tabs otherwise).
    void ShowViewAs(CView* sender, int targetType);
    // Lays the frame's bars out for the data-selection mode (or the normal layout).
    void UpdateBars();
    ObjectView* GetObjectView() const;
    ProjectMainFrame* GetProjectFrame() const { return m_pFrame; }

    // ---- Closing
    // Refused while a query or a transfer runs.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    // Stores the window positions ("-Selection Mode" or "-Normal Mode").
    BOOL CanCloseFinalFrame() override;
    // Shows or hides the message centre; message 23021 when it cannot be reached.
    void OnMessageCentre(int visible);

    // ---- Automation: other programs, and the run-samples window, choose the projects and the table and
    // take the selection through the selection button, GetIds or their sink (ProjectDocAutomation.cpp)
    bool GetVisible() override;
    void SetVisible(bool) override {}
    CString GetSelModeButtonLabel() override;
    void SetSelModeButtonLabel(const CString& label) override;
    bool GetDataSelMode() override { return dataSelectionMode != 0; }
    void SetDataSelMode(bool on) override;
    std::int32_t SetView(std::int32_t view) override;
    void SetSinkInterface(const automation::ObjectRef& sink) override;
    void SetAction(std::int32_t action) override;
    void AbandonSinkInterface() override;
    // 1 for a view type other than the current one (the list untouched), else 0 with the selected ids.
    std::int32_t GetIds(automation::IdList& ids, std::int32_t viewType) override;
    // The interactive log-on's checks first: only the user's own, unlocked projects, privilege 35.
    std::int32_t SetProjects(const CString& projects) override;
    bool Initialize(const CString& user, const CString& project, const CString& node,
                    const CString& system) override;
    bool Confirm(const CString& user, const CString& project) override
    {
        return MDocument::Confirm(user, project);
    }
    bool Lock(bool lock) override { return MDocument::Lock(lock); }
    std::int32_t GetFrameHandle() override { return MDocument::GetFrameHandle(); }
    // Hands a waiting client an empty selection of the current kind and lets the sink go.
    void ReleaseSink();

    // ---- Table state, one slot per view type (and a spare one for any other type)
    struct TableSlot
    {
        DefTable definition;
        int type = 0;
        CString filterName;
        int rowsPerPage = 1000;
        int storedRowsPerPage = 1000;
    };
    static constexpr int kSlotCount = 18;
    static constexpr int kSlotTypes[kSlotCount - 1] = {38, 37, 12, 11, 2,  3,  13, 5, 75,
                                                       20, 34, 7,  9,  33, 19, 21, 22};
    TableSlot& SlotOf(int viewType);
    CString spareFilterName; // kept in the stored table state only
    CString reservedText;    // stored and loaded as it is
    int lastExport = 0;      // the last export choices
    CString lastExportTexts[3];

    // ---- Stored table state: the preference "TableProperties", section "View"
    // Loads the stored state into the slots and tables; without one every table stores its defaults.
    // Each table then takes its slot's filter name and rows per page.
    void ReadTableProperties();
    // Every table first puts its filter name and rows per page into its slot; the archive is stored
    // under the family schema in a window of several projects. 0 or the store's code.
    int SaveTableProperties();
    // The archive as SaveTableProperties would store it.
    QByteArray TablePropertiesImage();
    // Loads an archive, keeping what was read before a damaged or truncated part; false when damaged.
    bool LoadTableProperties(CArchive& ar);
    // The archive both ways; loading applies each item as it is read.
    void Serialize(CArchive& ar) override;

    // ---- State the views share (each Part's tables say how they use it)
    int& currentViewType;      // the view type whose tab is shown (the context's)
    int requestedView = 0;     // asked for by SetView or a view-as command
    int dataSelectionMode = 0; // 1 while the window serves another program's selection
    int action = 0;            // what the selection button does; 0 none
    int curveLC = 0, curveMWD = 0, curveLS = 0, curveReserved = 0;
    int validationTabs = 0;          // set when any shown project has option 25
    int viewAsSourceType = 0;        // the view type whose rows are viewed as the current table; 0 none
    CString viewAsKey;               // the id column of the view-as target table
    ViewAsSets viewAsSets;           // the id sets of the view-as being shown or prepared
    ViewAsActionInfos viewAsHistory; // Back and Forward
    ViewFilter viewAsFilter;         // the filter restored by Back and Forward
    int transferBusy = 0;            // a copy to project, paste or drop runs
    int transferCancelled = 0;
    int renderArchives = 0;
    int archiveCustomFields = 0;
    int customFieldsAccepted = 0;
    int replaceAllNames = 0;
    int keepAllNames = 0;
    int objectsDeleted = 0;
    CView* sampleTableView = nullptr;
    CView* adhocSampleTableView = nullptr;
    CObject* viewFilterEditor = nullptr;
    // The editor while its window is open: a closed window's view has left the document, so the pointer
    // above is trusted only while the document still lists it.
    ViewFilterEditor* OpenViewFilterEditor();
    int busy = 0;                   // a hand-off, launcher or processing submission runs
    int queryRunning = 0;           // a table fetch runs: no tab switch, paging or closing
    int selectionActionEnabled = 1; // the current table can perform the client's action
    int deletedType = 0;
    std::vector<quint32> rowTotals; // entry 0 the family schema, then one per shown project
    int maxRows = 1000;

    // The selected objects, one entry per project, filled by the project tables on request.
    ClipBoardIdsSet selectedIds;
    // The requests to the processing server and what their dialog reads (ProcRequests.h).
    ProcRequests procRequests;

protected:
    void OnShowMessageCentre();
    void OnHideMessageCentre();
    void OnLeaveSelectionMode();
    void OnUpdateLeaveSelectionMode(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    class TablePropertiesReader;
    void writeTableRecords(CArchive& ar);
    void startWindow(bool multiProject);
    bool logOnInteractively();
    bool logOnToOneProject(const CString& project);
    void refuseLockedProjects(std::vector<CString>& names) const;
    CString projectUser() const;

    MultiProjectContext m_multi;
    // A window of one project reaches other projects (to store copies in them) through sessions opened
    // for its own user; the window's project is their home.
    MultiProjectContext m_otherProjects;
    TableSlot m_slots[kSlotCount];
    int m_newDocument = 0;
    bool m_logOnAbandoned = false;
    ProjectContext* m_windowContext = nullptr;
    std::unique_ptr<ProjectContext> m_ownContext;
    ProjectContext* m_returnContext = nullptr;
    ProjectMainFrame* m_pFrame = nullptr;
    std::unique_ptr<automation::IIDSink> m_sink;
};
