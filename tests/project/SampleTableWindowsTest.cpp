// The windows a project table opens beside the project window: one sample table per window, the review's
// own sample table, the sets made from selected channels, the ad hoc sample set's name, and the checks of
// live sample sets before a report or an export.
#include "ProjectWindowSupport.h"

#include <base/data/SqlCursor.h>
#include <dialogs/AdhocSampleTableView.h>
#include <dialogs/CSampleSetWizard.h>
#include <dialogs/CSampleTableView.h>
#include <dialogs/ViewFilterEditor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetWizardTemplate.h>
#include <project/MObjectTreeView.h>
#include <project/NameSampleSet.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/vfedit_ids.h>
#include <resources/viewas_ids.h>
#include <resources/wizard_ids.h>

namespace projecttest {
namespace {

// Fixture for tests that drive a project window through commands and table calls. Message boxes
// and dialogs are answered from a modal hook, which also collects box texts in messages, so a test
// compares that list with the refusals it expects. Rows that the tables should show are inserted
// and committed before CreateShell() and BrowseProject(). The frames a test opens go into windows,
// and TearDown() destroys those still alive before the base class takes down the rest.
class SampleTableWindowsTest : public ProjectWindowTest
{
protected:
    // The base SetUp() may skip the test, but a skip there returns only from that function.
    // Without the IsSkipped() check, AddUser() would still run on an environment that was not set
    // up.
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        if (IsSkipped())
            return;
        // u7 may open new sample-set methods (privilege 56) and several projects.
        AddUser("u7", "Planner", {3, 4, 35, 39, 56}, {"P", "R"});
    }
    void TearDown() override
    {
        // This callback is static, so a test that fails between setting and clearing it would pass
        // it on to the next test, where new sample tables would be refused.
        ProjectBaseTableView::reviewSampleTableOpen = {};
        // A test may already have closed a window itself, so the guard is asked for a live one
        // first. The frames go before the base class tears down what they were opened from.
        for (CWnd::Guard& window : windows)
            if (CWnd* live = window.get())
                live->DestroyWindow();
        ProjectWindowTest::TearDown();
    }
    // The hook is installed last, so it does not answer boxes raised while browsing. It reads
    // boxAnswer when a box appears, so a test can change the answer between two calls. A failed
    // assertion here leaves only this helper, and the calling test runs on.
    void open(const CString& user = "u1", const CString& project = "P")
    {
        LogOn(user, project);
        CreateShell();
        BrowseProject();
        ASSERT_NE(document(), nullptr);
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(boxAnswer);
            }
        });
    }
    // Inserts a row under a new id with the binds given; the new id.
    static quint32 insert(SqlConnection& connection, const QString& sql, const QVariantMap& binds)
    {
        // The checks are EXPECT because a function that returns a value cannot use ASSERT. The
        // keys of binds must be the placeholder names in sql other than id, which is bound here.
        // Nothing is committed here: the caller commits once its rows are complete.
        quint32 id = 0;
        EXPECT_EQ(connection.NextId(id), 0);
        SqlCursor statement(false, &connection);
        EXPECT_EQ(statement.Prepare(sql), 0);
        EXPECT_EQ(statement.Bind("id", qint64(id)), 0);
        for (auto it = binds.begin(); it != binds.end(); ++it)
            EXPECT_EQ(statement.Bind(it.key(), it.value()), 0);
        EXPECT_EQ(statement.Execute(), 0);
        return id;
    }
    ProjectBaseTableView* table(int viewType) const
    {
        // Switches to the tab before taking its view, so a call also changes what the window
        // shows. The result is null when the view is not a ProjectBaseTableView, which is why
        // callers assert on it before use.
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        EXPECT_TRUE(tabs->SwitchToTab(document()->TabIndexOfDbClass(viewType), FALSE));
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
    }
    CSampleTableView* sampleTable()
    {
        // Looks up the view the document currently holds and registers its frame for TearDown().
        // It returns null, and registers nothing, when no sample table is open, so a test can also
        // use it to check that a command opened one.
        auto* view = dynamic_cast<CSampleTableView*>(document()->sampleTableView);
        if (view != nullptr)
            windows.emplace_back(view->GetParentFrame());
        return view;
    }
    // SendMessage returns after the command has been handled, so a test can check messages and the
    // document's views on the next line.
    void command(UINT id) { projectFrame()->SendMessage(WM_COMMAND, id); }
    // The project tree of a window of several projects focuses `project`, or every project (nullptr).
    void focus(const char* project)
    {
        auto* tree = dynamic_cast<MObjectTreeView*>(projectFrame()->GetSplitter().GetPane(0, 0));
        ASSERT_NE(tree, nullptr);
        CTreeCtrl& ctrl = tree->GetTreeCtrl();
        // The search starts with the root as the result and looks only at its direct children. For
        // "P" the item moves to the child labelled P; with nullptr the loop does not run and the
        // root stays selected. A name that matches no child also selects the root, without any
        // failure.
        HTREEITEM item = ctrl.GetRootItem();
        for (HTREEITEM child = ctrl.GetChildItem(item); project != nullptr && child != nullptr;
             child = ctrl.GetNextSiblingItem(child))
            if (ctrl.GetItemText(child) == CString(project))
                item = child;
        ctrl.SelectItem(item);
        Deliver();
    }

    // Guards rather than plain pointers, because a test may destroy a frame long before TearDown()
    // walks this list.
    std::vector<CWnd::Guard> windows;
    // The button given to message boxes by the hooks that read it. Hooks that answer IDOK directly
    // ignore it.
    int boxAnswer = IDOK;
};

