// Deleting the selected rows of a project table: each row is confirmed, the answers for all rows and for
// stopping hold for the rest, a refusal is told, and the table is queried again.
#include "ProjectWindowSupport.h"

#include <base/data/SqlCursor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/Input.h>
#include <framework/ui/windows/ModalHook.h>
#include <project/DeleteItemMessageBox.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/viewas_ids.h>
#include <views/ColDef.h>

namespace projecttest {

// A sample-set table that deletes by removing the set's row, with the answers a test scripts.
class DeletingTestTable : public ProjectBaseTableView
{
    // Together with the IMPLEMENT line after the class, this supplies the runtime class that open
    // puts into the creation context, from which the frame creates the view.
    DECLARE_DYNCREATE(DeletingTestTable)
public:
    // Creation through the runtime class passes no arguments, so the constructor has to fix the
    // view's class itself.
    DeletingTestTable() : ProjectBaseTableView(12, 0) {}

    int DeleteSelectedObjects(const void* row, int ask) override
    {
        // Recorded before the outcome is known, so a refused row counts here as well as a deleted
        // one.
        asks.push_back(ask);
        // Scripted results are used up from the front, one for each call, and kDeleted follows
        // when none is left. With one kDeleteRefused in the list, the first call is refused and
        // the second deletes.
        const int result = results.empty() ? kDeleted : results.front();
        if (!results.empty())
            results.erase(results.begin());
        if (result == kDeleted) {
            SqlCursor remove(false, ProjectContext::Current()->Connection());
            // The row is removed from the database itself and committed, so the query that follows
            // a deletion no longer finds it.
            remove.Execute("DELETE FROM SAMPLESET WHERE ID = :id", {{"id", qint64(GetRowObjectId(row))}});
            ProjectContext::Current()->Connection()->Commit();
        }
        return result;
    }
    // Gives 1 for whatever row, so that the outcome depends on the scripted results alone.
    int HasRemovePrivilege(const void*) override { return 1; }

    // The ask argument of each call in order: 1 for a row confirmed by itself, 0 for rows covered
    // by the answer for all.
    std::vector<int> asks;
    std::vector<int> results;
};
IMPLEMENT_DYNCREATE(DeletingTestTable, ProjectBaseTableView)

namespace {

// Places a DeletingTestTable in a frame of its own, on the document the browsing window opened,
// and answers its confirmations through a modal hook. A test calls open first, then answer, and
// then deletes.
class ProjectDeleteTest : public ProjectWindowTest
{
protected:
    // Four sample sets in P and the deleting table on them, every row selected.
    void open()
    {
        LogOn("u1", "P");
        SqlConnection& connection = *context->Connection();
        for (const char* name : {"Set A", "Set B", "Set C", "Set D"}) {
            quint32 id = 0;
            ASSERT_EQ(connection.NextId(id), 0);
            SqlCursor insert(false, &connection);
            ASSERT_EQ(insert.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, :name)",
                                     {{"id", qint64(id)}, {"name", QString(name)}}),
                      0);
        }
        // Committed before the table is created, so that its first query finds the four sets.
        ASSERT_EQ(connection.Commit(), 0);
        CreateShell();
        BrowseProject();
        ASSERT_NE(document(), nullptr);
        CCreateContext creation;
        // The frame creates its view from this context during Create, so the class and the
        // document must be filled in before.
        creation.m_pNewViewClass = RUNTIME_CLASS(DeletingTestTable);
        creation.m_pCurrentDoc = document();
        auto* tableFrame = new CFrameWnd;
        ASSERT_TRUE(tableFrame->Create(nullptr, "Delete", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), frame,
                                       0, 0, &creation));
        tableWindow = CWnd::Guard(tableFrame);
        tableFrame->InitialUpdateFrame(document(), TRUE);
        Deliver();
        table = dynamic_cast<DeletingTestTable*>(tableFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->Table().NumRows(), 4);
        table->Table().SelectAllRows();
    }
    void TearDown() override
    {
        // The table is a view on the base fixture's document, so its frame goes before the base
        // TearDown runs. The guard is null when open failed before it made the frame.
        if (CWnd* live = tableWindow.get())
            live->DestroyWindow();
        ProjectWindowTest::TearDown();
    }
    // Answers the confirmations in turn (the last answer again when they run out), recording the
    // questions and whether the all-rows answer was offered.
    void answer(std::vector<int> answers)
    {
        // The answers are captured by value because the hook outlives this call.
        AfxSetModalHook([this, answers](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
                return;
            }
            auto* confirm = dynamic_cast<DeleteItemMessageBox*>(&modal);
            ASSERT_NE(confirm, nullptr);
            CString question;
            confirm->GetDlgItemText(IDC_DELETE_QUESTION, question);
            questions.push_back(question);
            allOffered.push_back(confirm->GetDlgItem(IDC_DELETE_ALL)->IsWindowEnabled());
            // The question was just added, so size less one is its index, held to the last answer.
            // With {kDelete, kStop} the first two questions take indexes 0 and 1, and a third
            // would take 1 again. The list must not be empty, or the subtraction would wrap
            // around.
            const size_t at = std::min(questions.size() - 1, answers.size() - 1);
            confirm->EndDialog(answers[at]);
        });
    }

    DeletingTestTable* table = nullptr;
    CWnd::Guard tableWindow;
    std::vector<CString> questions;
    std::vector<bool> allOffered;
};

