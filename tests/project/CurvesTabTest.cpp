// The curves tab: which of its three tables shows by edition, preference mode, project options and an
// arriving view-as; calibrations removed whole from any of their curves, refused while current results
// use them; light-scattering calibrations removed without a question of their own.
#include "ProjectWindowSupport.h"

#include <algorithm>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/ModalHook.h>
#include <project/DeleteItemMessageBox.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectHints.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectCurveFormView.h>
#include <resources/Resources.h>
#include <resources/curves_ids.h>
#include <resources/resulttables_ids.h>
#include <resources/viewas_ids.h>

namespace projecttest {
namespace {

// Calibration A has curves A1-A3 and B has B1, used by the current result RB; C has C1 and D D1-D2. Result R1
// made a point of A1 and went into light-scattering calibration L1.
struct CurveObjects
{
    quint32 a = 0, b = 0, c = 0, d = 0, a1 = 0, a2 = 0, a3 = 0, b1 = 0, c1 = 0, d1 = 0, d2 = 0, r1 = 0,
            rb = 0, l1 = 0;
};

class CurvesTabTest : public ProjectWindowTest
{
protected:
    // u6 with the right to remove calibrations in P, which has `options`, logged on there with the window
    // open in this edition; the curves tab holds the form.
    void open(bool editionTwo, const std::set<int>& options)
    {
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        ASSERT_EQ(User::CreateUserType(*shared, "Calibrator", {3, 4, 39, 68}), 0);
        ASSERT_EQ(User::Create(*shared, "u6", "u6", "Calibrator", Password(kUserPassword)), 0);
        ASSERT_EQ(User::GrantProject(*shared, "u6", "P"), 0);
        for (int option : options)
            ASSERT_EQ(ProjectBase::SetOption(*shared, "P", option, true), 0);
        Environment::SetTolvane(editionTwo);
        app->m_curveFormSwitch = 1;
        ProjectCurveFormView::preferenceMode = [this] { return std::optional<int>(mode); };
        LogOn("u6", "P");
        ASSERT_NO_FATAL_FAILURE(addObjects());
        CreateShell();
        BrowseProject();
        ASSERT_NE(document(), nullptr);
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                captions.push_back(box->GetCaption());
                const bool no = box->GetText() == noAt;
                const UINT buttons = box->GetType() & 0xF;
                box->Answer(buttons == MB_YESNO ? (no ? IDNO : IDYES) : no ? IDCANCEL : IDOK);
            } else if (auto* confirm = dynamic_cast<DeleteItemMessageBox*>(&modal)) {
                ++rowsAsked;
                confirm->EndDialog(DeleteItemMessageBox::kDelete);
            }
        });
    }
    void TearDown() override
    {
        Environment::SetTolvane(true);
        ProjectWindowTest::TearDown();
    }
    void execute(const char* sql, std::initializer_list<std::pair<const char*, QVariant>> binds)
    {
        SqlCursor cursor(false, context->Connection());
        ASSERT_EQ(cursor.Execute(sql, binds), 0) << sql;
        ASSERT_EQ(context->Connection()->Commit(), 0);
    }
    void addObjects()
    {
        SqlConnection& connection = *context->Connection();
        for (quint32* id :
             {&o.a, &o.b, &o.c, &o.d, &o.a1, &o.a2, &o.a3, &o.b1, &o.c1, &o.d1, &o.d2, &o.r1, &o.rb, &o.l1})
            ASSERT_EQ(connection.NextId(*id), 0);
        for (quint32 calib : {o.a, o.b, o.c, o.d})
            execute("INSERT INTO CALIB (ID, PROCMETH_ID, PROCMETH_NAME, CREATED) VALUES (:id, 1, 'PM', "
                    "CURRENT_TIMESTAMP)",
                    {{"id", qint64(calib)}});
        for (auto [curve, calib] : {std::pair{o.a1, o.a},
                                    {o.a2, o.a},
                                    {o.a3, o.a},
                                    {o.b1, o.b},
                                    {o.c1, o.c},
                                    {o.d1, o.d},
                                    {o.d2, o.d}})
            execute("INSERT INTO CALCURVE (ID, CALIB_ID, NAME) VALUES (:id, :calib, 'K')",
                    {{"id", qint64(curve)}, {"calib", qint64(calib)}});
        for (auto [result, calib] : {std::pair{o.r1, GetNULL_IDENT()}, {o.rb, o.b}})
            execute(
                "INSERT INTO RESULT (ID, CALIB_ID, RESULT_TYPE, PROCESSED) VALUES (:id, :calib, 1, "
                "CURRENT_TIMESTAMP)",
                {{"id", qint64(result)}, {"calib", calib == GetNULL_IDENT() ? QVariant() : qint64(calib)}});
        execute("INSERT INTO CALPOINT (CURVE_ID, POINT_NO, RESULT_ID, AMOUNT, RESPONSE) VALUES (:id, 1, "
                ":res, 1, 1)",
                {{"id", qint64(o.a1)}, {"res", qint64(o.r1)}});
        execute("INSERT INTO LSCALIB (ID, RES_ID) VALUES (:id, :res)",
                {{"id", qint64(o.l1)}, {"res", qint64(o.r1)}});
    }
    ProjectCurveFormView* form() const
    {
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        return dynamic_cast<ProjectCurveFormView*>(tabs->GetTabView(document()->TabIndexOfDbClass(7)));
    }
    // Shows the tab of the view type as a tab click does.
    void show(int viewType)
    {
        document()->ShowViewAs(nullptr, viewType);
        Deliver();
    }
    int shownType() const
    {
        ProjectBaseTableView* table = form()->GetShownTable();
        return table != nullptr ? table->GetViewType() : 0;
    }
    CWnd& button(UINT id) const { return *form()->GetDlgItem(int(id)); }
    static Ids shownIds(ProjectBaseTableView& view)
    {
        Ids ids;
        for (int row = 0; row < view.Table().NumRows(); ++row)
            ids.Add(IDENT(view.GetRowObjectId(view.Table().GetRow(row))));
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    static void select(ProjectBaseTableView& view, std::initializer_list<quint32> ids)
    {
        view.Table().ClearSelected();
        for (quint32 id : ids)
            for (int row = 0; row < view.Table().NumRows(); ++row)
                if (quint32(view.GetRowObjectId(view.Table().GetRow(row))) == id)
                    view.Table().SelectRow(nullptr, row, true);
    }
    // The audit records of the action, of the object of `key` when it is given.
    qint64 auditRecords(int action, const CString& key = CString()) const
    {
        SqlCursor cursor(false, context->Connection());
        if (key.IsEmpty())
            EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action",
                                     {{"action", action}}),
                      0);
        else
            EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM AUDITTRAIL WHERE ACTION = :action AND KEY = :key",
                                     {{"action", action}, {"key", key.toQString()}}),
                      0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    }
    int said(const CString& text) const { return int(std::count(messages.begin(), messages.end(), text)); }

    CurveObjects o;
    int mode = 0;
    std::vector<CString> messages, captions;
    CString noAt; // the message answered No (or Cancel)
    int rowsAsked = 0;
};

