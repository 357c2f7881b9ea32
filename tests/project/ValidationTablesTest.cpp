// The validation tables: studies listed only where the validation option holds, viewed as the standards
// and unknowns of their sample sets, removed only with the right to, released from their edit mark one at
// a time; validation results viewed as their own or their linked outcomes' results; and both handed to
// the validation programs by a double-click.
#include "ProjectWindowSupport.h"

#include <QDBusConnection>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <base/data/MsgBoard.h>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ModelDb.h>
#include <model/data/ValStudy.h>
#include <model/data/ValTestResult.h>
#include <model/data/ViewAsSet.h>
#include <project/DeleteItemMessageBox.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectValidationStudyTableView.h>
#include <resources/Resources.h>
#include <resources/admintables_ids.h>
#include <resources/common_ids.h>
#include <resources/objtables_ids.h>
#include <resources/projectpopups_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/validation_ids.h>
#include <resources/viewas_ids.h>
#include <set>
#include <tests/framework-automation/PeerProcess.h>
#include <views/TableInteractor.h>

namespace projecttest {
namespace {

// P's objects: sample set S1 acquired a standard (IS), an unknown (IU) and a control (IC); result set RS1
// of S1 holds RS (from IS) and RU (from IU). Study ST1 pairs S1 with RS1 and is being edited; ST2 has no
// pairs. ST1's outcomes: V1 judged RS, V2 judged RU, V3 compares V1 with V2 and holds no results of its
// own, V4 (of another type, in no study) holds nothing.
struct ValidationObjects
{
    // The ids stay 0 until seed() draws them, so a test may read them only after open() has
    // returned. They are 32 bits wide here and are widened to qint64 when bound to a statement.
    quint32 s1 = 0, is = 0, iu = 0, ic = 0, rs1 = 0, rs = 0, ru = 0;
    quint32 st1 = 0, st2 = 0, v1 = 0, v2 = 0, v3 = 0, v4 = 0;
};

// A test first calls open() with the rights it needs, then drives the window through show(),
// select() and viewAs(). The modal hook set in open() answers dialogs and collects the message
// texts, which said() and the checks on `messages` read afterwards.
class ValidationTablesTest : public ProjectWindowTest
{
protected:
    // u6 holds `rights` in P, a validation project of type 1, and opens its window in P (or at the family
    // level with P and R shown).
    void open(std::set<int> rights, const CString& logOn = "P")
    {
        {
            // The set-up of user and project runs on a connection of its own that lives just for
            // this block. It is closed again before LogOn() below opens the session under test,
            // and the cursor, declared later, is destroyed before the connection it points to.
            std::unique_ptr<SqlConnection> shared;
            ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
            // The set is passed by value, so adding the three base rights leaves the caller's set
            // alone: open({62}) creates the type with 3, 4, 39 and 62, and open({}) with just the
            // three.
            rights.insert({3, 4, 39});
            ASSERT_EQ(User::CreateUserType(*shared, "Validator", rights), 0);
            ASSERT_EQ(User::Create(*shared, "u6", "u6", "Validator", Password(kUserPassword)), 0);
            for (const char* project : {"P", "R"})
                ASSERT_EQ(User::GrantProject(*shared, "u6", project), 0);
            // Option 25 and the project type are written before the log-on to P, so the session
            // finds them in place when it starts.
            ASSERT_EQ(ProjectBase::SetOption(*shared, "P", 25, true), 0);
            SqlCursor cursor(false, shared.get());
            ASSERT_EQ(cursor.Execute("UPDATE PROJECTINFO SET TYPE = 1 WHERE NAME = 'P'"), 0);
            // Other connections see the user, the grants and the project row only once they are
            // committed, and the log-on below comes after this connection is gone.
            ASSERT_EQ(shared->Commit(), 0);
        }
        // The first log-on goes to P even when the test wants another level, because seed() writes
        // P's objects through the session's own connection. The second log-on then moves to the
        // level asked for.
        LogOn("u6", "P");
        // A fatal assertion inside seed() leaves just that function. The wrapper makes open() stop
        // as well, so no window is built on half a set of objects.
        ASSERT_NO_FATAL_FAILURE(seed(*context->Connection()));
        if (logOn != "P")
            LogOn("u6", logOn);
        CreateShell();
        // At the family level R (no validation project) is shown beside P, so the family stays focused.
        BrowseProject(logOn == "P" ? std::vector<CString>{"P"} : std::vector<CString>{"P", "R"});
        ASSERT_NE(document(), nullptr);
        // The hook stands in for the person at the screen: it records a message box's text and
        // answers at once, so no dialog waits for input. It captures `this`, as the texts go into
        // the fixture's `messages`.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                // The low four bits of the type hold the set of buttons, the higher ones the icon
                // and default button. MB_YESNO with a question icon is 0x24, and 0x24 & 0xF gives
                // 4, which is MB_YESNO, so the answer is Yes.
                box->Answer((box->GetType() & 0xF) == MB_YESNO ? IDYES : IDOK);
            } else if (auto* confirm = dynamic_cast<DeleteItemMessageBox*>(&modal)) {
                // This dialog's text is not recorded: said() counts message boxes and knows
                // nothing of a deletion confirmed here.
                confirm->EndDialog(DeleteItemMessageBox::kDelete);
            }
        });
    }

    // Rows are inserted with the referred-to row first: sample set, vials and injections, result
    // set, results, studies, pairs, outcomes. New objects should keep that order, and their ids
    // belong in the list below.
    void seed(SqlConnection& connection)
    {
        ValidationObjects& o = objects;
        // The ids are drawn before the first insert because the rows refer to one another; V3, for
        // example, stores the ids of V1 and V2 as its links.
        for (quint32* id :
             {&o.s1, &o.is, &o.iu, &o.ic, &o.rs1, &o.rs, &o.ru, &o.st1, &o.st2, &o.v1, &o.v2, &o.v3, &o.v4})
            ASSERT_EQ(connection.NextId(*id), 0);
        SqlCursor cursor(false, &connection);
        // ASSERT_EQ inside the lambda returns from the lambda alone. A failed insert is reported
        // with its SQL text, the later inserts still run, and the check around seed() in open()
        // then ends the set-up.
        const auto run = [&](const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds) {
            ASSERT_EQ(cursor.Execute(sql, binds), 0) << sql;
        };
        run("INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (:id, 'S1', 1)", {{"id", qint64(o.s1)}});
        // Standard, unknown, control.
        for (auto [injection, sampleType] : {std::pair{o.is, 2}, {o.iu, 1}, {o.ic, 7}}) {
            // A vial takes the same id as its injection, which makes them pairs: the next
            // statement can bind one :id for both ID and VIAL_ID. The sample type is stored on the
            // vial, not on the injection.
            run("INSERT INTO VIAL (ID, SAMPLESET_ID, SAMPLETYPE) VALUES (:id, :set, :type)",
                {{"id", qint64(injection)}, {"set", qint64(o.s1)}, {"type", sampleType}});
            run("INSERT INTO INJECTION (ID, SAMPLESET_ID, VIAL_ID) VALUES (:id, :set, :id)",
                {{"id", qint64(injection)}, {"set", qint64(o.s1)}});
            run("INSERT INTO INJ2SSET (INJ_ID, SSET_ID) VALUES (:id, :set)",
                {{"id", qint64(injection)}, {"set", qint64(o.s1)}});
        }
        run("INSERT INTO RESULTSET (ID, NAME, SAMPLESET_ID, CREATED) VALUES (:id, 'RS1', :set, "
            "CURRENT_TIMESTAMP)",
            {{"id", qint64(o.rs1)}, {"set", qint64(o.s1)}});
        // IS and IU get a result each and the control IC gets none, so the results of S1 are
        // exactly RS and RU.
        for (auto [result, injection] : {std::pair{o.rs, o.is}, {o.ru, o.iu}})
            run("INSERT INTO RESULT (ID, INJ_ID, SAMPLESET_ID, RESULTSET_ID, RESULT_TYPE, PROCESSED) "
                "VALUES (:id, :inj, :set, :rs, 1, CURRENT_TIMESTAMP)",
                {{"id", qint64(result)},
                 {"inj", qint64(injection)},
                 {"set", qint64(o.s1)},
                 {"rs", qint64(o.rs1)}});
        // ST1 starts with u6 as its EDIT_USER, which the test of the edit mark relies on; ST2
        // leaves the column out.
        run("INSERT INTO VALIDATIONSTUDY (ID, NAME, EDIT_USER) VALUES (:id, 'ST1', 'u6')",
            {{"id", qint64(o.st1)}});
        run("INSERT INTO VALIDATIONSTUDY (ID, NAME) VALUES (:id, 'ST2')", {{"id", qint64(o.st2)}});
        run("INSERT INTO VALIDATIONSTUDY_PAIR (STUDY_ID, SEQ, SAMPLESET_ID, RESULTSET_ID) VALUES (:id, 0, "
            ":set, :rs)",
            {{"id", qint64(o.st1)}, {"set", qint64(o.s1)}, {"rs", qint64(o.rs1)}});
        // The first tuple fixes the element type for the braced ones after it, so its zeros are
        // written as quint32 to match the link ids of V3. The study id alone is bound through
        // ModelDb::Id, because V4 passes the null id there.
        for (auto [outcome, type, study, link1, link2] :
             {std::tuple{o.v1, 1, o.st1, quint32(0), quint32(0)},
              {o.v2, 1, o.st1, quint32(0), quint32(0)},
              {o.v3, ValTestResult::kComparisonType, o.st1, o.v1, o.v2},
              {o.v4, 5, GetNULL_IDENT(), quint32(0), quint32(0)}})
            run("INSERT INTO VALTESTRESULT (ID, NAME, TYPE, STUDY_ID, LINK1_ID, LINK2_ID) "
                "VALUES (:id, 'V', :type, :study, :l1, :l2)",
                {{"id", qint64(outcome)},
                 {"type", type},
                 {"study", ModelDb::Id(study)},
                 {"l1", qint64(link1)},
                 {"l2", qint64(link2)}});
        // V3 and V4 get no row here. V3 can reach RS and RU just through its links to V1 and V2,
        // while V4 has no way to any result.
        for (auto [outcome, result] : {std::pair{o.v1, o.rs}, {o.v2, o.ru}})
            run("INSERT INTO VALTESTRESULT_RESULT (VALRES_ID, RES_ID) VALUES (:v, :r)",
                {{"v", qint64(outcome)}, {"r", qint64(result)}});
        ASSERT_EQ(connection.Commit(), 0);
    }

    // Switches the document to the table and hands back the view on its tab. The result is null
    // when that tab holds no ProjectBaseTableView, and a wrong current type is reported without
    // stopping the test, so the pointer needs a check before its first use.
    ProjectBaseTableView* show(int viewType)
    {
        document()->ShowViewAs(nullptr, viewType);
        Deliver();
        EXPECT_EQ(document()->currentViewType, viewType);
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        return dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
    }
    // Replaces the selection by the rows whose object id is in `ids`. An id the table does not
    // list is passed over silently, so a test that depends on a row should check the row count
    // first.
    static void select(ProjectBaseTableView& view, std::set<quint32> ids)
    {
        // Without clearing, a row from an earlier call would stay selected: ST1 alone after ST1
        // and ST2 would still be two studies.
        view.Table().ClearSelected();
        for (int row = 0; row < view.Table().NumRows(); ++row)
            if (ids.count(quint32(view.GetRowObjectId(view.Table().GetRow(row)))))
                view.Table().SelectRow(nullptr, row, true);
    }
    // Looks a row up by object id, so the tests do not depend on the table's sort order. It gives
    // -1 when the id is not listed.
    static int rowOf(ProjectBaseTableView& view, quint32 id)
    {
        for (int row = 0; row < view.Table().NumRows(); ++row)
            if (quint32(view.GetRowObjectId(view.Table().GetRow(row))) == id)
                return row;
        return -1;
    }

    // The view-as of `ids` in `sourceType` by `command`: the table shown, the ids it was given and the rows
    // it lists; back to the source afterwards.
    struct ViewedAs
    {
        int type = 0;
        std::set<quint32> ids;
        int rows = 0;
    };
    // The ids come from the document's view-as sets and the row count from the table on the
    // current tab, so a caller can compare what was looked up with what is listed. When the
    // command is refused, `type` is still sourceType and `rows` counts the source table.
    ViewedAs viewAs(int sourceType, std::set<quint32> ids, UINT command)
    {
        ProjectBaseTableView* view = show(sourceType);
        select(*view, ids);
        view->SendMessage(WM_COMMAND, command);
        Deliver();
        ViewedAs shown;
        shown.type = document()->currentViewType;
        // The ids of the sets are merged into one std::set, where an id found twice collapses to
        // one. The row count beside it would still show a table that listed it twice.
        for (int n = 0; n < document()->viewAsSets.GetSize(); ++n)
            for (IDENT target : document()->viewAsSets[n]->ids)
                shown.ids.insert(target);
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        if (auto* target = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(tabs->GetCurrentTab())))
            shown.rows = target->Table().NumRows();
        // A refused view-as leaves the source table in place, so there is no step of this call to
        // go back from.
        if (shown.type != sourceType) {
            projectFrame()->SendMessage(WM_COMMAND, ID_VIEW_AS_BACK);
            Deliver();
        }
        return shown;
    }

    // Compares whole texts, so it finds a message only when the box shows the resource string
    // unchanged, with nothing filled in.
    int said(kw::res::StringId id) const
    {
        return int(std::count(messages.begin(), messages.end(), Resources::string(id)));
    }

    ValidationObjects objects;
};

