// The project window's tables list their rows: the sample sets and injections of the project, a page at a
// time.
#include "ProjectWindowSupport.h"

#include <base/data/SqlCursor.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectBaseTableView.h>

namespace projecttest {
namespace {

class ProjectTableRowsTest : public ProjectWindowTest
{
protected:
    // Three sample sets, the first with five injections, in the logged-on project.
    void AddSamples()
    {
        SqlConnection* connection = context->Connection();
        ASSERT_NE(connection, nullptr);
        quint32 firstSet = 0;
        for (const char* name : {"Set A", "Set B", "Set C"}) {
            quint32 id = 0;
            ASSERT_EQ(connection->NextId(id), 0);
            firstSet = firstSet ? firstSet : id;
            SqlCursor insert(false, connection);
            ASSERT_EQ(insert.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, :name)",
                                     {{"id", qint64(id)}, {"name", QString(name)}}),
                      0);
        }
        for (int n = 0; n < 5; ++n) {
            quint32 id = 0;
            ASSERT_EQ(connection->NextId(id), 0);
            SqlCursor insert(false, connection);
            ASSERT_EQ(insert.Execute("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                                     {{"id", qint64(id)}, {"set", qint64(firstSet)}}),
                      0);
        }
        ASSERT_EQ(connection->Commit(), 0);
    }

    ProjectBaseTableView* table(int viewType) const
    {
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
    }
};

TEST_P(ProjectTableRowsTest, TabsListTheProjectsRowsPageByPage)
{
    LogOn("u1", "P");
    AddSamples();
    CreateShell();
    BrowseProject();
    ASSERT_NE(document(), nullptr);
    ProjectBaseTableView* sets = table(12);
    ProjectBaseTableView* injections = table(11);
    ASSERT_NE(sets, nullptr);
    ASSERT_NE(injections, nullptr);
    EXPECT_EQ(sets->Table().NumRows(), 3);
    EXPECT_EQ(injections->Table().NumRows(), 5);
    EXPECT_EQ(sets->GetPageInfo().runningCount, 3);

    // Two rows per page: the first two, then the last one, and "next" at the end stays there.
    ASSERT_EQ(sets->SetRowsPerPage(2), 0);
    EXPECT_EQ(sets->Table().NumRows(), 2);
    ASSERT_EQ(sets->NextPage(), 0);
    EXPECT_EQ(sets->Table().NumRows(), 1);
    EXPECT_EQ(sets->GetPageInfo().firstRow, 3);
    ASSERT_EQ(sets->NextPage(), 0);
    EXPECT_EQ(sets->GetPageInfo().firstRow, 3);
    ASSERT_EQ(sets->LastPage(), 0);
    EXPECT_EQ(sets->Table().NumRows(), 2);
    ASSERT_EQ(sets->SetRowsPerPage(0), 0);
    EXPECT_EQ(sets->Table().NumRows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProjectTableRowsTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
