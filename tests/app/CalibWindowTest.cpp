// The calibration window: its three panes, the curve chosen in its selector and the points of that curve
// included, excluded, edited and deleted from its plot and its point table, each change fitted at once;
// a user without the right to change calibration points only looks.
#include "AppTestSupport.h"

#include <base/data/Password.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/CalPointLC.h>
#include <model/data/Calib.h>
#include <model/data/ChromDB.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <model/data/VialDB.h>
#include <processing/Proc.h>
#include <resources/calibwindow_ids.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <review/results/CAPTableView.h>
#include <review/results/CIPTableView.h>
#include <review/results/CalibFormView.h>
#include <review/results/CalibFrame.h>
#include <review/results/CalibPlotView.h>
#include <review/results/CalibPlotsTabWnd.h>
#include <review/results/CalibTableTabWnd.h>
#include <review/results/CalibVLPlotView.h>
#include <review/results/CurveRefDlg.h>
#include <review/results/DefaultPeakDlg.h>
#include <review/results/FullCalPointDialog.h>
#include <review/views/ExtractFrame.h>
#include <tests/base-data/TestDatabase.h>
#include <views/DrawDef2D.h>
#include <views/GrCalCurve.h>
#include <views/TableCellEditor.h>
#include <views/TableControl.h>

namespace {

// Column ids of the point table, used with EditCell, GetCellText and OkToEditCell. A value typed
// under the first lands in CalPoint::amount, one typed under the second in CalPoint::response.
constexpr int kAmountField = 31533;
constexpr int kResponseField = 31534;

// Curve A bends at its top level, so that leaving that point out improves the straight line's R².
const CalPoint kPointsA[] = {{101, 201, 1.0, 10.0}, {102, 202, 2.0, 20.5}, {103, 203, 4.0, 47.0}};
// The ids and amounts equal those of curve A, so the responses alone tell which curve a table or a
// fit has taken. The first response is 5.0 here and 10.0 for A.
const CalPoint kPointsB[] = {{101, 201, 1.0, 5.0}, {102, 202, 2.0, 10.0}, {103, 203, 4.0, 20.2}};

// The pointers to the document and its views stay null until open() has run, so each test calls it
// first. The fixture never deletes them. Tests run as the chemist unless they call
// logOnAsAdministrator() after open().
class CalibWindowTest : public apptest::AppTest
{
protected:
    // The review with an LC method of components A and B and its calibration in memory, then the
    // calibration window, by the main window's command. B may be quantitated with the curve of
    // `curveOfB`, unnamed peaks with that of `unknown`.
    void open(const char* curveOfB = "", const char* unknown = "")
    {
        // A failed ASSERT returns from this helper alone, not from the test. Callers therefore
        // wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with null pointers.
        ExtractFrame* review = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenReviewWithOptions({}, &review));
        doc = app->GetReviewDocument();
        ASSERT_NE(doc, nullptr);
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        // The calibration below carries the same method name, and the printed legend shows it as
        // its processing method.
        method->SetName("Assay");
        ProcMethParams params;
        for (const char* name : {"A", "B"}) {
            Component c;
            c.name = name;
            params.components.push_back(c);
        }
        // Index 1 is B, because the loop above adds A first. With open("A"), picking curve B leads
        // to the question whether to show curve A instead.
        params.components[1].curveReferenceName = curveOfB;
        params.calib.unknownComponent = unknown;
        // The parameters are a local object, so they have to be written into the method after the
        // last of them is set and before the method is handed to the document.
        params.Encode(*method);
        // The unique_ptr is empty after release(). From here on the method is reached through
        // doc->m_pProcMeth, which is also what the fits below use.
        doc->m_pProcMeth = doc->CacheProcMethod(method.release());
        auto calib = std::make_unique<Calib>();
        calib->procMethName = "Assay";
        calib->channel = "UV1";
        for (const auto& [name, points] :
             {std::pair{"A", std::begin(kPointsA)}, std::pair{"B", std::begin(kPointsB)}}) {
            CalCurve curve;
            curve.name = name;
            curve.points.assign(points, points + 3);
            // Fitted before it is stored, so that the window opens on a calibration whose curves
            // already have coefficients. A return of 0 means that the fit succeeded.
            ASSERT_EQ(Proc::CalculateCurve(curve, *doc->m_pProcMeth), 0);
            calib->curves.push_back(curve);
        }
        // The cache takes the calibration over, so the document's pointer must come from the entry
        // that Add returns and not from the moved-from calib.
        doc->m_pCalib = doc->m_calibCache.Add(std::move(calib), doc->m_pProcMeth)->GetCalib();
        // With no current curve, the window has to choose one itself. The first test expects it to
        // be curves[0].
        doc->m_pCurve = nullptr;

