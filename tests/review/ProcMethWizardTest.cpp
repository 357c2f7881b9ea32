// The processing-method wizard's pages on a chromatogram in review: where it starts, the integration
// start and end turned into inhibit stretches, the peak width and threshold found again, Back from the
// minimum sizes, the component table (automatic names, references that follow a rename, its rules) and
// the default amounts that become components, naming and storing a new method (a name stored in another
// letter case goes through save-as), and a stored method of an audited project stored as its next
// revision.
#include "ReviewTestSupport.h"

#include <QComboBox>
#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/Password.h>
#include <base/data/ProjectBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysPolicyBase.h>
#include <base/ui/DefaultStrings.h>
#include <deque>
#include <dialogs/MethodNameDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CCheckListBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ControlNotify.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <model/data/Chan2DDerived.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Chrom3DPDA.h>
#include <model/data/InjectionDB.h>
#include <model/data/Library.h>
#include <model/data/MethSet.h>
#include <model/data/Method.h>
#include <model/data/ProcMethGPC.h>
#include <model/data/ProcMethPDA.h>
#include <model/data/ProcMethParams.h>
#include <model/data/SampleSetDB.h>
#include <model/data/VialDB.h>
#include <procwizard/InhibitEvents.h>
#include <procwizard/ProcMethWizard.h>
#include <procwizard/WizardPeakRows.h>
#include <procwizard/WizardPreviewPlot.h>
#include <resources/Resources.h>
#include <resources/procwizard_ids.h>
#include <resources/reviewcal_ids.h>
#include <set>
#include <views/TableCellEditor.h>
#include <views/TableControl.h>

namespace reviewtest {
namespace {

// Stands for a number that was not given. The fixture's checks compare it with the peak width the
// wizard holds, so it has to equal the value the application itself uses for an unset number.
constexpr double kUnset = -50000.0;
// The fixture's SetUp takes this option out of the project. Tests that want the mass-spectral
// library page put the number 5 into the option set themselves, so a change here has to be made
// there as well.
constexpr int kOptionMsLibraries = 5;

// The inhibit stretches as the method's events hold them, read back and replaced.
TEST(InhibitSpansTest, StartAndEndBecomeInhibitStretchesAndAreFoundAgain)
{
    struct Case
    {
        const char* what;
        double start, end;
        // Holds just the inhibit events. The loop adds the valley event at 2.0 and sorts by time,
        // which keeps the table free of the event that is the same in each case.
        IntEvents expected;
        bool foundAgain = true; // an inhibit stretch from 0 is taken for the start one
    };
    using E = IntEvent;
    // The limit against which both times are judged. A start or end of exactly 4.0 counts as none,
    // so the fourth case expects an empty list of inhibit events.
    const double runEnd = 4.0;
    // A start at 0.5 becomes two events, inhibit on at 0.0 and off at 0.5, while an end at 3.5
    // becomes a single "on" at 3.5 that runs to the end of the run. An unset or out-of-range time
    // adds nothing, and the earlier stretches are expected to go in either case.
    const Case cases[] = {
        {"both",
         0.5,
         3.5,
         {{E::kInhibitOn, 0.0, 0.0}, {E::kInhibitOff, 0.5, 0.0}, {E::kInhibitOn, 3.5, 0.0}}},
        {"a start of 0 is no start stretch", 0.0, 3.5, {{E::kInhibitOn, 3.5, 0.0}}},
        {"an end of 0 is an end stretch", kUnset, 0.0, {{E::kInhibitOn, 0.0, 0.0}}, false},
        {"times at or past the run's end are none", runEnd, runEnd, {}},
        {"unset times are none", kUnset, kUnset, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier stretches and an event of another kind, which stays.
        IntEvents events{{E::kValleyOn, 2.0, 0.0},
                         {E::kInhibitOn, 3.0, 0.0},
                         {E::kInhibitOn, 0.0, 0.0},
                         {E::kInhibitOff, 1.0, 0.0}};
        InhibitSpans spans = InhibitSpans::Find(events, 0.005, runEnd);
        ASSERT_TRUE(spans.start.present);
        EXPECT_EQ(spans.start.stop, 1.0);
        ASSERT_TRUE(spans.end.present);
        EXPECT_EQ(spans.end.time, 3.0);

        // Apply replaces the stretches that Find located and is expected to bring spans itself up
        // to date. In the second case spans.start.present was true before the call, and the new
        // list holds no start stretch any more; the comparison with a fresh Find below works only
        // because spans follows.
        spans.Apply(events, c.start, c.end, runEnd);

        IntEvents expected = c.expected;
        expected.push_back({E::kValleyOn, 2.0, 0.0});
        // The comparison is element by element, so Apply must also leave its list in time order.
        // With 0.5 and 3.5 the valley event at 2.0 belongs between the "off" at 0.5 and the "on"
        // at 3.5.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const IntEvent& a, const IntEvent& b) { return a.time < b.time; });
        EXPECT_EQ(events, expected);
        // An end of 0 leaves a lone "on" at 0.0. Read back, it looks like the beginning of a start
        // stretch, so the round trip cannot give the same answer and is left out for this case.
        if (!c.foundAgain)
            continue;
        const InhibitSpans again = InhibitSpans::Find(events, 0.005, runEnd);
        EXPECT_EQ(again.start.present, spans.start.present);
        EXPECT_EQ(again.end.present, spans.end.present);
    }
}

// Fixture that runs the modal wizard without a user. A test stores its actions in walk and then
// opens the sheet; DoModal reaches the modal hook, which calls answer, which runs walk on the open
// sheet and ends it. Results are copied into locals of the test and checked after DoModal has
// returned. Dialogs and message boxes that the wizard opens during the walk come back through the
// same hook, nested inside the walk.
class ProcMethWizardTest : public ReviewTest
{
protected:
    void SetUp() override
    {
        ReviewTest::SetUp();
        // A skip or fatal failure in the base class returns from the base's SetUp alone, not from
        // this one. Without the check the code below would go on with a document or store that was
        // not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(LogOn());
        // Installed before a test can open a window. From here on each modal window is given to
        // answer, so a dialog nobody expected is handled there too.
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
        // The mass-spectral library page is walked by the tests that ask for it.
        context->GetProject()->options.erase(kOptionMsLibraries);
        // Storing needs the logged-on context, so it follows LogOn. Announcing the chromatogram
        // makes it the current entry of the review, which is what the wizard opens on.
        chrom = StoreThreePeakChrom();
        ASSERT_NE(AnnounceCurrent(*chrom, {}), nullptr);
    }
    void TearDown() override
    {
        // The hook's lambda holds this fixture by pointer, so it is removed before anything is
        // taken down.
        AfxSetModalHook({});
        // The current context is a plain pointer to the object that the context member owns. It is
        // cleared first so that nothing reaches for a context being destroyed, and the object
        // itself is released after the base class has finished.
        ProjectContext::SetCurrent(nullptr);
        ReviewTest::TearDown();
        context.reset();
    }
    // Logs on afresh and makes the new context current. It can be called a second time within a
    // test, as the audited-project test does to have changed project settings read again.
    void LogOn()
    {
        // The assignment below destroys a context from an earlier logon. The current pointer is
        // cleared beforehand because it would otherwise name the destroyed object until the new
        // one is set.
        ProjectContext::SetCurrent(nullptr);
        context = std::make_unique<ProjectContext>(m_location);
        const Password p(testdb::kAdminPassword);
        // A result other than 0 leaves the function here with no current context, so a failed
        // logon is not mistaken for a usable one. Callers need ASSERT_NO_FATAL_FAILURE to stop as
        // well.
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &p), 0);
        ProjectContext::SetCurrent(context.get());
    }
    // Decides by the window's class what a user would do. The order matters: whatever is neither
    // the wizard nor the name dialog is cast to a message box without a check, so another kind of
    // dialog needs a branch of its own before that cast.
    void answer(CWnd& modal)
    {
        if (auto* sheet = dynamic_cast<ProcMethWizard*>(&modal)) {
            wizard = sheet;
            walk(*sheet);
            // A walk may return while the sheet is still open, on purpose or because an ASSERT
            // inside the lambda left just the lambda. The sheet is then cancelled so that DoModal
            // returns. After a successful PressFinish the modal loop has already ended, and its
            // result is left alone.
            if (sheet->ContinueModal())
                sheet->EndDialog(IDCANCEL);
            return;
        }
        if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
            // Storing a new method offers the name given on the name page.
            offeredNames.push_back(names->m_name);
            names->OnOK();
            return;
        }
        auto& box = static_cast<CMessageBoxWnd&>(modal);
        // The question whether automatic names carry the channel comes with the component table.
        if (box.GetText() == namingQuestion()) {
            ++namingQuestions;
            box.Answer(namingAnswer);
            return;
        }
        messages.push_back(box.GetText());
        box.Answer(boxAnswer);
    }
    // Puts the question together from the same four resources the wizard shows. If the wizard's
    // wording is composed differently, the comparison in answer fails and the question turns up in
    // messages instead.
    static CString namingQuestion()
    {
        return Resources::string(IDS_FILL_COMPONENTS_CHANNEL_1) +
               Resources::string(IDS_FILL_COMPONENTS_CHANNEL_2) +
               Resources::string(IDS_FILL_COMPONENTS_CHANNEL_3) +
               Resources::string(IDS_FILL_COMPONENTS_CHANNEL_4);
    }
    // Next until `page` shows (false when the walk stops short of it). dropPeaks: on the component table
    // every peak is deleted, as for a method whose components are given already.
    bool NextUntil(ProcMethWizard& w, CPropertyPage* page, bool dropPeaks = false)
    {
        // A page that is still active after Next has refused to be left, so the loop ends with
        // false instead of pressing for ever. The page asked for may already be showing, in which
        // case nothing is pressed.
        while (Active() != page) {
            // Rows and preview peaks are emptied together, right before Next leaves the component
            // table. Were they left, the peaks of the chromatogram would join the method's
            // components and change the counts and names that the internal-standard tests compare.
            if (dropPeaks && Active() == &w.m_page7) {
                w.m_peakRows.clear();
                w.m_pPreview->peaks.clear();
            }
            CPropertyPage* before = Active();
            w.PressNext();
            if (Active() == before)
                return false;
        }
        return true;
    }
    // A new LC method, run through the wizard with `walk`; whether it finished.
    bool RunOnNewMethod(const char* name = "")
    {
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        method->SetName(name);
        made = method.get();
        // Goes through the document, not through a sheet made by the test, so it also covers what
        // the document does with a finished or cancelled wizard.
        const bool finished = doc->RunProcMethWizard(method.get(), false, false, false, 1);
        // After a finish the document holds the method, so ownership is given up here; deleting it
        // as well would free it twice. After a cancel the unique_ptr still owns the method and
        // frees it on return.
        if (finished)
            method.release(); // the review's now
        else
            made = nullptr;
        return finished;
    }
    // Valid just while a sheet is open, since wizard is set when the hook receives one. The
    // helpers that type and read text go through this page, so a test must have reached the right
    // page before it calls them.
    CPropertyPage* Active() const { return wizard->GetActivePage(); }
    // As typed: the page hears of the change.
    void Type(int id, const char* text)
    {
        Active()->SetDlgItemText(id, text);
        kw::ui::SendControlCommand(*Active()->GetDlgItem(id), EN_CHANGE);
    }
    // Joins the recorded messages, one to a line. Tests search it for part of a message and print
    // it when an expectation fails, which shows why a page refused to go on.
    std::string Told() const
    {
        std::string told;
        for (const CString& m : messages)
            told += std::string(m.GetString()) + "\n";
        return told;
    }
    CString Text(int id) const
    {
        CString text;
        Active()->GetDlgItemText(id, text);
        return text;
    }

    std::unique_ptr<ProjectContext> context;
    std::unique_ptr<Chrom2D> chrom;
    // The default does nothing, so a wizard opened without a walk is cancelled at once by answer.
    std::function<void(ProcMethWizard&)> walk = [](ProcMethWizard&) {};
    ProcMethWizard* wizard = nullptr;
    ProcMeth* made = nullptr;
    // Messages collect over a whole test, including several wizards opened in a loop. Cases that
    // count messages or look at the first one clear the list beforehand.
    std::vector<CString> messages;
    std::vector<CString> offeredNames;
    int boxAnswer = IDOK; // the button every message box is answered with
    int namingAnswer = IDNO;
    int namingQuestions = 0;
};

