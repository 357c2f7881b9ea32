// The sample-set commands of the run-samples window: the wizard filling the sample table, the run
// preferences dialog, the instrument tools reached by name, and the validation test of another program.
#include "RunTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QSettings>
#include <base/data/Environment.h>
#include <dialogs/MethodNameDlg.h>
#include <dialogs/SelectPrinterDlg.h>
#include <framework/ui/automation/AutomationServer.h>
#include <framework/ui/automation/DispatchValues.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CListBox.h>
#include <model/data/MethSet.h>
#include <model/data/SampleSetWizardTemplate.h>
#include <resources/common_ids.h>
#include <resources/methoddlg_ids.h>
#include <resources/runctl_ids.h>
#include <resources/runset_ids.h>
#include <resources/sampletable_ids.h>
#include <resources/wizard_ids.h>
#include <run/CPauseExitDlg.h>
#include <run/CPreferences.h>
#include <run/CTableView.h>
#include <run/TabSampleTableView.h>
#include <tests/support/RecordingStandIn.h>
#include <tests/support/TestEnvironment.h>
#include <views/TableControl.h>

namespace runtest {
namespace {

// The project window's document as other programs see it: it records what the run-samples window asks.
class DataSelectionProjectDoc : public CDocument, public automation::ProjectAutomation
{
    // Gives the class the run-time class record that RUNTIME_CLASS passes to the document template
    // in the load-samples test; IMPLEMENT_DYNCREATE below is its other half.
    DECLARE_DYNCREATE(DataSelectionProjectDoc)
public:
    // The recorded values start at zero, false or empty, unlike what the load-samples test expects
    // (view 12, selecting true, action 1), so a call that never comes fails the test there.
    std::int32_t view = 0;
    bool selecting = false;
    std::int32_t action = 0;
    CString buttonLabel;

    // The comma expression empties the caller's list first and then returns 0, so the caller sees
    // no ids rather than leftovers.
    std::int32_t GetIds(automation::IdList& ids, std::int32_t) override { return ids.clear(), 0; }
    bool Initialize(const CString&, const CString&, const CString&, const CString&) override { return false; }
    bool Confirm(const CString&, const CString&) override { return false; }
    bool Lock(bool) override { return false; }
    std::int32_t GetFrameHandle() override { return 0; }
    bool GetVisible() override { return false; }
    void SetVisible(bool) override {}
    CString GetSelModeButtonLabel() override { return buttonLabel; }
    void SetSelModeButtonLabel(const CString& label) override { buttonLabel = label; }
    bool GetDataSelMode() override { return selecting; }
    void SetDataSelMode(bool on) override { selecting = on; }
    // Stores the view and returns the same value, so the caller gets back the view it asked for.
    std::int32_t SetView(std::int32_t v) override { return view = v; }
    void SetSinkInterface(const automation::ObjectRef&) override {}
    void SetAction(std::int32_t a) override { action = a; }
    void AbandonSinkInterface() override {}
    std::int32_t SetProjects(const CString&) override { return 0; }
};
IMPLEMENT_DYNCREATE(DataSelectionProjectDoc, CDocument)

class WizardCommandsTest : public RunSamplesTest
{
protected:
    // Must run before a test touches `table`, which is null until then. The table view is looked
    // up among the document's views once the window is open. The ASSERT can stand here because the
    // helper returns void.
    void openTables()
    {
        openWindow(RUNTIME_CLASS(CTableView));
        table = DYNAMIC_DOWNCAST(TabSampleTableView, doc->FindViewOfClass(RUNTIME_CLASS(TabSampleTableView)));
        ASSERT_NE(table, nullptr);
    }

    // The message texts of the message boxes that show; every box is answered with OK.
    std::vector<CString> messages;
    // The hook is called with a modal window once it is open and acts for the user. This one
    // answers message boxes and leaves other windows unanswered, so it suits tests that expect
    // nothing but boxes.
    void answerMessages()
    {
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(IDOK);
            }
        });
    }

    TabSampleTableView* table = nullptr;
};

