// The project window's tables list their rows: the sample sets and injections of the project, a page at a
// time.
#include "ProjectWindowSupport.h"

#include <QTimer>
#include <base/data/Environment.h>
#include <base/data/MsgBoard.h>
#include <base/data/MultiProjectContext.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/SysPolicyBase.h>
#include <dialogs/SelectSystemDlg.h>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/DispatchDriver.h>
#include <framework/ui/automation/DispatchValues.h>
#include <framework/ui/automation/SinkAutomation.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/CustomFields.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/HandOffTargets.h>
#include <project/tables/HeadingSort.h>
#include <project/tables/ProjectBaseTableView.h>
#include <project/tables/TableFetch.h>
#include <resources/Resources.h>
#include <resources/handoff_ids.h>
#include <resources/project_ids.h>
#include <resources/projtab_ids.h>
#include <resources/reviewdoc_ids.h>
#include <resources/tables_ids.h>
#include <thread>
#include <views/ColDef.h>
#include <views/TableModel.h>

namespace projecttest {
namespace {

// Drives a real project window against a test database and checks what its tables list, page,
// sort, select and hand on. A typical test logs on, inserts rows, creates the shell and browses
// the project, in that order, so the first fetch already finds the committed rows. Tables are then
// worked through their own methods or through commands sent to the frame. A fetch runs on a worker
// while the calling method waits in a local event loop, so zero timers and the static hook
// TableFetch::beforeReading let a test act in the middle of one. Hooks and hand-off targets
// outlive a test and must be put back.
class ProjectTableRowsTest : public ProjectWindowTest
{
protected:
    // Three sample sets, the first with five injections, in the logged-on project.
    void AddSamples()
    {
        // A failed ASSERT returns only from this helper, not from the test that called it; the
        // family tests therefore wrap AddSamplesTo in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(context->Connection(), nullptr);
        AddSamplesTo(*context->Connection());
    }

    // Takes the connection as a parameter so that the family tests can fill several projects with
    // the same rows. Names repeat from project to project, and ids come from each connection's own
    // NextId.
    static void AddSamplesTo(SqlConnection& connection)
    {
        // Zero stands for "no set yet". With ids 7, 8 and 9 handed out, the first pass stores 7
        // and the later ones keep it, so all five injections go to Set A and the other two sets
        // stay empty.
        quint32 firstSet = 0;
        for (const char* name : {"Set A", "Set B", "Set C"}) {
            quint32 id = 0;
            ASSERT_EQ(connection.NextId(id), 0);
            firstSet = firstSet ? firstSet : id;
            SqlCursor insert(false, &connection);
            ASSERT_EQ(insert.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, :name)",
                                     {{"id", qint64(id)}, {"name", QString(name)}}),
                      0);
        }
        for (int n = 0; n < 5; ++n) {
            quint32 id = 0;
            ASSERT_EQ(connection.NextId(id), 0);
            SqlCursor insert(false, &connection);
            ASSERT_EQ(insert.Execute("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                                     {{"id", qint64(id)}, {"set", qint64(firstSet)}}),
                      0);
        }
        // The tables read on a background session of their own, which sees these rows only once
        // they are committed.
        ASSERT_EQ(connection.Commit(), 0);
    }

    // Finds the table without switching to its tab, so it starts no fetch; a table that was not
    // shown before comes back with no rows. The result is null when the tab's view is not a
    // project table, which is why tests check it before use.
    ProjectBaseTableView* table(int viewType) const
    {
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
    }

    // The user's tab click: the table fetches its rows when it is first shown.
    ProjectBaseTableView* show(int viewType) const
    {
        // An EXPECT, so a refused switch is recorded as a failure and the table is still returned.
        // Callers that go on to use the pointer check it themselves where it matters.
        EXPECT_TRUE(objectView()->GetTabWnd()->SwitchToTab(document()->TabIndexOfDbClass(viewType), FALSE));
        return table(viewType);
    }

    // Reads the button that serves as Run and as Stop. A missing button gives an empty text
    // instead of a crash, and the comparison in the test then fails.
    CString runButtonText() const
    {
        CString text;
        if (CWnd* button = projectFrame()->GetFilterBar().GetDlgItem(IDC_RUN_OR_STOP))
            button->GetWindowText(text);
        return text;
    }

    // SendMessage returns only after the frame has handled the command, so a fetch the command
    // starts is over and its rows can be checked on the next line.
    void command(UINT id) const { projectFrame()->SendMessage(WM_COMMAND, id, 0); }

    // Answers false both for a column the table does not have and for one it has but hides. A test
    // that must tell the two apart has to ask the column list itself.
    bool columnShown(ProjectBaseTableView& view, int fieldId) const
    {
        const ColDef* column = view.Table().GetDefTable().cols.Get(fieldId);
        return column != nullptr && column->visible;
    }
};

// Follows the page position through each move on three rows. It relies on the sample sets being
// the tab shown first, since their rows are there without a call to show.
TEST_P(ProjectTableRowsTest, TabsListTheProjectsRowsPageByPage)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(sets->Table().NumRows(), 3);
    EXPECT_EQ(sets->GetPageInfo().runningCount, 3);
    // A table not yet shown has fetched nothing; shown, it lists its rows.
    ASSERT_NE(table(11), nullptr);
    // The table exists from the start, but its rows come with the tab click. This keeps a window
    // with many tabs from reading all of them when it opens.
    EXPECT_EQ(table(11)->Table().NumRows(), 0);
    ProjectBaseTableView* injections = show(11);
    EXPECT_EQ(injections->Table().NumRows(), 5);
    EXPECT_EQ(document()->currentViewType, 11);
    show(12);

    // Two rows per page: the first two, then the last one, and "next" at the end stays there.
    ASSERT_EQ(sets->SetRowsPerPage(2), 0);
    EXPECT_EQ(sets->Table().NumRows(), 2);
    // The page now starts at row 1 + 2 = 3 and holds the one row left. The second call finds
    // nothing beyond it and succeeds without moving, so the end of the list is not reported as an
    // error.
    ASSERT_EQ(sets->NextPage(), 0);
    EXPECT_EQ(sets->Table().NumRows(), 1);
    EXPECT_EQ(sets->GetPageInfo().firstRow, 3);
    ASSERT_EQ(sets->NextPage(), 0);
    EXPECT_EQ(sets->GetPageInfo().firstRow, 3);
    // The last page is a full page counted back from the end, rows 2 and 3, unlike the single row
    // that paging forward arrives at.
    ASSERT_EQ(sets->LastPage(), 0);
    EXPECT_EQ(sets->Table().NumRows(), 2);
    // Zero rows per page is accepted and lists nothing; it does not mean "no limit".
    ASSERT_EQ(sets->SetRowsPerPage(0), 0);
    EXPECT_EQ(sets->Table().NumRows(), 0);
}

