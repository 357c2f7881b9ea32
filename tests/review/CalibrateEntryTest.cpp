// Calibrating standards and quantitating unknowns in review: a five-level standard series of two
// components gives linear curves and unknowns come back with the amounts they were made with; a new
// calibration makes quantitations of the old one stale; a locked chromatogram, a user without the right
// and an engine refusal change nothing; the curves follow the method's components.
#include "ReviewTestSupport.h"

#include <algorithm>
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <cmath>
#include <dialogs/NewMethodDialog.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/Messages.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <model/data/CalPointLC.h>
#include <model/data/Calib.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethParams.h>
#include <model/data/Result.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>
#include <processing/Proc.h>
#include <resources/Resources.h>
#include <resources/chromedit_ids.h>
#include <resources/common_ids.h>
#include <resources/integrate_ids.h>
#include <resources/reviewbars_ids.h>
#include <resources/reviewcal_ids.h>
#include <review/ReviewHints.h>
#include <review/SelectCalibDialog.h>
#include <review/results/FullCalPointDialog.h>
#include <review/views/CChromView.h>
#include <review/views/EditPeakNameDlg.h>
#include <views/TableControl.h>

namespace reviewtest {
namespace {

// The tests filter the recorder's hints by these values to see whether the views of the
// calibration or of the current curve were told of a change.
constexpr uint32_t kCalibrationHint = 21, kCurveHint = 22;
// Every injection has this volume, and expected amounts are concentration times volume: an unknown
// made at 3.0 should come back with 30 of A.
constexpr double kVolume = 10.0;
// Peak height per concentration unit of each component; the series and the unknowns.
constexpr double kHeightA = 1.5, kHeightB = 0.8;
// These are the concentrations of A; B is made at twice each, so its series runs from 2 to 32.
constexpr double kLevels[] = {1.0, 2.0, 4.0, 8.0, 16.0};
// Each value lies between two standards (3 between 2 and 4, 6.5 between 4 and 8, 11 between 8 and
// 16), so no unknown needs the curve beyond its ends.
constexpr double kUnknowns[] = {3.0, 6.5, 11.0};

// Holds a review of eight synthetic injections, entries 0 to 4 being the standards and 5 to 7 the
// unknowns, with the method "Assay" open and an administrator logged on. Its modal hook plays the
// person at each dialog through the fields at the end of the class.
class CalibrateEntryTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The ASSERTs in LogOn return from LogOn only; the wrapper is what stops this function
        // when the logon fails.
        ASSERT_NO_FATAL_FAILURE(LogOn("admin", testdb::kAdminPassword));
        // Each dialog class is tried in turn and the message box comes last, without a check of
        // its type. A test that opens a further kind of dialog has to add its branch before that
        // cast.
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* kinds = dynamic_cast<NewMethodDialog*>(&modal)) {
                ++newMethodDialogs;
                if (pickKind >= 0) {
                    static_cast<CListBox*>(kinds->GetDlgItem(IDC_NEW_METHOD_KIND))->SetCurSel(pickKind);
                    kinds->OnOK();
                } else {
                    kinds->EndDialog(IDCANCEL);
                }
                return;
            }
            if (auto* points = dynamic_cast<FullCalPointDialog*>(&modal)) {
                // An empty callback means that the test does not expect this dialog. The check
                // turns that into a test failure, where calling an empty std::function would
                // throw.
                ASSERT_TRUE(readPoints) << "the point information was not to be shown";
                // This callback only reads, and the hook closes the dialog after it. The callbacks
                // for the peak name and the calibration choice have to close theirs themselves.
                readPoints(*points);
                points->EndDialog(IDOK);
                return;
            }
            if (auto* naming = dynamic_cast<EditPeakNameDlg*>(&modal)) {
                ASSERT_TRUE(namePeak) << "the peak was not to be named";
                namePeak(*naming);
                return;
            }
            if (auto* choice = dynamic_cast<SelectCalibDialog*>(&modal)) {
                ASSERT_TRUE(chooseCalibration) << "the calibrations were not to be offered";
                chooseCalibration(*choice);
                return;
            }
            auto& box = static_cast<CMessageBoxWnd&>(modal);
            messages.push_back(box.GetText());
            captions.push_back(box.GetCaption());
            const UINT buttons = box.GetType() & 0xF;
            // Masking with 0xF leaves the button set without the icon bits. Yes/no and OK/Cancel
            // boxes take the answers a test can set, and boxes with other buttons get OK.
            box.Answer(buttons == MB_YESNO ? yesNoAnswer : buttons == MB_OKCANCEL ? okCancelAnswer : IDOK);
        });
        doc->ResetMethodSetAndMethod();

        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName("Assay");
        ProcMethParams params;
        params.intParam.peakWidth = 0.2;
        // The synthetic peaks of the standards are 1.5 to 24 high for A and 1.6 to 25.6 for B, so
        // this threshold is on a far smaller scale than kThreshold of the acquired data.
        params.intParam.threshold = 2.0;
        for (const auto& [name, time] : {std::pair<const char*, double>{"A", 1.0}, {"B", 2.0}}) {
            Component c;
            c.name = name;
            c.retentionTime = time;
            // The components are a full minute apart, so windows of 0.1 cannot claim the same
            // peak.
            c.windowAbsolute = 0.1;
            params.components.push_back(c);
        }
        params.calib.fitType = CalibParams::kLinear;
        params.Encode(*method);
        ASSERT_EQ(method->Store("admin"), 0);
        doc->OpenProcMethod(false, "Assay");
        ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("Assay"));

        // The ids go in with the standards first, and the tests index doc->m_entries by that
        // order: entry i is kLevels[i] for i below 5, and entry 5 + u is kUnknowns[u].
        Ids ids;
        for (double level : kLevels)
            ids.push_back(StoreInjection(2, level));
        for (double level : kUnknowns)
            ids.push_back(StoreInjection(1, level));
        doc->m_eLoadedClass = ReviewDoc::kLoadedSampleSets;
        doc->LoadChromatograms(ids, false);
        ASSERT_EQ(doc->m_entries.GetSize(), 8);
        // Hints sent while loading are dropped, so a test sees only those that its own steps
        // cause.
        recorder->seen.clear();
    }
    void TearDown() override
    {
        // The preference is a static member of ReviewDoc, so a function set by one test would
        // still be in force in the next.
        ReviewDoc::processingPreference = nullptr;
        AfxSetModalHook({});
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        // The context is no longer current during the base teardown, but the object itself lives
        // until that has finished.
        context.reset();
    }

    void LogOn(const char* user, const char* password)
    {
        // The pointer is cleared first because the assignment below destroys the old context,
        // which would otherwise still be the current one. Tests also call this midway to change
        // the user while the document stays loaded.
        ProjectContext::SetCurrent(nullptr);
        context = std::make_unique<ProjectContext>(m_location);
        const Password p(password);
        ASSERT_EQ(context->LogOn("", "DEMO", user, &p), 0);
        ProjectContext::SetCurrent(context.get());
    }

    // An injection of a vial of the sample type holding A at `level` and B at twice it; its UV channel
    // shows peaks of heights proportional to the amounts injected. Answers the channel's id.
    quint32 StoreInjection(int sampleType, double level)
    {
        // The three records are stored from the outside in, because each needs the id of the one
        // before: the injection takes the vial's id and the chromatogram the injection's.
        VialDB vial;
        vial.sampleSetId = m_setId;
        vial.sampleType = sampleType;
        EXPECT_EQ(vial.Store(), 0);
        // Only standards get known amounts. An unknown's vial has none, so the amounts found later
        // can come only from the calibration.
        if (sampleType == 2)
            EXPECT_EQ(VialAmounts::Store(vial.id, {{"A", level}, {"B", 2.0 * level}}), 0);
        InjectionDB injection;
        injection.sampleSetId = m_setId;
        injection.vialId = vial.id;
        injection.volume = kVolume;
        EXPECT_EQ(injection.Store(), 0);
        Chrom2D chrom;
        chrom.injId = injection.id;
        chrom.sampleSetId = m_setId;
        chrom.channel = "UV";
        chrom.sampleInterval = 0.005;
        // 700 points at 0.005 run from 0 to 3.495 minutes, which covers both peaks and leaves flat
        // baseline after them; one test names a peak at 3.2 to hit nothing.
        for (int i = 0; i < 700; ++i) {
            const double t = i * 0.005;
            // On a baseline of 1.0, level 1 gives A a height of 1.5 at 1.0 minute and B one of 0.8
            // * 2 = 1.6 at 2.0. All peaks share the width 0.03, so area grows in step with height
            // and the curves come out straight.
            chrom.values.push_back(1.0 + kHeightA * level * std::exp(-0.5 * std::pow((t - 1.0) / 0.03, 2)) +
                                   kHeightB * 2.0 * level * std::exp(-0.5 * std::pow((t - 2.0) / 0.03, 2)));
        }
        EXPECT_EQ(chrom.Store(), 0);
        return chrom.id;
    }

    // The entry made current as the chromatogram view makes it, integrated with the current method.
    RvData* Integrated(int index)
    {
        RvData* entry = doc->m_entries[index];
        doc->m_pCurrentEntry = entry;
        // The calibration is selected after the entry has become current and before the command
        // runs, so that integrating finds both in place.
        doc->SelectCalibrationForEntry(false);
        Run(ID_REVIEW_INTEGRATE);
        // The entry is read from the document again after the command, not returned from the
        // pointer taken before it.
        return doc->m_entries[index];
    }

    void CalibrateSeries()
    {
        // Entries 0 to 4 are the standards. Each is integrated before it is calibrated, and entry
        // 4 is the last one made current.
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            Integrated(i);
            ASSERT_TRUE(Enabled(ID_CALIBRATE));
            EXPECT_FALSE(Enabled(ID_QUANTITATE)) << "a standard is not quantitated as an unknown";
            Run(ID_CALIBRATE);
            ASSERT_EQ(doc->m_entries[i]->m_pResult->kind, Result::kStandard);
        }
    }

    // A chromatogram view in a window of `parent`, with `current` its current entry; it draws the fixture's
    // view's graphics, which stays out of the document until CloseWindowedView.
    CChromView* WindowedView(CWnd& parent, RvData* current)
    {
        // The fixture's own view leaves the document first, as the new view draws the same
        // graphics; CloseWindowedView puts it back.
        doc->RemoveView(chromView.get());
        if (!parent.CreateEx(0, nullptr, "review", WS_OVERLAPPEDWINDOW, 0, 0, 800, 400, nullptr, 0))
            return nullptr;
        auto* view = new CChromView; // its window deletes it
        if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &parent, 1))
            return nullptr;
        // MAKELPARAM packs the width into the low word and the height into the high word, as
        // WM_SIZE expects.
        view->SendMessage(WM_SIZE, 0, MAKELPARAM(800, 400));
        doc->AddView(view);
        // The hint goes out only after the view has joined the document, as otherwise the new view
        // would never hear which entry is current.
        doc->UpdateAllViews(nullptr, reviewhint::kCurrentEntry, current);
        return view;
    }
    void CloseWindowedView(CWnd& parent, CChromView* view)
    {
        // Destroying the parent window deletes the view, so the document has to let go of it first
        // or it would keep a pointer to a deleted object.
        doc->RemoveView(view);
        parent.DestroyWindow();
        doc->AddView(chromView.get()); // the graphics' owner goes with the document as the fixture made it
    }

    double AmountOf(const RvData* entry, const char* component) const
    {
        for (const Peak& p : entry->m_pResult->peaks)
            if (p.name == component)
                return p.amount;
        // NaN makes every EXPECT_NEAR on it fail, so a missing component cannot pass for an amount
        // of zero.
        return NAN;
    }

    std::unique_ptr<ProjectContext> context;
    // `messages` and `captions` grow together, one element for each message box, so the same index
    // in both belongs to one box.
    std::vector<CString> messages;
    std::vector<CString> captions;
    int newMethodDialogs = 0;
    int pickKind = 0; // the row of the new-method dialog picked; -1 cancels
    // Read when a box is shown, so a test may change these two answers between commands or even
    // from inside a dialog callback.
    int yesNoAnswer = IDNO;
    int okCancelAnswer = IDOK;
    // Plays the person in the calibration chooser.
    std::function<void(SelectCalibDialog&)> chooseCalibration;
    // Reads the point information dialog while it shows.
    std::function<void(FullCalPointDialog&)> readPoints;
    // Plays the person in the peak-name dialog.
    std::function<void(EditPeakNameDlg&)> namePeak;
};