// One study is taken through five view-as commands, and for each the target table, the ids handed
// over and the number of rows must agree.
TEST_P(ValidationTablesTest, AStudyIsViewedAsItsObjects)
{
    open({62});
    ProjectBaseTableView* studies = show(38);
    ASSERT_NE(studies, nullptr);
    EXPECT_EQ(studies->Table().NumRows(), 2);
    const ValidationObjects& o = objects;
    const struct
    {
        UINT command;
        int target;
        std::set<quint32> ids;
    } cases[] = {
        // The controls only check the calibration: the study's injections are its standards and unknowns.
        {ID_VIEW_AS_INJECTIONS, 11, {o.is, o.iu}},
        {ID_VIEW_AS_RESULTS, 5, {o.rs, o.ru}},
        {ID_VIEW_AS_RESULT_SETS, 13, {o.rs1}},
        {ID_VIEW_AS_SAMPLE_SETS, 12, {o.s1}},
        {ID_VIEW_AS_VALIDATION_RESULTS, 37, {o.v1, o.v2, o.v3}},
    };
    // viewAs() goes back to the studies after a step, so one case does not build on another. For
    // the validation results the ids are V1, V2 and V3, hence three rows; V4 belongs to no study
    // and must be missing.
    for (const auto& c : cases) {
        const ViewedAs shown = viewAs(38, {o.st1}, c.command);
        EXPECT_EQ(shown.type, c.target) << c.command;
        EXPECT_EQ(shown.ids, c.ids) << c.command;
        EXPECT_EQ(shown.rows, int(c.ids.size())) << c.command;
    }
    // This has to be checked before ST2 is tried, because that attempt adds a message.
    EXPECT_TRUE(messages.empty());
    // A study without pairs has no sample sets: said, and the studies stay.
    EXPECT_EQ(viewAs(38, {o.st2}, ID_VIEW_AS_SAMPLE_SETS).type, 38);
    EXPECT_EQ(said(IDS_VIEWAS_NO_SAMPLE_SETS), 1);
}

