// The method table: a method opens where its kind belongs, is deleted only when nobody edits it and the
// user holds the right of its kind, and a sibling editor that holds the program modal keeps the main
// window disabled until it leaves the bus. The table commands every table shares: printing and copying.
#include "ProjectWindowSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <algorithm>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <dialogs/CNoCloseFramePlus.h>
#include <dialogs/ExpMethSheet.h>
#include <dialogs/SelectProjects.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CListCtrl.h>
#include <framework/ui/windows/ModalHook.h>
#include <methods/InstrumentEditorDoc.h>
#include <methods/InstrumentEditorHints.h>
#include <model/data/ExportMeth.h>
#include <model/data/Method.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectMethodTableView.h>
#include <resources/Resources.h>
#include <resources/handoff_ids.h>
#include <resources/methodtable_ids.h>
#include <resources/methodsets_ids.h>
#include <resources/objtables_ids.h>
#include <resources/procserver_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/RunSamplesHints.h>
#include <run/TabSampleTableView.h>
#include <set>
#include <tests/support/RecordingStandIn.h>

namespace projecttest {
namespace {

// Counts the hints of the codes asked for that reach a document's views.
class HintCounter final : public CView
{
public:
    void OnDraw(CDC*) override {}
    // Keeps each hint in arrival order, wanted or not, so a test can also prove that a certain
    // code did not come by expecting a count of 0.
    void OnUpdate(CView*, uint32_t hint, CObject*) override { seen.push_back(hint); }
    int Count(uint32_t hint) const { return int(std::count(seen.begin(), seen.end(), hint)); }
    std::vector<uint32_t> seen;
};

// A floating window's view that records the find command routed to it.
class FindRecorder : public CView
{
    // The view must be creatable from its runtime class: the floating frame builds it itself from
    // the class named in the creation context, and the test only looks it up afterwards.
    DECLARE_DYNCREATE(FindRecorder)
public:
    void OnDraw(CDC*) override {}
    int finds = 0;

protected:
    void OnFind() { ++finds; }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(FindRecorder, CView)
BEGIN_MESSAGE_MAP(FindRecorder, CView)
ON_COMMAND(ID_EDIT_FIND, &FindRecorder::OnFind)
END_MESSAGE_MAP()

class MethodTableTest : public ProjectWindowTest
{
protected:
    // u5 in P with `privileges`, and one method of each kind that opens: I1 (instrument), PM1 and PM2
    // (processing), MS1 (method set), SM1 (sample-set method), R1 (report), V1 (validation protocol), the
    // window on the methods.
    void open(const std::set<int>& privileges)
    {
        // The steps build on each other: the user type must exist before the user who has it, the
        // user before the grant, and the grant before the log-on to P. The ASSERT macros leave
        // only this function, and they need it to return void.
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        // These three rights go to the user in every test that calls open, and each test adds its
        // own. open({70, 74, 76}) gives the user 3, 4, 39, 70, 74 and 76; a right named twice
        // counts once because this is a set.
        std::set<int> rights{3, 4, 39};
        rights.insert(privileges.begin(), privileges.end());
        ASSERT_EQ(User::CreateUserType(*shared, "Methods", rights), 0);
        ASSERT_EQ(User::Create(*shared, "u5", "u5", "Methods", Password(kUserPassword)), 0);
        ASSERT_EQ(User::GrantProject(*shared, "u5", "P"), 0);
        LogOn("u5", "P");
        // The methods are stored before the window is made, so its first listing already has them.
        // These five and the two rows inserted below make the seven rows asserted at the end.
        for (auto [kind, name] :
             std::initializer_list<std::pair<int, const char*>>{{Method::kInstrumentMethod, "I1"},
                                                                {Method::kProcessingMethod, "PM1"},
                                                                {Method::kProcessingMethod, "PM2"},
                                                                {Method::kMethodSet, "MS1"},
                                                                {Method::kSampleSetMethod, "SM1"}}) {
            std::unique_ptr<Method> method = Method::Make(kind);
            method->SetName(name);
            ASSERT_EQ(method->Store("u5"), 0) << name;
        }
        insertStoredMethod("R1", 3, "ReportMethod");
        insertStoredMethod("V1", 13, "ValidationMethod");
        CreateShell();
        BrowseProject();
        ASSERT_NE(document(), nullptr);
        // Answers message boxes in place of a person and keeps their text in order. Only message
        // boxes are handled; another kind of modal window passes through here without an answer,
        // so a test that opens one sets a hook of its own.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                // The low four bits hold the button set, and the icon and default-button flags lie
                // above them. MB_YESNO is 4, so a box of type 0x24 (question icon with Yes and No)
                // masks to 4 and gets the test's answer. Boxes with other buttons get OK.
                box->Answer((box->GetType() & 0xF) == MB_YESNO ? answer : IDOK);
            }
        });
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        methods = dynamic_cast<ProjectMethodTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(3)));
        ASSERT_NE(methods, nullptr);
        ASSERT_TRUE(tabs->SwitchToTab(document()->TabIndexOfDbClass(3), FALSE));
        Deliver();
        ASSERT_EQ(methods->Table().NumRows(), 7);
    }
    // Report and validation methods are made by other programs; the table only lists and removes them.
    void insertStoredMethod(const char* name, int type, const char* className)
    {
        // Writes the row straight into METHOD as version 1 and current, with an id drawn from the
        // same connection. The commit at the end makes it visible to other connections. A window
        // that is already listing must be reloaded before rowOf can find the new row.
        SqlConnection& connection = *context->Connection();
        quint32 id = 0;
        ASSERT_EQ(connection.NextId(id), 0);
        SqlCursor cursor(false, &connection);
        ASSERT_EQ(
            cursor.Execute("INSERT INTO METHOD (ID, NAME, TYPE, VERSION, ISCURRENT, CLASS, STORED, "
                           "STOREDBY, BODY) VALUES (:id, :name, :type, 1, 1, :class, :stored, 'u5', :body)",
                           {{"id", qint64(id)},
                            {"name", QString(name)},
                            {"type", type},
                            {"class", QString(className)},
                            {"stored", QDateTime::currentDateTime()},
                            {"body", QByteArray("r")}}),
            0);
        ASSERT_EQ(connection.Commit(), 0);
    }
    // Searches the rows afresh on each call, because a deletion or a reload moves them, so a row
    // number should not be kept across either. Only the name is compared, not the kind, so test
    // methods need names that differ across kinds. A name that is not listed records a failure and
    // gives -1; ASSERT cannot be used in a function that returns a value.
    int rowOf(const CString& name)
    {
        for (int row = 0; row < methods->Table().NumRows(); ++row) {
            ProjectMethodTableView::MethodRow method;
            if (methods->GetRowObjectInfo(methods->Table().GetRow(row), method) && method.name == name)
                return row;
        }
        ADD_FAILURE() << "no row " << name.str();
        return -1;
    }
    void select(std::initializer_list<const char*> names)
    {
        // The old selection has to go first, because selecting a row with true adds it to those
        // already selected. That is also how several names end up selected together.
        methods->Table().ClearSelected();
        for (const char* name : names)
            methods->Table().SelectRow(nullptr, rowOf(name), true);
    }
    // Counts exact matches with the plain resource string since messages was last cleared. A text
    // with a name filled in never equals its pattern, so those are compared with Resources::format
    // instead.
    int said(kw::res::StringId id) const
    {
        return int(std::count(messages.begin(), messages.end(), Resources::string(id)));
    }
    InstrumentEditorDoc* editor() const { return app->GetInstrumentEditorDocument(); }
    void selectAndDelete(const char* name)
    {
        // The row is looked up while the method still exists, and the delete is called directly on
        // the table for one row. lastDelete holds the outcome of the latest call only, so a test
        // with several attempts must check the earlier ones another way.
        select({name});
        lastDelete = methods->DeleteSelectedObjects(methods->Table().GetRow(rowOf(name)), 1);
        Deliver();
    }
    bool removed(const char* name, int kind) const
    {
        // Asks for the id by name and kind instead of looking at the table, so a row that merely
        // left the list does not count as removed.
        return Method::IdFromName(name, kind) == GetNULL_IDENT();
    }

    ProjectMethodTableView* methods = nullptr;
    // No is the default, so a question that a test did not expect does not confirm anything. A
    // test that needs Yes sets it just before the action.
    int answer = IDNO;
    int lastDelete = -1;
};