TEST_P(CalibrateEntryTest, FiveStandardsGiveLinearCurvesAndUnknownsComeBackWithinOnePercent)
{
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    ASSERT_NE(doc->m_pCalib, nullptr);
    EXPECT_EQ(doc->m_bCalibModified, 1);
    // Calibrating empties Undo and Redo; quantitating an unknown, further down, keeps them.
    EXPECT_TRUE((doc->m_undo.GetSize() == 0));
    EXPECT_TRUE((doc->m_redo.GetSize() == 0));
    EXPECT_FALSE(recorder->HintsAmong({kCalibrationHint}).empty());
    ASSERT_EQ(doc->m_pCalib->curves.size(), 2u);
    // The loop takes each curve by value, so whatever CalculateCurve does to it does not reach the
    // document's calibration.
    for (CalCurve curve : doc->m_pCalib->curves) {
        SCOPED_TRACE(curve.name.GetString());
        EXPECT_EQ(curve.points.size(), 5u);
        double r2 = 0.0;
        ASSERT_EQ(Proc::CalculateCurve(curve, *doc->m_pProcMeth, &r2), 0);
        EXPECT_GT(r2, 0.999);
    }
    // A calibrated standard counts as processed and quantitated, and its integrated mark is back
    // at 0.
    for (int i = 0; i < 5; ++i) {
        const RvData* standard = doc->m_entries[i];
        EXPECT_EQ(standard->m_nProcessed, 1);
        EXPECT_EQ(standard->m_nQuantitated, 1);
        EXPECT_EQ(standard->m_nIntegrated, 0);
    }

    for (int u = 0; u < 3; ++u) {
        SCOPED_TRACE(u);
        RvData* unknown = Integrated(5 + u);
        ASSERT_FALSE((doc->m_undo.GetSize() == 0)) << "integrating saved the peaks";
        EXPECT_FALSE(Enabled(ID_CALIBRATE));
        ASSERT_TRUE(Enabled(ID_QUANTITATE));
        Run(ID_QUANTITATE);
        EXPECT_FALSE((doc->m_undo.GetSize() == 0)) << "quantitating keeps Undo";
        EXPECT_EQ(unknown->m_pResult->kind, Result::kUnknown);
        EXPECT_EQ(unknown->m_nQuantitated, 1);
        // For the first unknown this gives 3.0 * 10 = 30 for A and 60 for B, so the tolerances of
        // one percent are 0.3 and 0.6.
        const double a = kUnknowns[u] * kVolume, b = 2.0 * kUnknowns[u] * kVolume;
        EXPECT_NEAR(AmountOf(unknown, "A"), a, 0.01 * a);
        EXPECT_NEAR(AmountOf(unknown, "B"), b, 0.01 * b);
    }
    EXPECT_TRUE(messages.empty());
}

