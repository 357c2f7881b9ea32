// Merivane's editor in its own frame: the instrument tool bar and tree follow the method as instruments
// are built, added and deleted; the driving members answer as callers expect; a method is stored as a
// method set of its name.
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <dialogs/MethodNameDlg.h>
#include <dialogs/NewInsDlg.h>
#include <editor/InstrumentEditorDoc.h>
#include <editor/InstrumentEditorMainFrame.h>
#include <editor/StandaloneEditorView.h>
#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <functional>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/InstMeth.h>
#include <model/data/MethSet.h>
#include <model/data/acquisition/InstConfig.h>
#include <resources/Resources.h>
#include <resources/instmethods_ids.h>
#include <resources/merivane_ids.h>
#include <resources/methoddlg_ids.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/base-ui/BaseUiTest.h>

namespace {

// Drives Merivane's editor through its frame, document and view on a test database, and checks
// that the tool bar, the tree and the method agree after each step. SetUp logs on, gives the
// document a system of three instruments and creates the frame with its view; the tests then call
// members of the view and the document or send messages to the frame. A call that opens a dialog
// runs until the dialog is answered, so its script must be installed first.
InstConfig instConfig(int type, const char* model)
{
    InstConfig config;
    config.type = type;
    config.model = model;
    return config;
}

class MerivaneEditorTest : public ::testing::Test, protected uitest::BaseUiTest
{
protected:
    void SetUp() override
    {
        setUpUi();
        // A window that no test scripted fails the test, and cancelling it lets the modal call
        // return. addType and nameNextMethod replace this script.
        script([](CWnd& modal) {
            ADD_FAILURE() << "an unexpected window";
            if (auto* dialog = dynamic_cast<CDialog*>(&modal))
                dialog->EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(testdb::Available(testdb::Backend::SQLite));
        context = std::make_unique<ProjectContext>(testdb::Fresh(testdb::Backend::SQLite));
        const Password credential(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &credential), 0);
        ProjectContext::SetCurrent(context.get());
        doc = new InstrumentEditorDoc;
        // A document normally deletes itself when its last view closes; TearDown deletes this one,
        // so that must not happen.
        doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc->LogOn());
        doc->OnLogOn();
        // A gradient pump, a UV detector and an oven.
        auto system = std::make_unique<ChromSysConfig>();
        for (const InstConfig& instrument :
             {instConfig(13, "TRX-BP"), instConfig(4, "TRX-UV2"), instConfig(3, "TRX-CT")})
            system->instruments.push_back(instrument);
        // A new method takes its instruments from this configuration, which is why EditMethod("")
        // gives three setups.
        doc->SetSystemConfiguration(std::move(system));
        CCreateContext creation;
        creation.m_pNewViewClass = RUNTIME_CLASS(StandaloneEditorView);
        creation.m_pCurrentDoc = doc;
        frame = new InstrumentEditorMainFrame;
        // The closing tests destroy the frame themselves, so TearDown asks this guard instead of
        // trusting the pointer.
        frameGuard = CWnd::Guard(frame);
        ASSERT_TRUE(frame->Create(nullptr, "Merivane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 600), nullptr, 0, 0,
                                  &creation));
        // No document template opens this frame, so the views' initial update has to be sent by
        // hand.
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        frame->ShowWindow(SW_SHOW);
        view = doc->EditorView();
        ASSERT_NE(view, nullptr);
        frame->SetActiveView(view);
    }
    void TearDown() override
    {
        if (CWnd* f = frameGuard.get())
            f->DestroyWindow();
        // The document goes after the frame, because a view being destroyed still detaches itself
        // from its document.
        delete doc;
        // Cleared before the context is destroyed, so that the current pointer does not outlive
        // it.
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        tearDownUi();
    }

