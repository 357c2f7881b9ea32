// The result, result-set, peak, fraction and injection tables: results viewed as channels with those of
// process-only sets left out, as result sets and curves; results, result sets and injections deleted
// with their audit records or refused; result sets locked project by project, injections with their
// channels; peaks handed on as their results and fractions as their injections; the results hint
// restricting the result table.
#include "ProjectWindowSupport.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/MsgBoard.h>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/Result.h>
#include <model/data/ResultSet.h>
#include <model/data/SampleSetDB.h>
#include <model/data/ViewAsSet.h>
#include <project/DeleteItemMessageBox.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/HandOffTargets.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/objtables_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

namespace projecttest {
namespace {

// One project's objects: S1 (type 1) acquired I1 and I2 with channels C1 and C2; S2 (type 2) reprocesses
// I1 into channel C3. Result set RS1 of S1 holds R1 (C1, two peaks) and R2 (C2, one peak); RS2 of S2
// holds R3 (C3). R1 went into curve K1. Fractions F1 and F2 came from I1 and I2; F3 names no injection
// that is stored.
struct ResultObjects
{
    // Ids are drawn from the connection when addResultObjects runs and are 0 until then, so tests
    // compare with these fields and not with fixed numbers. The expected lists name the fields in
    // the order they were drawn, because shownIds sorts what it reads and the two must line up.
    quint32 s1 = 0, s2 = 0, i1 = 0, i2 = 0, c1 = 0, c2 = 0, c3 = 0;
    quint32 rs1 = 0, rs2 = 0, r1 = 0, r2 = 0, r3 = 0, k1 = 0;
    quint32 f1 = 0, f2 = 0, f3 = 0;
};

// Fills `o` and stores its rows over the given project connection. All ids are drawn first, so a
// row can name another whose id is already known. An ASSERT in here returns from this function
// alone; callers therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
void addResultObjects(SqlConnection& connection, ResultObjects& o)
{
    // Uses EXPECT, since ASSERT needs a function returning void; after a failed draw the id stays
    // whatever NextId left in it and the test is marked as failed.
    auto next = [&] {
        quint32 id = 0;
        EXPECT_EQ(connection.NextId(id), 0);
        return id;
    };
    // A failed statement leaves this lambda only, and the inserts after it still run. The failure
    // is fatal all the same, so the caller's ASSERT_NO_FATAL_FAILURE stops the test. The SQL text
    // goes into the failure message.
    auto insert = [&](const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds) {
        SqlCursor cursor(false, &connection);
        ASSERT_EQ(cursor.Execute(sql, binds), 0) << sql;
    };
    // The ids are handed out in exactly this order. Reordering the list changes which of two ids
    // is smaller, and with it the order the tests expect, such as r1 before r2 before r3.
    for (quint32* id : {&o.s1, &o.s2, &o.i1, &o.i2, &o.c1, &o.c2, &o.c3, &o.rs1, &o.rs2, &o.r1, &o.r2, &o.r3,
                        &o.k1, &o.f1, &o.f2, &o.f3})
        *id = next();
    insert("INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (:id, 'S1', 1)", {{"id", qint64(o.s1)}});
    insert("INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (:id, 'S2', 2)", {{"id", qint64(o.s2)}});
    // Three pairs give three INJ2SSET links but two INJECTION rows: I1 paired with S2 is a
    // reprocessing, so the injection row stays with S1, which acquired it, and S2 gets a link
    // alone.
    for (auto [injection, set] : {std::pair{o.i1, o.s1}, {o.i2, o.s1}, {o.i1, o.s2}}) {
        if (set == o.s1)
            insert("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                   {{"id", qint64(injection)}, {"set", qint64(set)}});
        insert("INSERT INTO INJ2SSET (INJ_ID, SSET_ID) VALUES (:id, :set)",
               {{"id", qint64(injection)}, {"set", qint64(set)}});
    }
    // C3 names I1 as its injection but S2 as its sample set. That split is what the tests on
    // process-only sets and on the channels of a reprocessed injection rest on.
    for (auto [channel, injection, set] :
         {std::tuple{o.c1, o.i1, o.s1}, {o.c2, o.i2, o.s1}, {o.c3, o.i1, o.s2}})
        insert("INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE) "
               "VALUES (:id, :inj, :set, 'Ch', 1)",
               {{"id", qint64(channel)}, {"inj", qint64(injection)}, {"set", qint64(set)}});
    for (auto [resultSet, set, name] : {std::tuple{o.rs1, o.s1, "RS1"}, {o.rs2, o.s2, "RS2"}})
        insert("INSERT INTO RESULTSET (ID, NAME, SAMPLESET_ID, CREATED) VALUES (:id, :name, :set, "
               "CURRENT_TIMESTAMP)",
               {{"id", qint64(resultSet)}, {"name", QString(name)}, {"set", qint64(set)}});
    // Each result repeats the injection and sample set of its channel, so these columns have to
    // agree with the CHROMATOGRAM rows above: R3 belongs to I1 and S2 because C3 does.
    for (auto [result, channel, injection, set, resultSet] : {std::tuple{o.r1, o.c1, o.i1, o.s1, o.rs1},
                                                              {o.r2, o.c2, o.i2, o.s1, o.rs1},
                                                              {o.r3, o.c3, o.i1, o.s2, o.rs2}})
        insert(
            "INSERT INTO RESULT (ID, CHROM_ID, INJ_ID, SAMPLESET_ID, RESULTSET_ID, RESULT_TYPE, PROCESSED) "
            "VALUES (:id, :chrom, :inj, :set, :rs, 1, CURRENT_TIMESTAMP)",
            {{"id", qint64(result)},
             {"chrom", qint64(channel)},
             {"inj", qint64(injection)},
             {"set", qint64(set)},
             {"rs", qint64(resultSet)}});
    // A peak is stored under its result's id and a number. The peak table thus has three rows for
    // two results, with R1 on two of them.
    for (auto [result, number] : {std::pair{o.r1, 1}, {o.r1, 2}, {o.r2, 1}})
        insert("INSERT INTO PEAK (RES_ID, PEAK_NO, RT, START_TIME, END_TIME, AREA, HEIGHT) "
               "VALUES (:id, :no, 1, 0, 2, 10, 5)",
               {{"id", qint64(result)}, {"no", number}});
    // The curve needs a calibration to belong to. No test refers to it, so its id stays local and
    // is not part of ResultObjects.
    const quint32 calibration = next();
    insert("INSERT INTO CALIB (ID, PROCMETH_ID, PROCMETH_NAME, CREATED) VALUES (:id, 1, 'PM', "
           "CURRENT_TIMESTAMP)",
           {{"id", qint64(calibration)}});
    insert("INSERT INTO CALCURVE (ID, CALIB_ID, NAME) VALUES (:id, :calib, 'K1')",
           {{"id", qint64(o.k1)}, {"calib", qint64(calibration)}});
    insert(
        "INSERT INTO CALPOINT (CURVE_ID, POINT_NO, RESULT_ID, AMOUNT, RESPONSE) VALUES (:id, 1, :res, 1, 1)",
        {{"id", qint64(o.k1)}, {"res", qint64(o.r1)}});
    // F3 takes a freshly drawn id as its injection. No INJECTION row is stored under it, so
    // looking up that injection finds nothing.
    for (auto [fraction, injection] : {std::pair{o.f1, o.i1}, {o.f2, o.i2}, {o.f3, next()}})
        insert("INSERT INTO FRACTION (ID, INJ_ID, NAME) VALUES (:id, :inj, 'F')",
               {{"id", qint64(fraction)}, {"inj", qint64(injection)}});
    // Until this commit other connections to the project would not see the rows, and a rollback
    // would take them all away.
    ASSERT_EQ(connection.Commit(), 0);
}

// Runs against a real project window: open prepares user, project and rows, show brings up a
// table, select marks rows, and a command is then sent to the view. The outcome is read from the
// table, the document, the database or the recorded dialogs. Message boxes are answered by a hook
// and hand-offs for review are recorded, so no test waits for a person.
class ResultTablesTest : public ProjectWindowTest
{
protected:
    // The review target is shared state reached through HandOffTargets::Current(), and the
    // replacement captures this fixture. It has to be put back before the fixture goes, or a later
    // hand-off would call into a destroyed object.
    void TearDown() override
    {
        HandOffTargets::Current().review = savedReview;
        ProjectWindowTest::TearDown();
    }
    // `user` with these rights in P, logged on there with the window open; `validation` makes P a
    // validation project.
    void open(const std::set<int>& privileges, bool validation = false)
    {
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        // These three rights go to every user made here; a test adds only those its commands
        // depend on.
        std::set<int> rights{3, 4, 39};
        rights.insert(privileges.begin(), privileges.end());
        ASSERT_EQ(User::CreateUserType(*shared, "Reviewer", rights), 0);
        ASSERT_EQ(User::Create(*shared, "u6", "u6", "Reviewer", Password(kUserPassword)), 0);
        ASSERT_EQ(User::GrantProject(*shared, "u6", "P"), 0);
        // Stored before the logon, so the session and the window start out with the option in
        // place.
        if (validation) {
            ASSERT_EQ(ProjectBase::SetOption(*shared, "P", 25, true), 0);
        }
        LogOn("u6", "P");
        // The helper's fatal failures end the helper alone; the wrapper turns them into a return
        // from here as well.
        ASSERT_NO_FATAL_FAILURE(addResultObjects(*context->Connection(), objects));
        CreateShell();
        BrowseProject();
        ASSERT_NE(document(), nullptr);
        answerDialogs();
    }
    // Installs the modal hook and the recording review target. It is called once per test, after
    // the window exists: a second call would save the recorder itself as the target to restore.
    void answerDialogs()
    {
        // Dialogs of other kinds pass through unanswered, so a test that brings one up has to
        // extend this hook.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                // The text is recorded before the answer is chosen, so a question that gets
                // cancelled counts in said() too.
                messages.push_back(box->GetText());
                // The countdown moves only when the text matches, because && stops at the first
                // false operand. With cancelCountdown 2, the first asking lowers it to 1 and is
                // accepted, the second lowers it to 0 and is cancelled. An empty cancelAt turns
                // cancelling off.
                const bool cancel =
                    !cancelAt.IsEmpty() && box->GetText() == cancelAt && --cancelCountdown == 0;
                // The low four bits hold the button set; icon and default-button flags lie above
                // them. MB_YESNO with a question icon is 0x24, and 0x24 & 0xF is 4, which is
                // MB_YESNO again and gets IDYES. Without the mask such a box would be answered
                // with IDOK, a button it does not have.
                const UINT buttons = box->GetType() & 0xF;
                box->Answer(cancel ? IDCANCEL : buttons == MB_YESNO ? IDYES : IDOK);
            } else if (auto* confirm = dynamic_cast<DeleteItemMessageBox*>(&modal)) {
                // The delete confirmation is a dialog class of its own and is not recorded. A
                // deletion that goes through can therefore be followed by a check that `messages`
                // is empty.
                confirm->EndDialog(DeleteItemMessageBox::kDelete);
            }
        });
        // The old target has to be saved before the next statement replaces it. The replacement
        // copies kind and ids and hands nothing on, so no review window is involved.
        savedReview = HandOffTargets::Current().review;
        HandOffTargets::Current().review = [this](short kind, Ids& ids) { reviewed.push_back({kind, ids}); };
    }
    // Finds the tab by the view type's number and yields null when its view is not a
    // ProjectBaseTableView. It does not switch to the tab; show does that.
    ProjectBaseTableView* table(int viewType) const
    {
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
    }
    // Shows the table as a tab click does.
    ProjectBaseTableView* show(int viewType)
    {
        document()->ShowViewAs(nullptr, viewType);
        Deliver();
        EXPECT_EQ(document()->currentViewType, viewType);
        return table(viewType);
    }
    // Sorting makes the comparison independent of the order in which the table lists its rows; an
    // expected list has to be in ascending order.
    static Ids shownIds(ProjectBaseTableView& view)
    {
        Ids ids;
        for (int row = 0; row < view.Table().NumRows(); ++row)
            ids.Add(IDENT(view.GetRowObjectId(view.Table().GetRow(row))));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Selects the rows of these ids (every row of an id that several rows share).
    static void select(ProjectBaseTableView& view, std::initializer_list<quint32> ids)
    {
        view.Table().ClearSelected();
        for (quint32 id : ids)
            for (int row = 0; row < view.Table().NumRows(); ++row)
                if (quint32(view.GetRowObjectId(view.Table().GetRow(row))) == id)
                    view.Table().SelectRow(nullptr, row, true);
    }
    // Compares whole texts, so a message with values filled into it would not be counted. The
    // count covers everything since `messages` was last cleared.
    int said(kw::res::StringId id) const
    {
        return int(std::count(messages.begin(), messages.end(), Resources::string(id)));
    }
    // COUNT(*) yields a row even when nothing matches, so the fetch succeeds and an absent record
    // reads as 0.
    int auditRecords(int action, const CString& key) const
    {
        SqlCursor cursor(false, context->Connection());
        EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action AND KEY = :key",
                                 {{"action", action}, {"key", key.toQString()}}),
                  0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return int(cursor.Int(0));
    }
    // Counts over the shared connection, not the project's. Nothing clears the message centre
    // during a test, so the number grows with each message of that id.
    size_t centre(unsigned id) const
    {
        std::vector<MsgBoard::Message> all;
        EXPECT_EQ(MsgBoard::Fetch(*context->Shared(), 0, all), 0);
        return size_t(std::count_if(all.begin(), all.end(),
                                    [&](const MsgBoard::Message& m) { return m.stringId == id; }));
    }

