// Browse Project: which projects the window opens on, the refusals on the way, and the window the user
// then works in (bars, tabs, closing).
#include "ProjectWindowSupport.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTabBar>
#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/MsgBoard.h>
#include <base/data/Pref.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectMainFrame.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/project_ids.h>
#include <views/MTabBeam.h>

namespace projecttest {
namespace {

// Compared as a whole with shownTabs, so both the order and the absence of further tabs count.
const std::vector<CString> kSingleProjectTabs = {"Sample Sets", "Injections",   "Channels",     "Methods",
                                                 "Result Sets", "Results",      "Peaks",        "Fractions",
                                                 "Curves",      "View Filters", "Custom Fields"};

// Takes the text from the same resource as the program, so a change of wording does not break the
// tests.
CString locked(const char* project)
{
    return Resources::format(IDS_PROJECT_LOCKED, CString(project));
}

TEST_P(ProjectWindowTest, AUserWithOneProjectGetsItsWindowWithoutAChoiceAndWithoutTheAuditTab)
{
    // u1 holds only P, so there is nothing to choose: the dialog must stay away and P open
    // directly.
    LogOn("u1");
    CreateShell();
    BrowseProject();
    EXPECT_FALSE(choiceShown);
    EXPECT_TRUE(messages.empty());
    ASSERT_NE(document(), nullptr);
    ASSERT_NE(document()->GetWindowContext(), nullptr);
    EXPECT_EQ(document()->GetWindowContext()->ProjectName(), "P");
    EXPECT_EQ(document()->IsMultiProject(), 0);
    EXPECT_EQ(shownTabs(), kSingleProjectTabs);
    // The validation tables exist (hidden), so the sample sets are the third tab.
    EXPECT_EQ(document()->TabIndexOfDbClass(12), 2);
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    EXPECT_EQ(tabs->GetCurrentTab(), 2);
    // Only the current table shows: the others would lie over the strip.
    for (int i = 0; i < tabs->GetTabCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tabs->GetTabView(i)->GetWidget()->isVisible(), i == 2);
    }
    CString title;
    projectFrame()->GetWindowText(title);
    EXPECT_EQ(title, Resources::string(IDS_PROJECT_WINDOW_TITLE));
    EXPECT_EQ(objectView()->GetTabWnd()->GetTotalRowsLabel(), nullptr); // this edition has none
}

// The choice lists the locked project like the others. Q is refused only after it is picked, and
// as nothing else was picked, no document is made.
TEST_P(ProjectWindowTest, ChoosingOnlyALockedProjectOpensNoWindow)
{
    LogOn("u2");
    CreateShell();
    BrowseProject({"Q"});
    EXPECT_EQ(offered, (std::vector<CString>{"P", "Q", "R"}));
    EXPECT_EQ(messages, (std::vector<CString>{locked("Q")}));
    EXPECT_EQ(document(), nullptr);
}

// Q drops out first with its own message, which leaves P and R. Without privilege 35 only one of
// them may open, so the second message follows and P, the first left, is taken. The comparison
// fixes the order of the two messages too.
TEST_P(ProjectWindowTest, SeveralProjectsWithoutThePrivilegeOpenTheFirstOpenOneAlone)
{
    LogOn("u2");
    CreateShell();
    BrowseProject({"P", "Q", "R"});
    EXPECT_EQ(messages, (std::vector<CString>{locked("Q"), Resources::string(IDS_PROJECT_ONLY_ONE)}));
    ASSERT_NE(document(), nullptr);
    EXPECT_EQ(document()->GetWindowContext()->ProjectName(), "P");
    EXPECT_EQ(document()->IsMultiProject(), 0);
}

TEST_P(ProjectWindowTest, SeveralProjectsWithThePrivilegeOpenAWindowOnTheFamilyWithTheTree)
{
    LogOn("u4");
    CreateShell();
    BrowseProject({"P", "Q", "R"});
    EXPECT_EQ(messages, (std::vector<CString>{locked("Q")}));
    ASSERT_NE(document(), nullptr);
    EXPECT_EQ(document()->IsMultiProject(), 1);
    // Q was refused as locked, so the window covers the other two in the order offered.
    EXPECT_EQ(document()->GetMultiProjectContext().shownProjects, (std::vector<CString>{"P", "R"}));
    EXPECT_EQ(document()->rowTotals.size(), 3u);
    EXPECT_TRUE(document()->IsCorlinth());
    EXPECT_TRUE(projectFrame()->GetSplitter().GetPane(0, 0)->IsWindowVisible());
    // Each shown project's filters under its name, then the family's.
    ViewFilter filter;
    // The same number is passed to GetViewFilterNames below; the names are fetched for that type.
    // One filter object is stored three times, changing its name before the last.
    filter.Type = 12;
    filter.name = "F";
    ASSERT_EQ(filter.Store("P"), 0);
    ASSERT_EQ(filter.Store("R"), 0);
    filter.name = "G";
    ASSERT_EQ(filter.Store("CORLINTH"), 0);
    std::vector<CString> names;
    document()->GetViewFilterNames(12, names);
    // F exists in both projects, and the project prefix keeps the two apart. The family's G
    // carries no prefix and comes last.
    EXPECT_EQ(names, (std::vector<CString>{"\\P\\F", "\\R\\F", "G"}));
    // Switching into a project and back keeps the window at the family level between operations.
    document()->SwitchToProject("R", 0);
    EXPECT_EQ(ProjectContext::Current()->ProjectName(), "R");
    document()->GoBackToCorlinth(0);
    // Compares pointers, not project names: going back must bring back the very context the
    // fixture logged on, not a second one at the same level.
    EXPECT_EQ(ProjectContext::Current(), context.get());
}

TEST_P(ProjectWindowTest, TheOtherEditionHasItsFilterBarAndTheTotalRows)
{
    Environment::SetTolvane(false);
    LogOn("u1");
    CreateShell();
    BrowseProject();
    // The edition is a process-wide setting that matters while the window is built. It is put back
    // before the first ASSERT, which could leave the test early and pass the other edition on to
    // later tests.
    Environment::SetTolvane(true);
    ASSERT_NE(document(), nullptr);
    // That filter bar's edit takes the rows per page as well; the sign-off tab shows.
    EXPECT_NE(projectFrame()->GetFilterBar().GetDlgItem(IDC_ROWS_PER_PAGE), nullptr);
    EXPECT_EQ(projectFrame()->GetFilterBar().GetDlgCtrlID(), int(IDD_FILTER_BAR_CLASSIC));
    EXPECT_TRUE(objectView()->GetTabWnd()->IsTabShown(ProjectDoc::TabIndexOf(34, true, true, true)));
    CStatic* label = objectView()->GetTabWnd()->GetTotalRowsLabel();
    ASSERT_NE(label, nullptr);
    // The label shows the sum, 0 + 40 + 2 = 42. Setting the totals alone changes nothing on
    // screen; the hint on the next line makes the views read them.
    document()->rowTotals = {0, 40, 2};
    document()->UpdateAllViews(nullptr, projecthint::kRowTotals.code);
    CString text;
    label->GetWindowText(text);
    EXPECT_EQ(text, Resources::format(IDS_PROJECT_TOTAL_ROWS, 42));
}

TEST_P(ProjectWindowTest, AUserWithoutProjectsIsToldSoAndGetsNoWindow)
{
    LogOn("u3");
    CreateShell();
    BrowseProject();
    EXPECT_FALSE(choiceShown);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_PROJECT_NONE)}));
    EXPECT_EQ(document(), nullptr);
}

