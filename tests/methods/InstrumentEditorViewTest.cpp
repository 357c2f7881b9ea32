// The instrument-method editor on a document of the test's own: a new method built from the system's
// instruments, settings typed into an instrument's page (kept as its parameter text, values checked),
// storing it under a typed name, and what the editor refuses.
#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <dialogs/MethodNameDlg.h>
#include <dialogs/NewInsDlg.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CDocument.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CPropertyPage.h>
#include <methods/editor/InstrumentEditorHost.h>
#include <methods/editor/InstrumentEditorView.h>
#include <instruments/InstrumentCatalogue.h>
#include <model/data/InstSetupEnabled.h>
#include <model/data/acquisition/InstConfig.h>
#include <resources/Resources.h>
#include <resources/instmethods_ids.h>
#include <resources/methoddlg_ids.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/base-ui/BaseUiTest.h>

namespace {

// Plays both roles the view needs, its document and its host, and records what the view reports so
// that tests can compare it. Tests change `mayStore` directly to grant or withdraw the right.
class FakeInstrumentDoc : public CDocument, public InstrumentEditorHost
{
public:
    // The document is a member of the fixture, so it must not delete itself when its last view
    // closes.
    FakeInstrumentDoc() { m_bAutoDelete = FALSE; }
    const ChromSysConfig* EditorSystemConfiguration() const override { return &system; }
    bool MayStoreInstrumentMethods() const override { return mayStore; }
    void InstrumentMethodStored(const InstMeth& method, bool asNew) override
    {
        stored.emplace_back(method.GetName(), asNew);
    }
    void InstrumentsChanged(const InstMeth&) override { ++changes; }

    ChromSysConfig system;
    bool mayStore = true;
    std::vector<std::pair<CString, bool>> stored;
    int changes = 0;
};

InstConfig instConfig(int type, const char* model)
{
    InstConfig config;
    config.type = type;
    config.model = model;
    return config;
}

// Gives each test a fresh SQLite database with a logged-on admin, and a real frame whose view is
// bound to `doc`. The view starts with an empty method; tests that need instruments call
// BuildFromConfiguration, which yields index 0 for the pump, 1 for the UV detector and 2 for the
// oven.
class InstrumentEditorViewTest : public ::testing::Test, protected uitest::BaseUiTest
{
protected:
    void SetUp() override
    {
        setUpUi();
        // Message boxes are answered with OK; a dialog a test does not expect is cancelled.
        script([](CWnd& modal) {
            // Ending the dialog matters as much as reporting it: a modal dialog left open would
            // keep the test from going on. Tests that expect a dialog install their own script
            // first.
            ADD_FAILURE() << "an unexpected window";
            if (auto* dialog = dynamic_cast<CDialog*>(&modal))
                dialog->EndDialog(IDCANCEL);
        });
        ASSERT_TRUE(testdb::Available(testdb::Backend::SQLite));
        context = std::make_unique<ProjectContext>(testdb::Fresh(testdb::Backend::SQLite));
        const Password credential(testdb::kAdminPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "admin", &credential), 0);
        ProjectContext::SetCurrent(context.get());
        // A gradient pump, a UV detector and an oven.
        for (const InstConfig& instrument : {instConfig(13, "TRX-BP"), instConfig(4, "TRX-UV2"), instConfig(3, "TRX-CT")})
            doc.system.instruments.push_back(instrument);
        CCreateContext creation;
        // The frame creates the view itself from this runtime class and attaches it to the
        // document, so both must be set before Create is called.
        creation.m_pNewViewClass = RUNTIME_CLASS(InstrumentEditorView);
        creation.m_pCurrentDoc = &doc;
        // Made with new because a CFrameWnd deletes itself once its window is destroyed; TearDown
        // therefore destroys the window and never deletes the object.
        auto* frame = new CFrameWnd;
        frameGuard = CWnd::Guard(frame);
        ASSERT_TRUE(frame->Create(nullptr, "Instruments", WS_OVERLAPPEDWINDOW, CRect(0, 0, 700, 500), nullptr, 0, 0,
                                  &creation));
        // The frame is created by hand, without a document template, so the message that makes
        // views run their initial update has to be sent here.
        frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        view = dynamic_cast<InstrumentEditorView*>(frame->GetDlgItem(AFX_IDW_PANE_FIRST));
        ASSERT_NE(view, nullptr);
    }
    void TearDown() override
    {
        // A failed assertion in SetUp still leads here, possibly before there is a frame, hence
        // the check. The window goes first, while the project is still current; then the current
        // pointer is cleared before the context it points to is freed.
        if (CWnd* frame = frameGuard.get())
            frame->DestroyWindow();
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        tearDownUi();
    }