    // The rows of P, filled by open or, where two projects are browsed, by the test itself.
    ResultObjects objects;
    struct Review
    {
        short kind;
        Ids ids;
    };
    // One entry per call of the review target, so its size also tells whether a selection was
    // handed on in one piece.
    std::vector<Review> reviewed;
    std::function<void(short, Ids&)> savedReview;
    CString cancelAt;        // the question answered with Cancel ...
    int cancelCountdown = 0; // ... the how-manyth time it is asked
};

// R3 is the result of C3, which belongs to S2, the process-only set; R1's channel belongs to S1.
// The two halves cover a selection from which nothing is left and one from which something is.
TEST_P(ResultTablesTest, ResultsOfProcessOnlySetsAreLeftOutOfTheChannelsAndSaidSo)
{
    open({27});
    ProjectBaseTableView* results = show(5);
    ASSERT_EQ(shownIds(*results), (Ids{objects.r1, objects.r2, objects.r3}));
    // R3 alone: said, and the results stay.
    select(*results, {objects.r3});
    results->SendMessage(WM_COMMAND, ID_VIEW_AS_CHANNELS);
    Deliver();
    EXPECT_EQ(said(IDS_VIEWAS_PROCESS_ONLY_SKIPPED), 1);
    // The skipped results are explained by one message; the general one about missing channels
    // must not follow it.
    EXPECT_EQ(said(IDS_VIEWAS_NO_CHANNELS), 0);
    EXPECT_EQ(document()->currentViewType, 5);

    // R1 and R3: said, then R1's channel only.
    messages.clear();
    select(*results, {objects.r1, objects.r3});
    results->SendMessage(WM_COMMAND, ID_VIEW_AS_CHANNELS);
    Deliver();
    EXPECT_EQ(said(IDS_VIEWAS_PROCESS_ONLY_SKIPPED), 1);
    ASSERT_EQ(document()->currentViewType, 2);
    // The key is the column by which the channel table is restricted to the ids found.
    EXPECT_EQ(document()->viewAsKey, CString("CHROMATOGRAM.ID"));
    EXPECT_EQ(shownIds(*table(2)), Ids{objects.c1});
}