// The page commands take the number from the edit at the moment they run. Typing alone changes
// nothing in the table, so each step here sets the text first and sends the command after it.
TEST_P(ProjectTableRowsTest, TheFilterBarPagesTheTableShownWithTheRowsPerPageItHolds)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    CWnd& edit = projectFrame()->GetRowsPerPageEdit();
    edit.SetWindowText("2");
    // The 2 is taken over before the move, so the step is counted in the new page size: from row 1
    // to row 3.
    command(ID_PAGE_NEXT);
    EXPECT_EQ(sets->GetRowsPerPage(), 2);
    EXPECT_EQ(sets->GetPageInfo().firstRow, 3);
    EXPECT_EQ(sets->Table().NumRows(), 1);
    command(ID_PAGE_FIRST);
    EXPECT_EQ(sets->Table().NumRows(), 2);
    // Three rows at two a page put the last page's start at 3 - 2 + 1 = 2.
    command(ID_PAGE_LAST);
    EXPECT_EQ(sets->GetPageInfo().firstRow, 2);
    // Two rows back from row 2 would be row 0; the start is held at 1.
    command(ID_PAGE_PREVIOUS);
    EXPECT_EQ(sets->GetPageInfo().firstRow, 1);

    // An edit that holds no number shows the largest page and lists by it.
    edit.SetWindowText("");
    command(ID_PAGE_FIRST);
    EXPECT_EQ(sets->GetRowsPerPage(), Environment::GetMaxRows());
    // The edit is read back because the command also corrects its text, so that the bar and the
    // table agree on the page size in use.
    CString shown;
    edit.GetWindowText(shown);
    EXPECT_EQ(shown, CString(QString::number(Environment::GetMaxRows())));
    EXPECT_EQ(sets->Table().NumRows(), 3);

    // Hidden tables leave the bar's commands to the table shown.
    ProjectBaseTableView* injections = show(11);
    // There is one edit for all tables. The 2 typed here reaches the injections only, and the
    // sample sets keep the first row that the earlier ID_PAGE_FIRST left them.
    edit.SetWindowText("2");
    command(ID_PAGE_NEXT);
    EXPECT_EQ(injections->GetPageInfo().firstRow, 3);
    EXPECT_EQ(sets->GetPageInfo().firstRow, 1);
}

// Catches a fetch halfway by blocking its worker, then looks at the window from a timer. The order
// matters: hook, timer, then the fetch, because RunOrStop does not return until the fetch has
// ended.
TEST_P(ProjectTableRowsTest, StopEndsTheFetchAndTheWindowWaitsMeanwhile)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->Table().NumRows(), 3);
    // Taken while the table is idle, to compare with after the stop, when the button must have its
    // first text again.
    const CString runText = runButtonText();

    // The worker is held until Stop comes; meanwhile the window shows Stop and refuses paging and tabs.
    TableFetch::beforeReading = [](const QString&, const std::atomic<bool>& stopped) {
        while (!stopped.load())
            std::this_thread::yield();
    };
    // Shows that the timer's checks ran at all. If RunOrStop waited without running events, the
    // lambda's expectations would be skipped silently, and the worker would never be let go.
    bool checked = false;
    // Fires inside the RunOrStop call below, from the event loop it runs while waiting. The last
    // line of the lambda is what frees the worker, so the checks must come before it.
    QTimer::singleShot(0, [&] {
        checked = true;
        EXPECT_EQ(document()->queryRunning, 1);
        EXPECT_EQ(runButtonText(), Resources::string(IDS_STOP_QUERY));
        // Paging is turned away with a code of its own, kBusy, so that a second fetch cannot start
        // over the one still running.
        EXPECT_EQ(sets->NextPage(), TableFetch::kBusy);
        EXPECT_FALSE(objectView()->GetTabWnd()->SwitchToTab(document()->TabIndexOfDbClass(11), FALSE));
        command(ID_RUN_OR_STOP);
    });
    EXPECT_EQ(sets->RunOrStop(), TableFetch::kStopped);
    // The hook is static and waits for a stop. Left in place, it would hold the next fetch, which
    // nobody stops.
    TableFetch::beforeReading = nullptr;
    EXPECT_TRUE(checked);
    // The stopped fetch leaves the table empty; the three rows listed before are not brought back.
    EXPECT_EQ(sets->Table().NumRows(), 0);
    EXPECT_EQ(document()->queryRunning, 0);
    EXPECT_EQ(runButtonText(), runText);

    // Run fetches again.
    command(ID_RUN_OR_STOP);
    EXPECT_EQ(sets->Table().NumRows(), 3);
}

// Every fetch of the project's tables runs on the project's one background session: opening tables
// again and again, stopped fetches among them, begins no session at all.
TEST_P(ProjectTableRowsTest, TheTablesFetchOnOneBackgroundSessionOfTheProject)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ASSERT_EQ(table(12)->Table().NumRows(), 3);
    // Read after the first table has listed its rows, when the background session has already
    // begun. Everything from here on must leave the count as it is.
    const std::uint64_t begun = SqlConnection::SessionsBegun();
    for (int i = 0; i < 200; ++i) {
        SCOPED_TRACE(i);
        // Even passes take the injections with five rows, odd ones the sample sets with three. The
        // last pass is 199, so the sample sets are the tab shown when the stopped fetch below
        // starts.
        const int viewType = i % 2 ? 12 : 11;
        ProjectBaseTableView* view = show(viewType);
        // The tab click fetches only the first time, so the explicit run makes each of the 200
        // passes a real fetch.
        ASSERT_EQ(view->RunOrStop(), 0);
        ASSERT_EQ(view->Table().NumRows(), viewType == 12 ? 3 : 5);
    }
    TableFetch::beforeReading = [](const QString&, const std::atomic<bool>& stopped) {
        while (!stopped.load())
            std::this_thread::yield();
    };
    // Stops through TableFetch itself, without the button. The run after it must find the session
    // still fit for use, which is where a session given up on each stop would show in the count.
    QTimer::singleShot(0, [] { TableFetch::Stop(); });
    EXPECT_EQ(table(12)->RunOrStop(), TableFetch::kStopped);
    TableFetch::beforeReading = nullptr;
    EXPECT_EQ(table(12)->RunOrStop(), 0);
    EXPECT_EQ(table(12)->Table().NumRows(), 3);
    EXPECT_EQ(SqlConnection::SessionsBegun(), begun);
}

// Leaves only the name in the view filter and then asks for ids. Review, GetIds and run samples
// all work on ids, so a row must know its own whether or not the key is a visible column.
TEST_P(ProjectTableRowsTest, SelectedRowsHandOnTheirIdsEvenWhenTheFilterDoesNotShowTheKey)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    constexpr int kSetId = 30355;
    constexpr int kSetName = 30352;
    // The filter is only a setting until the table runs again; the fetch below applies it.
    sets->GetViewFilter().columns = {kSetName};
    ASSERT_EQ(sets->RunOrStop(), 0);
    ASSERT_EQ(sets->Table().NumRows(), 3);
    EXPECT_FALSE(columnShown(*sets, kSetId));

    sets->Table().SelectAllRows();
    ASSERT_TRUE(sets->CollectSelectedIds(false));
    // The collected ids are grouped by project, so one project gives one entry, with the three ids
    // inside it.
    ASSERT_EQ(document()->selectedIds.size(), 1u);
    const ClipBoardIds& chosen = document()->selectedIds.front();
    EXPECT_EQ(chosen.project, "P");
    EXPECT_EQ(chosen.kind, DbClassSampleSet);
    ASSERT_EQ(chosen.ids.size(), 3u);
    CString name;
    ASSERT_TRUE(sets->GetRowName(sets->Table().GetRow(0), name));
    EXPECT_EQ(name, "Set A");
    // Ids are collected in the order of the rows, so the first one belongs to row 0.
    EXPECT_EQ(sets->GetRowObjectId(sets->Table().GetRow(0)), int(chosen.ids.front()));
}