// A component dragged onto a peak names that peak for it: an unknown is quantitated with B's peak read on
// A's curve and keeps Undo; a standard gives the calibration its point from the named peak and empties
// Undo; a time on no peak, or a user without the right, changes nothing.
TEST_P(CalibrateEntryTest, NamingAPeakByHandQuantitatesOnThatPeak)
{
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    RvData* unknown = Integrated(5);
    ASSERT_EQ(unknown->m_pResult->peaks.size(), 2u);
    doc->ManualQuant("A", 2.0);
    EXPECT_TRUE(messages.empty());
    // A reference, so the later checks see what each call does to the result; `before` below is a
    // copy, made to compare with.
    const Peaks& peaks = unknown->m_pResult->peaks;
    // A name sits on one peak at a time: as A moves to the peak at 2 minutes, the peak at 1 minute
    // loses its name and its amount.
    EXPECT_EQ(peaks[0].name, CString());
    EXPECT_TRUE(std::isnan(peaks[0].amount));
    EXPECT_EQ(peaks[1].name, CString("A"));
    // B's peak of the first unknown is 0.8 * 2 * 3 = 4.8 high; read on A's curve, where one unit
    // is 1.5 high, it is 3.2 units, and times the volume 32.
    const double onA = kHeightB * 2.0 * kUnknowns[0] * kVolume / kHeightA;
    EXPECT_NEAR(peaks[1].amount, onA, 0.02 * onA);
    EXPECT_EQ(unknown->m_nQuantitated, 1);
    EXPECT_FALSE((doc->m_undo.GetSize() == 0));

    const Peaks before = peaks;
    doc->ManualQuant("B", 3.2);
    EXPECT_EQ(messages.size(), 1u) << "no peak there";
    EXPECT_EQ(peaks[1].name, before[1].name);
    EXPECT_EQ(peaks[1].amount, before[1].amount);

    // The lowest standard gets its peak at 1.0 minute, which is A's, named B. Its point on B's
    // curve must then hold the area of that peak.
    RvData* standard = Integrated(0);
    doc->ManualQuant("B", 1.0);
    EXPECT_EQ(standard->m_pResult->kind, Result::kStandard);
    EXPECT_EQ(standard->m_pResult->peaks[0].name, CString("B"));
    const CalCurve* b = doc->m_pCalib->Find("B");
    ASSERT_NE(b, nullptr);
    // The point is found through the result id, since the place of a standard's point in the curve
    // is not something to rely on.
    const auto point = std::find_if(b->points.begin(), b->points.end(),
                                    [&](const CalPoint& p) { return p.resultId == standard->m_pResult->id; });
    ASSERT_NE(point, b->points.end());
    EXPECT_NEAR(point->response, standard->m_pResult->peaks[0].area, 1e-9 * point->response);
    EXPECT_TRUE((doc->m_undo.GetSize() == 0));

    // The entry is integrated while the administrator is still logged on, so that the only step
    // the chemist tries is the naming.
    RvData* other = Integrated(6);
    ASSERT_NO_FATAL_FAILURE(LogOn("chem", testdb::kChemistPassword));
    doc->ManualQuant("A", 2.0);
    // The peak at 2 minutes keeps the name B that the method's component gave it when it was
    // integrated.
    EXPECT_EQ(other->m_pResult->peaks[1].name, CString("B"));
    EXPECT_EQ(other->m_nQuantitated, 0);
}

