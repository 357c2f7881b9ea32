// The project tree of a window showing several projects: its nodes, choosing projects and tables, its
// menu, and pasting into the project of a node.
#include "ProjectWindowSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidget>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <dialogs/SelectProjects.h>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/ModalHook.h>
#include <project/MObjectTreeView.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectMainFrame.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/copypaste_ids.h>
#include <resources/project_ids.h>
#include <resources/projecttree_ids.h>
#include <tests/support/RecordingStandIn.h>

namespace projecttest {
namespace {

// The item data of the 13 table nodes, in the order the tree lists them. The element type is that
// of GetItemData, so whole vectors can be compared. Types 9 and 33 are absent; they share the tab
// of 7.
const std::vector<DWORD_PTR> kTypes = {12, 11, 2, 3, 13, 5, 20, 75, 34, 7, 19, 21, 22};
const std::vector<DWORD_PTR> kTypesWithoutAuditTrail = {12, 11, 2, 3, 13, 5, 20, 75, 34, 7, 19, 21};

// Each test calls open() itself inside ASSERT_NO_FATAL_FAILURE, because a failed ASSERT in a
// helper only leaves that helper; without the wrapper the test would go on with tree still null.
class ProjectTreeTest : public ProjectWindowTest
{
protected:
    // u6 may copy (privilege 23) and open several projects; P holds sample set S1 (57); the window
    // shows P and R.
    void open()
    {
        AddUser("u6", "Copier", {3, 4, 23, 35, 39}, {"P", "R"});
        {
            // The inner scope closes this connection before the user logs on. The row goes in
            // before the window opens, and the copying tests count on finding it in P's sample set
            // table.
            std::unique_ptr<SqlConnection> p;
            ASSERT_EQ(SqlConnection::Open(location, QStringLiteral("P"), p), 0);
            SqlCursor set(true, p.get());
            ASSERT_EQ(set.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (57, 'S1')"), 0);
        }
        LogOn("u6");
        CreateShell();
        BrowseProject({"P", "R"});
        ASSERT_EQ(document()->IsMultiProject(), 1);
        // The tree is the splitter's first pane. The pointer is borrowed from the window, so the
        // fixture must not delete it.
        tree = dynamic_cast<MObjectTreeView*>(projectFrame()->GetSplitter().GetPane(0, 0));
        ASSERT_NE(tree, nullptr);
        // Message boxes are answered here instead of waiting for a user. The text is recorded
        // first, and answer is read when the box appears, so a test can change it between two
        // commands. Other modal windows are left alone.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(answer);
            }
        });
    }

    CTreeCtrl& ctrl() { return tree->GetTreeCtrl(); }
    // Direct children only, in the order shown; a node without children gives an empty vector.
    std::vector<HTREEITEM> children(HTREEITEM parent)
    {
        std::vector<HTREEITEM> out;
        for (HTREEITEM child = ctrl().GetChildItem(parent); child != nullptr;
             child = ctrl().GetNextSiblingItem(child))
            out.push_back(child);
        return out;
    }
    std::vector<DWORD_PTR> dataOf(const std::vector<HTREEITEM>& items)
    {
        std::vector<DWORD_PTR> out;
        for (HTREEITEM item : items)
            out.push_back(ctrl().GetItemData(item));
        return out;
    }
    // Looks among the root's direct children by their text. Null means that the project has no
    // node, which the removal test uses as its check.
    HTREEITEM projectNode(const char* name)
    {
        for (HTREEITEM item : children(ctrl().GetRootItem()))
            if (ctrl().GetItemText(item) == CString(name))
                return item;
        return nullptr;
    }
    // Searches one level only, so the parent decides whose table is meant: the root gives the
    // family's node for the type, a project node gives that project's own.
    HTREEITEM typeNode(HTREEITEM parent, DWORD_PTR type)
    {
        for (HTREEITEM item : children(parent))
            if (ctrl().GetItemData(item) == type)
                return item;
        return nullptr;
    }
    ProjectBaseTableView* table(int viewType)
    {
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        // Goes from view type to tab index to view. The result is null when the view on that tab
        // is not a ProjectBaseTableView, so callers assert it before use.
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
    }