// Destroys the window from inside the event loop of its own fetch. When RunOrStop goes on after
// the wait, it must notice that its window is gone before it touches table or document.
TEST_P(ProjectTableRowsTest, AWindowDestroyedWhileItsTableFetchesIsLeftAlone)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    // The guard follows the window and turns false once it is gone. After the fetch only the guard
    // is asked; sets may no longer be used.
    const CWnd::Guard alive(sets);

    // Whatever the local loop runs may close the window (another mode taking over at start-up): the
    // answer of the fetch must not land in the table that is gone.
    TableFetch::beforeReading = [](const QString&, const std::atomic<bool>& stopped) {
        while (!stopped.load())
            std::this_thread::yield();
    };
    // The window goes first and the stop comes second, so the fetch ends with its window already
    // destroyed, which is the case under test. The other way round the answer might still find the
    // window.
    QTimer::singleShot(0, [&] {
        projectFrame()->DestroyWindow();
        TableFetch::Stop();
    });
    EXPECT_EQ(sets->RunOrStop(), TableFetch::kStopped);
    TableFetch::beforeReading = nullptr;
    // The guard is asked only after this has let pending work run, not straight after the fetch
    // returns.
    Deliver();
    EXPECT_FALSE(alive);
}

// The close may not tear the frame down beneath a method that is still waiting on the stack. It is
// put off: the fetch is stopped, the waiting method returns, and then the frame goes.
TEST_P(ProjectTableRowsTest, TheProgramClosedDuringAFetchEndsOnceTheFetchHasStopped)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);

    // File > Exit while the window's first page is still being fetched.
    TableFetch::beforeReading = [](const QString&, const std::atomic<bool>& stopped) {
        while (!stopped.load())
            std::this_thread::yield();
    };
    bool stillOpen = false;
    // Nothing here calls Stop, yet the worker waits for it. That RunOrStop returns at all shows
    // that the close itself asked the fetch to stop.
    QTimer::singleShot(0, [&] {
        frame->SendMessage(WM_CLOSE);
        // Recorded inside the timer, while the fetch is still on the stack; this is the moment at
        // which the frame must still exist.
        stillOpen = bool(frameGuard);
    });
    EXPECT_EQ(sets->RunOrStop(), TableFetch::kStopped);
    TableFetch::beforeReading = nullptr;
    EXPECT_TRUE(stillOpen);
    ASSERT_TRUE(frameGuard);
    // The postponed close needs the main event loop to turn once more, so the frame is checked as
    // open before this and as gone after it.
    QCoreApplication::processEvents();
    Deliver();
    EXPECT_FALSE(frameGuard);
}

// Two things about columns: the policy decides whether the id column is visible, and a click on a
// heading orders the rows already listed.
TEST_P(ProjectTableRowsTest, IdColumnsShowOnlyWhereThePolicyAsksAndHeadingsSortInMemory)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    EXPECT_FALSE(columnShown(*sets, 30355));
    EXPECT_TRUE(columnShown(*sets, 30352));
    std::unique_ptr<SqlConnection> owner;
    // The policy is written through a separate connection, as another program would do it. The
    // window is not told, so the new value shows only when the table is run again.
    ASSERT_EQ(SqlConnection::Open(location, QString(), owner), 0);
    ASSERT_EQ(SysPolicyBase::Set(*owner, "ShowProjectIdColumns", 1), 0);
    command(ID_RUN_OR_STOP);
    EXPECT_TRUE(columnShown(*sets, 30355));

    // Sorting twice on the same heading reverses the order.
    constexpr int kName = 30352;
    // The test does not say which direction comes first. Whatever name stands in row 0 after this
    // click must stand in row 2, the last of three, after the next one; the names differ, so row 0
    // must change too.
    sets->ColHeadClicked(kName);
    const CString first = sets->Table().GetCellText(0, kName);
    sets->ColHeadClicked(kName);
    EXPECT_EQ(sets->Table().GetCellText(2, kName), first);
    EXPECT_NE(sets->Table().GetCellText(0, kName), first);
}

// The row numbers at the left count through the whole list, not through the page, and the page
// size belongs to each table while the edit in the bar is shared.
TEST_P(ProjectTableRowsTest, EachTableKeepsItsRowsPerPageAndLaterPagesNumberTheirRowsOnward)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->SetRowsPerPage(2), 0);
    ASSERT_EQ(sets->NextPage(), 0);
    ASSERT_EQ(sets->Table().NumRows(), 1);
    // The first row of a page that starts at row 3 is numbered 3 + 0. On the first page, below,
    // the second row is numbered 1 + 1 = 2.
    EXPECT_EQ(sets->Table().Model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 3);
    ASSERT_EQ(sets->FirstPage(), 0);
    EXPECT_EQ(sets->Table().Model()->headerData(1, Qt::Vertical, Qt::DisplayRole).toInt(), 2);

    // The injections keep their own rows per page; back on the sets, the bar shows the sets' again.
    CWnd& edit = projectFrame()->GetRowsPerPageEdit();
    CString shown;
    show(11);
    edit.GetWindowText(shown);
    // A table whose page size was never set starts at 1000, or at the environment's maximum if
    // that is lower: a maximum of 500 would show 500.
    EXPECT_EQ(shown, CString(QString::number(std::min(Environment::GetMaxRows(), 1000))));
    show(12);
    edit.GetWindowText(shown);
    EXPECT_EQ(shown, "2");
    // The page size is kept in the document's slot for the view type, from which the bar can be
    // filled again on each tab change.
    EXPECT_EQ(document()->SlotOf(12).rowsPerPage, 2);
}

// Checks the upper limit of the heading sort: one row more than kMaxSortedRows is refused, the
// person is told, and the rows stay in their order.
TEST_P(ProjectTableRowsTest, AHeadingOverMoreRowsThanTheSortTakesIsRefusedWithAMessage)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->Table().NumRows(), 3);
    // Repeats one row's pointer instead of storing that many rows, so the limit is passed without
    // a large table. The last entry is another row, so that its place can be checked after the
    // click.
    std::vector<void*> many(HeadingSort::kMaxSortedRows + 1, sets->Table().GetRow(0));
    many.back() = sets->Table().GetRow(2);
    sets->Table().SetRows(many);
    std::vector<CString> told;
    // The hook is handed each modal window. Without an answer the message box would wait for a
    // person, and the test with it.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            told.push_back(box->GetText());
            box->Answer(IDOK);
        }
    });
    constexpr int kName = 30352;
    sets->ColHeadClicked(kName);
    // The hook refers to local variables of this test and must be gone before they are.
    AfxSetModalHook({});
    EXPECT_EQ(told, (std::vector<CString>{Resources::string(IDS_SORT_TOO_MANY_ROWS)}));
    EXPECT_EQ(sets->Table().GetRow(HeadingSort::kMaxSortedRows), many.back());
    // Takes the repeated pointers out again, so that the window is not closed with the same row
    // listed thousands of times over.
    sets->Table().SetRows({});
}