TEST_P(ProcMethWizardTest, StartAndEndTypedOnANewMethodMakeInhibitStretchesAndTheMethodIsStored)
{
    IntEvents events;
    double widthAfterStartPage = 0.0, foundWidth = kUnset;
    CString foundText;
    bool backWentToStart = false;
    // An ASSERT in this lambda ends the walk and not the test. The values it copies out therefore
    // start with contents that fail the checks further down, such as kUnset and false.
    walk = [&](ProcMethWizard& w) {
        ASSERT_EQ(Active(), &w.m_page4) << "a method without events starts at its start and end";
        Type(IDC_PMW_START, "0.5");
        Type(IDC_PMW_END, "3.5");
        w.PressNext();
        // Copied straight after Next of the start page, before a later page can change the
        // parameters. The stored method is compared separately at the end.
        events = w.m_pParams->events;
        widthAfterStartPage = w.m_pParams->peakWidth;
        ASSERT_EQ(Active(), &w.m_page4pt5);
        foundText = Text(IDC_PMW_FOUND_WIDTH);
        foundWidth = w.FoundPeakWidth();
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page5);
        // Back from the minimum sizes is expected to pass over the page of found values,
        // m_page4pt5, and land on m_page4. The walk forward then starts from there, so it crosses
        // the found-values page a second time.
        w.PressBack();
        backWentToStart = Active() == &w.m_page4;
        ASSERT_TRUE(NextUntil(w, &w.m_pageInternalStds)) << Told();
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page16);
        Type(IDC_PMW_NAME, "Wizard Method");
        Type(IDC_PMW_PASSWORD, testdb::kAdminPassword);
        w.PressFinish();
    };

    ASSERT_TRUE(RunOnNewMethod()) << Told();

    using E = IntEvent;
    // The typed 0.5 and 3.5 must come out as the same three events that the InhibitSpans test
    // expects for this pair, this time by way of the page's fields.
    EXPECT_EQ(events,
              (IntEvents{{E::kInhibitOn, 0.0, 0.0}, {E::kInhibitOff, 0.5, 0.0}, {E::kInhibitOn, 3.5, 0.0}}));
    EXPECT_EQ(widthAfterStartPage, kUnset) << "new times: the peak width is found again";
    EXPECT_NE(foundWidth, kUnset);
    EXPECT_FALSE(foundText.IsEmpty());
    EXPECT_TRUE(backWentToStart) << "Back from the minimum sizes goes past the values found";
    ASSERT_NE(doc->m_pProcMeth, nullptr);
    EXPECT_EQ(doc->m_pProcMeth->GetName(), CString("Wizard Method"));
    EXPECT_FALSE(ModelDb::IsNull(doc->m_pProcMeth->GetId())) << "stored";
    ProcMethParams stored;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, stored), 0);
    // Ties three places together: the width the preview found, the width the wizard kept, and the
    // width decoded from the stored method. The found width was read on the first visit to that
    // page, so the second pass through it must not change the value.
    EXPECT_DOUBLE_EQ(stored.intParam.peakWidth, foundWidth)
        << "the method keeps the peak width the preview found";
    EXPECT_EQ(stored.intParam.events.size(), 3u);
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages.front().GetString());
}

TEST_P(ProcMethWizardTest, StartPageFollowsThePolicyTheEventsAndTheSeriesPass)
{
    struct Case
    {
        const char* what;
        bool policy;
        bool withEvent;
        bool laterPass;
        // The number stands for one of the pages that the walk recognises; another start page
        // gives -1 there and fails the case with a clear difference.
        int expectedPage; // 2, 4 or 5
    };
    const Case cases[] = {
        {"outside the policy", false, false, false, 4},
        {"policy, no events", true, false, false, 2},
        {"policy, one event", true, true, false, 4},
        {"a later series pass", false, false, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The policy lives in the shared store and not in the wizard, so it is written for each
        // case and set back to 0 after the loop. A value left at 1 would move the start page of
        // wizards opened later.
        ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "Use30XStylePwAndThreshold", c.policy ? 1 : 0), 0);
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        ProcMethParams params;
        if (c.withEvent)
            params.intParam.events.push_back({IntEvent::kValleyOn, 1.5, 0.0});
        // The event reaches the wizard through the encoded method, as it would from a stored one.
        // Policy plus one event begins at m_page4 and not at m_page2, since a method with events
        // already has its integration settings.
        params.Encode(*method);
        int page = 0;
        walk = [&](ProcMethWizard& w) {
            page = Active() == &w.m_page2 ? 2 : Active() == &w.m_page4 ? 4 : Active() == &w.m_page5 ? 5 : -1;
        };
        ProcMethWizard sheet(method.get(), doc.get(), false, c.laterPass, false);
        // A wizard for a series begins with its first pass unless told otherwise, and then starts
        // on m_page1, as the second-channel test shows. Clearing the flag before DoModal makes it
        // a later pass, which starts at m_page5.
        sheet.m_bFirstPass = !c.laterPass;
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(page, c.expectedPage);
    }
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "Use30XStylePwAndThreshold", 0), 0);
}

// Further channels stored for the chromatogram's injection.
void storeChannelsBeside(const Chrom2D& chrom, const std::vector<const char*>& channels)
{
    // The new channels share the injection and sample set of the given chromatogram; that is what
    // makes them candidates for its second channel. Interval and values are copied too, so they
    // cover the same run. A failed store leaves the helper through ASSERT, and callers wrap the
    // call to notice it.
    for (const char* name : channels) {
        Chrom2D other;
        other.injId = chrom.injId;
        other.sampleSetId = chrom.sampleSetId;
        other.channel = name;
        other.sampleInterval = chrom.sampleInterval;
        other.values = chrom.values;
        ASSERT_EQ(other.Store(), 0);
    }
}

// A combo's entry chosen as by the user: the page hears of it.
void choose(CWnd& page, int comboId, const CString& text)
{
    auto* combo = static_cast<CComboBox*>(page.GetDlgItem(comboId));
    // The text is looked up before it is selected. A missing entry gives a negative index, and
    // selecting that would clear the combo and make the following checks fail for a misleading
    // reason.
    ASSERT_GE(combo->FindStringExact(-1, text), 0) << text.GetString();
    combo->SetCurSel(combo->FindStringExact(-1, text));
    kw::ui::SendControlCommand(*combo, CBN_SELCHANGE);
}

TEST_P(ProcMethWizardTest, TheFirstPassOfASeriesStartsOnTheSecondChannelTakingTheOnlyOneThereIs)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> others;
        bool nextOffered;
        CString chosen;
        bool told; // there is no channel to choose
    };
    const Case cases[] = {
        {"no other channel", {}, false, "", true},
        {"one other channel", {"UV2"}, true, "UV2", false},
        {"two other channels", {"UV3", "UV4"}, false, "", false},
    };
    // The channels of one case stay stored for the next. The last case thus finds UV2, UV3 and UV4
    // beside UV1; with more than one to pick from, the wizard chooses none and Next does not leave
    // the page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        ASSERT_NO_FATAL_FAILURE(storeChannelsBeside(*chrom, c.others));
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        bool onFirstPage = false, nextOffered = false;
        CString chosen, main;
        walk = [&](ProcMethWizard& w) {
            onFirstPage = Active() == &w.m_page1;
            chosen = w.m_seriesChannel2;
            main = Text(IDC_PMW_MAIN_CHANNEL);
            w.PressNext();
            // Whether Next is on offer is judged by its effect: if the first page is still active
            // after the press, the step was refused.
            nextOffered = Active() != &w.m_page1;
        };
        ProcMethWizard sheet(method.get(), doc.get(), false, true, false);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_TRUE(onFirstPage);
        EXPECT_EQ(main, CString("UV1"));
        EXPECT_EQ(nextOffered, c.nextOffered);
        EXPECT_EQ(chosen, c.chosen);
        // Looks for this one text and not for an empty list, because a case with several channels
        // may be refused on Next with some other message.
        EXPECT_EQ(!messages.empty() && messages.front() == Resources::string(IDS_PMW_NO_SECOND_CHANNEL),
                  c.told)
            << Told();
    }
}

// 3D data of the chromatogram's injection: two spectra of two points.
void store3DBeside(const Chrom2D& chrom, std::unique_ptr<Chrom3D> data, const char* channel)
{
    // Takes over the data object, fills in the injection it belongs to and stores it; the object
    // in memory is gone on return. Two wavelengths for two spectra need exactly four values.
    data->injId = chrom.injId;
    data->sampleSetId = chrom.sampleSetId;
    data->channel = channel;
    data->sampleInterval = chrom.sampleInterval;
    data->wavelengthStart = 200.0;
    data->wavelengthStep = 1.0;
    data->wavelengthCount = 2;
    data->values = {1.0, 2.0, 3.0, 4.0};
    ASSERT_EQ(data->Store(), 0);
}

TEST_P(ProcMethWizardTest, DerivedSecondChannelsAreOfferedByTheDataTheInjectionHas)
{
    if (!doc->m_pMethSet)
        doc->m_pMethSet = std::make_unique<MethSet>();
    // A definition names its source in one of two ways here: kind 0 refers to a 2D channel by
    // name, while kind -1 with a source type refers to 3D data, where the channel text may narrow
    // the choice.
    const auto define = [&](const char* name, int sourceKind, int sourceType, const char* source) {
        auto definition = std::make_unique<Chan2DDerived>();
        definition->name = name;
        definition->sourceKind = sourceKind;
        definition->sourceType = sourceType;
        definition->firstChannel = source;
        doc->m_pMethSet->derivedChannels.push_back(ClonePtr<Chan2DDerived>(std::move(definition)));
    };
    // Six definitions, of which a subset fits each time. "From RI" and "APCI TIC" must not appear
    // in any case, as the injection gets neither an RI channel nor APCI data. "MS TIC" has no
    // channel text and fits any mass spectra, and "ESI TIC" fits the channel "ESI+ Scan".
    define("From UV1", 0, Chan2DDerived::kUnknownSource, "UV1");
    define("From RI", 0, Chan2DDerived::kUnknownSource, "RI");
    define("PDA 254", -1, Chan2DDerived::kPdaSource, "");
    define("MS TIC", -1, Chan2DDerived::kMsSource, "");
    define("ESI TIC", -1, Chan2DDerived::kMsSource, "ESI");
    define("APCI TIC", -1, Chan2DDerived::kMsSource, "APCI");
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<Chrom3D>()> data; // stored beside the chromatogram, or none
        const char* channel;
        std::vector<CString> offered;
    };
    const Case cases[] = {
        {"2D channels only", nullptr, "", {"From UV1"}},
        {"PDA data too", [] { return std::make_unique<Chrom3DPDA>(); }, "PDA1", {"From UV1", "PDA 254"}},
        {"MS data too",
         [] { return std::make_unique<Chrom3DMS>(); },
         "ESI+ Scan",
         {"From UV1", "PDA 254", "MS TIC", "ESI TIC"}},
    };
    // The 3D data stored by one case remains, so the offered lists grow: the mass-spectral case
    // still expects "PDA 254" from the case before it. Changing the order of the cases means
    // changing the expected lists.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.data)
            ASSERT_NO_FATAL_FAILURE(store3DBeside(*chrom, c.data(), c.channel));
        // The candidates are asked for without opening a wizard. They come in the order of
        // definition, and the comparison depends on that order.
        EXPECT_EQ(PMWizardPage1::SecondChannelCandidates(*doc, *doc->m_pCurrentEntry), c.offered);
    }
}

TEST_P(ProcMethWizardTest, SmoothingChosenOnTheFirstPageIsPreviewedAndCancelLeavesTheReviewAsItWas)
{
    // With exactly one other channel the first page picks it by itself, so Next can be refused in
    // this test just for the smoothing fields.
    ASSERT_NO_FATAL_FAILURE(storeChannelsBeside(*chrom, {"UV2"}));
    RvData* entry = doc->m_pCurrentEntry;
    ChromDB* shownBefore = entry->m_pChromDB;
    // A copy of the numbers and not a pointer to them. Smoothing done in place would change both
    // sides of a pointer comparison and go unnoticed.
    const std::vector<double> valuesBefore = static_cast<Chrom2D*>(shownBefore)->values;
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    bool halfRefused = false, previewMoved = false, backToEntry = false;
    SmoothAndOffsetParams madeWith;
    walk = [&](ProcMethWizard& w) {
        ASSERT_EQ(Active(), &w.m_page1);
        // Remembers the object the wizard starts with. Later steps compare pointers, which shows
        // that turning smoothing off brings back the entry's own chromatogram and not an equal
        // copy.
        Chrom2D* start = w.m_pChrom;
        // A smoothing without its width is refused.
        choose(*Active(), IDC_PMW_SMOOTHING, Resources::string(IDS_PMW_SMOOTHING_AVERAGE));
        w.PressNext();
        halfRefused = Active() == &w.m_page1 && !messages.empty() &&
                      messages.back() == Resources::string(IDS_PMW_SMOOTHING_HALF);
        choose(*Active(), IDC_PMW_SMOOTHING_WIDTH, "5");
        Type(IDC_PMW_OFFSET, "0.1");
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page4);
        const auto* smoothed = dynamic_cast<const Chrom2DDerived*>(w.m_pChrom);
        ASSERT_NE(smoothed, nullptr);
        // Copied at once, because the derived chromatogram belongs to the wizard and is replaced
        // when the walk changes the smoothing again.
        madeWith = smoothed->madeWith;
        // An offset of 0.1 has to move the plot's left edge from the start time to the start time
        // plus 0.1. The tolerance allows for rounding in the addition.
        previewMoved = std::abs(w.m_page4.Plot()->FullStart() - (start->startTime + 0.1)) < 1e-9;
        // No smoothing again: the entry's own channel.
        w.PressBack();
        ASSERT_EQ(Active(), &w.m_page1);
        choose(*Active(), IDC_PMW_SMOOTHING, Resources::string(IDS_PMW_SMOOTHING_NONE));
        Type(IDC_PMW_OFFSET, "0");
        w.PressNext();
        backToEntry = w.m_pChrom == start;
        // Smoothed once more, then cancelled.
        w.PressBack();
        choose(*Active(), IDC_PMW_SMOOTHING, Resources::string(IDS_PMW_SMOOTHING_SAVITZKY_GOLAY));
        choose(*Active(), IDC_PMW_SMOOTHING_WIDTH, "7");
        w.PressNext();
        // The walk ends while a smoothed chromatogram is in use, and answer then cancels the
        // sheet. That is the state in which a forgotten restore would leave the review pointing at
        // an object of the closed wizard.
        ASSERT_NE(w.m_pChrom, start);
    };
    ProcMethWizard sheet(method.get(), doc.get(), false, true, false);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);

    EXPECT_TRUE(halfRefused) << Told();
    EXPECT_EQ(madeWith.kind, 1);
    EXPECT_EQ(madeWith.width, 5);
    EXPECT_DOUBLE_EQ(madeWith.offset, 0.1);
    EXPECT_TRUE(previewMoved) << "the preview shows the moved channel";
    EXPECT_TRUE(backToEntry);
    // The review's entry shows its own channel, untouched.
    EXPECT_EQ(entry->m_pChromDB, shownBefore);
    EXPECT_EQ(shownBefore->timeOffset, 0.0);
    EXPECT_EQ(shownBefore->smoothKind, 0);
    EXPECT_EQ(shownBefore->smoothWidth, 0);
    EXPECT_EQ(static_cast<Chrom2D*>(shownBefore)->values, valuesBefore);
}

