// New report methods: templates kept in the shared schema (offered by project option, stored by users
// who may change report methods, loaded as new methods), the new-item chooser and the wizard that
// starts a method from a page template, and definitions dragged between the two scopes' trees.
#include "ReportFixture.h"

#include <base/data/Environment.h>
#include <base/data/Password.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/ModalHook.h>
#include <functional>
#include <model/data/MethodAudit.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>
#include <model/data/RptTemplates.h>
#include <report/CGrpVw.h>
#include <report/CNewDlg.h>
#include <report/CPSDefGrp.h>
#include <report/CPSDefMth.h>
#include <report/CPSManageDefaults.h>
#include <report/CPSNewWiz.h>
#include <report/CRptDoc.h>
#include <report/ReportHints.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/report_ids.h>
#include <tests/base-data/TestDatabase.h>
#include <views/report/DrawDef.h>
#include <views/report/PgFactory.h>

namespace {

// Gives each test a document with a report method and a group view on it, without the
// application's frame. Modal dialogs are driven by functions the test queues in dialogs
// beforehand, while message boxes are answered with OK and kept in boxes.
class ReportTemplatesTest : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AfxSetModalHook([this](CWnd& modal) {
            auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
            if (box == nullptr) {
                ASSERT_FALSE(dialogs.empty()) << "a dialog nobody expected";
                // Taken out of the queue before it runs, because the function may itself open a
                // modal window. That one enters this hook again and must find its own function at
                // the front.
                auto next = std::move(dialogs.front());
                dialogs.erase(dialogs.begin());
                next(modal);
                return;
            }
            boxes.push_back(box->GetText());
            box->Answer(IDOK);
        });
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "templates", WS_OVERLAPPEDWINDOW, 0, 0, 300, 400, nullptr, 0));
        document = std::make_unique<CRptDoc>();
        // An MFC document with this flag set deletes itself when its last view goes. Here the
        // unique_ptr owns it, and TearDown removes the view first, so it would be deleted twice.
        document->m_bAutoDelete = FALSE;
        ASSERT_EQ(document->SetMethod(*PgFactory::BuildMethod(DbClassResult, {})), 1);
        view = new CGrpVw; // its window deletes it
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), &parent, 1));
        document->AddView(view);
        // A frame window would normally send this once its views exist; there is none here.
        view->SendMessage(WM_INITIALUPDATE, 0, 0);
    }
    void TearDown() override
    {
        // The view is null when SetUp stopped early. Otherwise it is detached while it still
        // exists, because destroying the parent destroys the child window and deletes the view
        // with it.
        if (view != nullptr)
            document->RemoveView(view);
        parent.DestroyWindow();
        document.reset();
        ReportFixture::TearDown();
    }

    // Replaces the user of the context, so what follows is judged by the chemist's rights.
    void logOnAsChemist()
    {
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
    }
    // The tests use the scope as a mark: it tells which stored version a fetch or load has brought
    // back.
    static RptMethod namedMethod(const char* name, int scope)
    {
        RptMethod method(*PgFactory::BuildMethod(DbClassResult, {}));
        method.SetName(name);
        method.entryScope = scope;
        return method;
    }
    // Opens the report defaults on the templates page and hands it to `act`.
    void onTemplatesPage(const std::function<void(CPSDefMth&)>& act)
    {
        // Queued first, since ShowDefaults below returns only when the sheet is closed. The
        // function therefore has to end with Cancel, and an empty queue afterwards shows that the
        // sheet did open.
        dialogs.push_back([act](CWnd& modal) {
            auto* sheet = dynamic_cast<CPSManageDefaults*>(&modal);
            ASSERT_NE(sheet, nullptr);
            ASSERT_NE(sheet->TemplatesPage(), nullptr);
            // A property page gets its window when it is first shown, so the page is activated
            // before its controls are used.
            ASSERT_TRUE(sheet->SetActivePage(sheet->TemplatesPage()));
            act(*sheet->TemplatesPage());
            sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        });
        view->ShowDefaults();
        EXPECT_TRUE(dialogs.empty());
    }
    static std::vector<CString> comboEntries(CWnd& page, UINT id)
    {
        auto* combo = dynamic_cast<CComboBox*>(page.GetDlgItem(id));
        std::vector<CString> entries;
        // A control that is missing or is not a combo box gives an empty list, just as an empty
        // combo box does.
        for (int i = 0; combo != nullptr && i < combo->GetCount(); ++i) {
            CString text;
            combo->GetLBText(i, text);
            entries.push_back(text);
        }
        return entries;
    }
    static void typeInCombo(CWnd& page, UINT id, const char* text)
    {
        page.GetDlgItem(id)->SetWindowText(text);
        // The notification that typing would bring is sent by hand, so that the page reacts to the
        // new text and updates its buttons.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE), LPARAM(page.GetDlgItem(id)->GetSafeHwnd()));
    }

    CWnd parent;
    std::unique_ptr<CRptDoc> document;
    // Not owned here: the view is deleted along with its window.
    CGrpVw* view = nullptr;
    std::vector<CString> boxes;
    // Run in the order the windows open, each one once.
    std::vector<std::function<void(CWnd&)>> dialogs;
};

