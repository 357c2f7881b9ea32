// The sample table's method as a file: saved under a name the user types, opened by name or id, kept or
// dropped before it is left, printed; who may save a method that runs without the run privilege; and
// what a loaded or pasted method must hold to reach the table.
#include "RunTestSupport.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QTableView>
#include <base/data/Ids.h>
#include <dialogs/MethodDlg.h>
#include <dialogs/MethodNameDlg.h>
#include <framework/ui/drawing/CPrinterDevice.h>
#include <framework/ui/drawing/PrintJob.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/ViewPrintAdapter.h>
#include <model/data/MethSet.h>
#include <model/data/ModelDb.h>
#include <model/data/SampleSetDB.h>
#include <model/data/SampleSetLineCopy.h>
#include <model/data/SampleSetLineRules.h>
#include <model/data/acquisition/InstConfig.h>
#include <model/data/acquisition/TimeSpanText.h>
#include <resources/acquisition_ids.h>
#include <resources/methoddlg_ids.h>
#include <resources/sampletable_ids.h>
#include <run/TabRunningSampleTableView.h>
#include <run/TabSampleTableView.h>
#include <tests/support/TestEnvironment.h>
#include <views/TableModel.h>

namespace runtest::file {
namespace {

// An id, not a position: ColumnOf turns it into the column's index in the model, while CellEdited
// takes it as it is.
constexpr int kFunctionColumn = 30222;

// An injection with fixed method set and volume, so that tests vary just the vial and the run
// time. Tests that need another method set overwrite it afterwards.
SampleSetLine injectionAt(const char* vial, double runTime = 10.0)
{
    SampleSetLine line(SampleSetLine::kInjectSamples);
    line.platePosition = vial;
    line.methSetName = "Assay";
    line.injVolume = 5.0;
    line.runTime = runTime;
    return line;
}

// What the dialogs of one user action showed, answered as the person would.
struct Answers
{
    CString name;         // typed into the name dialog (none: the dialog is cancelled)
    int boxAnswer = IDOK; // every message box
    std::vector<CString> boxes;
    std::vector<CString> listed; // the name dialog's stored names
    int nameDialogs = 0;

    // The hook keeps a pointer to this object, which must therefore live as long as the hook can
    // be called. Installing another Answers replaces the hook, so each object collects just the
    // dialogs shown while it was the installed one.
    void install()
    {
        AfxSetModalHook([this](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                boxes.push_back(box->GetText());
                // A box that has no such button refuses the answer; OK then closes it, so a plain
                // notice does not hold up a test that answers Yes or No.
                if (!box->Answer(boxAnswer))
                    box->Answer(IDOK);
                return;
            }
            auto* names = dynamic_cast<MethodNameDlg*>(&modal);
            // Any modal window other than a message box or the name dialog fails the test.
            ASSERT_NE(names, nullptr);
            ++nameDialogs;
            // Read before the dialog is answered, so a cancelled dialog leaves its list for the
            // test as well.
            listed = names->GetNames();
            if (name.IsEmpty()) {
                names->EndDialog(IDCANCEL);
                return;
            }
            names->SetDlgItemText(IDC_METHOD_NAME, name);
            names->OnOK();
        });
    }
};

// Adds an editable sample table to the window's document. The hint-recording view stays beside it,
// so a test can work in the table and count in the other view what the document was told.
class SampleTableFileTest : public RunSamplesTest
{
protected:
    void SetUp() override
    {
        RunSamplesTest::SetUp();
        openWindow();
        samples = new TabSampleTableView;
        // Created without a parent window, so closing the main frame does not take it along;
        // TearDown destroys it itself.
        ASSERT_TRUE(samples->Create(nullptr, "samples", WS_VISIBLE, CRect(0, 0, 900, 400), nullptr, 1));
        doc->AddView(samples);
    }
    void TearDown() override
    {
        // The table goes first, while its document and the main frame still exist. The hook is
        // removed before that, as it may refer to locals of the finished test.
        AfxSetModalHook({});
        if (samples != nullptr)
            samples->DestroyWindow();
        RunSamplesTest::TearDown();
    }

    // Puts the lines in the table as an untitled method that counts as modified. The save tests
    // rely on both: an untitled method has to ask for a name, and a modified one asks before it is
    // left.
    void loadLines(std::vector<SampleSetLine> lines, unsigned char runWithoutPrivilege = 0)
    {
        SampleSetMethod method;
        method.SetName("Untitled");
        method.lines = std::move(lines);
        method.runWithoutPrivilege = runWithoutPrivilege;
        samples->SetSampleSetMethod(&method, true, 0, 0, false);
    }