    MObjectTreeView* tree = nullptr;
    // Given to every message box until a test changes it.
    int answer = IDOK;
};

TEST_P(ProjectTreeTest, TwoProjectsShowTheFamilyItsTablesAndEachProjectsTables)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const HTREEITEM root = ctrl().GetRootItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(ctrl().GetItemText(root), Resources::string(IDS_TREE_ALL_PROJECTS));
    EXPECT_EQ(ctrl().GetItemData(root), MObjectTreeView::kFamilyNode);
    EXPECT_EQ(ctrl().GetSelectedItem(), root);
    const std::vector<HTREEITEM> top = children(root);
    // 13 table nodes and then the two projects. This has to be an ASSERT, since the lines below
    // index up to top[14].
    ASSERT_EQ(top.size(), 15u);
    EXPECT_EQ(dataOf({top.begin(), top.begin() + 13}), kTypes);
    EXPECT_EQ(ctrl().GetItemText(top[13]), CString("P"));
    EXPECT_EQ(ctrl().GetItemText(top[14]), CString("R"));
    for (HTREEITEM project : {top[13], top[14]}) {
        EXPECT_EQ(ctrl().GetItemData(project), MObjectTreeView::kProjectNode);
        EXPECT_EQ(dataOf(children(project)), kTypes) << "the audit trail at the family level";
    }
    // Built while the window works in one project, the projects show no audit trail.
    document()->SwitchToProject("P", 0);
    // The hint makes the tree build its nodes again. That is why the projects are looked up by
    // name afterwards instead of through the handles in top, which belong to the earlier nodes.
    document()->UpdateAllViews(nullptr, projecthint::kProjectSetChanged.code);
    EXPECT_EQ(dataOf(children(projectNode("R"))), kTypesWithoutAuditTrail);
    EXPECT_EQ(dataOf(children(projectNode("P"))), kTypesWithoutAuditTrail);
    // Undoes the switch to P made above.
    document()->GoBackToCorlinth(1);
}

TEST_P(ProjectTreeTest, ChoosingANodeFocusesItsProjectAndTableButNotALockedProject)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // One selection has three effects, checked in turn: the document's focused project, the
    // current ProjectContext and the view type shown.
    ctrl().SelectItem(typeNode(projectNode("R"), 11));
    EXPECT_EQ(document()->GetMultiProjectContext().focusedProject, CString("R"));
    ASSERT_NE(ProjectContext::Current(), nullptr);
    EXPECT_EQ(ProjectContext::Current()->ProjectName(), CString("R"));
    EXPECT_EQ(document()->currentViewType, 11) << "the injections of R show";

    // The lock is set over a connection of the test's own while the window is already open, so the
    // window has to notice it when P is chosen.
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    ASSERT_EQ(ProjectBase::SetLocked(*shared, "P", true), 0);
    ctrl().SelectItem(projectNode("P"));
    // Comparing the whole vector also proves that choosing the injections of R brought up no
    // message.
    EXPECT_EQ(messages, (std::vector<CString>{Resources::format(IDS_PROJECT_LOCKED, CString("P"))}));
    EXPECT_EQ(document()->GetMultiProjectContext().focusedProject, CString("R")) << "R stays focused";
    EXPECT_EQ(ProjectContext::Current()->ProjectName(), CString("R"));

    // Choosing the root drops the focus on R and takes the document back out of that project.
    ctrl().SelectItem(ctrl().GetRootItem());
    EXPECT_FALSE(document()->GetMultiProjectContext().IsSingleProjectFocused());
    EXPECT_TRUE(document()->IsCorlinth());
}