// u2 may open three projects, yet logging on in R settles the matter without a choice. The window
// works on the log-on's own context, which the pointer comparison checks.
TEST_P(ProjectWindowTest, AProgramWorkingInAProjectOpensTheWindowOnIt)
{
    LogOn("u2", "R");
    CreateShell();
    BrowseProject();
    EXPECT_FALSE(choiceShown);
    ASSERT_NE(document(), nullptr);
    EXPECT_EQ(document()->GetWindowContext(), context.get());
}

TEST_P(ProjectWindowTest, TheFrameShowsItsBarsAndTheRowsPerPageTakeNineDigits)
{
    LogOn("u1");
    CreateShell();
    BrowseProject();
    ProjectMainFrame* project = projectFrame();
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->GetToolBar().IsWindowVisible());
    EXPECT_TRUE(project->GetViewAsBar().IsWindowVisible());
    EXPECT_TRUE(project->GetFilterBar().IsWindowVisible());
    EXPECT_FALSE(project->GetSelectionBar().IsWindowVisible());
    auto* edit = qobject_cast<QLineEdit*>(project->GetRowsPerPageEdit().GetWidget());
    ASSERT_NE(edit, nullptr);
    // Text already in the edit would use up part of the nine places. Once it is empty, the ten
    // digits inserted lose their last one, the 0.
    edit->clear();
    edit->insert("1234567890");
    EXPECT_EQ(edit->text(), "123456789");
}