// Goes from R2 to RS1 and back by double-click. The way back shows R1 as well, since it lists what
// the result set holds and not what was selected before.
TEST_P(ResultTablesTest, ResultsAndResultSetsAreViewedAsEachOtherAndAsCurves)
{
    open({27});
    ProjectBaseTableView* results = show(5);
    select(*results, {objects.r2});
    results->SendMessage(WM_COMMAND, ID_VIEW_AS_RESULT_SETS);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 13);
    ProjectBaseTableView* resultSets = table(13);
    ASSERT_EQ(shownIds(*resultSets), Ids{objects.rs1});

    // A double-click on the result set (its first click selected it) shows its results.
    resultSets->Table().SelectRow(nullptr, 0, true);
    resultSets->DoubleClick(0, 0);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 5);
    EXPECT_EQ(shownIds(*results), (Ids{objects.r1, objects.r2}));

    // R1 went into a calibration curve; R2 into none.
    select(*results, {objects.r2});
    results->SendMessage(WM_COMMAND, ID_VIEW_AS_CALIBRATION_CURVES);
    Deliver();
    EXPECT_EQ(said(IDS_VIEWAS_NO_CALIBRATION_CURVES), 1);
    EXPECT_EQ(document()->currentViewType, 5);
    select(*results, {objects.r1});
    results->SendMessage(WM_COMMAND, ID_VIEW_AS_CALIBRATION_CURVES);
    Deliver();
    EXPECT_EQ(document()->currentViewType, 7);
    EXPECT_EQ(document()->viewAsKey, CString("CALCURVE.ID"));
}

