// The working window: up while work runs, with the wait cursor, a message and optional progress.
#include <dialogs/WorkingDialog.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <resources/common_ids.h>

namespace {

// Checks that a WorkingDialog holds the wait cursor while its window is up and shows a message
// and, on request, a progress bar. The cursor count must return to its earlier value whether the
// window ends with the object or through DestroyWindow.
class WorkingDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        app = new CWinApp("KestrawnDialogTests");
    }
    void TearDown() override
    {
        FrameworkClock::instance().deliverPosted();
        delete app;
    }
    CWinApp* app = nullptr;
};

TEST_F(WorkingDialogTest, HoldsTheWaitCursorWhileUpAndShowsProgress)
{
    // The count belongs to the whole application, so the tests compare with its earlier value
    // instead of with zero.
    const int before = CWinApp::WaitCursorCount();
    {
        // The inner block ends the dialog's life, so the count checked after it shows what the
        // destructor released.
        WorkingDialog working;
        ASSERT_TRUE(working.Create("Copying sample sets...", true));
        EXPECT_TRUE(working.IsWindowVisible());
        EXPECT_EQ(CWinApp::WaitCursorCount(), before + 1);
        EXPECT_EQ(working.GetMessage(), "Copying sample sets...");
        working.SetMessage("Copying 2 of 4");
        working.SetProgress(2, 4);
        EXPECT_EQ(working.GetMessage(), "Copying 2 of 4");
        ASSERT_NE(working.GetProgress(), nullptr);
        EXPECT_EQ(working.GetProgress()->GetPos(), 2);
        // Escape does not take the window away from the work.
        working.SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(working.IsWindowVisible());
    }
    EXPECT_EQ(CWinApp::WaitCursorCount(), before);
}

TEST_F(WorkingDialogTest, WithoutProgressHasNoBarAndEndsTheCursorWhenDestroyed)
{
    const int before = CWinApp::WaitCursorCount();
    WorkingDialog working;
    ASSERT_TRUE(working.Create("Connecting..."));
    EXPECT_EQ(working.GetProgress(), nullptr);
    working.SetProgress(1, 2); // nothing to move, nothing breaks
    working.DestroyWindow();
    // The object is still alive here, so DestroyWindow itself must have released the cursor.
    EXPECT_EQ(CWinApp::WaitCursorCount(), before);
}

} // namespace