TEST_P(ProcMethWizardTest, ALightScatteringCompanionStartsOnItsSmoothingAndHasNoComponentPages)
{
    const std::vector<RvData*> family = Announce(StoreFamily());
    ASSERT_EQ(family.size(), 4u);
    // The entry is made current by hand after the announcement. This one of the four is the
    // light-scattering companion, and the wizard decides its pages from the current entry.
    doc->m_pCurrentEntry = family[3];
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    bool onSmoothing = false, componentPages = true;
    CString text;
    walk = [&](ProcMethWizard& w) {
        onSmoothing = Active() == &w.m_page1a;
        text = Text(IDC_PMW_CHANNEL_TEXT);
        // A negative index means the page was not added to the sheet at all, which is stricter
        // than a page that Next merely passes over.
        componentPages = w.GetPageIndex(&w.m_page6) >= 0 || w.GetPageIndex(&w.m_page7) >= 0 ||
                         w.GetPageIndex(&w.m_pageInternalStds) >= 0;
        // Its offset goes into the light-scattering set.
        Type(IDC_PMW_OFFSET, "0.25");
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page4) << Told();
        // There are two sets of smoothing values. The typed 0.25 must land in the light-scattering
        // set and leave the main channel's offset at 0, or the wrong channel would be moved when
        // the method is applied.
        EXPECT_DOUBLE_EQ(w.m_decoded.smoothLs.offset, 0.25);
        EXPECT_DOUBLE_EQ(w.m_decoded.smoothMain.offset, 0.0);
    };
    ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(onSmoothing);
    EXPECT_EQ(sheet.m_nLS, 1);
    EXPECT_EQ(text, Resources::string(IDS_PMW_SMOOTHING_TEXT_LIGHT_SCATTERING));
    EXPECT_FALSE(componentPages);
}

TEST_P(ProcMethWizardTest, SampleInformationReadAgainForTheWizardIsPutBackOnCancel)
{
    RvData* entry = doc->m_pCurrentEntry;
    ASSERT_NE(entry->m_pInjection, nullptr);
    ASSERT_NE(entry->m_pVial, nullptr);
    // Prepares a store that differs from memory: a second vial called "Read again", and the stored
    // injection pointing to it with a volume of 25. The entry in memory still shows the old vial
    // and volume.
    VialDB vial;
    vial.sampleSetId = chrom->sampleSetId;
    vial.sampleName = "Read again";
    ASSERT_EQ(vial.Store(), 0);
    InjectionDB injection;
    ASSERT_EQ(injection.Fetch(chrom->injId), 0);
    injection.vialId = vial.id;
    injection.volume = 25.0;
    ASSERT_EQ(injection.Store(), 0);
    // The injection in memory names another vial than the entry shows: the entry's sample is stale.
    VialDB* shownVial = entry->m_pVial;
    const quint32 shownVialId = shownVial->id;
    const double volumeBefore = entry->m_pInjection->volume;
    // Just the id is changed, while the vial pointer stays as it was. This mismatch between the
    // injection's vial id and the vial shown is what should make the wizard read the sample
    // information again.
    entry->m_pInjection->vialId = vial.id;
    CString sampleDuringWizard;
    walk = [&](ProcMethWizard& w) { sampleDuringWizard = w.Entry()->m_pVial->sampleName; };
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);

    EXPECT_EQ(sampleDuringWizard, CString("Read again"));
    // The pointer itself has to come back, not an equal vial, since other parts of the review may
    // still hold it. The volume likewise returns to the one in memory and not to the stored 25.
    EXPECT_EQ(entry->m_pVial, shownVial) << "the vial the entry showed is back";
    EXPECT_EQ(entry->m_pVial->id, shownVialId);
    EXPECT_EQ(entry->m_pInjection->volume, volumeBefore);
    // Putting back means the state found when the wizard opened. The id was changed before that,
    // so it stays at the new vial.
    EXPECT_EQ(entry->m_pInjection->vialId, vial.id);
}

TEST_P(ProcMethWizardTest, ASampleSetThatRanAnotherMethodSinceIsReadAgainAndItsRowFollowsOnlyAFinish)
{
    RvData* entry = doc->m_pCurrentEntry;
    int row = -1;
    ASSERT_TRUE(doc->m_rows2D.FindChrom(entry->m_pChromDB, &row));
    const quint32 shownMethod = doc->m_rows2D[row]->m_pSampleSet->methodId;
    constexpr quint32 kLaterMethod = 4242;
    // Changes the stored sample set alone; the row in memory keeps its old method id. That
    // difference is what the wizard must notice when it opens.
    ASSERT_EQ(SampleSetDB::AssignNewMethodId(m_setId, kLaterMethod, "Later"), 0);
    // The cancelled run comes first. It must leave the row with its old method id, and this also
    // keeps the difference alive that the second, finished run needs in order to read the sample
    // set again.
    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finished" : "cancelled");
        bool readAgain = false;
        walk = [&](ProcMethWizard& w) {
            readAgain = w.m_sampleInfo.Refetched();
            if (!finish)
                return;
            ASSERT_TRUE(NextUntil(w, &w.m_page16, true)) << Told();
            Type(IDC_PMW_NAME, "Read Again");
            Type(IDC_PMW_PASSWORD, testdb::kAdminPassword);
            w.PressFinish();
        };
        EXPECT_EQ(RunOnNewMethod(), finish) << Told();
        EXPECT_TRUE(readAgain);
        // The row takes the id read from the store, 4242, after a finish. A cancel must not let
        // the newer id through, although the wizard did read it.
        EXPECT_EQ(doc->m_rows2D[row]->m_pSampleSet->methodId, finish ? kLaterMethod : shownMethod);
    }
}

TEST_P(ProcMethWizardTest, PeakWidthAndThresholdPickedOnTheChromatogramUnderThePolicy)
{
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "Use30XStylePwAndThreshold", 1), 0);
    CString width, threshold, wholeWidth;
    walk = [&](ProcMethWizard& w) {
        ASSERT_EQ(Active(), &w.m_page2);
        auto* plot = w.m_page2.Plot();
        ASSERT_NE(plot, nullptr);
        // The width shown before any pick. It is the reference both for the pick that must change
        // nothing and for the one that must.
        wholeWidth = Text(IDC_PMW_PEAK_WIDTH);
        // A pick of the whole chromatogram chooses nothing; one across the second peak gives its width.
        plot->pickedStart = plot->FullStart();
        plot->pickedEnd = plot->FullEnd();
        w.m_page2.OnRangePicked(nullptr, nullptr);
        EXPECT_EQ(Text(IDC_PMW_PEAK_WIDTH), wholeWidth);
        plot->pickedStart = 1.6;
        plot->pickedEnd = 2.4;
        w.m_page2.OnRangePicked(nullptr, nullptr);
        width = Text(IDC_PMW_PEAK_WIDTH);
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page3);
        auto* baseline = w.m_page3.Plot();
        // The stretch from 3.3 to 3.9 lies behind the peak at 3 min, so it holds baseline alone. A
        // stretch with a peak in it would give a threshold far too high.
        baseline->pickedStart = 3.3;
        baseline->pickedEnd = 3.9;
        w.m_page3.OnRangePicked(nullptr, nullptr);
        threshold = Text(IDC_PMW_THRESHOLD);
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page4) << "no found values under the policy";
        ASSERT_TRUE(NextUntil(w, &w.m_page16)) << Told();
        Type(IDC_PMW_NAME, "Picked");
        Type(IDC_PMW_PASSWORD, testdb::kAdminPassword);
        w.PressFinish();
    };

    ASSERT_TRUE(RunOnNewMethod()) << Told();
    ASSERT_EQ(SysPolicyBase::Set(*context->Shared(), "Use30XStylePwAndThreshold", 0), 0);

    EXPECT_NE(width, wholeWidth);
    ProcMethParams stored;
    ASSERT_EQ(ProcMethParams::Decode(*doc->m_pProcMeth, stored), 0);
    // A Gaussian of sigma 0.03 min is about 0.12 min wide at base.
    EXPECT_NEAR(stored.intParam.peakWidth, 0.12, 0.04);
    // The page shows text and the method holds a number. The stored number is therefore put
    // through the field's own formatting before the two are compared; comparing numbers would fail
    // on digits the page does not show.
    EXPECT_EQ(CString(IntParam::GetFieldDefs().GetDef(29045)->DoubleToString(stored.intParam.peakWidth)),
              width)
        << "the picked width is the method's";
    EXPECT_FALSE(threshold.IsEmpty());
    EXPECT_EQ(CString(IntParam::GetFieldDefs().GetDef(29044)->DoubleToString(stored.intParam.threshold)),
              threshold)
        << "the threshold from the baseline is the method's";
}

TEST_P(ProcMethWizardTest, ANameStoredInAnotherLetterCaseIsStoredAsANewMethod)
{
    std::unique_ptr<ProcMeth> upper = ProcMeth::Make(1);
    upper->SetName("ABC");
    // The method "ABC" has to exist in the store before the wizard looks up "abc". It stays alive
    // to the end of the test because its id is compared with the new one.
    ASSERT_EQ(upper->Store("admin"), 0);
    walk = [&](ProcMethWizard& w) {
        // The null check ends the loop if the wizard closes on the way. A page that refuses Next
        // is caught by the assertion, so the loop cannot spin on it.
        while (Active() != &w.m_page16 && Active() != nullptr) {
            CPropertyPage* before = Active();
            w.PressNext();
            ASSERT_NE(Active(), before);
        }
        Type(IDC_PMW_NAME, "abc");
        Type(IDC_PMW_PASSWORD, testdb::kAdminPassword);
        w.PressFinish();
    };

    ASSERT_TRUE(RunOnNewMethod()) << Told();

    ASSERT_NE(doc->m_pProcMeth, nullptr);
    EXPECT_EQ(doc->m_pProcMeth->GetName(), CString("abc"));
    EXPECT_NE(doc->m_pProcMeth->GetId(), upper->GetId()) << "the stored method was not overwritten";
    // The entry is recorded when the save-as dialog opens, so exactly one entry shows that storing
    // went through that dialog once and offered the name as typed on the page.
    EXPECT_EQ(offeredNames, std::vector<CString>{CString("abc")}) << "stored under a name of its own";
}