        frame->OnReviewSideCommand(ID_CALIBRATION_WINDOW);
        // Posted messages are delivered before the frame and its panes are looked up, so that
        // whatever opening the window has posted is done by then.
        Deliver();
        calibration = dynamic_cast<CalibFrame*>(MDIFrameWnd::FindCalibrationFrame());
        ASSERT_NE(calibration, nullptr);
        DynSplitterWnd& panes = calibration->GetSplitter();
        // The panes are found by runtime class. A missing or different pane makes the cast give
        // null, which the assertions below catch before a test uses it.
        form = dynamic_cast<CalibFormView*>(panes.GetPane(RUNTIME_CLASS(CalibFormView)));
        auto* plots = dynamic_cast<CalibPlotsTabWnd*>(panes.GetPane(RUNTIME_CLASS(CalibPlotsTabWnd)));
        auto* tables = dynamic_cast<CalibTableTabWnd*>(panes.GetPane(RUNTIME_CLASS(CalibTableTabWnd)));
        ASSERT_NE(form, nullptr);
        ASSERT_NE(plots, nullptr);
        ASSERT_NE(tables, nullptr);
        // Tabs are taken by position here: the curve plot is the first plot tab and the averages
        // table is the second table tab. Moving a tab turns the cast into null and fails the
        // assertion.
        plot = dynamic_cast<CalibPlotView*>(plots->GetTabView(0));
        points = tables->GetPointTable();
        averages = dynamic_cast<CAPTableView*>(tables->GetTabView(1));
        ASSERT_NE(plot, nullptr);
        ASSERT_NE(points, nullptr);
        ASSERT_NE(averages, nullptr);
    }

