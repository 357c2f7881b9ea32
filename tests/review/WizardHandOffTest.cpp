// The processing-method wizard handed the review's methods (22884): editing the method of an LC family
// with three sub-results asks whether to go through each result, Yes running four passes and No one; a
// cancelled first pass leaves the entry and Undo as they were; a finished pass processes the entry with
// the wizard's method, which calibrates a standard only for a user holding the right.
#include "ReviewTestSupport.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <cmath>
#include <deque>
#include <dialogs/HowWizardDialog.h>
#include <dialogs/NewMethodDialog.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/ChromDB.h>
#include <model/data/InjectionDB.h>
#include <model/data/ProcMethParams.h>
#include <model/data/VialAmounts.h>
#include <model/data/VialDB.h>
#include <procwizard/ProcMethWizard.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/integrate_ids.h>
#include <resources/reviewcal_ids.h>

namespace reviewtest {
namespace {

// The channels of the injection: the main one and three more, each with one component of the method.
const char* const kFamilyChannels[] = {"UV", "UV 2", "UV 3", "UV 4"};
// Matched to kFamilyChannels by index, since SetUp puts component i on channel i. The two arrays
// must keep the same length and order.
const char* const kFamilyComponents[] = {"A", "B", "C", "D"};

// Stands in for the user at every modal window. SetUp hooks them to answer(), which replies from
// the members a test has filled and records what it was shown. A test therefore sets its replies
// first, runs the command, and then checks the records. The records add up over a test, so those
// that loop clear them between rounds.
class WizardHandOffTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A base set-up that skipped or failed returns here normally, so its outcome has to be
        // asked for before anything is built on it.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LogOn("admin", testdb::kAdminPassword));
        // The hook captures this, so TearDown has to take it away before the fixture is gone.
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
        doc->ResetMethodSetAndMethod();
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName("Channels");
        ProcMethParams params;
        params.intParam.peakWidth = 0.2;
        params.intParam.threshold = 2.0;
        for (std::size_t i = 0; i < std::size(kFamilyComponents); ++i) {
            Component c;
            c.name = kFamilyComponents[i];
            // Matches the top of the peaks that LoadIntegratedFamily makes, so each lies inside
            // the window of 0.1 around it.
            c.retentionTime = 1.0;
            c.windowAbsolute = 0.1;
            // Component A names no channel, while B, C and D name UV 2, UV 3 and UV 4.
            c.channel = i == 0 ? CString() : CString(kFamilyChannels[i]);
            params.components.push_back(c);
        }
        params.Encode(*method);
        ASSERT_EQ(method->Store("admin"), 0);
        doc->OpenProcMethod(false, "Channels");
        // A method that failed to open would let the tests run on with another one, so the name is
        // checked here.
        ASSERT_EQ(doc->m_pProcMeth->GetName(), CString("Channels"));
    }
    // The order matters: the hook and the current-project pointer go first, so that nothing
    // reaches this fixture during the base tear-down, and the context itself is destroyed last.
    void TearDown() override
    {
        AfxSetModalHook({});
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        context.reset();
    }
    // Can be called again to change the user in the middle of a test. The assertions return from
    // this method only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well. After a
    // failed log-on no project is current.
    void LogOn(const char* user, const char* password)
    {
        // The assignment below destroys the previous context, which must not be the current one at
        // that moment.
        ProjectContext::SetCurrent(nullptr);
        context = std::make_unique<ProjectContext>(m_location);
        const Password p(password);
        ASSERT_EQ(context->LogOn("", "DEMO", user, &p), 0);
        ProjectContext::SetCurrent(context.get());
    }
    // Picks the reply by the window's dynamic type. Whatever is none of the three dialogs is cast
    // to a message box without a check, so a further kind of dialog needs its own branch above
    // that cast.
    void answer(CWnd& modal)
    {
        if (auto* how = dynamic_cast<HowWizardDialog*>(&modal)) {
            // As it offers (the current method), or a new one.
            how->CheckRadioButton(IDC_HOW_WIZARD_NEW, IDC_HOW_WIZARD_EDIT,
                                  newMethod ? IDC_HOW_WIZARD_NEW : IDC_HOW_WIZARD_EDIT);
            how->OnOK();
            return;
        }
        if (auto* kinds = dynamic_cast<NewMethodDialog*>(&modal)) {
            // The state is recorded before the picks below overwrite it, so a test sees what the
            // dialog itself offered.
            offeredWizard.push_back({kinds->IsDlgButtonChecked(IDC_NEW_METHOD_WIZARD) != 0,
                                     kinds->GetDlgItem(IDC_NEW_METHOD_WIZARD)->IsWindowEnabled() != 0});
            kinds->CheckDlgButton(IDC_NEW_METHOD_WIZARD, pickWizard ? 1 : 0);
            // Where the dialog has the series choice disabled, pickSeries has no effect.
            if (kinds->GetDlgItem(IDC_NEW_METHOD_SERIES)->IsWindowEnabled())
                kinds->CheckDlgButton(IDC_NEW_METHOD_SERIES, pickSeries ? 1 : 0);
            kinds->OnOK();
            return;
        }
        if (auto* wizard = dynamic_cast<ProcMethWizard*>(&modal)) {
            wizards.push_back(wizard->m_bFirstPass);
            // Each pass uses up one reply, and an empty queue means finish. With {false}, the
            // first pass is cancelled and a second one, if it came, would be finished.
            const bool finish = passAnswers.empty() || passAnswers.front();
            if (!passAnswers.empty())
                passAnswers.pop_front();
            wizard->EndDialog(finish ? ID_WIZFINISH : IDCANCEL);
            return;
        }
        auto& box = static_cast<CMessageBoxWnd&>(modal);
        messages.push_back(box.GetText());
        // Each box takes the next queued reply, or OK once the queue is empty.
        int reply = IDOK;
        if (!answers.empty()) {
            reply = answers.front();
            answers.pop_front();
        }
        // If the box does not take the reply, OK is tried, so that a queued answer meant for
        // another box does not leave this one open.
        if (!box.Answer(reply))
            box.Answer(IDOK);
    }