TEST_P(ProcMethWizardTest, AStoredMethodOfAnAuditedProjectIsStoredAsItsNextRevision)
{
    ProjectBase settings = *context->GetProject();
    settings.auditTrail = true;
    settings.commentMode = 1;
    ASSERT_EQ(ProjectBase::StoreSettings(*context->Shared(), settings), 0);
    // The settings were written to the store, while the context still holds the project as read at
    // the first logon. A new logon makes the wizard see the audit trail and the comment mode.
    ASSERT_NO_FATAL_FAILURE(LogOn());
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    method->SetName("Revised");
    ASSERT_EQ(method->Store("admin"), 0);
    const int versionBefore = Method::GetMaxVersion("Revised", 2);
    CString revisionShown;
    bool blankRefused = false;
    walk = [&](ProcMethWizard& w) {
        // An existing method of an audited project ends on the revision page, m_page16a, and not
        // on the naming page m_page16. On the naming page Next would no longer change the page and
        // the assertion would fire.
        while (Active() != &w.m_page16a && Active() != nullptr) {
            CPropertyPage* before = Active();
            w.PressNext();
            ASSERT_NE(Active(), before);
        }
        revisionShown = Text(IDC_PMW_REVISION_NUMBER);
        // Blanks are no comment; the page stays.
        Type(IDC_PMW_REVISION_COMMENT, "   ");
        Type(IDC_PMW_PASSWORD, testdb::kAdminPassword);
        w.PressFinish();
        // Both halves are needed: the sheet must still be running, and it must still show the same
        // page. After the refusal the password is typed again before the second attempt.
        blankRefused = w.ContinueModal() && Active() == &w.m_page16a;
        Type(IDC_PMW_REVISION_COMMENT, "Start and end found again");
        Type(IDC_PMW_PASSWORD, testdb::kAdminPassword);
        w.PressFinish();
    };

    // The wizard works on a clone, as an edit would, so the method stored first remains unchanged
    // for the comparison of revisions.
    std::unique_ptr<ProcMeth> work = method->Clone();
    ProcMethWizard sheet(work.get(), doc.get(), false, false, false);
    // Tells the sheet that it edits an existing method; it has to be set before DoModal, where the
    // pages are chosen.
    sheet.m_bEditing = true;
    ASSERT_EQ(sheet.DoModal(), ID_WIZFINISH);
    // A finished sheet hands the method to the review. Releasing it here prevents a second delete
    // when the unique_ptr goes out of scope.
    work.release(); // the review keeps the method it stored
    CString expectedRevision;
    expectedRevision.Format("%d", versionBefore + 1);
    EXPECT_EQ(revisionShown, expectedRevision);
    EXPECT_TRUE(blankRefused);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), Resources::string(IDS_PMW_REVISION_COMMENT_NEEDED));
    EXPECT_EQ(Method::GetMaxVersion("Revised", 2), versionBefore + 1);
}

// An LC method with components named `names`, each with the internal standard of the same place in
// `standards` ("" none), walked to the internal-standards page, where `onPage` acts.
std::unique_ptr<ProcMeth> methodWithComponents(const std::vector<const char*>& names,
                                               const std::vector<const char*>& standards = {})
{
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    ProcMethParams params;
    // The components get retention times of 1, 2, 3 and so on, one minute apart, so that no two of
    // them share a place. If standards is shorter than names, the remaining components have none.
    for (size_t i = 0; i < names.size(); ++i) {
        Component c;
        c.name = names[i];
        c.retentionTime = 1.0 + double(i);
        if (i < standards.size())
            c.internalStandardName = standards[i];
        params.components.push_back(c);
    }
    params.Encode(*method);
    return method;
}

// Lists the references in the order of the component table, so a test can compare the whole method
// with one vector. An empty string means that the component has no standard.
std::vector<CString> standardsOf(const ProcMethParams& params)
{
    std::vector<CString> out;
    for (const Component& c : params.components)
        out.push_back(c.internalStandardName);
    return out;
}

TEST_P(ProcMethWizardTest, InternalStandardsOfferTheTableFromFourComponentsOutsideASeries)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> names;
        bool laterPass;
        bool tableEnabled;
    };
    const Case cases[] = {
        {"three components", {"A", "B", "C"}, false, false},
        {"four components", {"A", "B", "C", "D"}, false, true},
        {"four components in a series", {"A", "B", "C", "D"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ProcMeth> method = methodWithComponents(c.names);
        bool reached = false, tableEnabled = false;
        walk = [&](ProcMethWizard& w) {
            // The peaks are dropped on the way. Otherwise peaks found in the chromatogram could
            // become components and lift the three-component case over the limit of four.
            reached = NextUntil(w, &w.m_pageInternalStds, true);
            tableEnabled = Active()->GetDlgItem(IDC_PMW_IS_MODE_TABLE)->IsWindowEnabled();
        };
        ProcMethWizard sheet(method.get(), doc.get(), false, c.laterPass, false);
        sheet.m_bFirstPass = !c.laterPass;
        sheet.DoModal();
        EXPECT_TRUE(reached);
        EXPECT_EQ(tableEnabled, c.tableEnabled);
    }
}

TEST_P(ProcMethWizardTest, InternalStandardsAreReadFromTheComponentsAndWrittenBack)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> standards;
        int modeShown;
        std::vector<CString> onFirstVisit; // the references after the page was shown
    };
    // One standard shared by those that have any counts as mode 1, even if some have none. Two
    // different names, "IS" for A and "D" for B, make it mode 2. "Gone" matches no component, so
    // it is cleared as the page is shown and the mode falls back to 0.
    const Case cases[] = {
        {"none", {"", "", "", ""}, 0, {"", "", "", ""}},
        {"one for all", {"IS", "IS", "", "IS"}, 1, {"IS", "IS", "", "IS"}},
        {"different standards", {"IS", "D", "", ""}, 2, {"IS", "D", "", ""}},
        {"a standard that is gone is cleared", {"Gone", "", "", ""}, 0, {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ProcMeth> method = methodWithComponents({"A", "B", "IS", "D"}, c.standards);
        int mode = -1;
        std::vector<CString> shown;
        walk = [&](ProcMethWizard& w) {
            ASSERT_TRUE(NextUntil(w, &w.m_pageInternalStds, true));
            mode = w.m_pageInternalStds.m_nMode;
            shown = standardsOf(w.m_decoded);
        };
        ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
        sheet.DoModal();
        EXPECT_EQ(mode, c.modeShown);
        EXPECT_EQ(shown, c.onFirstVisit);
    }
}

TEST_P(ProcMethWizardTest, InternalStandardsChosenOnThePageAreCheckedOnNext)
{
    std::unique_ptr<ProcMeth> method = methodWithComponents({"A", "B", "IS", "D"});
    std::vector<CString> oneForAll, perComponent;
    bool emptyRefused = false, selfRefused = false, chainRefused = false;
    walk = [&](ProcMethWizard& w) {
        ASSERT_TRUE(NextUntil(w, &w.m_pageInternalStds, true));
        PMWizardInternalStds& page = w.m_pageInternalStds;
        // One for all, none chosen: refused; "IS" chosen: the standard itself gets none.
        static_cast<CButton*>(page.GetDlgItem(IDC_PMW_IS_MODE_NONE))->SetCheck(0);
        // SetCheck changes a single button, so the old choice has to be cleared by hand before the
        // new one is set. The click notification comes last, when the page can read a consistent
        // pair.
        static_cast<CButton*>(page.GetDlgItem(IDC_PMW_IS_MODE_SINGLE))->SetCheck(1);
        kw::ui::SendControlCommand(*page.GetDlgItem(IDC_PMW_IS_MODE_SINGLE), BN_CLICKED);
        w.PressNext();
        emptyRefused = Active() == &page && Told().find("Choose the internal standard") != std::string::npos;
        auto* combo = static_cast<CComboBox*>(page.GetDlgItem(IDC_PMW_IS_SINGLE));
        combo->SetCurSel(combo->FindStringExact(-1, "IS"));
        kw::ui::SendControlCommand(*combo, CBN_SELCHANGE);
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page16);
        // The standard cannot refer to itself, so choosing "IS" for all gives IS, IS, none, IS for
        // A, B, IS and D. The references left here are also the starting point of the
        // per-component part.
        oneForAll = standardsOf(w.m_decoded);

        // Per component: a component of its own, then a standard with one of its own, are refused.
        w.PressBack();
        ASSERT_EQ(Active(), &page);
        static_cast<CButton*>(page.GetDlgItem(IDC_PMW_IS_MODE_SINGLE))->SetCheck(0);
        static_cast<CButton*>(page.GetDlgItem(IDC_PMW_IS_MODE_TABLE))->SetCheck(1);
        kw::ui::SendControlCommand(*page.GetDlgItem(IDC_PMW_IS_MODE_TABLE), BN_CLICKED);
        ASSERT_EQ(page.m_entries.size(), 4u);
        EXPECT_EQ(page.StandardChoices(0), (std::vector<CString>{"", "B", "IS", "D"}))
            << "A is not A's choice";
        messages.clear();
        // A small "a" in the row of "A" has to be recognised as the component itself, so the check
        // must ignore letter case.
        page.m_entries[0]->standard = "a";
        w.PressNext();
        selfRefused = Active() == &page && Told().find("Row 1:") != std::string::npos;
        // Row 1 is now in order, but IS, which serves as a standard, gets D as its own. The
        // refusal must name row 3, the standard that has one, and not the row that uses it.
        page.m_entries[0]->standard = "IS";
        page.m_entries[2]->standard = "D";
        messages.clear();
        w.PressNext();
        chainRefused = Active() == &page && Told().find("Row 3:") != std::string::npos;
        // The chain is broken by clearing IS. B may then use D, provided D has no standard itself,
        // which is why the next two lines go together.
        page.m_entries[2]->standard = "";
        page.m_entries[1]->standard = "D";
        page.m_entries[3]->standard = ""; // D had IS from the one-for-all choice
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page16);
        perComponent = standardsOf(w.m_decoded);
    };
    ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
    sheet.DoModal();
    EXPECT_TRUE(emptyRefused) << Told();
    EXPECT_EQ(oneForAll, (std::vector<CString>{"IS", "IS", "", "IS"}));
    EXPECT_TRUE(selfRefused) << Told();
    EXPECT_TRUE(chainRefused) << Told();
    EXPECT_EQ(perComponent, (std::vector<CString>{"IS", "D", "", ""}));
}

// Radio `on` checked and `off` cleared, as a click leaves them.
void choose(CWnd& page, int on, int off)
{
    // Sends no click notification, unlike the other helpers, so it suits pages that read their
    // buttons when Next is pressed.
    static_cast<CButton*>(page.GetDlgItem(off))->SetCheck(0);
    static_cast<CButton*>(page.GetDlgItem(on))->SetCheck(1);
}

TEST_P(ProcMethWizardTest, PdaChoicesSkipThePagesThatAreNotWanted)
{
    struct Case
    {
        const char* what;
        bool purity, library;
        bool rangePageShown;
        bool librariesKept;
    };
    const Case cases[] = {
        {"purity without library matching", true, false, true, false},
        {"neither", false, false, false, false},
        {"library matching", false, true, true, true},
    };
    // Library matching keeps the names of libraries the project holds.
    ASSERT_EQ(Library::Make("Stored Library", Library::kUV)->Store(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(ProcMeth::kPdaType);
        auto* pda = dynamic_cast<ProcMethPDA*>(method.get());
        ASSERT_NE(pda, nullptr);
        pda->spectral.libraries = {"Stored Library"};
        bool rangeShown = false, derivedEnabled = true, rangeRefused = false;
        UINT after = 0, back = 0;
        walk = [&](ProcMethWizard& w) {
            // Stopping at the finish page too keeps the loop from running on if the purity page is
            // not part of the sheet; the assertion after it then reports the fault.
            while (Active() != &w.m_page9 && Active() != &w.m_page16)
                w.PressNext();
            ASSERT_EQ(Active(), &w.m_page9);
            choose(w.m_page9, c.purity ? IDC_PMW_PURITY_YES : IDC_PMW_PURITY_NO,
                   c.purity ? IDC_PMW_PURITY_NO : IDC_PMW_PURITY_YES);
            choose(w.m_page9, c.library ? IDC_PMW_LIBRARY_YES : IDC_PMW_LIBRARY_NO,
                   c.library ? IDC_PMW_LIBRARY_NO : IDC_PMW_LIBRARY_YES);
            w.PressNext();
            rangeShown = Active() == &w.m_page10;
            // An interval from 1.5 to 1.5 is empty and must be refused with exactly one message.
            // Moving the end to 2.5 mends it, and those two values are what the method must hold
            // afterwards.
            if (rangeShown) {
                derivedEnabled = Active()->GetDlgItem(IDC_PMW_SHOW_DERIVED)->IsWindowEnabled();
                messages.clear();
                Type(IDC_PMW_SPECTRAL_START, "1.5");
                Type(IDC_PMW_SPECTRAL_END, "1.5");
                w.PressNext();
                rangeRefused = Active() == &w.m_page10 && messages.size() == 1;
                Type(IDC_PMW_SPECTRAL_END, "2.5");
                w.PressNext();
            }
            // In the two cases without library matching this is the finish page. With matching it
            // is a library page, but Back leads to the spectral range from there as well, so one
            // expectation for back serves both.
            after = Active()->GetTemplateID();
            // Back from the finish page returns to the last page the walk showed.
            w.PressBack();
            back = Active()->GetTemplateID();
        };
        ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
        sheet.DoModal();
        EXPECT_EQ(back, UINT(c.rangePageShown ? IDD_PMW_SPECTRAL_RANGE : IDD_PMW_PURITY_LIBRARY));
        EXPECT_EQ(rangeShown, c.rangePageShown);
        EXPECT_EQ(pda->spectral.purity, c.purity ? 1 : 0);
        // Saying no to library matching empties the method's list of libraries, although the
        // stored library still exists. With matching chosen the list survives.
        EXPECT_EQ(pda->spectral.libraries.empty(), !c.librariesKept);
        if (c.rangePageShown) {
            EXPECT_FALSE(derivedEnabled) << "no 3D data: no trace of all wavelengths";
            EXPECT_TRUE(rangeRefused) << Told();
            EXPECT_EQ(pda->spectral.rangeStart, 1.5);
            EXPECT_EQ(pda->spectral.rangeEnd, 2.5);
        }
        // Without library matching the library pages are passed; the finish page comes next.
        if (!c.library)
            EXPECT_EQ(after, UINT(IDD_PMW_NAME));
    }
}

std::vector<CString> ticked(const CCheckListBox& list)
{
    std::vector<CString> names;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString name;
        list.GetText(i, name);
        if (list.GetCheck(i) == 1)
            names.push_back(name);
    }
    return names;
}

