// Property sheets with Apply, and wizards stepping past a page that refuses to be shown and putting the
// keyboard where Return steps on.
#include "DialogTestSupport.h"

#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CPropertyPage.h>
#include <framework/ui/windows/CPropertySheet.h>
#include <framework/ui/windows/CTabCtrl.h>
#include <QTabBar>
#include <resources/framework_ids.h>

using namespace dlgtest;

namespace {

// Drives property sheets and wizards with small pages that record what the sheet asks of them and
// answer as the test has set them. Each test adds its pages, hands the steps to script and then
// calls DoModal, during which they run against the live controls; what must outlast the dialog is
// kept in page members and checked afterwards. In a wizard each page sets the buttons as it
// becomes active, so which of Back, Next and Finish can be used follows from the page shown.
class ValuePage : public CPropertyPage
{
public:
    ValuePage() : CPropertyPage(IDD_FWTEST_PAGE1) {}
    int value = 4;
    int applies = 0;
    // OnWizardNext returns this as it stands: 0 goes on to the following page, -1 stays, and a
    // page's dialog id goes to that page.
    LRESULT nextAnswer = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_FWTEST_PAGE_VALUE, value);
        // Has to follow DDX_Text, because it checks the number that call has just read from the
        // field. A 12 lies outside 0 to 9, and the failed check keeps the page up.
        DDV_MinMaxInt(pDX, value, 0, 9);
    }
    BOOL OnApply() override
    {
        ++applies;
        return CPropertyPage::OnApply();
    }
    LRESULT OnWizardNext() override { return nextAnswer; }
    BOOL OnSetActive() override
    {
        // The page is used in a tab sheet as well as in a wizard, and only the wizard has these
        // buttons. Back is left out because the tests put this page first.
        if (GetSheet()->IsWizard()) {
            GetSheet()->SetWizardButtons(PSWIZB_NEXT);
        }
        return TRUE;
    }
};

class FlagPage : public CPropertyPage
{
public:
    FlagPage() : CPropertyPage(IDD_FWTEST_PAGE2) {}
    bool refuse = false;
    int activations = 0;

protected:
    BOOL OnSetActive() override
    {
        // Counted before the refusal, so this is how often the sheet asked the page, not how often
        // it was shown.
        ++activations;
        if (refuse) {
            return FALSE;
        }
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        return TRUE;
    }
};

class LastPage : public CPropertyPage
{
public:
    LastPage() : CPropertyPage(IDD_FWTEST_PAGE3) {}
    bool finished = false;

protected:
    BOOL OnSetActive() override
    {
        GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return TRUE;
    }
    BOOL OnWizardFinish() override
    {
        finished = true;
        return TRUE;
    }
};

class SheetTest : public DialogTest
{
};

TEST_F(SheetTest, TabSheetAppliesModifiedPagesAndKeepsABadPageUp)
{
    ValuePage first;
    FlagPage second;
    CPropertySheet sheet("Settings");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    script([&](CWnd& modal) {
        ASSERT_EQ(&modal, &sheet);
        EXPECT_EQ(sheet.GetActivePage(), &first);
        EXPECT_EQ(sheet.GetTabControl()->GetItemCount(), 2);
        EXPECT_EQ(sheet.GetTabControl()->GetItemText(1), "Second");
        CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
        ASSERT_NE(apply, nullptr);
        EXPECT_FALSE(apply->IsWindowEnabled());
        first.SetDlgItemText(IDC_FWTEST_PAGE_VALUE, "7");
        first.SetModified();
        EXPECT_TRUE(apply->IsWindowEnabled());
        // Sends what a click on Apply would send. The sheet reads the 7 into value and calls
        // OnApply, after which nothing is modified and the button greys again.
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_APPLY_NOW, BN_CLICKED), 0);
        EXPECT_EQ(first.value, 7);
        EXPECT_EQ(first.applies, 1);
        EXPECT_FALSE(apply->IsWindowEnabled());

        // The user picks the second tab while the first holds a bad value: the first stays.
        first.SetDlgItemText(IDC_FWTEST_PAGE_VALUE, "12");
        // Moving the Qt tab bar stands for the user's click. By then the bar already shows tab 1,
        // so on refusal the sheet must put the tab back to 0 as well as keep the page.
        static_cast<QTabBar*>(sheet.GetTabControl()->GetWidget())->setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActivePage(), &first);
        EXPECT_EQ(sheet.GetTabControl()->GetCurSel(), 0);
        EXPECT_EQ(CWnd::GetFocus(), first.GetDlgItem(IDC_FWTEST_PAGE_VALUE));
        first.SetDlgItemText(IDC_FWTEST_PAGE_VALUE, "5");
        static_cast<QTabBar*>(sheet.GetTabControl()->GetWidget())->setCurrentIndex(1);
        EXPECT_EQ(sheet.GetActivePage(), &second);
        EXPECT_FALSE(first.IsWindowVisible());
        EXPECT_TRUE(second.IsWindowVisible());
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // Just one message, from the 12; the 7 and the 5 both pass the check.
    EXPECT_EQ(boxes, std::vector<std::string>{"Enter a whole number from 0 to 9."});
    EXPECT_EQ(first.value, 5);
    // One from Apply with 7 and one from OK with 5. OK reaches the first page although the second
    // is showing.
    EXPECT_EQ(first.applies, 2);
}