TEST_P(MethodTableTest, DoubleClickOpensEachKindInItsEditor)
{
    open({});
    struct Case
    {
        const char* name;
        int pane;
        int kind;
    };
    // The order matters for the checks after the loop. MS1 comes before I1, so a named set is open
    // when the instrument method opens, which brings the one question expected below. I1 comes
    // last, so it is the method that must still be current after the two refused double clicks.
    for (const Case& c : {Case{"PM1", InstrumentEditorDoc::kProcessingPane, Method::kProcessingMethod},
                          Case{"MS1", InstrumentEditorDoc::kMethodSetPane, Method::kMethodSet},
                          Case{"I1", InstrumentEditorDoc::kInstrumentPane, Method::kInstrumentMethod}}) {
        SCOPED_TRACE(c.name);
        select({c.name});
        methods->DoubleClick(rowOf(c.name), 0);
        Deliver();
        ASSERT_NE(editor(), nullptr);
        EXPECT_EQ(editor()->CurrentMethod(), CString(c.name));
        EXPECT_EQ(editor()->CurrentKind(), c.kind);
        EXPECT_EQ(editor()->CurrentPane(), c.pane);
    }
    // A report method does not open, nor do two rows at once.
    select({"R1"});
    methods->DoubleClick(rowOf("R1"), 0);
    select({"PM1", "PM2"});
    methods->DoubleClick(rowOf("PM2"), 0);
    Deliver();
    EXPECT_EQ(editor()->CurrentMethod(), CString("I1"));
    // Opened while a named method set is open, the instrument method is offered to the set (answered No).
    EXPECT_EQ(messages, std::vector<CString>{Resources::format(IDS_MAKE_DEFAULT_PROC_METHOD, CString("I1"))});

    // A sample-set method asks where it is to open: No, the run-samples sample table; Yes, this project's.
    select({"SM1"});
    answer = IDNO;
    methods->DoubleClick(rowOf("SM1"), 0);
    Deliver();
    EXPECT_EQ(said(IDS_OPEN_SAMPLE_SET_METHOD_HERE), 1);
    EXPECT_EQ(document()->sampleTableView, nullptr) << "not in the project's own sample table";
    CDrummelinDoc* run = app->GetSampleRunDocument();
    ASSERT_NE(run, nullptr) << "run samples is made for the method";
    // The sample table is found by its class among the views of the run document, then checked for
    // the method it holds: finding the document alone would not show that SM1 reached it.
    auto* runTable =
        dynamic_cast<TabSampleTableView*>(run->FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
    ASSERT_NE(runTable, nullptr);
    EXPECT_EQ(runTable->GetMethod().GetName(), CString("SM1"));
    answer = IDYES;
    methods->DoubleClick(rowOf("SM1"), 0);
    Deliver();
    EXPECT_NE(document()->sampleTableView, nullptr) << "the project's own sample table";
    // Back to No, so that the steps below do not confirm a question by accident.
    answer = IDNO;

    // A validation protocol opens only in a validation project.
    messages.clear();
    select({"V1"});
    methods->DoubleClick(rowOf("V1"), 0);
    Deliver();
    // Comparing the whole list proves that this was the only message, where said() would let
    // others pass unnoticed.
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_VALIDATION_METHOD_OUTSIDE)});

    // A client whose action is to review gets no method.
    messages.clear();
    // The action is set directly on the document. PM1 opened by the same double click at the start
    // of this test, so the refusal comes from the action and not from the method.
    document()->action = 2;
    select({"PM1"});
    methods->DoubleClick(rowOf("PM1"), 0);
    EXPECT_EQ(said(IDS_ACTION_NOT_OFFERED), 1);
}