// From V3 the way leads over its links to V1 and V2, from there to RS and RU, and from these
// results on to the injections IS and IU.
TEST_P(ValidationTablesTest, AValidationResultIsViewedAsItsObjectsAndLinkedResults)
{
    open({62});
    const ValidationObjects& o = objects;
    ProjectBaseTableView* outcomes = show(37);
    ASSERT_NE(outcomes, nullptr);
    EXPECT_EQ(outcomes->Table().NumRows(), 4);
    // The comparison holds no results: those of both outcomes it compares, each once.
    ViewedAs shown = viewAs(37, {o.v3}, ID_VIEW_AS_RESULTS);
    EXPECT_EQ(shown.type, 5);
    EXPECT_EQ(shown.ids, (std::set<quint32>{o.rs, o.ru}));
    EXPECT_EQ(shown.rows, 2);
    shown = viewAs(37, {o.v3}, ID_VIEW_AS_INJECTIONS);
    EXPECT_EQ(shown.ids, (std::set<quint32>{o.is, o.iu}));
    // V1 and V3 belong to the same study, so two selected outcomes must give the single id ST1.
    shown = viewAs(37, {o.v1, o.v3}, ID_VIEW_AS_VALIDATION_STUDIES);
    EXPECT_EQ(shown.type, 38);
    EXPECT_EQ(shown.ids, (std::set<quint32>{o.st1}));
    EXPECT_TRUE(messages.empty());
    // An outcome of another type without results maps to nothing; outside any study nothing is said.
    EXPECT_EQ(viewAs(37, {o.v4}, ID_VIEW_AS_RESULTS).type, 37);
    EXPECT_EQ(said(IDS_VIEWAS_NO_RESULTS), 1);
    EXPECT_EQ(viewAs(37, {o.v4}, ID_VIEW_AS_VALIDATION_STUDIES).type, 37);
    // The one message is the no-results text from the line before last; asking for the studies of
    // V4 added none.
    EXPECT_EQ(messages.size(), 1u);

    // Validation results are neither copied nor deleted here.
    context->GetProject()->auditTrail = true;
    outcomes = show(37);
    select(*outcomes, {o.v1});
    const ShownPopup popup = RightClick(*outcomes);
    ASSERT_TRUE(popup.shown);
    for (UINT absent : {UINT(ID_TABLE_DELETE_ROWS), UINT(ID_PROJECT_COPY_TO_PROJECT), UINT(ID_EDIT_COPY)})
        EXPECT_FALSE(popup.Has(absent)) << absent;
    // Compared as sets, so the order in the menu does not matter, but a missing command fails the
    // test just as an additional one does.
    EXPECT_EQ(
        std::set<UINT>(popup.viewAs.begin(), popup.viewAs.end()),
        (std::set<UINT>{ID_VIEW_AS_INJECTIONS, ID_VIEW_AS_CHANNELS, ID_VIEW_AS_RESULTS, ID_VIEW_AS_SIGN_OFFS,
                        ID_VIEW_AS_SAMPLE_SETS, ID_VIEW_AS_RESULT_SETS, ID_VIEW_AS_VALIDATION_METHODS,
                        ID_VIEW_AS_VALIDATION_STUDIES, ID_VIEW_AS_AUDIT_TRAIL}));
}