// The LC components overlay, for a user who may calibrate and in place of the component windows: a press
// on A's line released on the peak at 2 minutes names that peak A and quantitates the unknown on it.
TEST_P(CalibrateEntryTest, ALineOfTheLcComponentsDraggedOntoAPeakNamesIt)
{
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    RvData* unknown = Integrated(5);
    CWnd parent;
    CChromView* view = WindowedView(parent, unknown);
    ASSERT_NE(view, nullptr);

    view->SendMessage(WM_COMMAND, ID_LC_COMPONENT_OVERLAY);
    ASSERT_TRUE(view->ShowsNaming());
    CTestCmdUI windows;
    windows.m_nID = ID_COMPONENT_OVERLAY;
    view->OnCmdMsg(ID_COMPONENT_OVERLAY, CN_UPDATE_COMMAND_UI, &windows, nullptr);
    EXPECT_FALSE(windows.m_bEnabled) << "the windows give way to the naming lines";
    view->GetPlot()->SaveBitmap();
    const MDC mdc = view->GetPlot()->MakeMDC(nullptr);
    const int y = mdc.GetPlotArea().CenterPoint().y;
    // The plot's own conversion turns times into positions, so the press lands on A's line at 1.0
    // and the release on the peak at 2.0, whatever the size of the axes.
    const CPoint pressed(mdc.XToLogical(1.0), y), released(mdc.XToLogical(2.0), y);
    // The drag needs all three messages in this order. The release carries 0 in place of
    // MK_LBUTTON, because the button is no longer down by then.
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pressed.x, pressed.y));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(released.x, released.y));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(released.x, released.y));

    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(unknown->m_pResult->peaks.size(), 2u);
    EXPECT_EQ(unknown->m_pResult->peaks[0].name, CString());
    EXPECT_EQ(unknown->m_pResult->peaks[1].name, CString("A"));
    EXPECT_EQ(unknown->m_nQuantitated, 1);
    // `parent` is a local object, so the view has to leave the document before the test returns.
    CloseWindowedView(parent, view);
}

