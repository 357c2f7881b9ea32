// The method editor's processing pane and method-set form: lines share the methods they name and their
// marks, unnamed methods are stored under the instrument method and channel, New takes the channel
// chooser's type once, the form's pages follow the method's type and refuse bad values, and the File
// commands keep a set's name when Save As is cancelled and offer to store it before a run.
#include "AppTestSupport.h"

#include <base/data/Environment.h>
#include <dialogs/DerivedChannelDlg.h>
#include <dialogs/MethodNameDlg.h>
#include <dialogs/NewMethodDialog.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <methods/InstrumentEditorDoc.h>
#include <methods/PMEditView.h>
#include <methods/ProcChannelDialog.h>
#include <methods/ProcSplitView.h>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupGPCV.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/methoddlg_ids.h>
#include <resources/methods_ids.h>
#include <resources/methodsets_ids.h>
#include <resources/procforms_ids.h>

namespace {

// Each test drives the real editor through commands and reads back what it holds or has stored.
// Dialogs are modal, so a test cannot act while one is up: it fills the answer fields first, sends
// the command, and the modal hook passes each dialog to answer(), which replies from those fields
// and notes what it saw.
class MethodSetEditingTest : public apptest::AppTest
{
protected:
    // The methods are stored before the editor is shown, and the modal hook goes in last, so it
    // does not answer a dialog raised by the set-up itself. Under googletest a failed ASSERT here
    // skips the test body, while TearDown still runs.
    void SetUp() override
    {
        AppTest::SetUp();
        // The administrator stores every kind of method.
        ASSERT_NO_FATAL_FAILURE(LogOnAs("admin", testdb::kAdminPassword));
        CreateShell();
        AddRunSamplesDocument(true);
        ASSERT_NE(app->m_pReviewTemplate->OpenDocumentFile(nullptr), nullptr);
        Deliver();
        InstMeth instrument;
        instrument.SetName("IM");
        // The two channels of IM decide much of what follows: the chooser's rows "A" and "B", one
        // line for each, and the offered names "IM A" and "IM B".
        instrument.setups.emplace_back(21);
        instrument.setups.back().channels = {"A", "B"};
        ASSERT_EQ(instrument.Store("admin"), 0);
        // Each is stored once here. A test that later expects a highest version of 2 is therefore
        // counting exactly one further save.
        for (const char* name : {"P1", "P7"}) {
            ProcMeth processing;
            processing.SetName(name);
            ASSERT_EQ(processing.Store("admin"), 0);
        }
        // Both lines of MS name P1, so they share one method object. The empty method names in MS2
        // give each line an unnamed method of its own.
        store("MS", {{CString("A"), CString("P1")}, {CString("B"), CString("P1")}});
        store("MS2", {{CString("A"), CString()}, {CString("B"), CString()}});
        ASSERT_TRUE(frame->ShowInstrumentEditor());
        // The document is asked for after the editor has been shown, and the pointer is then kept
        // for the whole test.
        editor = app->GetInstrumentEditorDocument();
        ASSERT_NE(editor, nullptr);
        // Outside the edition New asks for the kind of method; the edition's tests say so.
        Environment::SetTolvane(false);
        // The hook captures the fixture by pointer, so TearDown has to replace it before the
        // fixture is destroyed.
        AfxSetModalHook([this](CWnd& modal) { answer(modal); });
    }

    // The edition flag and the modal hook are global, so a test that left them changed would alter
    // the next one. Both are put back before the base class closes the program, so dialogs raised
    // during that shutdown no longer reach answer().
    void TearDown() override
    {
        Environment::SetTolvane(true);
        AfxSetModalHook({});
        AppTest::TearDown();
    }

    // Stores a set over IM with no default processing method. The ASSERT leaves just this helper:
    // a failed store marks the test as failed, but the caller carries on unless it checks for
    // that.
    static void store(const char* name, std::vector<MethSetLine> lines)
    {
        MethSet set;
        set.SetName(name);
        set.instMethName = "IM";
        set.lines = std::move(lines);
        ASSERT_EQ(set.Store("admin"), 0);
    }