// Sends the same command in four situations: window visible, window hidden, window closed while
// the review's callback reports a table, and window closed with no callback. Only the last may
// open a new one.
TEST_P(SampleTableWindowsTest, OneSampleTablePerWindowAlsoWhileItIsHiddenAndNoneBesideTheReviews)
{
    open("u7");
    command(ID_PROJECT_NEW_SAMPLE_SET_METHOD);
    CSampleTableView* first = sampleTable();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetParentFrame()->IsWindowVisible());
    // The two values are separate numberings. Across these tests mode 1 goes with modeWord 2, mode
    // 2 with modeWord 1, and mode 3 with modeWord 3, so one cannot stand in for the other.
    EXPECT_EQ(first->GetMode(), 1);
    EXPECT_EQ(first->modeWord, 2);
    EXPECT_TRUE(messages.empty());

    const CString alreadyOpen = Resources::string(IDS_WINDOW_ALREADY_OPEN);
    command(ID_PROJECT_NEW_SAMPLE_SET_METHOD);
    EXPECT_EQ(messages, (std::vector<CString>{alreadyOpen}));
    // Hiding the frame leaves the document's view in place. The refusal must therefore depend on
    // the window existing, not on its being visible.
    first->GetParentFrame()->ShowWindow(SW_HIDE);
    command(ID_PROJECT_NEW_SAMPLE_SET_METHOD);
    EXPECT_EQ(messages, (std::vector<CString>{alreadyOpen, alreadyOpen}));
    EXPECT_EQ(document()->sampleTableView, first);

    // Closed, the window may be opened again; while the review holds its own table, it may not.
    first->GetParentFrame()->DestroyWindow();
    Deliver();
    messages.clear();
    // The document's own window is closed by now, so the different text expected below shows that
    // this callback caused the refusal. Clearing it again is the only change before the command
    // succeeds.
    ProjectBaseTableView::reviewSampleTableOpen = [] { return true; };
    command(ID_PROJECT_NEW_SAMPLE_SET_METHOD);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_REVIEW_SAMPLE_TABLE_OPEN)}));
    ProjectBaseTableView::reviewSampleTableOpen = {};
    command(ID_PROJECT_NEW_SAMPLE_SET_METHOD);
    EXPECT_NE(sampleTable(), nullptr);
}