// The peak table is shown before the deletion, so it already holds three rows and has to react to
// the change; a first listing afterwards would leave R1's peaks out anyway.
TEST_P(ResultTablesTest, DeletingAResultTakesItsPeaksOutAndAFailedRemovalSaysNothing)
{
    open({27});
    ProjectBaseTableView* peaks = show(20);
    ASSERT_EQ(peaks->Table().NumRows(), 3);
    ProjectBaseTableView* results = show(5);
    select(*results, {objects.r1});
    results->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_TRUE(Result::IsRemoved(objects.r1));
    EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved, AuditorBase::MakeResultRecordKey(objects.r1)), 1);
    EXPECT_EQ(shownIds(*results), (Ids{objects.r2, objects.r3}));
    // The confirmation is answered by the hook without being recorded, so an empty list means that
    // nothing else was said.
    EXPECT_TRUE(messages.empty());
    // The peak table heard of it and lists R2's peak only.
    show(20);
    EXPECT_EQ(shownIds(*peaks), Ids{objects.r2});

    // R2 was removed behind the table's back: its removal fails, and the row stays without a word.
    {
        // Marks R2 as removed in the database without going through the window, so the result
        // table still lists it and the window's own removal finds it already gone.
        SqlCursor cursor(false, context->Connection());
        ASSERT_EQ(
            cursor.Execute("UPDATE RESULT SET REMOVED = 1 WHERE ID = :id", {{"id", qint64(objects.r2)}}), 0);
        ASSERT_EQ(context->Connection()->Commit(), 0);
    }
    show(5);
    select(*results, {objects.r2});
    const int rowsBefore = results->Table().NumRows();
    // Calls the deletion itself with the one selected row and a count of 1, so no confirmation
    // comes into it. That R2 has no audit record at the end shows that a removal that fails is not
    // recorded as done.
    results->DeleteSelectedObjects(results->Table().GetRow(results->Table().GetSelectedRows().front()), 1);
    Deliver();
    EXPECT_EQ(results->Table().NumRows(), rowsBefore);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved, AuditorBase::MakeResultRecordKey(objects.r2)), 0);
}

// A result's and a channel's type read as their names, the run's temporary method as an untitled one, in
// the tables that list them; the rows keep the stored values, so deleting a result by its type works on.
TEST_P(ResultTablesTest, CodesAndTheRunsTemporaryMethodReadAsTheirNames)
{
    open({27});
    {
        // Changed before either table is first shown, so the first listing already reads the new
        // values.
        SqlCursor cursor(false, context->Connection());
        ASSERT_EQ(cursor.Execute("UPDATE CHROMATOGRAM SET DATATYPE = 3 WHERE ID = :id",
                                 {{"id", qint64(objects.c1)}}),
                  0);
        ASSERT_EQ(cursor.Execute("UPDATE SAMPLESET SET METHOD_NAME = '!Drummelin' WHERE ID = :id",
                                 {{"id", qint64(objects.s1)}}),
                  0);
        ASSERT_EQ(context->Connection()->Commit(), 0);
    }
    struct Cell
    {
        int viewType;
        quint32 row; // the object of the row
        int fieldId;
        const char* shown;
    };
    const Cell cells[] = {
        {5, objects.r1, 30555, "LC"}, {5, objects.r1, 30004, "PDA 3D"},   {2, objects.c1, 30004, "PDA 3D"},
        {2, objects.c2, 30004, "1"},  {5, objects.r1, 30357, "Untitled"}, {2, objects.c1, 30357, "Untitled"},
    };
    for (const Cell& cell : cells) {
        ProjectBaseTableView* view = show(cell.viewType);
        select(*view, {cell.row});
        // Guards the front() below, which needs a selected row, and makes sure that the cell read
        // belongs to the intended object.
        ASSERT_EQ(view->Table().GetSelectedRows().size(), 1u) << cell.viewType;
        EXPECT_EQ(view->Table().GetCellText(view->Table().GetSelectedRows().front(), cell.fieldId),
                  CString(cell.shown))
            << "view " << cell.viewType << ", field " << cell.fieldId;
    }
}

// The user has the same rights with which a sample set and a result set are deleted in the next
// test, so a refusal here comes from the kind of project and not from a missing right.
TEST_P(ResultTablesTest, NothingIsDeletedInAValidationProject)
{
    open({26, 27, 134}, true);
    // Each table's command is hidden there; the row deletion itself refuses as well, with the message
    // centre told of each row.
    const struct
    {
        int viewType;
        quint32 id;
        // Tells whether the object is gone. For channels the check looks at the table itself: Find
        // yields a negative number when the id is not listed.
        std::function<bool(quint32)> removed;
    } cases[] = {
        {5, objects.r1, Result::IsRemoved},
        {13, objects.rs1, ResultSet::IsRemoved},
        {11, objects.i2, InjectionDB::IsRemoved},
        {2, objects.c2, [this](quint32 id) { return shownIds(*show(2)).Find(id) < 0; }},
        {12, objects.s1, SampleSetDB::IsRemoved},
    };
    // Runs on through the cases, because the message centre keeps the earlier refusals: 1 after
    // the first table, 5 after the last. `messages` is cleared for each case, so there the count
    // stays 1.
    size_t refusals = 0;
    for (const auto& c : cases) {
        ProjectBaseTableView* view = show(c.viewType);
        EXPECT_EQ(view->DeleteState(), CommandStates::Hidden) << c.viewType;
        select(*view, {c.id});
        ASSERT_EQ(view->Table().GetSelectedRows().size(), 1u) << c.viewType;
        messages.clear();
        // Called directly, since the command is hidden and the refusal under test lies in the row
        // deletion behind it.
        view->OnDeleteRows();
        Deliver();
        EXPECT_EQ(said(IDS_DELETE_REFUSED), 1) << c.viewType;
        EXPECT_EQ(centre(unsigned(IDS_DELETE_REFUSED)), ++refusals) << c.viewType;
        EXPECT_FALSE(c.removed(c.id)) << c.viewType;
    }
}