    // Message boxes get `reply` and are noted; name dialogs take `name` (empty: Cancel); the
    // new-method dialog is noted and cancelled.
    void answer(CWnd& modal)
    {
        // The window's class picks the branch, and a window of another class is left without an
        // answer. `reply` is read when the box appears, so a test sets it before the command that
        // asks. Every box raised by one command gets the same reply.
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            asked.push_back(box->GetText());
            box->Answer(reply);
        } else if (auto* names = dynamic_cast<MethodNameDlg*>(&modal)) {
            CString offered;
            // The offer is read before anything is typed, so offeredNames holds the editor's own
            // proposal even when the dialog is then cancelled or given another name.
            names->GetDlgItemText(IDC_METHOD_NAME, offered);
            offeredNames.push_back(offered);
            if (name.IsEmpty()) {
                names->EndDialog(IDCANCEL);
                return;
            }
            // "*" leaves the offered text in the field, so OK accepts it. Any other text replaces
            // the offer.
            if (name != "*")
                names->SetDlgItemText(IDC_METHOD_NAME, name);
            names->OnOK();
        } else if (auto* kinds = dynamic_cast<NewMethodDialog*>(&modal)) {
            ++newMethodDialogs;
            kinds->EndDialog(IDCANCEL);
        } else if (auto* chooser = dynamic_cast<ProcChannelDialog*>(&modal)) {
            // The chooser's records are started afresh, so they describe the latest chooser and do
            // not add up as `asked` does.
            chooserRows.clear();
            // The row is taken by reference because clearing `selected` has to change the
            // chooser's own row. The name is noted first, so an unticked row still appears in
            // chooserRows.
            for (ChooseChannel& row : chooser->Rows()) {
                chooserRows.push_back(row.name);
                if (row.name == untick)
                    row.selected = 0;
            }
            chooserType = chooser->ProcessingType();
            chooserTypes.clear();
            for (const auto& [type, text] : chooser->ProcessingTypes())
                chooserTypes.push_back(type);
            // A missing button counts as a disabled one.
            CWnd* make = chooser->GetDlgItem(IDC_PROC_CHANNELS_MAKE_DERIVED);
            chooserMakesDerived = make != nullptr && make->IsWindowEnabled();
            // The derived-channel dialog opened by this click comes back into answer() through the
            // hook before SendMessage returns. The rows were noted earlier, so a channel made here
            // is not in chooserRows.
            if (clickMakeDerived)
                chooser->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PROC_CHANNELS_MAKE_DERIVED, BN_CLICKED),
                                     LPARAM(make != nullptr ? make->GetSafeHwnd() : nullptr));
            // chooserReply is sent as the command id, just as a press of OK or Cancel would
            // arrive.
            chooser->SendMessage(WM_COMMAND, chooserReply, 0);
        } else if (auto* derived = dynamic_cast<DerivedChannelDlg*>(&modal)) {
            ++derivedDialogs;
            // Each value typed in turn and OK pressed until one is taken; Cancel when none is.
            derived->SetDlgItemText(IDC_DERIVED_CHANNEL_NAME, derivedName);
            derived->SetDlgItemText(IDC_DERIVED_CHANNEL_WIDTH, "4");
            // With no values the loop does not run and the dialog is cancelled at once, which is
            // how a test asks for a plain Cancel.
            for (const char* value : derivedValues) {
                derived->SetDlgItemText(IDC_DERIVED_CHANNEL_VALUE, value);
                derived->SendMessage(WM_COMMAND, IDOK, 0);
                // A filled firstChannel is the sign that OK was accepted; after a refusal it is
                // still empty and the next value is tried. With "500" and "254" the first press
                // leaves it empty, the second fills it, and the return keeps the Cancel below from
                // reaching a finished dialog.
                if (!derived->Channel().firstChannel.IsEmpty())
                    return;
            }
            derived->SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
    }

    // An instrument method acquiring PDA data beside a UV channel, and one with a GPC viscometer after
    // a refractive-index detector.
    static void storeDetectorMethods()
    {
        // The two methods serve opposite cases: IMP offers a source for derived channels but
        // nothing for a GPC channel set, while IMG has the detector pair that such a set needs.
        InstMeth pda;
        pda.SetName("IMP");
        pda.setups.emplace_back(4);
        pda.setups.back().channels = {"UV A"};
        pda.setups.emplace_back(21);
        pda.setups.back().channels = {"PDA"};
        ASSERT_EQ(pda.Store("admin"), 0);
        InstMeth gpc;
        gpc.SetName("IMG");
        gpc.setups.emplace_back(1);
        gpc.setups.back().channels = {"RI"};
        // The viscometer's settings refer to channels by name, so "RI" must match the channel of
        // the setup added before it, and "DP" the channel given to its own setup below.
        InstSetupGPCV viscometer;
        viscometer.concentrationChannel = "RI";
        viscometer.firstChannel = "DP";
        // The instrument method keeps plain setups, so the typed settings are converted first. The
        // channel list is then set on the element in the vector, not on the local object.
        gpc.setups.push_back(viscometer.ToSetup());
        gpc.setups.back().channels = {"DP"};
        ASSERT_EQ(gpc.Store("admin"), 0);
    }

    // Opens a stored set of `instruments` (without lines) in the method-set form.
    void openSetOver(const char* set, const char* instruments)
    {
        MethSet stored;
        stored.SetName(set);
        stored.instMethName = instruments;
        // Lines that the set's commands add take this default, which is why tests using this
        // helper expect texts ending in "=P1".
        stored.defaultProcMethName = "P1";
        ASSERT_EQ(stored.Store("admin"), 0);
        editor->OpenMethod(Method::kMethodSet, set, 1);
        ASSERT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kMethodSetPane);
    }

    // Opens version 1 of the set and switches panes by the menu command. A set without lines
    // brings up the channel chooser during that switch, so the chooser fields must be filled
    // before the call. Callers wrap it in ASSERT_NO_FATAL_FAILURE, because a failure here would
    // otherwise let them go on with `lines` or `view` null.
    void openInProcessingPane(const char* set)
    {
        editor->OpenMethod(Method::kMethodSet, set, 1);
        showPane(ID_EDIT_PROCESSING_METHODS);
        ASSERT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kProcessingPane);
        lines = editor->ProcessingPane();
        ASSERT_NE(lines, nullptr);
        view = lines->View();
        ASSERT_NE(view, nullptr);
    }

    // Sends the command as the menu would. The editor may refuse the switch, so tests that depend
    // on the pane check CurrentPane() themselves.
    void showPane(UINT command)
    {
        frame->SendMessage(WM_COMMAND, command, 0);
        Deliver();
    }

    // The set's lines as "channel=method" texts.
    std::vector<CString> setLines() const
    {
        // A line for channel A with method P1 reads "A=P1"; one with an empty method name reads
        // "A=". The order is that of the set's lines, so comparing the whole vector also checks
        // their order and number.
        std::vector<CString> out;
        for (const MethSetLine& line : editor->EditedMethodSet()->lines)
            out.push_back(line.channel + "=" + line.procMethName);
        return out;
    }

    // Types into a field of the integration page as a person does.
    void typeOnIntegrationPage(UINT field, const char* text)
    {
        // The integration page must be the current tab before its field is looked up. The text
        // goes to the method shown, so a test selects the wanted line first.
        view->TabWnd().SwitchToTab(0, FALSE);
        CWnd* page = view->TabWnd().GetTabView(0);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->GetDlgItem(field), nullptr);
        page->GetDlgItem(field)->SetWindowText(text);
        // The change notification is sent explicitly, with the field's id and handle packed as
        // WM_COMMAND expects, so the page treats the new text as an edit.
        page->SendMessage(WM_COMMAND, MAKEWPARAM(field, EN_CHANGE), LPARAM(page->GetDlgItem(field)->GetSafeHwnd()));
        Deliver();
    }

    static bool stored(const char* name, int kind)
    {
        return Method::FetchPoly(CString(name), kind) != nullptr;
    }

    // `editor` is set for every test, but `lines` and `view` stay null until
    // openInProcessingPane() runs. Tests that open a set directly must go through
    // editor->ProcessingPane() instead.
    InstrumentEditorDoc* editor = nullptr;
    ProcSplitView* lines = nullptr;
    PMEditView* view = nullptr;
    // Texts gather in the order the boxes appeared, until a test clears them. A test that counts
    // questions must clear away those raised by earlier steps.
    std::vector<CString> asked;
    std::vector<CString> offeredNames;
    // Cancel is the default, so a question the test did not foresee does not store or discard
    // anything by being accepted.
    int reply = IDCANCEL;
    CString name;
    // This count is not reset during a test, so checks use either the running total or a
    // difference.
    int newMethodDialogs = 0;
    // The channel chooser: the rows it offered, the type it proposed; the row to untick and the button.
    std::vector<CString> chooserRows;
    int chooserType = 0;
    CString untick;
    int chooserReply = IDOK;
    std::vector<int> chooserTypes;
    bool chooserMakesDerived = false;
    bool clickMakeDerived = false;
    // The derived-channel dialog: how often it showed, the values typed into it and the name.
    int derivedDialogs = 0;
    std::vector<const char*> derivedValues;
    CString derivedName;
};