TEST_P(ProjectWindowTest, AWindowOpenedInDataSelectionModeWithAnActionShowsTheSelectionBar)
{
    LogOn("u1");
    CreateShell();
    auto* doc = new ProjectDoc;
    // Both values are set before the frame is created, because the frame settles which bars to
    // show while it is being made.
    doc->dataSelectionMode = 1;
    doc->action = 1;
    app->m_pProjectTemplate->AddDocument(doc);
    CFrameWnd* created = app->m_pProjectTemplate->CreateNewFrame(doc, nullptr);
    ASSERT_NE(created, nullptr);
    auto* project = dynamic_cast<ProjectMainFrame*>(created);
    ASSERT_NE(project, nullptr);
    // The frame is created but not shown here, so the bars are asked for their own state;
    // IsWindowVisible would also depend on the windows around them.
    EXPECT_FALSE(project->GetToolBar().IsVisible());
    EXPECT_TRUE(project->GetSelectionBar().IsVisible());
    EXPECT_TRUE(project->GetViewAsBar().IsVisible());
    created->DestroyWindow();
    Deliver();
}

// A table that takes one command, to see where the frame's commands go.
class CommandTable : public ProjectBaseTableView
{
public:
    CommandTable() : ProjectBaseTableView(2, 1) {}
    void OnTestCommand() { ++calls; }
    int calls = 0;
    DECLARE_MESSAGE_MAP()
};

// Must be an id that neither the frame nor the application handles, or the command would be used
// up before it reached the table.
constexpr UINT kTestCommand = 32100;

BEGIN_MESSAGE_MAP(CommandTable, ProjectBaseTableView)
ON_COMMAND(kTestCommand, &CommandTable::OnTestCommand)
END_MESSAGE_MAP()

TEST_P(ProjectWindowTest, ACommandTheFrameLeavesReachesTheTableShownOnlyEvenWhenItIsNotTheActiveView)
{
    LogOn("u1");
    CreateShell();
    BrowseProject();
    ASSERT_NE(projectFrame(), nullptr);
    // The table lives on the stack while the document keeps a pointer to it, so it has to be
    // removed before the test ends. The checks in between are EXPECT for that reason: a failing
    // ASSERT would skip the removal.
    CommandTable table;
    document()->AddView(&table);
    EXPECT_NE(projectFrame()->GetActiveView(), &table);
    const int shown = document()->currentViewType;
    // Makes the document take the added table for the one shown, without switching tabs. As the
    // table is not the active view, the command can reach it only through this type.
    document()->currentViewType = table.GetViewType();
    EXPECT_TRUE(projectFrame()->OnCmdMsg(kTestCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(table.calls, 1);
    // A table of another type than the one shown leaves the command alone.
    document()->currentViewType = shown;
    EXPECT_FALSE(projectFrame()->OnCmdMsg(kTestCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(table.calls, 1);
    document()->RemoveView(&table);
}

TEST_P(ProjectWindowTest, ClosingWaitsForTheQueryAndThenStoresTheNormalPositions)
{
    LogOn("u1");
    CreateShell();
    BrowseProject();
    ASSERT_NE(projectFrame(), nullptr);
    // A successful close destroys the frame, so it is watched through a guard, which turns false
    // when the window is gone.
    CWnd::Guard project(projectFrame());
    document()->queryRunning = 1;
    project.get()->SendMessage(WM_CLOSE);
    Deliver();
    // The first close must leave the window standing while the query runs. ASSERT, because the
    // second close is sent through the same guard.
    ASSERT_TRUE(project);
    document()->queryRunning = 0;
    project.get()->SendMessage(WM_CLOSE);
    Deliver();
    EXPECT_FALSE(project);
    QByteArray stored;
    EXPECT_EQ(Pref::Fetch("Windows", "WindowPositions-Normal Mode", stored), 0);
}

TEST_P(ProjectWindowTest, TheMessageCentreOutOfReachIsReported)
{
    LogOn("u1");
    CreateShell();
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    // BrowseProject removed its own hook when it returned, so this test needs another to answer
    // the box.
    AfxSetModalHook([this](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        }
    });
    // Show Message Centre, as the menu sends it to the project window.
    projectFrame()->SendMessage(WM_COMMAND, ID_PROJECT_SHOW_MESSAGES);
    AfxSetModalHook({});
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_MESSAGE_CENTRE_UNREACHABLE)}));
}

