// GPC processing in review for a detector combination (commands 23148, 23061, 23062, 23063, 23149) on the
// tests' GPC injection. The project allows GPC, viscometry and light scattering.
#include "GpcInjection.h"
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <deque>
#include <dialogs/LSCalibWizard.h>
#include <dialogs/MethodNameDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/LSCalibration.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethParams.h>
#include <model/data/ResultLS.h>
#include <resources/Resources.h>
#include <resources/gpc_ids.h>
#include <resources/methoddlg_ids.h>
#include <resources/reviewrun_ids.h>
#include <review/ReviewHints.h>

namespace reviewtest {
namespace {

using namespace gpcdata;

// A test stores an instrument method and an injection, where needed a processing method too, then
// calls Load and runs a command. pick and answers have to be set before the command, since the
// dialogs are answered from them while it runs; messages and wizardDetectors hold what came up.
// Load clears the messages, so those checked later come from the command.
class GpcReviewTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Password::SetHashLimits(Password::HashLimits::Minimum);
        LogOn("admin", testdb::kAdminPassword);
        for (int option : {3, 4, 11})
            ASSERT_EQ(ProjectBase::SetOption(*context->Shared(), "DEMO", option, true), 0);
        ASSERT_EQ(context->Shared()->Commit(), 0);
        // The options were stored through the first session. A new log-on after the commit gives a
        // context that knows them, which the check of option 11 confirms before a test relies on
        // it.
        LogOn("admin", testdb::kAdminPassword);
        ASSERT_TRUE(context->HasOption(11));
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
        ReviewDoc::processingPreference = [] { return 1; };
        DockNavigator();
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        // The preference is a static member and would carry over into other tests if it stayed
        // set.
        ReviewDoc::processingPreference = nullptr;
        ReviewTest::TearDown();
        ProjectContext::SetCurrent(nullptr);
        context.reset();
    }
    // Replaces the session by one of the given user. No context is current while the old one is
    // deleted, and the new one becomes current once its log-on has succeeded.
    void LogOn(const char* user, const char* password)
    {
        ProjectContext::SetCurrent(nullptr);
        context = std::make_unique<ProjectContext>(m_location);
        const Password p(password);
        ASSERT_EQ(context->LogOn("", "DEMO", user, &p), 0);
        ProjectContext::SetCurrent(context.get());
    }
    // Stands in for the person at each modal window. A dialog asking for a name gets pick,
    // whatever the name is for, or is cancelled while pick is empty; a calibration wizard is noted
    // and cancelled; a message box takes the next of answers.
    void answer(CWnd& modal)
    {
        if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
            if (pick.IsEmpty()) {
                names->EndDialog(IDCANCEL);
                return;
            }
            names->SetDlgItemText(IDC_METHOD_NAME, pick);
            names->OnOK();
            return;
        }
        if (auto* wizard = dynamic_cast<LSCalibWizard*>(&modal)) {
            wizardDetectors.push_back(wizard->Detector());
            wizard->EndDialog(IDCANCEL);
            return;
        }
        auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
        if (box == nullptr) {
            // An unknown dialog fails the test but is still cancelled, so the run does not hang on
            // it.
            ADD_FAILURE() << "an unexpected dialog";
            static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
            return;
        }
        messages.push_back(box->GetText());
        int answer = IDOK;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        box->Answer(answer);
    }

    quint32 StoreInstMeth(bool withLightScattering)
    {
        quint32 id = 0;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value;
        // after a failure the id may still be 0.
        EXPECT_EQ(gpcdata::StoreInstMeth(withLightScattering, id), 0);
        return id;
    }
    // Stores into the base fixture's sample set. A failed ASSERT leaves just this function, so the
    // tests wrap the call in ASSERT_NO_FATAL_FAILURE.
    void StoreInjection(quint32 instMethId, std::initializer_list<const char*> channels,
                        double startMin = 10.0)
    {
        ASSERT_EQ(gpcdata::StoreInjection(m_setId, instMethId, channels, startMin), 0);
    }
    // GPC method "PS" along the standard's elution, calibrated from v0 to vt minutes.
    static void StoreGpcMethod(double v0, double vt)
    {
        ProcMethGPC method;
        method.SetName("PS");
        method.fitType = 1;
        method.coefficients = {9.0, -0.35, 0, 0, 0, 0}; // the elution of the standard
        method.v0 = v0;
        method.vt = vt;
        ProcMethParams params;
        params.intParam.peakWidth = 0.1;
        params.intParam.threshold = 1.0e-7;
        params.Encode(method);
        ASSERT_EQ(method.Store("admin"), 0);
    }
    // The entry of the first result made on that channel, or null.
    RvData* ResultEntry(const char* channel) const
    {
        // An entry counts when it is processed, has a result and that result's channel matches;
        // entries holding just a chromatogram are passed over.
        for (int i = 0; i < doc->m_entries.GetSize(); ++i)
            if (RvData* entry = doc->m_entries[i]; entry->m_nProcessed != 0 && entry->m_pResult != nullptr &&
                                                   entry->m_pResult->channel == channel)
                return entry;
        return nullptr;
    }
    // Loads the sample set; the entry of the RI channel becomes current. The review starts on an LC
    // method, as under the LC processing preference; the commands then make GPC methods.
    void Load()
    {
        Ids ids{m_setId};
        // The preference is 0 just while the data load and goes back to 1 before a command runs.
        ReviewDoc::processingPreference = [] { return 0; };
        doc->LoadReviewData(ReviewDoc::kLoadedSampleSets, ids);
        ReviewDoc::processingPreference = [] { return 1; };
        // The loop does not stop at the first match, so with several RI entries the last would
        // become current; the tests store one injection with one RI channel.
        for (int i = 0; i < doc->m_entries.GetSize(); ++i)
            if (doc->m_entries[i]->m_pChromDB != nullptr && doc->m_entries[i]->m_pChromDB->channel == "RI")
                doc->m_pCurrentEntry = doc->m_entries[i];
        ASSERT_NE(doc->m_pCurrentEntry, nullptr);
        ASSERT_EQ(doc->m_pCurrentEntry->m_pChromDB->channel, CString("RI"));
        ASSERT_NE(doc->m_pCurrentEntry->m_pResult, nullptr);
        ASSERT_NE(doc->m_pCurrentEntry->m_pVial, nullptr);
        recorder->seen.clear();
        messages.clear();
    }
    static CString Text(kw::res::StringId id) { return Resources::string(id); }

    std::unique_ptr<ProjectContext> context;
    std::vector<CString> messages;
    std::deque<int> answers;              // of the message boxes in turn, OK once they run out
    std::vector<CString> wizardDetectors; // of each calibration wizard opened
    CString pick;
};

