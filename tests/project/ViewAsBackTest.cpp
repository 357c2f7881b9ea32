// View-as in the project window: two steps, then Back twice, return to the first table as it was; Forward
// is offered only while a later step exists; another filter in the combo ends the view-as.
#include "ProjectWindowSupport.h"

#include <base/data/SqlCursor.h>
#include <dialogs/ViewFilterHints.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectMainFrame.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/project_ids.h>

namespace projecttest {
namespace {

// A test calls open(), steps between tables with viewAs() and moves through the history with the
// Back and Forward commands. viewAs() sets the document's source type and key itself, so the tests
// need no real mapping from one object type to another.
class ViewAsBackTest : public ProjectWindowTest
{
protected:
    // 120 sample sets, the first with three injections, in P; the window open on the sample sets.
    void open()
    {
        LogOn("u1", "P");
        SqlConnection& connection = *context->Connection();
        for (int n = 0; n < 120; ++n) {
            quint32 id = 0;
            ASSERT_EQ(connection.NextId(id), 0);
            // The ids are kept in the order of creation, so sets.front() is the sample set that
            // receives the injections below.
            sets.push_back(id);
            SqlCursor insert(false, &connection);
            // The number is padded to three digits, so n = 7 gives "Set 007" and sorting by name
            // keeps the order of creation. With 50 rows per page the 120 sets fill three pages,
            // starting at rows 1, 51 and 101.
            ASSERT_EQ(
                insert.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, :name)",
                               {{"id", qint64(id)}, {"name", QString("Set %1").arg(n, 3, 10, QChar('0'))}}),
                0);
        }
        for (int n = 0; n < 3; ++n) {
            quint32 id = 0;
            ASSERT_EQ(connection.NextId(id), 0);
            injections.push_back(id);
            SqlCursor insert(false, &connection);
            ASSERT_EQ(insert.Execute("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                                     {{"id", qint64(id)}, {"set", qint64(sets.front())}}),
                      0);
        }
        ASSERT_EQ(connection.Commit(), 0);
        CreateShell();
        BrowseProject();
        ASSERT_NE(document(), nullptr);
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
            }
        });
    }
    // Finds the table on its tab without switching to it, and gives null when that tab holds no
    // table view.
    ProjectBaseTableView* table(int viewType) const
    {
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
    }
    // What the concrete views do around a step: the mapper, then the target's base command.
    void viewAs(ProjectBaseTableView& from, int target, const char* key, const Ids& found)
    {
        // A row is selected so that the step has a source object. The mapper ignores the id it
        // receives and hands back `found`, so the caller decides what the target table will list.
        from.Table().SelectRow(nullptr, 0);
        ASSERT_TRUE(from.ViewAsById([&](IDENT, Ids& out) { out = found; }));
        // Source type and key describe the step and must be in the document before ShowViewType()
        // brings up the target.
        document()->viewAsSourceType = from.GetViewType();
        document()->viewAsKey = key;
        from.ShowViewType(target);
        Deliver();
    }
    bool forwardEnabled() const
    {
        // The framework normally sends this message when it is idle. Sending it by hand brings the
        // button up to date before its state is read; a missing button counts as disabled.
        projectFrame()->GetViewAsBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        CWnd* forward = projectFrame()->GetViewAsBar().GetDlgItem(IDC_VIEW_AS_FORWARD);
        return forward != nullptr && forward->IsWindowEnabled();
    }
    void storeFilter(const char* name)
    {
        // Works on a copy, so the table goes on with its own filter and name. The copy holds
        // whatever the table filters at that moment, so this belongs before a view-as.
        ViewFilter stored = table(12)->GetViewFilter();
        stored.name = name;
        ASSERT_EQ(stored.Store(), 0);
        // Tells the views of the new name, which chooseFilter() afterwards looks for in the combo.
        document()->UpdateAllViews(nullptr, projecthint::kViewFiltersChanged,
                                   ViewFilterChange{12, name, CString()});
    }
    void chooseFilter(const char* name)
    {
        auto* combo = static_cast<CComboBox*>(projectFrame()->GetFilterBar().GetDlgItem(IDC_FILTER_COMBO));
        ASSERT_NE(combo, nullptr);
        // The search starts at the top with -1 and gives a negative value when the name is not
        // listed.
        const int entry = combo->FindStringExact(-1, name);
        ASSERT_GE(entry, 0);
        combo->SetCurSel(entry);
        // SetCurSel() sends no notification, so the frame would not learn of the choice. The
        // message carries the control's id in the low word and the notification in the high word.
        projectFrame()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILTER_COMBO, CBN_SELCHANGE),
                                    LPARAM(combo->m_hWnd));
    }

    std::vector<quint32> sets;
    Ids injections;
};