// Covers two ways into the sample table: from selected channels, where channels of one injection
// share a line, and from a stored set opened by its id.
TEST_P(SampleTableWindowsTest, ChannelsOpenTheirInjectionsOnceAndAnImportedSetOpensInModeThree)
{
    // The test logs on and seeds by hand instead of calling open(), because the rows must be
    // committed before the project is browsed.
    LogOn("u1", "P");
    SqlConnection& connection = *context->Connection();
    const quint32 set = insert(connection, "INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, 'Set A')", {});
    QVariantMap ofSet{{"set", qint64(set)}};
    const quint32 five =
        insert(connection, "INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)", ofSet);
    const quint32 six =
        insert(connection, "INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)", ofSet);
    for (quint32 injection : {five, six}) {
        SqlCursor link(false, &connection);
        ASSERT_EQ(link.Execute("INSERT INTO INJ2SSET (INJ_ID, SSET_ID) VALUES (:inj, :set)",
                               {{"inj", qint64(injection)}, {"set", qint64(set)}}),
                  0);
    }
    // Three channels on two injections: five is used twice. Selecting the three rows must
    // therefore open the ids five and six, in that order, with two lines rather than three.
    for (quint32 injection : {five, five, six})
        insert(
            connection,
            "INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE) VALUES (:id, :inj, :set, "
            "'UV', 1)",
            {{"inj", qint64(injection)}, {"set", qint64(set)}});
    ASSERT_EQ(connection.Commit(), 0);
    CreateShell();
    BrowseProject();
    AfxSetModalHook([this](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        }
    });
    ProjectBaseTableView* channels = table(2);
    ASSERT_NE(channels, nullptr);
    ASSERT_EQ(channels->Table().NumRows(), 3);
    channels->Table().SelectAllRows();
    channels->OpenSelectionInSampleTable();
    CSampleTableView* view = sampleTable();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetOpenedIds(), (Ids{five, six}));
    EXPECT_EQ(view->NumLines(), 2) << "a line per injection";
    EXPECT_EQ(view->GetMode(), 2);
    EXPECT_EQ(view->modeWord, 1);
    // The document allows one sample table at a time, so this one has to be gone before the set is
    // opened, or the second call would be refused.
    view->GetParentFrame()->DestroyWindow();
    Deliver();

    // The set was inserted with an id and a name but no method. Its two lines can therefore only
    // come from its injections.
    channels->OpenInSampleTableById(set, "Set A", 12, 3);
    view = sampleTable();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetOpenedIds(), (Ids{set}));
    EXPECT_EQ(view->NumLines(), 2) << "a set stored without a method shows a line per injection";
    EXPECT_EQ(view->GetMode(), 3);
    EXPECT_EQ(view->modeWord, 3);
    EXPECT_TRUE(messages.empty());
}

