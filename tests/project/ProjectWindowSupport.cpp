/*
 * Gives each test a fresh database, a manually driven clock and an application object, then lets
 * it work the project window with nobody at the screen. A test calls LogOn, CreateShell and
 * BrowseProject in that order, since the shell and the command work on the context that log-on
 * made current. Hooks answer modal dialogs and popup menus and record what they showed in members
 * or a returned struct. Posted messages wait until Deliver runs them, so results that depend on
 * them are read after it.
 */
#include "ProjectWindowSupport.h"

#include <QFile>
#include <QSettings>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <dialogs/SelectProjects.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/MessageQueue.h>
#include <framework/ui/windows/ModalHook.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/app_ids.h>
#include <tests/framework-automation/PeerProcess.h>
#include <views/MTabBeam.h>

namespace projecttest {

namespace {

void makeFixture(const SqlDatabaseLocation& location)
{
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    ASSERT_EQ(User::CreateUserType(*shared, "Analyst", {3, 4, 39}), 0);
    // Manager differs from Analyst by privilege 35 alone, so where u2 and u4, who hold the same
    // projects, get different results, that privilege is the cause.
    ASSERT_EQ(User::CreateUserType(*shared, "Manager", {3, 4, 35, 39}), 0);
    const Password password(kUserPassword);
    for (const char* user : {"u1", "u2", "u3"}) {
        ASSERT_EQ(User::Create(*shared, user, user, "Analyst", password), 0);
    }
    ASSERT_EQ(User::Create(*shared, "u4", "u4", "Manager", password), 0);
    for (const char* project : {"P", "Q", "R"}) {
        ASSERT_EQ(ProjectBase::Create(*shared, project, {}), 0);
    }
    // Q is still granted to u2 and u4 below, so the choice offers it and the refusal comes only
    // once it is picked.
    ASSERT_EQ(ProjectBase::SetLocked(*shared, "Q", true), 0);
    ASSERT_EQ(User::GrantProject(*shared, "u1", "P"), 0);
    for (const char* project : {"P", "Q", "R"}) {
        ASSERT_EQ(User::GrantProject(*shared, "u2", project), 0);
        ASSERT_EQ(User::GrantProject(*shared, "u4", project), 0);
    }
}

} // namespace

void ProjectWindowTest::AddUser(const char* user, const char* type, const std::set<int>& privileges,
                                std::initializer_list<const char*> projects)
{
    std::unique_ptr<SqlConnection> shared;
    ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
    ASSERT_EQ(User::CreateUserType(*shared, type, privileges), 0);
    ASSERT_EQ(User::Create(*shared, user, user, type, Password(kUserPassword)), 0);
    for (const char* project : projects)
        ASSERT_EQ(User::GrantProject(*shared, user, project), 0);
}

// Connects to the project itself, so the count does not depend on the current context. The checks
// are EXPECT because gtest's ASSERT returns without a value and so compiles only in void
// functions.
qint64 ProjectWindowTest::setsIn(const char* project) const
{
    std::unique_ptr<SqlConnection> on;
    EXPECT_EQ(SqlConnection::Open(location, QLatin1String(project), on), 0);
    SqlCursor cursor(false, on.get());
    EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM SAMPLESET"), 0);
    EXPECT_EQ(cursor.Fetch(), 0);
    return cursor.Int(0);
}

std::string BackendName(const ::testing::TestParamInfo<testdb::Backend>& info)
{
    return testdb::Name(info.param);
}

// XDG_CONFIG_HOME must be set, since the path is built from it. QSettings writes pending values
// out when it is destroyed, so the file is up to date once this returns.
void setSetting(const QString& key, const QVariant& value)
{
    QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kestrawn/kestrawn.conf"),
                   QSettings::IniFormat);
    user.setValue(key, value);
}

// Rereads the whole file on each poll; one that cannot be opened yet counts as too few lines. Two
// lines that each end in a newline split into three pieces, the last one empty, hence the removal
// before counting.
QList<QByteArray> recorded(const QString& path, int count)
{
    QList<QByteArray> lines;
    kwtest::waitUntil([&] {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            lines = file.readAll().split('\n');
        lines.removeAll(QByteArray());
        return lines.size() >= count;
    });
    return lines;
}

void ProjectWindowTest::SetUp()
{
    KW_REQUIRE_BACKEND(GetParam());
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    AfxSetModalHook({});
    location = testdb::Fresh(GetParam());
    makeFixture(location);
    // A workstation with the message centre program installed: the messages the commands send stay in
    // its list, as these tests read them, instead of coming up as boxes.
    setSetting("Automation/Programs/Ombrey", QStringLiteral("/bin/true"));
    // Handing a system to run samples reaches the peers the tests start, never the build's workstation.
    setSetting("Automation/Programs/Kestrawn", QStringLiteral("/nonexistent/kestrawn"));
    // Made last: if SetUp returns early, app stays null and TearDown knows there is no shell to
    // close.
    app = new TolvaneApp;
}