    // The administrator holds every right, that to change calibration points too.
    void logOnAsAdministrator()
    {
        // This logs on again in the context the window already uses. The window was opened as the
        // chemist, so the tests that change points afterwards also show that the right is not
        // settled when the window opens.
        const Password password(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
    }

    // A value typed into a cell of the point table and taken.
    void type(int row, int fieldId, const char* value)
    {
        // EditCell opens the editor, SetText only fills it, and CommitEdit makes the table take
        // the value. If the table refuses the cell or the value, the assertion ends the helper and
        // the caller's wrapper ends the test.
        ASSERT_TRUE(points->Table().EditCell(row, fieldId));
        ASSERT_NE(points->Table().GetEditor(), nullptr);
        points->Table().GetEditor()->SetText(value);
        ASSERT_TRUE(points->Table().CommitEdit());
    }

    CString text(UINT control) const
    {
        CString value;
        form->GetDlgItemText(int(control), value);
        return value;
    }

    // R² of curve A fitted by the engine with the points as given.
    double rSquaredOf(std::vector<CalPoint> pointsOfA) const
    {
        // The fit runs on a curve of its own with the document's method, so it uses the same
        // settings as the window and leaves the document alone. To get the value for an excluded
        // point, callers leave that point out of the list.
        CalCurve curve;
        curve.points = std::move(pointsOfA);
        double rSquared = 0.0;
        EXPECT_EQ(Proc::CalculateCurve(curve, *doc->m_pProcMeth, &rSquared), 0);
        return rSquared;
    }

    // The form is compared as text with six decimals, so differences below that precision do not
    // show in these tests.
    CString shownRSquared(double value) const
    {
        CString shown;
        shown.Format("%.6f", value);
        return shown;
    }

    // An entry whose result has peak "B" at 1.6 minutes and an unnamed, quantitated peak at 4.2 minutes;
    // the unnamed one is selected when `unnamed` says so.
    void selectPeak(bool unnamed)
    {
        // The entry and its result are created on the heap and passed to the document, whereas the
        // vial is a member of the fixture. GoogleTest calls TearDown before it destroys the
        // fixture's members, so the vial still exists while the application is being closed.
        auto* entry = new RvData;
        auto* result = new Result;
        Peak named;
        named.name = "B";
        named.retentionTime = 1.6;
        Peak other;
        other.retentionTime = 4.2;
        other.amount = 3.0;
        // The order matters because m_nSelPeak is an index into this list: 0 is B and 1 is the
        // unnamed peak.
        result->peaks = {named, other};
        entry->m_pResult = result;
        entry->m_pVial = &vial;
        entry->m_nSelPeak = unnamed ? 1 : 0;
        doc->m_entries.Add(entry);
        doc->m_pCurrentEntry = entry;
    }

    // The person picks curve `line` in the selector.
    void pickCurve(int line)
    {
        auto* selector = DYNAMIC_DOWNCAST(CComboBox, form->GetDlgItem(IDC_CALIB_CURVE));
        ASSERT_NE(selector, nullptr);
        selector->SetCurSel(line);
        // As in Windows, setting the selection from code is not a user's choice and brings no
        // notification, so the one a person's pick would cause is sent by hand.
        kw::ui::SendControlCommand(*selector, CBN_SELCHANGE);
    }

    // Answers every dialog with `answer`, noting what the curve dialogs showed.
    void answerCurveDialogs()
    {
        // The hook captures the fixture and reads `answer` when a dialog comes up. A test can
        // therefore change the answer between two picks without setting the hook again.
        AfxSetModalHook([this](CWnd& modal) {
            ++asked;
            CString peak, curve;
            if (dynamic_cast<CurveRefDlg*>(&modal) != nullptr) {
                modal.GetDlgItemText(IDC_CALIB_REFERENCE_PEAK, peak);
                modal.GetDlgItemText(IDC_CALIB_REFERENCE_CURVE, curve);
            } else if (dynamic_cast<DefaultPeakDlg*>(&modal) != nullptr) {
                modal.GetDlgItemText(IDC_CALIB_DEFAULT_PEAK_TIME, peak);
                modal.GetDlgItemText(IDC_CALIB_DEFAULT_PEAK_CURVE, curve);
            }
            // The two texts are joined as "peak / curve", for instance "B / A" when peak B is
            // offered curve A. A dialog of another kind leaves both empty but is still counted in
            // `asked`.
            shown = peak + " / " + curve;
            // The cast is unchecked, so a test using this hook has to raise only windows derived
            // from CDialog.
            static_cast<CDialog&>(modal).EndDialog(answer);
        });
    }

    int asked = 0;
    int answer = IDOK;
    CString shown;
    VialDB vial;
    // The channel test points the current entry at this object, so it is a member and not a local:
    // it has to outlive the test body, since the entry stays in the document.
    ChromDB chrom;
    ReviewDoc* doc = nullptr;
    CalibFrame* calibration = nullptr;
    CalibFormView* form = nullptr;
    CalibPlotView* plot = nullptr;
    CIPTableView* points = nullptr;
    CAPTableView* averages = nullptr;
};

TEST(CalibPaneHeights, TheFormAndThePlotsTakeTheirShareCutAndTheTablesTheRest)
{
    const struct
    {
        // The expected heights fit 40 % for the form and 27 % for the plots, each cut to a whole
        // pixel. For 999 that is 399.6 to 399 and 269.73 to 269, and the tables get 999 - 399 -
        // 269 = 331, so the three add up to the client height.
        int client, form, plots, tables;
    } cases[] = {{1000, 400, 270, 330}, {999, 399, 269, 331}, {530, 212, 143, 175}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        const CalibFrame::PaneHeights heights = CalibFrame::HeightsFor(c.client);
        EXPECT_EQ(heights.form, c.form) << c.client;
        EXPECT_EQ(heights.plots, c.plots) << c.client;
        EXPECT_EQ(heights.tables, c.tables) << c.client;
    }
}

TEST_F(CalibWindowTest, TheWindowShowsTheFirstCurveItsFitPlotAndPoints)
{
    ASSERT_NO_FATAL_FAILURE(open());
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, form->GetDlgItem(IDC_CALIB_CURVE));
    ASSERT_NE(selector, nullptr);
    ASSERT_EQ(selector->GetCount(), 2);
    EXPECT_EQ(selector->GetCurSel(), 0);
    // The current curve is a pointer into the calibration's vector of curves, so it is compared by
    // address. Adding or removing curves could leave such a pointer dangling.
    ASSERT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[0]);
    EXPECT_EQ(text(IDC_CALIB_CHANNEL), CString("UV1"));
    EXPECT_EQ(text(IDC_CALIB_POINT_COUNT), CString("3"));
    EXPECT_EQ(text(IDC_CALIB_R_SQUARED),
              shownRSquared(rSquaredOf({std::begin(kPointsA), std::end(kPointsA)})));
    ASSERT_NE(plot->GetCurveGraphic(), nullptr);
    EXPECT_EQ(plot->GetCurveGraphic()->GetPoints().size(), 3u);
    EXPECT_EQ(points->Table().NumRows(), 3);
    EXPECT_EQ(averages->Table().NumRows(), 3);
    // An LC calibration has no viscosity law.
    auto* plots =
        dynamic_cast<CalibPlotsTabWnd*>(calibration->GetSplitter().GetPane(RUNTIME_CLASS(CalibPlotsTabWnd)));
    ASSERT_NE(plots, nullptr);
    // The viscosity tab exists for an LC calibration too, where it is hidden and not removed. The
    // lookup by class still needs it.
    EXPECT_FALSE(plots->IsTabShown(plots->FindTabOfClass(RUNTIME_CLASS(CalibVLPlotView))));
}