// The peak-name dialog's two boxes: while the LC components' lines are shown the component windows cannot
// be chosen there, so an unchanged name is refused; otherwise showing the windows is a change of its own,
// and with the calibrate box ticked the unknown is quantitated on the way out. A renamed component takes
// its calibration curve's place, and the calibration's views hear of it. (The administrator may calibrate
// but under the audit trail not open the dialog from the menu, so the test opens it itself.)
TEST_P(CalibrateEntryTest, ThePeakNameDialogShowsTheWindowsQuantitatesAndRenames)
{
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    RvData* unknown = Integrated(5);
    ASSERT_EQ(unknown->m_pResult->peaks.size(), 2u);
    // A copy, since the cases below quantitate the unknown and thereby change the peaks it was
    // taken from.
    const Peak peakA = unknown->m_pResult->peaks[0];
    ASSERT_EQ(peakA.name, CString("A"));
    struct Case
    {
        bool namingShown;
        const char* typed;
        bool tickWindows, tickCalibrate;
        std::vector<CString> refusals; // the dialog stays open with each
        bool windowsAfter;
        int quantitatedAfter;
    };
    // The cases build on one another: the second leaves the unknown quantitated on A, and the
    // third renames A. The rename has to come last, because afterwards there is no component A to
    // work with.
    const Case cases[] = {
        {true, "A", true, false, {Resources::string(IDS_PEAK_NAME_UNCHANGED)}, false, 0},
        {false, "A", true, true, {}, true, 1},
        {false, "A2", false, false, {}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Reset for each case, so quantitatedAfter speaks of this dialog alone and not of the one
        // before.
        unknown->m_nQuantitated = 0;
        messages.clear();
        recorder->seen.clear();
        bool windowsBoxEnabled = false;
        namePeak = [&](EditPeakNameDlg& dialog) {
            windowsBoxEnabled = dialog.GetDlgItem(IDC_PEAK_NAME_WINDOWS)->IsWindowEnabled();
            EXPECT_TRUE(dialog.GetDlgItem(IDC_PEAK_NAME_CALIBRATE)->IsWindowEnabled());
            dialog.SetDlgItemText(IDC_PEAK_NAME, c.typed);
            dialog.CheckDlgButton(IDC_PEAK_NAME_WINDOWS, c.tickWindows ? BST_CHECKED : BST_UNCHECKED);
            dialog.CheckDlgButton(IDC_PEAK_NAME_CALIBRATE, c.tickCalibrate ? BST_CHECKED : BST_UNCHECKED);
            dialog.SendMessage(WM_COMMAND, IDOK);
            // A refused dialog stays open, and DoModal would not return; a recorded message is the
            // sign of a refusal, and Cancel then ends it.
            if (!messages.empty())
                dialog.SendMessage(WM_COMMAND, IDCANCEL);
        };
        EditPeakNameDlg dialog(nullptr, doc.get(), peakA, false, c.namingShown);
        const int closed = int(dialog.DoModal());
        EXPECT_EQ(closed, c.refusals.empty() ? IDOK : IDCANCEL);
        EXPECT_EQ(windowsBoxEnabled, !c.namingShown);
        EXPECT_EQ(messages, c.refusals);
        EXPECT_EQ(dialog.showWindows, c.windowsAfter);
        EXPECT_EQ(unknown->m_nQuantitated, c.quantitatedAfter);
    }
    // The loaded result still holds its peak under the name A with an amount of 30, although the
    // component and its curve are called A2 by now.
    const double a = kUnknowns[0] * kVolume;
    EXPECT_NEAR(AmountOf(unknown, "A"), a, 0.01 * a) << "quantitated on the second case";
    EXPECT_EQ(doc->m_pCalib->Find("A"), nullptr);
    EXPECT_NE(doc->m_pCalib->Find("A2"), nullptr) << "the curve follows the renamed component";
    // The recorder was cleared at the start of each case, so this one hint comes from the rename.
    EXPECT_EQ(recorder->HintsAmong({kCalibrationHint}).size(), 1u);
}

TEST_P(CalibrateEntryTest, ANewCalibrationMakesQuantitationsOfTheStoredOneStale)
{
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    // Storing gives the calibration an id, which the quantitations then record in calibId; it
    // shows which calibration they rest on.
    ASSERT_EQ(doc->m_pCalib->Store(), 0);
    const quint32 stored = doc->m_pCalib->id;
    RvData* unknown = Integrated(5);
    Run(ID_QUANTITATE);
    ASSERT_EQ(unknown->m_pResult->calibId, stored);
    RvData* spared = Integrated(6);
    Run(ID_QUANTITATE);
    // Both unknowns are quantitated alike, so this mark is the only difference that can explain
    // why one turns stale and the other does not.
    spared->m_bSampleType30 = 1;

    // Entry 2 already has its integrated result from the series, so calibrating it again is enough
    // to change the calibration.
    doc->m_pCurrentEntry = doc->m_entries[2];
    Run(ID_CALIBRATE);

    EXPECT_EQ(unknown->m_nProcessed, 0);
    EXPECT_EQ(unknown->m_bStale, 1);
    EXPECT_EQ(spared->m_nProcessed, 1) << "the strict form spares sample type 30";
    EXPECT_EQ(spared->m_bStale, 0);
    doc->m_pCurrentEntry = unknown;
    EXPECT_TRUE(Enabled(ID_QUANTITATE)) << "a stale quantitation may be quantitated again";
}

// Each point of the curve names what it came from: a standard of the review (its result the review's),
// a stored result of a standard no longer loaded, and a result that is gone (empty records).
TEST_P(CalibrateEntryTest, ThePointInformationShowsEachPointsSampleSetInjectionAndResult)
{
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    CalCurve* curve = doc->m_pCalib->Find("A");
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->points.size(), 5u);
    Result* loaded = doc->m_entries[0]->m_pResult;
    // A result that has never been saved may have no id; a made-up one lets the point below refer
    // to it.
    if (ModelDb::IsNull(loaded->id))
        loaded->id = 900001;
    curve->points[0].resultId = loaded->id;
    // This result belongs to entry 1's chromatogram but is not the one the entry holds, so the
    // dialog has to find it in the database.
    Result stored;
    stored.chromId = doc->m_entries[1]->m_pChromDB->id;
    stored.injId = doc->m_entries[1]->m_pChromDB->injId;
    stored.sampleSetId = m_setId;
    stored.procMethName = "Assay as stored";
    ASSERT_EQ(stored.Store(), 0);
    curve->points[1].resultId = stored.id;
    // No result in the test has this id, neither loaded nor stored; it stands for a result that is
    // gone.
    curve->points[2].resultId = 900999;

    bool shown = false;
    readPoints = [&](FullCalPointDialog& dialog) {
        // The callback runs inside DoModal through the hook. Without this flag the test would pass
        // even if the dialog never reached it.
        shown = true;
        ASSERT_EQ(dialog.RowCount(), 5);
        ASSERT_NE(dialog.GetTable(), nullptr);
        TableInteractor& table = dialog.GetTable()->Table();
        ASSERT_EQ(table.NumRows(), 5);
        EXPECT_EQ(dialog.Row(0)->m_pResult, loaded) << "the review's own result is shown, not a copy";
        EXPECT_EQ(dialog.Row(0)->m_pInjection->id, doc->m_entries[0]->m_pChromDB->injId);
        // Each row follows a chain from the point's result to its injection and from there to the
        // vial, so the ids have to agree along the way.
        EXPECT_EQ(dialog.Row(0)->m_pVial->id, dialog.Row(0)->m_pInjection->vialId);
        EXPECT_FALSE(ModelDb::IsNull(dialog.Row(0)->m_pVial->id));
        EXPECT_EQ(table.GetCellText(1, 30567), CString("Assay as stored"));
        EXPECT_EQ(table.GetCellText(1, 30352), CString("Review"));
        // For a result that is gone the row still has a record, with a null id and empty cells, so
        // code reading the row finds an object there.
        EXPECT_TRUE(ModelDb::IsNull(dialog.Row(2)->m_pResult->id));
        EXPECT_EQ(table.GetCellText(2, 30352), CString());
        // The amounts come from the curve's points themselves, so rows whose result was replaced
        // or is gone show them as well.
        for (int row = 0; row < 5; ++row)
            EXPECT_DOUBLE_EQ(dialog.Row(row)->m_pPoint->amount, curve->points[std::size_t(row)].amount)
                << row;
    };
    FullCalPointDialog dialog(doc.get(), curve, false, nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(curve->points[1].resultId, stored.id) << "nothing is written back";
}

TEST_P(CalibrateEntryTest, ALockedChromatogramIsRefusedWithTheChannelInTheCaption)
{
    RvData* standard = Integrated(0);
    // Locked only after integrating, so that the refusal can come from the calibration step alone.
    ASSERT_EQ(ChromDB::Lock(standard->m_pChromDB->id, true), 0);
    const auto kind = standard->m_pResult->kind;

    Run(ID_CALIBRATE);

    ASSERT_EQ(messages, std::vector<CString>{Resources::string(IDS_CALIBRATE_LOCKED)});
    EXPECT_EQ(captions, std::vector<CString>{Resources::format(IDS_CALIBRATE_LOCKED_CAPTION, CString("UV"))});
    EXPECT_EQ(standard->m_pResult->kind, kind);
    EXPECT_EQ(standard->m_nQuantitated, 0);
    EXPECT_EQ(doc->m_bCalibModified, 0);
    EXPECT_FALSE((doc->m_undo.GetSize() == 0)) << "a refused calibration keeps Undo";
    // The calibration has its curves already, one for each component, but the refused standard
    // must not have left a point in them.
    for (const CalCurve& curve : doc->m_pCalib->curves)
        EXPECT_TRUE(curve.points.empty());
}

TEST_P(CalibrateEntryTest, WithoutTheRightCalibrateItselfRefuses)
{
    RvData* standard = Integrated(0);
    ASSERT_NO_FATAL_FAILURE(LogOn("chem", testdb::kChemistPassword));
    EXPECT_FALSE(Enabled(ID_CALIBRATE));

    // Called directly, because the command is disabled for this user; this tests the check inside
    // Calibrate and not just the one on the menu.
    doc->Calibrate();

    EXPECT_EQ(standard->m_nQuantitated, 0);
    EXPECT_EQ(doc->m_bCalibModified, 0);
    EXPECT_FALSE((doc->m_undo.GetSize() == 0));
}

TEST_P(CalibrateEntryTest, AnEngineRefusalIsShownAndLeavesTheEntryUnmarked)
{
    RvData* unknown = Integrated(5);
    unknown->m_pResult->peaks.clear(); // nothing the engine can quantitate

    doc->Quantitate();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(unknown->m_nQuantitated, 0);
    // The entry falls back to nothing less than it had: it still counts as integrated after the
    // failed quantitation.
    EXPECT_EQ(unknown->m_nIntegrated, 1);
}

TEST_P(CalibrateEntryTest, CurvesFollowARenamedComponentAndARevertEmptiesANeverStoredCalibration)
{
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    // Cleared so that the mark checked below can come only from the synchronization.
    doc->m_bCalibModified = 0;
    doc->SelectCalCurveByName("B");
    ASSERT_NE(doc->m_pCurve, nullptr);
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    params.components[1].name = "B2";
    params.Encode(*doc->m_pProcMeth);
    recorder->seen.clear();

    // Curves are matched to components by name. A keeps its curve, while B2 matches none, so B's
    // curve goes and an empty one for B2 takes its place.
    EXPECT_TRUE(doc->SyncCalCurvesToComponents());

    EXPECT_EQ(doc->m_pCurve, nullptr) << "the current curve went with its component";
    EXPECT_EQ(recorder->HintsAmong({kCurveHint}).size(), 1u);
    ASSERT_EQ(doc->m_pCalib->curves.size(), 2u);
    EXPECT_EQ(doc->m_pCalib->curves[0].name, CString("A"));
    EXPECT_EQ(doc->m_pCalib->curves[1].name, CString("B2"));
    EXPECT_TRUE(doc->m_pCalib->curves[1].points.empty());
    EXPECT_EQ(doc->m_bCalibModified, 1);
    EXPECT_FALSE(doc->SyncCalCurvesToComponents()) << "in step already";

    // The address is kept to show that reverting empties this very object and does not replace it.
    Calib* calib = doc->m_pCalib;
    ASSERT_TRUE(Enabled(ID_REVERT_CALIBRATION));
    Run(ID_REVERT_CALIBRATION);
    EXPECT_EQ(doc->m_pCalib, calib) << "nothing stored: emptied and kept current";
    EXPECT_TRUE(ModelDb::IsNull(calib->id));
    EXPECT_TRUE(calib->curves[0].points.empty());
    EXPECT_EQ(doc->m_bCalibModified, 0);
}

TEST_P(CalibrateEntryTest, ClearingAndRevertingBringBackTheStoredCalibration)
{
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    ASSERT_EQ(doc->m_pCalib->Store(), 0);
    const quint32 stored = doc->m_pCalib->id;
    RvData* unknown = Integrated(5);
    Run(ID_QUANTITATE);
    doc->m_bCalibModified = 0;

    ASSERT_TRUE(Enabled(ID_CLEAR_CALIBRATION));
    Run(ID_CLEAR_CALIBRATION);
    // A cleared calibration has no stored identity, yet the revert below still finds the stored
    // one.
    EXPECT_TRUE(ModelDb::IsNull(doc->m_pCalib->id));
    EXPECT_FALSE(Enabled(ID_CLEAR_CALIBRATION)) << "nothing left to clear";
    EXPECT_EQ(doc->m_bCalibModified, 1);
    EXPECT_EQ(unknown->m_bStale, 1);

    // Reverting brings back the stored id together with all five points, and the document no
    // longer counts as modified.
    Run(ID_REVERT_CALIBRATION);
    EXPECT_EQ(doc->m_pCalib->id, stored);
    ASSERT_EQ(doc->m_pCalib->curves.size(), 2u);
    EXPECT_EQ(doc->m_pCalib->curves[0].points.size(), 5u);
    EXPECT_EQ(doc->m_bCalibModified, 0);
}

TEST_P(CalibrateEntryTest, StepsThroughTheComponentsFromTheFirst)
{
    // With no name remembered, Next starts at the first component and Previous has nowhere to go.
    // The method has A and B, so one more step reaches the end.
    doc->m_curveName.Empty();
    EXPECT_FALSE(Enabled(ID_PREVIOUS_COMPONENT));
    ASSERT_TRUE(Enabled(ID_NEXT_COMPONENT));
    Run(ID_NEXT_COMPONENT);
    EXPECT_EQ(doc->m_curveName, CString("A")) << "the chromatogram view's answer remembers the name";
    EXPECT_FALSE(Enabled(ID_PREVIOUS_COMPONENT)) << "the first component has no previous one";
    Run(ID_NEXT_COMPONENT);
    EXPECT_EQ(doc->m_curveName, CString("B"));
    EXPECT_FALSE(Enabled(ID_NEXT_COMPONENT));
    Run(ID_PREVIOUS_COMPONENT);
    EXPECT_EQ(doc->m_curveName, CString("A"));
}

TEST_P(CalibrateEntryTest, ANewMethodOfThePickedKindBecomesCurrentUntitledWithoutTheOldCalibration)
{
    // In an audited project a user who may store processing methods changes them only in their window.
    EXPECT_FALSE(Enabled(ID_NEW_PROC_METHOD));
    ASSERT_NO_FATAL_FAILURE(LogOn("chem", testdb::kChemistPassword));
    Integrated(5);
    ProcMeth* const assay = doc->m_pProcMeth;

    // With preference 2 the command asks for the kind, as the dialog count shows; 0 and 1 decide
    // without a dialog.
    ReviewDoc::processingPreference = [] { return 2; };
    pickKind = -1;
    ASSERT_TRUE(Enabled(ID_NEW_PROC_METHOD));
    Run(ID_NEW_PROC_METHOD);
    EXPECT_EQ(newMethodDialogs, 1);
    EXPECT_EQ(doc->m_pProcMeth, assay) << "cancelling keeps the method";
    EXPECT_NE(doc->m_undo.GetSize(), 0);

    for (const auto& [row, gpc] : {std::pair{1, true}, std::pair{0, false}}) {
        SCOPED_TRACE(row);
        pickKind = row;
        Run(ID_NEW_PROC_METHOD);
        ASSERT_NE(doc->m_pProcMeth, nullptr);
        // Find answers 0 only when the text stands at the very start, so a number or other ending
        // after the untitled name is allowed.
        EXPECT_TRUE(doc->m_pProcMeth->GetName().Find(Resources::string(AFX_IDS_UNTITLED)) == 0);
        EXPECT_EQ(doc->m_pProcMeth->processingType == ProcMeth::kGpcType, gpc);
        ASSERT_NE(doc->m_pModFlags, nullptr);
        EXPECT_EQ(doc->m_pModFlags->m_nKind, PMModFlags::kNew);
        EXPECT_EQ(doc->m_undo.GetSize(), 0);
        EXPECT_EQ(doc->m_redo.GetSize(), 0);
        EXPECT_TRUE(doc->m_pCalib == nullptr || doc->m_pCalib->procMethName == doc->m_pProcMeth->GetName())
            << "a calibration, if any, belongs to the new method";
    }

    // Preferences 0 and 1 make the method of their kind without asking.
    for (const auto& [preference, gpc] : {std::pair{1, true}, std::pair{0, false}}) {
        SCOPED_TRACE(preference);
        ReviewDoc::processingPreference = [preference] { return preference; };
        // Integrating again fills Undo, so that the empty lists below are the work of the new
        // method and not left over.
        Integrated(5);
        ASSERT_NE(doc->m_undo.GetSize(), 0);
        Run(ID_NEW_PROC_METHOD);
        // The count stays at 3, from one cancelled and two confirmed dialogs earlier, which shows
        // that none opened here.
        EXPECT_EQ(newMethodDialogs, 3);
        EXPECT_EQ(doc->m_pProcMeth->processingType == ProcMeth::kGpcType, gpc);
        EXPECT_EQ(doc->m_undo.GetSize(), 0);
        EXPECT_EQ(doc->m_redo.GetSize(), 0);
    }
}

// Two stored versions of the calibration, the newer one current with an edited point not yet fitted.
TEST_P(CalibrateEntryTest, ChoosingAnOlderStoredCalibrationFitsPendingEditsFirstAndMakesItCurrent)
{
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    ASSERT_EQ(doc->m_pCalib->Store(), 0);
    const quint32 older = doc->m_pCalib->id;
    // Calibrating entry 2 once more and storing again gives a second version with its own id; the
    // first stays in the database as the older one.
    doc->m_pCurrentEntry = doc->m_entries[2];
    Run(ID_CALIBRATE);
    ASSERT_EQ(doc->m_pCalib->Store(), 0);
    Calib* newer = doc->m_pCalib;
    doc->m_bCalibModified = 0;
    // The cache keeps a modified mark apart from the document's. Both are cleared, so the mark
    // found at the end can come only from fitting the edited point.
    if (CalibPlus* entry = doc->m_calibCache.GetEntry(newer))
        entry->m_bModified = false;
    doc->SelectCalCurveByName("A");
    ASSERT_NE(doc->m_pCurve, nullptr);
    // The response is changed by hand and the curve marked stale, so its coefficients still belong
    // to the old point until something fits it again.
    doc->m_pCurve->points[0].response *= 1.5;
    doc->m_bCurveStale = 1;
    const std::vector<double> fitBefore = doc->m_pCurve->coefficients;
    ASSERT_TRUE(Enabled(ID_SELECT_CALIBRATION));

    // Cancel on the question about the older calibration keeps the person in the dialog; the second try
    // is confirmed.
    std::vector<quint32> listed;
    int selectedRow = -1;
    okCancelAnswer = IDCANCEL;
    chooseCalibration = [&](SelectCalibDialog& dialog) {
        dialog.OnInitDialog();
        for (const auto& calib : dialog.Calibrations())
            listed.push_back(calib->id);
        TableInteractor& table = dialog.GetTable()->Table();
        const std::vector<int> rows = table.GetSelectedRows();
        // -1 stands for no selection or several, so the check for row 0 also proves that exactly
        // one row was selected.
        selectedRow = rows.size() == 1 ? rows.front() : -1;
        table.ClearSelected(false);
        table.SelectRow(nullptr, 1);
        // The first OK meets Cancel on the question and must leave the id null. The answer is then
        // switched, and the second OK goes through.
        dialog.OnOK();
        EXPECT_TRUE(ModelDb::IsNull(dialog.m_selectedId)) << "cancelled: no choice, the dialog stays";
        okCancelAnswer = IDOK;
        dialog.OnOK();
    };
    recorder->seen.clear();
    Run(ID_SELECT_CALIBRATION);

    EXPECT_EQ(listed, (std::vector<quint32>{newer->id, older})) << "newest first";
    EXPECT_EQ(selectedRow, 0) << "the current calibration is preselected";
    // Parentheses build a vector of two equal texts: the question comes once for each OK.
    EXPECT_EQ(messages, (std::vector<CString>(2, Resources::string(IDS_SELECT_CALIBRATION_OLDER))));
    EXPECT_EQ(captions.back(), Resources::string(IDS_SELECT_CALIBRATION_CAPTION));
    ASSERT_NE(doc->m_pCalib, nullptr);
    EXPECT_EQ(doc->m_pCalib->id, older);
    EXPECT_EQ(doc->m_pCurve, nullptr);
    EXPECT_EQ(doc->m_bCurveStale, 0);
    // The order matters too: the views hear of the lost curve before they hear of the new
    // calibration.
    EXPECT_EQ(recorder->HintsAmong({kCalibrationHint, kCurveHint}),
              (std::vector<uint32_t>{kCurveHint, kCalibrationHint}));
    // `newer` is no longer current but is still held by the calibration cache, so it can be read
    // here.
    EXPECT_NE(newer->Find("A")->coefficients, fitBefore) << "the edited point was fitted before leaving";
    const CalibPlus* left = doc->m_calibCache.GetEntry(newer);
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->m_bModified) << "the refitted calibration keeps its change in the cache";
    EXPECT_EQ(doc->m_pCalib->curves[0].points.size(), 5u);

    // Choosing the current one again is confirmed and changes nothing.
    messages.clear();
    recorder->seen.clear();
    chooseCalibration = [](SelectCalibDialog& dialog) {
        dialog.OnInitDialog();
        dialog.OnOK();
    };
    Run(ID_SELECT_CALIBRATION);
    EXPECT_EQ(messages.front(), Resources::string(IDS_SELECT_CALIBRATION_CURRENT));
    EXPECT_EQ(doc->m_pCalib->id, older);
    EXPECT_TRUE(recorder->HintsAmong({kCalibrationHint, kCurveHint}).empty());
}

