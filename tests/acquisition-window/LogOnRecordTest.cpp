// The workstation's log-on and log-off records.
#include "WindowTestSupport.h"

#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <framework/ui/windows/CComboBox.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

namespace windowtest {
namespace {

// Opens the run window and counts the audit records that its log-ons and log-offs leave in the
// database. Each record is read as a pair, the user first and the computer second. The log-on
// happens while the window opens, so whatever it depends on must be set before openWindow().
class LogOnRecordTest : public RunWindowTest
{
protected:
    void TearDown() override
    {
        // The environment belongs to the process, so the variable would reach the tests that
        // follow. Clearing it here also covers a test that stopped at a failed assertion.
        qunsetenv("SSH_CLIENT");
        RunWindowTest::TearDown();
    }
};

TEST_P(LogOnRecordTest, OneLogOffRecordAnswersEachLogOnHoweverOftenTheWindowStateIsSaved)
{
    const size_t before = records(AuditorBase::LogOn).size(); // the database log-on's own
    openWindow();                                             // the document's log-on runs the frame's
    connect();
    frame->OnDocumentLogOn(doc); // the view's start-up logs the document on once more
    const auto logOns = records(AuditorBase::LogOn);
    // Opening the window and the explicit call both log the document on, yet the count rises by
    // one.
    ASSERT_EQ(logOns.size(), before + 1);
    EXPECT_EQ(logOns.back().first, CString("admin"));
    EXPECT_EQ(logOns.back().second, Environment::ComputerName());

    frame->OnLogOff();
    frame->OnLogOff();
    const auto logOffs = records(AuditorBase::LogOff);
    ASSERT_EQ(logOffs.size(), 1u);
    // The whole pair is compared, so the log-off must name the same user and computer as its
    // log-on.
    EXPECT_EQ(logOffs[0], logOns.back());
    EXPECT_EQ(ProjectContext::Current(), context.get()); // the user's connection stays current

    // The same call added nothing while the log-on was open; after a log-off it writes a record
    // again.
    frame->OnDocumentLogOn(doc); // a new log-on, a new pair
    frame->OnLogOff();
    EXPECT_EQ(records(AuditorBase::LogOn).size(), before + 2);
    EXPECT_EQ(records(AuditorBase::LogOff).size(), 2u);
}

TEST_P(LogOnRecordTest, ARemoteSessionRecordsTheComputerAndTheClient)
{
    qputenv("SSH_CLIENT", "C7 50122 22");
    openWindow();
    const auto logOns = records(AuditorBase::LogOn);
    ASSERT_FALSE(logOns.empty());
    // The client is the first word of the variable, so "C7 50122 22" gives the computer name
    // followed by "*C7*".
    EXPECT_EQ(logOns.back().second, Environment::ComputerName() + "*C7*");
}

TEST_P(LogOnRecordTest, TheModeBarHearsOfTheLogOnAndFillsItsModes)
{
    openWindow();
    CComboBox* modes = dynamic_cast<CComboBox*>(frame->m_wndModeBar.GetDlgItem(IDC_RUN_MODE));
    ASSERT_NE(modes, nullptr);
    EXPECT_EQ(modes->GetCount(), 3);
    EXPECT_EQ(modes->GetCurSel(), 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, LogOnRecordTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace windowtest