TEST_F(CalibWindowTest, APointExcludedInThePlotIsRefittedWithoutItAndEveryViewFollows)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(logOnAsAdministrator());
    // The command toggles the flag: this call excludes the point with amount 4.0, and the same
    // call further down includes it again.
    ASSERT_TRUE(plot->ExecutePointCommand(ID_CALIB_POINT_INCLUDE, 2));

    const CalCurve& curve = doc->m_pCalib->curves[0];
    EXPECT_EQ(curve.points[2].included, 0);
    // The stale flag marks edits that have not been fitted yet. Zero here means that the command
    // has already done the fit and leaves nothing for later.
    EXPECT_EQ(doc->m_bCurveStale, 0);
    EXPECT_EQ(text(IDC_CALIB_R_SQUARED), shownRSquared(rSquaredOf({kPointsA[0], kPointsA[1]})));
    // The form counts the points taking part in the fit, so it says 2 although the excluded point
    // stays in the curve, the plot and the table.
    EXPECT_EQ(text(IDC_CALIB_POINT_COUNT), CString("2"));
    ASSERT_NE(plot->GetCurveGraphic(), nullptr);
    EXPECT_FALSE(plot->GetCurveGraphic()->GetPoints()[2].included);
    EXPECT_EQ(points->Table().GetCellText(2, CalPointLC::kIncludedField), CString("No"));

    // Back in: the fit is the one with all three points again.
    ASSERT_TRUE(plot->ExecutePointCommand(ID_CALIB_POINT_INCLUDE, 2));
    EXPECT_EQ(text(IDC_CALIB_R_SQUARED),
              shownRSquared(rSquaredOf({std::begin(kPointsA), std::end(kPointsA)})));

    // Deleted: two points remain, in the plot and the tables.
    ASSERT_TRUE(plot->ExecutePointCommand(ID_CALIB_POINT_DELETE, 0));
    EXPECT_EQ(doc->m_pCalib->curves[0].points.size(), 2u);
    EXPECT_EQ(plot->GetCurveGraphic()->GetPoints().size(), 2u);
    EXPECT_EQ(points->Table().NumRows(), 2);
    EXPECT_EQ(averages->Table().NumRows(), 2);
}

// Printed, the curve plot's legend reads each field from the calibration, else from the curve's fit; a
// field of neither keeps its name with no value, and a definition without fields prints no legend.
TEST_F(CalibWindowTest, ThePrintedLegendReadsTheCalibrationThenTheCurve)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(plot->GetDrawDef(), doc->m_pLcCalPlotDef.get());
    // A field of the vial belongs to neither the calibration nor the curve, which makes it the
    // case that prints a name without a value.
    const FieldDef& vialField = *VialDB::GetFieldDefs().GetDef(28768);
    doc->m_pLcCalPlotDef->legendFields.Append(vialField);
    // The legend is put together when printing begins and emptied when it ends. The field must be
    // appended before this call to appear in it.
    plot->OnBeginPrinting(nullptr, nullptr);
    const CString rSquared = shownRSquared(rSquaredOf({std::begin(kPointsA), std::end(kPointsA)}));
    // Method and channel come from the calibration, component and R² from the curve. The last
    // field ends in two spaces because nothing stands between the one before its value and the one
    // after it.
    EXPECT_EQ(
        plot->GetPrintLegend(),
        CString("Processing Method: Assay Channel: UV1 Component: A Coefficient of Determination (R²): ") +
            rSquared + " " + vialField.GetName(1) + ":  ");
    plot->OnEndPrinting(nullptr, nullptr);
    EXPECT_TRUE(plot->GetPrintLegend().IsEmpty());

    doc->m_pLcCalPlotDef->legendFields.clear();
    plot->OnBeginPrinting(nullptr, nullptr);
    EXPECT_TRUE(plot->GetPrintLegend().IsEmpty());
    plot->OnEndPrinting(nullptr, nullptr);
}