TEST_P(ProjectTreeTest, RemovingProjectsTakesThemOutOfTheWindowAndTheRowTotals)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // One entry more than the projects shown: 3 for P and R, 2 once R is gone, and a single 0 when
    // none is left.
    ASSERT_EQ(document()->rowTotals.size(), 3u);
    ctrl().SelectItem(projectNode("R"));
    // SendMessage returns only after the command has been handled, so the results can be checked
    // straight away.
    tree->SendMessage(WM_COMMAND, ID_TREE_REMOVE_PROJECT, 0);
    EXPECT_EQ(document()->GetMultiProjectContext().shownProjects, (std::vector<CString>{"P"}));
    EXPECT_EQ(document()->rowTotals.size(), 2u);
    EXPECT_TRUE(document()->IsCorlinth()) << "the window no longer works in R";
    EXPECT_EQ(projectNode("R"), nullptr);
    EXPECT_EQ(children(ctrl().GetRootItem()).size(), 1u) << "one project: no tables under the root";

    // The first attempt is refused and must change nothing; the second, with Yes, empties the
    // list.
    answer = IDNO;
    tree->SendMessage(WM_COMMAND, ID_TREE_REMOVE_ALL_PROJECTS, 0);
    EXPECT_EQ(document()->GetMultiProjectContext().shownProjects.size(), 1u) << "No keeps them";
    answer = IDYES;
    tree->SendMessage(WM_COMMAND, ID_TREE_REMOVE_ALL_PROJECTS, 0);
    EXPECT_TRUE(document()->GetMultiProjectContext().shownProjects.empty());
    EXPECT_EQ(document()->rowTotals, (std::vector<quint32>{0}));
    // Both messages come from the two remove-all commands, so taking out the single project R
    // asked nothing.
    EXPECT_EQ(messages.size(), 2u);
}

TEST_P(ProjectTreeTest, EditProjectOpensTheFocusedProjectInTheConfigurationManager)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Plays the configuration manager and records the calls made to it.
    testsupport::RecordingStandIn standIn(automation::interfaces::Config, {QVariant(1)});
    std::uint32_t cookie = 0;
    ASSERT_EQ(automation::RunningObjectTable::Register("Druscan", "", "All", "u6", standIn, cookie), 0);
    ctrl().SelectItem(projectNode("P"));
    tree->SendMessage(WM_COMMAND, ID_TREE_EDIT_PROJECT, 0);
    automation::RunningObjectTable::Revoke(cookie);
    // Compares the calls in order as well as their content: the view is set and the window made
    // visible before the project is opened.
    EXPECT_EQ(standIn.texts(),
              (std::vector<std::string>{"AreYouReady", "SetView 1", "SetVisible true", "EditProjectInfo P"}));
    EXPECT_EQ(document()->busy, 0);
}

