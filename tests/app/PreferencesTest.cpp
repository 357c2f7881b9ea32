// The preferences sheet and the stored preferences record.
#include "AppTestSupport.h"

#include <app/TolvanePrefSheet.h>
#include <base/data/Pref.h>
#include <framework/core/CArchive.h>
#include <framework/ui/drawing/CPageSetup.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CPageSetupDialog.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <framework/ui/windows/ModalHook.h>
#include <report/CRptDoc.h>
#include <resources/app_ids.h>
#include <resources/common_ids.h>
#include <resources/framework_ids.h>

namespace {

// Follows preferences and page setup from the dialogs into the application and into storage.
// Changes are made either on the real sheet, driven from inside a modal hook, or by handing a
// changed record to ApplyPreferences; the stored record is then loaded afresh and checked. The
// page setup tests look at how the report's method, its overrides and the user's choice reach the
// application's setup and return to the report. The rules for the last action need no shell and
// are tested without the fixture.
class PreferencesTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        LogOn();
        CreateShell();
    }
    CAppPreferences storedRecord()
    {
        CAppPreferences read;
        // Zero means the record was found and read. The check is not fatal because a function that
        // returns a value cannot use ASSERT; after a failure the caller still gets a record.
        EXPECT_EQ(Pref::Load(CAppPreferences::Owner, CAppPreferences::Name,
                             [&](CArchive& ar) { read.Serialize(ar); }),
                  0);
        return read;
    }
    // SetCheck changes the button's state without notifying its parent, so the page is sent the
    // click message separately. Either half alone would leave the button and the page out of step.
    static void click(CWnd& page, UINT id)
    {
        static_cast<CButton*>(page.GetDlgItem(id))->SetCheck(1);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
};

TEST_F(PreferencesTest, ApplyingOnePageSendsTheWholeRecordAndTheProcessingChangeIsAnnouncedOnce)
{
    // Set beforehand so that the clearing checked at the end can be seen.
    app->m_preferences.companion = true;
    int messages = 0;
    AfxSetModalHook([&](CWnd& modal) {
        // The hook is entered again while it is still running: pressing Apply raises the message
        // box, which arrives here as a second modal window. Message boxes must therefore be sorted
        // out before the cast to a property sheet.
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            ++messages;
            box->Answer(IDOK);
            return;
        }
        auto& sheet = static_cast<CPropertySheet&>(modal);
        // A choice on the processing page, then Apply on the acquisition page.
        sheet.SetActivePage(2);
        click(*sheet.GetActivePage(), IDC_PREF_PROCESSING_GPC);
        sheet.SetActivePage(1);
        CWnd& acquisition = *sheet.GetActivePage();
        EXPECT_FALSE(acquisition.GetDlgItem(IDC_PREF_AFTER_RUN_REPORT)->IsWindowEnabled())
            << "no report window to preview in yet";
        CString why;
        acquisition.GetDlgItemText(IDC_PREF_AFTER_RUN_REPORT_WHY, why);
        EXPECT_FALSE(why.IsEmpty()) << "the page says why";
        click(acquisition, IDC_PREF_AFTER_RUN_REVIEW);
        sheet.PressApply();
        // Cancel after Apply must neither undo the applied record nor announce the change a second
        // time.
        sheet.EndDialog(IDCANCEL);
    });
    app->OnPreferences();
    EXPECT_EQ(messages, 1);
    EXPECT_EQ(app->m_preferences.acquisitionMode, 1);
    EXPECT_EQ(app->m_preferences.acquisitionChoice, CAppPreferences::AfterRunReview);
    // The general page's exchange clears the companion flag even though it only filled its check box.
    EXPECT_FALSE(app->m_preferences.companion);

    const CAppPreferences stored = storedRecord();
    // Compares the whole record, so a field that was changed in memory but not saved would show
    // up.
    EXPECT_EQ(stored, app->m_preferences);
    EXPECT_EQ(stored.userName, "chem");
    EXPECT_EQ(stored.projectName, "DEMO");
}

TEST_F(PreferencesTest, ChangingSomethingElseShowsNoMessage)
{
    int messages = 0;
    AfxSetModalHook([&](CWnd&) { ++messages; });
    // The edit is made on a copy, so the application still holds the old values when
    // ApplyPreferences receives the new ones.
    CAppPreferences changed = app->m_preferences;
    changed.general = true;
    app->ApplyPreferences(changed);
    EXPECT_EQ(messages, 0);
    EXPECT_TRUE(storedRecord().general);
}