TEST_F(CalibWindowTest, APointPickedInThePlotIsSelectedInThePointTableAndBack)
{
    ASSERT_NO_FATAL_FAILURE(open());
    const CalCurve& curve = doc->m_pCalib->curves[0];
    // The plot is passed as the sender, which UpdateAllViews skips as in MFC. The hint thus
    // reaches the other views just as if the point had been picked in the plot.
    doc->UpdateAllViews(plot, reviewhint::kCalPointSelected, &curve.points[1]);
    EXPECT_EQ(points->Table().GetSelectedRows(), std::vector<int>{1});

    // The row selected by the hint is cleared first, so that row 2 is the only selection the plot
    // can follow.
    points->Table().ClearSelected(true, 0);
    points->Table().SelectRow(nullptr, 2, true, 0);
    ASSERT_NE(plot->GetCurveGraphic(), nullptr);
    EXPECT_EQ(plot->GetCurveGraphic()->GetSelectedPoint(), 2);
}

TEST_F(CalibWindowTest, AnEditedAmountMakesThePointManualAndIsFittedAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(logOnAsAdministrator());
    ASSERT_NO_FATAL_FAILURE(type(1, kAmountField, "2.2"));
    const CalPoint& edited = doc->m_pCalib->curves[0].points[1];
    EXPECT_DOUBLE_EQ(edited.amount, 2.2);
    EXPECT_EQ(edited.manual, 1);
    // A typed amount is no longer the one measured, so the point gives up its links to the result
    // and the chromatogram (101 and 201 for curve A's points follow this pattern as 102 and 202
    // here).
    EXPECT_EQ(edited.resultId, GetNULL_IDENT());
    EXPECT_EQ(edited.chromId, GetNULL_IDENT());
    CalPoint expected = kPointsA[1];
    expected.amount = 2.2;
    EXPECT_EQ(text(IDC_CALIB_R_SQUARED), shownRSquared(rSquaredOf({kPointsA[0], expected, kPointsA[2]})));

    // Leaving a measured point out of the fit keeps it measured.
    ASSERT_NO_FATAL_FAILURE(type(0, CalPointLC::kIncludedField, "No"));
    EXPECT_EQ(doc->m_pCalib->curves[0].points[0].included, 0);
    EXPECT_EQ(doc->m_pCalib->curves[0].points[0].manual, 0);
    EXPECT_EQ(doc->m_pCalib->curves[0].points[0].resultId, 101u);
}

TEST_F(CalibWindowTest, WithoutTheRightThePointsCannotBeChanged)
{
    ASSERT_NO_FATAL_FAILURE(open()); // the chemist holds no right to change calibration points
    EXPECT_FALSE(plot->ExecutePointCommand(ID_CALIB_POINT_INCLUDE, 0));
    EXPECT_FALSE(plot->ExecutePointCommand(ID_CALIB_POINT_DELETE, 0));
    // The field comes before the row here, the reverse of EditCell(row, fieldId). Both are plain
    // integers, so the compiler does not notice a swap.
    EXPECT_FALSE(points->OkToEditCell(kAmountField, 0));
    EXPECT_FALSE(points->OkToDeleteRow(0));
    // With a row selected, the refusals below cannot be put down to an empty selection. The copy
    // also comes before the paste, so there are copied points when the paste is refused.
    points->Table().SelectRow(nullptr, 0, true, 0);
    EXPECT_TRUE(points->ExecutePointCommand(ID_EDIT_COPY)) << "copying needs no right";
    EXPECT_FALSE(points->ExecutePointCommand(ID_EDIT_CUT));
    EXPECT_FALSE(points->ExecutePointCommand(ID_EDIT_PASTE));
    EXPECT_EQ(doc->m_pCalib->curves[0].points.size(), 3u);
    EXPECT_EQ(doc->m_pCalib->curves[0].points[0].included, 1);
}