TEST_P(ReportTemplatesTest, TemplatesAreSharedByEveryProjectAndOfferedByOption)
{
    // The method is called Mine, but the template takes the name passed to Store, which is also
    // the name a fetched copy bears.
    for (const char* name : {"Wizard PDA", "Wizard MS", "T1"})
        ASSERT_EQ(RptTemplates::Store(*context, namedMethod("Mine", RptMethod::kOneEntry), name), 0) << name;
    // A second store of a name replaces the template with a new version.
    ASSERT_EQ(RptTemplates::Store(*context, namedMethod("Mine", RptMethod::kEntryPerVial), "T1"), 0);

    // The options decide which wizard templates are offered: with 5 alone the MS one appears, and
    // 1 adds the PDA one. T1 depends on neither. The names come sorted, not in the order they were
    // stored.
    context->GetProject()->options = {5};
    std::vector<CString> names;
    ASSERT_EQ(RptTemplates::Names(*context, names), 0);
    EXPECT_EQ(names, (std::vector<CString>{"T1", "Wizard MS"})) << "MS without PDA";
    context->GetProject()->options = {1, 5};
    ASSERT_EQ(RptTemplates::Names(*context, names), 0);
    EXPECT_EQ(names, (std::vector<CString>{"T1", "Wizard MS", "Wizard PDA"}));

    // Another project sees the same templates; what it fetches is a new method of its own.
    ASSERT_EQ(ProjectBase::Create(*context->Shared(), "OTHER", {}), 0);
    const Password password(testdb::kAdminPassword);
    // Logging on moves the context to the new project, which was created without options, so only
    // T1 is left of the three names.
    ASSERT_EQ(context->LogOn("", "OTHER", "admin", &password), 0);
    ASSERT_EQ(RptTemplates::Names(*context, names), 0);
    EXPECT_EQ(names, (std::vector<CString>{"T1"}));
    int status = 0;
    std::unique_ptr<RptMethod> fetched = RptTemplates::Fetch(*context, "T1", &status);
    ASSERT_NE(fetched, nullptr) << status;
    EXPECT_EQ(fetched->GetName(), CString("T1"));
    // T1 was stored first with kOneEntry and then with kEntryPerVial, so this shows that the
    // latest version is the one fetched.
    EXPECT_EQ(fetched->entryScope, int(RptMethod::kEntryPerVial));
    EXPECT_EQ(fetched->GetEditState(), int(Method::kNewFromTemplate));
    // A null id marks the copy as a method that has not been stored in the project.
    EXPECT_TRUE(ModelDb::IsNull(fetched->GetId()));
    EXPECT_EQ(RptTemplates::Fetch(*context, "Nothing", &status), nullptr);
    EXPECT_EQ(status, MODEL_NOT_FOUND);
    EXPECT_EQ(Method::IdFromName("T1", Method::kReportMethod), GetNULL_IDENT()) << "the project's methods are apart";

    // Every store is in the shared schema's audit trail; storing needs the right to change report methods.
    SqlCursor cursor(false, context->Shared());
    ASSERT_EQ(cursor.Execute(QStringLiteral("SELECT COUNT(*) FROM AUDITTRAIL WHERE KEY = :k"),
                             {{"k", MethodAudit::RecordKey("T1", Method::kReportMethod).toQString()}}),
              0);
    ASSERT_EQ(cursor.Fetch(), 0);
    // Only records with T1's key are counted: its first store and the one that replaced it. The
    // two wizard templates have keys of their own.
    EXPECT_EQ(cursor.Int(0), 2);
    // A failed assertion inside the helper would only leave the helper; this macro stops the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(logOnAsChemist());
    EXPECT_EQ(RptTemplates::Store(*context, namedMethod("Mine", 1), "T2"), METHOD_NO_RIGHT);
}