// A family window reads its projects one after the other. A stop in the second must keep what the
// first delivered and must not begin the third, unlike a single project, where a stopped fetch
// leaves the table empty.
TEST_P(ProjectTableRowsTest, StopDuringTheSecondOfThreeProjectsKeepsTheFirstsRowsAndFetchesNoMore)
{
    {
        std::unique_ptr<SqlConnection> owner;
        ASSERT_EQ(SqlConnection::Open(location, QString(), owner), 0);
        // The project is unlocked before the family user logs on, so that Q can be opened along
        // with P and R.
        ASSERT_EQ(ProjectBase::SetLocked(*owner, "Q", false), 0);
    }
    LogOn("u4");
    CreateShell();
    BrowseProject({"P", "Q", "R"});
    ASSERT_NE(document(), nullptr);
    MultiProjectContext& multi = document()->GetMultiProjectContext();
    ASSERT_EQ(multi.shownProjects, (std::vector<CString>{"P", "Q", "R"}));
    for (const char* project : {"P", "Q", "R"}) {
        ASSERT_EQ(multi.Add(project), 0);
        // Each project is filled through its own connection, and the table is run again below
        // because it was opened before these rows existed.
        ASSERT_NO_FATAL_FAILURE(AddSamplesTo(*multi.Connection(project)));
    }
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->RunOrStop(), 0);
    // Three sets from each of three projects, in the order of the projects: rows 0-2 are P's, 3-5
    // Q's and 6-8 R's. Hence row 0 reads P and row 8 reads R.
    ASSERT_EQ(sets->Table().NumRows(), 9);
    constexpr int kProjectColumn = 31331;
    EXPECT_EQ(sets->Table().GetCellText(0, kProjectColumn), "P");
    EXPECT_EQ(sets->Table().GetCellText(8, kProjectColumn), "R");
    ASSERT_NE(sets->FindPageInfo("R"), nullptr);
    // Page information is kept per project, so R's count is its own 3 and not the 9 of the whole
    // table.
    EXPECT_EQ(sets->FindPageInfo("R")->runningCount, 3);
    // The selection is handed on per project.
    sets->Table().SelectAllRows();
    ASSERT_TRUE(sets->CollectSelectedIds(false));
    ASSERT_EQ(document()->selectedIds.size(), 3u);
    EXPECT_EQ(document()->selectedIds[1].project, "Q");
    EXPECT_EQ(document()->selectedIds[1].ids.size(), 3u);
    sets->Table().ClearSelected();

    // The second project is held until Stop comes.
    std::vector<QString> asked;
    // Set on the worker and read by the timer in the window's thread, hence atomic.
    std::atomic<bool> holding{false};
    TableFetch::beforeReading = [&](const QString& project, const std::atomic<bool>& stopped) {
        // Written while the fetch runs and read by the test only after RunOrStop has returned, so
        // the list needs no lock.
        asked.push_back(project);
        if (project != "Q")
            return;
        holding = true;
        while (!stopped.load())
            std::this_thread::yield();
    };
    // A single shot could fire while P is still being read and stop the wrong project. This timer
    // asks each millisecond until the worker reports that it is held in Q.
    QTimer stopper;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (holding) {
            // Must come before the command. The same id starts a fetch once the table is idle, so
            // a second tick could run the table again.
            stopper.stop();
            command(ID_RUN_OR_STOP);
        }
    });
    stopper.start(1);
    EXPECT_EQ(sets->RunOrStop(), TableFetch::kStopped);
    TableFetch::beforeReading = nullptr;
    // R is missing here: the stop ends the whole run and not just the project being read.
    EXPECT_EQ(asked, (std::vector<QString>{"P", "Q"}));
    ASSERT_EQ(sets->Table().NumRows(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(sets->Table().GetCellText(row, kProjectColumn), "P");
}

// Sets up a View As step by hand in the document and loads it. The step narrows the table by ids,
// and an ordinary run drops it again.
TEST_P(ProjectTableRowsTest, AViewAsStepListsOnlyTheRowsItsIdsName)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->Table().NumRows(), 3);
    const int second = sets->GetRowObjectId(sets->Table().GetRow(1));
    // -1 is the answer for a row without an object id; such a value would make the step below
    // meaningless.
    ASSERT_NE(second, -1);

    // Injections viewed as their sample sets: the step's ids restrict the table until it is run anew.
    document()->viewAsSourceType = 11;
    document()->viewAsKey = "SAMPLESET.ID";
    auto* ids = new ViewAsSet;
    ids->ids = {IDENT(second)};
    ids->project = "P";
    // The set is handed over to the document's list here and is not deleted by the test.
    document()->viewAsSets.Add(ids);
    ASSERT_EQ(sets->LoadViewFilter(), 0);
    ASSERT_EQ(sets->Table().NumRows(), 1);
    EXPECT_EQ(sets->GetRowObjectId(sets->Table().GetRow(0)), second);
    EXPECT_EQ(sets->GetPageInfo().runningCount, 1);

    // Run leaves the step.
    command(ID_RUN_OR_STOP);
    EXPECT_EQ(sets->Table().NumRows(), 3);
    // The step is cleared from the document, not just ignored once; otherwise the next run would
    // be restricted again.
    EXPECT_EQ(document()->viewAsSourceType, 0);
    EXPECT_EQ(document()->viewAsSets.GetSize(), 0);
}

// A step opens at the end of its list instead of at row 1, and only a step without any rows brings
// a message.
TEST_P(ProjectTableRowsTest, AViewAsStepStartsOnItsLastPageAndOneThatFindsNothingSaysSo)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->Table().NumRows(), 3);
    // The three ids are collected while all rows fit on one page; after the page size is cut to
    // two, the table could no longer supply them at once.
    Ids all;
    for (int row = 0; row < 3; ++row)
        all.push_back(IDENT(sets->GetRowObjectId(sets->Table().GetRow(row))));
    ASSERT_EQ(sets->SetRowsPerPage(2), 0);

    // Replaces the step as a whole. The old sets are deleted first, since otherwise the ids of the
    // previous step would still be in the list next to the new ones.
    const auto viewAs = [&](int sourceType, const char* key, const Ids& ids) {
        document()->viewAsSets.DeleteAll();
        document()->viewAsSourceType = sourceType;
        document()->viewAsKey = key;
        auto* set = new ViewAsSet;
        set->ids = ids;
        set->project = "P";
        document()->viewAsSets.Add(set);
    };
    std::vector<CString> told;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            told.push_back(box->GetText());
            box->Answer(IDOK);
        }
    });

    // Three rows at two a page: the step shows rows 2-3, and the previous page rows 1-2.
    viewAs(11, "SAMPLESET.ID", all);
    ASSERT_EQ(sets->LoadViewFilter(), 0);
    ASSERT_EQ(sets->Table().NumRows(), 2);
    EXPECT_EQ(sets->GetRowObjectId(sets->Table().GetRow(1)), int(all[2]));
    EXPECT_EQ(sets->Table().Model()->headerData(0, Qt::Vertical, Qt::DisplayRole).toInt(), 2);
    // Two rows back from row 2 would fall before the list, so the page starts at row 1 and shares
    // row 2 with the page before.
    ASSERT_EQ(sets->PreviousPage(), 0);
    EXPECT_EQ(sets->GetRowObjectId(sets->Table().GetRow(0)), int(all[0]));
    EXPECT_TRUE(told.empty());

    // Ids that name no row: the table stays empty and says so, in the methods' own words for methods.
    viewAs(11, "SAMPLESET.ID", {IDENT(999999)});
    // Finding nothing is not an error: the load returns 0, and the message box is the only sign of
    // it.
    ASSERT_EQ(sets->LoadViewFilter(), 0);
    EXPECT_EQ(sets->Table().NumRows(), 0);
    ProjectBaseTableView* methods = table(3);
    ASSERT_NE(methods, nullptr);
    // The methods' tab is not the one shown. Loading the step fetches for it all the same and
    // picks the message by the table's type.
    viewAs(12, "METHOD.ID", {IDENT(999999)});
    ASSERT_EQ(methods->LoadViewFilter(), 0);
    AfxSetModalHook({});
    EXPECT_EQ(told, (std::vector<CString>{Resources::string(IDS_VIEW_AS_NO_ROWS),
                                          Resources::string(IDS_VIEW_AS_NO_METHODS)}));
}