TEST_F(MethodSetEditingTest, LinesNamingOneMethodShareItAndItsMarkAlsoAfterTheLinesAreBuiltAgain)
{
    ASSERT_NO_FATAL_FAILURE(openInProcessingPane("MS"));
    ASSERT_EQ(lines->ItemCount(), 2);
    ProcMeth* p1 = lines->ItemMethod(0);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->GetName(), CString("P1"));
    EXPECT_EQ(lines->ItemMethod(1), p1) << "one object for both lines";

    ASSERT_NO_FATAL_FAILURE(typeOnIntegrationPage(IDC_PM_PEAK_WIDTH, "0.75"));
    EXPECT_TRUE(view->Flags().PartModified(PMTabWnd::kIntegrationPart)) << "a typed width marks integration";
    // After the selection moves to the second line, the typed width must be found in the shared
    // method itself: Decode below reads 0.75 from the object that both lines point to.
    ASSERT_TRUE(lines->SelectListItem(1));
    EXPECT_TRUE(lines->ItemMarked(0));
    EXPECT_TRUE(lines->ItemMarked(1)) << "one mark for both lines";
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*p1, params), 0);
    EXPECT_DOUBLE_EQ(params.intParam.peakWidth, 0.75);

    // Another instrument method: the lines are built again and keep P1 and its mark.
    editor->EditedMethodSet()->instMethName = "IM";
    // Nothing has been stored yet, so a rebuild that fetched P1 again would lose the typed width.
    // Comparing pointers shows that the edited object itself is carried over.
    lines->FillFromLines(editor->EditedMethodSet());
    EXPECT_EQ(lines->ItemMethod(0), p1);
    EXPECT_EQ(lines->ItemMethod(1), p1);
    EXPECT_TRUE(lines->ItemMarked(0) && lines->ItemMarked(1));

    // Closing asks about the processing methods only; Cancel keeps everything.
    reply = IDCANCEL;
    // False means that the close is refused.
    EXPECT_FALSE(editor->SaveModified());
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), Resources::string(IDS_CLOSE_SAVE_PROC_METHODS));
    EXPECT_TRUE(lines->ItemMarked(0));

    // Yes stores P1 once, as a new version.
    asked.clear();
    reply = IDYES;
    EXPECT_TRUE(editor->SaveModified());
    // P1 stood at version 1. One save for the shared object gives 2, while a save for each line
    // would give 3.
    EXPECT_EQ(Method::GetMaxVersion("P1", Method::kProcessingMethod), 2);
    EXPECT_FALSE(lines->ItemMarked(0));
}

TEST_F(MethodSetEditingTest, LeavingWithUnnamedMethodsAsksAndYesStoresThemUnderTheInstrumentMethodAndChannel)
{
    ASSERT_NO_FATAL_FAILURE(openInProcessingPane("MS2"));
    ASSERT_EQ(lines->ItemCount(), 2);
    EXPECT_NE(lines->ItemMethod(0), lines->ItemMethod(1)) << "unnamed methods are the lines' own";
    // Just one of the two lines is edited, yet both unnamed methods are expected in the store
    // below.
    ASSERT_NO_FATAL_FAILURE(typeOnIntegrationPage(IDC_PM_PEAK_WIDTH, "0.4"));

    reply = IDYES;
    name = "*"; // the offered name
    frame->SendMessage(WM_COMMAND, ID_EDIT_METHOD_SETS, 0);
    Deliver();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), Resources::string(IDS_SAVE_UNTITLED_PROC_METHODS));
    // Each name is the instrument method, a space and the line's channel, offered in line order:
    // "IM" with channel "A" gives "IM A".
    EXPECT_EQ(offeredNames, (std::vector<CString>{"IM A", "IM B"}));
    EXPECT_TRUE(stored("IM A", Method::kProcessingMethod));
    EXPECT_TRUE(stored("IM B", Method::kProcessingMethod));
    EXPECT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kMethodSetPane);
    EXPECT_EQ(editor->EditedMethodSet()->lines[1].procMethName, CString("IM B"));
    // Storing the processing methods does not store the set. Its lines have changed from empty
    // names to "IM A" and "IM B", so the set itself still needs saving.
    EXPECT_TRUE(editor->IsMethodSetModified()) << "the lines name the stored methods now";
}

