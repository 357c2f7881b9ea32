// The calibration window with a GPC calibration: what a typed molar mass, intrinsic viscosity,
// Mark-Houwink constant or retention volume gives a standard's point, the values it cannot give, the
// viscosity columns of a conventional calibration, and the viscosity-law plot with its point menu.
#include "AppTestSupport.h"

#include <base/data/FieldDef.h>
#include <base/data/Password.h>
#include <cmath>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/CalPointGPC.h>
#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <processing/Proc.h>
#include <resources/app_ids.h>
#include <resources/calibwindow_ids.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/results/CIPTableView.h>
#include <review/results/CalibFrame.h>
#include <review/results/CalibPlotView.h>
#include <review/results/CalibPlotsTabWnd.h>
#include <review/results/CalibTableTabWnd.h>
#include <review/results/CalibVLPlotView.h>
#include <review/views/ExtractFrame.h>
#include <tests/base-data/TestDatabase.h>
#include <views/GrCalCurve.h>
#include <views/GrVLCalCurve.h>
#include <views/TableCellEditor.h>

namespace {

constexpr double kUnset = FieldDef::kUnsetDouble;

class CalibGpcPointsTest : public apptest::AppTest
{
protected:
    // The review with a GPC method of that calibration kind and flow, its calibration of four narrow
    // standards in memory (the first three with intrinsic viscosities after K = 0.01, alpha = 0.7), then
    // the calibration window by the main window's command; as the administrator, who may change points,
    // unless `mayEdit` says otherwise.
    void open(int kind, double flowRate, bool mayEdit = true)
    {
        ExtractFrame* review = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenReviewWithOptions({}, &review));
        doc = app->GetReviewDocument();
        ASSERT_NE(doc, nullptr);
        auto method = std::make_unique<ProcMethGPC>();
        method->SetName("Polystyrene");
        method->calibrationKind = kind;
        method->fitType = ProcMethGPC::kFitLinear;
        method->flowRate = flowRate;
        doc->m_pProcMeth = doc->CacheProcMethod(method.release());
        auto calib = std::make_unique<Calib>();
        calib->procMethName = "Polystyrene";
        calib->channel = "RI";
        CalCurve curve;
        curve.k = 1.4e-4; // polystyrene, for the universal calibration
        curve.alpha = 0.7;
        const double standards[][2] = {{200000.0, 10.0}, {50000.0, 11.0}, {10000.0, 12.1}, {2000.0, 13.0}};
        for (const auto& [m, rt] : standards) {
            curve.points.push_back(CalPoint{300, 400, m, rt});
            if (curve.points.size() < 4)
                curve.points.back().viscosity = 0.01 * std::pow(m, 0.7);
        }
        ASSERT_EQ(Proc::CalculateCurve(curve, *doc->m_pProcMeth), 0);
        calib->curves.push_back(curve);
        doc->m_pCalib = doc->m_calibCache.Add(std::move(calib), doc->m_pProcMeth)->GetCalib();
        doc->m_pCurve = nullptr;

        frame->OnReviewSideCommand(ID_CALIBRATION_WINDOW);
        Deliver();
        auto* calibration = dynamic_cast<CalibFrame*>(MDIFrameWnd::FindCalibrationFrame());
        ASSERT_NE(calibration, nullptr);
        auto* tables = dynamic_cast<CalibTableTabWnd*>(
            calibration->GetSplitter().GetPane(RUNTIME_CLASS(CalibTableTabWnd)));
        ASSERT_NE(tables, nullptr);
        points = tables->GetPointTable();
        ASSERT_NE(points, nullptr);
        ASSERT_EQ(points->Table().NumRows(), 4);
        plots = dynamic_cast<CalibPlotsTabWnd*>(
            calibration->GetSplitter().GetPane(RUNTIME_CLASS(CalibPlotsTabWnd)));
        ASSERT_NE(plots, nullptr);
        law = dynamic_cast<CalibVLPlotView*>(
            plots->GetTabView(plots->FindTabOfClass(RUNTIME_CLASS(CalibVLPlotView))));
        ASSERT_NE(law, nullptr);
        if (mayEdit) {
            const Password password(testdb::kAdminPassword);
            ASSERT_EQ(context->LogOn("", "DEMO", "admin", &password), 0);
        }
    }