TEST_F(CalibWindowTest, PickingAnotherCurveFitsThePendingEditsOfTheCurrentOneFirst)
{
    ASSERT_NO_FATAL_FAILURE(open());
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, form->GetDlgItem(IDC_CALIB_CURVE));
    ASSERT_NE(selector, nullptr);
    // The point is changed directly in the document and no view is told, so the fit can only come
    // from the change of curve below.
    doc->m_pCalib->curves[0].points[2].included = 0;
    doc->m_bCurveStale = 1;
    selector->SetCurSel(1);
    kw::ui::SendControlCommand(*selector, CBN_SELCHANGE);
    EXPECT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[1]);
    EXPECT_EQ(doc->m_bCurveStale, 0);
    EXPECT_EQ(text(IDC_CALIB_R_SQUARED),
              shownRSquared(rSquaredOf({std::begin(kPointsB), std::end(kPointsB)})));
    EXPECT_EQ(points->Table().NumRows(), 3);
    // Curve A was fitted without its excluded point before B became current.
    CalCurve refit = doc->m_pCalib->curves[0];
    // The copy is fitted with the same points and method as the stored curve. Equal coefficients
    // therefore show that the stored ones were computed without the excluded point.
    ASSERT_EQ(Proc::CalculateCurve(refit, *doc->m_pProcMeth), 0);
    EXPECT_EQ(doc->m_pCalib->curves[0].coefficients, refit.coefficients);
}

TEST_F(CalibWindowTest, AnAmountTheTableCannotTakeKeepsTheCurveAndTheSelector)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(logOnAsAdministrator());
    auto* selector = DYNAMIC_DOWNCAST(CComboBox, form->GetDlgItem(IDC_CALIB_CURVE));
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(points->Table().EditCell(1, kAmountField));
    // "two" is not a number, so the table cannot take the open edit. The change of curve depends
    // on that edit being taken first, and so it is called off.
    points->Table().GetEditor()->SetText("two");
    // Set so that a fit would be noticed: it would clear the flag, which is expected to be still 1
    // after the refused change.
    doc->m_bCurveStale = 1;
    selector->SetCurSel(1);
    kw::ui::SendControlCommand(*selector, CBN_SELCHANGE);
    EXPECT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[0]);
    EXPECT_EQ(selector->GetCurSel(), 0);
    EXPECT_EQ(doc->m_bCurveStale, 1);
    EXPECT_DOUBLE_EQ(doc->m_pCalib->curves[0].points[1].amount, 2.0);
    EXPECT_TRUE(points->Table().IsEditing());
}

TEST_F(CalibWindowTest, APeakWhoseComponentUsesAnotherCurveOffersThatCurveOnce)
{
    ASSERT_NO_FATAL_FAILURE(open("A"));
    selectPeak(false);
    answerCurveDialogs();
    ASSERT_NO_FATAL_FAILURE(pickCurve(1));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown, CString("B / A"));
    EXPECT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[0]) << "OK shows the curve B is quantitated with";
    // The flag says that the curve shown is not the one picked but the one it was exchanged for.
    // It is back to 0 below, when the offer is refused and B itself is shown.
    EXPECT_EQ(doc->m_bCurveChanged, 1);

    // Further choices of B keep the referenced curve and ask nothing.
    doc->UpdateAllViews(nullptr, reviewhint::kComponentSelected, CString("B"));
    doc->UpdateAllViews(nullptr, reviewhint::kSelectCurveByName, CString("B"));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[0]);

    // Picked again and refused: the picked curve stays.
    answer = IDCANCEL;
    ASSERT_NO_FATAL_FAILURE(pickCurve(1));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[1]);
    EXPECT_EQ(doc->m_bCurveChanged, 0);
}

TEST_F(CalibWindowTest, OutOfSightTheNamedCurveFollowsWithoutAskingAfterThePendingEditsAreFitted)
{
    ASSERT_NO_FATAL_FAILURE(open("A"));
    selectPeak(false);
    answerCurveDialogs();
    // While the window is minimised no question may come up. The hint below therefore leads
    // straight to curve B, although B refers to curve A.
    calibration->ShowWindow(SW_MINIMIZE);
    Deliver();
    ASSERT_TRUE(calibration->IsIconic());
    doc->m_pCalib->curves[0].points[2].included = 0;
    doc->m_bCurveStale = 1;
    doc->UpdateAllViews(nullptr, reviewhint::kSelectCurveByName, CString("B"));
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[1]);
    EXPECT_EQ(doc->m_bCurveStale, 0);
    CalCurve refit = doc->m_pCalib->curves[0];
    ASSERT_EQ(Proc::CalculateCurve(refit, *doc->m_pProcMeth), 0);
    EXPECT_EQ(doc->m_pCalib->curves[0].coefficients, refit.coefficients);
    // The point table shows B's points: an edit there changes B's.
    EXPECT_EQ(points->Table().GetCellText(0, kResponseField), CString("5.0000"));
}