TEST_P(ValidationTablesTest, TheEditMarkIsReleasedForOneStudyOnly)
{
    open({129});
    auto* studies = dynamic_cast<ProjectValidationStudyTableView*>(show(38));
    ASSERT_NE(studies, nullptr);
    select(*studies, {objects.st1, objects.st2});
    // The state is 1 although two studies are selected: the limit to one study is applied when the
    // command runs, not when its state is asked for.
    EXPECT_EQ(studies->ValidationStudyCommandState(), 1);
    studies->SendMessage(WM_COMMAND, ID_PROJECT_RELEASE_EDIT_MARK);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_VALIDATION_ONE_STUDY)}));
    // The refused command must leave the mark as it was, not release the first of the two studies.
    EXPECT_EQ(ValStudy::IsMarkedForEdit(objects.st1), 1);

    select(*studies, {objects.st1});
    studies->SendMessage(WM_COMMAND, ID_PROJECT_RELEASE_EDIT_MARK);
    Deliver();
    EXPECT_EQ(ValStudy::IsMarkedForEdit(objects.st1), 0);
    // ST1 is selected anew so that the state is asked for a known selection; with its mark gone
    // the state drops to 0.
    select(*studies, {objects.st1});
    EXPECT_EQ(studies->ValidationStudyCommandState(), 0);
    EXPECT_EQ(messages.size(), 1u);
}