    void type(int row, int fieldId, const char* value)
    {
        ASSERT_TRUE(points->Table().EditCell(row, fieldId)) << fieldId;
        ASSERT_NE(points->Table().GetEditor(), nullptr);
        points->Table().GetEditor()->SetText(value);
        ASSERT_TRUE(points->Table().CommitEdit()) << fieldId;
    }

    const CalPoint& point(int index) const
    {
        return doc->m_pCalib->curves.at(0).points.at(std::size_t(index));
    }

    bool lawTabShown() const
    {
        return plots->IsTabShown(plots->FindTabOfClass(RUNTIME_CLASS(CalibVLPlotView))) != FALSE;
    }

    ReviewDoc* doc = nullptr;
    CIPTableView* points = nullptr;
    CalibPlotsTabWnd* plots = nullptr;
    CalibVLPlotView* law = nullptr;
};

TEST_F(CalibGpcPointsTest, TypedValuesGiveLogMTheHydrodynamicVolumeAndTheRetentionTime)
{
    ASSERT_NO_FATAL_FAILURE(open(2, 0.5));
    ASSERT_NO_FATAL_FAILURE(type(1, CalPointGPC::kKField, "0.01"));
    ASSERT_NO_FATAL_FAILURE(type(1, CalPointGPC::kAlphaField, "0.7"));
    ASSERT_NO_FATAL_FAILURE(type(1, CalPointGPC::kMolarMassField, "100000"));
    EXPECT_DOUBLE_EQ(point(1).logM, 5.0);
    const double markHouwink = 0.01 * std::pow(100000.0, 1.7);
    EXPECT_NEAR(point(1).hv, markHouwink, markHouwink * 1e-12);
    EXPECT_NEAR(point(1).logHv, std::log10(markHouwink), 1e-12);
    EXPECT_EQ(point(1).manual, 1);
    EXPECT_EQ(point(1).resultId, GetNULL_IDENT());

    // The viscosity replaces the constants.
    ASSERT_NO_FATAL_FAILURE(type(1, CalPointGPC::kViscosityField, "0.5"));
    EXPECT_EQ(point(1).k, kUnset);
    EXPECT_EQ(point(1).alpha, kUnset);
    EXPECT_DOUBLE_EQ(point(1).hv, 50000.0);
    EXPECT_DOUBLE_EQ(point(1).logHv, std::log10(50000.0));

    // A volume at half a millilitre a minute takes twice as many minutes; the curve is fitted to it.
    ASSERT_NO_FATAL_FAILURE(type(2, CalPointGPC::kRetentionVolumeField, "6.2"));
    EXPECT_DOUBLE_EQ(point(2).response, 12.4);
    CalCurve expected = doc->m_pCalib->curves[0];
    ASSERT_EQ(Proc::CalculateCurve(expected, *doc->m_pProcMeth), 0);
    EXPECT_EQ(doc->m_pCalib->curves[0].coefficients, expected.coefficients);

    // Leaving a measured point out of the viscosity law keeps it measured.
    ASSERT_NO_FATAL_FAILURE(type(3, CalPointGPC::kViscosityIncludedField, "No"));
    EXPECT_EQ(point(3).viscosityIncluded, 0);
    EXPECT_EQ(point(3).manual, 0);
}