// Walks one window of two projects through a refused selection, a new method and two view filters
// of the same name. The steps build on each other: the list left by the refusal is checked again
// after the new method opens.
TEST_P(SampleTableWindowsTest, ChannelsOfTwoProjectsOpenNoSampleTableButANewMethodOpensInAProject)
{
    LogOn("u7");
    for (const char* project : {"P", "R"}) {
        // Each project is seeded through its own context and connection, which last for one pass
        // of the loop. Each gets one set, one injection and one channel, so the joint channel
        // table should show two rows.
        ProjectContext projectContext(location);
        const Password password(kUserPassword);
        ASSERT_EQ(projectContext.LogOn("testnode", project, "u7", &password, ProjectContext::ProjectSchema),
                  0);
        SqlConnection& connection = *projectContext.Connection();
        const QVariantMap ofSet{
            {"set", qint64(insert(connection, "INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, 'Set')", {}))}};
        const quint32 injection =
            insert(connection, "INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)", ofSet);
        insert(connection,
               "INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE) VALUES (:id, :inj, "
               ":set, 'UV', 1)",
               {{"inj", qint64(injection)}, {"set", ofSet["set"]}});
        ASSERT_EQ(connection.Commit(), 0);
    }
    // The contexts of the loop no longer exist here, so the fixture's own is made current before
    // the shell is created.
    ProjectContext::SetCurrent(context.get());
    CreateShell();
    BrowseProject({"P", "R"});
    ASSERT_NE(document(), nullptr);
    ASSERT_EQ(document()->IsMultiProject(), 1);
    AfxSetModalHook([this](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        }
    });
    ProjectBaseTableView* channels = table(2);
    ASSERT_NE(channels, nullptr);
    ASSERT_EQ(channels->Table().NumRows(), 2);
    channels->Table().SelectAllRows();
    channels->OpenSelectionInSampleTable();
    // The refusal uses the already-open text although no sample table exists, as the next check
    // confirms. The text alone does not tell the two cases apart.
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_WINDOW_ALREADY_OPEN)}));
    EXPECT_EQ(document()->sampleTableView, nullptr);
    // The selection is grouped by project, with one entry for P and one for R.
    EXPECT_EQ(document()->selectedIds.size(), 2u);

    // A new method belongs to a project: at the family level the command is off. In a project it reads
    // no selection: the list stays as the refused attempt left it.
    messages.clear();
    channels->Table().ClearSelected();
    command(ID_PROJECT_NEW_SAMPLE_SET_METHOD);
    EXPECT_EQ(document()->sampleTableView, nullptr);
    focus("P");
    command(ID_PROJECT_NEW_SAMPLE_SET_METHOD);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(document()->selectedIds.size(), 2u);
    CSampleTableView* view = sampleTable();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetMode(), 1);
    // Back to the root, so that the tables taken next cover both projects and not just P.
    focus(nullptr);

    // The view-filter table's row of R's filter opens the editor on R's filter, not on P's of the same
    // name; a second editor is refused.
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    // Starting from a table's own filter gives real columns to cut down. More than three are
    // required so that cutting to two and to three really shortens both. With equal names, the
    // column count is what tells R's filter from P's later.
    ViewFilter ofR = sets->GetViewFilter();
    ASSERT_GT(ofR.columns.size(), 3u);
    ofR.name = "Shared";
    ViewFilter ofP = ofR;
    ofR.columns.resize(2);
    ofP.columns.resize(3);
    ASSERT_EQ(ofR.Store("R"), 0);
    ASSERT_EQ(ofP.Store("P"), 0);
    ProjectBaseTableView* filters = table(19);
    ASSERT_NE(filters, nullptr);
    Deliver();
    int rowOfR = -1;
    // The name alone would match two rows, so the project is compared as well. If no row matches,
    // rowOfR stays -1 and the assertion below stops the test before a row is selected.
    for (int row = 0; row < filters->Table().NumRows(); ++row) {
        CString name;
        CString project;
        filters->GetRowName(filters->Table().GetRow(row), name);
        filters->GetRowProjectName(filters->Table().GetRow(row), project);
        if (name == CString("Shared") && project == CString("R"))
            rowOfR = row;
    }
    ASSERT_GE(rowOfR, 0);
    filters->Table().ClearSelected();
    filters->Table().SelectRow(nullptr, rowOfR, true);
    filters->DoubleClick(rowOfR, 0);
    auto* editor = dynamic_cast<ViewFilterEditor*>(document()->viewFilterEditor);
    ASSERT_NE(editor, nullptr);
    windows.emplace_back(editor->GetParentFrame());
    EXPECT_EQ(editor->GetProjectName(), CString("R"));
    EXPECT_EQ(editor->GetViewFilter().columns, ofR.columns);
    // The list was empty before the first double click, so exactly one message here shows that the
    // first opened quietly and the second was refused.
    filters->DoubleClick(rowOfR, 0);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_WINDOW_ALREADY_OPEN)}));
}

