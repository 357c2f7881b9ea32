// The sign-off prompt behind SysObjSignOff::PromptForSignoffIfNeeded: the user's reason and password,
// checked against the logged-on user's hash.
#include "BaseUiTest.h"

#include <base/data/Password.h>
#include <base/data/ProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/DefaultStrings.h>
#include <base/ui/SignOffDlg.h>
#include <framework/ui/windows/CComboBox.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>
#include <tests/base-data/TestDatabase.h>

namespace {

// Each test runs once per backend named at the end of the file, with a fresh database and a
// logged-on chemist.
class SignOffPromptTest : public ::testing::TestWithParam<testdb::Backend>, protected uitest::BaseUiTest
{
protected:
    void SetUp() override
    {
        KW_REQUIRE_BACKEND(GetParam());
        setUpUi();
        // The prompt is installed for SysObjSignOff as a whole and not for one object, so TearDown
        // has to take it out again.
        InstallSignOffPrompt();
        context = std::make_unique<ProjectContext>(testdb::Fresh(GetParam()));
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("", "DEMO", "chem", &password), 0);
        ProjectContext::SetCurrent(context.get());
    }
    void TearDown() override
    {
        // The current context is a plain pointer to the object owned here, so it is cleared before
        // that object is destroyed.
        ProjectContext::SetCurrent(nullptr);
        context.reset();
        SysObjSignOff::SetPrompt(nullptr);
        tearDownUi();
    }

    // Answers the prompt with a reason and a password; records what the prompt offered.
    void answer(const char* reason, const char* password)
    {
        // The two texts are captured as pointers and read when the prompt opens, so they must live
        // until then; literals and constants do.
        script([this, reason, password](CWnd& modal) {
            ASSERT_NE(dynamic_cast<SignOffDlg*>(&modal), nullptr);
            auto* comments = dynamic_cast<CComboBox*>(modal.GetDlgItem(IDC_SIGNOFF_COMMENT));
            // A missing combo box gives -1, which cannot equal the number of default reasons.
            offered = comments != nullptr ? comments->GetCount() : -1;
            modal.SetDlgItemText(IDC_SIGNOFF_COMMENT, reason);
            modal.SetDlgItemText(IDC_SIGNOFF_PASSWORD, password);
            press(modal, IDOK);
        });
    }

    // Counts the stored signatures through the context's own connection, so a test can tell a
    // signature given from one written.
    qint64 signatures()
    {
        SqlCursor cursor(false, context->Connection());
        EXPECT_EQ(cursor.Execute("SELECT COUNT(*) FROM SIGNOFF"), 0);
        EXPECT_EQ(cursor.Fetch(), 0);
        return cursor.Int(0);
    }

    std::unique_ptr<ProjectContext> context;
    int offered = 0;
};

TEST_P(SignOffPromptTest, AWrongPasswordAnswers4AndTheRightOne0)
{
    SysObjSignOff signOff;
    answer("Reviewed", "not the password");
    EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, DefaultStrings::DataSignOff, "", "Result 7"),
              SysObjSignOff::WrongPassword);
    // The wrong password brings one message. The count is still 1 after the right password, which
    // shows that the second prompt passed without a complaint.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(signatures(), 0);
    EXPECT_EQ(offered, static_cast<int>(DefaultStrings::GetStrings(DefaultStrings::DataSignOff).size()));

    answer("Reviewed", testdb::kChemistPassword);
    EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, DefaultStrings::DataSignOff, "", "Result 7"),
              SysObjSignOff::Proceed);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(signOff.GetATComment(), "Reviewed");
    // Given before its record exists, the signature waits for it.
    EXPECT_TRUE(signOff.IsPending());
    EXPECT_EQ(signatures(), 0);
    // StoreSampleSet supplies the record that the waiting signature needs; an id of 0 would mean
    // there is none.
    const quint32 record = testdb::StoreSampleSet(*context->Connection());
    ASSERT_NE(record, 0u);
    // StoreSigned writes the pending signature for that record, taking the count from 0 to 1.
    ASSERT_EQ(signOff.StoreSigned(*context->Connection(), record, 2), 0);
    EXPECT_EQ(signatures(), 1);
}

TEST_P(SignOffPromptTest, CancelOrAMissingReasonSignsNothing)
{
    SysObjSignOff signOff;
    script([](CWnd& modal) { press(modal, IDCANCEL); });
    EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, 33, "", ""), SysObjSignOff::Cancelled);

    // Without a reason the prompt stays and says so; the user then cancels.
    int pressed = 0;
    script([&](CWnd& modal) {
        // The password is the right one, so the missing reason is the one thing the prompt can
        // object to.
        modal.SetDlgItemText(IDC_SIGNOFF_PASSWORD, testdb::kChemistPassword);
        press(modal, IDOK);
        // The counter proves that the script ran to this point once, as a Cancelled answer alone
        // would not show it.
        ++pressed;
        EXPECT_TRUE(modal.ContinueModal());
        press(modal, IDCANCEL);
    });
    boxes.clear();
    EXPECT_EQ(signOff.PromptForSignoffIfNeeded(2, 33, "", ""), SysObjSignOff::Cancelled);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(signatures(), 0);
}

// The backend's name becomes the suffix of each test's name, which makes a failure traceable to
// its database.
INSTANTIATE_TEST_SUITE_P(Backends, SignOffPromptTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         [](const auto& info) { return std::string(testdb::Name(info.param)); });

} // namespace