TEST_P(CurvesTabTest, TheEditionAndItsPreferenceModeChooseTheTable)
{
    open(true, {});
    show(7);
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(shownType(), 7);
    EXPECT_EQ(document()->currentViewType, 7);
    EXPECT_FALSE(button(IDC_CURVES_MWD).IsWindowVisible());
    EXPECT_FALSE(button(IDC_CURVES_LS).IsWindowVisible());

    // Mode 1 offers the MWD curves; choosing them shows them and the document remembers it.
    mode = 1;
    document()->UpdateAllViews(nullptr, projecthint::kCurveKind.code);
    EXPECT_TRUE(button(IDC_CURVES_MWD).IsWindowVisible());
    EXPECT_FALSE(button(IDC_CURVES_LS).IsWindowVisible());
    form()->SendMessage(WM_COMMAND, IDC_CURVES_MWD);
    Deliver();
    EXPECT_EQ(shownType(), 9);
    EXPECT_EQ(std::vector<int>({document()->curveLC, document()->curveMWD, document()->curveLS}),
              std::vector<int>({0, 1, 0}));

    // Back to mode 0: the calibration curves, and no MWD button.
    mode = 0;
    document()->UpdateAllViews(nullptr, projecthint::kCurveKind.code);
    Deliver();
    EXPECT_EQ(shownType(), 7);
    EXPECT_FALSE(button(IDC_CURVES_MWD).IsWindowVisible());
}