// Runs the dialog once per case directly, then once through the sample-set table's command to
// check that cancelling reaches the caller.
TEST_P(SampleTableWindowsTest, TheAdhocNameRefusesTheProposedAndBlankNamesAndCancelGivesNone)
{
    open();
    const CString proposed = Resources::string(AFX_IDS_UNTITLED);
    const CString refused = Resources::string(IDS_SAMPLE_SET_NAME_INVALID);
    struct Case
    {
        CString typed;
        UINT button;
        CString name; // what the dialog answers
        int refusals; // messages 23245 before the dialog ends
    };
    // The proposed name in upper and in lower case shows that the comparison ignores case. Blanks
    // alone count as empty, and trailing blanks are cut from a valid name. The last case types a
    // valid name but cancels, so an empty answer there comes from the button and not from the
    // text.
    const Case cases[] = {
        {proposed.toQString().toUpper(), IDOK, CString(), 1},
        {proposed.toQString().toLower(), IDOK, CString(), 1},
        {"   ", IDOK, CString(), 1},
        {"", IDOK, CString(), 1},
        {"Check 1   ", IDOK, "Check 1", 0},
        {"Check 2", IDCANCEL, CString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toQString().toStdString());
        messages.clear();
        bool first = true;
        // The hook is entered again while it is still running: sending IDOK with a refused name
        // raises a message box inside that SendMessage call. The box branch comes first and
        // returns, so the nested call does not reach the dialog assertion.
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            auto* dialog = dynamic_cast<NameSampleSet*>(&modal);
            ASSERT_NE(dialog, nullptr);
            // The proposed name has to be read before the typed one overwrites it in the same
            // field.
            if (first) {
                CString shown;
                dialog->GetDlgItemText(IDC_SAMPLE_SET_NAME, shown);
                EXPECT_EQ(shown, proposed);
            }
            first = false;
            dialog->SetDlgItemText(IDC_SAMPLE_SET_NAME, c.typed);
            dialog->SendMessage(WM_COMMAND, c.button);
            // A refused name keeps the dialog open: it is cancelled then.
            if (c.button == IDOK && c.refusals > 0)
                dialog->SendMessage(WM_COMMAND, IDCANCEL);
        });
        NameSampleSet dialog(nullptr);
        dialog.DoModal();
        EXPECT_EQ(dialog.GetName(), c.name);
        EXPECT_EQ(int(messages.size()), c.refusals);
        if (c.refusals > 0)
            EXPECT_EQ(messages.front(), refused);
    }

    // Cancelled, the ad hoc command opens no window.
    int asked = 0;
    // Replaces the previous hook, whose captured variables belonged to the finished loop. The name
    // typed here is acceptable, so only the cancel can keep the window from opening.
    AfxSetModalHook([&asked](CWnd& modal) {
        if (auto* dialog = dynamic_cast<NameSampleSet*>(&modal)) {
            ++asked;
            dialog->SetDlgItemText(IDC_SAMPLE_SET_NAME, "Typed");
            dialog->SendMessage(WM_COMMAND, IDCANCEL);
        }
    });
    table(12)->OnAdhocSampleSet();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(document()->adhocSampleTableView, nullptr);
}