TEST_P(GpcReviewTest, LightScatteringAloneBuildsItsChannelSetFromTheInstrumentMethod)
{
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(true), {"RI", "DP", "IP", "LS1", "LS2"}));
    ASSERT_NO_FATAL_FAILURE(Load());
    // Makes sure the review starts without a GPC method, as the light-scattering command has to
    // manage with an LC one.
    ASSERT_EQ(dynamic_cast<ProcMethGPC*>(doc->m_pProcMeth), nullptr);
    pick = "LS method";
    // The first box gets Yes, which accepts the offer to save; later boxes get OK.
    answers = {IDYES};

    Run(ID_PROCESS_LS);

    const MethSet& set = *doc->m_pMethSet;
    ASSERT_EQ(set.gpcChannelSets.size(), 1u);
    const GpcChannelSet& built = set.gpcChannelSets[0];
    EXPECT_EQ(built.name, Text(IDS_GPC_SET_LIGHT_SCATTERING));
    EXPECT_EQ(built.concentrationChannel, CString("RI"));
    const CString prefix = Text(IDS_GPC_LS_CHANNEL);
    ASSERT_EQ(built.lightScatteringLines.size(), 2u);
    // The angle goes into the name without its decimals: 90.7 gives 90, not 91. LS2 has the angle
    // 0.0, which is not valid, and its name ends without one.
    EXPECT_EQ(built.lightScatteringLines[0].channel, prefix + "_LS1_90");
    EXPECT_EQ(built.lightScatteringLines[1].channel, prefix + "_LS2");
    ASSERT_NE(set.derivedChannels.Find(prefix + "_LS1_90"), nullptr);
    EXPECT_EQ(set.derivedChannels.Find(prefix + "_LS1_90")->firstChannel, CString("LS1"));
    EXPECT_EQ(set.instMethName, CString("GPC inst"));
    ASSERT_EQ(set.lines.size(), 1u);
    // The method set's line names the channel set, not the RI channel it measures concentration
    // on.
    EXPECT_EQ(set.lines[0].channel, built.name);
    // HintsAmong picks these three out of all recorded hints, so the comparison checks their order
    // and that each came once, whatever else was sent.
    EXPECT_EQ(recorder->HintsAmong({0xEE010056, 0xEE010089, 0xEE01009A}),
              (std::vector<uint32_t>{0xEE010056, 0xEE010089, 0xEE01009A}));
    // The untitled method in use was stored under the name given, and the line names it.
    EXPECT_EQ(doc->m_pProcMeth->GetName(), CString("LS method"));
    EXPECT_EQ(set.lines[0].procMethName, CString("LS method"));
    // The set was offered for saving with the request's text, and processed: the detector has no
    // calibration for THF on GPC1, which the result notes and the user is told after the offer.
    EXPECT_EQ(messages, (std::vector<CString>{Text(IDS_LS_SAVE_METHOD_SET), Text(IDS_LS_NOT_CALIBRATED)}));
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    ASSERT_NE(doc->m_pCurrentEntry->m_pResult, nullptr);
    EXPECT_EQ(doc->m_pCurrentEntry->m_pResult->processingCodes, CString("LS15 "));
    // The missing calibration does not stop processing: the result exists and carries the code,
    // but has no light-scattering part.
    EXPECT_EQ(doc->m_pCurrentEntry->m_pResult->GetLsResult(), nullptr);
}