TEST_P(MethodTableTest, ComparingNeedsExactlyTwoMethodsOfOneKind)
{
    open({});
    // The three selections change one thing at a time: two of one kind are enabled, a third row
    // hides the command, and two rows of different kinds hide it as well. The count and the kind
    // are thus each shown to matter alone.
    select({"PM1", "PM2"});
    EXPECT_EQ(methods->MethodDifferencesState(), CommandStates::Enabled);
    select({"PM1", "PM2", "I1"});
    EXPECT_EQ(methods->MethodDifferencesState(), CommandStates::Hidden);
    select({"PM1", "I1"});
    EXPECT_EQ(methods->MethodDifferencesState(), CommandStates::Hidden);
    // Validation protocol methods only: none here, so the validation commands are hidden.
    EXPECT_EQ(methods->MethodCommandState(), CommandStates::Hidden);
}

TEST_P(MethodTableTest, DeletingRefusesMethodsInUseRestrictedOrOfAKindTheUserMayNotRemove)
{
    // With these rights SM1 can be deleted at the end but PM1 cannot, which gives one test both a
    // kind the user may remove and one they may not.
    open({70, 74, 76});
    SqlConnection& connection = *context->Connection();
    {
        // Another user edits MS1; a sample set was run with I1.
        SqlCursor cursor(false, &connection);
        // The lock belongs to u1 while u5 is logged on, so it stands for somebody else's editing.
        ASSERT_EQ(
            cursor.Execute("INSERT INTO METHODLOCK (NAME, TYPE, USR, MARKED) VALUES ('MS1', 4, 'u1', :at)",
                           {{"at", QDateTime::currentDateTime()}}),
            0);
        // The sample set points to I1 by its id, and this reference is what makes the method
        // restricted. The id is written out by hand; the other tests that add a sample set do the
        // same with numbers of their own.
        ASSERT_EQ(
            cursor.Execute("INSERT INTO SAMPLESET (ID, NAME, TYPE, INSTMETH_ID) VALUES (900001, 'S1', 1, "
                           ":method)",
                           {{"method", qint64(Method::IdFromName("I1", Method::kInstrumentMethod))}}),
            0);
        ASSERT_EQ(connection.Commit(), 0);
    }
    selectAndDelete("MS1");
    EXPECT_EQ(said(IDS_METHOD_IN_USE), 1);
    selectAndDelete("I1");
    EXPECT_EQ(said(IDS_METHOD_ACCESS_RESTRICTED), 1);
    selectAndDelete("PM1");
    EXPECT_EQ(said(IDS_NO_RIGHT_PROCESSING_METHODS), 1);
    // This speaks for PM1 alone, the last of the three attempts. That MS1 and I1 also stayed is
    // shown by the lookups below.
    EXPECT_EQ(lastDelete, ProjectBaseTableView::kNotDeleted);
    EXPECT_FALSE(removed("MS1", Method::kMethodSet));
    EXPECT_FALSE(removed("I1", Method::kInstrumentMethod));
    EXPECT_FALSE(removed("PM1", Method::kProcessingMethod));

    // While a view-as result is shown, a method that is not removed stays.
    messages.clear();
    // The view-as state is set by hand, without running a view-as command. SM1 is refused while it
    // is 5 and deleted once it is 0 again, with nothing else changed, so the state alone caused
    // the refusal.
    document()->viewAsSourceType = 5;
    selectAndDelete("SM1");
    EXPECT_EQ(messages, std::vector<CString>{Resources::format(IDS_PR_METHOD_VIEWED_AS, CString("SM1"))});
    document()->viewAsSourceType = 0;

    selectAndDelete("SM1");
    EXPECT_EQ(lastDelete, ProjectBaseTableView::kDeleted);
    EXPECT_TRUE(removed("SM1", Method::kSampleSetMethod));
}