TEST_F(CalibWindowTest, AnUnnamedPeakOffersTheCurveOfUnknownPeaksWithItsRetentionTime)
{
    ASSERT_NO_FATAL_FAILURE(open("", "A"));
    selectPeak(true);
    answerCurveDialogs();
    ASSERT_NO_FATAL_FAILURE(pickCurve(1));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(shown, CString("4.200 min / A"));
    EXPECT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[0]);

    // A named peak whose component uses its own curve asks nothing.
    doc->m_pCurrentEntry->m_nSelPeak = 0;
    ASSERT_NO_FATAL_FAILURE(pickCurve(1));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[1]);
}

TEST(CalibDefaultPeakText, TheRetentionTimeHasThreeDecimalsInFiveCharactersAtLeast)
{
    EXPECT_EQ(DefaultPeakDlg::PeakText(4.2), CString("4.200 min"));
    // Five characters are a minimum and not a limit: 12.34567 is rounded to 12.346, which takes
    // six, while 4.2 is filled up to 4.200.
    EXPECT_EQ(DefaultPeakDlg::PeakText(12.34567), CString("12.346 min"));
    EXPECT_EQ(DefaultPeakDlg::PeakText(0.5), CString("0.500 min"));
}

TEST_F(CalibWindowTest, PointsAppendedAndInsertedFromThePointMenuAreTypedAndFitted)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(logOnAsAdministrator());
    ASSERT_TRUE(points->ExecutePointCommand(ID_CALIB_POINT_APPEND));
    // The reference is to the curve and not to a point, so it stays valid while points are added.
    // The points themselves may move in memory, which is why they are read by index each time.
    const CalCurve& curve = doc->m_pCalib->curves[0];
    ASSERT_EQ(curve.points.size(), 4u);
    EXPECT_EQ(curve.points[3].manual, 1);
    EXPECT_TRUE(ModelDb::IsNull(curve.points[3].resultId));
    ASSERT_EQ(points->Table().NumRows(), 4);
    ASSERT_TRUE(points->Table().IsEditing()) << "the new point's amount is typed next";
    EXPECT_EQ(points->Table().EditRow(), 3);
    points->Table().GetEditor()->SetText("8");
    ASSERT_TRUE(points->Table().CommitEdit());
    // The response can be typed because the appended point is manual. The same cell of a measured
    // point is refused, as checked below for row 0.
    ASSERT_NO_FATAL_FAILURE(type(3, kResponseField, "81"));
    EXPECT_DOUBLE_EQ(curve.points[3].amount, 8.0);
    EXPECT_DOUBLE_EQ(curve.points[3].response, 81.0);
    CalPoint typed;
    typed.amount = 8.0;
    typed.response = 81.0;
    EXPECT_EQ(text(IDC_CALIB_R_SQUARED),
              shownRSquared(rSquaredOf({kPointsA[0], kPointsA[1], kPointsA[2], typed})));
    EXPECT_EQ(text(IDC_CALIB_POINT_COUNT), CString("4"));
    EXPECT_FALSE(points->OkToEditCell(kResponseField, 0)) << "a standard's response is as measured";

    // Inserted before the selected row.
    points->Table().ClearSelected(true, 0);
    // With row 1 selected the new point takes index 1, and the standard that was there, result
    // 102, moves to index 2.
    points->Table().SelectRow(nullptr, 1, true, 0);
    ASSERT_TRUE(points->ExecutePointCommand(ID_CALIB_POINT_INSERT));
    ASSERT_EQ(curve.points.size(), 5u);
    EXPECT_EQ(curve.points[1].manual, 1);
    EXPECT_EQ(curve.points[2].resultId, 102u);
}

TEST_F(CalibWindowTest, ThePointInformationListsTheCurrentCurvesPoints)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // Starts at -1, which no table can return as its row count, so a dialog that never came up is
    // not mistaken for an empty one.
    int rows = -1;
    AfxSetModalHook([&rows](CWnd& modal) {
        // A cast to a reference throws std::bad_cast for another kind of window, so an unexpected
        // dialog is not taken for this one.
        auto& dialog = dynamic_cast<FullCalPointDialog&>(modal);
        rows = dialog.GetTable() != nullptr ? dialog.GetTable()->Table().NumRows() : -1;
        dialog.EndDialog(IDOK);
    });
    // Looking needs no right.
    EXPECT_TRUE(points->ExecutePointCommand(ID_CALIB_POINT_INFORMATION));
    EXPECT_EQ(rows, 3);
    EXPECT_FALSE(points->ExecutePointCommand(ID_CALIB_POINT_APPEND));
    EXPECT_EQ(doc->m_pCalib->curves[0].points.size(), 3u);
}