TEST_P(ViewAsBackTest, BackTwiceReturnsToTheFirstTableWithItsFilterPageAndRowsPerPage)
{
    open();
    ProjectBaseTableView* first = table(12);
    ASSERT_NE(first, nullptr);
    storeFilter("Mine");
    chooseFilter("Mine");
    ASSERT_EQ(first->SetRowsPerPage(50), 0);
    ASSERT_EQ(first->NextPage(), 0);
    // With 50 rows per page the second page starts at row 51. This is the position that Back must
    // restore.
    ASSERT_EQ(first->GetPageInfo().firstRow, 51);

    // Sample sets viewed as injections, those injections as their sample set.
    viewAs(*first, 11, "INJECTION.ID", Ids{injections[0], injections[2]});
    ASSERT_EQ(document()->currentViewType, 11);
    ProjectBaseTableView* second = table(11);
    // Two of the three injections were handed over, so a table that ignored the view-as would show
    // three.
    EXPECT_EQ(second->Table().NumRows(), 2);
    EXPECT_FALSE(forwardEnabled());
    // The key is written in mixed case here and in capitals in the other test; both must narrow
    // the table to the one set.
    viewAs(*second, 12, "samplEset.id", Ids{sets.front()});
    ASSERT_EQ(document()->currentViewType, 12);
    EXPECT_EQ(first->Table().NumRows(), 1);
    // The starting table counts as an entry too: sample sets, injections, sample set, at indexes 0
    // to 2.
    EXPECT_EQ(document()->viewAsHistory.GetSize(), 3);

    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    EXPECT_EQ(document()->currentViewType, 11);
    EXPECT_EQ(second->Table().NumRows(), 2);
    // Back moves within the history and drops nothing, so the step just left can be reached by
    // Forward.
    EXPECT_TRUE(forwardEnabled());

    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    EXPECT_EQ(document()->currentViewType, 12);
    // At the first entry no view-as is in force, so there is no source type. The filter, the 50
    // rows per page and the page itself must be back, showing rows 51 to 100 of 120.
    EXPECT_EQ(document()->viewAsSourceType, 0);
    EXPECT_EQ(first->GetViewFilter().name, CString("Mine"));
    EXPECT_EQ(first->GetRowsPerPage(), 50);
    EXPECT_EQ(first->GetPageInfo().firstRow, 51);
    EXPECT_EQ(first->Table().NumRows(), 50);
    EXPECT_TRUE(forwardEnabled());

    // Forward twice reaches the last step; then Forward is off.
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_FORWARD);
    Deliver();
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_FORWARD);
    Deliver();
    // Index 2 is the last of the three entries, so there is nothing further to go to.
    EXPECT_EQ(document()->viewAsHistory.currentIndex, 2);
    EXPECT_FALSE(forwardEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_P(ViewAsBackTest, AnotherFilterEndsTheViewAsAndTheSameFilterChangesNothing)
{
    open();
    ProjectBaseTableView* first = table(12);
    ASSERT_NE(first, nullptr);
    // Stored before the first step, so "Other" does not restrict the table to the viewed set, and
    // choosing it later lists 120 rows.
    storeFilter("Other");
    viewAs(*first, 11, "INJECTION.ID", Ids{injections[0]});
    ProjectBaseTableView* second = table(11);
    viewAs(*second, 12, "SAMPLESET.ID", Ids{sets.front()});
    ASSERT_EQ(first->Table().NumRows(), 1);
    const CString shown = first->GetViewFilter().name;

    // The filter shown, chosen again: the view-as and its history stay.
    chooseFilter(shown.toQString().toUtf8().constData());
    EXPECT_EQ(document()->viewAsHistory.GetSize(), 3);
    EXPECT_EQ(document()->viewAsSourceType, 11);
    EXPECT_EQ(first->Table().NumRows(), 1);

    chooseFilter("Other");
    EXPECT_EQ(first->GetViewFilter().name, CString("Other"));
    EXPECT_EQ(document()->viewAsHistory.GetSize(), 0);
    // With the history empty the index is -1, not 0, which would mean the first entry. Source
    // type, key and id sets must go as well, or the next query could still be narrowed to the old
    // ids.
    EXPECT_EQ(document()->viewAsHistory.currentIndex, -1);
    EXPECT_EQ(document()->viewAsSourceType, 0);
    EXPECT_TRUE(document()->viewAsKey.IsEmpty());
    EXPECT_EQ(document()->viewAsSets.GetSize(), 0);
    EXPECT_EQ(first->Table().NumRows(), 120);
}

INSTANTIATE_TEST_SUITE_P(Backends, ViewAsBackTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