TEST_P(MethodTableTest, RestrictedMethodsGoAfterAQuestionWithTheRight)
{
    // The case of I1 is the same as in the test before, where the user held 70 but not 24 and was
    // simply refused. With 24 added, the refusal turns into a question.
    open({24, 70});
    {
        SqlConnection& connection = *context->Connection();
        SqlCursor cursor(false, &connection);
        ASSERT_EQ(
            cursor.Execute("INSERT INTO SAMPLESET (ID, NAME, TYPE, INSTMETH_ID) VALUES (900002, 'S2', 1, "
                           ":method)",
                           {{"method", qint64(Method::IdFromName("I1", Method::kInstrumentMethod))}}),
            0);
        ASSERT_EQ(connection.Commit(), 0);
    }
    answer = IDNO;
    selectAndDelete("I1");
    // Counted before the second attempt, which asks the same question again and would raise the
    // count to 2.
    EXPECT_EQ(said(IDS_METHOD_ACCESS_RESTRICTED_DELETE), 1);
    EXPECT_FALSE(removed("I1", Method::kInstrumentMethod));
    answer = IDYES;
    selectAndDelete("I1");
    EXPECT_EQ(lastDelete, ProjectBaseTableView::kDeleted);
    EXPECT_TRUE(removed("I1", Method::kInstrumentMethod));
}

// A removed method is told to run samples and to the project's own views; an export method also to this
// program's method editor.
TEST_P(MethodTableTest, DeletingTellsRunSamplesAndTheOpenEditorOfAnExportMethod)
{
    open({69, 72});
    // E1 is added when the window already lists its methods, so the filter is loaded again below;
    // without that, rowOf would not find it.
    insertStoredMethod("E1", ExportMeth::kKind, "ExportMethod");
    methods->LoadViewFilter();
    Deliver();
    // PM2 is opened only so that the method editor exists to receive hints. It must not be PM1,
    // which is deleted further down and would then be a method under edit.
    select({"PM2"});
    methods->DoubleClick(rowOf("PM2"), 0);
    Deliver();
    ASSERT_NE(editor(), nullptr);
    ASSERT_TRUE(frame->ShowRunSamples());
    Deliver();
    CDrummelinDoc* run = app->GetSampleRunDocument();
    ASSERT_NE(run, nullptr);
    // The counters live on the stack while the documents hold pointers to them, so each is removed
    // again before the test ends. Use only EXPECT between AddView and RemoveView: an ASSERT that
    // fails would return early and leave the documents pointing at dead views.
    HintCounter runHints;
    HintCounter editorHints;
    HintCounter projectHints;
    run->AddView(&runHints);
    editor()->AddView(&editorHints);
    document()->AddView(&projectHints);
    selectAndDelete("E1");
    EXPECT_EQ(lastDelete, ProjectBaseTableView::kDeleted);
    EXPECT_EQ(runHints.Count(runhint::kMethodRemoved.code), 1);
    EXPECT_EQ(projectHints.Count(projecthint::kMethodRemoved.code), 1);
    EXPECT_EQ(projectHints.Count(projecthint::kApplicationActivated.code), 0);
    EXPECT_EQ(editorHints.Count(instrumenthint::kExportMethodRemoved.code), 1);
    selectAndDelete("PM1");
    EXPECT_EQ(lastDelete, ProjectBaseTableView::kDeleted);
    // The second deletion raises the run-samples count from 1 to 2, while the editor's count below
    // stays at 1. This shows that the editor is told of the export method but not of a processing
    // method.
    EXPECT_EQ(runHints.Count(runhint::kMethodRemoved.code), 2);
    EXPECT_EQ(editorHints.Count(instrumenthint::kExportMethodRemoved.code), 1) << "a processing method";
    EXPECT_EQ(editorHints.Count(instrumenthint::kReportMethodRemoved.code), 0);
    run->RemoveView(&runHints);
    editor()->RemoveView(&editorHints);
    document()->RemoveView(&projectHints);
}