// Merges two sets that share an injection and checks the stored set, the window's lines and the
// method's name, then repeats the command while the window is open.
TEST_P(SampleTableWindowsTest, TheSelectedSetsBecomeOneAdhocSetUnderTheTypedNameOpenedOnce)
{
    LogOn("u1", "P");
    SqlConnection& connection = *context->Connection();
    Ids sets;
    for (const char* name : {"A", "B"})
        sets.push_back(insert(connection, "INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (:id, :name, 1)",
                              {{"name", QString(name)}}));
    Ids injections;
    // By SAMPLESET_ID injection 0 belongs to A, and injections 1 and 2 to B. The link table below
    // adds injection 1 to A as well, which makes four links for three injections.
    for (int n = 0; n < 3; ++n)
        injections.push_back(insert(connection, "INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                                    {{"set", qint64(sets[n == 0 ? 0 : 1])}}));
    // The middle injection belongs to both sets.
    for (const auto& [injection, set] :
         {std::pair{0, 0}, std::pair{1, 0}, std::pair{1, 1}, std::pair{2, 1}}) {
        SqlCursor link(false, &connection);
        ASSERT_EQ(link.Execute(
                      "INSERT INTO INJ2SSET (INJ_ID, SSET_ID) VALUES (:inj, :set)",
                      {{"inj", qint64(injections[size_t(injection)])}, {"set", qint64(sets[size_t(set)])}}),
                  0);
    }
    ASSERT_EQ(connection.Commit(), 0);
    CreateShell();
    BrowseProject();
    int named = 0;
    // Answers the name dialog as well as message boxes and counts the dialogs, so the test can
    // tell whether a refused second run still asked for a name.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        } else if (auto* dialog = dynamic_cast<NameSampleSet*>(&modal)) {
            ++named;
            dialog->SetDlgItemText(IDC_SAMPLE_SET_NAME, "Recheck");
            dialog->SendMessage(WM_COMMAND, IDOK);
        }
    });
    ProjectBaseTableView* view = table(12);
    ASSERT_NE(view, nullptr);
    view->Table().SelectAllRows();
    view->OnAdhocSampleSet();
    auto* adhoc = dynamic_cast<AdhocSampleTableView*>(document()->adhocSampleTableView);
    ASSERT_NE(adhoc, nullptr);
    windows.emplace_back(adhoc->GetParentFrame());
    EXPECT_TRUE(adhoc->GetParentFrame()->IsWindowVisible());
    EXPECT_TRUE(messages.empty());
    const quint32 made = adhoc->GetAdhocSetId();
    ASSERT_NE(made, GetNULL_IDENT());
    CString name;
    ASSERT_EQ(SampleSetDB::GetName(made, name), 0);
    EXPECT_EQ(name, CString("Recheck"));
    EXPECT_EQ(SampleSetDB::GetType(made), AdhocSampleTableView::kAdhocSampleSetType);
    Ids stored;
    ASSERT_EQ(SampleSetDB::GetInjIds(made, stored), 0);
    // Injection 1 is reached through both A and B but must be stored once, so the four links give
    // three ids in the order they were inserted.
    EXPECT_EQ(stored, injections);
    EXPECT_EQ(adhoc->NumLines(), 3) << "a line per injection";
    EXPECT_EQ(adhoc->GetMethod().GetName(), CString("Recheck"));

    // A second ad hoc set while the window is open: refused after its name.
    view->OnAdhocSampleSet();
    EXPECT_EQ(named, 2);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_WINDOW_ALREADY_OPEN)}));
    EXPECT_EQ(document()->adhocSampleTableView, adhoc);
}

// The check functions return true when the caller must stop. A and B are stored with type 2 and
// count as live, while C has type 1 and does not until a view-as is set.
TEST_P(SampleTableWindowsTest, LiveSampleSetsAreNamedOncePerObjectAndNoStopsTheCaller)
{
    LogOn("u1", "P");
    SqlConnection& connection = *context->Connection();
    const quint32 a = insert(connection, "INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (:id, 'A', 2)", {});
    const quint32 b = insert(connection, "INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (:id, 'B', 2)", {});
    const quint32 plain =
        insert(connection, "INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (:id, 'C', 1)", {});
    Ids results;
    // Two results of A with one of B between them. The message must read A,B,A: a name for each
    // result, in order and with repeats kept.
    for (quint32 set : {a, b, a})
        results.push_back(insert(connection,
                                 "INSERT INTO RESULT (ID, SAMPLESET_ID, PROCESSED) VALUES (:id, :set, "
                                 "CURRENT_TIMESTAMP)",
                                 {{"set", qint64(set)}}));
    Ids resultSets;
    for (quint32 set : {plain, b})
        resultSets.push_back(
            insert(connection,
                   "INSERT INTO RESULTSET (ID, SAMPLESET_ID, CREATED) VALUES (:id, :set, CURRENT_TIMESTAMP)",
                   {{"set", qint64(set)}}));
    ASSERT_EQ(connection.Commit(), 0);
    CreateShell();
    BrowseProject();
    AfxSetModalHook([this](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(boxAnswer);
        }
    });
    ProjectBaseTableView* view = table(12);
    ASSERT_NE(view, nullptr);
    // Replaces the document's selection with a single entry for P, so that index 0 in the check
    // calls refers to exactly these ids.
    const auto entry = [&](const Ids& ids) {
        document()->selectedIds.clear();
        ClipBoardIds one;
        one.project = "P";
        one.ids = ids;
        document()->selectedIds.push_back(one);
    };

    entry(results);
    EXPECT_TRUE(view->CheckResultEntry(0, IDS_SAMPLE_SET_LIVE, true));
    EXPECT_EQ(messages, (std::vector<CString>{Resources::format(IDS_SAMPLE_SET_LIVE, CString("A,B,A"))}));

    messages.clear();
    entry(resultSets);
    boxAnswer = IDYES;
    // With false as the last argument the user decides: IDYES lets the caller go on and gives
    // false, IDNO stops it and gives true. Only B is live among the two result sets, and each call
    // shows one box, hence two messages.
    EXPECT_FALSE(view->CheckResultSetEntry(0, IDS_SAMPLE_SET_LIVE, false));
    boxAnswer = IDNO;
    EXPECT_TRUE(view->CheckResultSetEntry(0, IDS_SAMPLE_SET_LIVE, false));
    EXPECT_EQ(messages.size(), 2u);
    // The first result set belongs to C, which is not live, so the check passes without a box even
    // with true as the last argument.
    entry(Ids{resultSets[0]});
    messages.clear();
    EXPECT_FALSE(view->CheckResultSetEntry(0, IDS_SAMPLE_SET_LIVE, true));
    EXPECT_TRUE(messages.empty());

    // A set that is not removed is live while a view-as shows it.
    boxAnswer = IDOK;
    entry(Ids{plain});
    EXPECT_FALSE(view->CheckSampleSetEntry(0, IDS_DELETE_REFUSED));
    // This field is the only change between the two calls, so it alone turns C from passing into
    // refused. The list was empty before both, so the single message comes from the second call.
    document()->viewAsSourceType = 11;
    EXPECT_TRUE(view->CheckSampleSetEntry(0, IDS_DELETE_REFUSED));
    EXPECT_EQ(messages, (std::vector<CString>{Resources::format(IDS_SAMPLE_SET_LIVE, CString("C"))}));
    document()->viewAsSourceType = 0;
}