// Twelve samples and three standards are asked for, each kind with its own number of injections,
// so a mix-up of the two shows in the counts as well as in the order of the lines.
TEST_F(WizardCommandsTest, TheWizardFillsTheSampleTableWithStandardsThenSamples)
{
    // Stored before the window and the wizard open, so that the wizard's list can offer the name
    // that the hook looks up. Store answers 0 on success.
    MethSet methodSet;
    methodSet.SetName("MS1");
    ASSERT_EQ(methodSet.Store("admin"), 0);
    openTables();

    // The user types the answers and chooses the method set, then presses Finish.
    CString caption;
    // Runs while the wizard is open and writes into the test's locals by reference. An ASSERT that
    // fails in here leaves the hook, not the test, and Finish is then not pressed.
    AfxSetModalHook([&](CWnd& modal) {
        modal.GetWindowText(caption);
        modal.SetDlgItemText(IDC_WIZARD_SAMPLES, "12");
        modal.SetDlgItemText(IDC_WIZARD_SAMPLE_INJECTIONS, "2");
        modal.SetDlgItemText(IDC_WIZARD_STANDARDS, "3");
        modal.SetDlgItemText(IDC_WIZARD_STANDARD_INJECTIONS, "1");
        modal.SetDlgItemText(IDC_WIZARD_FIRST_VIAL, "1");
        modal.SetDlgItemText(IDC_WIZARD_RUN_TIME, "10");
        auto* sets = dynamic_cast<CComboBox*>(modal.GetDlgItem(IDC_WIZARD_METHOD_SET));
        ASSERT_NE(sets, nullptr);
        // Starting at -1 searches the list from its top, and the exact match keeps a longer name
        // that merely begins with MS1 from being chosen.
        sets->SetCurSel(sets->FindStringExact(-1, "MS1"));
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
    });
    // SendMessage returns after the command has been handled, so the wizard has been filled in and
    // closed by the next line and the table can be checked at once.
    frame->SendMessage(WM_COMMAND, ID_SAMPLE_SET_WIZARD);
    AfxSetModalHook({});
    EXPECT_EQ(caption, CString("Sample Set Wizard"));

    const SampleSetMethod& method = table->GetMethod();
    // One line per vial, not per injection: 3 standards + 12 samples = 15 lines. The injections
    // are summed over the lines: 3 x 1 = 3 for the standards and 12 x 2 = 24 for the samples.
    ASSERT_EQ(method.lines.size(), 15u);
    EXPECT_EQ(method.NumStandardInjections(), 3);
    EXPECT_EQ(method.NumSampleInjections(), 24);
    // Vials run on from the standards into the samples. Index 2 is the last standard, in vial 3
    // with one injection; index 3 is the first sample, in vial 4 with two.
    for (size_t i = 0; i < method.lines.size(); ++i) {
        const SampleSetLine& line = method.lines[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(line.function, i < 3 ? SampleSetLine::kInjectStandards : SampleSetLine::kInjectSamples);
        EXPECT_EQ(line.platePosition, CString(std::to_string(i + 1).c_str()));
        EXPECT_EQ(line.methSetName, CString("MS1"));
        EXPECT_EQ(line.injections, i < 3 ? 1 : 2);
        // The estimate is the run time typed in the wizard times the line's injections: 10 x 1 for
        // a standard, 10 x 2 for a sample.
        EXPECT_DOUBLE_EQ(line.EstimatedTime(), i < 3 ? 10.0 : 20.0);
    }
    EXPECT_TRUE(table->IsModified());
    EXPECT_TRUE(table->wizardModes);
    // The method set is kept for running the wizard again with it.
    EXPECT_EQ(doc->wizardMethodSetName, CString("MS1"));

    // Again with the method set fixed: the user cannot choose another; Cancel leaves no name behind.
    bool fixed = false;
    // Filled when the list holds exactly one name. With more names on offer it stays empty, and
    // the comparison with MS1 below fails.
    CString offered;
    AfxSetModalHook([&](CWnd& modal) {
        auto* sets = dynamic_cast<CComboBox*>(modal.GetDlgItem(IDC_WIZARD_METHOD_SET));
        fixed = sets != nullptr && !sets->IsWindowEnabled();
        if (sets != nullptr && sets->GetCount() == 1)
            sets->GetLBText(0, offered);
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    // The modified table is replaced only when the user agrees.
    table->SetModified(false);
    // The argument true fixes the method set to the document's wizardMethodSetName, here still MS1
    // from the first run. The result is false because the wizard was cancelled.
    EXPECT_FALSE(doc->RunSampleSetWizard(true));
    EXPECT_TRUE(fixed);
    EXPECT_EQ(offered, CString("MS1"));
    EXPECT_TRUE(doc->wizardMethodSetName.IsEmpty());
    // The cancelled wizard has not touched the table: the 15 lines of the first run are still
    // there.
    EXPECT_EQ(table->GetMethod().lines.size(), 15u);
}

// Keys as a person presses them, each to the widget that has the focus at that moment.
void pressKeys(const std::vector<std::pair<int, QString>>& keys)
{
    for (const auto& [key, text] : keys) {
        // Looked up anew for each key, since a Tab moves the focus and the next key must go to the
        // field it reached.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // The text carries the typed character, so a digit can be sent as Key_unknown; Tab and
        // Return are sent with their real key codes because those are what gives them their
        // effect.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // sendEvent delivers the event before it returns and does not take ownership, which is why
        // the event may live on the stack.
        QApplication::sendEvent(focus, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(focus, &release);
    }
}

// Covers the way through the keyboard: initial focus, tab order and the default button. The other
// wizard tests set the controls by id and would not notice a change in these.
TEST_F(WizardCommandsTest, APersonTypesTheAnswersAndPressesReturn)
{
    openTables();
    // This test stores no method set of its own; the name on the document, together with the
    // argument true below, is enough for Finish to be accepted.
    doc->wizardMethodSetName = "MS1";
    AfxSetModalHook([&](CWnd&) {
        // The samples field has the focus; Tab reaches the injections; Return is Finish.
        pressKeys(
            {{Qt::Key_unknown, "4"}, {Qt::Key_Tab, ""}, {Qt::Key_unknown, "3"}, {Qt::Key_Return, "\r"}});
    });
    EXPECT_TRUE(doc->RunSampleSetWizard(true));
    AfxSetModalHook({});
    const SampleSetMethod& method = table->GetMethod();
    // Four lines for four samples, so the untouched standards field adds none. With three
    // injections each, 4 x 3 = 12.
    EXPECT_EQ(method.lines.size(), 4u);
    EXPECT_EQ(method.NumSampleInjections(), 12);
}

// Needs no window: the template object turns its answers into a method by itself, so the numbering
// of the vials can be tested case by case.
TEST(SampleSetWizardTemplateTest, LinesTakeTheTowerAndStayWithinTheAutosampler)
{
    struct Case
    {
        int towerUse;
        const char* firstVial;
        // The highest vial number that a line may use, handed to MakeSampleSet.
        int limit;
        std::vector<const char*> vials; // empty: no method
    };
    // Each case needs three vials, for one standard and two samples. From 7 with limit 9 they are
    // 7, 8 and 9 and just fit; from 8 the third would be 10, so there is no method. An empty first
    // vial means 1, and 0 is refused. The front tower puts F: before the number, the rear tower
    // B:.
    const Case cases[] = {
        {SampleSetWizardTemplate::kOneTower, "", 999, {"1", "2", "3"}},
        {SampleSetWizardTemplate::kOneTower, "7", 9, {"7", "8", "9"}},
        {SampleSetWizardTemplate::kOneTower, "8", 9, {}},
        {SampleSetWizardTemplate::kFrontTower, "2", 999, {"F:2", "F:3", "F:4"}},
        {SampleSetWizardTemplate::kRearTower, "", 999, {"B:1", "B:2", "B:3"}},
        {SampleSetWizardTemplate::kOneTower, "0", 999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstVial);
        SampleSetWizardTemplate answers;
        answers.methodSetName = "MS1";
        answers.standards = 1;
        answers.samples = 2;
        answers.towerUse = c.towerUse;
        answers.firstVial = c.firstVial;
        // Gives a null pointer when the answers make no method, so the result has to be checked
        // before use.
        std::unique_ptr<SampleSetMethod> method = answers.MakeSampleSet(c.limit);
        // Both sides are bools: a method must exist exactly when the case lists vials. A null
        // method that was expected passes here and is skipped below.
        ASSERT_EQ(method != nullptr, !c.vials.empty());
        if (!method)
            continue;
        std::vector<CString> vials;
        for (const SampleSetLine& line : method->lines)
            vials.push_back(line.platePosition);
        EXPECT_EQ(vials, std::vector<CString>(c.vials.begin(), c.vials.end()));
        // Naming either tower, front or rear, marks the method as a dual tower one; a case with
        // one tower does not.
        EXPECT_EQ(method->dualTower, c.towerUse != SampleSetWizardTemplate::kOneTower);
        EXPECT_TRUE(method->fromMethodSet);
    }
}

// Three bad sets of answers are tried in one opening of the wizard, which shows that a refusal
// neither closes it nor fills the table.
TEST_F(WizardCommandsTest, TheWizardRefusesAnswersThatMakeNoLines)
{
    openTables();
    // Set before the wizard opens; it is the limit that the second try, 11 samples from vial 1,
    // exceeds by one.
    doc->vialLimit = 10;
    std::vector<CString> refusals;
    int tries = 0;
    AfxSetModalHook([&](CWnd& modal) {
        // A refused Finish opens a message box, and the hook is entered again for that box from
        // inside the SendMessage further down. This branch has to come first and return, or the
        // box would be filled in as if it were the wizard.
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            refusals.push_back(box->GetText());
            box->Answer(IDOK);
            return;
        }
        // Nothing asked; then more vials than the autosampler has; then a first vial it lacks.
        const std::pair<const char*, const char*> answers[] = {{"0", "1"}, {"11", "1"}, {"2", "X"}};
        // The wizard stays open between the tries, so each pass overwrites the samples and the
        // first vial of the one before.
        for (const auto& [samples, vial] : answers) {
            modal.SetDlgItemText(IDC_WIZARD_SAMPLES, samples);
            modal.SetDlgItemText(IDC_WIZARD_FIRST_VIAL, vial);
            modal.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
            // Counted after Finish has returned; the check for 3 below proves that the loop ran to
            // its end.
            ++tries;
        }
        // Still open: each Finish was refused.
        if (modal.ContinueModal())
            modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    // Fixes a method set beforehand, so that the answers under test are not short of one.
    doc->wizardMethodSetName = "Fixed";
    EXPECT_FALSE(doc->RunSampleSetWizard(true));
    EXPECT_EQ(tries, 3);
    // One refusal per try, in the order of the tries. The second names both numbers, 11 vials
    // wanted and 10 available.
    EXPECT_EQ(refusals, (std::vector<CString>{Resources::string(IDS_WIZARD_NOTHING),
                                              Resources::format(IDS_WIZARD_TOO_MANY_VIALS, 11, 10),
                                              Resources::format(IDS_WIZARD_BAD_FIRST_VIAL, CString("X"))}));
    EXPECT_TRUE(table->GetMethod().lines.empty());
}

TEST_F(WizardCommandsTest, ANewMethodTakesTheRunPreferencesSyringesForTheSystemsInjectors)
{
    // The injectors and the preferences are set before the command is sent, because the new method
    // takes its syringes from them at that moment.
    openTables();
    doc->gcInjectorKinds[1] = 1; // a front GC injector only
    frame->m_prefs.frontSyringeSize = GCSyringe10uL;
    frame->m_prefs.rearSyringeSize = GCSyringe100uL;
    frame->SendMessage(WM_COMMAND, ID_NEW_SAMPLE_SET_METHOD);
    // The front syringe follows the preferences. The rear one does not take the preferred 100 uL,
    // since there is no rear injector, and stands at GCSyringe0_5uL instead.
    EXPECT_EQ(table->GetGCSyrInfo().frontSize, GCSyringe10uL);
    EXPECT_EQ(table->GetGCSyrInfo().rearSize, GCSyringe0_5uL);
}

TEST_F(WizardCommandsTest, TheWizardTemplateKeepsItsAnswers)
{
    openTables();
    // Fills in some of the fields only; the first vial is left alone to see what the wizard stores
    // for it.
    AfxSetModalHook([&](CWnd& modal) {
        modal.SetDlgItemText(IDC_WIZARD_NAME, "Daily QC");
        modal.SetDlgItemText(IDC_WIZARD_SAMPLES, "5");
        modal.SetDlgItemText(IDC_WIZARD_STANDARDS, "2");
        modal.SetDlgItemText(IDC_WIZARD_STANDARD_INJECTIONS, "3");
        modal.CheckDlgButton(IDC_WIZARD_ASK_AMOUNTS, BST_CHECKED);
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
    });
    frame->SendMessage(WM_COMMAND, ID_NEW_WIZARD_TEMPLATE);
    AfxSetModalHook({});
    // Read back from the store rather than from the window, so the test proves that Finish stored
    // the template. FetchPoly returns the base type, hence the cast, which gives null if another
    // type of method came back.
    std::unique_ptr<Method> stored = Method::FetchPoly(CString("Daily QC"), Method::kWizardTemplate);
    auto* answers = dynamic_cast<SampleSetWizardTemplate*>(stored.get());
    ASSERT_NE(answers, nullptr);
    EXPECT_EQ(answers->samples, 5);
    EXPECT_EQ(answers->standards, 2);
    EXPECT_EQ(answers->standardInjections, 3);
    // Nobody typed a first vial: the 1 is what the wizard offers by itself.
    EXPECT_EQ(answers->firstVial, CString("1"));
    EXPECT_TRUE(answers->askAmounts);
}

TEST_F(WizardCommandsTest, AWizardToldToAskForTheAmountsOpensThemOnItsLines)
{
    openTables();
    doc->wizardMethodSetName = "MS1";
    std::vector<CString> captions;
    int rows = 0;
    // Called twice, first for the wizard and then for the amounts that its Finish leads to.
    // Recording the captions proves both the number of windows and their order.
    AfxSetModalHook([&](CWnd& modal) {
        CString caption;
        modal.GetWindowText(caption);
        captions.push_back(caption);
        // The amounts window is recognised by its table control. In the wizard there is no such
        // control, the cast gives null, and the code below fills in the answers.
        if (auto* grid = DYNAMIC_DOWNCAST(TableControl, modal.GetDlgItem(IDC_AMOUNT_TABLE))) {
            rows = grid->Table().NumRows();
            // Row 0 is the first line of the new set, so the amount must turn up in lines[0] once
            // the dialog is closed with OK.
            EXPECT_TRUE(grid->Table().SetValue(0, SampleSetLine::kSampleAmountField, "12.5"));
            modal.SendMessage(WM_COMMAND, IDOK, 0);
            return;
        }
        modal.SetDlgItemText(IDC_WIZARD_SAMPLES, "2");
        modal.SetDlgItemText(IDC_WIZARD_STANDARDS, "1");
        modal.CheckDlgButton(IDC_WIZARD_ASK_AMOUNTS, BST_CHECKED);
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
    });
    EXPECT_TRUE(doc->RunSampleSetWizard(true));
    AfxSetModalHook({});
    EXPECT_EQ(captions, (std::vector<CString>{"Sample Set Wizard", "Amounts"}));
    // One row for each line the wizard made: 1 standard + 2 samples = 3.
    EXPECT_EQ(rows, 3);
    ASSERT_EQ(table->GetMethod().lines.size(), 3u);
    EXPECT_DOUBLE_EQ(table->GetMethod().lines[0].sampleAmount, 12.5);
}

// The user chooses `name` in the method name dialog; the windows after it go to `next`.
std::function<void(CWnd&)> chooseMethod(const char* name, std::vector<CString>& captions,
                                        std::function<void(CWnd&)> next = {})
{
    // `captions` is held by reference and must outlive the hook, while `next` is copied. The name
    // is kept as a bare pointer, so callers pass a literal.
    return [name, &captions, next](CWnd& modal) {
        if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
            CString caption;
            names->GetWindowText(caption);
            captions.push_back(caption);
            names->SetDlgItemText(IDC_METHOD_NAME, name);
            names->OnOK();
        } else if (next) {
            next(modal);
        } else {
            // Without a `next`, a second window counts as a failure, yet the test goes on to its
            // remaining checks.
            ADD_FAILURE() << "no other window expected";
        }
    };
}

TEST_F(WizardCommandsTest, AStoredMethodOrTemplateIsOpenedByTheUsersChoice)
{
    openTables();
    SampleSetMethod stored;
    stored.SetName("Stored lines");
    stored.lines = {SampleSetLine(SampleSetLine::kInjectSamples),
                    SampleSetLine(SampleSetLine::kInjectSamples)};
    ASSERT_EQ(stored.Store("admin"), 0);
    std::vector<CString> captions;
    // No `next` is given: opening a stored method must need no window but the one for the name.
    AfxSetModalHook(chooseMethod("Stored lines", captions));
    frame->SendMessage(WM_COMMAND, ID_OPEN_SAMPLE_SET_METHOD);
    EXPECT_EQ(table->GetMethod().GetName(), CString("Stored lines"));
    EXPECT_EQ(table->GetMethod().lines.size(), 2u);

    // A template is edited in the wizard and stored as its next version.
    SampleSetWizardTemplate daily;
    daily.SetName("Daily QC");
    daily.samples = 5;
    daily.standards = 2;
    daily.firstVial = "1";
    ASSERT_EQ(daily.Store("admin"), 0);
    CString samplesShown;
    // The name dialog comes first and the wizard after it. The samples field is read before it is
    // overwritten, which proves that the stored answer 5 was loaded.
    AfxSetModalHook(chooseMethod("Daily QC", captions, [&](CWnd& wizard) {
        wizard.GetDlgItemText(IDC_WIZARD_SAMPLES, samplesShown);
        wizard.SetDlgItemText(IDC_WIZARD_SAMPLES, "7");
        wizard.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZFINISH, BN_CLICKED), 0);
    }));
    frame->SendMessage(WM_COMMAND, ID_EDIT_WIZARD_TEMPLATE);
    AfxSetModalHook({});
    EXPECT_EQ(samplesShown, CString("5"));
    std::unique_ptr<Method> edited = Method::FetchPoly(CString("Daily QC"), Method::kWizardTemplate);
    auto* answers = dynamic_cast<SampleSetWizardTemplate*>(edited.get());
    ASSERT_NE(answers, nullptr);
    EXPECT_EQ(answers->samples, 7);
    // An answer that was not touched in the wizard survives the edit.
    EXPECT_EQ(answers->standards, 2);
    // Fetching by name now gives a later version than the one stored above, so the edit did not
    // overwrite that version in place.
    EXPECT_GT(answers->GetVersion(), daily.GetVersion());
    // One caption for each of the two commands; the second must be the title for editing a
    // template, although both use the same dialog class.
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[1], Resources::string(IDS_EDIT_WIZARD_TEMPLATE_TITLE));
}

// Opens the run preferences and answers which of the named controls are enabled and shown.
struct PreferencesSeen
{
    // Both maps are keyed by control id and filled while the dialog is open, so the caller can
    // check them after it has closed.
    std::map<int, bool> enabled;
    std::map<int, bool> shown;
};

PreferencesSeen showPreferences(CDrummelinDoc* document, DrummelinPrefs& prefs)
{
    PreferencesSeen seen;
    // Reads the state of the controls before it types or presses anything, so `seen` holds what
    // the dialog shows on opening.
    AfxSetModalHook([&](CWnd& modal) {
        for (const int id : {IDC_PREFS_DUAL_TOWER, IDC_PREFS_DUAL_TOWER_NOTE, IDC_PREFS_DUAL_TOWER_A7890,
                             IDC_PREFS_RUN_TIME})
            seen.enabled[id] = modal.GetDlgItem(id)->IsWindowEnabled() != FALSE;
        for (const int id : {IDC_PREFS_RUN_VALUE_LABEL, IDC_PREFS_GC_SYRINGES, IDC_PREFS_GC_NOTE,
                             IDC_PREFS_RUN_VALUE, IDC_PREFS_RUN_VALUE_UNIT, IDC_PREFS_PLATES})
            seen.shown[id] = modal.GetDlgItem(id)->IsWindowVisible() != FALSE;
        // A typed value makes the round trip: after OK the caller finds 12.5 in the `amount` of
        // its own record.
        modal.SetDlgItemText(IDC_PREFS_RUN_TIME, "12.5");
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    // The dialog works on the caller's record by reference, and OK is what brings the typed value
    // into it.
    CPreferences dialog(document, prefs);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    AfxSetModalHook({});
    return seen;
}

TEST_F(WizardCommandsTest, RunPreferencesFollowTheSystemAndTheEdition)
{
    makeSystem("LC1", {{3, 1}, {29, 2}});
    openWindow();
    doc->SelectSystem(CString("testnode"), CString("LC1"));
    // The first half rests on this being 0 after the system is selected. The second half sets it
    // to 1, and with that the dual tower controls become enabled.
    ASSERT_EQ(doc->allConfigsType32, 0);

    DrummelinPrefs prefs;
    PreferencesSeen seen = showPreferences(doc, prefs);
    EXPECT_FALSE(seen.enabled[IDC_PREFS_DUAL_TOWER]);
    EXPECT_FALSE(seen.enabled[IDC_PREFS_DUAL_TOWER_NOTE]);
    EXPECT_FALSE(seen.enabled[IDC_PREFS_DUAL_TOWER_A7890]);
    EXPECT_TRUE(seen.enabled[IDC_PREFS_RUN_TIME]);
    EXPECT_DOUBLE_EQ(prefs.amount, 12.5);
    // Of the six controls looked up for visibility, the plates button alone may show within the
    // edition.
    for (const auto& [id, visible] : seen.shown)
        EXPECT_EQ(visible, id == IDC_PREFS_PLATES) << id;

    // Outside the edition the run value and the GC syringes show.
    Environment::SetTolvane(false);
    doc->allConfigsType32 = 1;
    seen = showPreferences(doc, prefs);
    Environment::SetTolvane(true);
    EXPECT_TRUE(seen.enabled[IDC_PREFS_DUAL_TOWER]);
    EXPECT_TRUE(seen.enabled[IDC_PREFS_DUAL_TOWER_NOTE]);
    for (const auto& [id, visible] : seen.shown)
        EXPECT_TRUE(visible) << id;
}

TEST_F(WizardCommandsTest, ThePrinterIsOneOfThisComputersPrinters)
{
    openWindow();
    DrummelinPrefs prefs;
    prefs.printer = "Lab printer";
    std::vector<std::string> shown;
    // Starts as the record's printer. If the computer has no printers nothing overwrites it, and
    // the same two comparisons at the end hold in both cases.
    CString chosen("Lab printer");
    CString printerText;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            shown.push_back(box->GetText() == Resources::string(IDS_SELECT_PRINTER_NONE) ? "none"
                                                                                         : "message");
            box->Answer(IDOK);
        } else if (auto* printers = dynamic_cast<SelectPrinterDlg*>(&modal)) {
            shown.push_back("printers");
            // Takes the last printer of the list and reads its name from there, since the names
            // differ from one computer to the next.
            printers->GetList().SetCurSel(printers->GetList().GetCount() - 1);
            printers->GetList().GetText(printers->GetList().GetCurSel(), chosen);
            printers->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        } else if (dynamic_cast<CPreferences*>(&modal) != nullptr) {
            modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PREFS_CHOOSE_PRINTER, BN_CLICKED), 0);
            // The command above returns after the printer dialog or the message box has closed, so
            // the field already shows the outcome.
            modal.GetDlgItemText(IDC_PREFS_PRINTER, printerText);
            // The preferences end with Cancel, and still the record is expected to hold the chosen
            // printer: the choice reaches it at once, without waiting for OK.
            static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
        } else {
            shown.push_back("other");
            static_cast<CDialog&>(modal).EndDialog(IDCANCEL);
        }
    });
    CPreferences(doc, prefs).DoModal();
    AfxSetModalHook({});
    // A computer without printers says so and keeps the record's printer.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0] == "printers" || shown[0] == "none") << shown[0];
    EXPECT_EQ(printerText, chosen);
    EXPECT_EQ(prefs.printer, chosen);
}