TEST_P(CalibrateEntryTest, AStoredCalibrationIsOfferedForAStoredMethodWithComponentsAndAChromatogram)
{
    Integrated(0);
    RvData* entry = doc->m_pCurrentEntry;
    ChromDB* chrom = entry->m_pChromDB;
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    ProcMeth* const assay = doc->m_pProcMeth;
    std::unique_ptr<ProcMeth> unstored = assay->Clone();
    unstored->MakeNewFromTemplate("Unstored");
    struct Case
    {
        const char* what;
        std::function<void()> make;
        bool enabled;
    };
    // Each later case disturbs one condition alone, so a wrong answer points to its cause. A
    // missing current entry does not disable the command, while an entry without a chromatogram
    // does.
    const std::vector<Case> cases = {
        {"a stored method with components and an entry with a chromatogram", [] {}, true},
        {"no current entry", [&] { doc->m_pCurrentEntry = nullptr; }, true},
        {"busy", [&] { doc->m_bBusy = 1; }, false},
        {"an entry without chromatogram", [&] { entry->m_pChromDB = nullptr; }, false},
        {"a method never stored", [&] { doc->m_pProcMeth = unstored.get(); }, false},
        {"an LC method without components",
         [&] {
             ProcMethParams none = params;
             none.components.clear();
             none.Encode(*doc->m_pProcMeth);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(Enabled(ID_SELECT_CALIBRATION), c.enabled);
        // Everything a case may have changed is put back, whichever case it was. The method
        // pointer has to return to `assay` before `unstored` is destroyed, and encoding `params`
        // restores the components that the last case removed.
        doc->m_pCurrentEntry = entry;
        doc->m_bBusy = 0;
        entry->m_pChromDB = chrom;
        doc->m_pProcMeth = assay;
        params.Encode(*assay);
    }
}

TEST_P(CalibrateEntryTest, ComponentsFromPeaksNameTheUnnamedPeaksAndTheCurvesFollow)
{
    // Only A is a component: the peak at 2 minutes stays unnamed.
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, params), 0);
    // Removes B, the last component, so the series is calibrated on A alone.
    params.components.pop_back();
    params.Encode(*doc->m_pProcMeth);
    ASSERT_NO_FATAL_FAILURE(CalibrateSeries());
    EXPECT_FALSE(Enabled(ID_FILL_COMPONENTS_FROM_PEAKS)) << "methods are changed in their window here";
    ASSERT_NO_FATAL_FAILURE(LogOn("chem", testdb::kChemistPassword));
    const ProcMethParams before = params;

    // The answer to the question about the channel decides the name: No gives "Peak 2", Yes adds
    // the channel and gives "Peak 2 UV".
    for (const auto& [answer, name] : {std::pair{IDNO, "Peak 2"}, std::pair{IDYES, "Peak 2 UV"}}) {
        SCOPED_TRACE(name);
        // Takes the method back to its single component. The synchronization after it drops the
        // curve that the previous pass added, so both passes start alike.
        before.Encode(*doc->m_pProcMeth);
        doc->SyncCalCurvesToComponents();
        doc->m_pModFlags->SetModified(0);
        messages.clear();
        recorder->seen.clear();
        yesNoAnswer = answer;
        ASSERT_TRUE(Enabled(ID_FILL_COMPONENTS_FROM_PEAKS));
        Run(ID_FILL_COMPONENTS_FROM_PEAKS);

        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].Find(Resources::string(IDS_FILL_COMPONENTS_CHANNEL_4)) > 0);
        ProcMethParams filled;
        ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, filled), 0);
        ASSERT_EQ(filled.components.size(), 2u);
        EXPECT_EQ(filled.components[1].name, CString(name));
        EXPECT_NEAR(filled.components[1].retentionTime, 2.0, 0.01);
        EXPECT_TRUE(doc->m_pModFlags->PartModified(3));
        ASSERT_NE(doc->m_pCalib->Find(name), nullptr) << "a curve for the new component";
        EXPECT_EQ(recorder->HintsAmong({0xEDED0015, 0xEDED000A, kCalibrationHint}),
                  (std::vector<uint32_t>{0xEDED0015, 0xEDED000A, kCalibrationHint}));
    }

    // Nothing new the second time: the method, its flags and the curves stay as they are.
    doc->m_pModFlags->SetModified(0);
    recorder->seen.clear();
    Run(ID_FILL_COMPONENTS_FROM_PEAKS);
    ProcMethParams again;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, again), 0);
    EXPECT_EQ(again.components.size(), 2u);
    EXPECT_FALSE(doc->m_pModFlags->Modified());
    EXPECT_TRUE(recorder->HintsAmong({0xEDED000A, kCalibrationHint}).empty());

    doc->m_pCurrentEntry->m_pResult->peaks.clear();
    EXPECT_FALSE(Enabled(ID_FILL_COMPONENTS_FROM_PEAKS)) << "a result without peaks";
}

// Tests written with TEST_P run only once their suite is instantiated, which this line does for
// the model backends; a new suite needs such a line of its own.
KW_MODEL_BACKENDS(CalibrateEntryTest);

} // namespace
} // namespace reviewtest