// Runs the wizard once on a stored template and once without a name, and checks both the stored
// answers and that the current project context is the same afterwards.
TEST_P(SampleTableWindowsTest, TheWizardStoresTheProjectsTemplateAndTheWindowReturnsToItsContext)
{
    open();
    // Stored with five samples while the wizard later enters seven, so reading back seven proves
    // that the edit was stored and that the newer version is fetched.
    SampleSetWizardTemplate daily;
    daily.SetName("Daily QC");
    daily.samples = 5;
    daily.standards = 2;
    daily.firstVial = "1";
    ASSERT_EQ(daily.Store("u1"), 0);
    // Each run: the name shown, then seven samples and Finish.
    std::vector<CString> shownNames;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
            return;
        }
        auto* wizard = dynamic_cast<CSampleSetWizard*>(&modal);
        ASSERT_NE(wizard, nullptr);
        CString name;
        // The name is read before anything is typed. It is empty only for a new template, which
        // then gets a name; an existing one keeps its own.
        wizard->GetDlgItemText(IDC_WIZARD_NAME, name);
        shownNames.push_back(name);
        if (name.IsEmpty())
            wizard->SetDlgItemText(IDC_WIZARD_NAME, "Weekly QC");
        wizard->SetDlgItemText(IDC_WIZARD_SAMPLES, "7");
        // Finish is sent at once, without visiting further pages, so the other answers stay as the
        // wizard loaded them.
        wizard->SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
    });
    // Gives -1 when no template of that name is found or it has another type, so the comparison
    // with seven fails instead of a null pointer being read.
    const auto storedSamples = [](const char* name) {
        std::unique_ptr<Method> stored = Method::FetchPoly(CString(name), Method::kWizardTemplate);
        const auto* answers = dynamic_cast<const SampleSetWizardTemplate*>(stored.get());
        return answers != nullptr ? answers->samples : -1;
    };

    // A named template is edited and stored as its next version; without a name a new one is made.
    table(12)->RunSampleSetWizard("P", "Daily QC");
    EXPECT_EQ(ProjectContext::Current(), context.get());
    EXPECT_EQ(storedSamples("Daily QC"), 7);
    table(12)->RunSampleSetWizard("P", CString());
    EXPECT_EQ(storedSamples("Weekly QC"), 7);
    EXPECT_EQ(shownNames, (std::vector<CString>{"Daily QC", CString()}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(ProjectContext::Current(), context.get());
}

// Each test runs once per database, so SQL in these tests has to be valid for both SQLite and
// PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, SampleTableWindowsTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