TEST_P(CurvesTabTest, TheProjectOptionsLimitTheChoiceOutsideTheEdition)
{
    open(false, {11});
    show(7);
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(shownType(), 7);
    EXPECT_TRUE(button(IDC_CURVES_LS).IsWindowEnabled());
    EXPECT_FALSE(button(IDC_CURVES_MWD).IsWindowEnabled());
    // Without GPC the MWD table has no filter to list curves by; option 11 gives the LS table its own.
    EXPECT_TRUE(form()->m_tables[ProjectCurveFormView::kMwdCurves]->GetViewFilter().columns.empty());
    EXPECT_FALSE(form()->m_tables[ProjectCurveFormView::kLsCalibrations]->GetViewFilter().columns.empty());

    // MWD curves remembered without their options: the calibration curves instead.
    show(5);
    form()->m_choices[ProjectCurveFormView::kMwdCurves] = 1;
    form()->m_choices[ProjectCurveFormView::kLcCurves] = 0;
    show(7);
    EXPECT_EQ(shownType(), 7);
    EXPECT_EQ(document()->currentViewType, 7);

    // Without any curve option only the calibration curves are left.
    show(5);
    form()->m_choices[ProjectCurveFormView::kLsCalibrations] = 1;
    form()->m_choices[ProjectCurveFormView::kLcCurves] = 0;
    context->GetProject()->options.erase(11);
    show(7);
    EXPECT_EQ(shownType(), 7);
    EXPECT_FALSE(button(IDC_CURVES_LS).IsWindowEnabled());
    EXPECT_FALSE(button(IDC_CURVES_MWD).IsWindowEnabled());
}

TEST_P(CurvesTabTest, AViewAsFromResultsShowsTheTableOfItsKey)
{
    open(false, {3, 11});
    show(7);
    EXPECT_EQ(shownType(), 7);
    show(5);
    ProjectBaseTableView* results =
        dynamic_cast<ProjectBaseTableView*>(objectView()->GetTabWnd()->GetCurrentView());
    ASSERT_NE(results, nullptr);
    select(*results, {o.r1});
    results->SendMessage(WM_COMMAND, ID_VIEW_AS_LS_CALIBRATIONS);
    Deliver();
    ASSERT_EQ(shownType(), 33);
    EXPECT_EQ(shownIds(*form()->GetShownTable()), Ids{o.l1});

    // Back in the results, Run lists them all again.
    show(5);
    results->RunOrStop();
    Deliver();
    select(*results, {o.r1});
    results->SendMessage(WM_COMMAND, ID_VIEW_AS_CALIBRATION_CURVES);
    Deliver();
    ASSERT_EQ(shownType(), 7);
    EXPECT_EQ(shownIds(*form()->GetShownTable()), Ids{o.a1});
}

TEST_P(CurvesTabTest, ACurveTakesItsWholeCalibrationAfterTheQuestion)
{
    open(false, {11});
    show(7);
    ProjectBaseTableView* curves = form()->GetShownTable();
    ASSERT_EQ(shownIds(*curves), (Ids{o.a1, o.a2, o.a3, o.b1, o.c1, o.d1, o.d2}));

    // No: nothing but the command's own record.
    const qint64 commands = auditRecords(0);
    noAt = Resources::string(IDS_DELETE_CURVES_QUESTION);
    select(*curves, {o.a1, o.a2, o.a3});
    curves->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_EQ(rowsAsked, 0);
    EXPECT_EQ(shownIds(*curves), (Ids{o.a1, o.a2, o.a3, o.b1, o.c1, o.d1, o.d2}));
    EXPECT_EQ(auditRecords(0), commands + 1);
    EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved), 0);

    // Yes with both of D's curves selected: both rows go after one row's question.
    noAt = CString();
    select(*curves, {o.d1, o.d2});
    curves->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_EQ(rowsAsked, 1);
    EXPECT_EQ(shownIds(*curves), (Ids{o.a1, o.a2, o.a3, o.b1, o.c1}));
    EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved, AuditorBase::MakeCalibrationRecordKey(o.d)), 1);

    // All three of A's curves selected: A1 takes the other two out of the table unasked; C1, selected below
    // them, is still asked and goes.
    select(*curves, {o.a1, o.a2, o.a3, o.c1});
    curves->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_EQ(rowsAsked, 3);
    EXPECT_EQ(shownIds(*curves), Ids{o.b1});
    EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved, AuditorBase::MakeCalibrationRecordKey(o.a)), 1);
    EXPECT_EQ(auditRecords(AuditorBase::ObjectRemoved, AuditorBase::MakeCalibrationRecordKey(o.c)), 1);
    EXPECT_EQ(said(Resources::string(IDS_DELETE_CURVES_QUESTION)), 3);
}