TEST_P(GpcReviewTest, DecliningTheOfferedSaveKeepsTheSetUnsavedUnderItsStartingName)
{
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(true), {"RI", "DP", "IP", "LS1", "LS2"}));
    ASSERT_NO_FATAL_FAILURE(Load());
    const CString startName = doc->m_pMethSet->GetName();
    pick = "LS method";
    answers = {IDNO};

    Run(ID_PROCESS_LS);

    // Just the first box is checked, since processing may go on to report the missing calibration
    // after the offer is declined.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], Text(IDS_LS_SAVE_METHOD_SET));
    EXPECT_EQ(doc->m_bMethSetModified, 1);
    EXPECT_EQ(doc->m_pMethSet->GetName(), startName);
}

TEST_P(GpcReviewTest, AfterTheWizardCalibratedTheDetectorLightScatteringGivesTheStandardsMolarMass)
{
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(true), {"RI", "DP", "IP", "LS1", "LS2"}));
    // An LC method that finds the standard's peak on the refractive-index channel.
    std::unique_ptr<ProcMeth> peaks = ProcMeth::Make(1);
    peaks->SetName("LS method");
    ProcMethParams params;
    params.intParam.peakWidth = 0.1;
    params.intParam.threshold = 1.0e-7;
    params.Encode(*peaks);
    ASSERT_EQ(peaks->Store("admin"), 0);
    ASSERT_NO_FATAL_FAILURE(Load());
    // Opened after loading, so that the command works with this method and its integration
    // settings and not with the one the review started on.
    doc->OpenProcMethod(false, "LS method");
    ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("LS method"));
    pick = "LS set";
    answers = {IDYES};
    Run(ID_PROCESS_LS);
    ASSERT_EQ(doc->m_pMethSet->lines.size(), 1u);
    // Built directly and not through its command, so the test can fill in the standard and call
    // Compute and Store itself without a modal dialog.
    LSCalibWizard wizard(doc.get(), doc->m_pMethSet.get(), "GPC inst", "THF", "GPC1", nullptr,
                         doc->m_pCurrentEntry->m_pResult->injId);
    // The injected amount is in milligrams here: 1.0e-4 g times 1000 is 0.1. The span from 11.0 to
    // 11.9 min takes in the standard's top near 11.43 min, where 9 - 0.35 t is 5, the logarithm of
    // 100,000.
    wizard.standard = {kStandard.mw(),
                       kStandard.radiusNm(kStandard.mw()),
                       kStandard.dndc,
                       kInjectedG * 1000.0,
                       kOptics.solventIndex,
                       11.0,
                       11.9,
                       1.0};
    ASSERT_EQ(wizard.Compute(), 0);
    ASSERT_EQ(wizard.Store(), 0);
    // Drops the box about the missing calibration from the first run, so the check below sees the
    // second run alone.
    messages.clear();

    Run(ID_PROCESS_INJECTION);

    // The text after the check is evaluated just when the check fails, and then there is a first
    // message to read.
    EXPECT_TRUE(messages.empty()) << messages[0].GetString();
    RvData* ri = ResultEntry("RI");
    ASSERT_NE(ri, nullptr);
    // No code is left now that the detector has a calibration for this solvent and system; without
    // one the result carried LS15.
    EXPECT_EQ(ri->m_pResult->processingCodes, CString());
    auto* ls = dynamic_cast<ResultLS*>(ri->m_pResult->GetLsResult());
    ASSERT_NE(ls, nullptr);
    EXPECT_EQ(ls->detectorName, CString("MALS"));
    EXPECT_NEAR(ls->dists.mw / kStandard.mw(), 1.0, 0.03);
}