TEST_F(MethodSetEditingTest, NewTakesTheChoosersTypeWithoutADialogOnceAndTheFormShowsItsPages)
{
    ASSERT_NO_FATAL_FAILURE(openInProcessingPane("MS"));
    // The type is handed over directly, in place of a chooser run. It holds for one New, which
    // uses it up.
    editor->SetChooserProcessingType(ProcMeth::kGpcvType);
    ASSERT_TRUE(editor->NewMethod());
    EXPECT_EQ(newMethodDialogs, 0);
    ProcMeth* made = lines->ItemMethod(lines->CurrentItem());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->processingType, int(ProcMeth::kGpcvType));
    EXPECT_TRUE(editor->IsUntitledName(made->GetName()));
    // A null id marks a method that exists in the editor but not in the store.
    EXPECT_EQ(made->GetId(), GetNULL_IDENT()) << "not stored until saved";
    PMTabWnd& tabs = view->TabWnd();
    EXPECT_TRUE(tabs.IsTabShown(3)) << "a GPC method shows its GPC page";
    // New replaces the method of the current line alone, although both lines shared P1 until now.
    EXPECT_EQ(lines->ItemMethod(1)->GetName(), CString("P1")) << "the other line keeps P1";

    // The chooser's type is spent, so the new-method dialog appears. answer() cancels it, New
    // reports false, and the current line keeps the method made before.
    EXPECT_FALSE(editor->NewMethod()) << "the next New asks for the kind; cancelled";
    EXPECT_EQ(newMethodDialogs, 1);
    EXPECT_EQ(lines->ItemMethod(lines->CurrentItem()), made);

    // An LC method: integration, components and calibration pages, no GPC page.
    ASSERT_TRUE(lines->SelectListItem(1));
    // The same tab window serves every line, and the pages it shows change with the type of the
    // method selected.
    EXPECT_TRUE(tabs.IsTabShown(0) && tabs.IsTabShown(1) && tabs.IsTabShown(2));
    EXPECT_FALSE(tabs.IsTabShown(3));
    // A refused threshold keeps its page.
    ASSERT_NO_FATAL_FAILURE(typeOnIntegrationPage(IDC_PM_THRESHOLD, "-1"));
    // The reply must be set before the page is left, so that a message box raised by the refusal
    // gets OK.
    reply = IDOK;
    EXPECT_FALSE(tabs.SwitchToTab(1, FALSE));
    EXPECT_EQ(tabs.GetCurrentTab(), 0);
    EXPECT_FALSE(lines->SelectListItem(0)) << "nor may another line be shown";
}

TEST_F(MethodSetEditingTest, ACancelledSaveAsKeepsTheSetsNameAndARunIsOfferedToStoreTheChangedSet)
{
    editor->OpenMethod(Method::kMethodSet, "MS", 1);
    ASSERT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kMethodSetPane);
    editor->EditedMethodSet()->defaultProcMethName = "P7";
    // The default method was written straight into the set, past the form, so the test has to set
    // the modified mark itself.
    editor->SetMethodSetModified();
    // An empty name makes answer() cancel the name dialog, so Save As reports false.
    name = CString();
    EXPECT_FALSE(editor->SavePaneAs());
    EXPECT_EQ(editor->EditedMethodSet()->GetName(), CString("MS"));

    reply = IDYES;
    asked.clear();
    // The call both asks and acts: on Yes it stores the changed set as version 2, clears the mark
    // and returns the name for the run.
    EXPECT_EQ(editor->GetMethodSetNameForRun(), CString("MS"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Resources::format(IDS_SAVE_METHOD_SET_FOR_RUN, CString("MS")));
    EXPECT_EQ(Method::GetMaxVersion("MS", Method::kMethodSet), 2);
    EXPECT_FALSE(editor->IsMethodSetModified());
}

TEST_F(MethodSetEditingTest, AProcessingMethodOpenedByNameIntoANamedSetMayBecomeItsDefault)
{
    editor->OpenMethod(Method::kMethodSet, "MS", 1);
    // MS starts without a default method, and Yes to the question below fills it in.
    reply = IDYES;
    editor->OpenMethod(Method::kProcessingMethod, "P7", 1);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), Resources::format(IDS_MAKE_DEFAULT_PROC_METHOD, CString("P7")));
    EXPECT_EQ(editor->EditedMethodSet()->defaultProcMethName, CString("P7"));
    // The pane is reached through the document because this test does not use
    // openInProcessingPane(), so `lines` is null.
    EXPECT_EQ(editor->ProcessingPane()->ItemMethod(editor->ProcessingPane()->CurrentItem())->GetName(),
              CString("P7"));
    EXPECT_TRUE(editor->IsMethodSetModified());
}