    InstrumentToolbar& toolbar() const { return frame->InstrumentBar(); }
    InstTreeDlgBar& tree() const { return frame->TreeBar(); }
    // The tool bar's command ids, button by button (separators left out).
    std::vector<UINT> buttonIds() const
    {
        std::vector<UINT> ids;
        for (int i = 0; i < toolbar().GetCount(); ++i)
            if (toolbar().GetItemID(i) != ID_SEPARATOR)
                ids.push_back(toolbar().GetItemID(i));
        return ids;
    }
    void addType(int wanted, const char* model = nullptr)
    {
        // The item data of a line is an index into the catalogue's types, so the order of the
        // lines does not matter. The loop runs on after a match: without a model, the last line of
        // the wanted type is chosen.
        script([wanted, model](CWnd& modal) {
            auto& dialog = dynamic_cast<NewInsDlg&>(modal);
            auto* types = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_NEW_INSTRUMENT_TYPE));
            for (int i = 0; i < types->GetCount(); ++i) {
                const InstrumentType& type = InstrumentCatalogue::Instance().Types()[types->GetItemData(i)];
                if (type.type == wanted && (model == nullptr || type.model == model))
                    types->SetCurSel(i);
            }
            dialog.OnOK();
        });
        view->AddNewInstrument();
    }
    // Only installs the answer, so it has to be called before the save that asks for the name.
    void nameNextMethod(const char* name)
    {
        script([name](CWnd& modal) {
            // A cast to a reference throws if another kind of window comes up, so a wrong dialog
            // cannot pass unnoticed.
            auto& names = dynamic_cast<MethodNameDlg&>(modal);
            names.SetDlgItemText(IDC_METHOD_NAME, name);
            names.OnOK();
        });
    }

    std::unique_ptr<ProjectContext> context;
    InstrumentEditorDoc* doc = nullptr;
    InstrumentEditorMainFrame* frame = nullptr;
    CWnd::Guard frameGuard;
    StandaloneEditorView* view = nullptr;
};

TEST_F(MerivaneEditorTest, ANewMethodFillsBothBarsAndDeletingKeepsTheButtonIdsInPlace)
{
    EXPECT_EQ(doc->EditMethod(""), 1);
    EXPECT_TRUE(doc->IsMethodModified()) << "a new method counts as changed";
    ASSERT_EQ(view->Method().setups.size(), 3u);
    // Ids count down from 1000 by position: 1000 for the first button, 999 for the second, 998 for
    // the third.
    EXPECT_EQ(buttonIds(), (std::vector<UINT>{1000, 999, 998}));
    EXPECT_EQ(tree().InstrumentCount(), 3);
    EXPECT_EQ(toolbar().GetCurrent(), 0);
    EXPECT_TRUE(frame->IsInstrumentBarShown());

    // The middle instrument chosen on the tool bar, then deleted: the one behind it takes its place.
    view->OnToolbarInstrument(1);
    ASSERT_EQ(view->CurrentInstrument(), 1);
    // Kept to recognise the third button once it has moved up.
    const CString oven = toolbar().ButtonName(2);
    view->DeleteCurrentInstrument();
    ASSERT_EQ(view->Method().setups.size(), 2u);
    // Ids belong to places, not instruments: the oven had 998 and now answers to 999.
    EXPECT_EQ(buttonIds(), (std::vector<UINT>{1000, 999}));
    EXPECT_EQ(toolbar().GetCurrent(), 1);
    EXPECT_EQ(toolbar().ButtonName(1), oven);
    EXPECT_EQ(view->CurrentInstrument(), 1);
    EXPECT_EQ(view->ShownSheet(), view->InstrumentSheet(1));
    EXPECT_EQ(tree().InstrumentCount(), 2);

    // The last one deleted: the one before it is current.
    view->DeleteCurrentInstrument();
    EXPECT_EQ(toolbar().GetCurrent(), 0);
    EXPECT_EQ(view->CurrentInstrument(), 0);

    // The only one deleted: the list shows and the tool bar goes; a new instrument brings it back.
    view->DeleteCurrentInstrument();
    EXPECT_TRUE(view->Method().setups.empty());
    EXPECT_EQ(view->ShownSheet(), &view->ListSheet());
    EXPECT_FALSE(frame->IsInstrumentBarShown());
    addType(4);
    ASSERT_EQ(view->Method().setups.size(), 1u);
    EXPECT_TRUE(frame->IsInstrumentBarShown());
    EXPECT_EQ(buttonIds(), (std::vector<UINT>{1000}));
}