TEST_F(WizardCommandsTest, CommandsThatReplaceAnEditedRunningSetAskFirst)
{
    openTables();
    SampleSetMethod running;
    running.lines.push_back(SampleSetLine(SampleSetLine::kInjectSamples));
    table->SetSampleSetMethod(&running, false, 0, 0, false);
    // A paused running set is what makes the commands below ask through CPauseExitDlg before they
    // replace the lines.
    table->resumeInfo.state = ResumeInfo::kRunningSetPaused;

    // Each command asks with its own question; Cancel keeps the edited set.
    std::vector<CString> asked;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* exit = dynamic_cast<CPauseExitDlg*>(&modal)) {
            CString text;
            exit->GetDlgItemText(IDC_PAUSE_EXIT_TEXT, text);
            asked.push_back(text);
            exit->EndDialog(IDCANCEL);
        }
    });
    frame->SendMessage(WM_COMMAND, ID_NEW_SAMPLE_SET_METHOD);
    // Called directly on the document instead of through a command. It asks the same question as
    // opening a method, which is why that text is expected twice in a row.
    doc->LoadSamplesFromProject(1);
    frame->SendMessage(WM_COMMAND, ID_OPEN_SAMPLE_SET_METHOD);
    frame->SendMessage(WM_COMMAND, ID_SAMPLE_SET_WIZARD);
    EXPECT_EQ(asked, (std::vector<CString>{Resources::string(IDS_EDIT_RUNNING_NEW),
                                           Resources::string(IDS_EDIT_RUNNING_OPEN),
                                           Resources::string(IDS_EDIT_RUNNING_OPEN),
                                           Resources::string(IDS_EDIT_RUNNING_WIZARD)}));
    // After four cancelled commands the single line of the running set is still in the table.
    EXPECT_EQ(table->GetMethod().lines.size(), 1u);

    // Going on (here: resuming the set unchanged) replaces it.
    AfxSetModalHook([](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
            box->Answer(IDOK);
        else if (dynamic_cast<CPauseExitDlg*>(&modal) != nullptr)
            modal.SendMessage(WM_COMMAND, MAKEWPARAM(WORD(IDC_PAUSE_EXIT_RESUME.value), BN_CLICKED), 0);
    });
    // The same command as the first one above, now answered with Resume: the table is emptied and
    // the resume state returns to none.
    frame->SendMessage(WM_COMMAND, ID_NEW_SAMPLE_SET_METHOD);
    AfxSetModalHook({});
    EXPECT_TRUE(table->GetMethod().lines.empty());
    EXPECT_EQ(table->resumeInfo.state, ResumeInfo::kNone);
}