TEST_F(MethodSetEditingTest, TheChooserGivesASetWithoutLinesALinePerChannelAndNewTakesItsTypeOnce)
{
    store("MS3", {});
    // The chooser appears inside this call. With OK as the default reply and no row unticked, both
    // channels get a line.
    ASSERT_NO_FATAL_FAILURE(openInProcessingPane("MS3"));
    EXPECT_EQ(chooserRows, (std::vector<CString>{"A", "B"})) << "every channel of IM is offered";
    // Lines made by the chooser carry the untitled text as their method name, unlike the lines of
    // MS2, whose names are empty.
    const CString untitled = Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD);
    EXPECT_EQ(setLines(), (std::vector<CString>{"A=" + untitled, "B=" + untitled}));
    EXPECT_TRUE(editor->IsMethodSetModified());
    ASSERT_EQ(lines->ItemCount(), 2);

    // New makes the chosen type without asking, once.
    ASSERT_TRUE(editor->NewMethod());
    EXPECT_EQ(newMethodDialogs, 0);
    // chooserType still holds what the chooser proposed while the set was being opened, since no
    // other chooser has been shown.
    EXPECT_EQ(lines->ItemMethod(lines->CurrentItem())->processingType, chooserType);
    EXPECT_FALSE(editor->NewMethod());
    EXPECT_EQ(newMethodDialogs, 1);

    // Line A edited: leaving asks about the unnamed methods, and Yes stores both lines' methods.
    ASSERT_NO_FATAL_FAILURE(typeOnIntegrationPage(IDC_PM_PEAK_WIDTH, "0.4"));
    reply = IDYES;
    name = "*";
    showPane(ID_EDIT_METHOD_SETS);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), Resources::string(IDS_SAVE_UNTITLED_PROC_METHODS));
    EXPECT_TRUE(stored("IM A", Method::kProcessingMethod));
    EXPECT_TRUE(stored("IM B", Method::kProcessingMethod));
    // Saving replaces the untitled text in each line with the name just stored, including line B,
    // which was not edited.
    EXPECT_EQ(setLines(), (std::vector<CString>{"A=IM A", "B=IM B"}));
}

TEST_F(MethodSetEditingTest, DeletingALineKeepsTheUnsavedUnnamedMethodsOfTheLinesAfterIt)
{
    store("MS4", {});
    ASSERT_NO_FATAL_FAILURE(openInProcessingPane("MS4"));
    ASSERT_EQ(lines->ItemCount(), 2);
    ASSERT_TRUE(lines->SelectListItem(1));
    ASSERT_NO_FATAL_FAILURE(typeOnIntegrationPage(IDC_PM_PEAK_WIDTH, "0.6"));
    ProcMeth* edited = lines->ItemMethod(1);
    // Selecting the first line does two things: line B's edit is settled in its method, and line A
    // becomes the one that Delete removes.
    ASSERT_TRUE(lines->SelectListItem(0));
    ASSERT_TRUE(lines->ItemMarked(1));

    lines->SendMessage(WM_COMMAND, ID_METHOD_LIST_DELETE_LINE, 0);
    const CString untitled = Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD);
    EXPECT_EQ(setLines(), (std::vector<CString>{"B=" + untitled}));
    ASSERT_EQ(lines->ItemCount(), 1);
    // Line B moves from index 1 to index 0. The pointer taken before the deletion must match, as a
    // newly made method would lack the typed 0.6.
    EXPECT_EQ(lines->ItemMethod(0), edited) << "line B's method moves up with its line";
    EXPECT_TRUE(lines->ItemMarked(0));
    ProcMethParams params;
    ASSERT_EQ(ProcMethParams::Decode(*lines->ItemMethod(0), params), 0);
    EXPECT_DOUBLE_EQ(params.intParam.peakWidth, 0.6);
}

TEST_F(MethodSetEditingTest, CancellingTheChooserKeepsTheSetAndAnUntickedRowGetsNoLine)
{
    store("MS3", {});
    editor->OpenMethod(Method::kMethodSet, "MS3", 1);
    chooserReply = IDCANCEL;
    // A null result does not mean that the pane stayed as it was: the switch takes place although
    // the chooser was cancelled. The switch is called directly here to see that result.
    EXPECT_EQ(editor->SwitchPane(InstrumentEditorDoc::kProcessingPane, 1), nullptr);
    EXPECT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kProcessingPane) << "the pane is shown all the same";
    EXPECT_TRUE(setLines().empty());
    EXPECT_FALSE(editor->IsMethodSetModified());

    // Going back to the form first makes the next switch offer the chooser again, since the set
    // still has no lines.
    showPane(ID_EDIT_METHOD_SETS);
    chooserReply = IDOK;
    untick = "A";
    showPane(ID_EDIT_PROCESSING_METHODS);
    EXPECT_EQ(setLines(), (std::vector<CString>{"B=" + Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD)}));
}