    TabSampleTableView* samples = nullptr;
};

TEST_F(SampleTableFileTest, SaveAsStoresTheLinesUnderTheTypedNameAndTellsTheProjectWindow)
{
    loadLines({injectionAt("3"), injectionAt("4")});
    Answers answers;
    answers.name = "!Reserved";
    // The refused name keeps the dialog open; the hook answers again with the next name.
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            answers.boxes.push_back(box->GetText());
            // The box opens inside the first OnOK call, so the name changed here is the one typed
            // on the second try.
            answers.name = "Morning assay";
            box->Answer(IDOK);
            return;
        }
        auto* names = dynamic_cast<MethodNameDlg*>(&modal);
        ASSERT_NE(names, nullptr);
        names->SetDlgItemText(IDC_METHOD_NAME, answers.name);
        names->OnOK();
        // True while the dialog is still open after the refusal. Had the first name been accepted,
        // no second OK would be sent and the list of boxes below would be empty.
        if (names->ContinueModal()) {
            names->SetDlgItemText(IDC_METHOD_NAME, answers.name);
            names->OnOK();
        }
    });
    ASSERT_TRUE(samples->SaveSampleSetMethod(true));
    EXPECT_EQ(answers.boxes, std::vector<CString>{Resources::string(IDS_METHOD_NAME_INVALID)});
    EXPECT_FALSE(samples->IsModified());
    EXPECT_EQ(samples->GetMethod().GetName(), CString("Morning assay"));
    EXPECT_EQ(view->Count(CSampleTableView::kSampleSetsStoredHint), 1) << "the project window refreshes";
    EXPECT_TRUE(doc->GetTitle().toQString().endsWith(QStringLiteral(" - Morning assay")))
        << doc->GetTitle().toQString().toStdString();

    const quint32 id = Method::IdFromName("Morning assay", Method::kSampleSetMethod);
    ASSERT_FALSE(ModelDb::IsNull(id));
    // Empties the table, so the two lines checked next can come just from the stored method and
    // not from what was on screen.
    samples->NewSampleSetMethod();
    EXPECT_EQ(samples->NumLines(), 0);
    ASSERT_TRUE(samples->OpenSampleSetMethod(id));
    ASSERT_EQ(samples->NumLines(), 2);
    EXPECT_EQ(samples->GetMethod().lines[1].platePosition, CString("4"));

    // Opened by the name the user picks from the stored ones.
    samples->NewSampleSetMethod();
    Answers open;
    open.name = "Morning assay";
    open.install();
    // An empty name makes the table ask for one; the dialog lists the stored sample set methods,
    // here the single one saved above.
    ASSERT_TRUE(samples->OpenSampleSetMethod(CString()));
    EXPECT_EQ(open.listed, std::vector<CString>{CString("Morning assay")});
    EXPECT_EQ(samples->NumLines(), 2);
    EXPECT_FALSE(samples->IsModified());
}

// Passing true asks for a name in any case, as Save As does; passing false asks just when the
// method has no stored name yet. The test stores one name three times, through a first save, a
// replacement and a plain save, and reads the count back as the version.
TEST_F(SampleTableFileTest, SavingUnderANameInUseAsksAndAStoredMethodSavesWithoutAsking)
{
    loadLines({injectionAt("1")});
    Answers first;
    first.name = "Shared name";
    first.install();
    ASSERT_TRUE(samples->SaveSampleSetMethod(false)) << "an untitled method is saved as";
    EXPECT_EQ(first.nameDialogs, 1);

    // Loading makes the method untitled again, so its name collides with the stored one instead of
    // continuing it.
    loadLines({injectionAt("7")});
    Answers refuse;
    refuse.name = "Shared name";
    refuse.boxAnswer = IDNO;
    refuse.install();
    EXPECT_FALSE(samples->SaveSampleSetMethod(true));
    EXPECT_EQ(refuse.boxes,
              std::vector<CString>{Resources::format(IDS_METHOD_REPLACE, CString("Shared name"))});
    // After No the save reports failure and the edits stay unsaved in the table, so nothing is
    // lost by refusing.
    EXPECT_TRUE(samples->IsModified());

    Answers replace;
    replace.name = "Shared name";
    replace.boxAnswer = IDYES;
    replace.install();
    ASSERT_TRUE(samples->SaveSampleSetMethod(true));
    samples->GetMethod().lines[0].platePosition = "8";
    // The vial was changed directly in the method, past the table's own editing, so the modified
    // state is set by hand.
    samples->SetModified(true);
    // With no name given, a name dialog would be cancelled and the save would fail, so success
    // also shows that none was needed.
    Answers none;
    none.install();
    ASSERT_TRUE(samples->SaveSampleSetMethod(false));
    EXPECT_EQ(none.nameDialogs, 0) << "a stored method saves under its name";
    std::unique_ptr<Method> stored = Method::FetchPoly("Shared name", Method::kSampleSetMethod);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(static_cast<SampleSetMethod&>(*stored).lines[0].platePosition, CString("8"));
    // The first save made version 1, the confirmed replacement 2 and the save without a question
    // 3. The refused replacement did not count.
    EXPECT_EQ(stored->GetVersion(), 3);
}