TEST_F(CalibGpcPointsTest, AValueWithoutUsableInputsLeavesTheDerivedCellsAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(open(2, 0.0)); // the method gives no flow
    // A molar mass the fit cannot take is said by the fit; the point keeps its derived values.
    int said = 0;
    AfxSetModalHook([&said](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            ++said;
            box->Answer(IDOK);
        }
    });
    const struct
    {
        const char* what;
        int row, field;
        const char* value;
    } cases[] = {
        {"a volume without flow", 0, CalPointGPC::kRetentionVolumeField, "6.0"},
        {"M of 0", 1, CalPointGPC::kMolarMassField, "0"},
        {"M below 0", 2, CalPointGPC::kMolarMassField, "-5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(type(c.row, CalPointGPC::kViscosityField, "0.2"));
        const CalPoint before = point(c.row);
        ASSERT_NO_FATAL_FAILURE(type(c.row, c.field, c.value));
        EXPECT_EQ(point(c.row).response, before.response);
        EXPECT_EQ(point(c.row).logM, before.logM);
        EXPECT_EQ(point(c.row).hv, before.hv);
        EXPECT_EQ(point(c.row).logHv, before.logHv);
    }
    EXPECT_GT(said, 0);

    // A negative K gives a volume below zero, which has no log.
    ASSERT_NO_FATAL_FAILURE(type(3, CalPointGPC::kViscosityField, "0.2"));
    const double logHv = point(3).logHv;
    ASSERT_NO_FATAL_FAILURE(type(3, CalPointGPC::kAlphaField, "0.7"));
    ASSERT_NO_FATAL_FAILURE(type(3, CalPointGPC::kKField, "-0.01"));
    EXPECT_LT(point(3).hv, 0.0);
    EXPECT_EQ(point(3).logHv, logHv);
    AfxSetModalHook({});
}

TEST_F(CalibGpcPointsTest, AConventionalCalibrationHidesAndRefusesTheViscosityValues)
{
    ASSERT_NO_FATAL_FAILURE(open(1, 1.0));
    const DefTable& def = points->Table().GetDefTable();
    for (int field :
         {CalPointGPC::kKField, CalPointGPC::kAlphaField, CalPointGPC::kViscosityField, CalPointGPC::kHvField,
          CalPointGPC::kLogHvField, CalPointGPC::kViscosityIncludedField}) {
        const ColDef* col = def.cols.Get(field);
        ASSERT_NE(col, nullptr) << field;
        EXPECT_FALSE(col->visible) << field;
    }
    for (int field : {CalPointGPC::kKField, CalPointGPC::kAlphaField, CalPointGPC::kViscosityField})
        EXPECT_FALSE(points->OkToEditCell(field, 0)) << field;
    EXPECT_TRUE(def.cols.Get(CalPointGPC::kMolarMassField)->visible);
    EXPECT_TRUE(points->OkToEditCell(CalPointGPC::kMolarMassField, 0));
    EXPECT_FALSE(points->OkToEditCell(CalPointGPC::kLogMField, 0));
}

TEST_F(CalibGpcPointsTest, TheViscosityLawPlotsTheStandardsWithAViscosityAndFollowsTheirFlag)
{
    ASSERT_NO_FATAL_FAILURE(open(2, 1.0));
    EXPECT_TRUE(lawTabShown());
    const GrVLCalCurve* graphic = law->GetCurveGraphic();
    ASSERT_NE(graphic, nullptr);
    // The fourth standard has no viscosity and no place in the plot.
    ASSERT_EQ(graphic->GetPoints().size(), 3u);
    EXPECT_DOUBLE_EQ(graphic->GetPoints()[1].x, std::log10(50000.0));
    EXPECT_NEAR(graphic->GetPoints()[1].y, std::log10(0.01 * std::pow(50000.0, 0.7)), 1e-12);

    // A point selected elsewhere is ringed here, and one without a place is not.
    points->Table().ClearSelected(true, 0);
    points->Table().SelectRow(nullptr, 2, true, 0);
    EXPECT_EQ(law->GetCurveGraphic()->GetSelectedStandard(), 2);
    doc->UpdateAllViews(nullptr, reviewhint::kCalPointSelected, &point(3));
    EXPECT_EQ(law->GetCurveGraphic()->GetSelectedStandard(), -1);

    // Left out of the law from the menu: drawn hollow, still in the molar-mass fit.
    ASSERT_TRUE(law->ExecutePointCommand(ID_CALIB_POINT_INCLUDE, 0));
    EXPECT_EQ(point(0).viscosityIncluded, 0);
    EXPECT_EQ(point(0).included, 1);
    ASSERT_NE(law->GetCurveGraphic(), nullptr);
    EXPECT_FALSE(law->GetCurveGraphic()->GetPoints()[0].included);
    EXPECT_EQ(points->Table().GetCellText(0, CalPointGPC::kViscosityIncludedField), CString("No"));

    ASSERT_TRUE(law->ExecutePointCommand(ID_CALIB_POINT_DELETE, 1));
    EXPECT_EQ(doc->m_pCalib->curves[0].points.size(), 3u);
    EXPECT_EQ(law->GetCurveGraphic()->GetPoints().size(), 2u);
    EXPECT_EQ(points->Table().NumRows(), 3);
}