TEST_P(ProjectDeleteTest, StopAtTheSecondRowKeepsTheRestAndTheTableIsQueriedAgain)
{
    open();
    // A set stored behind the table's back shows only when the table is queried again.
    SqlConnection& connection = *context->Connection();
    quint32 id = 0;
    ASSERT_EQ(connection.NextId(id), 0);
    SqlCursor insert(false, &connection);
    ASSERT_EQ(insert.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, 'Set E')", {{"id", qint64(id)}}), 0);
    ASSERT_EQ(connection.Commit(), 0);
    answer({DeleteItemMessageBox::kDelete, DeleteItemMessageBox::kStop});
    table->OnDeleteRows();
    EXPECT_EQ(questions.size(), 2u);
    // Stop at the second question means that only the first row was handed on for deletion.
    EXPECT_EQ(table->asks, (std::vector<int>{1}));
    // Four rows less the one deleted, plus Set E, make 4. Without a new query the table would show
    // 3.
    EXPECT_EQ(table->Table().NumRows(), 4);
    EXPECT_EQ(table->GetPageInfo().runningCount, 4);
    EXPECT_EQ(document()->objectsDeleted, 1);
}

TEST_P(ProjectDeleteTest, AllAtTheFirstRowAsksNoMoreAndHandsAskZeroOnward)
{
    open();
    answer({DeleteItemMessageBox::kDeleteAll});
    table->OnDeleteRows();
    EXPECT_EQ(questions.size(), 1u);
    // The first row still goes with 1, as its own question was answered. The other three follow
    // with 0.
    EXPECT_EQ(table->asks, (std::vector<int>{1, 0, 0, 0}));
    EXPECT_EQ(table->Table().NumRows(), 0);
}

TEST_P(ProjectDeleteTest, ARefusalIsToldAndKeepTheRowGoesOn)
{
    open();
    table->results = {ProjectBaseTableView::kDeleteRefused};
    answer({DeleteItemMessageBox::kDelete, DeleteItemMessageBox::kKeep, DeleteItemMessageBox::kDelete});
    table->OnDeleteRows();
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_DELETE_REFUSED)}));
    // Row 1 is refused, row 2 kept, and rows 3 and 4 deleted, the last answer serving twice. That
    // makes four questions, but three calls, since a kept row is not handed on. Rows 1 and 2
    // remain.
    EXPECT_EQ(questions.size(), 4u);
    EXPECT_EQ(table->asks.size(), 3u);
    EXPECT_EQ(table->Table().NumRows(), 2);
}

