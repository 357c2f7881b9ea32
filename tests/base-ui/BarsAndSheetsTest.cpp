// Sheets that carry their own buttons hide the standard ones; resizable dialog bars stretch along
// their edge but never below their smallest length; a context menu takes another menu's entries.
#include "BaseUiTest.h"

#include <base/ui/MDialog.h>
#include <base/ui/MDialogBar.h>
#include <base/ui/MPopupMenu.h>
#include <base/ui/MPropertyPage.h>
#include <base/ui/MPropertySheet.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CFrameWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>
#include <resources/framework_ids.h>
#include <resources/handoff_ids.h>

namespace {

class BarsAndSheetsTest : public ::testing::Test, protected uitest::BaseUiTest
{
protected:
    void SetUp() override { setUpUi(); }
    void TearDown() override { tearDownUi(); }
};

TEST_F(BarsAndSheetsTest, ASheetWithItsOwnButtonsHidesTheStandardOnes)
{
    // Each pass builds its own sheet and page, because HideStandardButtons has to be set before
    // DoModal creates the buttons.
    for (const BOOL hide : {FALSE, TRUE}) {
        MPropertySheet sheet("Export");
        MPropertyPage page(IDD_FWTEST_PAGE1);
        sheet.AddPage(&page);
        sheet.HideStandardButtons(hide);
        bool okShown = !hide;
        script([&](CWnd& modal) {
            CWnd* ok = modal.GetDlgItem(IDOK);
            // A button that is missing, hidden or disabled counts as not shown, so the test does
            // not depend on which way the sheet takes it out of use.
            okShown = ok != nullptr && ok->IsWindowVisible() && ok->IsWindowEnabled();
            EXPECT_EQ(page.GetMSheet(), &sheet);
            sheet.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(okShown, !hide);
    }
}

TEST_F(BarsAndSheetsTest, AResizableDialogBarStretchesAlongItsEdgeOnly)
{
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600)));
    MDialogBar bar;
    ASSERT_TRUE(bar.Create(frame, IDD_BASEUI_TEST_FIELDS, CBRS_TOP | WS_VISIBLE, 59510));
    const CSize fixed = bar.CalcDynamicLayout(500, LM_HORZ);
    EXPECT_EQ(fixed, bar.m_sizeDefault) << "a bar that is not resizable keeps its template's size";
    // The first extent is the smallest length along the edge. A request of 500 lies above 150 and
    // is granted, a request of 40 is raised to 150, and the height stays that of the template both
    // times.
    bar.SetResizable(TRUE, CSize(150, 0));
    EXPECT_EQ(bar.CalcDynamicLayout(500, LM_HORZ), CSize(500, bar.m_sizeDefault.cy));
    EXPECT_EQ(bar.CalcDynamicLayout(40, LM_HORZ), CSize(150, bar.m_sizeDefault.cy));
    // A length of -1 names no width, so the default size comes back even for a resizable bar.
    EXPECT_EQ(bar.CalcDynamicLayout(-1, LM_HORZ), bar.m_sizeDefault);
    // The frame was made with new and is given up through DestroyWindow, not delete, while the bar
    // on the stack still exists.
    frame->DestroyWindow();
}

} // namespace

namespace {

class ModelessDialog : public MDialog
{
public:
    int value = 4;

protected:
    // One call serves both directions: the 4 goes into the control on creation, and OK reads the
    // control's text back into value.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_BASEUI_TEST_COUNT, value); }
};

TEST_F(BarsAndSheetsTest, AModelessDialogTakesItsValuesAndHidesOnOk)
{
    ModelessDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_BASEUI_TEST_FIELDS));
    EXPECT_TRUE(dialog.IsModeless());
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.SetDlgItemText(IDC_BASEUI_TEST_COUNT, "12");
    press(dialog, IDOK);
    EXPECT_EQ(dialog.value, 12);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_NE(dialog.m_hWnd, nullptr) << "hidden, not destroyed: its owner shows it again";

    // A refused value keeps it open.
    dialog.ShowWindow(SW_SHOW);
    dialog.SetDlgItemText(IDC_BASEUI_TEST_COUNT, "many");
    // The script does nothing, but installing it sets the hook that answers the refusal's message
    // box and records its text.
    script([](CWnd&) {});
    press(dialog, IDOK);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(dialog.IsWindowVisible());
    EXPECT_EQ(dialog.value, 12);
    dialog.DestroyWindow();
}

// A context menu from the resources with another menu's entries behind its own, greyed ones staying
// greyed; the command the person picks comes back, a greyed one cannot be picked.
TEST_F(BarsAndSheetsTest, APopupMenuTakesAnotherMenusEntriesAndAnswersTheChosenCommand)
{
    MPopupMenu missing;
    EXPECT_FALSE(missing.LoadMenu(1));
    EXPECT_EQ(missing.Track(CPoint(0, 0), nullptr), 0u);

    MPopupMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_SELECTION_POPUP));
    // The resource menu's own length is the base of the positions below, so entries added to the
    // resource do not break them.
    const UINT own = menu.Menu().GetMenuItemCount();
    CMenu more;
    ASSERT_TRUE(more.CreatePopupMenu());
    more.AppendMenu(MF_SEPARATOR);
    more.AppendMenu(MF_STRING, 901, "&Copy");
    more.AppendMenu(MF_STRING | MF_GRAYED, 902, "&Paste");
    CMenu below;
    ASSERT_TRUE(below.CreatePopupMenu());
    below.AppendMenu(MF_STRING, 903, "Deeper");
    // Detach hands the submenu's handle over to the menu that now holds it; otherwise the local
    // object would destroy it at the end of the test.
    more.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(below.Detach()), "&More");
    menu += more;
    CMenu& popup = menu.Menu();
    // Separator, Copy, Paste and the submenu make the four added entries, at own to own + 3.
    ASSERT_EQ(popup.GetMenuItemCount(), own + 4);
    EXPECT_EQ(popup.GetMenuItemID(int(own)), 0u);
    EXPECT_EQ(popup.GetMenuItemID(int(own) + 1), 901u);
    EXPECT_EQ(popup.GetMenuString(own + 2, MF_BYPOSITION), CString("&Paste"));
    EXPECT_NE(popup.GetMenuState(902, MF_BYCOMMAND) & MF_GRAYED, 0u);
    ASSERT_NE(popup.GetSubMenu(int(own) + 3), nullptr);
    EXPECT_EQ(popup.GetSubMenu(int(own) + 3)->GetMenuItemID(0), 903u);

    EXPECT_TRUE(menu.DeleteMenu(ID_PROJECT_COMPARE));
    EXPECT_FALSE(menu.DeleteMenu(ID_PROJECT_COMPARE));
    UINT pick = 901;
    // The hook holds pick by reference, so assigning 902 later changes its answer without a new
    // hook. It must be removed before pick goes out of scope.
    AfxSetPopupMenuHook([&pick](CMenu&) { return pick; });
    EXPECT_EQ(menu.Track(CPoint(10, 10), nullptr), 901u);
    pick = 902;
    // Choosing the greyed entry gives 0, the same answer as a menu that was not loaded.
    EXPECT_EQ(menu.Track(CPoint(10, 10), nullptr), 0u);
    AfxSetPopupMenuHook({});
}

} // namespace
