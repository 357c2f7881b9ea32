// Return on a focused check box presses the default button and leaves the box as it was; Space ticks it.
// Return in a message box presses its default answer, also where the box offers no OK.
#include "DialogTestSupport.h"

#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CPropertyPage.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/framework_ids.h>

using namespace dlgtest;

namespace {

class ReturnKeyTest : public DialogTest
{
};

// Remembers the box's state when OK ends the dialog: its controls are gone after DoModal.
class ReturnKeyCheckDialog : public CDialog
{
public:
    ReturnKeyCheckDialog() : CDialog(IDD_FWTEST_EXCHANGE) {}
    UINT checkedAtOk = 2; // neither state: OK never ran

protected:
    void OnOK() override
    {
        checkedAtOk = IsDlgButtonChecked(IDC_FWTEST_ENABLED);
        EndDialog(IDOK);
    }
};

TEST_F(ReturnKeyTest, ReturnOnACheckBoxPressesTheDialogsDefaultButton)
{
    for (const int returnKey : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(returnKey == Qt::Key_Return ? "Return" : "keypad Enter");
        ReturnKeyCheckDialog dialog;
        script([&](CWnd&) {
            CWnd* box = dialog.GetDlgItem(IDC_FWTEST_ENABLED);
            ASSERT_NE(box, nullptr);
            box->SetFocus();
            ASSERT_EQ(CWnd::GetFocus(), box);
            pressKey(*box, Qt::Key_Space);
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_FWTEST_ENABLED), BST_CHECKED) << "Space ticks the box";
            pressKey(*box, returnKey);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.checkedAtOk, BST_CHECKED) << "Return leaves the box as it was";
    }
}

TEST_F(ReturnKeyTest, ReturnOnACheckBoxInAWizardPagePressesNextThenFinish)
{
    CPropertyPage flagPage(IDD_FWTEST_PAGE2);
    CPropertyPage lastPage(IDD_FWTEST_PAGE3);
    CPropertySheet sheet("Purge");
    sheet.AddPage(&flagPage);
    sheet.AddPage(&lastPage);
    sheet.SetWizardMode();
    script([&](CWnd&) {
        CWnd* box = flagPage.GetDlgItem(IDC_FWTEST_PAGE_FLAG);
        ASSERT_NE(box, nullptr);
        box->SetFocus();
        ASSERT_EQ(CWnd::GetFocus(), box);
        pressKey(*box, Qt::Key_Space);
        EXPECT_EQ(flagPage.IsDlgButtonChecked(IDC_FWTEST_PAGE_FLAG), BST_CHECKED) << "Space ticks the box";
        pressKey(*box, Qt::Key_Space);
        EXPECT_EQ(flagPage.IsDlgButtonChecked(IDC_FWTEST_PAGE_FLAG), BST_UNCHECKED) << "and clears it again";

        pressKey(*box, Qt::Key_Return);
        EXPECT_EQ(sheet.GetActiveIndex(), 1) << "Return presses Next";
        EXPECT_EQ(flagPage.IsDlgButtonChecked(IDC_FWTEST_PAGE_FLAG), BST_UNCHECKED) << "and leaves the box";

        // Back on the page with the box ticked, Finish is the default button.
        sheet.SetActivePage(0);
        sheet.SetWizardButtons(PSWIZB_FINISH);
        box->SetFocus();
        pressKey(*box, Qt::Key_Space);
        pressKey(*box, Qt::Key_Return);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
}

// The last page of a wizard turns Next into Finish as it shows.
class ReturnKeyLastPage : public CPropertyPage
{
public:
    ReturnKeyLastPage() : CPropertyPage(IDD_FWTEST_PAGE2) {}
    BOOL OnSetActive() override
    {
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
};

// A page that works before it lets the person on (one that connects first) greys its buttons meanwhile,
// which takes the keyboard off them: each page after it still takes Return.
TEST_F(ReturnKeyTest, ReturnGoesOnThroughTheWizardAfterAPageGreyedItsButtons)
{
    CPropertyPage working(IDD_FWTEST_PAGE3);
    CPropertyPage prompt(IDD_FWTEST_PAGE3);
    ReturnKeyLastPage last;
    CPropertySheet sheet("Configure");
    sheet.AddPage(&working);
    sheet.AddPage(&prompt);
    sheet.AddPage(&last);
    sheet.SetWizardMode();
    script([&](CWnd&) {
        CWnd* next = sheet.GetDlgItem(ID_WIZNEXT);
        CWnd* cancel = sheet.GetDlgItem(IDCANCEL);
        next->SetFocus();
        next->EnableWindow(FALSE);
        cancel->EnableWindow(FALSE);
        next->EnableWindow(TRUE);
        cancel->EnableWindow(TRUE);
        sheet.PressNext();
        ASSERT_EQ(sheet.GetActiveIndex(), 1);
        CWnd* focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr) << "the keyboard stays with the wizard";
        EXPECT_EQ(focus, next) << "a page without fields gives it to the default button";
        pressKey(*focus, Qt::Key_Return);
        ASSERT_EQ(sheet.GetActiveIndex(), 2) << "Return presses Next";
        focus = CWnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus, last.GetDlgItem(IDC_FWTEST_PAGE_FLAG)) << "a page with fields gives it to the first";
        pressKey(*focus, Qt::Key_Return);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH) << "Return presses Finish, which took Next's place";
}

TEST_F(ReturnKeyTest, ReturnInAMessageBoxPressesItsDefaultAnswer)
{
    const struct
    {
        UINT type;
        int answer;
    } cases[] = {{MB_YESNO, IDYES}, {MB_YESNO | MB_DEFBUTTON2, IDNO}, {MB_OKCANCEL, IDOK}, {MB_OK, IDOK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The box's buttons post their answer, as a click does.
        AfxSetModalHook([](CWnd& box) {
            pressKey(box, Qt::Key_Return);
            FrameworkClock::instance().deliverPosted();
        });
        EXPECT_EQ(AfxMessageBox("Set the pumps back?", c.type), c.answer);
    }
}

} // namespace