// Rows stored without the window's knowledge serve as a probe: a table that keeps its old listing
// stays at its old count, and one that lists anew shows one row more.
TEST_P(ResultTablesTest, DeletingASampleSetMakesTheInjectionAndChannelTablesListAnew)
{
    open({26, 27, 134});
    ProjectBaseTableView* channels = show(2);
    ASSERT_EQ(channels->Table().NumRows(), 3);
    ProjectBaseTableView* injections = show(11);
    ASSERT_EQ(injections->Table().NumRows(), 2);
    ProjectBaseTableView* results = show(5);
    ASSERT_EQ(results->Table().NumRows(), 3);
    // Stored behind the tables' backs: only a table that lists anew shows them.
    quint32 injection = 0, channel = 0;
    {
        SqlConnection& connection = *context->Connection();
        ASSERT_EQ(connection.NextId(injection), 0);
        ASSERT_EQ(connection.NextId(channel), 0);
        SqlCursor cursor(false, &connection);
        ASSERT_EQ(cursor.Execute("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                                 {{"id", qint64(injection)}, {"set", qint64(objects.s1)}}),
                  0);
        ASSERT_EQ(cursor.Execute(
                      "INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE) "
                      "VALUES (:id, :inj, :set, 'Ch', 1)",
                      {{"id", qint64(channel)}, {"inj", qint64(injection)}, {"set", qint64(objects.s1)}}),
                  0);
        ASSERT_EQ(connection.Commit(), 0);
    }
    // A deleted result set leaves the channels and injections as they were listed.
    ProjectBaseTableView* resultSets = show(13);
    select(*resultSets, {objects.rs2});
    resultSets->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    ASSERT_TRUE(ResultSet::IsRemoved(objects.rs2));
    // Both counts are the old ones although the rows are stored by now, which also shows that
    // switching to a table does not refresh it.
    EXPECT_EQ(show(2)->Table().NumRows(), 3);
    EXPECT_EQ(show(11)->Table().NumRows(), 2);

    // A deleted sample set makes both list anew.
    ProjectBaseTableView* sets = show(12);
    select(*sets, {objects.s2});
    sets->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    ASSERT_TRUE(SampleSetDB::IsRemoved(objects.s2));
    // Two injections and the added one make 3; three channels and the added one make 4. C3 is
    // still counted although its sample set S2 was deleted.
    EXPECT_EQ(show(11)->Table().NumRows(), 3);
    EXPECT_EQ(show(2)->Table().NumRows(), 4);
}

// Uses a stored but unlisted injection as the probe again. The lock has to reach the channel and
// result tables, while the injection table must keep its two rows.
TEST_P(ResultTablesTest, LockingInjectionsRefreshesTheTablesThatShowTheLockButNotTheInjections)
{
    open({59, 60});
    constexpr int kLockedColumn = 30003;
    // Returns "missing" when no row has the id, so a row that vanished is not taken for an
    // unlocked one.
    const auto lockedText = [](ProjectBaseTableView& view, quint32 id) {
        for (int row = 0; row < view.Table().NumRows(); ++row)
            if (quint32(view.GetRowObjectId(view.Table().GetRow(row))) == id)
                return view.Table().GetCellText(row, kLockedColumn);
        return CString("missing");
    };
    ProjectBaseTableView* channels = show(2);
    EXPECT_EQ(lockedText(*channels, objects.c2), CString("No"));
    ProjectBaseTableView* results = show(5);
    EXPECT_EQ(lockedText(*results, objects.r2), CString("No"));
    ProjectBaseTableView* injections = show(11);
    ASSERT_EQ(injections->Table().NumRows(), 2);
    // An injection stored behind the table's back shows only when the injection table lists anew.
    {
        SqlConnection& connection = *context->Connection();
        quint32 injection = 0;
        ASSERT_EQ(connection.NextId(injection), 0);
        SqlCursor cursor(false, &connection);
        ASSERT_EQ(cursor.Execute("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                                 {{"id", qint64(injection)}, {"set", qint64(objects.s1)}}),
                  0);
        ASSERT_EQ(connection.Commit(), 0);
    }
    select(*injections, {objects.i2});
    injections->SendMessage(WM_COMMAND, ID_PROJECT_LOCK);
    Deliver();
    ASSERT_EQ(ChromDB::IsLocked(objects.c2), 1);
    // Still 2 with three injections stored: the table was not listed anew by its own lock command.
    EXPECT_EQ(injections->Table().NumRows(), 2);
    EXPECT_EQ(lockedText(*show(2), objects.c2), CString("Yes"));
    EXPECT_EQ(lockedText(*show(5), objects.r2), CString("Yes"));
    EXPECT_EQ(show(11)->Table().NumRows(), 2);

    // The channel table shows the channels it locks itself at once.
    channels = show(2);
    select(*channels, {objects.c1});
    channels->SendMessage(WM_COMMAND, ID_PROJECT_LOCK);
    Deliver();
    EXPECT_EQ(lockedText(*channels, objects.c1), CString("Yes"));
    // And so does the result table with its results' channels.
    results = show(5);
    select(*results, {objects.r1, objects.r2});
    results->SendMessage(WM_COMMAND, ID_PROJECT_UNLOCK);
    Deliver();
    EXPECT_EQ(lockedText(*results, objects.r1), CString("No"));
    EXPECT_EQ(lockedText(*results, objects.r2), CString("No"));
}

// The objects are reached by different links: V1 through its result R1, the study through the pair
// of S1 and RS1, and the method through V1's protocol. R2 is not part of V1 but belongs to RS1, so
// it still leads to the study.
TEST_P(ResultTablesTest, ResultsAndResultSetsAreViewedAsTheirValidationObjectsAndAuditRecords)
{
    open({27, 62}, true);
    // Study ST pairs S1 with RS1; validation result V1 (protocol method 9001) was made from R1.
    const quint32 study = 9101, validationResult = 9102, protocol = 9001;
    {
        SqlConnection& connection = *context->Connection();
        SqlCursor cursor(false, &connection);
        ASSERT_EQ(cursor.Execute("INSERT INTO VALIDATIONSTUDY (ID, NAME) VALUES (:id, 'ST')",
                                 {{"id", qint64(study)}}),
                  0);
        ASSERT_EQ(
            cursor.Execute("INSERT INTO VALIDATIONSTUDY_PAIR (STUDY_ID, SEQ, SAMPLESET_ID, RESULTSET_ID) "
                           "VALUES (:id, 1, :set, :rs)",
                           {{"id", qint64(study)}, {"set", qint64(objects.s1)}, {"rs", qint64(objects.rs1)}}),
            0);
        ASSERT_EQ(
            cursor.Execute(
                "INSERT INTO VALTESTRESULT (ID, NAME, STUDY_ID, PROTOCOL_ID) "
                "VALUES (:id, 'V1', :study, :protocol)",
                {{"id", qint64(validationResult)}, {"study", qint64(study)}, {"protocol", qint64(protocol)}}),
            0);
        // V1 carries the protocol's id only; the method itself is stored so that the view as
        // methods has an object to show.
        ASSERT_EQ(
            cursor.Execute("INSERT INTO METHOD (ID, NAME, TYPE, VERSION, ISCURRENT, CLASS, STORED, "
                           "STOREDBY, BODY) VALUES (:id, 'Protocol', 1, 1, 1, 'M', :stored, 'u6', :body)",
                           {{"id", qint64(protocol)},
                            {"stored", QDateTime::currentDateTime()},
                            {"body", QByteArray("p")}}),
            0);
        ASSERT_EQ(cursor.Execute("INSERT INTO VALTESTRESULT_RESULT (VALRES_ID, RES_ID) VALUES (:v, :r)",
                                 {{"v", qint64(validationResult)}, {"r", qint64(objects.r1)}}),
                  0);
        ASSERT_EQ(connection.Commit(), 0);
    }
    // Sends one view-as command for one object and returns the view type reached, the key, the ids
    // and the texts of the restriction. `messages` is cleared first, so a check after the call
    // concerns this command alone.
    const auto viewedAs = [&](int sourceType, quint32 id, UINT command) {
        ProjectBaseTableView* view = show(sourceType);
        select(*view, {id});
        messages.clear();
        view->SendMessage(WM_COMMAND, command);
        Deliver();
        Ids found;
        CString texts;
        // The restriction is a list of sets; ids and texts are gathered over all of them and the
        // ids sorted, so a case can give them as one list.
        for (int n = 0; n < document()->viewAsSets.GetSize(); ++n) {
            for (IDENT target : document()->viewAsSets[n]->ids)
                found.Add(target);
            for (const CString& text : document()->viewAsSets[n]->texts)
                texts += text;
        }
        std::sort(found.begin(), found.end());
        // Copied before the way back below, which changes the document's view type and key.
        const auto shown =
            std::tuple{document()->currentViewType, CString(document()->viewAsKey), found, texts};
        // Goes back only if the command switched tables. Where nothing was found the source table
        // is still current and there is no step to undo.
        if (document()->currentViewType != sourceType) {
            projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
            Deliver();
        }
        return shown;
    };
    const struct
    {
        int sourceType;
        quint32 id;
        UINT command;
        int target;
        const char* key;
        Ids ids;
    } cases[] = {
        {5, objects.r1, ID_VIEW_AS_VALIDATION_RESULTS, 37, "VALTESTRESULT.ID$", Ids{validationResult}},
        {5, objects.r2, ID_VIEW_AS_VALIDATION_STUDIES, 38, "VALIDATIONSTUDY.ID", Ids{study}},
        {5, objects.r1, ID_VIEW_AS_VALIDATION_METHODS, 3, "METHOD.ID", Ids{protocol}},
        {13, objects.rs1, ID_VIEW_AS_VALIDATION_RESULTS, 37, "VALTESTRESULT.ID$", Ids{validationResult}},
        {13, objects.rs1, ID_VIEW_AS_VALIDATION_STUDIES, 38, "VALIDATIONSTUDY.ID", Ids{study}},
        {13, objects.rs1, ID_VIEW_AS_VALIDATION_METHODS, 3, "METHOD.ID", Ids{protocol}},
    };
    for (const auto& c : cases) {
        const auto [type, key, ids, texts] = viewedAs(c.sourceType, c.id, c.command);
        EXPECT_EQ(type, c.target) << c.sourceType << " " << c.command;
        EXPECT_EQ(key, CString(c.key)) << c.sourceType << " " << c.command;
        EXPECT_EQ(ids, c.ids) << c.sourceType << " " << c.command;
        EXPECT_TRUE(messages.empty()) << c.sourceType << " " << c.command;
    }
    // R3 and RS2 have none: said, and the table stays.
    for (auto [sourceType, id] : {std::pair{5, objects.r3}, {13, objects.rs2}}) {
        const auto [type, key, ids, texts] = viewedAs(sourceType, id, ID_VIEW_AS_VALIDATION_RESULTS);
        // The returned type is the source's own, since no switch took place.
        EXPECT_EQ(type, sourceType);
        EXPECT_EQ(said(IDS_VIEWAS_NO_VALIDATION_RESULTS), 1);
    }
    // The audit records carry the object's key.
    for (auto [sourceType, id, key] :
         {std::tuple{5, objects.r2, AuditorBase::MakeResultRecordKey(objects.r2)},
          {13, objects.rs2, AuditorBase::MakeResultSetRecordKey(objects.rs2)}}) {
        // Audit records are restricted by text and not by ids: the one text is "=" followed by the
        // object's record key, so R2's records are asked for by its key exactly.
        const auto [type, viewKey, ids, texts] = viewedAs(sourceType, id, ID_VIEW_AS_AUDIT_TRAIL);
        EXPECT_EQ(type, 22);
        EXPECT_EQ(viewKey, CString("AUDITTRAIL.KEY"));
        EXPECT_EQ(texts, "=" + key);
    }
}

// R1 and R2 still name RS1 in RESULTSET_ID after it is removed; the result table has to list them
// all the same.
TEST_P(ResultTablesTest, DeletingAResultSetKeepsItsResults)
{
    open({27});
    ProjectBaseTableView* resultSets = show(13);
    select(*resultSets, {objects.rs1});
    resultSets->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_TRUE(ResultSet::IsRemoved(objects.rs1));
    EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved, AuditorBase::MakeResultSetRecordKey(objects.rs1)), 1);
    EXPECT_EQ(shownIds(*resultSets), Ids{objects.rs2});
    EXPECT_EQ(shownIds(*show(5)), (Ids{objects.r1, objects.r2, objects.r3}));
}