// The deletion is started at the family level and refused for P. The test then enters P to see
// that the study's outcome and pair are still there, and returns to read the refusal from the
// shared message board.
TEST_P(ValidationTablesTest, AStudyIsRemovedAtTheFamilyLevelOnlyWithTheRight)
{
    // Right 35 opens several projects at once; 105 (removing studies) is not held.
    open({35}, "CORLINTH");
    // The family context holds no validation option of its own: the person reaches the studies by their tab.
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    auto* studies =
        dynamic_cast<ProjectValidationStudyTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(38)));
    ASSERT_NE(studies, nullptr);
    // The tab was reached without show(), so the table is filled by running its query here; 0
    // means success.
    ASSERT_EQ(studies->RunOrStop(), 0);
    ASSERT_EQ(studies->Table().NumRows(), 2);
    select(*studies, {objects.st1});
    studies->OnDeleteStudies();
    Deliver();
    // The two reads below are given no connection, so the document has to be in P before they run.
    document()->SwitchToProject("P", 1);
    std::unique_ptr<ValTestResult> kept;
    EXPECT_EQ(ValTestResult::FetchPoly(objects.v1, false, kept), 0);
    Ids pairs, resultSets;
    ASSERT_EQ(ValStudy::GetViewAsCombinations(objects.st1, pairs, resultSets), 0);
    EXPECT_EQ(pairs.size(), 1u);
    document()->GoBackToCorlinth(1);
    std::vector<MsgBoard::Message> all;
    ASSERT_EQ(MsgBoard::Fetch(*context->Shared(), 0, all), 0);
    std::vector<CString> refused;
    // The refusal is filed under the string id that speaks of sample sets, also when studies are
    // removed. Comparing with a one-element list proves that there is exactly one refusal and that
    // it names P.
    for (const MsgBoard::Message& m : all)
        if (m.stringId == unsigned(IDS_DELETE_SAMPLE_SETS_NO_RIGHT.value))
            refused.push_back(m.text);
    EXPECT_EQ(refused, (std::vector<CString>{"P"}));
    EXPECT_EQ(said(IDS_DELETE_SOME_KEPT), 1);
}