    // One injection of the sample type, each channel a peak at one minute; its main channel is loaded
    // (after the entries there are) and integrated, which gives the family its three sub-results. The
    // main entry.
    RvData* LoadIntegratedFamily(int sampleType)
    {
        VialDB vial;
        vial.sampleSetId = m_setId;
        vial.sampleType = sampleType;
        EXPECT_EQ(vial.Store(), 0);
        // Only type 2, which the calibration test uses as its standard, gets amounts: 1.0 for each
        // of the four components.
        if (sampleType == 2) {
            EXPECT_EQ(VialAmounts::Store(vial.id, {{"A", 1.0}, {"B", 1.0}, {"C", 1.0}, {"D", 1.0}}), 0);
        }
        InjectionDB injection;
        injection.sampleSetId = m_setId;
        injection.vialId = vial.id;
        injection.volume = 10.0;
        EXPECT_EQ(injection.Store(), 0);
        // Stays null until the first channel is stored, so it ends up as the id of UV.
        quint32 mainId = GetNULL_IDENT();
        for (const char* channel : kFamilyChannels) {
            Chrom2D chrom;
            chrom.injId = injection.id;
            chrom.sampleSetId = m_setId;
            chrom.channel = channel;
            chrom.sampleInterval = 0.005;
            // 400 points, 0.005 apart, run from 0 to 1.995. The baseline is 1 and the peak adds 20
            // at its top, so point 200, at 1.0, has the value 21.
            for (int i = 0; i < 400; ++i)
                chrom.values.push_back(1.0 + 20.0 * std::exp(-0.5 * std::pow((i * 0.005 - 1.0) / 0.03, 2)));
            EXPECT_EQ(chrom.Store(), 0);
            if (ModelDb::IsNull(mainId))
                mainId = chrom.id;
        }
        doc->m_eLoadedClass = ReviewDoc::kLoadedSampleSets;
        // The new entry is expected at the end of the list. With two entries there already, it is
        // number 2 counted from zero, and the list must then hold three.
        const int before = doc->m_entries.GetSize();
        Ids ids{mainId};
        doc->LoadChromatograms(ids, false);
        if (doc->m_entries.GetSize() != before + 1)
            return nullptr;
        doc->m_pCurrentEntry = doc->m_entries[before];
        doc->SelectCalibrationForEntry(false);
        Run(ID_REVIEW_INTEGRATE);
        RvData* main = doc->m_pCurrentEntry;
        // Three sub-results are one for each channel besides the main one. Anything else returns
        // null, which the tests assert against.
        if (main == nullptr || main->m_pResult == nullptr || main->m_pResult->subResults.size() != 3u)
            return nullptr;
        // Messages from loading and integrating are dropped, so the first one a test finds comes
        // from the command it runs itself.
        messages.clear();
        return main;
    }