// Copy text leaves nothing of an earlier copy; find goes to the floating window that is active; one
// export-method sheet at a time per table.
TEST_P(MethodTableTest, TheSharedTableCommandsCopyFindAndOpenOneExportSheet)
{
    open({36});
    // The clipboard takes ownership of the data in setMimeData, so it is not deleted here, and the
    // pointer must not be used after the copy command has replaced the contents.
    auto* earlier = new QMimeData;
    earlier->setData("application/x-kestrawn-earlier", "objects");
    QGuiApplication::clipboard()->setMimeData(earlier);
    select({"PM1"});
    methods->SendMessage(WM_COMMAND, ID_COPY_TABLE_TEXT);
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The private format would still be there if the copy had only added text to the old contents
    // instead of replacing them.
    EXPECT_FALSE(copied->hasFormat("application/x-kestrawn-earlier"));
    EXPECT_TRUE(copied->text().contains("PM1"));
    QGuiApplication::clipboard()->clear();

    // The sheet already open turns a second one from the same table away.
    int sheets = 0;
    // The first sheet tries to open a second one while it is still up. If that were allowed, the
    // hook would run again inside itself and the count would reach 2; it stays at 1 because the
    // second call returns without a sheet. Each sheet is then cancelled, or the call would not
    // come back.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* sheet = dynamic_cast<ExpMethSheet*>(&modal)) {
            if (++sheets == 1)
                methods->ShowExportMethodSheet("P", "");
            sheet->EndDialog(IDCANCEL);
        }
    });
    methods->ShowExportMethodSheet("P", "");
    EXPECT_EQ(sheets, 1);
    methods->ShowExportMethodSheet("P", "");
    EXPECT_EQ(sheets, 2) << "open again once the first was closed";
    // The hook refers to the local counter, so it is taken away before that goes out of scope.
    AfxSetModalHook({});

    struct Probe : CCmdUI
    {
        void Enable(BOOL on) override { enabled = on; }
        // Starts at -1, which is neither TRUE nor FALSE, so a command that no handler updated can
        // be told from one that was disabled.
        BOOL enabled = -1;
    };
    auto findOffered = [&] {
        Probe probe;
        probe.m_nID = ID_EDIT_FIND;
        // FALSE asks not to disable the command when nobody handles it, so a FALSE in the result
        // comes from a handler.
        probe.DoUpdate(methods, FALSE);
        return probe.enabled;
    };
    EXPECT_EQ(findOffered(), FALSE) << "the table has no search of its own";

    // A floating window of the project is the active one: find reaches it, not the table.
    CCreateContext creation;
    // The frame creates the view from this class and attaches it to the project's document. The
    // test then fetches it under the id of the first pane.
    creation.m_pNewViewClass = RUNTIME_CLASS(FindRecorder);
    creation.m_pCurrentDoc = document();
    auto* floating = new CNoCloseFramePlus;
    const CWnd::Guard floatingGuard(floating);
    ASSERT_TRUE(floating->Create(nullptr, "SampleSet", WS_POPUP | WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 100),
                                 frame, 0, 0, &creation));
    auto* recorder = dynamic_cast<FindRecorder*>(floating->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(recorder, nullptr);
    // The recorder must be the active view of the floating frame, and the frame must be active
    // both for the framework and for Qt, before the command can be routed to it.
    floating->SetActiveView(recorder);
    floating->ShowWindow(SW_SHOW);
    floating->SetActiveWindow();
    QApplication::setActiveWindow(floating->GetWidget());
    Deliver();
    // Some platforms, such as those without a real display, never make a window active. The
    // routing cannot be tested there, so the rest is skipped instead of failing.
    if (!floating->GetWidget()->isActiveWindow())
        GTEST_SKIP() << "the platform does not activate windows";
    EXPECT_EQ(findOffered(), TRUE);
    // The command is sent to the table, yet the recorder is the one that counts it: the table
    // passes it on to the active floating window.
    methods->SendMessage(WM_COMMAND, ID_EDIT_FIND);
    EXPECT_EQ(recorder->finds, 1);
    floating->DestroyWindow();
}

TEST_P(MethodTableTest, AProcessingEditorHoldsTheProgramUntilItLeavesTheBus)
{
    open({});
    // Nobody serves the name and the program is not installed.
    select({"PM1"});
    methods->OpenSelectedObject(0, 0, 0);
    EXPECT_EQ(messages, std::vector<CString>{Resources::format(
                            IDS_HANDOFF_CONNECT_FAILED, Resources::string(IDS_PROCESSING_EDITOR_TITLE))});
    // A failed start must leave nothing behind: the main window stays usable and the busy count is
    // back at 0.
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(document()->busy, 0);

    testsupport::RecordingStandIn standIn(automation::interfaces::ProcessingEditor, {QVariant(1)});
    std::uint32_t cookie = 0;
    // The fake editor is registered for project P and user u5, the pair that is logged on. The
    // first attempt failed with nothing registered; this one finds it.
    ASSERT_EQ(automation::RunningObjectTable::Register("Quarlet", "", "P", "u5", standIn, cookie), 0);
    messages.clear();
    methods->OpenSelectedObject(0, 0, 0);
    EXPECT_TRUE(messages.empty());
    // An ASSERT, because the lines below index into the calls. Their order is part of the check:
    // the editor is shown, given the method, and only then told to act as modal.
    ASSERT_EQ(standIn.calls.size(), 3u);
    EXPECT_EQ(standIn.calls[0].text(), "SetVisible true");
    EXPECT_EQ(standIn.calls[1].text(), "EditMethod PM1");
    EXPECT_EQ(standIn.calls[2].text(), "FakeModal true");
    EXPECT_EQ(methods->WatchedEditor(), CString("Quarlet"));
    EXPECT_FALSE(frame->IsWindowEnabled());

    // Time is moved by hand, so the test does not wait. The first step passes while the editor is
    // still registered and the window must stay disabled. After the revoke, the next step finds
    // the editor gone, enables the window and forgets the name.
    FrameworkClock::instance().advance(1000);
    EXPECT_FALSE(frame->IsWindowEnabled());
    automation::RunningObjectTable::Revoke(cookie);
    FrameworkClock::instance().advance(1000);
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_TRUE(methods->WatchedEditor().IsEmpty());
}