// All three rows are selected, which stand for R1, R1 and R2; the hand-off must carry two ids, not
// three.
TEST_P(ResultTablesTest, PeaksGoOnAsTheirResultsEachOnceAndAreNeverDeleted)
{
    open({27});
    ProjectBaseTableView* peaks = show(20);
    EXPECT_EQ(peaks->CopyState(), CommandStates::Hidden);
    EXPECT_EQ(peaks->GetCopyKind(), 0);
    peaks->Table().SelectAllRows();
    peaks->ReviewSelection(true);
    Deliver();
    ASSERT_EQ(reviewed.size(), 1u);
    EXPECT_EQ(reviewed[0].kind, 4);
    // Sorted in a copy, because the order in which the ids are handed on is not part of what is
    // tested.
    Ids ids = reviewed[0].ids;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (Ids{objects.r1, objects.r2}));

    // Sent as a key press to the view: the key is answered with a message, and the three rows
    // stay.
    peaks->SendMessage(WM_KEYDOWN, VK_DELETE);
    Deliver();
    EXPECT_EQ(said(IDS_DELETE_PEAKS), 1);
    EXPECT_EQ(peaks->Table().NumRows(), 3);
}

// F1 and F2 lead to I1 and I2, while F3's injection is not stored. The hand-off carries the two
// that were found and leaves the third out without a message.
TEST_P(ResultTablesTest, FractionsGoOnAsTheirInjectionsLeavingOutThoseNotFound)
{
    open({27});
    ProjectBaseTableView* fractions = show(75);
    ASSERT_EQ(fractions->Table().NumRows(), 3);
    fractions->Table().SelectAllRows();
    fractions->ReviewSelection(true);
    Deliver();
    ASSERT_EQ(reviewed.size(), 1u);
    EXPECT_EQ(reviewed[0].kind, 20);
    Ids ids = reviewed[0].ids;
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (Ids{objects.i1, objects.i2}));
    EXPECT_TRUE(messages.empty());

    fractions->SendMessage(WM_KEYDOWN, VK_DELETE);
    Deliver();
    EXPECT_EQ(said(IDS_DELETE_FRACTIONS), 1);

    // I2 is linked with S1 alone, so one sample set is expected. I1 is linked with S2 as well and
    // would not give this result.
    select(*fractions, {objects.f2});
    fractions->SendMessage(WM_COMMAND, ID_VIEW_AS_SAMPLE_SETS);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 12);
    EXPECT_EQ(shownIds(*table(12)), Ids{objects.s1});
}