    // Null while no sheet is shown. type() uses the result unchecked, so a test must have an
    // instrument's page showing before it types.
    CPropertyPage* shownPage() const
    {
        const CInstSheet* sheet = view->ShownSheet();
        return sheet != nullptr ? sheet->GetActivePage() : nullptr;
    }
    // As typed: the text, and the edit's change notice to its page.
    void type(int id, const char* text) const
    {
        CPropertyPage* page = shownPage();
        page->SetDlgItemText(id, text);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), LPARAM(page->GetDlgItem(id)->GetSafeHwnd()));
    }

    std::unique_ptr<ProjectContext> context;
    FakeInstrumentDoc doc;
    CWnd::Guard frameGuard;
    InstrumentEditorView* view = nullptr;
};

TEST_F(InstrumentEditorViewTest, ANewMethodHasThePagesOfTheSystemsInstruments)
{
    EXPECT_EQ(view->ShownSheet(), &view->ListSheet()) << "a method without instruments shows the list";
    view->BuildFromConfiguration(nullptr);
    // A reference to the view's own method, not a copy, so the checks further down see what was
    // typed in the meantime.
    const InstMeth& method = view->Method();
    ASSERT_EQ(method.setups.size(), 3u);
    EXPECT_TRUE(view->IsUntitled());
    EXPECT_EQ(method.setups[1].GetType(), 4);
    EXPECT_FALSE(method.setups[1].channels.empty()) << "the detector's channels come from its type";
    EXPECT_EQ(view->ShownSheet(), view->InstrumentSheet(0));
    EXPECT_EQ(view->CurrentInstrument(), 0);

    // The UV page: wavelength and sampling rate, kept as the setup's text in the type's schema.
    view->SelectInstrument(1);
    ASSERT_NE(shownPage(), nullptr);
    EXPECT_EQ(shownPage()->GetCaption(), CString("Detector"));
    CString label;
    shownPage()->GetDlgItemText(IDC_INST_VALUE_LABEL1, label);
    EXPECT_EQ(label, Resources::string(IDS_INST_VALUE_WAVELENGTH));
    type(IDC_INST_VALUE1, "254");
    EXPECT_TRUE(view->IsModified());
    // Validation comes before the parameters are read. Only the wavelength was typed, so the text
    // holds that one attribute and none for the empty sampling rate.
    EXPECT_TRUE(view->ValidateCurrent());
    EXPECT_EQ(method.setups[1].parameters, CString(R"(<Uv wavelength="254"/>)"));

    // Back on the pump, its flow goes into the flow element its schema has.
    view->SelectInstrument(0);
    type(IDC_INST_VALUE1, "1.5");
    EXPECT_TRUE(view->ValidateCurrent());
    EXPECT_EQ(method.setups[0].parameters, CString("<Pump><Flow>1.5</Flow></Pump>"));
}

// Each value is refused for its own reason: "fast" is no number, while "99" for the pump and
// "-500" for the oven are numbers the page does not accept. Leaving the page must fail, with one
// message and the stored parameters untouched.
TEST_F(InstrumentEditorViewTest, AValueThePageRefusesKeepsThePersonThere)
{
    view->BuildFromConfiguration(nullptr);
    struct Refused
    {
        int instrument;
        const char* typed;
    };
    for (const Refused& refused : {Refused{0, "fast"}, Refused{0, "99"}, Refused{2, "-500"}}) {
        SCOPED_TRACE(refused.typed);
        view->SelectInstrument(refused.instrument);
        // Has to be a copy: a reference would follow any change and the comparison below would
        // hold regardless.
        const CString before = view->Method().setups[static_cast<std::size_t>(refused.instrument)].parameters;
        type(IDC_INST_VALUE1, refused.typed);
        boxes.clear();
        EXPECT_FALSE(view->ShowInstrumentListPage());
        EXPECT_EQ(view->ShownSheet(), view->InstrumentSheet(refused.instrument)) << "the person stays there";
        EXPECT_EQ(boxes.size(), 1u) << "the page said why";
        EXPECT_EQ(view->Method().setups[static_cast<std::size_t>(refused.instrument)].parameters, before);
        // Clears the refused text, so that it does not hold the editor on this page when the next
        // round selects another instrument.
        type(IDC_INST_VALUE1, "");
    }
}