TEST_F(PreferencesTest, TheReportPageSetupFollowsTheReportMethodUnlessOverridden)
{
    CRptDoc report;
    // Each row gives a method's paper kind and rotation, then the expected printer values. Kind 3
    // without rotation, for example, becomes paper 9, which is DMPAPER_A4, and orientation 1,
    // portrait; a rotated method gives orientation 2, landscape.
    const struct
    {
        int kind;
        bool rotated;
        short paper;
        short orientation;
    } cases[] = {{0, false, 1, 1}, {1, true, 5, 2}, {2, false, 3, 1}, {3, false, 9, 1}, {4, true, 8, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        report.methodPaperKind = c.kind;
        report.methodRotated = c.rotated;
        app->ApplyReportPageSetup(&report);
        EXPECT_EQ(app->GetPageSetup().m_nPaperSize, c.paper);
        EXPECT_EQ(app->GetPageSetup().m_nOrientation, c.orientation);
    }
    // An unknown paper kind keeps the printer's paper; overrides win over the method.
    report.methodPaperKind = 7;
    app->ApplyReportPageSetup(&report);
    // The 8 is left from the last row of the table, kind 4, so this check depends on running
    // straight after the loop.
    EXPECT_EQ(app->GetPageSetup().m_nPaperSize, 8);
    report.overridePaperSize = true;
    report.paperSizeOverride = 9;
    report.overrideOrientation = true;
    // Portrait goes against the method, which is still rotated from the last row, so the override
    // must really win.
    report.orientationOverride = 1;
    app->ApplyReportPageSetup(&report);
    // Copies the application's setup back into the report, so the two checks below cover both
    // directions.
    app->ReadPrinterPageSetup(&report);
    EXPECT_EQ(report.paperSize, 9);
    EXPECT_EQ(report.orientation, 1);
}

TEST_F(PreferencesTest, PageSetupInTheReportWindowOpensOnTheReportsPageAndTheReportKeepsTheChoice)
{
    ASSERT_NE(app->m_pReportTemplate->OpenDocumentFile(nullptr), nullptr) << "the report window";
    Deliver();
    CRptDoc* report = app->GetReportDocument();
    ASSERT_NE(report, nullptr);
    report->methodRotated = true;
    report->methodPaperKind = 3;
    // Zero is neither of the expected values, so the checks fail if the dialog never opens.
    short shownOrientation = 0;
    short shownPaper = 0;
    AfxSetModalHook([&](CWnd& modal) {
        ASSERT_NE(dynamic_cast<CPageSetupDialog*>(&modal), nullptr);
        // Read while the dialog is open, which shows that the report's page was applied before the
        // user sees it.
        shownOrientation = app->GetPageSetup().m_nOrientation;
        shownPaper = app->GetPageSetup().m_nPaperSize;
        // SetCheck on one radio button does not clear its neighbour, so landscape is switched off
        // by hand first.
        static_cast<CButton*>(modal.GetDlgItem(IDC_PAGESETUP_LANDSCAPE))->SetCheck(0);
        click(modal, IDC_PAGESETUP_PORTRAIT);
        modal.SendMessage(WM_COMMAND, IDOK, 0);
    });
    frame->SendMessage(WM_COMMAND, ID_FILE_PAGE_SETUP, 0);
    EXPECT_EQ(shownOrientation, DMORIENT_LANDSCAPE) << "the report method's page";
    EXPECT_EQ(shownPaper, DMPAPER_A4);
    EXPECT_EQ(report->orientation, DMORIENT_PORTRAIT) << "what the user chose";
    // The paper was not touched in the dialog, so the method's A4 has to come through unchanged.
    EXPECT_EQ(report->paperSize, DMPAPER_A4);
}

TEST(LastActionTest, OnlyRealNamesAndKnownKindsChangeTheAction)
{
    LastAction action;
    action.Set(LastAction::RunSampleSetMethod, "Assay 3");
    EXPECT_EQ(action.GetKind(), LastAction::RunSampleSetMethod);
    // Four calls that must be ignored: the placeholder name, an empty name, a null name, and an
    // unknown kind with a usable name. After each one both the kind and the name from the first
    // call are still there.
    for (const auto& [kind, name] :
         std::initializer_list<std::pair<int, const char*>>{{LastAction::RunSampleSetMethod, "Untitled"},
                                                            {LastAction::RunWizard, ""},
                                                            {LastAction::RunWizard, nullptr},
                                                            {5, "x"}}) {
        action.Set(kind, name);
        EXPECT_EQ(action.GetKind(), LastAction::RunSampleSetMethod);
        EXPECT_EQ(action.GetName(), "Assay 3");
    }
    // This kind is accepted but keeps no name, so the earlier one is cleared as well.
    action.Set(LastAction::SingleInjection, "ignored");
    EXPECT_EQ(action.GetKind(), LastAction::SingleInjection);
    EXPECT_TRUE(action.GetName().IsEmpty());
}

} // namespace