TEST_P(ProjectWindowTest, TheShowViewHintSwitchesTabsAndCurveKinds)
{
    LogOn("u1");
    CreateShell();
    BrowseProject();
    ProjectDoc* doc = document();
    ASSERT_NE(doc, nullptr);
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    // The hint carries no argument: the document holds the wanted class, and the hint tells the
    // views to go and read it.
    doc->requestedView = 9;
    doc->UpdateAllViews(nullptr, projecthint::kShowView.code);
    EXPECT_EQ(tabs->GetCurrentTab(), doc->TabIndexOfDbClass(9));
    EXPECT_EQ(tabs->GetTabTitle(tabs->GetCurrentTab()), "Curves");
    // Curves of several kinds share one tab, so asking for class 9 must also set which kind is on:
    // here the second flag alone.
    EXPECT_EQ(std::vector<int>({doc->curveLC, doc->curveMWD, doc->curveLS}), std::vector<int>({0, 1, 0}));
    Deliver();
    // Without the validation option the validation tables stand back for the sample sets.
    doc->requestedView = 38;
    doc->UpdateAllViews(nullptr, projecthint::kShowView.code);
    EXPECT_EQ(tabs->GetTabTitle(tabs->GetCurrentTab()), "Sample Sets");
    EXPECT_FALSE(tabs->IsTabShown(0));
}

TEST_P(ProjectWindowTest, AUserTabSwitchClearsTheHistoryAndWaitsForTheQuery)
{
    LogOn("u1");
    CreateShell();
    BrowseProject();
    ProjectDoc* doc = document();
    ASSERT_NE(doc, nullptr);
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    const int before = tabs->GetCurrentTab();
    // One entry is put in so that the clearing shows: it must be gone after the switch that
    // succeeds.
    doc->viewAsHistory.Push(new ViewAsActionInfo);
    doc->queryRunning = 1;
    // The beam must go back along with the tab window, or the strip would mark one tab while the
    // table of another is shown.
    tabs->GetBeam()->SwitchView(before + 1);
    EXPECT_EQ(tabs->GetCurrentTab(), before);
    EXPECT_EQ(tabs->GetBeam()->GetCurrent(), before);
    doc->queryRunning = 0;
    tabs->GetBeam()->SwitchView(before + 1);
    EXPECT_EQ(tabs->GetCurrentTab(), before + 1);
    EXPECT_EQ(doc->viewAsHistory.GetSize(), 0);
    Deliver();
    EXPECT_EQ(doc->currentViewType, 11);
    // A step of the history itself keeps it.
    doc->viewAsHistory.Push(new ViewAsActionInfo);
    // Going through the history switches tabs as well; without this flag the step would wipe the
    // entries it is moving through.
    doc->viewAsHistory.navigating = true;
    tabs->GetBeam()->SwitchView(before);
    EXPECT_EQ(doc->viewAsHistory.GetSize(), 1);
}

// Remembers the hints the document sends its views.
class ActivationHintRecorder : public CView
{
public:
    // CView leaves OnDraw pure virtual, so it needs a body even though nothing is drawn.
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, uint32_t lHint, CObject*) override { hints.push_back(lHint); }
    std::vector<uint32_t> hints;
};

