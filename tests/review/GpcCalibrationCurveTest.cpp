// The GPC method's calibration curve in review: coefficients typed by hand (22734) are refused for the
// engine's own fits and kept, as the curve's manual coefficients, for the polynomial fit types; refitting
// the calibration takes the method's fit type.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <cmath>
#include <dialogs/EditCalManualCoef.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/Calib.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <processing/Proc.h>
#include <resources/Resources.h>
#include <resources/reviewcal_ids.h>
#include <review/ReviewHints.h>

namespace reviewtest {
namespace {

// log10 M = 9 - 0.35 t: the narrow standards' peak molar masses at their times.
constexpr double kGpcStandardTimes[] = {8.0, 10.0, 12.0, 14.0, 16.0};

// Ten minutes give 10^5.5, about 316,000 g/mol, and 16 minutes 10^3.4, about 2,500. The standards
// lie exactly on this line, so a linear fit has to return its slope almost without error.
double gpcMassAt(double time)
{
    return std::pow(10.0, 9.0 - 0.35 * time);
}

// A test calls MakeCurrent with a fit type, fills typed and, where OK will be refused, okRefused,
// then runs a command. answer() plays the person at the dialogs and leaves what it saw in dialogs,
// enabled and messages. These add up over a test, so one that opens the dialog twice has to check
// or clear them in between.
class GpcCalibrationCurveTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Password::SetHashLimits(Password::HashLimits::Minimum);
        ProjectContext::SetCurrent(nullptr);
        context = std::make_unique<ProjectContext>(m_location);
        const Password p(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &p), 0);
        // The context becomes current once the log-on has succeeded; the stores and the document's
        // commands that follow run in this session.
        ProjectContext::SetCurrent(context.get());
        // Modal windows go to answer() instead of waiting for a person.
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
        doc->ResetMethodSetAndMethod();
    }
    void TearDown() override
    {
        // The hook holds this fixture, so it is removed first. The base fixture then cleans up
        // while the context is still current, and the context is withdrawn before it is deleted.
        AfxSetModalHook({});
        ReviewTest::TearDown();
        ProjectContext::SetCurrent(nullptr);
        context.reset();
    }

    // Fills in the coefficient dialog from typed and presses OK; a message box is recorded and
    // confirmed. A box raised while OnOK runs comes through here again, nested in the first call.
    void answer(CWnd& modal)
    {
        if (auto* coefficients = dynamic_cast<EditCalManualCoef*>(&modal)) {
            ++dialogs;
            for (const auto& [control, text] : typed)
                coefficients->SetDlgItemText(control, text);
            // Which of a0, a4 and a5 are enabled shows the order the dialog offers. They are read
            // before OnOK, which may close the dialog.
            for (int control : {IDC_MANUAL_COEF_A0, IDC_MANUAL_COEF_A4, IDC_MANUAL_COEF_A5})
                enabled.push_back(coefficients->GetDlgItem(control)->IsWindowEnabled() != FALSE);
            coefficients->OnOK();
            // Without this, a refused OK would leave the modal dialog running and the test
            // waiting.
            if (okRefused) // the dialog stayed open: the person gives up
                coefficients->EndDialog(IDCANCEL);
            return;
        }
        auto& box = static_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        box.Answer(IDOK);
    }

    // The GPC method of the fit type is current, with a calibration whose curve holds the standards.
    void MakeCurrent(int fitType)
    {
        ProcMethGPC method;
        method.SetName("PS");
        method.fitType = fitType;
        // Writes default parameters into the method, so that they are stored with it.
        ProcMethParams().Encode(method);
        ASSERT_EQ(method.Store("admin"), 0);
        doc->OpenProcMethod(false, "PS");
        ASSERT_NE(dynamic_cast<ProcMethGPC*>(doc->m_pProcMeth), nullptr);

        auto calib = std::make_unique<Calib>();
        calib->procMethId = doc->m_pProcMeth->GetId();
        calib->procMethName = doc->m_pProcMeth->GetName();
        calib->channel = "RI";
        CalCurve curve;
        curve.name = ReviewDoc::kGpcCurveName;
        for (double t : kGpcStandardTimes)
            curve.points.push_back({GetNULL_IDENT(), GetNULL_IDENT(), gpcMassAt(t), t, false});
        // Fits with the method the document opened, not with the local one it was stored from.
        ASSERT_EQ(Proc::CalculateCurve(curve, *doc->m_pProcMeth), 0);
        calib->curves.push_back(std::move(curve));
        ASSERT_EQ(calib->Store(), 0);
        // The cache takes the calibration over; the document points at the one the cache holds.
        doc->m_pCalib = doc->m_calibCache.Add(std::move(calib), doc->m_pProcMeth)->GetCalib();
        doc->m_bCalibModified = 0;
        recorder->seen.clear();
    }
    // Looked up at each call, because editing can replace the document's calibration; a reference
    // taken before a command should not be used after it.
    CalCurve& Curve() { return doc->m_pCalib->curves.front(); }

    std::unique_ptr<ProjectContext> context;
    std::vector<std::pair<int, CString>> typed;
    std::vector<CString> messages;
    std::vector<bool> enabled;
    int dialogs = 0;
    bool okRefused = false;
};