// A double click opens or closes the node and chooses it; Shift+F10 opens the menu of the chosen node.
TEST_P(ProjectTreeTest, ADoubleClickOpensAndChoosesANodeAndShiftF10ShowsItsMenu)
{
    ASSERT_NO_FATAL_FAILURE(open());
    auto* widget = qobject_cast<QTreeWidget*>(ctrl().GetWidget());
    ASSERT_NE(widget, nullptr);
    // Sends the four events Qt delivers for a real double click, press, release, double click,
    // release, and returns whether the node is open afterwards.
    const auto doubleClick = [widget](HTREEITEM item) {
        // The tree's handles are the addresses of its QTreeWidgetItems, which lets the test ask Qt
        // where a node is drawn.
        auto* node = reinterpret_cast<QTreeWidgetItem*>(item);
        // Brings the node into view first, because visualItemRect is in viewport coordinates and
        // the events are sent to the viewport.
        widget->scrollToItem(node);
        const QPointF at = widget->visualItemRect(node).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            // The left button is the cause of all four events, but on a release it no longer
            // counts among the buttons held.
            QMouseEvent event(type, at, widget->viewport()->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(widget->viewport(), &event);
        }
        return node->isExpanded();
    };
    const HTREEITEM r = projectNode("R");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(doubleClick(r)) << "opened once, not opened and closed again";
    EXPECT_EQ(ctrl().GetSelectedItem(), r);
    EXPECT_EQ(document()->GetMultiProjectContext().focusedProject, CString("R"));
    // The second double click closes the node, and R stays focused.
    EXPECT_FALSE(doubleClick(r));
    EXPECT_EQ(document()->GetMultiProjectContext().focusedProject, CString("R"));

    std::vector<std::vector<UINT>> menus;
    // Receives each menu in place of the display and notes its command ids. Returning 0 means
    // nothing was chosen, so no command runs.
    AfxSetPopupMenuHook([&](CMenu& menu) {
        std::vector<UINT> items;
        for (UINT index = 0; index < menu.GetMenuItemCount(); ++index)
            items.push_back(menu.GetMenuItemID(int(index)));
        menus.push_back(items);
        return UINT(0);
    });
    const auto shiftF10 = [widget] {
        widget->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F10, Qt::ShiftModifier);
        QApplication::sendEvent(widget, &release);
        // Shift lets go too, or the tests after this one would see it held. As on the display, its
        // release carries the state before it, which Qt turns into no modifier held.
        QKeyEvent shiftUp(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(widget, &shiftUp);
    };
    shiftF10();
    ctrl().SelectItem(ctrl().GetRootItem());
    shiftF10();
    // A table node brings up no menu, so this third key press adds nothing and menus ends with two
    // entries.
    ctrl().SelectItem(typeNode(projectNode("P"), 12));
    shiftF10();
    // The hook refers to the local menus, so it has to be taken away before the test ends.
    AfxSetPopupMenuHook({});
    EXPECT_EQ(menus, (std::vector<std::vector<UINT>>{{ID_TREE_REMOVE_PROJECT, ID_TREE_EDIT_PROJECT},
                                                     {ID_TREE_REMOVE_ALL_PROJECTS}}))
        << "a project's menu, the family's, and none for a table";
}

TEST_P(ProjectTreeTest, ObjectsLetGoOverANodeArePastedIntoItsProject)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const HTREEITEM root = ctrl().GetRootItem();
    // The node decides the target: the root and the family's tables stand for the family project,
    // a project node and the tables below it for that project.
    EXPECT_EQ(tree->TargetProjectOf(root), CString(ProjectDoc::kFamilyProject));
    EXPECT_EQ(tree->TargetProjectOf(typeNode(root, 12)), CString(ProjectDoc::kFamilyProject));
    EXPECT_EQ(tree->TargetProjectOf(projectNode("R")), CString("R"));
    EXPECT_EQ(tree->TargetProjectOf(typeNode(projectNode("R"), 5)), CString("R"));

    // Focuses P, so that the sample set table lists P's rows and row 0 is there to be copied.
    ctrl().SelectItem(typeNode(projectNode("P"), 12));
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_GE(sets->Table().NumRows(), 1);
    ASSERT_TRUE(sets->Table().SelectRow(nullptr, 0));
    sets->CopySelectionToClipboard();
    COleDataObject clipboard;
    ASSERT_TRUE(clipboard.AttachClipboard());
    // Counted beforehand, so the check is on the one set added and not on how many R already
    // holds.
    const qint64 before = setsIn("R");
    // The target is R while P is focused, so the paste has to work in another project for a time;
    // the checks below see that P is current again and that transferBusy is back at 0.
    EXPECT_EQ(sets->PasteFromDataObject(&clipboard, 1, tree->TargetProjectOf(projectNode("R"))), 1);
    EXPECT_EQ(setsIn("R"), before + 1);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_COPY_SAMPLE_SETS_STORED)}));
    EXPECT_EQ(ProjectContext::Current()->ProjectName(), CString("P")) << "the focused project is put back";
    EXPECT_EQ(document()->transferBusy, 0);
}