void ProjectWindowTest::TearDown()
{
    AfxSetModalHook({});
    if (app == nullptr) {
        return;
    }
    // Messages still posted are run while their windows exist; the second Deliver runs those that
    // closing the frame posts, while the application object still exists.
    Deliver();
    app->m_pMainWnd = nullptr;
    // A test may have closed the frame already. The guard then gives null, where the plain pointer
    // `frame` would still hold the old address.
    if (CWnd* live = frameGuard.get()) {
        live->DestroyWindow();
    }
    Deliver();
    delete app;
    app = nullptr;
    // The current context is a plain pointer to the one owned here, so it is cleared before the
    // object goes.
    ProjectContext::SetCurrent(nullptr);
    context.reset();
    // The queue is one instance for the whole process, so a quit request left in it would carry
    // over into the next test.
    kw::ui::MessageQueue::instance().resetQuit();
}

void ProjectWindowTest::LogOn(const CString& user, const CString& project)
{
    context = std::make_unique<ProjectContext>(location);
    const Password password(kUserPassword);
    const int kind = project == "CORLINTH" ? ProjectContext::SharedSchema : ProjectContext::ProjectSchema;
    ASSERT_EQ(context->LogOn("testnode", project, user, &password, kind), 0);
    ProjectContext::SetCurrent(context.get());
}

void ProjectWindowTest::CreateShell()
{
    app->CreateTemplates();
    frame = new MDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app->m_pMainWnd = frame;
    frameGuard = CWnd::Guard(frame);
    frame->ShowWindow(SW_SHOW);
    // The program keeps its review window from the start: the mode the user leaves for the project.
    ASSERT_NE(app->m_pReviewTemplate->OpenDocumentFile(nullptr), nullptr);
    Deliver();
}

// The hook runs inside OnBrowseProject, once for each modal window. `messages` and `offered` are
// not cleared here, so a second call in one test adds to them.
void ProjectWindowTest::BrowseProject(const std::vector<CString>& choose)
{
    AfxSetModalHook([this, choose](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
            return;
        }
        auto* dialog = dynamic_cast<SelectProjects*>(&modal);
        ASSERT_NE(dialog, nullptr);
        choiceShown = true;
        CListCtrl& list = dialog->GetList();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            const CString name = list.GetItemText(row, 0);
            offered.push_back(name);
            // With P, Q and R offered, an empty `choose` selects all three rows and {"Q"} only the
            // second. A wanted name that is not offered is passed over without a failure.
            bool chosen = choose.empty();
            for (const CString& wanted : choose) {
                chosen = chosen || wanted == name;
            }
            list.SetItemState(row, chosen ? LVIS_SELECTED : 0, LVIS_SELECTED);
        }
        dialog->OnOK();
    });
    EXPECT_NE(app->m_pProjectTemplate, nullptr);
    EXPECT_TRUE(frame->OnBrowseProject());
    AfxSetModalHook({});
    Deliver();
}

ShownPopup ProjectWindowTest::RightClick(ProjectBaseTableView& view, UINT choose)
{
    ShownPopup shown;
    AfxSetPopupMenuHook([&](CMenu& menu) {
        shown.shown = true;
        for (UINT position = 0; position < menu.GetMenuItemCount(); ++position) {
            const UINT id = menu.GetMenuItemID(int(position));
            // Submenus are tested for first because GetMenuItemID gives -1 for them, not 0, and
            // they would otherwise be listed as ordinary items.
            if (CMenu* sub = menu.GetSubMenu(int(position))) {
                shown.viewAsGreyed = (menu.GetMenuState(position, MF_BYPOSITION) & MF_GRAYED) != 0;
                for (UINT item = 0; item < sub->GetMenuItemCount(); ++item)
                    shown.viewAs.push_back(sub->GetMenuItemID(int(item)));
            } else if (id != 0) {
                shown.items.push_back(id);
                shown.states[id] = menu.GetMenuState(position, MF_BYPOSITION);
            }
        }
        return choose;
    });
    view.ExecutePopupMenu(CPoint(10, 10));
    // The hook refers to locals of this function, so it must be gone before the return.
    AfxSetPopupMenuHook({});
    Deliver();
    return shown;
}

void ProjectWindowTest::Deliver()
{
    FrameworkClock::instance().deliverPosted();
}

ProjectDoc* ProjectWindowTest::document() const
{
    return app->GetProjectDocument();
}

ProjectMainFrame* ProjectWindowTest::projectFrame() const
{
    return document() != nullptr ? document()->GetProjectFrame() : nullptr;
}

ObjectView* ProjectWindowTest::objectView() const
{
    return document() != nullptr ? document()->GetObjectView() : nullptr;
}

// Positions in the result are not tab indexes, because hidden tabs are left out: the sample sets
// come first here while their tab index is 2.
std::vector<CString> ProjectWindowTest::shownTabs() const
{
    std::vector<CString> titles;
    ProjectTabWnd* tabs = objectView() != nullptr ? objectView()->GetTabWnd() : nullptr;
    for (int i = 0; tabs != nullptr && i < tabs->GetTabCount(); ++i) {
        if (tabs->IsTabShown(i)) {
            titles.push_back(tabs->GetTabTitle(i));
        }
    }
    return titles;
}

} // namespace projecttest