TEST_P(GpcCalibrationCurveTest, TheEngineFitsRefuseTypedCoefficients)
{
    ASSERT_NO_FATAL_FAILURE(MakeCurrent(ProcMethGPC::kFitCubic));
    EXPECT_FALSE(Enabled(ID_EDIT_MANUAL_COEFFICIENTS)) << "the method's fit type takes no typed coefficients";
    const std::vector<double> fitted = Curve().coefficients;

    // Called directly because the command is disabled: the handler checks the fit type itself and
    // refuses with a message before a dialog opens.
    doc->OnEditManualCoefficients();

    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_MANUAL_COEF_FIT_TYPE)});
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(Curve().coefficients, fitted);
    EXPECT_EQ(doc->m_bCalibModified, 0);
}

TEST_P(GpcCalibrationCurveTest, TypedCoefficientsOfAThirdOrderFitMakeTheCurveManualAndAreKept)
{
    ASSERT_NO_FATAL_FAILURE(MakeCurrent(5));
    // Kept to show further down that the edited calibration is stored under an id of its own and
    // not over this one.
    const quint32 stored = doc->m_pCalib->id;
    ASSERT_TRUE(Enabled(ID_EDIT_MANUAL_COEFFICIENTS));
    EXPECT_EQ(Curve().manualCoefficients, 0);
    typed = {{IDC_MANUAL_COEF_A0, "10.5"},    {IDC_MANUAL_COEF_A1, "-0.6"}, {IDC_MANUAL_COEF_A2, "0.01"},
             {IDC_MANUAL_COEF_A3, "-0.0002"}, {IDC_MANUAL_COEF_V0, "6"},    {IDC_MANUAL_COEF_VT, "18"}};

    Run(ID_EDIT_MANUAL_COEFFICIENTS);

    ASSERT_EQ(dialogs, 1);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, false})) << "a third order takes a0 to a3";
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_MANUAL_COEF_REPLACE)});
    EXPECT_EQ(Curve().manualCoefficients, 1);
    ASSERT_EQ(Curve().coefficients.size(), 4u) << "refitted: the polynomial's coefficients only";
    EXPECT_DOUBLE_EQ(Curve().coefficients[0], 10.5);
    EXPECT_DOUBLE_EQ(Curve().coefficients[3], -0.0002);
    EXPECT_DOUBLE_EQ(Curve().v0, 6.0);
    EXPECT_DOUBLE_EQ(Curve().vt, 18.0);
    // Editing put another calibration in place, so the document's curve pointer has to follow to
    // the new curve.
    EXPECT_EQ(doc->m_pCurve, &Curve());
    EXPECT_TRUE(ModelDb::IsNull(doc->m_pCalib->id)) << "a new calibration, never stored";
    EXPECT_EQ(doc->m_bCalibModified, 1);
    EXPECT_FALSE(recorder->HintsAmong({reviewhint::kCurve}).empty());
    EXPECT_FALSE(recorder->HintsAmong({reviewhint::kCalibration}).empty());

    // Refitting keeps typed coefficients; the curve is stored and read back with them.
    doc->RefitCalibration();
    EXPECT_EQ(Curve().manualCoefficients, 1);
    EXPECT_DOUBLE_EQ(Curve().coefficients[1], -0.6);
    ASSERT_EQ(doc->m_pCalib->Store(), 0);
    // Reads the calibration into a separate object, so the checks below see what was stored and
    // not what is in memory.
    std::unique_ptr<Calib> back = Calib::FetchPoly(doc->m_pCalib->id);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->curves.size(), 1u);
    EXPECT_EQ(back->curves[0].manualCoefficients, 1);
    EXPECT_DOUBLE_EQ(back->curves[0].vt, 18.0);
    EXPECT_EQ(back->curves[0].k, CalCurve::kUnset);
    EXPECT_NE(back->id, stored);

    // Already manual: typing again asks nothing more.
    messages.clear();
    typed = {{IDC_MANUAL_COEF_A0, "10.4"}};
    Run(ID_EDIT_MANUAL_COEFFICIENTS);
    EXPECT_TRUE(messages.empty());
    EXPECT_DOUBLE_EQ(Curve().coefficients[0], 10.4);
}