TEST_P(MethodTableTest, TheInstrumentMethodEditorLogsOnAsTheUserAndItsStoresShowOnceItLeaves)
{
    open({});
    select({"I1"});
    // An editor that does not log on (its person cancelled the log-on) drives nothing further.
    {
        // This editor answers false to Initialize. The single recorded call proves that it was
        // neither shown nor given a method after that, and the main window was never left
        // disabled. The block keeps it registered only as long as it lives.
        testsupport::RecordingStandIn refusing(automation::interfaces::StandaloneEditor, {QVariant(false)});
        std::uint32_t cookie = 0;
        ASSERT_EQ(
            automation::RunningObjectTable::Register("InstrumentEditor", "", "P", "u5", refusing, cookie), 0);
        methods->OpenSelectedObject(0, 0, 0);
        automation::RunningObjectTable::Revoke(cookie);
        ASSERT_EQ(refusing.calls.size(), 1u);
        EXPECT_EQ(refusing.calls[0].member, "Initialize");
        EXPECT_EQ(messages,
                  std::vector<CString>{Resources::format(IDS_INSTRUMENT_EDITOR_NO_LOGON, CString("P"))});
        EXPECT_TRUE(frame->IsWindowEnabled());
        EXPECT_TRUE(methods->WatchedEditor().IsEmpty());
    }

    messages.clear();
    // This local hides the fixture's editor() for the rest of the test, so the program's own
    // method editor cannot be reached by that name here.
    testsupport::RecordingStandIn editor(automation::interfaces::StandaloneEditor, {QVariant(1)});
    editor.replies = {{"Initialize", {QVariant(true)}}, {"SetVisible", {}}, {"FakeModal", {}}};
    std::uint32_t cookie = 0;
    ASSERT_EQ(automation::RunningObjectTable::Register("InstrumentEditor", "", "P", "u5", editor, cookie), 0);
    methods->OpenSelectedObject(0, 0, 0);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(editor.calls.size(), 4u);
    EXPECT_EQ(editor.calls[0].member, "Initialize");
    // value() gives an empty variant for an argument that was not passed, so a call with too few
    // arguments fails the comparison instead of reading past the end.
    EXPECT_EQ(editor.calls[0].args.value(0).toString(), QStringLiteral("u5"));
    EXPECT_EQ(editor.calls[0].args.value(1).toString(), QStringLiteral("P"));
    EXPECT_EQ(editor.calls[1].text(), "SetVisible true");
    EXPECT_EQ(editor.calls[2].text(), "EditMethod I1");
    EXPECT_EQ(editor.calls[3].text(), "FakeModal true");
    EXPECT_FALSE(frame->IsWindowEnabled());

    // What the editor stores while it runs lists once it has gone.
    std::unique_ptr<Method> stored = Method::Make(Method::kInstrumentMethod);
    stored->SetName("I2");
    ASSERT_EQ(stored->Store("u5"), 0);
    automation::RunningObjectTable::Revoke(cookie);
    FrameworkClock::instance().advance(1000);
    Deliver();
    EXPECT_TRUE(frame->IsWindowEnabled());
    EXPECT_EQ(methods->Table().NumRows(), 8);
    EXPECT_GE(rowOf("I2"), 0);
}

TEST_P(MethodTableTest, PrintingIsToldWhetherTheSelectionIsOneRun)
{
    open({});
    std::vector<bool> told;
    // printRequest is a static member shared by all tables, and the function set here refers to
    // the local list. It is therefore reset before the checks, so that no later print calls into a
    // test that has ended.
    ProjectBaseTableView::printRequest = [&](ProjectBaseTableView&, bool contiguous) {
        told.push_back(contiguous);
    };
    methods->Table().ClearSelected();
    // Rows 1 and 2 touch, so the first print is told true. Adding row 4 leaves a gap at row 3, so
    // the second is told false. The two prints also go through different commands, the table's own
    // and the one of the popup menu.
    methods->Table().SelectRow(nullptr, 1, true);
    methods->Table().SelectRow(nullptr, 2, true);
    methods->SendMessage(WM_COMMAND, ID_PRINT_TABLE);
    methods->Table().SelectRow(nullptr, 4, true);
    methods->SendMessage(WM_COMMAND, ID_POPUP_PRINT_TABLE);
    ProjectBaseTableView::printRequest = nullptr;
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(methods->Table().GetPrintTitle().Find("Methods") >= 0);
}

TEST_P(MethodTableTest, MethodsAreViewedAsTheSampleSetsMadeWithThem)
{
    open({});
    {
        SqlConnection& connection = *context->Connection();
        SqlCursor cursor(false, &connection);
        // The sample set names I1 as its instrument method. This link is what the view-as command
        // has to follow, and its id is what the last check finds in the one row listed.
        ASSERT_EQ(
            cursor.Execute("INSERT INTO SAMPLESET (ID, NAME, TYPE, INSTMETH_ID) VALUES (900003, 'S3', 1, "
                           ":method)",
                           {{"method", qint64(Method::IdFromName("I1", Method::kInstrumentMethod))}}),
            0);
        ASSERT_EQ(connection.Commit(), 0);
    }
    // A processing method runs no sample set: said, and the methods stay.
    select({"PM1"});
    methods->SendMessage(WM_COMMAND, ID_VIEW_AS_SAMPLE_SETS);
    Deliver();
    EXPECT_EQ(said(IDS_VIEWAS_NO_SAMPLE_SETS), 1);
    EXPECT_EQ(document()->currentViewType, 3);

    select({"I1"});
    methods->SendMessage(WM_COMMAND, ID_VIEW_AS_SAMPLE_SETS);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 12);
    EXPECT_EQ(document()->viewAsKey, CString("SAMPLESET.ID"));
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    auto* sets = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(12)));
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->Table().NumRows(), 1);
    EXPECT_EQ(sets->GetRowObjectId(sets->Table().GetRow(0)), 900003);
}