TEST_P(CurvesTabTest, RefusedRemovalsKeepTheirRowsAndSaySo)
{
    open(false, {11});
    show(7);
    ProjectBaseTableView* curves = form()->GetShownTable();
    // B is used by a current result; Cancel there leaves C unasked.
    const CString inUse = Resources::format(IDS_DELETE_CURVE_IN_USE, CString(QString::number(o.b1)));
    noAt = inUse;
    select(*curves, {o.b1, o.c1});
    curves->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_EQ(said(inUse), 1);
    EXPECT_EQ(captions.back(), Resources::string(IDS_DELETE_CURVES_CAPTION));
    EXPECT_EQ(rowsAsked, 1);
    EXPECT_EQ(shownIds(*curves), (Ids{o.a1, o.a2, o.a3, o.b1, o.c1, o.d1, o.d2}));

    // A database error keeps the row and is said, instead of counting the curve deleted.
    execute("DROP TABLE CALPOINT", {});
    messages.clear();
    select(*curves, {o.c1});
    curves->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    EXPECT_EQ(shownIds(*curves), (Ids{o.a1, o.a2, o.a3, o.b1, o.c1, o.d1, o.d2}));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_TRUE(messages.back().toQString().startsWith(
        Resources::format(IDS_DELETE_CALIBRATION_FAILED, 0).toQString().section('(', 0, 0)));

    // The light-scattering calibration: no question of its own, no command record; removed behind the
    // table's back, it answers 1 and keeps its row.
    form()->SendMessage(WM_COMMAND, IDC_CURVES_LS);
    Deliver();
    ProjectBaseTableView* calibrations = form()->GetShownTable();
    ASSERT_EQ(calibrations->GetViewType(), 33);
    ASSERT_EQ(shownIds(*calibrations), Ids{o.l1});
    execute("DELETE FROM LSCALIB WHERE ID = :id", {{"id", qint64(o.l1)}});
    messages.clear();
    const qint64 commands = auditRecords(0);
    select(*calibrations, {o.l1});
    calibrations->SendMessage(WM_COMMAND, ID_PROJECT_DELETE);
    Deliver();
    const CString refused =
        Resources::format(IDS_DELETE_LS_CALIBRATION_REFUSED, CString(QString::number(o.l1)));
    EXPECT_EQ(messages, std::vector<CString>{refused});
    EXPECT_EQ(captions.back(), Resources::string(IDS_DELETE_LS_CALIBRATION_CAPTION));
    EXPECT_EQ(auditRecords(0), commands);
}

TEST_P(CurvesTabTest, ADoubleClickWithAnActionCurvesCannotServeSaysSo)
{
    open(false, {11});
    show(7);
    ProjectBaseTableView* curves = form()->GetShownTable();
    select(*curves, {o.a1});
    curves->DoubleClick(0, 0);
    EXPECT_TRUE(messages.empty());
    document()->action = 2;
    curves->DoubleClick(0, 0);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_CURVES_ACTION_NOT_OFFERED)});
}

TEST_P(CurvesTabTest, TheCurvesTabIsCheckedAndWaitsWhileAQueryRuns)
{
    open(false, {3, 11});
    show(7);
    struct TabUI : CTestCmdUI
    {
        void SetCheck(int check) override { m_check = check; }
        int m_check = -1;
    };
    const auto tabState = [](ProjectBaseTableView& table) {
        TabUI ui;
        ui.m_nID = ID_VIEW_CURVES;
        ui.DoUpdate(&table, FALSE);
        return std::pair{bool(ui.m_bEnabled), ui.m_check};
    };
    // Each of the form's tables answers for the tab while it is shown.
    for (UINT button : {UINT(IDC_CURVES_MWD), UINT(IDC_CURVES_LS), UINT(IDC_CURVES_LC)}) {
        form()->SendMessage(WM_COMMAND, button);
        Deliver();
        ProjectBaseTableView* table = form()->GetShownTable();
        ASSERT_NE(table, nullptr) << button;
        EXPECT_EQ(tabState(*table), (std::pair{true, 1})) << button;
        document()->queryRunning = 1;
        EXPECT_EQ(tabState(*table), (std::pair{false, 0})) << button;
        document()->queryRunning = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CurvesTabTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