    // Owned here, while ProjectContext is handed the bare pointer. That is why SetCurrent(nullptr)
    // comes before each replacement or reset.
    std::unique_ptr<ProjectContext> context;
    bool newMethod = false;                           // the wizard is to work on a new method
    bool pickWizard = true, pickSeries = false;       // the new-method dialog's answers
    std::vector<std::pair<bool, bool>> offeredWizard; // its wizard choice as offered: checked, enabled
    std::vector<bool> wizards;                        // each pass's first-pass flag
    std::deque<bool> passAnswers; // finish (true) or cancel each pass; finish once they run out
    // Replies to message boxes, in the order the boxes appear.
    std::deque<int> answers;
    std::vector<CString> messages;
};

// Each round loads a family of its own. Yes gives four passes, one for the main result and one for
// each of its three sub-results, and No gives a single pass.
TEST_P(WizardHandOffTest, EditingAFamilyOfThreeSubResultsRunsAPassPerResultOnYesAndOneOnNo)
{
    // In an audited project a user who may store processing methods changes them only in their window.
    ASSERT_NO_FATAL_FAILURE(LogOn("chem", testdb::kChemistPassword));
    const CString question =
        Resources::string(IDS_WIZARD_PASSES) + Resources::string(IDS_WIZARD_PASSES_QUESTION);
    for (const auto& [reply, passes] : {std::pair{int(IDYES), 4u}, std::pair{int(IDNO), 1u}}) {
        SCOPED_TRACE(passes);
        ASSERT_NE(LoadIntegratedFamily(1), nullptr);
        wizards.clear();
        answers = {reply};

        ASSERT_TRUE(Enabled(ID_PROC_METHOD_WIZARD));
        Run(ID_PROC_METHOD_WIZARD);

        // Asserted first, because front() on an empty vector is undefined.
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), question);
        ASSERT_EQ(wizards.size(), passes);
        EXPECT_TRUE(wizards.front());
        if (passes > 1) {
            EXPECT_FALSE(wizards.back()) << "later passes are not the first";
        }
        EXPECT_EQ(doc->m_pProcMeth->GetName(), CString("Channels")) << "the edited copy is current";
        EXPECT_EQ(doc->m_undo.GetSize(), 0);
        EXPECT_EQ(doc->m_redo.GetSize(), 0);
    }
}

TEST_P(WizardHandOffTest, CancellingTheFirstPassLeavesTheEntryAndUndoAsTheyWere)
{
    ASSERT_NO_FATAL_FAILURE(LogOn("chem", testdb::kChemistPassword));
    RvData* main = LoadIntegratedFamily(1);
    ASSERT_NE(main, nullptr);
    Run(ID_REVIEW_INTEGRATE); // integrated again: Undo holds the first integration
    // Integrating again may have put another entry in place, so the pointer is read anew before it
    // is compared below.
    main = doc->m_pCurrentEntry;
    ProcMeth* const method = doc->m_pProcMeth;
    const int undo = doc->m_undo.GetSize();
    ASSERT_GT(undo, 0);
    const std::vector<Peak> peaks = main->m_pResult->peaks;
    // Yes would lead to four passes, but the single false below cancels the first, so exactly one
    // wizard may be recorded.
    answers = {int(IDYES)};
    passAnswers = {false};

    Run(ID_PROC_METHOD_WIZARD);

    EXPECT_EQ(wizards.size(), 1u) << "a cancelled first pass ends the run";
    // Compares the object and not its name: an edited copy called Channels would carry the same
    // name.
    EXPECT_EQ(doc->m_pProcMeth, method);
    EXPECT_EQ(doc->m_undo.GetSize(), undo);
    int at = -1;
    // Looks the entry up by its address before it is dereferenced, which also shows that the list
    // still holds the same entry.
    ASSERT_TRUE(doc->m_entries.IndexOf(main, &at));
    ASSERT_NE(main->m_pResult, nullptr);
    EXPECT_EQ(main->m_pResult->peaks.size(), peaks.size());
    EXPECT_EQ(main->m_pResult->subResults.size(), 3u);
}