TEST_P(GpcReviewTest, ProcessingTellsOfASampleOutsideTheCurvesRangeAndOfACutPeakOnceEachInThatOrder)
{
    // The data end just after the standard's top; it starts to elute before the curve's calibrated range.
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(true), {"RI"}, 1.53));
    // A thousand points from 1.53 min end at 11.52 min, about 0.09 min after the top near 11.43.
    // The curve starts at 11.6 min, later than the last point.
    ASSERT_NO_FATAL_FAILURE(StoreGpcMethod(11.6, 20.0));
    ASSERT_NO_FATAL_FAILURE(Load());
    auto set = std::make_unique<MethSet>();
    set->SetName("Plain GPC");
    // One line pairs the RI channel with the method just stored, so processing takes the plain GPC
    // way without a detector combination.
    set->lines = {{"RI", "PS"}};
    doc->SetMethodSet(std::move(set), false, false);

    Run(ID_PROCESS_INJECTION);

    EXPECT_EQ(messages, (std::vector<CString>{Text(IDS_GPC_OUTSIDE_CALIBRATION), Text(IDS_GPC_PEAK_CUT)}));
    RvData* ri = ResultEntry("RI");
    ASSERT_NE(ri, nullptr);
    auto* gpc = dynamic_cast<ResultGPC*>(ri->m_pResult);
    ASSERT_NE(gpc, nullptr);
    // Both conditions are noted and do not stop the calculation: the result still has its
    // distribution and a molar mass, and the two codes stay with it.
    EXPECT_GT(gpc->dists.mw, 0.0);
    EXPECT_EQ(gpc->processingCodes, CString("P19 P20 "));
}

TEST_P(GpcReviewTest, TheCalibrationWizardFindsTheDetectorConstantOfANarrowStandardAndStoresIt)
{
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(true), {"RI", "DP", "IP", "LS1", "LS2"}));
    ASSERT_NO_FATAL_FAILURE(Load());
    pick = "LS method";
    // Builds the light-scattering channel set in the method set that the wizard is given below.
    // answers is empty, so the message boxes on the way get OK.
    Run(ID_PROCESS_LS);
    ASSERT_EQ(doc->m_pMethSet->gpcChannelSets.size(), 1u);

    LSCalibWizard wizard(doc.get(), doc->m_pMethSet.get(), "GPC inst", "THF", "GPC1", nullptr,
                         doc->m_pCurrentEntry->m_pChromDB->injId);
    EXPECT_EQ(wizard.Detector(), CString("MALS"));
    wizard.standard = {kStandard.mw(),
                       kStandard.radiusNm(kStandard.mw()),
                       kStandard.dndc,
                       kInjectedG * 1000.0,
                       kOptics.solventIndex,
                       11.0,
                       11.9,
                       1.0};
    ASSERT_EQ(wizard.Compute(), 0);
    // The stored signals are Rayleigh ratios: one per signal unit.
    EXPECT_NEAR(wizard.Calibration().constant, 1.0, 0.03);
    ASSERT_EQ(wizard.Calibration().angles.size(), 1u) << "LS2 has no valid angle";
    EXPECT_DOUBLE_EQ(wizard.Calibration().angles[0], kLsAngle);
    ASSERT_EQ(wizard.Store(), 0);
    LSCalibration::Calibration stored;
    // Read back by detector, solvent and system, the names the wizard was working with, so this
    // also checks what the calibration is filed under.
    ASSERT_EQ(LSCalibration::Fetch("MALS", "THF", "GPC1", stored), 0);
    EXPECT_DOUBLE_EQ(stored.constant, wizard.Calibration().constant);
}