// The same method is saved by two users. For chem the refusal comes before the name dialog, so no
// dialog is counted, one message is shown and the name finds nothing in the database; for admin
// the dialog appears once and the method is stored.
TEST_F(SampleTableFileTest, OnlyAUserWithTheRunPrivilegeSavesAMethodThatRunsWithoutIt)
{
    for (const auto& [user, password, saved] : {std::tuple{"chem", testdb::kChemistPassword, false},
                                                std::tuple{"admin", testdb::kAdminPassword, true}}) {
        SCOPED_TRACE(user);
        // Replaces the current context, so the table must look up the privilege at the moment of
        // saving, not when it was created.
        logOn(user, password);
        loadLines({injectionAt("1")}, 1);
        Answers answers;
        answers.name = CString("Unprivileged ") + user;
        answers.install();
        EXPECT_EQ(samples->SaveSampleSetMethod(true), saved);
        EXPECT_EQ(answers.nameDialogs, saved ? 1 : 0);
        EXPECT_EQ(answers.boxes,
                  saved ? std::vector<CString>{}
                        : std::vector<CString>{Resources::string(IDS_SAMPLE_SET_METHOD_NEEDS_RUN_PRIVILEGE)});
        EXPECT_EQ(ModelDb::IsNull(Method::IdFromName(answers.name, Method::kSampleSetMethod)), !saved);
    }
    // A method that needs the privilege to run is anyone's to save.
    logOn("chem", testdb::kChemistPassword);
    // The second argument is left at 0, so the method does not ask to run without the privilege
    // and chem may store it.
    loadLines({injectionAt("1")});
    Answers plain;
    plain.name = "Plain";
    plain.install();
    EXPECT_TRUE(samples->SaveSampleSetMethod(true));
}

TEST_F(SampleTableFileTest, AModifiedTableAsksBeforeItIsLeft)
{
    // Yes saves and goes on, No goes on without saving, and Cancel neither saves nor goes on. Yes
    // also brings up the name dialog, because the method is untitled.
    for (const auto& [answer, goesOn, stored] :
         {std::tuple{IDYES, true, true}, std::tuple{IDNO, true, false}, std::tuple{IDCANCEL, false, false}}) {
        SCOPED_TRACE(answer);
        loadLines({injectionAt("1")});
        Answers answers;
        answers.boxAnswer = answer;
        // Each round types a name of its own, made from the answer's number, so a method stored by
        // one round cannot satisfy the lookup of another.
        answers.name = CString("Kept ") + CString(std::to_string(answer).c_str());
        answers.install();
        EXPECT_EQ(bool(doc->SaveModified()), goesOn) << "the window asks its sample table";
        ASSERT_EQ(answers.boxes.size(), 1u);
        EXPECT_EQ(answers.boxes[0], Resources::format(IDS_METHOD_SAVE_CHANGES, CString("Untitled")));
        EXPECT_EQ(!ModelDb::IsNull(Method::IdFromName(answers.name, Method::kSampleSetMethod)), stored);
    }
    // The cancelled round left the table modified, so the state is cleared before checking that an
    // unmodified table stays silent.
    samples->SetModified(false);
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "an unmodified table asks nothing"; });
    EXPECT_TRUE(samples->SaveModified());
    EXPECT_TRUE(MethodDlg::IsNameValid("Assay 2"));
    EXPECT_FALSE(MethodDlg::IsNameValid("!Drummelin"));
}