// The name must be in the list; an index of LB_ERR would otherwise be passed on to SetCheck. As
// with the radio buttons, the page is not notified and is expected to read the ticks itself.
void tick(CCheckListBox& list, const char* name, int check)
{
    const int index = list.FindStringExact(-1, name);
    ASSERT_NE(index, LB_ERR) << name;
    list.SetCheck(index, check);
}

TEST_P(ProcMethWizardTest, LibraryPagesTickTheStoredNamesAndStoreTheTicksInListOrder)
{
    for (const char* name : {"Steroids", "Alkaloids", "Dyes"})
        ASSERT_EQ(Library::Make(name, Library::kUV)->Store(), 0);
    for (const char* name : {"Solvents", "Pesticides"})
        ASSERT_EQ(Library::Make(name, Library::kMS)->Store(), 0);
    // Option 5 brings back the mass-spectral library page that the fixture's SetUp had taken out.
    context->GetProject()->options = {5};
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(ProcMeth::kPdaType);
    auto* pda = dynamic_cast<ProcMethPDA*>(method.get());
    ASSERT_NE(pda, nullptr);
    // Stored in another letter case, and a library deleted since.
    pda->spectral.libraries = {"STEROIDS", "Gone"};
    pda->msLibraries = {"solvents"};
    std::vector<CString> uvShown, uvAfterBack, msShown;
    UINT after = 0;
    walk = [&](ProcMethWizard& w) {
        while (Active() != &w.m_page11 && Active() != &w.m_page16)
            w.PressNext();
        ASSERT_EQ(Active(), &w.m_page11);
        uvShown = ticked(w.m_page11.m_list);
        // A tick added by hand and not yet taken over by Next. Going Back and forward again must
        // show it still, together with the one that came from the method.
        tick(w.m_page11.m_list, "Alkaloids", 1);
        // Back keeps the ticks without a button of the page's own.
        w.PressBack();
        ASSERT_EQ(Active(), &w.m_page10);
        w.PressNext();
        uvAfterBack = ticked(w.m_page11.m_list);
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page12);
        msShown = ticked(w.m_page12.m_list);
        tick(w.m_page12.m_list, "Solvents", 0);
        tick(w.m_page12.m_list, "Pesticides", 1);
        w.PressNext();
        after = Active()->GetTemplateID();
    };
    ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
    sheet.DoModal();
    EXPECT_EQ(uvShown, std::vector<CString>{"Steroids"});
    // The libraries were stored as Steroids, Alkaloids, Dyes, and Steroids was ticked first. The
    // result still begins with Alkaloids, because it is collected from the list from top to bottom
    // and not in the order of ticking.
    EXPECT_EQ(uvAfterBack, (std::vector<CString>{"Alkaloids", "Steroids"}));
    EXPECT_EQ(msShown, std::vector<CString>{"Solvents"});
    EXPECT_EQ(after, UINT(IDD_PMW_NAME));
    // As the list gives them: its letter case, its order; the deleted library is gone.
    EXPECT_EQ(pda->spectral.libraries, (std::vector<CString>{"Alkaloids", "Steroids"}));
    EXPECT_EQ(pda->msLibraries, std::vector<CString>{"Pesticides"});
}

TEST_P(ProcMethWizardTest, LibraryPagesTakePartByMethodTypeAndProjectOption)
{
    struct Case
    {
        const char* what;
        int type;
        std::set<int> options;
        bool spectral, massSpectral;
    };
    const Case cases[] = {
        {"PDA without mass spectra", ProcMeth::kPdaType, {}, true, false},
        {"PDA with mass spectra", ProcMeth::kPdaType, {5}, true, true},
        {"LC with mass spectra", 1, {5}, false, true},
        {"GPC never", ProcMeth::kGpcType, {5}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        context->GetProject()->options = c.options;
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(c.type);
        std::vector<UINT> shown;
        walk = [&](ProcMethWizard& w) {
            // Notes the template of each page shown before the finish page. The checks below ask
            // whether a library page was among them, which leaves the tests free of the exact
            // sequence of the other pages.
            while (Active() != &w.m_page16) {
                shown.push_back(Active()->GetTemplateID());
                w.PressNext();
            }
        };
        ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
        sheet.DoModal();
        const auto has = [&](UINT id) { return std::find(shown.begin(), shown.end(), id) != shown.end(); };
        EXPECT_EQ(has(IDD_PMW_SPECTRAL_LIBRARIES), c.spectral);
        EXPECT_EQ(has(IDD_PMW_MS_LIBRARIES), c.massSpectral);
    }
}

TEST_P(ProcMethWizardTest, GpcWindowPageCentresOneBroadComponentOnAnUnknownSample)
{
    struct Case
    {
        const char* what;
        bool hasComponent;
        size_t expectedComponents;
    };
    // Both cases end with one component, for different reasons: in the first the wizard makes one,
    // in the second it must leave the existing one alone and add nothing.
    const Case cases[] = {{"a method without broad components", false, 1},
                          {"a method that has one", true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(ProcMeth::kGpcType);
        auto* gpc = dynamic_cast<ProcMethGPC*>(method.get());
        ASSERT_NE(gpc, nullptr);
        if (c.hasComponent)
            gpc->broadComponents.push_back({"Kept", 2.0, 0.5, 13});
        UINT after = 0, back = 0;
        bool calibrationShown = false;
        walk = [&](ProcMethWizard& w) {
            while (Active() != &w.m_page14 && Active() != &w.m_page16) {
                // Remembers across the whole loop whether the calibration page appeared, since by
                // the time the loop ends it is no longer active.
                calibrationShown = calibrationShown || Active() == &w.m_page13;
                w.PressNext();
            }
            ASSERT_EQ(Active(), &w.m_page14);
            w.PressNext();
            after = Active()->GetTemplateID();
            // The broad components page was passed: Back returns to the window.
            w.PressBack();
            back = Active()->GetTemplateID();
        };
        ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
        sheet.DoModal();
        EXPECT_TRUE(calibrationShown);
        EXPECT_EQ(after, UINT(IDD_PMW_NAME));
        EXPECT_EQ(back, UINT(IDD_PMW_BROAD_WINDOW));
        ASSERT_EQ(gpc->broadComponents.size(), c.expectedComponents);
        const BroadComponent& made = gpc->broadComponents.front();
        if (c.hasComponent) {
            EXPECT_EQ(made.name, CString("Kept"));
            continue;
        }
        // The run's ends are worked out from the data: n points span n - 1 intervals. For a run
        // from 0 to 4 min the new component would sit at 2 min with a window of 1 min, thus
        // covering 1 to 3 min, the middle half of the run.
        const double first = chrom->startTime;
        const double last = chrom->startTime + chrom->sampleInterval * double(chrom->values.size() - 1);
        EXPECT_EQ(made.name, Resources::string(IDS_PMW_BROAD_COMPONENT_NAME));
        EXPECT_EQ(made.componentType, 13);
        EXPECT_DOUBLE_EQ(made.retentionTime, (first + last) / 2.0) << "the middle of the run";
        EXPECT_DOUBLE_EQ(made.window, (last - first) / 4.0) << "a quarter of the run either side";
    }
}

// A peak of the preview at a retention time, named or not.
Peak previewPeak(double retentionTime, const char* name)
{
    // Gives the peak a start and end 0.1 min either side, an area and a height, so that it passes
    // as an integrated peak and not just as a time.
    Peak peak;
    peak.retentionTime = retentionTime;
    peak.startTime = retentionTime - 0.1;
    peak.endTime = retentionTime + 0.1;
    peak.area = 100.0;
    peak.height = 10.0;
    peak.name = name;
    return peak;
}

TEST_P(ProcMethWizardTest, AutomaticNamesTakeTheComponentsThenTheNextFreeNumber)
{
    struct Case
    {
        const char* what;
        bool series, quiet, shortEdition;
        int answer;
        bool asked;
        const char* suffix; // after every numbered name
    };
    // Shows who decides whether the channel is added to a numbered name: the answer to the
    // question in an ordinary run, a fixed yes in a series, and a fixed no for a quiet run or the
    // short edition.
    const Case cases[] = {
        {"asked, No", false, false, false, IDNO, true, ""},
        {"asked, Yes", false, false, false, IDYES, true, " UV1"},
        {"quiet", false, true, false, IDOK, false, ""},
        {"a series always carries the channel", true, false, false, IDOK, false, " UV1"},
        {"the short edition never asks", false, false, true, IDOK, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The edition is a setting of the whole process and outlives the wizard. It is set for
        // each case and put back after the loop so that later tests are not affected.
        Environment::SetTolvane(c.shortEdition);
        namingAnswer = c.answer;
        namingQuestions = 0;
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        ProcMethParams params;
        Component a;
        a.name = "A";
        a.retentionTime = 2.0;
        a.windowAbsolute = 0.1;
        params.components.push_back(a);
        params.Encode(*method);
        std::vector<CString> names;
        // Replaces the peaks of the chromatogram by four known ones and calls the naming directly,
        // without walking to the component table.
        walk = [&](ProcMethWizard& w) {
            // The first number after the one component is taken by a peak in another letter case.
            w.m_pPreview->peaks = {previewPeak(1.0, ""), previewPeak(2.0, ""), previewPeak(3.0, "peak 2"),
                                   previewPeak(4.0, "")};
            w.AutoNamePeaks();
            for (const Peak& peak : w.m_pPreview->peaks)
                names.push_back(peak.name);
        };
        ProcMethWizard sheet(method.get(), doc.get(), false, c.series, c.quiet);
        sheet.DoModal();
        const CString prefix = Resources::string(IDS_FILLED_COMPONENT_PREFIX);
        // With one component the numbers begin at 2, but "peak 2" is taken, so the first peak gets
        // 3. The second lies at A's time and takes that name, the third keeps its own, and the
        // last gets 4.
        EXPECT_EQ(names,
                  (std::vector<CString>{prefix + "3" + c.suffix, "A", "peak 2", prefix + "4" + c.suffix}));
        EXPECT_EQ(namingQuestions, c.asked ? 1 : 0);
    }
    Environment::SetTolvane(false);
}

TEST_P(ProcMethWizardTest, BroadStandardPeaksBecomeBroadComponentsAsTheTableLeavesThem)
{
    VialDB standard;
    standard.sampleType = 4;
    standard.sampleName = "Polystyrene 50k";
    VialDB* fetched = doc->m_pCurrentEntry->m_pVial;
    // The entry is pointed at a vial on this test's stack. The vial it had before is remembered
    // and put back after DoModal; without that the entry would keep a pointer to a vial that no
    // longer exists.
    doc->m_pCurrentEntry->m_pVial = &standard;
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(ProcMeth::kGpcType);
    auto* gpc = dynamic_cast<ProcMethGPC*>(method.get());
    ASSERT_NE(gpc, nullptr);
    // Not at the time of any peak. It still counts when the new names are numbered, so they start
    // at 2, but it is absent from the result once the listed peaks have become the components.
    gpc->broadComponents.push_back({"Gone", 9.0, 1.0, 13});
    const CString prefix = Resources::string(IDS_FILLED_COMPONENT_PREFIX);
    std::vector<CString> listed;
    CString emptyRefused, takenRefused, freeRefused;
    std::vector<CString> offered;
    size_t componentsShown = 0;
    std::vector<double> times;
    UINT after = 0;
    walk = [&](ProcMethWizard& w) {
        while (Active() != &w.m_page14 && Active() != &w.m_page16)
            w.PressNext();
        ASSERT_EQ(Active(), &w.m_page14);
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page15);
        // The page's table is used through its control, as a person would use it. Field 30623 is
        // the column that holds the name.
        auto* table = dynamic_cast<TableControl*>(Active()->GetDlgItem(IDC_PMW_BROAD_TABLE));
        ASSERT_NE(table, nullptr);
        for (int row = 0; row < table->Table().NumRows(); ++row)
            listed.push_back(table->Table().GetCellText(row, 30623));
        componentsShown = gpc->broadComponents.size();
        // Three answers of the same check: blanks count as an empty name, the name given to the
        // second row is taken, and a free name is accepted even with spaces around it, since those
        // are trimmed later.
        emptyRefused = w.m_page15.NameRefusal(0, "   ");
        takenRefused = w.m_page15.NameRefusal(0, prefix + "3");
        freeRefused = w.m_page15.NameRefusal(0, " Polymer A ");
        // The table accepted the name; the page tidies it.
        w.m_pPreview->peaks[0].name = " Polymer A ";
        w.m_page15.NameEdited(0);
        // The name cell offers the sample's name and still takes a typed one.
        ASSERT_TRUE(table->Table().EditCell(1, 30623));
        auto* combo = qobject_cast<QComboBox*>(table->Table().GetEditor()->Widget());
        ASSERT_NE(combo, nullptr);
        for (int i = 0; i < combo->count(); ++i)
            offered.push_back(CString(combo->itemText(i)));
        EXPECT_TRUE(combo->isEditable());
        // Types the sample's name into the open editor and commits it, so the second row is
        // renamed by way of the table. The first row was renamed directly in the peak list, which
        // covers both routes.
        table->Table().GetEditor()->SetText("Polystyrene 50k");
        ASSERT_TRUE(table->Table().CommitEdit());
        // The third row goes last, after the other two have their final names. What remains is
        // compared by time with the components that Next writes.
        table->Table().SelectRow(nullptr, 2, true, TableInteractor::kProgramReason);
        w.m_page15.DeleteSelectedRows();
        for (const Peak& peak : w.m_pPreview->peaks)
            times.push_back(peak.retentionTime);
        w.PressNext();
        after = Active()->GetTemplateID();
    };
    ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
    sheet.DoModal();
    doc->m_pCurrentEntry->m_pVial = fetched;

    // The standard's three peaks, numbered after the one broad component the method had.
    EXPECT_EQ(listed, (std::vector<CString>{prefix + "2", prefix + "3", prefix + "4"}));
    EXPECT_EQ(componentsShown, 4u) << "each listed peak is a component while the page shows it";
    EXPECT_EQ(emptyRefused, Resources::string(IDS_PMW_BROAD_NAME_EMPTY));
    EXPECT_EQ(takenRefused, Resources::string(IDS_PMW_BROAD_NAME_TAKEN));
    EXPECT_TRUE(freeRefused.IsEmpty());
    EXPECT_EQ(offered, std::vector<CString>{"Polystyrene 50k"});
    EXPECT_EQ(after, UINT(IDD_PMW_NAME));
    // Next keeps the components of the peaks left, under the names they have now.
    ASSERT_EQ(times.size(), 2u);
    // The old component and the deleted peak are both gone. Each remaining component must carry
    // the name, the time and the default window of its own peak, in the order of the list.
    ASSERT_EQ(gpc->broadComponents.size(), 2u);
    std::vector<CString> names;
    for (const BroadComponent& c : gpc->broadComponents)
        names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<CString>{"Polymer A", "Polystyrene 50k"}));
    EXPECT_EQ(gpc->broadComponents[0].retentionTime, times[0]);
    EXPECT_EQ(gpc->broadComponents[1].retentionTime, times[1]);
    EXPECT_EQ(gpc->broadComponents[1].window, BroadComponent::kDefaultWindow);
}

