// Modal loops: DoModal disables the owner and runs the test's script inside the loop after OnInitDialog;
// message boxes from string resources with checked arguments.
#include "UiTestSupport.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDialog.h>
#include <resources/common_ids.h>

using namespace uitest;

namespace {

class PollingDialog : public CDialog
{
public:
    explicit PollingDialog(CWnd* parent) : CDialog(0, parent) {}
    bool initialised = false;
    int polls = 0;
    std::vector<int> posted;

protected:
    BOOL OnInitDialog() override
    {
        initialised = true;
        SetTimer(100, 5000);
        return TRUE;
    }
    void OnTimer(UINT_PTR) override { ++polls; }
    LRESULT OnStep(WPARAM wParam, LPARAM)
    {
        posted.push_back(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PollingDialog, CDialog)
ON_MESSAGE(WM_USER + 1, &PollingDialog::OnStep)
END_MESSAGE_MAP()

class ModalTest : public UiTest
{
};

TEST_F(ModalTest, ScriptRunsInsideTheLoopAfterInitDialog)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
    owner.ShowWindow(SW_SHOW);
    PollingDialog dlg(&owner);
    bool sawInit = false;
    bool ownerDisabled = false;
    bool visible = false;
    AfxSetModalHook([&](CWnd& modal) {
        ASSERT_EQ(&modal, &dlg);
        sawInit = dlg.initialised;
        ownerDisabled = !owner.IsWindowEnabled();
        visible = dlg.IsWindowVisible();
        dlg.PostMessage(WM_USER + 1, 1);
        dlg.PostMessage(WM_USER + 1, 2);
        FrameworkClock::instance().advance(10000); // two polls, and the posted messages
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(sawInit);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(visible);
    EXPECT_EQ(dlg.polls, 2);
    EXPECT_EQ(dlg.posted, (std::vector<int>{1, 2}));
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr); // the window is gone; the object is the caller's
}

TEST_F(ModalTest, AScriptThatLeavesTheDialogOpenCancelsIt)
{
    CDialog dlg;
    AfxSetModalHook([](CWnd&) {});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ModalTest, MessageBoxesFromStringResources)
{
    CString text;
    UINT help = 0;
    std::vector<int> buttons;
    AfxSetModalHook([&](CWnd& modal) {
        auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
        text = box.GetText();
        help = box.GetHelpID();
        buttons = box.GetButtons();
        EXPECT_FALSE(box.Answer(IDOK)); // not one of its buttons
        box.Answer(IDNO);
    });
    EXPECT_EQ(AfxMessageBoxFormat(IDS_INTEGER_OUT_OF_RANGE, MB_YESNO, static_cast<UINT>(-1), 1, 10), IDNO);
    EXPECT_EQ(text, "Enter a whole number from 1 to 10.");
    EXPECT_EQ(help, 1100u);
    EXPECT_EQ(buttons, (std::vector<int>{IDYES, IDNO}));
    // Arguments that do not fit the format show the raw text rather than garbage.
    AfxMessageBoxFormat(IDS_INTEGER_OUT_OF_RANGE, MB_YESNO, 6210, "one");
    EXPECT_EQ(text, "Enter a whole number from %d to %d.");
    EXPECT_EQ(help, 6210u);
    EXPECT_EQ(AfxMessageBox(AFX_IDS_IDLEMESSAGE, MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(text, "Ready");
    EXPECT_EQ(buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
}

} // namespace