TEST_F(SampleTableFileTest, TheTablePrintsItsLinesAndNamesEachLinesFunction)
{
    SampleSetLine wait(SampleSetLineRules::kWait);
    wait.runTime = 3.0;
    loadLines({injectionAt("1"), wait});
    TableInteractor& table = samples->Table();
    const int column = table.Model()->ColumnOf(kFunctionColumn);
    EXPECT_EQ(table.Model()->CellText(0, column), Resources::string(IDS_FUNCTION_INJECT_SAMPLES));
    EXPECT_EQ(table.Model()->CellText(1, column), Resources::string(IDS_FUNCTION_WAIT));
    CString estimated;
    frame->m_wndTimeRemainBar.GetDlgItemText(IDC_TIME_ESTIMATED, estimated);
    // The injection takes 10 and the wait 3, so the bar must show the text for 13: lines other
    // than injections count too.
    EXPECT_EQ(estimated, TimeSpanText(10.0 + 3.0)) << "the time bar shows what the lines take";

    const QString folder = kwtest::newScratchFolder("sample-table-print");
    // Printing goes to a PDF in a scratch folder, so the test needs no printer.
    auto printer = CPrinterDevice::CreatePdf(CString(folder + "/samples.pdf"), CPageSetup());
    CPrintInfo info;
    ViewPrintAdapter pages(samples);
    EXPECT_EQ(RunPrintJob(pages, *printer->GetDC(), info, "Samples"), 1);
    // The output is finished before its size is read, as the file need not be complete earlier.
    EXPECT_TRUE(printer->Finish(true));
    EXPECT_GT(QFileInfo(folder + "/samples.pdf").size(), 0);
}

TEST_F(SampleTableFileTest, ALineTurnedIntoAnInjectionTakesTheValuesOfTheInjectionAboveIt)
{
    SampleSetLine blank(SampleSetLineRules::kBlank);
    loadLines({blank, injectionAt("6", 12.5), blank});
    const CString injectSamples = Resources::string(IDS_FUNCTION_INJECT_SAMPLES);
    // An empty result means the edit was accepted; otherwise the text would say why not.
    EXPECT_EQ(samples->CellEdited(kFunctionColumn, 2, injectSamples), CString());
    EXPECT_EQ(samples->GetMethod().lines[2].platePosition, CString("6"));
    EXPECT_EQ(samples->GetMethod().lines[2].runTime, 12.5);

    frame->m_prefs.text1 = "Default set";
    frame->m_prefs.amount = 20.0;
    EXPECT_EQ(samples->CellEdited(kFunctionColumn, 0, injectSamples), CString());
    EXPECT_EQ(samples->GetMethod().lines[0].methSetName, CString("Default set")) << "no injection above";
    EXPECT_EQ(samples->GetMethod().lines[0].runTime, 20.0);
}

// The prefix of the vial chooses the syringe: F the front one, B the rear one. The volume is a
// tenth of its size, so 10 gives 1.0 and 50 gives 5.0.
TEST_F(SampleTableFileTest, GCSyringesSetTheVolumeOfNewInjections)
{
    GCSyringeInfo syringes;
    syringes.frontOption = true;
    syringes.frontSize = GCSyringe10uL;
    syringes.rearOption = true;
    syringes.rearSize = GCSyringe50uL;
    samples->SetGCSyrInfo(syringes);
    EXPECT_DOUBLE_EQ(samples->DefaultInjectionVolume(injectionAt("F:1")), 1.0);
    EXPECT_DOUBLE_EQ(samples->DefaultInjectionVolume(injectionAt("B:1")), 5.0);
    syringes.rearOption = false;
    samples->SetGCSyrInfo(syringes);
    // Without the rear option the rear size no longer counts, although it is still set, and the
    // frame's general default applies.
    EXPECT_DOUBLE_EQ(samples->DefaultInjectionVolume(injectionAt("B:1")), frame->m_defaultInjectionVolume);
}