TEST_P(ProcMethWizardTest, GpcCalibrationPageDefaultsAndAsksBeforeChangingAKeptCalibration)
{
    // A new method of a project with viscometry starts universal, with a given value.
    context->GetProject()->options = {4};
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(ProcMeth::kGpcType);
    auto* gpc = dynamic_cast<ProcMethGPC*>(method.get());
    bool valueEnabled = false;
    walk = [&](ProcMethWizard& w) {
        while (Active() != &w.m_page13 && Active() != &w.m_page16)
            w.PressNext();
        ASSERT_EQ(Active(), &w.m_page13);
        valueEnabled = Active()->GetDlgItem(IDC_PMW_CALIBRATION_VALUE)->IsWindowEnabled();
    };
    {
        ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
        sheet.DoModal();
    }
    EXPECT_EQ(gpc->calibrationKind, 2);
    EXPECT_EQ(gpc->calibrationOption, 2);
    EXPECT_TRUE(valueEnabled);

    // Editing with the calibration kept: a change of type is asked, and Cancel shows the type again.
    struct Case
    {
        const char* what;
        bool keep;
        int answer;
        int expectedKind;
        size_t questions;
    };
    // The kept calibration is universal, kind 2. Choosing "Conventional" asks once: Cancel leaves
    // kind 2, OK changes it to 1. If the calibration is not kept there is nothing to lose, so no
    // question comes.
    const Case cases[] = {
        {"kept, cancelled", true, IDCANCEL, 2, 1},
        {"kept, confirmed", true, IDOK, 1, 1},
        {"not kept", false, IDOK, 1, 0},
    };
    context->GetProject()->options = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case, since the confirmed case leaves the method at kind 1 and the
        // next one must start from universal.
        gpc->calibrationKind = 2;
        int answer = c.answer;
        size_t questions = 0;
        CString shown;
        // Replaces the fixture's hook for the rest of this test, because the boxes have to be
        // counted and answered by the case and not recorded. It holds locals of the loop by
        // reference, which is sound as long as the sheets of one round open within that round.
        AfxSetModalHook([&](CWnd& modal) {
            if (auto* sheet = dynamic_cast<ProcMethWizard*>(&modal)) {
                // The helper Active() relies on this member, which the fixture's own hook normally
                // sets.
                wizard = sheet;
                while (Active() != &sheet->m_page13 && Active() != &sheet->m_page16)
                    sheet->PressNext();
                auto* combo = static_cast<CComboBox*>(Active()->GetDlgItem(IDC_PMW_CALIBRATION_TYPE));
                combo->SetCurSel(combo->FindStringExact(-1, "Conventional"));
                // The notification opens the question, and the hook is entered again from inside
                // it. When this call returns the question has been answered, so the text read next
                // already shows whether the page put the old type back.
                kw::ui::SendControlCommand(*combo, CBN_SELCHANGE);
                combo->GetLBText(combo->GetCurSel(), shown);
                sheet->EndDialog(IDCANCEL);
                return;
            }
            ++questions;
            static_cast<CMessageBoxWnd&>(modal).Answer(answer);
        });
        ProcMethWizard sheet(method.get(), doc.get(), c.keep, false, false);
        sheet.m_bEditing = true;
        sheet.DoModal();
        EXPECT_EQ(questions, c.questions);
        if (c.keep) {
            EXPECT_EQ(gpc->calibrationKind, c.expectedKind);
            EXPECT_EQ(shown, CString(c.expectedKind == 2 ? "Universal" : "Conventional"));
        }
    }
}

// Types `text` into a cell of the table as a person does; the refusal, or "" when the cell took it.
CString typeCell(TableControl& table, int row, int fieldId, const char* text)
{
    // A cell that cannot be edited also gives a non-empty text, so a test that expects a refusal
    // need not tell the two apart.
    if (!table.Table().EditCell(row, fieldId) || table.Table().GetEditor() == nullptr)
        return "not editable";
    table.Table().GetEditor()->SetText(text);
    CString refusal;
    // A refused edit leaves the editor open. It is closed here without committing, or the next
    // cell could not be opened and the refused text might be taken later.
    if (!table.Table().CommitEdit(&refusal))
        table.Table().HideEditor();
    return refusal;
}

std::vector<CString> rowNames(const ProcMethWizard& w)
{
    std::vector<CString> names;
    for (const auto& row : w.m_peakRows)
        names.push_back(row->name);
    return names;
}

TEST_P(ProcMethWizardTest, ComponentTableNamesFollowReferencesAndDefaultAmountsMakeComponentsInTheirLimits)
{
    // Two components already, after the run's end: numbers go on from 3, and "PEAK 3" takes 3 in another
    // letter case.
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    ProcMethParams params;
    // Both components lie at 9 min, where no peak of this test can claim them. They therefore take
    // part in numbering and in the name checks without being matched to a row.
    for (const char* name : {"X", "PEAK 3"}) {
        Component c;
        c.name = name;
        c.retentionTime = 9.0;
        params.components.push_back(c);
    }
    params.Encode(*method);
    const CString prefix = Resources::string(IDS_FILLED_COMPONENT_PREFIX);
    std::vector<CString> named;
    std::vector<CString> referencesAfterRename;
    CString selfRefusal;
    bool stayedOnSelfReference = false;
    std::vector<CString> presetNames;
    walk = [&](ProcMethWizard& w) {
        ASSERT_TRUE(NextUntil(w, &w.m_page6));
        // The choices are set without a notification; the page reads them when Next is pressed.
        // They must show up in each new component as height and concentration.
        auto* by = static_cast<CComboBox*>(Active()->GetDlgItem(IDC_PMW_QUANT_BY));
        by->SetCurSel(1); // height
        auto* amounts = static_cast<CComboBox*>(Active()->GetDlgItem(IDC_PMW_AMOUNT_FIELD));
        amounts->SetCurSel(1); // concentration
        // Four peaks, the first so early that a window of 5 % of its time is below the limits.
        w.m_pPreview->peaks = {previewPeak(0.1, ""), previewPeak(2.0, ""), previewPeak(3.0, ""),
                               previewPeak(4.0, "")};
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page7);
        // Two components make 3 the next number, but "PEAK 3" already has it, so the four peaks
        // become 4, 5, 6 and 7. These names are used below as references, before the renaming.
        named = rowNames(w);
        auto* table = dynamic_cast<TableControl*>(Active()->GetDlgItem(IDC_PMW_COMPONENT_TABLE));
        ASSERT_NE(table, nullptr);
        using namespace WizardPeakFields;
        // A name cell offers the preset component names.
        ASSERT_TRUE(table->Table().EditCell(1, kName));
        auto* names = qobject_cast<QComboBox*>(table->Table().GetEditor()->Widget());
        ASSERT_NE(names, nullptr);
        for (int i = 0; i < names->count(); ++i)
            presetNames.push_back(CString(names->itemText(i)));
        table->Table().HideEditor();
        // Rows 2 and 3 placed relative to row 1, which is then renamed.
        EXPECT_EQ(typeCell(*table, 1, kRelativeRetention, "20"), CString());
        EXPECT_EQ(typeCell(*table, 1, kReference, named[0]), CString());
        EXPECT_EQ(typeCell(*table, 2, kReference, named[0]), CString());
        EXPECT_EQ(typeCell(*table, 0, kReference, named[3]), Resources::format(IDS_PMW_ROW_IS_A_REFERENCE, 1))
            << "a reference peak has no reference of its own";
        // The last row borrows the name for a moment so that the first row can be refused it in
        // another letter case. It then gets its own name back, which frees the name for the rename
        // that follows.
        EXPECT_EQ(typeCell(*table, 3, kName, "caffeine"), CString());
        EXPECT_EQ(typeCell(*table, 0, kName, "Caffeine"), Resources::string(IDS_PMW_BROAD_NAME_TAKEN))
            << "taken in another letter case";
        EXPECT_EQ(typeCell(*table, 3, kName, named[3]), CString());
        EXPECT_EQ(typeCell(*table, 0, kName, " Caffeine "), CString());
        for (const auto& row : w.m_peakRows)
            referencesAfterRename.push_back(row->reference);
        // A peak that refers to itself keeps the page.
        w.m_peakRows[3]->reference = w.m_peakRows[3]->name;
        messages.clear();
        w.PressNext();
        stayedOnSelfReference = Active() == &w.m_page7;
        selfRefusal = messages.empty() ? CString() : messages.back();
        w.m_peakRows[3]->reference.Empty();
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_page8);
        auto* amountTable = dynamic_cast<TableControl*>(Active()->GetDlgItem(IDC_PMW_DEFAULT_AMOUNT_TABLE));
        ASSERT_NE(amountTable, nullptr);
        // Expects some refusal and does not say which, since the name column of this page may
        // simply not be open for editing.
        EXPECT_NE(typeCell(*amountTable, 0, kName, "Other"), CString())
            << "names are given on the page before";
        EXPECT_EQ(typeCell(*amountTable, 0, kConcentration, "12.5"), CString());
        EXPECT_EQ(typeCell(*amountTable, 0, kSecondValue, "2"), CString());
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_pageInternalStds);
    };
    ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
    sheet.DoModal();

    EXPECT_EQ(named, (std::vector<CString>{prefix + "4", prefix + "5", prefix + "6", prefix + "7"}));
    EXPECT_EQ(presetNames, DefaultStrings::GetStrings(DefaultStrings::ComponentNames));
    EXPECT_EQ(namingQuestions, 1);
    EXPECT_EQ(referencesAfterRename, (std::vector<CString>{"", "Caffeine", "Caffeine", ""}))
        << "the references follow the renamed peak";
    EXPECT_TRUE(stayedOnSelfReference);
    EXPECT_EQ(selfRefusal, Resources::format(IDS_PMW_ROW_OWN_REFERENCE, 4));

    EXPECT_EQ(sheet.m_decoded.amountBasis, ProcMethParams::kConcentrationBasis)
        << "the default values were given as concentrations";
    const Components& made = sheet.m_decoded.components;
    // The two given components come first and the four peaks follow in table order, so index 2 is
    // the renamed first peak and index 3 the one placed relative to it.
    ASSERT_EQ(made.size(), 6u);
    const FieldDef& limits = Component::WindowFieldDef();
    for (const Component& c : made) {
        SCOPED_TRACE(c.name.GetString());
        // These two were not made from peaks, so the choices for quantitation and the window rule
        // do not apply to them.
        if (c.name == "X" || c.name == "PEAK 3")
            continue;
        EXPECT_GE(c.windowAbsolute, limits.GetMin());
        EXPECT_LE(c.windowAbsolute, limits.GetMax());
        EXPECT_TRUE(c.useHeight);
        EXPECT_EQ(c.amountField, int(Component::kConcentration));
        EXPECT_EQ(c.quantitation, Component::kDefaultQuantitation);
    }
    const Component& caffeine = made[2];
    EXPECT_EQ(caffeine.name, CString("Caffeine"));
    EXPECT_DOUBLE_EQ(caffeine.retentionTime, 0.1);
    // Five per cent of 0.1 min is 0.005 min, which lies under the field's minimum and is raised to
    // it. The peak at 2.0 min gets 0.1 min by the same rule and needs no correction.
    EXPECT_DOUBLE_EQ(caffeine.windowAbsolute, limits.GetMin()) << "5 % of 0.1 min is below the limits";
    ASSERT_EQ(caffeine.defaultValues.size(), 1u);
    EXPECT_EQ(caffeine.defaultValues[0],
              (DefaultValue{Resources::string(IDS_PMW_DEFAULT_VALUE_NAME), 12.5, 2.0}));
    const Component& relative = made[3];
    // The reference was typed under the old automatic name and must arrive in the component under
    // the new one. The relative value 20 times 0.1 min gives the component's time of 2.0 min.
    EXPECT_EQ(relative.referenceName, CString("Caffeine"));
    EXPECT_DOUBLE_EQ(relative.retentionTime, 2.0) << "20 times the reference's 0.1 min";
    EXPECT_DOUBLE_EQ(relative.windowAbsolute, 0.1);
    EXPECT_TRUE(made[4].defaultValues.empty()) << "no amount typed: no default value";
}