TEST_F(MerivaneEditorTest, AddedInstrumentsJoinTheBarsWithinTheRules)
{
    addType(36);
    ASSERT_EQ(view->Method().setups.size(), 1u);
    // Emptied so that only the refusal of the second detector is counted.
    boxes.clear();
    addType(36);
    EXPECT_EQ(view->Method().setups.size(), 1u) << "one light-scattering detector only";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CString(boxes[0].c_str()), Resources::string(IDS_MV_SECOND_LIGHT_SCATTERING));

    // Plug-in instruments of one model: the bare name, then a running number.
    const InstrumentType* plugIn = nullptr;
    for (const InstrumentType& type : InstrumentCatalogue::Instance().Types())
        if (type.type == InstrumentCatalogue::kProxyType && plugIn == nullptr)
            plugIn = &type;
    ASSERT_NE(plugIn, nullptr);
    const CString model(plugIn->model);
    // The UTF-8 buffer is a temporary that lives until the end of this statement, which is long
    // enough because the dialog runs inside the call.
    addType(InstrumentCatalogue::kProxyType, plugIn->model.toUtf8().constData());
    addType(InstrumentCatalogue::kProxyType, plugIn->model.toUtf8().constData());
    ASSERT_EQ(toolbar().ButtonCount(), 3);
    EXPECT_EQ(toolbar().ButtonName(1), model);
    EXPECT_EQ(toolbar().ButtonName(2), model + "-2");
    // The label goes on after the name, so only its beginning is compared; the 2 is the length of
    // "-2".
    EXPECT_EQ(tree().InstrumentLabel(2).Left(model.GetLength() + 2), model + "-2");
    EXPECT_EQ(toolbar().GetCurrent(), 2);

    // A disabled instrument says so in the tree and in its tool tip.
    view->EnableInstrument(false);
    // Find gives -1 for a missing text and 0 for one at the start, so the suffix has to follow
    // something.
    EXPECT_TRUE(tree().InstrumentLabel(2).Find(Resources::string(IDS_MV_DISABLED_SUFFIX)) > 0);
    // Tool tips are asked for by place on the bar with separators counted, so the third button is
    // at 4, not 2.
    EXPECT_EQ(toolbar().GetButtonToolTip(4),
              Resources::string(IDS_MV_TIP_PREFIX) + Resources::string(IDS_MV_TIP_DISABLED));
    EXPECT_TRUE(tree().InstrumentLabel(0).Find(Resources::string(IDS_MV_ENABLED_SUFFIX)) > 0)
        << "a light-scattering detector always takes part";
}

TEST_F(MerivaneEditorTest, AChannelChosenInTheTreeShowsItsInstrument)
{
    InstMeth method;
    method.SetName("Two detectors");
    for (int i = 0; i < 2; ++i) {
        InstSetup detector(4);
        detector.model = "TRX-UV2";
        detector.SetName(CString(i == 0 ? "uv-1" : "uv-2"));
        detector.channels = {CString("Channel 1"), CString("Channel 2"), CString("Channel 3")};
        method.setups.push_back(detector);
    }
    view->LoadMethod(method);
    // The bars are brought up to date with the loaded method before the tree is searched.
    view->RefreshBars();
    frame->ShowControlBar(&tree(), TRUE, FALSE);
    CTreeCtrl* control = tree().GetTree();
    HTREEITEM item = control->GetChildItem(tree().ChannelRoot());
    // The channels of both detectors stand in one list under the root: five steps from the first
    // item lead to the sixth, which is the third channel of the second detector.
    for (int i = 0; i < 5 && item != nullptr; ++i)
        item = control->GetNextSiblingItem(item);
    ASSERT_NE(item, nullptr);
    // The first detector has a channel of the same name, so the text alone could not tell which
    // instrument to show.
    ASSERT_EQ(control->GetItemText(item), CString("Channel 3"));
    tree().ChooseItem(item);
    EXPECT_EQ(view->CurrentInstrument(), 1) << "the second detector's channel";
    EXPECT_EQ(toolbar().GetCurrent(), 1);

    tree().ChooseItem(tree().InstrumentRoot());
    EXPECT_EQ(view->ShownSheet(), &view->ListSheet());
    // The list belongs to no instrument, so no button is current.
    EXPECT_EQ(toolbar().GetCurrent(), -1);
}