TEST_F(SampleTableFileTest, AMethodWhoseLinesCannotRunHereIsNotLoaded)
{
    MethSet assay;
    assay.SetName("Assay");
    // The method set must be in the database, as the first case loads an injection that names it.
    ASSERT_EQ(assay.Store("admin"), 0);
    // Gives the document a system configuration to check against, with Rinse as its one named
    // function. Soak is therefore refused, while the line named Rinse passes.
    doc->config = std::make_unique<ChromSysConfig>(CString("LC1"), CString());
    doc->config->nameList = {CString("Rinse")};

    SampleSetLine named(SampleSetLine::kNameList), stop(SampleSetLineRules::kStopFlow);
    named.methSetName = "Rinse";
    SampleSetLine unknown = injectionAt("2");
    unknown.methSetName = "Elsewhere";
    SampleSetLine otherName = named;
    otherName.methSetName = "Soak";
    struct Case
    {
        std::vector<SampleSetLine> lines;
        CString message;
    };
    // An empty message stands for a method that loads. One bad line is enough to refuse the whole
    // method: in the second case the valid injection before it is not loaded either.
    const Case cases[] = {
        {{injectionAt("1"), named, stop}, CString()},
        {{injectionAt("1"), unknown},
         Resources::format(IDS_METHOD_SET_NOT_ON_SYSTEM, CString("Elsewhere"), CString("Checked"))},
        {{otherName},
         Resources::format(IDS_FUNCTION_NAME_NOT_ON_SYSTEM, CString("Soak"), CString("Checked"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toQString().toStdString());
        // Empties the table before each case, so a refused load shows as 0 lines rather than as
        // the lines of the case before.
        samples->NewSampleSetMethod();
        SampleSetMethod method;
        method.SetName("Checked");
        method.lines = c.lines;
        Answers answers;
        answers.install();
        samples->SetSampleSetMethod(&method, false, 0, 0, false);
        EXPECT_EQ(samples->NumLines(), c.message.IsEmpty() ? int(c.lines.size()) : 0);
        EXPECT_EQ(answers.boxes,
                  c.message.IsEmpty() ? std::vector<CString>{} : std::vector<CString>{c.message});
    }
    // Neither a dropped method nor a stored set reports a load the table refused.
    SampleSetMethod stored;
    stored.SetName("Runs elsewhere");
    stored.lines = {unknown};
    ASSERT_EQ(stored.Store("admin"), 0);
    // The stored set refers to the same method by its id, so the refused line is reached by a
    // second route: once by dropping the method, once by loading the set.
    SampleSetDB set;
    set.name = "Elsewhere run";
    set.methodId = stored.GetId();
    set.methodName = stored.GetName();
    ASSERT_EQ(set.Store(), 0);
    ClipBoardIds ids;
    ids.kind = DbClassMethod;
    ids.project = "DEMO";
    ids.ids = {stored.GetId()};
    Answers answers;
    answers.install();
    EXPECT_FALSE(samples->DropIds(ids));
    EXPECT_EQ(doc->LoadSampleSet(set.id, -1), 0);
    EXPECT_EQ(answers.boxes.size(), 2u) << "one message for each refusal";
    EXPECT_EQ(samples->NumLines(), 0);
}

// A paste is all or nothing: the valid injection ahead of each dissolution line is left out as
// well. The second half drops a stored method, which keeps its name.
TEST_F(SampleTableFileTest, DissolutionLinesAreNotPastedAndADroppedMethodIsSavedAsANewOne)
{
    for (const auto& [function, message] :
         {std::pair{int(SampleSetLineRules::kDissolutionSample), IDS_PASTE_DISSOLUTION_LINE},
          std::pair{int(SampleSetLineRules::kDissolutionTarget), IDS_PASTE_DISSOLUTION_TARGET}}) {
        Answers answers;
        answers.install();
        EXPECT_FALSE(
            samples->PasteLines(SampleSetLineCopy::Write({injectionAt("1"), SampleSetLine(function)}), -1));
        EXPECT_EQ(answers.boxes, std::vector<CString>{Resources::string(message)});
        EXPECT_EQ(samples->NumLines(), 0);
    }

    SampleSetMethod stored;
    stored.SetName("Dropped");
    stored.lines = {injectionAt("1")};
    ASSERT_EQ(stored.Store("admin"), 0);
    // The id exists once the method has been stored, so the drop is put together after Store.
    ClipBoardIds ids;
    ids.kind = DbClassMethod;
    ids.project = "DEMO";
    ids.ids = {stored.GetId()};
    AfxSetModalHook([](CWnd&) { ADD_FAILURE() << "no window expected"; });
    ASSERT_TRUE(samples->DropIds(ids));
    EXPECT_EQ(samples->GetMethod().GetName(), CString("Dropped"));
    // The state marks the method as new, made from a template, so the table does not hold it as
    // the stored original.
    EXPECT_EQ(samples->GetMethod().GetEditState(), Method::kNewFromTemplate);
}

// Moving row 0 to place 2 turns vials 1, 2, 3 into 2, 3, 1. The header view itself would keep the
// moved heading in its new place, so the table moves the line in the method and puts the heading
// back.
TEST_F(SampleTableFileTest, ARowHeadingDraggedOntoAnotherRowMovesItsLineUnlessEitherIsLocked)
{
    loadLines({injectionAt("1"), injectionAt("2"), injectionAt("3")});
    QHeaderView* headings = samples->Table().Grid()->verticalHeader();
    ASSERT_TRUE(headings->sectionsMovable());
    const auto vials = [this] {
        std::vector<CString> out;
        for (const SampleSetLine& line : samples->GetMethod().lines)
            out.push_back(line.platePosition);
        return out;
    };
    headings->moveSection(0, 2);
    EXPECT_EQ(vials(), (std::vector<CString>{"2", "3", "1"}));
    EXPECT_EQ(headings->visualIndex(0), 0) << "the headings stay in row order";

    // Lines 0 and 1 of a paused run are locked: nothing moves onto or off them.
    samples->resumeInfo.state = ResumeInfo::kRunningSetPaused;
    samples->resumeInfo.resumable = true;
    samples->resumeInfo.resumeLine = 2;
    headings->moveSection(2, 0);
    headings->moveSection(1, 2);
    EXPECT_EQ(vials(), (std::vector<CString>{"2", "3", "1"}));
}

// While the running set is paused, plates can be neither defined nor cleared; each attempt shows a
// message and leaves the method as it was. Once the state is back to none, the same calls succeed.
TEST_F(SampleTableFileTest, PlatesOfTheRunningSetStayWhatTheRunKnows)
{
    PlateLayouts plates;
    plates.push_back(PlateLayout("1", PlateDef()));
    loadLines({injectionAt("3")});
    samples->resumeInfo.state = ResumeInfo::kRunningSetPaused;
    Answers answers;
    answers.install();
    EXPECT_FALSE(samples->DefinePlatesInMethod(plates));
    EXPECT_TRUE(samples->GetMethod().plateLayouts.empty());
    samples->resumeInfo.state = ResumeInfo::kNone;
    EXPECT_TRUE(samples->DefinePlatesInMethod(plates));
    EXPECT_EQ(samples->GetMethod().plateLayouts, std::vector<CString>{CString("1")});
    // Paused again while a plate is defined, so there is something that clearing could have
    // removed.
    samples->resumeInfo.state = ResumeInfo::kRunningSetPaused;
    EXPECT_FALSE(samples->ClearPlatesInMethod());
    // Two boxes for four calls: one for the refused definition and one for the refused clearing,
    // in that order. The calls that succeed show nothing.
    EXPECT_EQ(answers.boxes, (std::vector<CString>{Resources::string(IDS_RUNNING_SET_NEEDS_PLATES),
                                                   Resources::string(IDS_RUNNING_SET_NO_CLEAR_PLATES)}));
    samples->resumeInfo.state = ResumeInfo::kNone;
    EXPECT_TRUE(samples->ClearPlatesInMethod());
    EXPECT_TRUE(samples->GetMethod().plateLayouts.empty());
}

TEST_F(SampleTableFileTest, OnlyAnEditableTableOpensAndSavesMethods)
{
    // Not added to the document, unlike the fixture's table, so the test destroys it itself at the
    // end.
    auto* running = new TabRunningSampleTableView;
    ASSERT_TRUE(running->Create(nullptr, "running", WS_VISIBLE, CRect(0, 0, 900, 400), nullptr, 2));
    for (const UINT command :
         {UINT(ID_FILE_NEW), UINT(ID_FILE_OPEN), UINT(ID_FILE_SAVE), UINT(ID_FILE_SAVE_AS)}) {
        SCOPED_TRACE(command);
        CTestCmdUI editable, shown;
        editable.m_nID = shown.m_nID = command;
        // FALSE keeps a command without a handler from being disabled by default. A disabled
        // command on the running table therefore comes from its own update handler, and the TRUE
        // result confirms that one answered.
        EXPECT_TRUE(editable.DoUpdate(samples, FALSE));
        EXPECT_TRUE(editable.m_bEnabled);
        EXPECT_TRUE(shown.DoUpdate(running, FALSE));
        EXPECT_FALSE(shown.m_bEnabled) << "the running set is not a method to save";
    }
    running->DestroyWindow();
}

} // namespace
} // namespace runtest::file