TEST_P(ProcMethWizardTest, ComponentTableRefusesNextWhileItBreaksARule)
{
    struct Row
    {
        const char* name;
        double time, relative;
        const char* reference;
    };
    struct Case
    {
        const char* what;
        std::vector<Row> rows;
        CString expected;
    };
    const double u = kUnset;
    const CString rrt = Resources::string(IDS_PMW_FIELD_RELATIVE_RETENTION);
    const CString ref = Resources::string(IDS_PMW_FIELD_REFERENCE);
    // Each list breaks one rule, and the numbers in the message are rows counted from 1. Times are
    // compared as shown: 1.0001 and 1.0004 look the same, so they clash. A relative row is
    // compared by the time it works out to: B at 2.0 times A's 1.0 min is 2.0, which clashes with
    // C at 2.0004. The last list breaks none and gives an empty text.
    const Case cases[] = {
        {"no name", {{"A", 1.0, u, ""}, {"", 2.0, u, ""}}, Resources::format(IDS_PMW_ROW_NO_NAME, 2)},
        {"one name twice",
         {{"A", 1.0, u, ""}, {"a", 2.0, u, ""}},
         Resources::format(IDS_PMW_ROW_SAME_NAME, 1, 2)},
        {"not placed", {{"A", u, u, ""}}, Resources::format(IDS_PMW_ROW_NO_RETENTION, 1)},
        {"times alike as shown",
         {{"A", 1.0001, u, ""}, {"B", 1.0004, u, ""}},
         Resources::format(IDS_PMW_ROW_SAME_RETENTION, 1, 2)},
        {"relative without reference", {{"A", u, 1.5, ""}}, Resources::format(IDS_PMW_ROW_NO_REFERENCE, 1)},
        {"reference without relative or time",
         {{"A", 1.0, u, ""}, {"B", u, u, "A"}},
         Resources::format(IDS_PMW_ROW_REFERENCE_UNUSED, 2)},
        {"relative and absolute at one time",
         {{"A", 1.0, u, ""}, {"B", u, 2.0, "A"}, {"C", 2.0004, u, ""}},
         Resources::format(IDS_PMW_ROW_SAME_EFFECTIVE, 2, 3, rrt, ref)},
        {"own reference", {{"A", 1.0, u, "A"}}, Resources::format(IDS_PMW_ROW_OWN_REFERENCE, 1)},
        {"missing reference", {{"A", 1.0, u, "Gone"}}, Resources::format(IDS_PMW_ROW_MISSING_REFERENCE, 1)},
        {"all kept", {{"A", 1.0, u, ""}, {"B", u, 2.0, "A"}, {"C", 3.0, u, ""}}, CString()},
    };
    std::vector<CString> refusals;
    walk = [&](ProcMethWizard& w) {
        ASSERT_TRUE(NextUntil(w, &w.m_page7));
        // One wizard serves the whole table of cases. The rows are replaced between cases and
        // Refusal is asked directly, so no message box opens and the page need not be left and
        // entered again.
        for (const Case& c : cases) {
            w.m_peakRows.clear();
            for (const Row& r : c.rows) {
                auto row = std::make_unique<WizardPeakRow>();
                row->name = r.name;
                row->retentionTime = r.time;
                row->relativeRetention = r.relative;
                row->reference = r.reference;
                w.m_peakRows.push_back(std::move(row));
            }
            refusals.push_back(w.m_page7.Refusal());
        }
    };
    std::unique_ptr<ProcMeth> method = methodWithComponents({});
    ProcMethWizard sheet(method.get(), doc.get(), false, false, true);
    sheet.DoModal();
    // If the walk stopped before the component table there are no refusals at all. The size is
    // asserted first, so that the indexes used below fit both lists.
    ASSERT_EQ(refusals.size(), std::size(cases));
    for (size_t i = 0; i < refusals.size(); ++i)
        EXPECT_EQ(refusals[i], cases[i].expected) << cases[i].what;
}