// Opens the defaults twice, first with no templates at all and then to store one and load it back
// into the document.
TEST_P(ReportTemplatesTest, TheTemplatesPageLoadsAndStoresTemplates)
{
    // None yet: said, and both lists are empty.
    onTemplatesPage([&](CPSDefMth& page) {
        EXPECT_TRUE(comboEntries(page, IDC_TEMPLATES_LOAD_NAME).empty());
        EXPECT_TRUE(comboEntries(page, IDC_TEMPLATES_STORE_NAME).empty());
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], Resources::format(IDS_TEMPLATES_NONE, Environment::GetProductName()));
    boxes.clear();

    document->GetMethod().SetName("Layout A");
    document->GetMethod().entryScope = RptMethod::kOneEntry;
    onTemplatesPage([&](CPSDefMth& page) {
        typeInCombo(page, IDC_TEMPLATES_STORE_NAME, "");
        EXPECT_FALSE(page.GetDlgItem(IDC_TEMPLATES_STORE)->IsWindowEnabled()) << "no name, no store";
        typeInCombo(page, IDC_TEMPLATES_STORE_NAME, "Summary");
        EXPECT_TRUE(page.GetDlgItem(IDC_TEMPLATES_STORE)->IsWindowEnabled());
        EXPECT_TRUE(page.StoreTemplate());
        // Storing refreshes the list of names to load while the page stays open.
        EXPECT_EQ(comboEntries(page, IDC_TEMPLATES_LOAD_NAME), (std::vector<CString>{"Summary"}));

        // An unknown name: said, and the document keeps its method.
        typeInCombo(page, IDC_TEMPLATES_LOAD_NAME, "Nothing");
        EXPECT_FALSE(page.LoadTemplate());
        EXPECT_EQ(document->GetMethod().GetName(), CString("Layout A"));

        // Changed after the template was stored with kOneEntry, so the scope found at the end can
        // only have come from the template.
        document->GetMethod().entryScope = RptMethod::kEntryPerObject;
        typeInCombo(page, IDC_TEMPLATES_LOAD_NAME, "Summary");
        EXPECT_TRUE(page.LoadTemplate());
    });
    // The box about missing templates comes once more, because the page was shown before Summary
    // was stored. The unknown name adds the second.
    EXPECT_EQ(boxes, (std::vector<CString>{Resources::format(IDS_TEMPLATES_NONE, Environment::GetProductName()),
                                           Resources::format(IDS_TEMPLATES_NOT_FOUND, CString("Nothing"))}));
    // The loaded method replaces the document's own and takes the template's name instead of
    // Layout A. Closing the sheet with Cancel does not take it back.
    EXPECT_EQ(document->GetMethod().GetName(), CString("Summary"));
    EXPECT_EQ(document->GetMethod().entryScope, int(RptMethod::kOneEntry));
    EXPECT_EQ(document->GetMethod().GetEditState(), int(Method::kNewFromTemplate));
}