// Both users run one pass over a sample of type 2, so the user is the only difference between the
// rounds. The result's kind and the calibration's modified flag must agree with the user's right.
TEST_P(WizardHandOffTest, AFinishedPassCalibratesAStandardOnlyWithTheRight)
{
    for (const auto& [user, password, calibrated] : {std::tuple{"admin", testdb::kAdminPassword, true},
                                                     std::tuple{"chem", testdb::kChemistPassword, false}}) {
        SCOPED_TRACE(user);
        ASSERT_NO_FATAL_FAILURE(LogOn(user, password));
        RvData* main = LoadIntegratedFamily(2);
        ASSERT_NE(main, nullptr);
        answers = {int(IDNO)};

        Run(ID_PROC_METHOD_WIZARD);

        ASSERT_EQ(wizards.size(), 1u);
        wizards.clear();
        // Read from the document again, since processing may have replaced the entry that was
        // loaded.
        const RvData* current = doc->m_pCurrentEntry;
        ASSERT_NE(current, nullptr);
        ASSERT_NE(current->m_pResult, nullptr);
        EXPECT_EQ(current->m_pResult->kind == Result::kStandard, calibrated);
        // The administrator goes first and leaves the flag set, so the second round also needs it
        // to be back at 0.
        EXPECT_EQ(doc->m_bCalibModified != 0, calibrated);
    }
}

// Runs the same steps for each row of a table: the command, the picks in the new-method dialog,
// the state the wizard choice should be offered in, and the number of passes that should follow.
TEST_P(WizardHandOffTest, ANewMethodIsBuiltByTheWizardAsTheNewMethodDialogChooses)
{
    ASSERT_NO_FATAL_FAILURE(LogOn("chem", testdb::kChemistPassword));
    // A static member, so it does not go with the document. It is set back to null at the end of
    // the test.
    ReviewDoc::processingPreference = [] { return 2; };
    struct Case
    {
        const char* what;
        UINT command;
        bool wizard, series;
        std::pair<bool, bool> offered; // wizard choice checked, enabled
        // Zero means that the wizard does not open at all.
        std::size_t passes;
    };
    const Case cases[] = {
        {"the wizard's new method, for several channels: two passes unasked",
         ID_PROC_METHOD_WIZARD,
         true,
         true,
         {true, true},
         2u},
        {"the wizard's new method on this channel: one pass",
         ID_PROC_METHOD_WIZARD,
         true,
         false,
         {true, true},
         1u},
        {"the wizard declined: the method is made at once",
         ID_PROC_METHOD_WIZARD,
         false,
         true,
         {true, true},
         0u},
        {"a plain new method offers the wizard unchecked",
         ID_NEW_PROC_METHOD,
         false,
         false,
         {false, true},
         0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left its new untitled method as the current one, so each case starts
        // again from the stored method.
        doc->OpenProcMethod(false, "Channels");
        ASSERT_NE(LoadIntegratedFamily(1), nullptr);
        newMethod = true;
        pickWizard = c.wizard;
        pickSeries = c.series;
        offeredWizard.clear();
        wizards.clear();

        Run(c.command);

        // The dialog must appear once in each case, also where the wizard is then declined.
        ASSERT_EQ(offeredWizard.size(), 1u);
        EXPECT_EQ(offeredWizard.front(), c.offered);
        EXPECT_EQ(wizards.size(), c.passes);
        // The family has three sub-results here too, yet a new method must not bring up the
        // question that editing one does.
        EXPECT_TRUE(messages.empty()) << "no question about the passes";
        EXPECT_TRUE(ReviewDoc::IsUntitledMethodName(doc->m_pProcMeth->GetName()))
            << doc->m_pProcMeth->GetName();
        messages.clear();
        doc->m_pModFlags->SetModified(0); // the next case is not asked to save this one
    }

    // Without a chromatogram the wizard cannot be chosen.
    doc->m_pCurrentEntry = nullptr;
    offeredWizard.clear();
    Run(ID_NEW_PROC_METHOD);
    ASSERT_EQ(offeredWizard.size(), 1u);
    // Unchecked and disabled, where the last case above had it unchecked but enabled.
    EXPECT_EQ(offeredWizard.front(), std::pair(false, false));
    // The last case ran no pass, so the list was already empty and any entry would come from this
    // command.
    EXPECT_TRUE(wizards.empty());
    ReviewDoc::processingPreference = nullptr;
}

KW_MODEL_BACKENDS(WizardHandOffTest);

} // namespace
} // namespace reviewtest