TEST_F(CalibWindowTest, PointsCutFromTheTableArePastedBackAsManualPointsBeforeTheSelectedOne)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_NO_FATAL_FAILURE(logOnAsAdministrator());
    const CalCurve& curve = doc->m_pCalib->curves[0];
    points->Table().ClearSelected(true, 0);
    points->Table().SelectRow(nullptr, 2, true, 0);
    ASSERT_TRUE(points->ExecutePointCommand(ID_EDIT_CUT));
    ASSERT_EQ(curve.points.size(), 2u);
    EXPECT_EQ(text(IDC_CALIB_R_SQUARED), shownRSquared(rSquaredOf({kPointsA[0], kPointsA[1]})));

    points->Table().ClearSelected(true, 0);
    // The cut point was the last one, with amount 4.0 and response 47.0. Selecting row 0 puts it
    // back at index 0, so its new place shows that the selection decides and not its former
    // position.
    points->Table().SelectRow(nullptr, 0, true, 0);
    ASSERT_TRUE(points->ExecutePointCommand(ID_EDIT_PASTE));
    ASSERT_EQ(curve.points.size(), 3u);
    EXPECT_DOUBLE_EQ(curve.points[0].amount, 4.0);
    EXPECT_DOUBLE_EQ(curve.points[0].response, 47.0);
    EXPECT_EQ(curve.points[0].manual, 1) << "no longer the standard's point";
    EXPECT_TRUE(ModelDb::IsNull(curve.points[0].resultId));
    EXPECT_EQ(curve.points[1].resultId, 101u);
    EXPECT_EQ(text(IDC_CALIB_POINT_COUNT), CString("3"));
    EXPECT_EQ(points->Table().GetSelectedRows(), std::vector<int>{0});

    // A copied value the table would refuse refuses the whole paste, and says so.
    std::vector<CString> said;
    AfxSetModalHook([&said](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            said.push_back(box->GetText());
            box->Answer(IDOK);
        }
    });
    // The first row could be taken and the second could not. The count of three afterwards shows
    // that the values are checked before a point is added.
    EXPECT_FALSE(points->PasteRows({kAmountField, kResponseField}, {{"5", "50"}, {"six", "60"}}));
    // The hook holds a reference to the local `said`, so it is removed before that goes out of
    // scope.
    AfxSetModalHook({});
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].Find("2"), -1) << "names the copied point";
    EXPECT_EQ(curve.points.size(), 3u);
}

TEST_F(CalibWindowTest, APeakOfAnotherChannelShowsTheCurveOfThatChannelsCalibration)
{
    ASSERT_NO_FATAL_FAILURE(open("A"));
    Calib* first = doc->m_pCalib;
    auto other = std::make_unique<Calib>(*first);
    other->channel = "UV2";
    // One point fewer than in the first calibration, so a count of 2 in the form and the table can
    // only come from this one. The curve is fitted again because the copied coefficients belong to
    // three points.
    other->curves[0].points.pop_back();
    ASSERT_EQ(Proc::CalculateCurve(other->curves[0], *doc->m_pProcMeth), 0);
    CalibPlus* cached = doc->m_calibCache.Add(std::move(other), doc->m_pProcMeth);
    // Marked as changed so that the test can see the mark arrive in doc->m_bCalibModified when the
    // document switches to this calibration.
    cached->m_bModified = true;
    selectPeak(false);
    chrom.channel = "UV2";
    // Has to follow selectPeak(), which creates the current entry. The chromatogram's channel,
    // UV2, is what leads from the peak to the second calibration.
    doc->m_pCurrentEntry->m_pChromDB = &chrom;
    answerCurveDialogs();
    ASSERT_NO_FATAL_FAILURE(pickCurve(1));
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(doc->m_pCalib, cached->GetCalib()) << "the calibration of the peak's channel";
    EXPECT_EQ(doc->m_pCurve, &doc->m_pCalib->curves[0]) << "its curve of A, which B refers to";
    EXPECT_EQ(doc->m_bCurveChanged, 1);
    EXPECT_EQ(doc->m_bCalibModified, 1);
    EXPECT_EQ(text(IDC_CALIB_CHANNEL), CString("UV2"));
    EXPECT_EQ(text(IDC_CALIB_POINT_COUNT), CString("2"));
    EXPECT_EQ(points->Table().NumRows(), 2);
}

} // namespace