TEST_F(WizardCommandsTest, LoadSamplesPutsTheProjectWindowInDataSelectionMode)
{
    openTables();
    auto* projectTemplate = new CMultiDocTemplate(IDR_RUNSAMPLES, RUNTIME_CLASS(DataSelectionProjectDoc),
                                                  RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(HintView));
    // As in MFC, the application owns the template from here on, so the test later deletes the
    // document alone.
    app->AddDocTemplate(projectTemplate);
    auto* project = new DataSelectionProjectDoc;
    // The document is created and added by hand, so the project exists without a window of its
    // own.
    projectTemplate->AddDocument(project);

    // "Load to reinject or resume" chosen: the set comes back with kind 0.
    AfxSetModalHook([](CWnd& modal) {
        // Selects the last button of the group and clears the others between the first and last
        // id.
        modal.CheckRadioButton(IDC_LOAD_SAMPLES_NEW, IDC_LOAD_SAMPLES_REINJECT, IDC_LOAD_SAMPLES_REINJECT);
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    frame->SendMessage(WM_COMMAND, ID_LOAD_SAMPLES);
    AfxSetModalHook({});
    EXPECT_EQ(doc->loadSamplesKind, 0);
    // These values were set by the run-samples window through the automation interface; the test
    // itself has not written to the project.
    EXPECT_EQ(project->view, 12);
    EXPECT_TRUE(project->selecting);
    EXPECT_EQ(project->action, 1);
    EXPECT_EQ(project->buttonLabel, Resources::string(IDS_LOAD_SAMPLES_BUTTON));
    // Taken out of the template before it is deleted, so that the template keeps no pointer to a
    // document that is gone.
    projectTemplate->RemoveDocument(project);
    delete project;
}

TEST_F(WizardCommandsTest, CancelInASubDialogLeavesTheRecordAlone)
{
    openWindow();
    DrummelinPrefs prefs;
    // One plate and a set syringe option give both sub-dialogs something to remove or clear; with
    // empty values a change that slipped through could not be seen.
    prefs.plateLayouts.emplace_back(CString("1"), PlateDef(CString("96 well"), 8, 12, 0, 1));
    prefs.gcSyringeOption = true;
    const DrummelinPrefs before = prefs;
    Environment::SetTolvane(false); // the GC syringes button shows outside the edition
    int subDialogs = 0;
    AfxSetModalHook([&](CWnd& modal) {
        // The two buttons open their sub-dialogs one after the other, and the hook is entered
        // again for each before SendMessage returns. OK is pressed after both have been cancelled.
        if (dynamic_cast<CPreferences*>(&modal) != nullptr) {
            modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PREFS_PLATES, BN_CLICKED), 0);
            modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PREFS_GC_SYRINGES, BN_CLICKED), 0);
            modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            return;
        }
        // The plates: the only plate removed; the syringe check cleared; then Cancel.
        ++subDialogs;
        // The sub-dialogs are told apart by a control that each contains; the lookup for the
        // other's control gives null and that part is skipped.
        if (auto* plates = dynamic_cast<CListBox*>(modal.GetDlgItem(IDC_PLATES_LIST))) {
            EXPECT_EQ(plates->GetCount(), 1);
            CString row;
            plates->GetText(0, row);
            // The row is built from the plate's position, its name and its size, here 8 x 12 as
            // given to PlateDef above.
            EXPECT_EQ(row, CString("1:  96 well (8 x 12)"));
            plates->SetCurSel(0);
            modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PLATES_REMOVE, BN_CLICKED), 0);
            EXPECT_EQ(plates->GetCount(), 0);
        }
        if (auto* check = dynamic_cast<CButton*>(modal.GetDlgItem(IDC_GC_SYRINGE_OPTION))) {
            EXPECT_EQ(check->GetCheck(), 1);
            check->SetCheck(0);
        }
        modal.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    CPreferences dialog(doc, prefs);
    // The preferences themselves end with OK, so a change that a cancelled sub-dialog had let
    // through would be carried into the record and be seen below.
    EXPECT_EQ(dialog.DoModal(), IDOK);
    Environment::SetTolvane(true);
    AfxSetModalHook({});
    // Proves that both sub-dialogs did open; otherwise the unchanged record would say nothing.
    EXPECT_EQ(subDialogs, 2);
    EXPECT_EQ(prefs.plateLayouts, before.plateLayouts);
    EXPECT_TRUE(prefs.gcSyringeOption);
}