// The right-click menu: differences for two methods of one kind, open greyed unless one method opens, and
// the view-as targets of the kinds selected.
TEST_P(MethodTableTest, TheMenuOffersWhatTheSelectedKindsOfMethodMake)
{
    open({62});
    context->GetProject()->auditTrail = true;
    select({"PM1", "PM2"});
    ShownPopup shown = RightClick(*methods);
    ASSERT_TRUE(shown.shown);
    EXPECT_TRUE(shown.Has(ID_METHOD_DIFFERENCES));
    EXPECT_TRUE(shown.Greyed(ID_OPEN_SELECTED_OBJECT)) << "two rows";
    EXPECT_FALSE(shown.Has(ID_PROJECT_REVIEW));
    select({"PM1", "PM2", "I1"});
    EXPECT_FALSE(RightClick(*methods).Has(ID_METHOD_DIFFERENCES)) << "a third row hides it";

    struct Case
    {
        std::vector<const char*> selected;
        std::set<UINT> viewAs;
    };
    const std::set<UINT> always{ID_VIEW_AS_VALIDATION_RESULTS, ID_VIEW_AS_AUDIT_TRAIL};
    // Takes the set by value, so the two targets expected for every selection are added to a copy,
    // and each case lists only what its own kinds bring.
    auto with = [&always](std::set<UINT> more) {
        more.insert(always.begin(), always.end());
        return more;
    };
    // A mixed selection is not simply the sum of its kinds. PM1 with SM1 gives all that either
    // gives alone, but SM1 with MS1 drops the result sets that SM1 offers on its own. A change to
    // the rules for one kind should be checked against both pairs.
    for (const Case& c :
         {Case{{"I1"},
               with({ID_VIEW_AS_SAMPLE_SETS, ID_VIEW_AS_INJECTIONS, ID_VIEW_AS_CHANNELS, ID_VIEW_AS_RESULTS,
                     ID_VIEW_AS_RESULT_SETS, ID_VIEW_AS_CALIBRATION_CURVES})},
          Case{{"PM1"}, with({ID_VIEW_AS_RESULTS, ID_VIEW_AS_RESULT_SETS, ID_VIEW_AS_CALIBRATION_CURVES})},
          Case{{"PM1", "SM1"},
               with({ID_VIEW_AS_RESULTS, ID_VIEW_AS_RESULT_SETS, ID_VIEW_AS_CALIBRATION_CURVES,
                     ID_VIEW_AS_SAMPLE_SETS})},
          Case{{"SM1"}, with({ID_VIEW_AS_SAMPLE_SETS, ID_VIEW_AS_RESULT_SETS})},
          Case{{"SM1", "MS1"}, with({ID_VIEW_AS_SAMPLE_SETS, ID_VIEW_AS_RESULTS})},
          Case{{"MS1"}, with({ID_VIEW_AS_RESULTS})}, Case{{"R1"}, always}}) {
        // The trace shows only the first name, so a failure marked PM1 can come from PM1 alone or
        // from PM1 with SM1.
        SCOPED_TRACE(c.selected.front());
        methods->Table().ClearSelected();
        for (const char* name : c.selected)
            methods->Table().SelectRow(nullptr, rowOf(name), true);
        shown = RightClick(*methods);
        EXPECT_EQ(std::set<UINT>(shown.viewAs.begin(), shown.viewAs.end()), c.viewAs);
        // Open is greyed for more than one row and for a report method, which does not open even
        // alone. The name is turned into a std::string because comparing two char pointers would
        // compare addresses, not text.
        EXPECT_EQ(shown.Greyed(ID_OPEN_SELECTED_OBJECT),
                  c.selected.size() > 1 || std::string(c.selected.front()) == "R1");
    }
    // The type column names each kind.
    EXPECT_EQ(methods->Table().GetCellText(rowOf("PM1"), 30053),
              Resources::string(IDS_METHOD_TYPE_PROCESSING));
    EXPECT_EQ(methods->Table().GetCellText(rowOf("R1"), 30053), Resources::string(IDS_METHOD_TYPE_REPORT));
}

TEST_P(MethodTableTest, AMethodChosenFromTheMenuIsViewedAsItsAuditRecords)
{
    open({62});
    // A processing method whose results made no peaks and no calibration curves: said, the methods stay.
    select({"PM2"});
    methods->SendMessage(WM_COMMAND, ID_VIEW_AS_PEAKS);
    Deliver();
    EXPECT_EQ(said(IDS_VIEWAS_METHODS_NO_PEAKS), 1);
    methods->SendMessage(WM_COMMAND, ID_VIEW_AS_CALIBRATION_CURVES);
    Deliver();
    EXPECT_EQ(said(IDS_VIEWAS_NO_CALIBRATION_CURVES), 1);
    EXPECT_EQ(document()->currentViewType, 3);

    select({"PM1"});
    // Here the command is picked from the menu, where the two above were sent to the table
    // directly, so the path through the menu is covered too.
    RightClick(*methods, ID_VIEW_AS_AUDIT_TRAIL);
    ASSERT_EQ(document()->currentViewType, 22);
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    auto* trail = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(22)));
    ASSERT_NE(trail, nullptr);
    ASSERT_EQ(trail->Table().NumRows(), 1) << "PM1 was stored once";
    EXPECT_EQ(trail->Table().GetCellText(0, 24926), CString("PM1"));
}