TEST_P(ProjectDeleteTest, TheQuestionNamesTheFirstColumnsAndOffersAllOnlyWhenRowsFollow)
{
    open();
    answer({DeleteItemMessageBox::kKeep});
    table->OnDeleteRows();
    ASSERT_EQ(questions.size(), 4u);
    const CString more = Resources::string(IDS_DELETE_MORE_FOLLOW);
    const CString separator = Resources::string(IDS_DELETE_COLUMN_SEPARATOR);
    EXPECT_TRUE(questions[0].toQString().contains(more.toQString()));
    EXPECT_FALSE(questions[3].toQString().contains(more.toQString()));
    EXPECT_EQ(allOffered, (std::vector<bool>{true, true, true, false}));
    // Three columns named of the many shown.
    EXPECT_EQ(questions[3].toQString().count(separator.toQString()), 3);

    // A table that shows two columns names both.
    std::vector<int> shown;
    for (const ColDef& column : table->Table().GetDefTable().cols)
        if (column.visible)
            shown.push_back(column.fieldId);
    // With two columns or fewer the loop below would hide nothing, and the second half would prove
    // nothing.
    ASSERT_GT(shown.size(), 2u);
    for (size_t i = 2; i < shown.size(); ++i)
        table->Table().HideCol(shown[i]);
    questions.clear();
    // The answer kKeep deleted nothing, so all four rows can be selected and asked about again.
    table->Table().SelectAllRows();
    table->OnDeleteRows();
    ASSERT_FALSE(questions.empty());
    EXPECT_EQ(questions.back().toQString().count(separator.toQString()), 2);
}

TEST_P(ProjectDeleteTest, RemovingTheLastRowOfAPageCountsDownToNone)
{
    open();
    table->deleteAllowed = true;
    std::vector<const void*> rows;
    // The rows are gathered before the first removal, because the positions of those left shift as
    // rows go.
    for (int row = 0; row < 4; ++row)
        rows.push_back(table->Table().GetRow(row));
    for (const void* row : rows)
        EXPECT_EQ(table->RemoveDeletedRow(row), 1);
    EXPECT_EQ(table->GetPageInfo().runningCount, 0);
    EXPECT_EQ(table->Table().NumRows(), 0);
    // A row that is already gone gives 0, where the loop above got 1.
    EXPECT_EQ(table->RemoveDeletedRow(rows.front()), 0);
}

TEST_P(ProjectDeleteTest, TheDeleteKeyInTablesWhoseRowsAreNeverDeletedOnlySaysSo)
{
    open();
    answer({DeleteItemMessageBox::kDelete});
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    for (const auto& [viewType, message] :
         {std::pair{75, IDS_DELETE_FRACTIONS}, std::pair{34, IDS_DELETE_SIGN_OFFS}}) {
        SCOPED_TRACE(viewType);
        messages.clear();
        ASSERT_TRUE(tabs->SwitchToTab(document()->TabIndexOfDbClass(viewType), FALSE));
        CWnd* shown = tabs->GetTabView(document()->TabIndexOfDbClass(viewType));
        ASSERT_NE(shown, nullptr);
        // The key goes to the tab's own view. The hook must then receive a message box and no
        // confirmation, which is why questions is still empty after the loop.
        shown->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
        EXPECT_EQ(messages, (std::vector<CString>{Resources::string(message)}));
    }
    EXPECT_TRUE(questions.empty());
    // A table that may delete takes the key like the command.
    table->deleteAllowed = true;
    table->Table().SelectAllRows();
    table->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    // The single answer kDelete repeats, so each of the four rows is asked about and deleted.
    EXPECT_EQ(questions.size(), 4u);
    EXPECT_EQ(table->Table().NumRows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, ProjectDeleteTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