// Making the method and method set the wizard needs rebuilds the review's entries; the wizard still opens on
// the injection.
TEST_P(GpcReviewTest, TheCalibrationWizardOpensAfterItsMethodAndMethodSetWereMade)
{
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(true), {"RI", "DP", "IP", "LS1", "LS2"}));
    ASSERT_NO_FATAL_FAILURE(Load());
    pick = "LS method";

    // Nothing is prepared beforehand: the command itself makes the GPC method and the channel set,
    // and takes the names it asks for from pick.
    Run(ID_LS_CALIBRATION_WIZARD);

    // answer() notes the detector and cancels the wizard, so this shows that it opened on the
    // right detector and calibrates nothing.
    EXPECT_EQ(wizardDetectors, std::vector<CString>{CString("MALS")});
    ASSERT_EQ(doc->m_pMethSet->gpcChannelSets.size(), 1u);
    EXPECT_TRUE(doc->m_pMethSet->gpcChannelSets[0].HasLightScattering());
    // The new GPC method has no integration set up for the standard yet: it finds no polymer to slice,
    // when the set is complete and after the method was put to use; then the set is offered for saving.
    const CString noPolymer = Resources::format(IDS_PROCESS_CHANNEL_FAILED, 1503);
    EXPECT_EQ(messages, (std::vector<CString>{noPolymer, noPolymer, Text(IDS_GPCV_LS_SAVE_METHOD_SET)}));
}

TEST_P(GpcReviewTest, ViscometryMakesAUniversalGpcMethodAndRefusesAViscometerNamedLikeAnAcquiredChannel)
{
    // The derived viscometer channel's name is also an acquired channel's.
    ASSERT_NO_FATAL_FAILURE(
        StoreInjection(StoreInstMeth(true), {"RI", "DP", "IP", "LS1", "LS2", "Viscometer"}));
    ASSERT_NO_FATAL_FAILURE(Load());
    // The clash rests on this text: with another wording the stored channel of that name would not
    // collide, and the test would no longer reach the refusal.
    ASSERT_EQ(Text(IDS_GPC_VISCOMETER_CHANNEL), CString("Viscometer"));

    Run(ID_PROCESS_GPCV);

    auto* made = dynamic_cast<ProcMethGPC*>(doc->m_pProcMeth);
    // The refusal comes after the method was replaced, so the new GPC method stays in the
    // document, as the channel set does.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->calibrationKind, 2);
    EXPECT_FALSE(recorder->HintsAmong({22}).empty()) << "the curves' fits were cleared";
    ASSERT_EQ(doc->m_pMethSet->gpcChannelSets.size(), 1u);
    EXPECT_EQ(doc->m_pMethSet->gpcChannelSets[0].name, Text(IDS_GPC_SET_VISCOMETRY));
    EXPECT_EQ(doc->m_bMethSetModified, 1) << "what changed before the refusal stays";
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Text(IDS_GPCV_CHANNEL_MISSING));
}

TEST_P(GpcReviewTest, WithoutTheRightToCreateMethodsPlainGpcRefusesAnLcMethod)
{
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(true), {"RI", "DP", "IP", "LS1", "LS2"}));
    // The instrument method is stored by the administrator first. The change of user comes before
    // Load, so the review is loaded and the command run without the privilege.
    LogOn("chem", testdb::kChemistPassword);
    ASSERT_FALSE(context->UserHasPrivilege(40));
    ASSERT_NO_FATAL_FAILURE(Load());
    // Kept to show by its address that the refusal leaves the very same method object in place and
    // does not put an equal one there.
    ProcMeth* before = doc->m_pProcMeth;
    ASSERT_EQ(dynamic_cast<ProcMethGPC*>(before), nullptr);

    Run(ID_PROCESS_GPC);

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Text(IDS_GPC_NEEDS_GPC_METHOD));
    EXPECT_EQ(doc->m_pProcMeth, before);
    EXPECT_TRUE(doc->m_pMethSet->gpcChannelSets.empty());
}

TEST_P(GpcReviewTest, AMissingDetectorSetupIsNamedAndNothingIsBuilt)
{
    // The LS1 and LS2 signals are there, but the instrument method has no setup for their
    // detector. The setup decides, not the presence of the channels.
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(false), {"RI", "DP", "IP", "LS1", "LS2"}));
    ASSERT_NO_FATAL_FAILURE(Load());

    Run(ID_PROCESS_LS);

    ASSERT_EQ(messages.size(), 1u);
    // The message is made of two texts, what is missing and what to do about it, with an empty
    // line between them.
    EXPECT_EQ(messages[0], Text(IDS_LS_NO_LS_SETUP) + "\n\n" + Text(IDS_LS_ADD_LS));
    EXPECT_TRUE(doc->m_pMethSet->gpcChannelSets.empty());
}