TEST_P(ProcMethWizardTest, AComponentFoundWhereItIsExpectedKeepsItsWindow)
{
    // "A" at 2 min with a window of its own; "B" expected 0.1 min away from the peak it takes.
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    ProcMethParams params;
    // A lies exactly on the peak at 2 min, B 0.1 min beside the one at 3 min. The window of 0.3
    // min is wide enough for B to take that peak all the same.
    for (const auto& [name, time] : {std::pair{"A", 2.0}, std::pair{"B", 3.1}}) {
        Component c;
        c.name = name;
        c.retentionTime = time;
        c.windowAbsolute = 0.3;
        params.components.push_back(c);
    }
    params.Encode(*method);
    walk = [&](ProcMethWizard& w) { ASSERT_TRUE(NextUntil(w, &w.m_pageInternalStds)); };
    ProcMethWizard sheet(method.get(), doc.get(), false, false, true);
    sheet.DoModal();
    const Component* a = sheet.m_decoded.Find("A");
    const Component* b = sheet.m_decoded.Find("B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_DOUBLE_EQ(a->windowAbsolute, 0.3) << "within 0.001 min of its peak";
    EXPECT_NEAR(b->retentionTime, 3.0, 0.001) << "moved to its peak";
    // B has moved from 3.1 to 3.0 min, so its old window no longer belongs to its place; 5 % of
    // 3.0 is 0.15. A did not move and keeps the 0.3 it was given.
    EXPECT_NEAR(b->windowAbsolute, 0.15, 0.001) << "5 % of its new time";
}

TEST_P(ProcMethWizardTest, DeletingAPeakOnTheComponentTableDeletesItsComponent)
{
    // "A" takes the peak at 2 min.
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    ProcMethParams params;
    Component a;
    a.name = "A";
    a.retentionTime = 2.0;
    a.windowAbsolute = 0.1;
    params.components.push_back(a);
    params.Encode(*method);
    std::vector<CString> before, after;
    walk = [&](ProcMethWizard& w) {
        ASSERT_TRUE(NextUntil(w, &w.m_page7));
        before = rowNames(w);
        auto* table = dynamic_cast<TableControl*>(Active()->GetDlgItem(IDC_PMW_COMPONENT_TABLE));
        // Row 1 is the second row, the peak at 2 min that took the name A; the name is checked
        // after the walk.
        table->Table().SelectRow(nullptr, 1, true, TableInteractor::kProgramReason);
        w.m_page7.DeleteSelectedRows();
        after = rowNames(w);
    };
    ProcMethWizard sheet(method.get(), doc.get(), false, false, true);
    sheet.DoModal();
    ASSERT_EQ(before.size(), 3u);
    EXPECT_EQ(before[1], CString("A"));
    // The neighbours must stay under their names and in their order, so deleting a row does not
    // number the others anew.
    EXPECT_EQ(after, (std::vector<CString>{before[0], before[2]}));
    EXPECT_EQ(sheet.m_decoded.Find("A"), nullptr);
    // Three places have to agree after the deletion: the rows, the method's components and the
    // preview's peaks. A peak left in the preview could come back as a component on a later visit.
    EXPECT_EQ(sheet.m_pPreview->peaks.size(), 2u) << "the preview loses the peak as well";
}

// Parameterized tests do not run until their suite is instantiated. The suitability fixture below
// is a suite of its own and has its own line at the end.
KW_MODEL_BACKENDS(ProcMethWizardTest);

// A check box or radio button clicked: a radio clears the others of its group.
void click(CWnd& page, int id, std::initializer_list<int> group = {})
{
    auto* button = static_cast<CButton*>(page.GetDlgItem(id));
    // With a group the button acts as a radio button: the others are cleared and it is set, even
    // if it was set before. Without one it toggles like a check box, so two calls restore the
    // first state.
    for (const int other : group)
        static_cast<CButton*>(page.GetDlgItem(other))->SetCheck(0);
    button->SetCheck(group.size() != 0 ? 1 : (button->GetCheck() == 1 ? 0 : 1));
    // Sent after the checks are in their new state, because the page's handler reads the buttons.
    kw::ui::SendControlCommand(*button, BN_CLICKED);
}

// The order counts: a test picks the button for choice n by taking entry n - 1.
constexpr std::initializer_list<int> kChoices = {IDC_PMW_SUIT_CHOICE_1, IDC_PMW_SUIT_CHOICE_2,
                                                 IDC_PMW_SUIT_CHOICE_3, IDC_PMW_SUIT_CHOICE_4};

// Adds the suitability pages to the wizard's walk by way of a project option and gives a helper
// that stops on the first of them. Tests of the base fixture run without the option and thus go
// from the internal standards straight to the finish page.
class ProcMethWizardSuitTest : public ProcMethWizardTest
{
protected:
    void SetUp() override
    {
        // The base SetUp may skip or fail and still return here, and in that case there may be no
        // context whose project could be changed.
        ProcMethWizardTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        context->GetProject()->options = {2};
    }
    void TearDown() override
    {
        // Done here for the whole fixture, so a test may switch the edition and leave early
        // through an ASSERT without affecting the tests after it.
        Environment::SetTolvane(false);
        ProcMethWizardTest::TearDown();
    }
    // Runs the wizard on `method` with `onSuit1` on the first suitability page; the page after the
    // walk.
    UINT RunToSuit1(ProcMeth& method, const std::function<void(ProcMethWizard&)>& onSuit1)
    {
        UINT after = 0;
        walk = [&](ProcMethWizard& w) {
            // Passes the earlier pages with what they show. If the suitability page is missing,
            // the loop ends on the finish page, the assertion fails and the helper returns 0,
            // which matches no template a test asks for.
            while (Active() != &w.m_pageSuit1 && Active() != &w.m_page16)
                w.PressNext();
            ASSERT_EQ(Active(), &w.m_pageSuit1);
            onSuit1(w);
            // Taken after onSuit1 has done its own walking, so the result is whichever page that
            // function left active, not necessarily the one right after the first suitability
            // page.
            after = Active()->GetTemplateID();
        };
        ProcMethWizard sheet(&method, doc.get(), false, false, false);
        sheet.DoModal();
        return after;
    }
};

TEST_P(ProcMethWizardSuitTest, ChoicesPresetTheHeightsAndTheCountsFollowTheChecks)
{
    Environment::SetTolvane(false);
    struct Case
    {
        const char* what;
        int choice;
        int heightA, heightB;
    };
    // A method that measured widths at 70 and 40 before.
    const Case cases[] = {{"choice 1 presets", 1, 61, 50},
                          {"choice 2 leaves them", 2, 70, 40},
                          {"choice 3 leaves them", 3, 70, 40},
                          {"choice 4 keeps what is shown", 4, 70, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        ProcMethParams stored;
        // Heights that differ from the presets 61 and 50, so a case shows clearly whether a choice
        // changed them or left them alone.
        stored.suit.heightA = 70;
        stored.suit.heightB = 40;
        stored.Encode(*method);
        SuitParam suit;
        messages.clear();
        const UINT after = RunToSuit1(*method, [&](ProcMethWizard& w) {
            CWnd& page = *Active();
            EXPECT_FALSE(page.GetDlgItem(IDC_PMW_SUIT_CHOICE_1)->IsWindowEnabled())
                << "off: nothing to choose";
            click(page, IDC_PMW_SUIT_ON);
            // The page cannot be left without a required resolution, so it is filled in here; the
            // second half of the test leaves it empty on purpose.
            Type(IDC_PMW_SUIT_RESOLUTION, "1.5");
            click(page, kChoices.begin()[c.choice - 1], kChoices);
            w.PressNext();
            suit = w.m_decoded.suit;
        });
        EXPECT_EQ(after, UINT(IDD_PMW_SUIT2));
        EXPECT_EQ(suit.choice, c.choice);
        EXPECT_EQ(suit.heightA, c.heightA);
        EXPECT_EQ(suit.heightB, c.heightB);
        // Choice 1 tells of each height it changed.
        EXPECT_EQ(messages.size(), c.choice == 1 ? 2u : 0u) << Told();
    }

    // Both checks and choice 4: the three counts start at 5, 5 and 20; clearing the first check clears
    // the second and every count.
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    CString shown[3], cleared[3];
    bool secondAfterClear = true;
    SuitParam suit;
    RunToSuit1(*method, [&](ProcMethWizard& w) {
        CWnd& page = *Active();
        click(page, IDC_PMW_SUIT_ON);
        click(page, IDC_PMW_SUIT_CHOICE_4, kChoices);
        // One click on the first check also sets the second, and both together fill in the counts.
        // The second click on the same box takes back the pair and the counts.
        click(page, IDC_PMW_SUIT_CHECK_DATA);
        EXPECT_EQ(static_cast<CButton*>(page.GetDlgItem(IDC_PMW_SUIT_CHECK_POINTS))->GetCheck(), 1);
        const int counts[] = {IDC_PMW_SUIT_COUNT_1, IDC_PMW_SUIT_COUNT_2, IDC_PMW_SUIT_COUNT_3};
        for (int i = 0; i < 3; ++i)
            shown[i] = Text(counts[i]);
        click(page, IDC_PMW_SUIT_CHECK_DATA);
        secondAfterClear = static_cast<CButton*>(page.GetDlgItem(IDC_PMW_SUIT_CHECK_POINTS))->GetCheck() == 1;
        for (int i = 0; i < 3; ++i)
            cleared[i] = Text(counts[i]);
        // Without a required resolution the page stays.
        messages.clear();
        // The refused Next still takes what the page shows into the parameters, so suit can be
        // read although the page stays.
        w.PressNext();
        EXPECT_EQ(Active(), &w.m_pageSuit1);
        EXPECT_EQ(messages.size(), 1u);
        suit = w.m_decoded.suit;
    });
    EXPECT_EQ(shown[0], CString("5"));
    EXPECT_EQ(shown[1], CString("5"));
    EXPECT_EQ(shown[2], CString("20"));
    EXPECT_FALSE(secondAfterClear);
    for (const CString& text : cleared)
        EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(suit.firstCount, FieldDef::kUnsetInt);
    // Here the method had no heights, and choice 4 supplies 61 and 50. In the table above the same
    // choice met 70 and 40 and kept them.
    EXPECT_EQ(suit.heightA, 61) << "choice 4 fills the heights shown empty";
    EXPECT_EQ(suit.heightB, 50);
}

TEST_P(ProcMethWizardSuitTest, TheShortEditionClearsTheCountsAndOffersNoBaselineNoise)
{
    Environment::SetTolvane(true);
    std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
    ProcMethParams stored;
    stored.suit.enabled = 1;
    stored.suit.requiredResolution = 2.0;
    stored.suit.choice = 2;
    // Counts that the full edition would show. In the short edition their controls are hidden, so
    // they must be cleared on opening; a user could neither see nor change them.
    stored.suit.firstCount = 7;
    stored.suit.thirdCount = 9;
    stored.Encode(*method);
    SuitParam opened, chosen;
    int baseline = 0;
    const UINT after = RunToSuit1(*method, [&](ProcMethWizard& w) {
        opened = w.m_decoded.suit;
        for (const int hidden : {IDC_PMW_SUIT_HEIGHT_A, IDC_PMW_SUIT_CHECK_DATA, IDC_PMW_SUIT_COUNT_1})
            EXPECT_FALSE(Active()->GetDlgItem(hidden)->IsWindowVisible()) << hidden;
        click(*Active(), IDC_PMW_SUIT_CHOICE_1, kChoices);
        // Read before Next is pressed, which shows that the click itself presets the heights and
        // not the leaving of the page.
        chosen = w.m_decoded.suit;
        w.PressNext();
        ASSERT_EQ(Active(), &w.m_pageSuit2);
        auto* noise = static_cast<CComboBox*>(Active()->GetDlgItem(IDC_PMW_SUIT_NOISE));
        // The entry is looked up in the list of noise types; a negative result means it is not on
        // offer.
        baseline = noise->FindStringExact(-1, "Baseline Noise");
        w.PressNext();
    });
    EXPECT_EQ(opened.firstCount, FieldDef::kUnsetInt);
    EXPECT_EQ(opened.thirdCount, FieldDef::kUnsetInt);
    EXPECT_EQ(chosen.heightA, 61);
    EXPECT_EQ(chosen.heightB, 50);
    EXPECT_TRUE(messages.empty()) << Told();
    EXPECT_LT(baseline, 0);
    EXPECT_EQ(after, UINT(IDD_PMW_NAME)) << "the noise in the interval needs no noise and drift";
}

TEST_P(ProcMethWizardSuitTest, SuitabilityOffOrNoiseAndDriftNotNeededSkipThePagesAndBackFindsThem)
{
    Environment::SetTolvane(false);
    struct Case
    {
        const char* what;
        bool on;
        int noiseType;
        UINT after, back;
    };
    const Case cases[] = {
        {"off", false, SuitParam::kNoiseFromInterval, IDD_PMW_NAME, IDD_PMW_SUIT1},
        {"noise in the interval", true, SuitParam::kNoiseFromInterval, IDD_PMW_NAME, IDD_PMW_SUIT2},
        {"baseline noise", true, SuitParam::kBaselineNoise, IDD_PMW_NOISE_DRIFT, IDD_PMW_NOISE_DRIFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        ProcMethParams stored;
        stored.suit.enabled = c.on ? 1 : 0;
        stored.suit.requiredResolution = 1.5;
        stored.suit.noiseType = c.noiseType;
        // Switched on with an interval from 0.5 to 1.5 min, which is 60 s against a minimum of 30
        // s. The noise and drift page can thus be left without typing in the one case that shows
        // it.
        stored.noiseAndDrift = {1, 0.5, 1.5, 30.0};
        stored.Encode(*method);
        UINT reached = 0, back = 0;
        RunToSuit1(*method, [&](ProcMethWizard& w) {
            // Stops at the noise and drift page or at the finish page, whichever comes first. From
            // the former one more Next leads to the finish page, so that Back starts from the same
            // place in the three cases.
            while (Active() != &w.m_page16 && Active() != &w.m_pageND)
                w.PressNext();
            reached = Active()->GetTemplateID();
            if (Active() == &w.m_pageND)
                w.PressNext();
            ASSERT_EQ(Active(), &w.m_page16);
            w.PressBack();
            back = Active()->GetTemplateID();
        });
        EXPECT_EQ(reached, c.after);
        // Back has to land on the last page that was shown. It is the first suitability page when
        // suitability is off, the second when the noise comes from the interval, and the noise and
        // drift page when that was needed.
        EXPECT_EQ(back, c.back);
    }
}

TEST_P(ProcMethWizardSuitTest, NoiseAndDriftRefusesAnEmptyOrShortIntervalAndAnOffSwitchThatIsNeeded)
{
    Environment::SetTolvane(false);
    struct Case
    {
        const char* what;
        int checkPeakData, checkPointCounts, noiseType;
        const char *start, *end, *minimum;
        bool switchOff;
        kw::res::Id<kw::res::kinds::String> message;
    };
    using S = SuitParam;
    // The short case works in two units: 1.0 to 1.4 min is 24 s, less than the minimum of 30 s.
    // The cases that switch the page off name who needs it: the noise type, the check of peak
    // data, or both, with a message for each.
    const Case cases[] = {
        {"start equals end", 0, 0, S::kBaselineNoise, "1.5", "1.5", "", false, IDS_PMW_ND_EMPTY},
        {"no start", 0, 0, S::kBaselineNoise, "", "1.5", "", false, IDS_PMW_ND_START_NEEDED},
        {"no end", 0, 0, S::kBaselineNoise, "1.5", "", "", false, IDS_PMW_ND_END_NEEDED},
        {"0.4 min against 30 s", 0, 0, S::kBaselineNoise, "1.0", "1.4", "30", false, IDS_PMW_ND_SHORT},
        {"off, needed by the noise type", 0, 0, S::kBaselineNoise, "", "", "", true,
         IDS_PMW_ND_NEEDED_BY_NOISE},
        {"off, needed by the check", 1, 0, S::kNoiseFromInterval, "", "", "", true,
         IDS_PMW_ND_NEEDED_BY_CHECK},
        {"off, needed by both", 1, 0, S::kLastNoiseFromDrift, "", "", "", true, IDS_PMW_ND_NEEDED_BY_BOTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
        ProcMethParams stored;
        stored.suit.enabled = 1;
        stored.suit.requiredResolution = 1.5;
        stored.suit.checkPeakData = c.checkPeakData;
        stored.suit.checkPointCounts = c.checkPointCounts;
        stored.suit.noiseType = c.noiseType;
        // Noise and drift starts switched on, so a click on its switch turns it off. The second
        // click, when the fields are mended, turns it on again.
        stored.noiseAndDrift.enabled = 1;
        stored.Encode(*method);
        bool stayed = false, leftWhenMended = false;
        messages.clear();
        RunToSuit1(*method, [&](ProcMethWizard& w) {
            while (Active() != &w.m_pageND && Active() != &w.m_page16)
                w.PressNext();
            ASSERT_EQ(Active(), &w.m_pageND);
            Type(IDC_PMW_ND_START, c.start);
            Type(IDC_PMW_ND_END, c.end);
            Type(IDC_PMW_ND_MINIMUM, c.minimum);
            if (c.switchOff)
                click(*Active(), IDC_PMW_ND_ON);
            EXPECT_TRUE(messages.empty()) << "a click checks nothing";
            w.PressNext();
            stayed = Active() == &w.m_pageND;
            if (c.switchOff)
                click(*Active(), IDC_PMW_ND_ON);
            // The mended interval from 1.0 to 1.5 min is 30 s. In the case with a minimum of 30
            // this meets it exactly, and that must be enough.
            Type(IDC_PMW_ND_START, "1.0");
            Type(IDC_PMW_ND_END, "1.5");
            w.PressNext();
            leftWhenMended = Active() == &w.m_page16;
        });
        EXPECT_TRUE(stayed);
        // The one message comes from the refused Next. A second one would mean that the mended
        // page was refused as well, or that a click had already complained.
        ASSERT_EQ(messages.size(), 1u) << Told();
        const CString expected = Resources::string(c.message);
        // This text carries numbers, the 24.0 s found and the 30.0 s asked for, so it has to be
        // formatted; the other messages are compared as they stand.
        if (c.message == IDS_PMW_ND_SHORT)
            EXPECT_EQ(messages.front(),
                      Resources::format(IDS_PMW_ND_SHORT, CString("24.0"), CString("30.0")));
        else
            EXPECT_EQ(messages.front(), expected);
        EXPECT_TRUE(leftWhenMended) << Told();
    }
}

TEST_P(ProcMethWizardSuitTest, SkippedSpectralAndBroadPeakPagesLeadToSuitability)
{
    struct Case
    {
        const char* what;
        int type;
    };
    for (const Case& c : {Case{"PDA without purity or library", ProcMeth::kPdaType},
                          Case{"GPC of an unknown sample", ProcMeth::kGpcType}}) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<ProcMeth> method = ProcMeth::Make(c.type);
        UINT after = 0, back = 0;
        walk = [&](ProcMethWizard& w) {
            while (Active() != &w.m_page9 && Active() != &w.m_page14 && Active() != &w.m_page16)
                w.PressNext();
            // A PDA method is told that neither purity nor library matching is wanted, which makes
            // it jump over the spectral pages. A GPC method needs no choice, because its sample is
            // not a standard and the page of broad peaks is passed by itself.
            if (Active() == &w.m_page9) {
                choose(w.m_page9, IDC_PMW_PURITY_NO, IDC_PMW_PURITY_YES);
                choose(w.m_page9, IDC_PMW_LIBRARY_NO, IDC_PMW_LIBRARY_YES);
            }
            w.PressNext();
            after = Active()->GetTemplateID();
            // Back returns to the page the walk jumped from, not into the pages it passed.
            w.PressBack();
            back = Active()->GetTemplateID();
        };
        ProcMethWizard sheet(method.get(), doc.get(), false, false, false);
        sheet.DoModal();
        // With the suitability option set, the jump over skipped pages must end at the first
        // suitability page and not at the finish page, where the same jumps end in the tests
        // without the option.
        EXPECT_EQ(after, UINT(IDD_PMW_SUIT1));
        EXPECT_EQ(back,
                  c.type == ProcMeth::kPdaType ? UINT(IDD_PMW_PURITY_LIBRARY) : UINT(IDD_PMW_BROAD_WINDOW));
    }
}

KW_MODEL_BACKENDS(ProcMethWizardSuitTest);

} // namespace
} // namespace reviewtest