TEST_F(MethodSetEditingTest, ChannelsTheInstrumentMethodLacksGoOnlyAfterOkAndCancelKeepsThePersonThere)
{
    MethSet set;
    set.SetName("MS4");
    set.instMethName = "IM";
    // IM acquires A and B, so the line for C has no source. The derived channel D and the channel
    // set G both build on C and so dangle with it.
    set.lines = {{CString("A"), CString("P1")}, {CString("C"), CString("P1")}};
    Chan2DDerived derived;
    derived.name = "D";
    derived.firstChannel = "C";
    set.UpdateDerivedChans(derived, false, nullptr);
    set.gpcChannelSets.push_back(GpcChannelSet{.name = "G", .concentrationChannel = "C"});
    ASSERT_EQ(set.Store("admin"), 0);
    editor->OpenMethod(Method::kMethodSet, "MS4", 1);
    // The instrument pane is the starting point because the check runs when that pane is left.
    showPane(ID_EDIT_INSTRUMENT_METHODS);
    ASSERT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kInstrumentPane);

    reply = IDCANCEL;
    showPane(ID_EDIT_METHOD_SETS);
    ASSERT_EQ(asked.size(), 1u);
    // The names follow in the order of line channel, derived channel and GPC channel set, each on
    // a line of its own between the two fixed texts.
    EXPECT_EQ(asked[0], Resources::string(IDS_DANGLING_CHANNELS) + "\n   C\n   D\n   G" +
                            Resources::string(IDS_DANGLING_CHANNELS_REMOVE));
    EXPECT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kInstrumentPane) << "Cancel refuses the switch";
    // The same pointer is read again after OK, so the removal is seen in the edited set itself.
    const MethSet* shown = editor->EditedMethodSet();
    EXPECT_EQ(setLines(), (std::vector<CString>{"A=P1", "C=P1"}));
    EXPECT_EQ(shown->derivedChannels.size(), 1u) << "Cancel keeps the derived channel";
    EXPECT_EQ(shown->gpcChannelSets.size(), 1u);
    EXPECT_FALSE(editor->IsMethodSetModified());

    reply = IDOK;
    showPane(ID_EDIT_METHOD_SETS);
    EXPECT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kMethodSetPane);
    // A stays because IM acquires it; everything resting on C is gone. The set is marked as
    // modified, so the removal still has to be saved.
    EXPECT_EQ(setLines(), (std::vector<CString>{"A=P1"}));
    EXPECT_TRUE(shown->derivedChannels.empty());
    EXPECT_TRUE(shown->gpcChannelSets.empty());
    EXPECT_TRUE(editor->IsMethodSetModified());
}

TEST_F(MethodSetEditingTest, ExitFromTheEditorSettlesItsChangesWithOneQuestionAndCancelKeepsThem)
{
    editor->OpenMethod(Method::kMethodSet, "MS", 1);
    editor->EditedMethodSet()->defaultProcMethName = "P7";
    editor->SetMethodSetModified();
    // The exit command goes to the editor's own frame rather than to the main frame.
    CWnd* editorFrame = editor->GetFirstFrame();
    ASSERT_NE(editorFrame, nullptr);

    reply = IDCANCEL;
    editorFrame->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    Deliver();
    // Comparing the whole vector proves that exactly one question was asked, not a separate one
    // for each kind of method.
    EXPECT_EQ(asked, (std::vector<CString>{Resources::string(IDS_CLOSE_SAVE_ALL)}));
    EXPECT_TRUE(editor->IsMethodSetModified()) << "Cancel keeps the changes and the program";
    EXPECT_NE(AfxGetMainWnd(), nullptr);

    // Yes stores the set before the program closes.
    reply = IDYES;
    editorFrame->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_EQ(Method::GetMaxVersion("MS", Method::kMethodSet), 2);
    EXPECT_FALSE(editor->IsMethodSetModified());
}

TEST_F(MethodSetEditingTest, InTheEditionNewMakesTheTypeOfTheUsersLcOrGpcWorkWithoutAsking)
{
    // SetUp switched the edition off, so it is switched on again here; TearDown leaves it on.
    Environment::SetTolvane(true);
    ASSERT_NO_FATAL_FAILURE(openInProcessingPane("MS"));
    // Mode 0 makes type 1 and mode 1 makes the GPC viscometry type, both without a dialog. In mode
    // 2 the dialog asks, and because answer() cancels it, New is expected to report false.
    const struct
    {
        int mode;
        int type; // 0: the new-method dialog asks
    } cases[] = {{0, 1}, {1, int(ProcMeth::kGpcvType)}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        app->m_preferences.acquisitionMode = c.mode;
        // The counter runs on over the cases, so each one measures its own difference: 0 for the
        // first two and 1 for the last.
        const int dialogs = newMethodDialogs;
        EXPECT_EQ(editor->NewMethod(), c.type != 0);
        EXPECT_EQ(newMethodDialogs - dialogs, c.type != 0 ? 0 : 1);
        if (c.type != 0) {
            EXPECT_EQ(lines->ItemMethod(lines->CurrentItem())->processingType, c.type);
        }
    }
}

TEST_F(MethodSetEditingTest, TheChoosersTypesFollowTheEditionAndItsDerivedChannelButtonItsSpectra)
{
    store("MS3", {});
    // The project's options allow these types; the edition offers the one of the user's work.
    const ProjectContext* project = ProjectContext::Current();
    ASSERT_NE(project, nullptr);
    // Either of the two options is enough to allow the viscometry type.
    const bool viscometry = project->HasOption(3) || project->HasOption(4);
    // Type 1 is listed whatever the project's options are. The others are appended in the order
    // the chooser must show them, as the vectors are compared element by element.
    std::vector<int> allowed{1};
    for (const auto& [type, on] : {std::pair{int(ProcMeth::kGpcType), project->HasOption(8)},
                                   std::pair{int(ProcMeth::kGpcvType), viscometry},
                                   std::pair{int(ProcMeth::kPdaType), project->HasOption(1)},
                                   std::pair{int(ProcMeth::kMsType), project->HasOption(5)}})
        if (on)
            allowed.push_back(type);
    // Without viscometry the list is expected to be empty, yet the second case below still expects
    // the viscometry type as the proposal.
    const std::vector<int> gpcWork = viscometry ? std::vector<int>{int(ProcMeth::kGpcvType)} : std::vector<int>{};
    const struct
    {
        bool edition;
        int mode;
        std::vector<int> types;
        int proposed; // -1: the editor's proposal
    } cases[] = {
        {true, 0, {1}, 1},
        {true, 1, gpcWork, int(ProcMeth::kGpcvType)},
        {false, 1, allowed, -1},
    };
    // Cancelling leaves MS3 without lines, so the chooser comes up again in each case.
    chooserReply = IDCANCEL;
    reply = IDNO;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.edition << " " << c.mode);
        // The edition and the mode must both be set before the set is opened, because the chooser
        // appears during that call.
        Environment::SetTolvane(c.edition);
        app->m_preferences.acquisitionMode = c.mode;
        ASSERT_NO_FATAL_FAILURE(openInProcessingPane("MS3"));
        EXPECT_EQ(chooserTypes, c.types);
        if (c.proposed >= 0) {
            EXPECT_EQ(chooserType, c.proposed);
        }
        // IM acquires no PDA or MS data: the edition makes no derived channel of it.
        EXPECT_EQ(chooserMakesDerived, !c.edition);
        showPane(ID_EDIT_METHOD_SETS);
        ASSERT_EQ(editor->CurrentPane(), InstrumentEditorDoc::kMethodSetPane);
    }
}