// The hint takes two ways: with the result table current it is restricted in place, and with
// another table current the window switches to it first.
TEST_P(ResultTablesTest, TheResultsHintRestrictsTheResultTableOrSwitchesToIt)
{
    open({27});
    ProjectBaseTableView* results = show(5);
    // The payload carries a pointer, so the set must outlive both updates. It is reused for the
    // second one: changing set.ids is enough, as the pointer stays the same.
    CHintPayload<ViewAsSet*> payload(nullptr);
    ViewAsSet set;
    set.ids = Ids{objects.r2};
    payload.value = &set;
    // With no sender given, no view is left out of the update.
    document()->UpdateAllViews(nullptr, projecthint::kShowResults.code, &payload);
    Deliver();
    EXPECT_EQ(document()->viewAsSourceType, 19);
    EXPECT_EQ(shownIds(*results), Ids{objects.r2});

    // From another table the window switches to the results.
    show(12);
    set.ids = Ids{objects.r1, objects.r3};
    document()->UpdateAllViews(nullptr, projecthint::kShowResults.code, &payload);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 5);
    EXPECT_EQ(shownIds(*results), (Ids{objects.r1, objects.r3}));
}

// Locking a result means locking its channel. C3 stays unlocked although it was made from the same
// injection as C1, since R3 is not selected.
TEST_P(ResultTablesTest, LockingResultsLocksTheirChromatograms)
{
    open({59, 60});
    ProjectBaseTableView* results = show(5);
    select(*results, {objects.r1, objects.r2});
    results->SendMessage(WM_COMMAND, ID_PROJECT_LOCK);
    Deliver();
    // R1's injection is reprocessed by S2: said once, locked all the same.
    EXPECT_EQ(said(IDS_LOCK_PROCESS_ONLY), 1);
    EXPECT_EQ(ChromDB::IsLocked(objects.c1), 1);
    EXPECT_EQ(ChromDB::IsLocked(objects.c2), 1);
    EXPECT_EQ(ChromDB::IsLocked(objects.c3), 0);
    // The table listed its rows anew to show the locks.
    select(*results, {objects.r1, objects.r2});
    results->SendMessage(WM_COMMAND, ID_PROJECT_UNLOCK);
    Deliver();
    EXPECT_EQ(ChromDB::IsLocked(objects.c1), 0);
}

// Does not use open, since the user needs access to two projects and logs on to neither. A lock is
// asked for per project and can be cancelled for one of them, whereas one question covers the
// unlocking of both.
TEST_P(ResultTablesTest, ResultSetsOfTwoProjectsAreLockedProjectByProjectAndUnlockedAtOnce)
{
    {
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        ASSERT_EQ(User::CreateUserType(*shared, "Keeper", {3, 4, 35, 39, 59, 60}), 0);
        ASSERT_EQ(User::Create(*shared, "u7", "u7", "Keeper", Password(kUserPassword)), 0);
        for (const char* project : {"P", "R"})
            ASSERT_EQ(User::GrantProject(*shared, "u7", project), 0);
    }
    LogOn("u7");
    CreateShell();
    BrowseProject({"P", "R"});
    ASSERT_NE(document(), nullptr);
    answerDialogs();
    MultiProjectContext& multi = document()->GetMultiProjectContext();
    ResultObjects inR;
    // A project has to be added to the context before its connection is used. Both branches of the
    // conditional are objects and not copies, so the ids of P land in `objects` and those of R in
    // inR.
    for (const char* project : {"P", "R"}) {
        ASSERT_EQ(multi.Add(project), 0);
        ASSERT_NO_FATAL_FAILURE(
            addResultObjects(*multi.Connection(project), CString(project) == "P" ? objects : inR));
    }
    // Reads the lock from the sample set's row in the given project, not from the table, so it
    // holds whatever the window displays.
    const auto setLocked = [&](const char* project, quint32 set) {
        SqlCursor cursor(false, multi.Connection(project));
        EXPECT_EQ(cursor.Execute("SELECT LOCKED FROM SAMPLESET WHERE ID = :id", {{"id", qint64(set)}}), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0) != 0;
    };
    ProjectBaseTableView* resultSets = table(13);
    ASSERT_NE(resultSets, nullptr);
    // The family level shows the result sets of both projects as the tree's node would.
    document()->currentViewType = 13;
    ASSERT_EQ(resultSets->RunOrStop(), 0);
    ASSERT_EQ(resultSets->Table().NumRows(), 4);
    constexpr int kProjectColumn = 31331;
    // RS1 of each project.
    resultSets->Table().ClearSelected();
    // Project and id are compared together: ids are drawn separately in each project, so the same
    // number may stand for different result sets. For the same reason the helper `select`, which
    // knows ids only, is not used.
    for (int row = 0; row < 4; ++row) {
        const quint32 id = quint32(resultSets->GetRowObjectId(resultSets->Table().GetRow(row)));
        const CString project = resultSets->Table().GetCellText(row, kProjectColumn);
        if ((project == "P" && id == objects.rs1) || (project == "R" && id == inR.rs1))
            resultSets->Table().SelectRow(nullptr, row, true);
    }
    ASSERT_EQ(resultSets->Table().GetSelectedRows().size(), 2u);

    // Asked for P, then for R, where the person cancels: P's channels stay locked, R's are not.
    cancelAt = Resources::string(IDS_LOCK_QUESTION);
    cancelCountdown = 2;
    resultSets->SendMessage(WM_COMMAND, ID_PROJECT_LOCK);
    Deliver();
    // The question for R counts although it was cancelled, since the hook records a text before
    // answering it.
    EXPECT_EQ(said(IDS_LOCK_QUESTION), 2);
    EXPECT_EQ(said(IDS_LOCK_PROCESS_ONLY), 1);
    EXPECT_TRUE(setLocked("P", objects.s1));
    EXPECT_FALSE(setLocked("R", inR.s1));

    // Locked in both, then unlocked with one question.
    cancelAt.Empty();
    resultSets->SendMessage(WM_COMMAND, ID_PROJECT_LOCK);
    Deliver();
    ASSERT_TRUE(setLocked("R", inR.s1));
    messages.clear();
    resultSets->SendMessage(WM_COMMAND, ID_PROJECT_UNLOCK);
    Deliver();
    EXPECT_EQ(said(IDS_UNLOCK_QUESTION), 1);
    // Together with the line above this means that the single unlock question was the only thing
    // said.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(setLocked("P", objects.s1));
    EXPECT_FALSE(setLocked("R", inR.s1));
}