// Two windows follow each other: the chooser, whose OK leads on to the wizard, and the wizard,
// which is first taken through a template that cannot be built and then back to one that can.
TEST_P(ReportTemplatesTest, TheWizardStartsAnUntitledMethodFromAPageTemplate)
{
    context->GetProject()->options = {5};
    CString untitled;
    untitled.LoadString(PgFactory::kUntitledName);
    dialogs.push_back([](CWnd& modal) {
        auto* chooser = dynamic_cast<CNewDlg*>(&modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->GetDlgItem(IDOK)->IsWindowEnabled());
        EXPECT_TRUE(chooser->IsDlgButtonChecked(IDC_NEW_USE_WIZARD));
        chooser->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    dialogs.push_back([&](CWnd& modal) {
        auto* wizard = dynamic_cast<CPSNewWiz*>(&modal);
        ASSERT_NE(wizard, nullptr);
        CPSNewTemplate& templates = wizard->TemplatePage();
        EXPECT_FALSE(templates.GetDlgItem(IDC_NEW_TEMPLATE_PDA)->IsWindowEnabled()) << "no PDA option";
        EXPECT_TRUE(templates.GetDlgItem(IDC_NEW_TEMPLATE_MS)->IsWindowEnabled());

        // A template this engine cannot lay out: said, and the settings of an empty method, unfinishable.
        templates.CheckRadioButton(IDC_NEW_TEMPLATE_RESULT, IDC_NEW_TEMPLATE_LIGHT_SCATTERING, IDC_NEW_TEMPLATE_MS);
        wizard->PressNext();
        ASSERT_EQ(wizard->GetActivePage(), &wizard->PagePage());
        EXPECT_EQ(boxes, (std::vector<CString>{Resources::string(IDS_NEW_TEMPLATE_NOT_BUILT)}));
        EXPECT_TRUE(wizard->Method().IsEmpty());
        EXPECT_FALSE(wizard->GetDlgItem(ID_WIZFINISH)->IsWindowEnabled());

        // Going back and choosing another template must lift the block, as the enabled Finish
        // button shows further down.
        wizard->PressBack();
        templates.CheckRadioButton(IDC_NEW_TEMPLATE_RESULT, IDC_NEW_TEMPLATE_LIGHT_SCATTERING,
                                   IDC_NEW_TEMPLATE_SUMMARY);
        wizard->PressNext();
        CPSNewMth& settings = wizard->PagePage();
        // The custom paper starts as a letter page.
        auto* paper = dynamic_cast<CComboBox*>(settings.GetDlgItem(IDC_RPT_PAPER));
        // The enumeration value serves as the list index, so the entries of the combo box must
        // stand in the order of the paper kinds. Selecting in code sends no notification, hence
        // the message that follows.
        paper->SetCurSel(RptMethod::kCustom);
        settings.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RPT_PAPER, CBN_SELCHANGE), LPARAM(paper->GetSafeHwnd()));
        EXPECT_EQ(settings.GetDlgItem(IDC_RPT_WIDTH)->GetWindowTextValue(), CString("    8.50\""));
        EXPECT_EQ(settings.GetDlgItem(IDC_RPT_HEIGHT)->GetWindowTextValue(), CString("   11.00\""));
        settings.GetDlgItem(IDC_RPT_MARGIN_LEFT)->SetWindowText("1.25");
        ASSERT_TRUE(wizard->GetDlgItem(ID_WIZFINISH)->IsWindowEnabled());
        wizard->PressFinish();
    });
    view->NewItem();
    EXPECT_TRUE(dialogs.empty());

    const RptMethod& made = document->GetMethod();
    EXPECT_EQ(made.GetName(), untitled);
    EXPECT_EQ(made.entryScope, int(RptMethod::kOneEntry)) << "the summary template";
    EXPECT_EQ(made.paper, int(RptMethod::kCustom));
    // Margins are kept in thousandths of an inch, so the 1.25 typed in the wizard becomes 1250.
    EXPECT_EQ(made.marginLeft, 1250);
    EXPECT_FALSE(made.Groups(RptMethod::kBody).empty());
    // The method made by the wizard counts as an unsaved change, and the pages have to be
    // generated anew for it.
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(document->NeedsGeneration());
}

