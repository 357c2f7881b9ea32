// The application shell on a fresh laboratory database of either back end, with the users and projects
// the project window's log-on tells apart:
//   u1: project P only;                 u2: projects P, Q (locked) and R;      u3: no project;
//   u4: as u2, with privilege 35 (several projects). None holds privilege 62 (audit trail). A test logs one
//   of them on at
// the family level or in a project, then opens the project window as Browse Project does, with the
// dialogs answered by `answers`.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <app/MDIFrameWnd.h>
#include <app/TolvaneApp.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CWnd.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <tests/base-data/TestDatabase.h>
#include <vector>

class ObjectView;
class ProjectBaseTableView;
class ProjectDoc;
class ProjectMainFrame;

namespace projecttest {

inline constexpr const char* kUserPassword = "UserPass1";

// What a right click on a table offered: its items (View As as its commands) with their states, and
// whether View As was greyed.
struct ShownPopup
{
    bool shown = false;
    std::vector<UINT> items;
    std::vector<UINT> viewAs;
    bool viewAsGreyed = false;
    std::map<UINT, UINT> states;
    bool Has(UINT id) const { return std::find(items.begin(), items.end(), id) != items.end(); }
    bool Greyed(UINT id) const { return (states.at(id) & MF_GRAYED) != 0; }
};

class ProjectWindowTest : public ::testing::TestWithParam<testdb::Backend>
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A user of a new user type holding `privileges`, granted `projects`.
    void AddUser(const char* user, const char* type, const std::set<int>& privileges,
                 std::initializer_list<const char*> projects);
    // How many sample sets the project holds.
    qint64 setsIn(const char* project) const;
    // Logs the user on at the family level (project "CORLINTH") or in a project.
    void LogOn(const CString& user, const CString& project = "CORLINTH");
    // The main frame and the templates, as a normal start makes them.
    void CreateShell();
    // Browse Project, with message boxes recorded and answered OK, and the project choice answered
    // with `choose` (all offered projects stay selected when it is empty).
    void BrowseProject(const std::vector<CString>& choose = {});
    static void Deliver();
    // The table's right-click menu as shown; the person picks `choose` (0 for nothing).
    static ShownPopup RightClick(ProjectBaseTableView& view, UINT choose = 0);

    ProjectDoc* document() const;
    ProjectMainFrame* projectFrame() const;
    ObjectView* objectView() const;
    // The titles of the tabs the strip shows, in order.
    std::vector<CString> shownTabs() const;

    SqlDatabaseLocation location;
    std::unique_ptr<ProjectContext> context;
    TolvaneApp* app = nullptr;
    MDIFrameWnd* frame = nullptr;
    CWnd::Guard frameGuard;
    std::vector<CString> messages; // texts of the message boxes shown
    std::vector<CString> offered;  // the projects the choice offered
    bool choiceShown = false;
};

std::string BackendName(const ::testing::TestParamInfo<testdb::Backend>& info);

// A setting of the user's configuration file, as the program reads it (the path of a sibling program).
void setSetting(const QString& key, const QVariant& value);
// The lines a recording sibling program wrote to `path`, once it wrote `count` of them.
QList<QByteArray> recorded(const QString& path, int count);

} // namespace projecttest