TEST_P(GpcCalibrationCurveTest, AnExclusionLimitNotBelowTheTotalPermeationKeepsTheDialogOpen)
{
    ASSERT_NO_FATAL_FAILURE(MakeCurrent(3));
    const std::vector<double> fitted = Curve().coefficients;
    // A v0 of 18 is above a vt of 6, and OnOK refuses that with a message; okRefused then lets
    // answer() cancel. Fit type 3 does accept typed coefficients, so the two limits are the reason
    // for the refusal.
    typed = {{IDC_MANUAL_COEF_A0, "9"}, {IDC_MANUAL_COEF_V0, "18"}, {IDC_MANUAL_COEF_VT, "6"}};
    okRefused = true;

    Run(ID_EDIT_MANUAL_COEFFICIENTS);

    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_MANUAL_COEF_V0_VT)});
    EXPECT_EQ(Curve().manualCoefficients, 0);
    EXPECT_EQ(Curve().coefficients, fitted);
    EXPECT_EQ(doc->m_bCalibModified, 0);
}

TEST_P(GpcCalibrationCurveTest, RefittingTheCalibrationFollowsTheMethodsFitType)
{
    ASSERT_NO_FATAL_FAILURE(MakeCurrent(ProcMethGPC::kFitLinear));
    ASSERT_EQ(Curve().coefficients.size(), 2u);
    EXPECT_NEAR(Curve().coefficients[1], -0.35, 1e-9);
    // Five standards carry a fourth order; a fifth order has too few and leaves the curve without a fit.
    for (const auto& [fitType, coefficients] : {std::pair{6, 5u}, std::pair{7, 0u}}) {
        SCOPED_TRACE(fitType);
        // Changed in the document's method in memory, without storing it: refitting reads the type
        // from there.
        static_cast<ProcMethGPC*>(doc->m_pProcMeth)->fitType = fitType;
        messages.clear();

        doc->RefitCalibration();

        EXPECT_EQ(Curve().fitType, fitType);
        EXPECT_EQ(Curve().coefficients.size(), coefficients);
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(doc->m_bCalibModified, 1);
    }
}

TEST_P(GpcCalibrationCurveTest, TheGpcPeakTimeComesFromTheSelectedPeakWhileASwitchAsksForIt)
{
    ASSERT_NO_FATAL_FAILURE(MakeCurrent(ProcMethGPC::kFitCubic));
    auto* method = static_cast<ProcMethGPC*>(doc->m_pProcMeth);
    Result result;
    for (double time : {9.5, 12.25}) {
        Peak p;
        p.retentionTime = time;
        result.peaks.push_back(p);
    }
    RvData entry;
    entry.m_pResult = &result;
    // The result lives on this test's stack, so the entry is told that it does not own it.
    entry.m_bResultBorrowed = 1;
    // Peaks count from 0: index 1 is the one at 12.25 min, and index 2, set further down, is past
    // the end.
    entry.m_nSelPeak = 1;
    doc->m_pCurrentEntry = &entry;
    method->peakTimeSwitches[1] = 1;
    EXPECT_FALSE(Enabled(ID_TAKE_GPC_PEAK_TIME)) << "who may store methods changes them in their window here";

    // A user without that right, in the same audited project.
    ProjectContext::SetCurrent(nullptr);
    context = std::make_unique<ProjectContext>(m_location);
    const Password chemist(testdb::kChemistPassword);
    ASSERT_EQ(context->LogOn("", "DEMO", "chem", &chemist), 0);
    ProjectContext::SetCurrent(context.get());
    method->peakTimeSwitches[1] = 0;
    EXPECT_FALSE(Enabled(ID_TAKE_GPC_PEAK_TIME)) << "neither switch asks for a peak time";
    method->peakTimeSwitches[1] = 1;
    ASSERT_TRUE(Enabled(ID_TAKE_GPC_PEAK_TIME));
    Run(ID_TAKE_GPC_PEAK_TIME);
    EXPECT_EQ(method->peakTime, 12.25);
    entry.m_nSelPeak = 2;
    EXPECT_FALSE(Enabled(ID_TAKE_GPC_PEAK_TIME)) << "no peak is selected";
    // No processing-method view answers for its component table: its actions stay disabled.
    EXPECT_FALSE(Enabled(ID_COMPONENT_TABLE_ACTION));
    EXPECT_FALSE(Enabled(ID_COMPONENT_TABLE_ACTION2));
    // entry is about to go out of scope, so the document has to let go of it first.
    doc->m_pCurrentEntry = nullptr;
}

KW_MODEL_BACKENDS(GpcCalibrationCurveTest);

} // namespace
} // namespace reviewtest