TEST_F(MethodSetEditingTest, ADerivedChannelOfThePdaDataGetsALineAndAValueOffTheAxisIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(storeDetectorMethods());
    ASSERT_NO_FATAL_FAILURE(openSetOver("MSP", "IMP"));
    EXPECT_TRUE(CommandEnabled(ID_METHOD_SET_NEW_DERIVED_CHANNEL));
    EXPECT_FALSE(CommandEnabled(ID_METHOD_SET_NEW_GPC_CHANNEL_SET)) << "IMP has no GPC detector";

    // Cancel adds nothing.
    frame->SendMessage(WM_COMMAND, ID_METHOD_SET_NEW_DERIVED_CHANNEL, 0);
    // derivedValues is still empty here, so answer() went straight to Cancel.
    EXPECT_EQ(derivedDialogs, 1);
    EXPECT_TRUE(editor->EditedMethodSet()->derivedChannels.empty());
    EXPECT_FALSE(editor->IsMethodSetModified());

    // 500 nm lies off the detector's 200-400 nm: said, and the dialog stays for 254.
    derivedValues = {"500", "254"};
    // The box about the value needs an answer before the dialog can take the next one.
    reply = IDOK;
    frame->SendMessage(WM_COMMAND, ID_METHOD_SET_NEW_DERIVED_CHANNEL, 0);
    // One box for two values: 500 is refused with a message, 254 is taken without one.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Resources::format(IDS_DERIVED_CHANNEL_OUTSIDE, CString("PDA"), 200.0, 400.0));
    const MethSet* set = editor->EditedMethodSet();
    ASSERT_EQ(set->derivedChannels.size(), 1u);
    // The reference is to the channel object, not to its slot in the list, and it is used again
    // below after a second channel has been added.
    const Chan2DDerived& made = *set->derivedChannels[0];
    EXPECT_EQ(made.firstChannel, CString("PDA"));
    EXPECT_EQ(made.sourceType, int(Chan2DDerived::kPdaSource));
    EXPECT_DOUBLE_EQ(made.value, 254.0);
    EXPECT_DOUBLE_EQ(made.width, 4.0);
    // The name field was typed empty, so the expected text uses whatever name the channel
    // received.
    EXPECT_EQ(setLines(), (std::vector<CString>{made.name + "=P1"})) << "a line with the set's default method";
    EXPECT_TRUE(editor->IsMethodSetModified());

    // The same name again is made unique; a line's acquired channel may not be taken.
    editor->EditedMethodSet()->lines.push_back({CString("UV A"), CString("P1")});
    derivedValues = {"280"};
    derivedName = "UV A";
    asked.clear();
    frame->SendMessage(WM_COMMAND, ID_METHOD_SET_NEW_DERIVED_CHANNEL, 0);
    // After this refusal there are no more values to try, so answer() cancels and the set keeps
    // its one derived channel.
    EXPECT_EQ(asked, (std::vector<CString>{Resources::format(IDS_DERIVED_CHANNEL_NAME_TAKEN, CString("UV A"))}));
    derivedName = made.name;
    frame->SendMessage(WM_COMMAND, ID_METHOD_SET_NEW_DERIVED_CHANNEL, 0);
    ASSERT_EQ(set->derivedChannels.size(), 2u);
    EXPECT_EQ(set->derivedChannels[1]->name, made.name + " (2)");

    // A set over an instrument method without PDA or MS data says why no channel can be made.
    editor->SetMethodSetModified(false);
    // With the modified mark cleared first, the changes to MSP raise no question when another set
    // is opened.
    ASSERT_NO_FATAL_FAILURE(openSetOver("MSU", "IM"));
    asked.clear();
    const int dialogs = derivedDialogs;
    frame->SendMessage(WM_COMMAND, ID_METHOD_SET_NEW_DERIVED_CHANNEL, 0);
    EXPECT_EQ(asked, (std::vector<CString>{Resources::string(IDS_DERIVED_CHANNEL_NO_SOURCE)}));
    // The message replaces the dialog; the command does not open it and then refuse.
    EXPECT_EQ(derivedDialogs, dialogs);
}