TEST_P(GpcReviewTest, WithChromatogramsLoadedOnlyPlainGpcIsOffered)
{
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(true), {"RI", "DP", "IP", "LS1", "LS2"}));
    ASSERT_NO_FATAL_FAILURE(Load());
    // With the sample set loaded all five commands are enabled, so what changes below comes from
    // the way the data are loaded and not from rights or options.
    for (UINT id : {ID_PROCESS_GPC, ID_PROCESS_GPCV, ID_PROCESS_GPC_LS, ID_PROCESS_GPCV_LS, ID_PROCESS_LS})
        EXPECT_TRUE(Enabled(id)) << id;

    Ids chroms;
    // Takes the injection's id and fills chroms. It has to run before ClearReview, because the id
    // is read through the current entry.
    ASSERT_EQ(ChromDB::GetInjectionOfChroms(doc->m_pCurrentEntry->m_pChromDB->injId, chroms), 0);
    doc->ClearReview(false);
    doc->LoadReviewData(ReviewDoc::kLoadedChroms, chroms);
    // Guards the checks below: they say nothing unless the review really counts as loaded from
    // chromatograms.
    ASSERT_EQ(doc->m_eLoadedClass, ReviewDoc::kLoadedChroms);
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    EXPECT_TRUE(Enabled(ID_PROCESS_GPC));
    for (UINT id : {ID_PROCESS_GPCV, ID_PROCESS_GPC_LS, ID_PROCESS_GPCV_LS, ID_PROCESS_LS})
        EXPECT_FALSE(Enabled(id)) << id;
}

// A chromatogram loaded alone cannot lend the injection's other detectors: plain GPC integrates it and
// quantitates it into the polymer's distribution along the method's curve.
TEST_P(GpcReviewTest, PlainGpcOnALoadedChromatogramGivesItsDistribution)
{
    ASSERT_NO_FATAL_FAILURE(StoreInjection(StoreInstMeth(true), {"RI", "DP", "IP", "LS1", "LS2"}));
    // From 5 to 25 min the curve covers the whole signal of 10.00 to 19.99 min, so no message
    // about the calibrated range is to be expected.
    ASSERT_NO_FATAL_FAILURE(StoreGpcMethod(5.0, 25.0));
    ASSERT_NO_FATAL_FAILURE(Load());
    // The id is copied out before ClearReview for the same reason; one chromatogram alone is then
    // loaded again.
    Ids chroms{doc->m_pCurrentEntry->m_pChromDB->id};
    doc->ClearReview(false);
    doc->LoadReviewData(ReviewDoc::kLoadedChroms, chroms);
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    // Opened after the second load, so that the plain GPC command finds this method in use and
    // does not have to make one.
    doc->OpenProcMethod(false, "PS");
    ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("PS"));
    messages.clear();
    answers = {IDNO};

    Run(ID_PROCESS_GPC);

    // The offer to save is the one box shown. It is declined, and the result below is there all
    // the same.
    EXPECT_EQ(messages, std::vector<CString>{Text(IDS_GPC_SAVE_METHOD_SET)});
    ASSERT_NE(doc->m_pCurrentEntry, nullptr);
    auto* gpc = dynamic_cast<ResultGPC*>(doc->m_pCurrentEntry->m_pResult);
    ASSERT_NE(gpc, nullptr);
    EXPECT_EQ(gpc->channel, CString("RI"));
    EXPECT_EQ(gpc->procMethName, CString("PS"));
    EXPECT_EQ(doc->m_pCurrentEntry->m_nQuantitated, 1);
    // Signal and curve follow the same line, so number and weight average must both come back
    // within 2 percent; checking both tests the width of the distribution as well as its position.
    EXPECT_NEAR(gpc->dists.mn / kStandard.mn(), 1.0, 0.02);
    EXPECT_NEAR(gpc->dists.mw / kStandard.mw(), 1.0, 0.02);
}

KW_MODEL_BACKENDS(GpcReviewTest);

} // namespace
} // namespace reviewtest