// Result sets and results store only the ids of where they came from. The test checks that the
// tables show the names behind those ids.
TEST_P(ProjectTableRowsTest, ResultSetAndResultTablesListTheirRowsWithTheSetTheyCameFrom)
{
    LogOn("u1", "P");
    AddSamples();
    SqlConnection& connection = *context->Connection();
    SqlCursor set(false, &connection);
    // Set B is neither the first nor the last set, so its name in the table can only come from
    // following the id.
    ASSERT_EQ(set.Execute("SELECT ID FROM SAMPLESET WHERE NAME = 'Set B'"), 0);
    ASSERT_EQ(set.Fetch(), 0);
    const qint64 setB = set.Int(0);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SqlCursor insert(false, &connection);
    // Fixed ids instead of NextId, so that the expectations below can name the rows.
    ASSERT_EQ(
        insert.Execute("INSERT INTO RESULTSET (ID, NAME, SAMPLESET_ID, CREATED) VALUES (9001, 'RS', :set, "
                       ":now)",
                       {{"set", setB}, {"now", now}}),
        0);
    for (qint64 id : {9002, 9003})
        ASSERT_EQ(
            insert.Execute("INSERT INTO RESULT (ID, SAMPLESET_ID, RESULTSET_ID, PROCESSED) VALUES (:id, "
                           ":set, 9001, :now)",
                           {{"id", id}, {"set", setB}, {"now", now}}),
            0);
    // Committed before the window opens, so that the first showing of each tab finds the rows.
    ASSERT_EQ(connection.Commit(), 0);
    CreateShell();
    BrowseProject();
    constexpr int kSetName = 30352;
    constexpr int kResultSetName = 32132;
    ProjectBaseTableView* resultSets = show(13);
    ASSERT_NE(resultSets, nullptr);
    ASSERT_EQ(resultSets->Table().NumRows(), 1);
    EXPECT_EQ(resultSets->Table().GetCellText(0, kSetName), "Set B");
    ProjectBaseTableView* results = show(5);
    ASSERT_NE(results, nullptr);
    ASSERT_EQ(results->Table().NumRows(), 2);
    EXPECT_EQ(results->Table().GetCellText(1, kResultSetName), "RS");
    // Row 1 holds the second of the two results inserted, 9003.
    EXPECT_EQ(results->GetRowObjectId(results->Table().GetRow(1)), 9003);
}

// Projects of one family may have different columns. A project that lacks one is still read, its
// cells stay empty, and the message board gets one note about it.
TEST_P(ProjectTableRowsTest, AFamilyWindowListsProjectsInOrderAndAColumnAProjectLacksShowsEmptyWithAMessage)
{
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    ASSERT_EQ(ProjectBase::SetLocked(*shared, "Q", false), 0);
    LogOn("u4");
    CreateShell();
    BrowseProject({"P", "Q", "R"});
    ASSERT_NE(document(), nullptr);
    MultiProjectContext& multi = document()->GetMultiProjectContext();
    for (const char* project : {"P", "Q", "R"}) {
        ASSERT_EQ(multi.Add(project), 0);
        SqlConnection& connection = *multi.Connection(project);
        ASSERT_NO_FATAL_FAILURE(AddSamplesTo(connection));
        SqlCursor change(false, &connection);
        // Q was made before sample sets had a system.
        ASSERT_EQ(change.Execute(QString(project) == "Q" ? "ALTER TABLE SAMPLESET DROP COLUMN SYSTEM_NAME"
                                                         : "UPDATE SAMPLESET SET SYSTEM_NAME = 'LC1'"),
                  0);
        // The background sessions must see the changed table as well as the changed rows, so both
        // are committed before the table runs.
        ASSERT_EQ(connection.Commit(), 0);
    }
    std::vector<QString> asked;
    // Only records the order and holds nothing. A pass over the family's own schema would show up
    // as an empty project name.
    TableFetch::beforeReading = [&](const QString& project, const std::atomic<bool>&) {
        asked.push_back(project);
    };

    // The family schema holds no sample sets: its pass fetches nothing, the projects follow in order.
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->RunOrStop(), 0);
    EXPECT_EQ(asked, (std::vector<QString>{"P", "Q", "R"}));
    ASSERT_EQ(sets->Table().NumRows(), 9);
    constexpr int kSystem = 30358;
    constexpr int kProjectColumn = 31331;
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        const bool inQ = sets->Table().GetCellText(row, kProjectColumn) == "Q";
        // The table keeps the column as long as some project has it. Rows 3-5 are Q's and read
        // empty; the other six read LC1.
        EXPECT_EQ(sets->Table().GetCellText(row, kSystem), inQ ? CString() : CString("LC1"));
    }
    // Listed again, the table does not tell of the same column twice.
    ASSERT_EQ(sets->RunOrStop(), 0);
    std::vector<MsgBoard::Message> told;
    ASSERT_EQ(MsgBoard::Fetch(*shared, 0, told), 0);
    // The board may hold other messages too, so only those about a missing column in Q are
    // counted. Two runs must leave one.
    const auto missingInQ = std::count_if(told.begin(), told.end(), [](const MsgBoard::Message& m) {
        return m.stringId == IDS_COLUMN_NOT_IN_PROJECT && m.project == "Q";
    });
    EXPECT_EQ(missingInQ, 1);

    // Nor results.
    asked.clear();
    ASSERT_NE(show(5), nullptr);
    EXPECT_EQ(asked, (std::vector<QString>{"P", "Q", "R"}));

    // View filters are kept by the family too: its own come first and belong to no project.
    SqlCursor insert(false, shared.get());
    ASSERT_EQ(insert.Execute("INSERT INTO VIEWFILTER (TYPE, NAME, OWNER, DEFINITION) VALUES (12, 'Family', "
                             "'u4', :definition)",
                             {{"definition", QByteArray("x")}}),
              0);
    ASSERT_EQ(shared->Commit(), 0);
    // Emptied before the tab is shown, since that click starts the fetch whose order is checked.
    asked.clear();
    ProjectBaseTableView* filters = show(19);
    ASSERT_NE(filters, nullptr);
    TableFetch::beforeReading = nullptr;
    EXPECT_EQ(asked, (std::vector<QString>{QString(), "P", "Q", "R"}));
    // At least one, because the projects may have filters of their own. The family is read first,
    // so its filter stands in row 0.
    ASSERT_GE(filters->Table().NumRows(), 1);
    constexpr int kFilterName = 30312;
    EXPECT_EQ(filters->Table().GetCellText(0, kFilterName), "Family");
    EXPECT_EQ(filters->Table().GetCellText(0, kProjectColumn), CString());
}