TEST_P(ValidationTablesTest, AStudyIsRemovedWithItsValidationResults)
{
    open({105});
    ProjectBaseTableView* studies = show(38);
    ASSERT_NE(studies, nullptr);
    select(*studies, {objects.st1});
    // Here the command goes through the window's message routing, unlike the direct call in the
    // test at the family level. The hook answers the question with Yes.
    studies->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_EQ(said(IDS_DELETE_STUDIES_QUESTION), 1);
    std::unique_ptr<ValTestResult> gone;
    EXPECT_NE(ValTestResult::FetchPoly(objects.v1, false, gone), 0);
    // Two studies less ST1 leave one, and four outcomes less V1, V2 and V3 leave one, V4.
    EXPECT_EQ(studies->Table().NumRows(), 1);
    EXPECT_EQ(show(37)->Table().NumRows(), 1) << "only the outcome outside the study stays";
}

// Both programs are replaced by a test peer that writes the calls it receives to a log file, and
// the test reads the calls back from there.
TEST_P(ValidationTablesTest, ADoubleClickHandsTheSelectionToTheValidationPrograms)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    QTemporaryDir folder;
    const QString log = folder.filePath("calls");
    setSetting("Automation/Programs/Harlind", kwtest::peerExecutable());
    setSetting("Automation/Programs/Morrant", kwtest::peerExecutable());
    // A started process inherits the environment, so the name of the log file must be set before a
    // double-click starts the peer.
    qputenv("KW_TESTPEER_RECORD_FILE", log.toLocal8Bit());
    open({});
    const ValidationObjects& o = objects;

    ProjectBaseTableView* studies = show(38);
    ASSERT_NE(studies, nullptr);
    // The manager takes one study at a time.
    select(*studies, {o.st1, o.st2});
    // Set again before the second program is tried, since a process gets its copy of the
    // environment when it starts.
    qputenv("KW_TESTPEER_RECORD", "ValidationCenter");
    studies->DoubleClick(rowOf(*studies, o.st1), 0);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_VALIDATION_ONE_STUDY)}));
    select(*studies, {o.st1});
    studies->DoubleClick(rowOf(*studies, o.st1), 0);
    // Exactly two lines also prove that the refused double-click on two studies called nothing.
    EXPECT_EQ(recorded(log, 2),
              (QList<QByteArray>{"ValCtrData 52 " + QByteArray::number(o.st1), "SetVisible true"}));

    ProjectBaseTableView* outcomes = show(37);
    ASSERT_NE(outcomes, nullptr);
    select(*outcomes, {o.v1, o.v3});
    qputenv("KW_TESTPEER_RECORD", "ValidationResult");
    outcomes->DoubleClick(rowOf(*outcomes, o.v1), 0);
    const QList<QByteArray> lines = recorded(log, 4);
    ASSERT_EQ(lines.size(), 4);
    // The third word of the line holds the ids separated by commas. They are compared as a set, so
    // the order in which the selection is sent is left open.
    const QList<QByteArray> ids = lines[2].split(' ').value(2).split(',');
    EXPECT_EQ(lines[2].left(16), "ValResultData 51");
    EXPECT_EQ(std::set<QByteArray>(ids.begin(), ids.end()),
              (std::set<QByteArray>{QByteArray::number(o.v1), QByteArray::number(o.v3)}));
    EXPECT_EQ(lines[3], "SetVisible true");
    EXPECT_EQ(messages.size(), 1u);
    // The environment belongs to the whole process, so these values would otherwise reach the
    // tests that run after this one.
    qunsetenv("KW_TESTPEER_RECORD");
    qunsetenv("KW_TESTPEER_RECORD_FILE");
}

