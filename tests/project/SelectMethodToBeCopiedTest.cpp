// The question about a copied method whose name the target has: each button's answer, Escape stops, and
// without the to-all permission the "all" answer can be given neither by its button nor by its command.
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/ModalHook.h>
#include <gtest/gtest.h>
#include <project/tables/MethodNameChoice.h>
#include <project/tables/SelectMethodToBeCopied.h>
#include <resources/common_ids.h>
#include <resources/copypaste_ids.h>

namespace {

// Drives the modal question through a hook that DoModal calls with the open dialog, so no person
// is needed. The hook reads the dialog, sends it WM_COMMAND, and what DoModal then returns is
// compared with the MethodNameChoice value. The fixture sets a manual clock before it creates the
// app each dialog runs under, and takes the hook away after each test.
class SelectMethodToBeCopiedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
        app = new CWinApp("KestrawnSelectMethodTests");
    }
    void TearDown() override
    {
        AfxSetModalHook({});
        // Whatever is still posted is delivered while the app exists; only then is the app
        // deleted.
        FrameworkClock::instance().deliverPosted();
        delete app;
    }
    CWinApp* app = nullptr;
};

TEST_F(SelectMethodToBeCopiedTest, EachButtonGivesItsAnswer)
{
    struct Case
    {
        int command;
        int allowToAll;
        int expected;
    };
    const Case cases[] = {
        {IDC_SELECT_METHOD_REPLACE, 1, MethodNameChoice::CopyThis},
        {IDC_SELECT_METHOD_REPLACE_ALL, 1, MethodNameChoice::CopyAll},
        {IDC_SELECT_METHOD_KEEP, 1, MethodNameChoice::SkipThis},
        {IDC_SELECT_METHOD_KEEP_ALL, 1, MethodNameChoice::SkipAll},
        {IDC_SELECT_METHOD_STOP, 1, MethodNameChoice::Stop},
        {IDCANCEL, 1, MethodNameChoice::Stop},
        {IDC_SELECT_METHOD_KEEP, 0, MethodNameChoice::SkipThis},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.command);
        CString text;
        bool allEnabled = false;
        // Text and button state are copied out here because the dialog's controls are read while
        // it is open; the command comes last, since it ends the question.
        AfxSetModalHook([&](CWnd& modal) {
            modal.GetDlgItemText(IDC_SELECT_METHOD_TEXT, text);
            allEnabled = modal.GetDlgItem(IDC_SELECT_METHOD_REPLACE_ALL)->IsWindowEnabled();
            modal.SendMessage(WM_COMMAND, each.command, 0);
        });
        SelectMethodToBeCopied question(nullptr, "Method of type 1: Assay", each.allowToAll);
        EXPECT_EQ(question.DoModal(), each.expected);
        EXPECT_EQ(text, CString("Method of type 1: Assay"));
        EXPECT_EQ(allEnabled, each.allowToAll != 0);
    }
}

TEST_F(SelectMethodToBeCopiedTest, WithoutThePermissionTheAnswerForAllCannotBeGiven)
{
    int asked = 0;
    AfxSetModalHook([&](CWnd& modal) {
        ++asked;
        modal.SendMessage(WM_COMMAND, IDC_SELECT_METHOD_REPLACE_ALL, 0);
        // ASSERT_TRUE leaves only the hook, not the test. IDCANCEL follows because the ignored
        // command leaves DoModal without an answer.
        ASSERT_TRUE(modal.ContinueModal()) << "the disabled answer leaves the question open";
        modal.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    SelectMethodToBeCopied question(nullptr, "Method of type 1: Assay", 0);
    EXPECT_EQ(question.DoModal(), MethodNameChoice::Stop);
    EXPECT_EQ(asked, 1);
}

} // namespace