// A custom field shows as a column of its kind's table, one column for its name across the projects of
// a family window, each project's rows reading its own column; a project without it shows it empty and
// says so.
TEST_P(ProjectTableRowsTest, AFamilyWindowShowsACustomFieldOnceByNameAndEmptyWhereAProjectLacksIt)
{
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    ASSERT_EQ(ProjectBase::SetLocked(*shared, "Q", false), 0);
    LogOn("u4");
    CreateShell();
    BrowseProject({"P", "Q", "R"});
    ASSERT_NE(document(), nullptr);
    MultiProjectContext& multi = document()->GetMultiProjectContext();
    FieldDef lotInP;
    FieldDef lotInQ;
    for (const char* project : {"P", "Q", "R"}) {
        ASSERT_EQ(multi.Add(project), 0);
        SqlConnection& connection = *multi.Connection(project);
        ASSERT_NO_FATAL_FAILURE(AddSamplesTo(connection));
        const QString schema = multi.Find(project)->Schema().toQString();
        // Each Add overwrites it, so after the loop it holds the field added last, which is Lot
        // for both P and Q. Spacer is added first in Q to make its Lot differ from P's in id and
        // column. R adds none.
        FieldDef field;
        // Q's "Lot" has a column of another name than P's.
        for (const char* name : QString(project) == "P"   ? std::vector<const char*>{"Lot"}
                                : QString(project) == "Q" ? std::vector<const char*>{"Spacer", "Lot"}
                                                          : std::vector<const char*>{})
            ASSERT_EQ(CustomFields::Add(connection, schema, CustomFields::KindSampleSet, name,
                                        FieldTypeCString, 20, 0, field),
                      0);
        // Each row of the project gets the project's name in its Lot, so a cell read from the
        // wrong project's column would show at once.
        if (QString(project) != "R") {
            (QString(project) == "P" ? lotInP : lotInQ) = field;
            SqlCursor update(false, &connection);
            ASSERT_EQ(
                update.Execute(QStringLiteral("UPDATE SAMPLESET SET %1 = :lot").arg(field.column.toQString()),
                               {{"lot", QStringLiteral("Lot of %1").arg(project)}}),
                0);
        }
        ASSERT_EQ(connection.Commit(), 0);
    }

    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->RunOrStop(), 0);
    ASSERT_EQ(sets->Table().NumRows(), 9);
    constexpr int kProjectColumn = 31331;
    ASSERT_NE(lotInQ.id, lotInP.id);
    // The merged column goes under the id of the first project that has it, P. Q's id for the same
    // name gets no column of its own; its rows are read into P's.
    EXPECT_NE(sets->Table().GetDefTable().cols.Get(lotInP.id), nullptr);
    EXPECT_EQ(sets->Table().GetDefTable().cols.Get(lotInQ.id), nullptr);
    for (int row = 0; row < 9; ++row) {
        SCOPED_TRACE(row);
        const CString project = sets->Table().GetCellText(row, kProjectColumn);
        EXPECT_EQ(sets->Table().GetCellText(row, lotInP.id),
                  project == "R" ? CString() : CString("Lot of " + project));
    }
    std::vector<MsgBoard::Message> told;
    ASSERT_EQ(MsgBoard::Fetch(*shared, 0, told), 0);
    const auto missingInR = std::count_if(told.begin(), told.end(), [](const MsgBoard::Message& m) {
        return m.stringId == IDS_COLUMN_NOT_IN_PROJECT && m.project == "R";
    });
    EXPECT_EQ(missingInR, 2); // Lot and Spacer
}

// The selection handed on: review loads one sample set with message 7764, a running hand-off turns a
// second away, GetIds answers for the current table only, and the client's action 1 loads the sets into
// run samples and leaves data-selection mode.
TEST_P(ProjectTableRowsTest, TheSelectionGoesToReviewToGetIdsAndToRunSamples)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = show(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->RunOrStop(), 0);
    ASSERT_EQ(sets->Table().NumRows(), 3);

    struct Call
    {
        short kind;
        Ids ids;
    };
    std::vector<Call> reviewed;
    std::vector<quint32> loaded;
    int runSamplesShown = 0;
    HandOffTargets& targets = HandOffTargets::Current();
    // The targets are shared by the whole program and are about to point at local variables, so a
    // copy is kept to put back at the end.
    const HandOffTargets kept = targets;
    targets.review = [&](short kind, Ids& ids) { reviewed.push_back({kind, ids}); };
    targets.loadSampleSet = [&](quint32 id) { loaded.push_back(id); };
    targets.showRunSamples = [&] { ++runSamplesShown; };
    std::vector<CString> boxes;
    // The hook reads this at the time a box opens, so changing it later changes the reply to the
    // next question.
    int answer = IDYES;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            boxes.push_back(box->GetText());
            box->Answer(answer);
        }
    });

    // GetIds: another table's type answers 1 and leaves the list; nothing selected gives an empty one.
    automation::IdList ids{42};
    EXPECT_EQ(document()->GetIds(ids, 3), 1);
    EXPECT_EQ(ids, (automation::IdList{42}));
    EXPECT_EQ(document()->GetIds(ids, 12), 0);
    EXPECT_TRUE(ids.empty());

    sets->Table().SelectAllRows();
    const int first = sets->GetRowObjectId(sets->Table().GetRow(0));
    EXPECT_EQ(document()->GetIds(ids, 12), 0);
    EXPECT_EQ(ids.size(), 3u);

    EXPECT_EQ(sets->ReviewSelection(true), 0);
    ASSERT_EQ(reviewed.size(), 1u);
    // The kind is not the tab's view type: the table of type 12 hands its ids on as kind 18.
    EXPECT_EQ(reviewed[0].kind, 18);
    EXPECT_EQ(reviewed[0].ids, (Ids{quint32(first)}));
    EXPECT_EQ(boxes, (std::vector<CString>{Resources::string(IDS_LOAD_ONE_SAMPLE_SET)}));
    // The mark must be off again after each hand-off, or the next one would be turned away as in
    // the step below.
    EXPECT_EQ(document()->busy, 0);

    // While a hand-off runs, another does nothing.
    document()->busy = 1;
    sets->ReviewSelection(true);
    EXPECT_EQ(reviewed.size(), 1u);
    document()->busy = 0;

    // Nothing selected: No stops, Yes goes on for the project without objects.
    sets->Table().ClearSelected();
    boxes.clear();
    answer = IDNO;
    sets->ReviewSelection(true);
    EXPECT_EQ(reviewed.size(), 1u);
    answer = IDYES;
    sets->ReviewSelection(true);
    ASSERT_EQ(reviewed.size(), 2u);
    EXPECT_TRUE(reviewed[1].ids.empty());
    // One question for the No and one for the Yes; both came before anything was handed on.
    EXPECT_EQ(boxes.size(), 2u);

    // The run-samples window's selection: action 1 loads each set, shows run samples, ends the mode.
    document()->SetDataSelMode(true);
    document()->SetAction(1);
    sets->Table().SelectAllRows();
    EXPECT_EQ(sets->PerformSelectionAction(), 1);
    EXPECT_EQ(loaded.size(), 3u);
    EXPECT_EQ(runSamplesShown, 1);
    EXPECT_FALSE(document()->GetDataSelMode());
    EXPECT_EQ(document()->action, 0);
    // Review in data-selection mode leaves the mode on.
    document()->SetDataSelMode(true);
    document()->SetAction(2);
    boxes.clear();
    sets->PerformSelectionAction();
    EXPECT_EQ(reviewed.size(), 3u);
    EXPECT_TRUE(document()->GetDataSelMode());

    // No compare program on the bus: the person is told, and the mode stays.
    document()->SetAction(4);
    boxes.clear();
    EXPECT_EQ(sets->PerformSelectionAction(), 0);
    EXPECT_EQ(boxes,
              (std::vector<CString>{Resources::format(IDS_HANDOFF_CONNECT_FAILED, CString("Compare"))}));
    EXPECT_TRUE(document()->GetDataSelMode());
    // A failed hand-off has to release the mark just as a successful one does.
    EXPECT_EQ(document()->busy, 0);
    AfxSetModalHook({});
    targets = kept;
}