TEST_P(ReportTemplatesTest, TheChooserOffersAGroupOnlyForAMethodThatMayChange)
{
    // A second view on the same document, standing in for the page. It picks the groups to place
    // out of the update hints and leaves other hints alone. OnDraw is pure virtual in CView and so
    // needs a body.
    struct PlacedSeen : CView
    {
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, uint32_t lHint, CObject* pHint) override
        {
            if (auto* groups = reporthint::kPlaceGroups.Read(lHint, pHint))
                placed = groups->value;
        }
        std::vector<RptGrp> placed;
    };
    PlacedSeen page;
    document->AddView(&page);
    // A new group needs a definition before OK, has no wizard, and reaches the page as a group.
    dialogs.push_back([](CWnd& modal) {
        auto* chooser = dynamic_cast<CNewDlg*>(&modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->IsDlgButtonChecked(IDC_NEW_GROUP)) << "preset to a kind of group";
        EXPECT_TRUE(chooser->GetDlgItem(IDOK)->IsWindowEnabled()) << "the preset kind's definition is chosen";
        EXPECT_FALSE(chooser->GetDlgItem(IDC_NEW_USE_WIZARD)->IsWindowEnabled());
        // Takes the selection away, which for a group disables OK until a definition is chosen
        // again.
        chooser->Tree().SelectItem(nullptr);
        EXPECT_FALSE(chooser->GetDlgItem(IDOK)->IsWindowEnabled());
        // Checking a radio button in code does not tell the dialog, so the click is sent too
        // before OK is looked at.
        chooser->CheckRadioButton(IDC_NEW_METHOD, IDC_NEW_GROUP, IDC_NEW_METHOD);
        chooser->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEW_METHOD, BN_CLICKED), 0);
        EXPECT_TRUE(chooser->GetDlgItem(IDOK)->IsWindowEnabled()) << "a new method needs nothing chosen";
        chooser->CheckRadioButton(IDC_NEW_METHOD, IDC_NEW_GROUP, IDC_NEW_GROUP);
        chooser->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_NEW_GROUP, BN_CLICKED), 0);
        chooser->Tree().SelectItem(chooser->Tree().GetRootItem());
        chooser->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    view->NewItem(RptGrp::kPeakTable);
    EXPECT_TRUE(dialogs.empty());
    ASSERT_EQ(page.placed.size(), 1u);
    // The root item chosen in the dialog stands for the first of the built-in definitions, so a
    // group of that type has to arrive.
    EXPECT_EQ(page.placed[0].type, PgFactory::HostDefs()[0].Type());
    document->RemoveView(&page);

    // A method that may not change: only a new method.
    CNewDlg locked(&parent, RptGrp::kPeakTable, true);
    dialogs.push_back([](CWnd& modal) {
        auto* chooser = dynamic_cast<CNewDlg*>(&modal);
        ASSERT_NE(chooser, nullptr);
        EXPECT_FALSE(chooser->GetDlgItem(IDC_NEW_GROUP)->IsWindowEnabled());
        EXPECT_TRUE(chooser->IsDlgButtonChecked(IDC_NEW_METHOD));
        EXPECT_FALSE(chooser->Tree().IsWindowEnabled());
        chooser->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(locked.DoModal(), IDOK);
    EXPECT_EQ(locked.GetChoice(), int(CNewDlg::kNewMethod));
}

TEST_P(ReportTemplatesTest, ADefinitionDroppedOnTheOtherTreeMovesUnlessThatTreeHoldsItsName)
{
    SqlConnection& shared = *context->Shared();
    // All the definitions are made from this one group, so they differ in nothing but their names.
    const RptGrp table = PgFactory::HostDefs()[6].group;
    for (const char* name : {"Shared peaks", "Both"})
        ASSERT_EQ(DrawDef::FromGroup(name, table).Store(shared), 0);
    // Differs from the shared one in case only. The refused drop below shows that names are
    // compared without regard to case.
    ASSERT_EQ(DrawDef::FromGroup("both", table).Store(*context->Connection()), 0);
    // Reads the stored definitions rather than the trees, to check at the end that the move
    // reached the schemas.
    const auto names = [](SqlConnection& connection) {
        std::vector<DrawDef> all;
        EXPECT_EQ(DrawDef::LoadAll(connection, all), 0);
        std::vector<CString> out;
        for (const DrawDef& definition : all)
            out.push_back(definition.name);
        return out;
    };
    const auto holds = [](CTreeCtrl& tree, const char* name) {
        for (HTREEITEM item = PgFactory::FindNextItem(tree, nullptr); item != nullptr;
             item = PgFactory::FindNextItem(tree, item)) {
            // Items at the root do not count, so only a definition below one of them is found.
            if (tree.GetItemText(item) == CString(name) && tree.GetParentItem(item) != nullptr)
                return true;
        }
        return false;
    };
    dialogs.push_back([&](CWnd& modal) {
        auto* sheet = dynamic_cast<CPSManageDefaults*>(&modal);
        ASSERT_NE(sheet, nullptr);
        CPSDefGrp* page = sheet->GroupsPage();
        ASSERT_TRUE(sheet->SetActivePage(page));
        boxes.clear(); // the templates page may have been shown first
        EXPECT_FALSE(page->AcceptsDropInto(CPSDefGrp::kProject)) << "no drag under way";

        // Refused because the project already holds the name as both. The box gives the name as
        // dropped, and the definition stays where it was.
        EXPECT_FALSE(page->DropDefinition(CPSDefGrp::kProject, DrawDef::FromGroup("Both", table)));
        EXPECT_EQ(boxes, (std::vector<CString>{Resources::format(IDS_DEFGRP_DROP_HAS_NAME, CString("Both"))}));
        EXPECT_TRUE(holds(page->Tree(CPSDefGrp::kShared), "Both"));

        EXPECT_TRUE(page->DropDefinition(CPSDefGrp::kProject, DrawDef::FromGroup("Shared peaks", table)));
        EXPECT_TRUE(holds(page->Tree(CPSDefGrp::kProject), "Shared peaks"));
        // A definition the other tree does not hold is nobody's drag.
        EXPECT_FALSE(page->DropDefinition(CPSDefGrp::kShared, DrawDef::FromGroup("Stray", table)));
        sheet->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    view->ShowDefaults();
    // Shared peaks has left one schema for the other, and the move stands although the sheet was
    // closed with Cancel.
    EXPECT_EQ(names(shared), (std::vector<CString>{"Both"}));
    EXPECT_EQ(names(*context->Connection()), (std::vector<CString>{"both", "Shared peaks"}));
}

KW_MODEL_BACKENDS(ReportTemplatesTest);

} // namespace