TEST_F(MerivaneEditorTest, DrivenByAnotherProgramTheEditorOpensAndStartsMethods)
{
    doc->EditMethod("");
    nameNextMethod("Driven");
    ASSERT_TRUE(view->SaveMethodAs());
    EXPECT_FALSE(doc->IsMethodModified());
    EXPECT_EQ(doc->GetItemText(), CString("Driven"));

    doc->EditMethod("");
    EXPECT_TRUE(doc->IsMethodModified());
    const quint32 id = Method::IdFromName("Driven", Method::kInstrumentMethod);
    // An id of 0 means that no method of that name is stored.
    ASSERT_NE(id, 0u);
    // The new method was never changed by hand: it is left without a question.
    EXPECT_EQ(doc->EditMethodById(static_cast<std::int32_t>(id)), 0);
    // EditMethodById gives 0 here and for -5 below alike, so the state of the editor has to show
    // that the method was opened.
    EXPECT_TRUE(doc->IsLockedMethod());
    EXPECT_EQ(view->Method().GetName(), CString("Driven"));
    EXPECT_EQ(toolbar().ButtonCount(), 3);

    doc->EditMethod("");
    EXPECT_EQ(doc->EditMethod("Driven"), 1);
    EXPECT_FALSE(doc->IsMethodModified());
    EXPECT_EQ(view->Method().GetName(), CString("Driven"));
    EXPECT_EQ(doc->EditMethodById(-5), 0) << "whatever happens";

    doc->FakeModal(false);
    EXPECT_EQ(frame->GetStyle() & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX), 0u);
}

TEST_F(MerivaneEditorTest, SaveAsMethodSetStoresTheMethodThenASetOfItsNameWithoutKeepingItsMark)
{
    doc->EditMethod("");
    // The method's name typed; the set's name offered is the method's.
    int asked = 0;
    // One script answers both dialogs: the first gets a typed name, the second is accepted as
    // offered, so the set is found under "Assay UV" only if that name was offered.
    script([&asked](CWnd& modal) {
        auto& names = dynamic_cast<MethodNameDlg&>(modal);
        if (asked++ == 0)
            names.SetDlgItemText(IDC_METHOD_NAME, "Assay UV");
        names.OnOK();
    });
    ASSERT_TRUE(view->SaveAsMethodSet());
    std::unique_ptr<Method> stored = Method::FetchPoly(CString("Assay UV"), Method::kMethodSet);
    // The cast shows that a method set was stored under the name; the pointer is good only as long
    // as `stored` owns the object.
    const auto* set = dynamic_cast<const MethSet*>(stored.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetInstMethName(), CString("Assay UV"));
    CString holder;
    Method::EditHolder("Assay UV", Method::kMethodSet, holder);
    EXPECT_TRUE(holder.IsEmpty()) << "the set's edit mark is released";
    EXPECT_NE(Method::IdFromName("Assay UV", Method::kInstrumentMethod), 0u);
    EXPECT_EQ(asked, 2);
}

TEST_F(MerivaneEditorTest, ClosingAsksToStoreAChangedMethodFirst)
{
    doc->EditMethod("");
    // EditMethod already leaves a new method modified, but such a method may be left without a
    // question; this call makes it count as changed by hand.
    view->SetModified();
    // Copied now, because the view is gone by the time the name is looked up at the end.
    const CString name = view->Method().GetName();
    // The close box and File > Exit both ask; the question cancelled keeps the window and the method.
    for (auto close : {std::function<void()>([this] { frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0); }),
                       std::function<void()>([this] { frame->SendMessage(WM_COMMAND, ID_APP_EXIT, 0); })}) {
        // Each way of closing has to ask exactly once by itself.
        boxes.clear();
        close();
        // A close that was only posted takes effect here, so the checks below see the final state.
        FrameworkClock::instance().deliverPosted();
        ASSERT_EQ(boxes.size(), 1u) << "the save question";
        EXPECT_GE(CString(boxes[0].c_str()).Find(name), 0) << boxes[0];
        ASSERT_TRUE(frameGuard) << "cancelled: the window stays";
        EXPECT_TRUE(view->IsModified());
    }

    // Answered No: the window closes without storing.
    AfxSetModalHook([](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal))
            box->Answer(IDNO);
    });
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    FrameworkClock::instance().deliverPosted();
    EXPECT_FALSE(frameGuard) << "the window closed";
    EXPECT_EQ(Method::IdFromName(name, Method::kInstrumentMethod), 0u) << "nothing stored";
}

TEST_F(MerivaneEditorTest, AnUnchangedOrEmptyMethodClosesWithoutAQuestion)
{
    // The method is marked as changed although it is empty, so what spares the question is the
    // lack of instruments, not the lack of a change.
    view->ClearInstruments();
    view->SetModified();
    boxes.clear();
    // No answer is scripted for this close: a question would show up in `boxes`.
    frame->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    FrameworkClock::instance().deliverPosted();
    EXPECT_TRUE(boxes.empty()) << "a method without instruments cannot be stored";
    EXPECT_FALSE(frameGuard);
}

} // namespace