TEST_F(WizardCommandsTest, InstrumentToolsAreReachedByTheSystemsName)
{
    // The test needs a session bus. Where services are required a missing bus is a failure, so
    // that the test cannot drop out unnoticed; elsewhere it is skipped.
    if (!automation::AutomationServer::Instance().IsAvailable()) {
        if (kwtest::servicesRequired())
            FAIL() << "a session bus is required (CI=true)";
        GTEST_SKIP() << "no session bus";
    }
    makeSystem("LC1", {{3, 1}});
    openWindow();
    doc->SelectSystem(CString("testnode"), CString("LC1"));
    doc->selectionText3 = "third";
    doc->selectionText4 = "fourth";
    answerMessages();

    // Nobody serves the name and the program is not installed: only the tool's own message shows.
    testsupport::RecordingStandIn standIn(automation::interfaces::Tool);
    doc->StartInstrumentTool(ID_TOOL_MS_DIAGNOSTICS);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_TOOL_MS_DIAGNOSTICS_FAILED)});
    EXPECT_TRUE(standIn.calls.empty());

    std::uint32_t cookie = 0;
    // The registered name ends in the system's name, LC1, which is how the tool for this system is
    // found. The cookie is needed to take the entry out again.
    ASSERT_EQ(automation::RunningObjectTable::Register("quintell:LC1", "", "DEMO", "admin", standIn, cookie),
              0);
    messages.clear();
    doc->StartInstrumentTool(ID_TOOL_MS_DIAGNOSTICS);
    automation::RunningObjectTable::Revoke(cookie);
    EXPECT_TRUE(messages.empty());
    // The tool is first told the system, with its node and the two selection texts, and then made
    // visible. The order matters: the window appears with the system already selected.
    ASSERT_EQ(standIn.calls.size(), 2u);
    EXPECT_EQ(standIn.calls[0].member, "SelectSystem");
    EXPECT_EQ(standIn.calls[0].args, (QVariantList{QStringLiteral("testnode"), QStringLiteral("LC1"),
                                                   QStringLiteral("third"), QStringLiteral("fourth")}));
    EXPECT_EQ(standIn.calls[1].member, "SetVisible");
    EXPECT_EQ(standIn.calls[1].args, QVariantList{true});

    // An instrument-method editor that cannot be started: its own message, nothing else.
    QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kestrawn/kestrawn.conf"),
                   QSettings::IniFormat);
    // Points the editor's program at a path that does not exist, so starting it fails in the same
    // way on a computer that has the editor installed.
    user.setValue(QStringLiteral("Automation/Programs/Merivane"), QStringLiteral("/nonexistent/merivane"));
    // Writes the setting to the file now, so that a reader of the file finds it before the call
    // below.
    user.sync();
    messages.clear();
    doc->SendMethodToEditor("Gradient");
    // Removed as soon as the call is over, so that the path does not stay behind in the settings.
    user.remove(QStringLiteral("Automation/Programs/Merivane"));
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_INSTRUMENT_EDITOR_FAILED)});
}