TEST_P(ProjectWindowTest, ComingBackToTheProgramTellsEveryViewOfTheWindow)
{
    LogOn("u1");
    CreateShell();
    BrowseProject();
    ASSERT_NE(projectFrame(), nullptr);
    ActivationHintRecorder recorder;
    // Added after the window has opened, so the hints sent during opening are not in the list and
    // it starts empty.
    document()->AddView(&recorder);
    // The desktop gives the focus to another program and back: the main frame passes it on to its children.
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    ASSERT_NE(gui, nullptr);
    // Emitting the signal takes the place of the desktop. Losing the focus must send nothing;
    // getting it back must send exactly one hint.
    emit gui->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_TRUE(recorder.hints.empty());
    emit gui->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(recorder.hints, std::vector<uint32_t>{projecthint::kApplicationActivated.code});
    document()->RemoveView(&recorder);
}

TEST_P(ProjectWindowTest, AnOpenedWindowAnnouncesItsUserAndAnAbandonedOneDoesNot)
{
    // Counts the category 1 messages whose first line is the user's name; further lines are
    // ignored. `context` is read at each call, so after the second log-on the board is fetched
    // through the new context.
    const auto announced = [this](const CString& user) {
        std::vector<MsgBoard::Message> all;
        EXPECT_EQ(MsgBoard::Fetch(*context->Shared(), 0, all), 0);
        return std::count_if(all.begin(), all.end(), [&](const MsgBoard::Message& m) {
            return m.category == 1 && m.text.toQString().section('\n', 0, 0) == user.toQString();
        });
    };
    LogOn("u3");
    CreateShell();
    BrowseProject();
    ASSERT_EQ(document(), nullptr);
    EXPECT_EQ(announced("u3"), 0);

    // Logs another user on under the same shell, so CreateShell is not repeated. Opening two
    // projects at once must still give a single announcement.
    LogOn("u4");
    BrowseProject({"P", "R"});
    ASSERT_NE(document(), nullptr);
    EXPECT_EQ(announced("u4"), 1);
}


// The total-rows label once lay where the strip ended when the tables were made, over the Results tab
// of the wider window, and took its clicks: whatever the window's width, each tab the strip shows is
// the strip's own under the mouse, and the label keeps to the strip's right end.
TEST_P(ProjectWindowTest, InTheOtherEditionEveryShownTabIsClickableWhateverTheWindowsWidth)
{
    Environment::SetTolvane(false);
    LogOn("u1");
    CreateShell();
    BrowseProject();
    Environment::SetTolvane(true);
    ASSERT_NE(document(), nullptr);
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    auto* strip = qobject_cast<QTabBar*>(tabs->GetBeam()->GetWidget());
    ASSERT_NE(strip, nullptr);
    CStatic* label = tabs->GetTotalRowsLabel();
    ASSERT_NE(label, nullptr);
    const int results = document()->TabIndexOfDbClass(5);
    // The widths go from narrow to wide and back to a middle one, so the layout is checked after
    // growing and after shrinking.
    for (const int width : {500, 1200, 800}) {
        SCOPED_TRACE(width);
        tabs->MoveWindow(0, 0, width, 300, TRUE);
        const QRect corner = label->GetWidget()->geometry();
        // QRect's right() is left + width - 1. At width 800 the label's last column is 799, hence
        // the + 1. For the same reason the strip may reach at most the column before the label's
        // left.
        EXPECT_EQ(corner.right() + 1, width) << "the label ends where the strip's room ends";
        EXPECT_LE(strip->geometry().right(), corner.left() - 1) << "and the strip ends before it";
        for (int i = 0; i < strip->count(); ++i) {
            const QPoint centre = strip->tabRect(i).center();
            // Tabs that are hidden, or whose middle lies beyond the strip's own width, cannot be
            // clicked there and are skipped.
            if (!strip->isTabVisible(i) || centre.x() >= strip->width())
                continue;
            SCOPED_TRACE(i);
            // The strip's own scroll buttons may lie over a tab it cut off.
            QWidget* under = tabs->GetWidget()->childAt(strip->mapToParent(centre));
            EXPECT_TRUE(under == strip || strip->isAncestorOf(under));
        }
    }
    strip->setCurrentIndex(results); // as a click on the Results tab does
    Deliver();
    EXPECT_EQ(tabs->GetCurrentTab(), results);
}

// Runs every test above once for each back end. gtest needs the names BackendName gives to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, ProjectWindowTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