// A new processing method in this program's editor waits while the project keeps its methods under audit
// for a user who may change them there.
TEST_P(MethodTableTest, ANewProcessingMethodWaitsWhileTheAuditedProjectLocksMethods)
{
    open({40});
    struct Probe : CCmdUI
    {
        void Enable(BOOL on) override { enabled = on; }
        BOOL enabled = -1;
    };
    // The user and the rights stay the same in both rounds and only the audit setting changes, so
    // it alone decides. The probe is made anew each round, so that the first answer cannot pass
    // for the second.
    for (bool audited : {false, true}) {
        ProjectContext::Current()->GetProject()->auditTrail = audited;
        Probe probe;
        probe.m_nID = ID_TOOLS_NEW_PROCESSING_METHOD;
        probe.DoUpdate(methods, FALSE);
        EXPECT_EQ(probe.enabled, audited ? FALSE : TRUE) << audited;
    }
}

// At the family level a new processing method is offered only for the user's projects that the window
// shows (P and R: Q is locked, S is not theirs); each chosen project is checked for the right there.
class NewProcessingMethodsTest : public MethodTableTest
{
protected:
    // Logs `user` on at the family level, and chooses every project offered for the new method; the
    // projects offered.
    std::vector<CString> newProcessingMethodsAs(const CString& user)
    {
        // The function returns a value, so it checks with EXPECT and goes on after a failure
        // instead of leaving.
        std::unique_ptr<SqlConnection> shared;
        EXPECT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        // S exists but is granted to nobody here, while u6 gets P, Q and R. For u6, S must then be
        // absent from the offer for want of a grant, and Q although it is granted.
        EXPECT_EQ(ProjectBase::Create(*shared, "S", {}), 0);
        EXPECT_EQ(User::CreateUserType(*shared, "Designer", {3, 4, 35, 39, 41}), 0);
        EXPECT_EQ(User::Create(*shared, "u6", "u6", "Designer", Password(kUserPassword)), 0);
        for (const char* project : {"P", "Q", "R"})
            EXPECT_EQ(User::GrantProject(*shared, "u6", project), 0);
        LogOn(user);
        CreateShell();
        BrowseProject();
        std::vector<CString> choice;
        // A window that is not at the family level would make the rest meaningless, so an empty
        // choice is returned, which also fails the comparison in the calling test.
        if (document() == nullptr || !document()->IsCorlinth()) {
            ADD_FAILURE() << "the window stands at the family level";
            return choice;
        }
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
            } else if (auto* dialog = dynamic_cast<SelectProjects*>(&modal)) {
                CListCtrl& list = dialog->GetList();
                for (int row = 0; row < list.GetItemCount(); ++row) {
                    // Each project is noted as it is selected, so the returned list is exactly
                    // what the dialog offered, in its order. Selecting a row leaves the others
                    // selected, so all of them are chosen when the dialog closes.
                    choice.push_back(list.GetItemText(row, 0));
                    list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
                }
                dialog->OnOK();
            }
        });
        // Drops what opening the window may have said, so the tests can compare the whole list
        // with the messages of the command alone.
        messages.clear();
        auto* view = dynamic_cast<ProjectBaseTableView*>(objectView()->GetTabWnd()->GetTabView(0));
        EXPECT_NE(view, nullptr);
        if (view != nullptr)
            view->OnNewProcessingMethods();
        // The hook refers to the local choice, which ends with this function.
        AfxSetModalHook({});
        EXPECT_TRUE(document()->IsCorlinth()) << "the window is back at the family level";
        return choice;
    }
};

TEST_P(NewProcessingMethodsTest, AreRefusedInEachProjectWithoutTheRight)
{
    EXPECT_EQ(newProcessingMethodsAs("u4"), (std::vector<CString>{"P", "R"}));
    std::vector<CString> refused;
    // One refusal is expected for each chosen project, in the order of the choice: a refusal in P
    // must not stop the command from going on to R.
    for (const char* project : {"P", "R"})
        refused.push_back(Resources::format(IDS_TARGET_PROJECT_NO_RIGHT, CString(project)));
    EXPECT_EQ(messages, refused);
}

TEST_P(NewProcessingMethodsTest, StartTheEditorInEachProjectWithTheRight)
{
    EXPECT_EQ(newProcessingMethodsAs("u6"), (std::vector<CString>{"P", "R"}));
    // The editor is not installed here: each attempt says so.
    const CString absent =
        Resources::format(IDS_HANDOFF_CONNECT_FAILED, Resources::string(IDS_PROCESSING_EDITOR_TITLE));
    // The same text is expected twice because it names the editor and not the project. Two
    // messages, one each for P and R, show that the right was accepted in both and that the first
    // failure did not end the run.
    EXPECT_EQ(messages, (std::vector<CString>{absent, absent}));
}

// Each test runs once on each database. The derived fixture is a suite of its own and needs its
// own instantiation below; it does not take over this one or repeat the tests of its base class.
INSTANTIATE_TEST_SUITE_P(Backends, MethodTableTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);
INSTANTIATE_TEST_SUITE_P(Backends, NewProcessingMethodsTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