// The data-selection popup keeps only the client's action, greyed while the selection does not suit
// it; separators left first or doubled go.
TEST_P(ProjectTableRowsTest, TheSelectionPopupKeepsTheClientsActionAndTidiesItsSeparators)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = show(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->RunOrStop(), 0);
    // Ordered by action number, so action n belongs to items[n - 1]: action 1 loads and action 3
    // reports.
    const UINT items[] = {ID_PROJECT_LOAD_SELECTED, ID_PROJECT_REVIEW,  ID_PROJECT_REPORT,
                          ID_PROJECT_COMPARE,       ID_PROJECT_PROCESS, ID_PROJECT_PROCESS_REPORT};
    document()->dataSelectionMode = 1;
    for (int action = 0; action <= 6; ++action) {
        SCOPED_TRACE(action);
        document()->action = action;
        // Loaded anew on each pass, because pruning removes entries from the menu it is given.
        CMenu popup;
        ASSERT_TRUE(popup.LoadMenu(IDR_SELECTION_POPUP));
        CMenu& items6 = *popup.GetSubMenu(0);
        EXPECT_TRUE(sets->PruneSelectionPopup(items6, action));
        // The View As popup stays last; with no action the separator before it goes too.
        const UINT count = items6.GetMenuItemCount();
        ASSERT_GE(count, 1u);
        ASSERT_NE(items6.GetSubMenu(int(count) - 1), nullptr);
        // No action leaves nothing; the sample sets offer no compare, and this user may not process.
        if (action == 0 || action >= 4) {
            EXPECT_EQ(count, action == 0 ? 1u : 2u);
            continue;
        }
        ASSERT_EQ(count, 3u);
        EXPECT_EQ(items6.GetMenuItemID(0), items[action - 1]);
        // Nothing is selected: loading waits for rows; review and report go on without objects.
        const bool greyed = (items6.GetMenuState(items[action - 1], MF_BYCOMMAND) & MF_GRAYED) != 0;
        // Among the actions that get here, 1 to 3, this is true for 1 alone.
        EXPECT_EQ(greyed, action != 2 && action != 3);
    }
    document()->action = 1;
    sets->Table().SelectAllRows();
    CMenu popup;
    ASSERT_TRUE(popup.LoadMenu(IDR_SELECTION_POPUP));
    sets->PruneSelectionPopup(*popup.GetSubMenu(0), 1);
    EXPECT_EQ(popup.GetSubMenu(0)->GetMenuState(ID_PROJECT_LOAD_SELECTED, MF_BYCOMMAND) & MF_GRAYED, 0u);
    document()->dataSelectionMode = 0;
    document()->action = 0;

    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 1, "one");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 2, "two");
    menu.AppendMenu(MF_SEPARATOR);
    // Of the eight entries four stay: both leading separators go, the three in the middle become
    // one, and the one at the end is kept. GetMenuItemID gives 0 for a separator, hence 1, 0, 2,
    // 0.
    ProjectBaseTableView::TidyMenuSeparators(menu);
    std::vector<UINT> left;
    for (UINT position = 0; position < menu.GetMenuItemCount(); ++position)
        left.push_back(menu.GetMenuItemID(int(position)));
    EXPECT_EQ(left, (std::vector<UINT>{1, 0, 2, 0}));
}

// Another program drives the window as a data-selection dialog: it names the selection button, sets the
// action and the mode, which shows the selection bar in place of the tool bar; the button loads the
// selected sample set into run samples and ends the mode. A locked project cannot be asked for.
TEST_P(ProjectTableRowsTest, AClientsSelectionButtonLoadsTheSelectedSetAndEndsTheMode)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = show(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->RunOrStop(), 0);
    std::vector<quint32> loaded;
    HandOffTargets& targets = HandOffTargets::Current();
    const HandOffTargets kept = targets;
    targets.loadSampleSet = [&](quint32 id) { loaded.push_back(id); };
    targets.showRunSamples = [] {};

    ProjectDoc& client = *document();
    client.SetSelModeButtonLabel("Load Samples");
    EXPECT_EQ(client.GetSelModeButtonLabel(), "Load Samples");
    client.SetAction(1);
    client.SetDataSelMode(true);
    EXPECT_TRUE(client.GetDataSelMode());
    EXPECT_TRUE(projectFrame()->GetSelectionBar().IsWindowVisible());
    EXPECT_FALSE(projectFrame()->GetToolBar().IsWindowVisible());
    EXPECT_TRUE(client.GetVisible());

    // Nothing selected: the button waits.
    EXPECT_EQ(sets->SelectionActionItemState(client.action), 0);
    // With no row pointer given, the row is chosen by its index. Index 1 rather than 0 shows that
    // the selection is loaded and not simply the first row.
    ASSERT_TRUE(sets->Table().SelectRow(nullptr, 1));
    EXPECT_EQ(sets->SelectionActionItemState(client.action), 1);
    command(ID_PROJECT_SELECT);
    EXPECT_EQ(loaded, (std::vector<quint32>{quint32(sets->GetRowObjectId(sets->Table().GetRow(1)))}));
    EXPECT_FALSE(client.GetDataSelMode());
    EXPECT_EQ(client.action, 0);
    EXPECT_TRUE(projectFrame()->GetToolBar().IsWindowVisible());

    EXPECT_EQ(client.SetProjects("P"), 0);
    ASSERT_EQ(ProjectBase::SetLocked(*context->Shared(), "P", true), 0);
    EXPECT_EQ(client.SetProjects("P"), 1);
    // Unlocked again, so that the next refusal is due to the unknown name and not to the lock.
    ASSERT_EQ(ProjectBase::SetLocked(*context->Shared(), "P", false), 0);
    EXPECT_EQ(client.SetProjects("NOSUCH"), 1);
    targets = kept;
}