TEST_F(SheetTest, WizardSkipsARefusingPageBothWaysAndFinishes)
{
    ValuePage first;
    FlagPage second;
    LastPage third;
    second.refuse = true;
    CPropertySheet sheet("Purge");
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    sheet.SetWizardMode();
    std::vector<int> visited;
    script([&](CWnd&) {
        EXPECT_EQ(sheet.GetDlgItem(AFX_IDC_TAB_CONTROL), nullptr);
        EXPECT_FALSE(sheet.GetDlgItem(ID_WIZBACK)->IsWindowEnabled());
        EXPECT_FALSE(sheet.GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
        visited.push_back(sheet.GetActiveIndex());
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), 0);
        visited.push_back(sheet.GetActiveIndex());
        EXPECT_TRUE(sheet.GetDlgItem(ID_WIZFINISH)->IsWindowVisible());
        EXPECT_FALSE(sheet.GetDlgItem(ID_WIZNEXT)->IsWindowVisible());
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZBACK, BN_CLICKED), 0);
        visited.push_back(sheet.GetActiveIndex());
        // Once the page accepts, Next shows it; a page may also answer "stay" or name a page.
        second.refuse = false;
        first.nextAnswer = -1;
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), 0);
        visited.push_back(sheet.GetActiveIndex());
        // Naming the last page jumps from index 0 to 2 without asking the second page, so
        // activations does not rise here.
        first.nextAnswer = IDD_FWTEST_PAGE3;
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZNEXT, BN_CLICKED), 0);
        visited.push_back(sheet.GetActiveIndex());
        sheet.SendMessage(WM_COMMAND, MAKEWPARAM(ID_WIZBACK, BN_CLICKED), 0);
        visited.push_back(sheet.GetActiveIndex());
        // Back has ended on the second page, which offers no Finish, so the last page is brought
        // up before Return is pressed on that button.
        sheet.SetActivePage(2);
        pressKey(*sheet.GetDlgItem(ID_WIZFINISH), Qt::Key_Return);
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    // Start at 0, Next past the refusing page to 2, Back past it to 0, stay at 0 on the answer -1,
    // jump to 2 by id, then Back to 1, which now accepts.
    EXPECT_EQ(visited, (std::vector<int>{0, 2, 0, 0, 2, 1}));
    // Asked on the first Next, on the first Back and on the last Back.
    EXPECT_EQ(second.activations, 3);
    EXPECT_TRUE(third.finished);
}

// A wizard page without a field of its own leaves the keyboard on the default button, so Return where the
// keyboard is finishes, whether the sheet opens on that page or a page with a field came before it.
TEST_F(SheetTest, ReturnOnAWizardPageWithoutFieldsPressesTheDefaultButton)
{
    for (const bool flagPageFirst : {false, true}) {
        SCOPED_TRACE(flagPageFirst ? "after a page with a field" : "the only page");
        // Pages and sheet are built anew for each round, so finished starts out false both times.
        FlagPage first;
        LastPage last;
        CPropertySheet sheet("Purge");
        if (flagPageFirst) {
            sheet.AddPage(&first);
        }
        sheet.AddPage(&last);
        sheet.SetWizardMode();
        script([&](CWnd&) {
            if (flagPageFirst) {
                // FlagPage has a check box, so the keyboard starts there and not on a button;
                // Return must still reach Next.
                ASSERT_EQ(CWnd::GetFocus(), first.GetDlgItem(IDC_FWTEST_PAGE_FLAG)) << "the page's field";
                pressKey(*CWnd::GetFocus(), Qt::Key_Return);
                ASSERT_EQ(sheet.GetActivePage(), &last) << "Return presses Next";
            }
            ASSERT_EQ(CWnd::GetFocus(), sheet.GetDlgItem(ID_WIZFINISH));
            pressKey(*CWnd::GetFocus(), Qt::Key_Return);
        });
        EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
        EXPECT_TRUE(last.finished);
    }
}

TEST_F(SheetTest, WizardCancelEndsWithCancel)
{
    ValuePage first;
    CPropertySheet sheet("Purge");
    sheet.AddPage(&first);
    sheet.SetWizardMode();
    // Escape is pressed in the page's field, not on the sheet, and must still end the whole
    // wizard.
    script([&](CWnd&) { pressKey(*first.GetDlgItem(IDC_FWTEST_PAGE_VALUE), Qt::Key_Escape); });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

} // namespace