// Objects dragged with the right button and let go over a project ask what to do there: Cancel drops
// nothing, Copy Here stores them; a table offers no move.
TEST_P(ProjectTreeTest, ARightButtonDragLetGoOverAProjectAsksWhetherToMoveOrCopy)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ctrl().SelectItem(typeNode(projectNode("P"), 12));
    ProjectBaseTableView* sets = table(12);
    ASSERT_NE(sets, nullptr);
    ASSERT_TRUE(sets->Table().SelectRow(nullptr, 0));
    sets->CopySelectionToClipboard();
    // The copied selection serves as the load of the drags. The clipboard owns this object and
    // keeps it only until its content changes, so nothing may be copied before the last drag.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);

    auto* widget = qobject_cast<QTreeWidget*>(ctrl().GetWidget());
    ASSERT_NE(widget, nullptr);
    // Enter and move carry the right button, but the drop carries none because it has been let go
    // by then. The receiver therefore has to remember from the earlier events that this was a
    // right-button drag.
    const auto rightDragOnto = [&](QWidget* onto, QPoint at) {
        QDragEnterEvent enter(at, Qt::MoveAction, mime, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(onto, &enter);
        QDragMoveEvent move(at, Qt::MoveAction, mime, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(onto, &move);
        QDropEvent drop(QPointF(at), Qt::MoveAction, mime, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(onto, &drop);
    };
    std::vector<std::vector<UINT>> menus;
    UINT choice = 0;
    // choice is captured by reference, so each drag below is answered with the value set just
    // before it.
    AfxSetPopupMenuHook([&](CMenu& menu) {
        std::vector<UINT> items;
        for (UINT index = 0; index < menu.GetMenuItemCount(); ++index)
            items.push_back(menu.GetMenuItemID(int(index)));
        menus.push_back(items);
        return choice;
    });
    auto* r = reinterpret_cast<QTreeWidgetItem*>(projectNode("R"));
    // visualItemRect is relative to the tree widget's viewport, while the events go to the view's
    // own widget, so the point has to be translated.
    const QPoint onR = widget->viewport()->mapTo(tree->GetWidget(), widget->visualItemRect(r).center());
    const qint64 before = setsIn("R");
    choice = ID_DROP_CANCEL;
    rightDragOnto(tree->GetWidget(), onR);
    // The same drag is made twice with different answers: Cancel leaves the count alone, Copy Here
    // raises it by one.
    EXPECT_EQ(setsIn("R"), before);
    choice = ID_DROP_COPY_HERE;
    rightDragOnto(tree->GetWidget(), onR);
    EXPECT_EQ(setsIn("R"), before + 1);

    // The table asks too, without the move; here Cancel.
    choice = ID_DROP_CANCEL;
    ProjectBaseTableView* results = table(5);
    ASSERT_NE(results, nullptr);
    rightDragOnto(results->GetWidget(), QPoint(20, 20));
    AfxSetPopupMenuHook({});
    // The 0 entries are separators, which have no command id.
    const std::vector<UINT> treeMenu{ID_DROP_MOVE_HERE, ID_DROP_COPY_HERE, 0, ID_DROP_CANCEL};
    const std::vector<UINT> tableMenu{ID_DROP_COPY_HERE, 0, ID_DROP_CANCEL};
    // One menu for each drag in order, the two over the tree and then the one over the table, so a
    // drag that asked twice or not at all fails here.
    EXPECT_EQ(menus, (std::vector<std::vector<UINT>>{treeMenu, treeMenu, tableMenu}));
    EXPECT_EQ(document()->transferBusy, 0);
}

// Runs every test of the fixture once on SQLite and once on PostgreSQL, with BackendName supplying
// the suffix that tells the runs apart.
INSTANTIATE_TEST_SUITE_P(Backends, ProjectTreeTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