TEST_F(MethodSetEditingTest, TheViscometersChannelSetIsAddedOnceWithItsDerivedChannelAndLine)
{
    ASSERT_NO_FATAL_FAILURE(storeDetectorMethods());
    ASSERT_NO_FATAL_FAILURE(openSetOver("MSG", "IMG"));
    ASSERT_TRUE(CommandEnabled(ID_METHOD_SET_NEW_GPC_CHANNEL_SET));
    frame->SendMessage(WM_COMMAND, ID_METHOD_SET_NEW_GPC_CHANNEL_SET, 0);
    const MethSet* set = editor->EditedMethodSet();
    ASSERT_EQ(set->gpcChannelSets.size(), 1u);
    const GpcChannelSet& made = set->gpcChannelSets[0];
    EXPECT_EQ(made.concentrationChannel, CString("RI"));
    // The channel set refers to its viscometer channel by name, so the name must be found among
    // the set's derived channels, and that channel in turn must rest on DP.
    const Chan2DDerived* viscometer = set->derivedChannels.Find(made.viscometerChannel);
    ASSERT_NE(viscometer, nullptr);
    EXPECT_EQ(viscometer->firstChannel, CString("DP"));
    // The one line belongs to the channel set itself. The derived channel made along with it gets
    // no line of its own.
    EXPECT_EQ(setLines(), (std::vector<CString>{made.name + "=P1"}));
    EXPECT_TRUE(editor->IsMethodSetModified());
    EXPECT_FALSE(CommandEnabled(ID_METHOD_SET_NEW_GPC_CHANNEL_SET)) << "the set has it now";

    // The instrument method's channels keep the set whole: nothing dangles.
    EXPECT_TRUE(set->Dangles({CString("RI"), CString("DP")}).empty());
    // Away from the method-set form the commands are off.
    showPane(ID_EDIT_PROCESSING_METHODS);
    EXPECT_FALSE(CommandEnabled(ID_METHOD_SET_NEW_DERIVED_CHANNEL));
}

TEST_F(MethodSetEditingTest, TheChoosersDerivedChannelIsOfferedTickedAndGetsItsLine)
{
    ASSERT_NO_FATAL_FAILURE(storeDetectorMethods());
    // The set is stored by hand because openSetOver() would give it P1 as default, and this test
    // needs the default left empty.
    MethSet stored;
    stored.SetName("MSP");
    stored.instMethName = "IMP";
    ASSERT_EQ(stored.Store("admin"), 0);
    Environment::SetTolvane(true);
    // The button and the value must be set before the set is opened, since the chooser and the
    // derived-channel dialog both run inside that call.
    clickMakeDerived = true;
    derivedValues = {"254"};
    ASSERT_NO_FATAL_FAILURE(openInProcessingPane("MSP"));
    EXPECT_TRUE(chooserMakesDerived) << "the PDA data keep the button on in the edition";
    ASSERT_EQ(chooserRows, (std::vector<CString>{"UV A"})) << "the rows as the chooser opened";
    const MethSet* set = editor->EditedMethodSet();
    ASSERT_EQ(set->derivedChannels.size(), 1u);
    const CString untitled = Resources::string(IDS_UNTITLED_SAMPLE_SET_METHOD);
    // The derived channel's line comes first because it is added while the chooser is still open;
    // OK then adds the line for UV A.
    EXPECT_EQ(setLines(), (std::vector<CString>{set->derivedChannels[0]->name + "=", "UV A=" + untitled}))
        << "the derived channel's line names the set's default method; OK adds the other";
}

TEST_F(MethodSetEditingTest, TheListsLineCommandsChangeTheLinesAndTheChooserSaysWhyItHasNoChannels)
{
    ASSERT_NO_FATAL_FAILURE(openInProcessingPane("MS"));
    untick = "B";
    // From the list the chooser also opens for a set that already has lines. Unticking B there
    // removes its line, while A keeps P1.
    lines->SendMessage(WM_COMMAND, ID_METHOD_LIST_CHANNELS, 0);
    EXPECT_EQ(chooserRows, (std::vector<CString>{"A", "B"}));
    EXPECT_EQ(setLines(), (std::vector<CString>{"A=P1"}));
    EXPECT_EQ(lines->ItemCount(), 1);
    EXPECT_TRUE(editor->IsMethodSetModified());
    // The last line deleted: the default item stands for the set's default method.
    lines->SendMessage(WM_COMMAND, ID_METHOD_LIST_DELETE_LINE, 0);
    EXPECT_TRUE(setLines().empty());
    // An empty set still shows one item, so ItemCount() cannot be taken as the number of lines.
    EXPECT_EQ(lines->ItemCount(), 1);

    // With no setups this method can be opened but has no channels to offer.
    InstMeth silent;
    silent.SetName("IM0");
    ASSERT_EQ(silent.Store("admin"), 0);
    // The three cases fail at successive steps: no instrument method is named, the one named is
    // not in the store, or it opens and has no channels.
    const struct
    {
        const char* set;
        const char* instruments;
        kw::res::StringId says;
    } cases[] = {
        {"MSN", "", IDS_PROC_CHANNELS_NO_INSTRUMENT_METHOD},
        {"MSG", "GONE", IDS_PROC_CHANNELS_UNABLE_TO_OPEN},
        {"MS0", "IM0", IDS_PROC_CHANNELS_NONE_ACTIVE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        MethSet set;
        set.SetName(c.set);
        set.instMethName = c.instruments;
        ASSERT_EQ(set.Store("admin"), 0);
        // No is given while the next set is being opened, so a question about the previous set's
        // changes does not store them.
        reply = IDNO;
        ASSERT_NO_FATAL_FAILURE(openInProcessingPane(c.set));
        editor->SetMethodSetModified(false);
        // Opening the pane can already have raised a message, so the records are cleared to count
        // just what the list command says.
        asked.clear();
        // The marker would be wiped if the chooser reached answer(), so finding it unchanged below
        // shows that no chooser waited for a reply.
        chooserRows = {"not shown"};
        reply = IDOK;
        lines->SendMessage(WM_COMMAND, ID_METHOD_LIST_CHANNELS, 0);
        EXPECT_EQ(asked, (std::vector<CString>{Resources::string(c.says)}));
        EXPECT_EQ(chooserRows, (std::vector<CString>{"not shown"})) << "the chooser closes by itself";
        EXPECT_FALSE(editor->IsMethodSetModified());
    }
}

} // namespace