// Peaks go to review as their results: two peaks of one result load that result once, as kind 4.
TEST_P(ProjectTableRowsTest, TwoPeaksOfOneResultReviewAsThatResultOnce)
{
    LogOn("u1", "P");
    AddSamples();
    SqlConnection& connection = *context->Connection();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SqlCursor insert(false, &connection);
    ASSERT_EQ(insert.Execute("INSERT INTO RESULT (ID, SAMPLESET_ID, PROCESSED) VALUES (9101, "
                             "(SELECT MIN(ID) FROM SAMPLESET), :now)",
                             {{"now", now}}),
              0);
    // Both peaks carry the same RES_ID and differ in their number, so the two rows lead to one
    // result.
    for (int peak = 1; peak <= 2; ++peak)
        ASSERT_EQ(insert.Execute("INSERT INTO PEAK (RES_ID, PEAK_NO, NAME, RT, START_TIME, END_TIME, AREA, "
                                 "HEIGHT) VALUES (9101, :n, 'Caffeine', 1.5, 1.2, 1.8, 1000, 50)",
                                 {{"n", peak}}),
                  0);
    ASSERT_EQ(connection.Commit(), 0);
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* peaks = show(20);
    ASSERT_NE(peaks, nullptr);
    ASSERT_EQ(peaks->RunOrStop(), 0);
    ASSERT_EQ(peaks->Table().NumRows(), 2);
    std::vector<std::pair<short, Ids>> reviewed;
    HandOffTargets& targets = HandOffTargets::Current();
    const HandOffTargets kept = targets;
    targets.review = [&](short kind, Ids& ids) { reviewed.emplace_back(kind, ids); };
    peaks->Table().SelectAllRows();
    peaks->ReviewSelection(true);
    // Put back before the ASSERTs, which could leave the test early with the targets still
    // pointing at its local variables.
    targets = kept;
    ASSERT_EQ(reviewed.size(), 1u);
    EXPECT_EQ(reviewed[0].first, 4);
    EXPECT_EQ(reviewed[0].second, (Ids{9101}));
}

// Run samples: the person chooses a system; one the laboratory does not know is refused with a message,
// and while the chooser is open a second hand-off does nothing. Cancel ends it quietly.
TEST_P(ProjectTableRowsTest, RunSamplesRefusesAnUnknownSystemAndHoldsOtherHandOffsMeanwhile)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = show(12);
    ASSERT_NE(sets, nullptr);
    std::vector<CString> boxes;
    int reviewed = 0;
    HandOffTargets& targets = HandOffTargets::Current();
    const HandOffTargets kept = targets;
    targets.review = [&](short, Ids&) { ++reviewed; };
    int choosers = 0;
    bool cancel = false;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            boxes.push_back(box->GetText());
            box->Answer(IDOK);
        } else if (auto* chooser = dynamic_cast<SelectSystemDlg*>(&modal)) {
            ++choosers;
            // Called while the chooser is open and its own hand-off is running. The count of
            // reviews must stay at 0.
            sets->ReviewSelection(true);
            // Fills in the chooser's result directly, as if a system had been picked, and then
            // closes it. With cancel set, the same values must be ignored.
            chooser->m_node = "nowhere";
            chooser->m_system = "NOPE";
            chooser->EndDialog(cancel ? IDCANCEL : IDOK);
        }
    });
    EXPECT_EQ(sets->RunSamplesForSelection(), 0);
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(reviewed, 0);
    EXPECT_EQ(boxes, (std::vector<CString>{Resources::format(IDS_HANDOFF_SYSTEM_NOT_FOUND,
                                                             Resources::string(IDS_HANDOFF_RUN_SAMPLES))}));
    EXPECT_EQ(document()->busy, 0);
    boxes.clear();
    cancel = true;
    // Both the refusal and Cancel answer 0, so the two differ only in the message box.
    EXPECT_EQ(sets->RunSamplesForSelection(), 0);
    EXPECT_EQ(choosers, 2);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(document()->busy, 0);
    AfxSetModalHook({});
    targets = kept;
}

// A client waiting with a sink when the window closes hears once that no selection comes: an empty
// list of the shown table's kind. A sink given up before gets nothing.
TEST_P(ProjectTableRowsTest, ClosingTheWindowTellsAWaitingSinkOnceWithAnEmptySelection)
{
    // The sink is called over the session bus, so without one there is nothing to test, and a skip
    // is more truthful than a failure.
    if (!automation::AutomationServer::Instance().IsAvailable())
        GTEST_SKIP() << "no session bus";
    class RecordingSink final : public automation::IdSinkAutomation
    {
    public:
        void SetIds(std::int32_t kind, const automation::IdList& ids) override
        {
            calls.emplace_back(kind, ids);
        }
        std::vector<std::pair<std::int32_t, automation::IdList>> calls;
    };
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ASSERT_NE(show(12), nullptr);
    RecordingSink abandoned;
    document()->SetSinkInterface(abandoned.Export());
    // The first sink is withdrawn before the second is set, so its empty list of calls at the end
    // shows that giving up a sink really ends it.
    document()->AbandonSinkInterface();
    RecordingSink sink;
    document()->SetSinkInterface(sink.Export());
    // The window goes away through the close, so it is reached and checked through a guard instead
    // of a plain pointer.
    CWnd::Guard project(projectFrame());
    project.get()->SendMessage(WM_CLOSE);
    Deliver();
    EXPECT_FALSE(project);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].first, 18);
    EXPECT_TRUE(sink.calls[0].second.empty());
    EXPECT_TRUE(abandoned.calls.empty());
}

// Over the bus by dispatch number, as another program drives it: the button's label, the action, the
// mode, GetIds for another table and for the shown one, and a locked project refused.
TEST_P(ProjectTableRowsTest, AnotherProgramDrivesTheDataSelectionOverTheBus)
{
    if (!automation::AutomationServer::Instance().IsAvailable())
        GTEST_SKIP() << "no session bus";
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = show(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_EQ(sets->RunOrStop(), 0);
    automation::DispatchDriver client(automation::interfaces::Project);
    client.AttachDispatch(document()->Export());
    ASSERT_TRUE(client.IsAttached());

    // With an argument the number sets the label, and with an empty list it reads it. Number 3
    // does the same for the mode.
    client.Invoke(2, {automation::wire::Text("Take")});
    EXPECT_EQ(automation::wire::ToText(client.Invoke(2, {}).value(0)), "Take");
    client.Invoke(6, {1});
    client.Invoke(3, {true});
    EXPECT_EQ(client.Invoke(3, {}).value(0).toBool(), true);
    EXPECT_EQ(document()->action, 1);
    EXPECT_TRUE(projectFrame()->GetSelectionBar().IsWindowVisible());
    EXPECT_FALSE(projectFrame()->GetToolBar().IsWindowVisible());
    EXPECT_EQ(client.Invoke(1, {}).value(0).toBool(), true);

    QVariantList answer = client.Invoke(8, {3});
    // A call that fills a list answers with two values, the return code first and the ids second,
    // and this holds for the refused table type too.
    ASSERT_EQ(answer.size(), 2);
    EXPECT_EQ(answer[0].toInt(), 1);
    answer = client.Invoke(8, {12});
    ASSERT_EQ(answer.size(), 2);
    EXPECT_EQ(answer[0].toInt(), 0);
    EXPECT_TRUE(automation::wire::ToIds(answer[1]).empty());
    sets->Table().SelectAllRows();
    EXPECT_EQ(automation::wire::ToIds(client.Invoke(8, {12}).value(1)).size(), 3u);

    ASSERT_EQ(ProjectBase::SetLocked(*context->Shared(), "P", true), 0);
    EXPECT_EQ(client.Invoke(9, {automation::wire::Text("P")}).value(0).toInt(), 1);
    ASSERT_EQ(ProjectBase::SetLocked(*context->Shared(), "P", false), 0);
    // Here the client ends the mode itself, without any selection being taken, and the tool bar
    // must come back just the same.
    client.Invoke(3, {false});
    EXPECT_TRUE(projectFrame()->GetToolBar().IsWindowVisible());
    client.ReleaseDispatch();
}

// Runs each test once on SQLite and once on PostgreSQL, so the SQL in the tests has to be valid
// for both.
INSTANTIATE_TEST_SUITE_P(Backends, ProjectTableRowsTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