TEST_F(InstrumentEditorViewTest, SaveAsStoresTheMethodUnderTheTypedNameAndTellsTheDocument)
{
    boxes.clear();
    EXPECT_FALSE(view->SaveMethodAs()) << "nothing to store without instruments";
    view->BuildFromConfiguration(nullptr);
    EXPECT_TRUE(view->CanSave()) << "an untitled method may be saved unchanged";
    view->SelectInstrument(1);
    type(IDC_INST_VALUE1, "280");
    // Stands in for the person in the name dialog. The cast to a reference throws if another
    // window opens, so a wrong dialog cannot pass unnoticed.
    script([](CWnd& modal) {
        auto& names = dynamic_cast<MethodNameDlg&>(modal);
        names.SetDlgItemText(IDC_METHOD_NAME, "Gradient UV");
        names.OnOK();
    });
    ASSERT_TRUE(view->SaveMethodAs());
    ASSERT_EQ(doc.stored.size(), 1u);
    // The second value is the `asNew` flag: a method stored under a new name is reported as new.
    EXPECT_EQ(doc.stored[0], std::make_pair(CString("Gradient UV"), true));
    EXPECT_FALSE(view->IsModified());
    EXPECT_FALSE(view->CanSave()) << "a stored, unchanged method";

    // Read back from the database instead of from the view, which shows that the typed wavelength
    // was really stored and not just kept in the editor.
    std::unique_ptr<Method> fetched = Method::FetchPoly(CString("Gradient UV"), Method::kInstrumentMethod);
    const auto* stored = dynamic_cast<const InstMeth*>(fetched.get());
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->setups.size(), 3u);
    EXPECT_EQ(stored->setups[1].parameters, CString(R"(<Uv wavelength="280"/>)"));

    // Opened again, the stored method shows its values.
    view->LoadMethod(*stored);
    view->SelectInstrument(1);
    CString shown;
    shownPage()->GetDlgItemText(IDC_INST_VALUE1, shown);
    EXPECT_EQ(shown, CString("280"));

    // The view was created while the right was there, so this passes only if the view asks its
    // host again.
    doc.mayStore = false;
    EXPECT_FALSE(view->CanSaveAs()) << "without the right to store instrument methods";
}

TEST_F(InstrumentEditorViewTest, InstrumentsAreAddedEnabledAndDisabledWithinTheRules)
{
    // Adds an instrument the way a person does, through the dialog. The script must be in place
    // before OnNewInstrument, which opens the dialog and returns only when it is closed.
    const auto addType = [this](int wanted) {
        script([wanted](CWnd& modal) {
            auto& dialog = dynamic_cast<NewInsDlg&>(modal);
            auto* types = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_NEW_INSTRUMENT_TYPE));
            // An entry's item data is an index into the catalogue's types, not a type number, so
            // the type has to be looked up for the comparison.
            for (int i = 0; i < types->GetCount(); ++i)
                if (InstrumentCatalogue::Instance().Types()[types->GetItemData(i)].type == wanted)
                    types->SetCurSel(i);
            dialog.OnOK();
        });
        view->OnNewInstrument();
    };
    addType(36);
    ASSERT_EQ(view->Method().setups.size(), 1u);
    EXPECT_EQ(view->CurrentInstrument(), 0);
    EXPECT_EQ(doc.changes, 1);
    // Emptied so that the single box counted below can only come from the refused second detector.
    boxes.clear();
    addType(36);
    EXPECT_EQ(view->Method().setups.size(), 1u) << "one light-scattering detector only";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CString(boxes[0].c_str()), Resources::string(IDS_INST_SECOND_LIGHT_SCATTERING));

    // The argument is the state wanted, and the answer says whether the switch is possible now. An
    // enabled instrument can thus only be disabled and a disabled one only enabled, as the UV
    // detector shows next.
    EXPECT_FALSE(view->CanEnableInstrument(false)) << "a light-scattering detector is never disabled";
    addType(4);
    ASSERT_EQ(view->CurrentInstrument(), 1);
    EXPECT_FALSE(view->CanEnableInstrument(true));
    EXPECT_TRUE(view->CanEnableInstrument(false));
    view->EnableInstrument(false);
    EXPECT_FALSE(IsInstSetupEnabled(view->Method().setups[1]));
    EXPECT_TRUE(view->CanEnableInstrument(true));
    // With the list showing there is no current instrument page to act on, so neither switch is
    // offered, although the UV detector is still disabled.
    ASSERT_TRUE(view->ShowInstrumentListPage());
    EXPECT_FALSE(view->CanEnableInstrument(true)) << "not from the instrument list";
    EXPECT_FALSE(view->CanEnableInstrument(false));
}

} // namespace