TEST_F(WizardCommandsTest, ValidationTestsLoadOnlyInProjectsThatRunThem)
{
    SampleSetMethod method;
    method.SetName("Validation");
    method.lines.push_back(SampleSetLine(SampleSetLine::kInjectSamples));
    ASSERT_EQ(method.Store("admin"), 0);
    openTables();

    // The demonstration project does not run validation tests: nothing is loaded or remembered.
    ASSERT_FALSE(context->HasOption(25));
    doc->Automation().LoadValidationTest("Validation", 0, 1, 2, 3, 9);
    EXPECT_EQ(doc->validationActive, 0);
    EXPECT_EQ(doc->validationTestId, 0);
    EXPECT_TRUE(table->GetMethod().lines.empty());

    // A project that runs them: the method loads and the test's ids wait for the queue entry.
    context->GetProject()->options.insert(25);
    doc->Automation().LoadValidationTest("Validation", 0, 1, 2, 3, 9);
    EXPECT_EQ(doc->validationActive, 1);
    EXPECT_EQ(doc->validationMethodName, CString("Validation"));
    // The three ids are a plain array on the document; copying them into a vector lets one
    // comparison cover them all. They are the 1, 2, 3 of the call, and the 9 is the test's own id.
    EXPECT_EQ(std::vector<std::int32_t>(doc->validationIds, doc->validationIds + 3),
              (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(doc->validationTestId, 9);
    EXPECT_EQ(table->GetMethod().lines.size(), 1u);
}

} // namespace
} // namespace runtest