// Only the outside validation program writes studies and their results: an empty table says there are
// none, and a table with rows says nothing over them.
TEST_P(ValidationTablesTest, EmptyValidationTablesSaySo)
{
    open({});
    // Gives the text laid over the grid, or an empty string when there is no label or it is
    // hidden. isHidden() looks at the label's own state, so a tab that is not in front does not
    // count as hidden.
    const auto emptyText = [](ProjectBaseTableView& view) {
        const auto* label = view.Table().Grid()->viewport()->findChild<QLabel*>();
        return label && !label->isHidden() ? label->text() : QString();
    };
    ProjectBaseTableView* outcomes = show(37);
    ProjectBaseTableView* studies = show(38);
    ASSERT_EQ(studies->Table().NumRows(), 2);
    EXPECT_EQ(emptyText(*studies), QString());
    SqlCursor cursor(false, context->Connection());
    // Tables that refer to others are emptied first, so no remaining row points at a deleted one.
    for (const char* table :
         {"VALTESTRESULT_RESULT", "VALTESTRESULT", "VALIDATIONSTUDY_PAIR", "VALIDATIONSTUDY"})
        ASSERT_EQ(cursor.Execute(QStringLiteral("DELETE FROM %1").arg(table)), 0);
    ASSERT_EQ(context->Connection()->Commit(), 0);
    // The table keeps the rows it has loaded, so the query must run again before the deletion
    // shows.
    ASSERT_EQ(studies->RunOrStop(), 0);
    EXPECT_EQ(studies->Table().NumRows(), 0);
    EXPECT_EQ(emptyText(*studies), Resources::string(IDS_NO_VALIDATION_STUDIES).toQString());
    show(37);
    ASSERT_EQ(outcomes->RunOrStop(), 0);
    EXPECT_EQ(outcomes->Table().NumRows(), 0);
    EXPECT_EQ(emptyText(*outcomes), Resources::string(IDS_NO_VALIDATION_RESULTS).toQString());
}

INSTANTIATE_TEST_SUITE_P(Backends, ValidationTablesTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
