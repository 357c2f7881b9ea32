// Printing from the review window: Ctrl+P opens the print dialog and File > Page Setup the page-setup
// dialog, each cancelled through the modal hook.
#include "AppTestSupport.h"

#include <QKeySequence>
#include <QShortcut>
#include <framework/ui/windows/CDocTemplate.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/CPageSetupDialog.h>
#include <framework/ui/windows/CPrintDialog.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/common_ids.h>
#include <review/views/CChromView.h>
#include <review/views/ExtractFrame.h>
#include <string>
#include <vector>

namespace {

class ReviewPrintTest : public apptest::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartWithReview());
        ASSERT_TRUE(frame->OnReviewWindow());
        ASSERT_TRUE(frame->MDIGetActive()->IsKindOf(RUNTIME_CLASS(ExtractFrame)));
        ASSERT_TRUE(frame->MDIGetActive()->GetActiveView()->IsKindOf(RUNTIME_CLASS(CChromView)));
        // Every dialog is named and cancelled, as a user pressing Escape would.
        AfxSetModalHook([this](CWnd& modal) {
            opened.push_back(modal.GetRuntimeClass()->m_lpszClassName);
            modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        AppTest::TearDown();
    }
    // Presses a shortcut of the main frame as the keyboard does.
    void pressShortcut(const char* keys)
    {
        for (QShortcut* shortcut : frame->GetWidget()->findChildren<QShortcut*>()) {
            if (shortcut->isEnabled() && shortcut->key() == QKeySequence(QString::fromLatin1(keys))) {
                emit shortcut->activated();
                return;
            }
        }
        ADD_FAILURE() << "no shortcut " << keys;
    }

    std::vector<std::string> opened;
};

TEST_F(ReviewPrintTest, CtrlPOpensThePrintDialogAndPageSetupItsOwn)
{
    pressShortcut("Ctrl+P");
    EXPECT_EQ(opened, (std::vector<std::string>{"CPrintDialog"}));

    // The review window's File menu reaches page setup by its access key U.
    const CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetMenuString(ID_FILE_PAGE_SETUP, MF_BYCOMMAND), "Page Set&up...");
    frame->SendMessage(WM_COMMAND, ID_FILE_PAGE_SETUP, 0);
    EXPECT_EQ(opened, (std::vector<std::string>{"CPrintDialog", "CPageSetupDialog"}));
}

} // namespace