class CalibGpcCurvePlotTest : public CalibGpcPointsTest, public testing::WithParamInterface<int>
{
};

// The curve plot of a GPC calibration: each standard's log M (kind 1), or log M·[η] of the standards'
// polymer (kind 2), against its retention time; a standard without a molar mass has no place, and the
// others are still picked and selected as the curve's points.
TEST_P(CalibGpcCurvePlotTest, TheCurvePlotShowsTheStandardsLogSizeAgainstTheirRetentionTime)
{
    const int kind = GetParam();
    ASSERT_NO_FATAL_FAILURE(open(kind, 1.0));
    auto* curvePlot =
        dynamic_cast<CalibPlotView*>(plots->GetTabView(plots->FindTabOfClass(RUNTIME_CLASS(CalibPlotView))));
    ASSERT_NE(curvePlot, nullptr);
    const auto logSize = [kind](double m) {
        return std::log10(kind == 2 ? m * 1.4e-4 * std::pow(m, 0.7) : m);
    };
    const GrCalCurve* graphic = curvePlot->GetCurveGraphic();
    ASSERT_NE(graphic, nullptr);
    ASSERT_EQ(graphic->GetPoints().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(graphic->GetPoints()[std::size_t(i)].x, point(i).response);
        EXPECT_NEAR(graphic->GetPoints()[std::size_t(i)].y, logSize(point(i).amount), 1e-12);
    }

    // A standard added by hand has no molar mass yet.
    doc->m_pCalib->curves[0].points.push_back(CalPoint{});
    doc->UpdateAllViews(nullptr, reviewhint::kCurve, doc->m_pCurve);
    ASSERT_EQ(doc->m_pCalib->curves[0].points.size(), 5u);
    ASSERT_NE(curvePlot->GetCurveGraphic(), nullptr);
    EXPECT_EQ(curvePlot->GetCurveGraphic()->GetPoints().size(), 4u);
    doc->UpdateAllViews(nullptr, reviewhint::kCalPointSelected, &point(4));
    EXPECT_EQ(curvePlot->GetCurveGraphic()->GetSelectedPoint(), -1);
    doc->UpdateAllViews(nullptr, reviewhint::kCalPointSelected, &point(3));
    EXPECT_EQ(curvePlot->GetCurveGraphic()->GetSelectedPoint(), 3);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CalibGpcCurvePlotTest, testing::Values(1, 2));

TEST_F(CalibGpcPointsTest, WithoutTheRightTheViscosityLawPlotNeitherExcludesNorDeletes)
{
    ASSERT_NO_FATAL_FAILURE(open(2, 1.0, false));
    EXPECT_FALSE(law->ExecutePointCommand(ID_CALIB_POINT_INCLUDE, 0));
    EXPECT_FALSE(law->ExecutePointCommand(ID_CALIB_POINT_DELETE, 0));
    EXPECT_EQ(point(0).viscosityIncluded, 1);
    EXPECT_EQ(doc->m_pCalib->curves[0].points.size(), 4u);
}

} // namespace