// Follows three links from an injection and returns to the injection table by the back command in
// between. I1 and I2 are chosen so that each answer differs from the unrestricted table.
TEST_P(ResultTablesTest, InjectionsAreViewedAsTheirFractionsResultsAndChannels)
{
    open({26});
    ProjectBaseTableView* injections = show(11);
    ASSERT_EQ(shownIds(*injections), (Ids{objects.i1, objects.i2}));
    select(*injections, {objects.i1});
    injections->SendMessage(WM_COMMAND, ID_VIEW_AS_FRACTIONS);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 75);
    EXPECT_EQ(shownIds(*table(75)), Ids{objects.f1});

    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 11);
    // I2's only fraction is gone: said, and the injections stay.
    {
        SqlCursor cursor(false, context->Connection());
        ASSERT_EQ(cursor.Execute("DELETE FROM FRACTION WHERE ID = :id", {{"id", qint64(objects.f2)}}), 0);
        ASSERT_EQ(context->Connection()->Commit(), 0);
    }
    select(*injections, {objects.i2});
    injections->SendMessage(WM_COMMAND, ID_VIEW_AS_FRACTIONS);
    Deliver();
    // Compares the whole list, so one further message would fail the test just as a missing one
    // would.
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_VIEWAS_NO_FRACTIONS)});
    ASSERT_EQ(document()->currentViewType, 11);
    EXPECT_EQ(shownIds(*injections), (Ids{objects.i1, objects.i2}));
    messages.clear();

    select(*injections, {objects.i2});
    injections->SendMessage(WM_COMMAND, ID_VIEW_AS_RESULTS);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 5);
    EXPECT_EQ(shownIds(*table(5)), Ids{objects.r2});

    // A double-click shows the injection's channels, its own and those a reprocessing made.
    projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 11);
    // The selection stands in for the first click of the double-click.
    select(*injections, {objects.i1});
    injections->DoubleClick(0, 0);
    Deliver();
    ASSERT_EQ(document()->currentViewType, 2);
    // C1 was acquired with I1 and C3 made by S2 from the same injection, so the way goes by the
    // channel's injection and not by its sample set.
    EXPECT_EQ(shownIds(*table(2)), (Ids{objects.c1, objects.c3}));
    EXPECT_TRUE(messages.empty());
}

// I2 is used because no other set reprocesses it, so the lock brings no process-only message,
// unlike a lock that takes in I1.
TEST_P(ResultTablesTest, InjectionsAreLockedWithTheirChannelsAndDeletedWithTheirAuditRecords)
{
    open({26, 59, 60});
    ProjectBaseTableView* injections = show(11);
    select(*injections, {objects.i2});
    injections->SendMessage(WM_COMMAND, ID_PROJECT_LOCK);
    Deliver();
    EXPECT_EQ(said(IDS_LOCK_INJECTIONS_QUESTION), 1);
    EXPECT_EQ(said(IDS_LOCK_PROCESS_ONLY), 0);
    EXPECT_EQ(ChromDB::IsLocked(objects.c2), 1);
    EXPECT_EQ(ChromDB::IsLocked(objects.c1), 0);
    EXPECT_EQ(auditRecords(AuditorBase::ObjectLocked, AuditorBase::MakeInjectionRecordKey(objects.i2)), 1);

    messages.clear();
    // Works on the selection made for the lock, which is still there because locking does not make
    // the injection table list anew.
    injections->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    // Injections are confirmed by an ordinary message box, which is recorded, and not by the
    // dialog used for results. C2 is locked at this point, and that does not keep I2 from being
    // deleted.
    EXPECT_EQ(said(IDS_DELETE_INJECTIONS_QUESTION), 1);
    EXPECT_EQ(said(IDS_DELETE_SOME_KEPT), 0);
    EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved, AuditorBase::MakeInjectionRecordKey(objects.i2)), 1);
    EXPECT_EQ(shownIds(*injections), Ids{objects.i1});
}

// Each test runs once per backend, so the SQL written in this suite has to be understood by both.
INSTANTIATE_TEST_SUITE_P(Backends, ResultTablesTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
