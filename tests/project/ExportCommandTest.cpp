// The export command in a window of several projects: each project's objects get their own destination
// dialog, and a project where the user lacks the export right is refused on the message centre.
#include "ProjectWindowSupport.h"

#include <base/data/MsgBoard.h>
#include <base/data/Password.h>
#include <base/data/SqlCursor.h>
#include <base/data/User.h>
#include <dialogs/ExpMethSheet.h>
#include <dialogs/ExportData.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CFileDialog.h>
#include <framework/ui/windows/ModalHook.h>
#include <interchange/JCampFile.h>
#include <model/data/Chrom2D.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/import_ids.h>
#include <resources/procserver_ids.h>
#include <tests/support/TestEnvironment.h>

namespace projecttest {
namespace {

class ExportCommandTest : public ProjectWindowTest
{
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        if (IsSkipped())
            return;
        // u5 may export (privilege 28) in P and R.
        std::unique_ptr<SqlConnection> shared;
        ASSERT_EQ(SqlConnection::Open(location, QString(), shared), 0);
        ASSERT_EQ(User::CreateUserType(*shared, "Exporter", {3, 4, 28, 35, 39}), 0);
        ASSERT_EQ(User::Create(*shared, "u5", "u5", "Exporter", Password(kUserPassword)), 0);
        for (const char* project : {"P", "R"})
            ASSERT_EQ(User::GrantProject(*shared, "u5", project), 0);
    }

    // Runs the export of one entry per project from the sample-set table; the projects whose
    // destination dialog was shown, each cancelled.
    std::vector<CString> exportFromPAndR(const CString& user)
    {
        LogOn(user);
        CreateShell();
        BrowseProject({"P", "R"});
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        auto* table =
            dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(12)));
        EXPECT_NE(table, nullptr);
        std::vector<CString> asked;
        AfxSetModalHook([&](CWnd& modal) {
            auto* destination = dynamic_cast<ExportData*>(&modal);
            ASSERT_NE(destination, nullptr);
            asked.push_back(destination->m_project);
            destination->EndDialog(IDCANCEL);
        });
        ClipBoardIdsSet entries;
        entries.resize(2);
        entries[0].project = "P";
        entries[0].ids = {11};
        entries[1].project = "R";
        entries[1].ids = {12};
        if (table != nullptr)
            table->ExportEntries(entries);
        AfxSetModalHook({});
        return asked;
    }

    std::vector<MsgBoard::Message> refusals()
    {
        std::vector<MsgBoard::Message> all;
        EXPECT_EQ(MsgBoard::Fetch(*context->Shared(), 0, all), 0);
        std::vector<MsgBoard::Message> out;
        for (const MsgBoard::Message& m : all) {
            if (m.stringId == unsigned(IDS_EXPORT_NO_PRIVILEGE))
                out.push_back(m);
        }
        return out;
    }
};

TEST_P(ExportCommandTest, TwoProjectsAskForTheirDestinationsOneAfterTheOther)
{
    EXPECT_EQ(exportFromPAndR("u5"), (std::vector<CString>{"P", "R"}));
    EXPECT_TRUE(refusals().empty());
    EXPECT_TRUE(document()->IsCorlinth()) << "the window returns to the family level";
}

TEST_P(ExportCommandTest, AProjectWithoutTheExportRightIsRefusedOnTheMessageCentre)
{
    EXPECT_TRUE(exportFromPAndR("u4").empty());
    const std::vector<MsgBoard::Message> refused = refusals();
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].text, CString("P"));
    EXPECT_EQ(refused[1].text, CString("R"));
}

TEST_P(ExportCommandTest, AViewOpensOneExportMethodSheetAtATime)
{
    LogOn("u5", "P");
    CreateShell();
    BrowseProject();
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    auto* sets = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(12)));
    ASSERT_NE(sets, nullptr);
    int sheets = 0;
    AfxSetModalHook([&](CWnd& modal) {
        auto* sheet = dynamic_cast<ExpMethSheet*>(&modal);
        ASSERT_NE(sheet, nullptr);
        if (++sheets == 1)
            sets->ShowExportMethodSheet("P", "");
        sheet->EndDialog(IDOK);
    });
    sets->ShowExportMethodSheet("P", "");
    EXPECT_EQ(sheets, 1);
    sets->ShowExportMethodSheet("P", "");
    EXPECT_EQ(sheets, 2) << "closed, the sheet opens again";
    AfxSetModalHook({});
}

// A sample set still being acquired is not exported, neither as a set nor through its results: the
// table names it and the command ends before any destination is asked.
TEST_P(ExportCommandTest, ASampleSetStillAcquiredEndsTheExportWithItsName)
{
    LogOn("u5", "P");
    SqlConnection& connection = *context->Connection();
    ASSERT_EQ(connection.Begin(), 0);
    const quint32 set = 901, result = 902;
    SqlCursor statement(false, &connection);
    ASSERT_EQ(statement.Execute("INSERT INTO SAMPLESET (ID, NAME, TYPE) VALUES (901, 'Running', 2)"), 0);
    ASSERT_EQ(statement.Execute("INSERT INTO RESULT (ID, SAMPLESET_ID, PROCESSED) "
                                "VALUES (902, 901, CURRENT_TIMESTAMP)"),
              0);
    ASSERT_EQ(connection.Commit(), 0);
    CreateShell();
    BrowseProject();
    const struct
    {
        int viewType;
        IDENT id;
        CString message;
    } cases[] = {
        {12, set, Resources::format(IDS_PR_SAMPLE_SET_UNPROCESSED, CString("Running"))},
        {5, result, Resources::format(IDS_EXPORT_SAMPLE_SETS_UNPROCESSED, CString("Running"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewType);
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        ASSERT_TRUE(tabs->SwitchToTab(document()->TabIndexOfDbClass(c.viewType), FALSE));
        auto* table =
            dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(c.viewType)));
        ASSERT_NE(table, nullptr);
        std::vector<CString> said;
        AfxSetModalHook([&](CWnd& modal) {
            auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
            ASSERT_NE(box, nullptr) << "no destination is asked";
            said.push_back(box->GetText());
            box->Answer(IDOK);
        });
        ClipBoardIdsSet entries;
        entries.resize(1);
        entries[0].project = "P";
        entries[0].ids = {c.id};
        document()->selectedIds = entries;
        table->ExportEntries(entries);
        table->ExportJCampEntries(entries);
        AfxSetModalHook({});
        EXPECT_EQ(said, (std::vector<CString>{c.message, c.message}));
    }
}

// The save dialog takes a file that does not exist yet; the chromatogram written there reads back.
TEST_P(ExportCommandTest, TheChromatogramsOfTheSelectionGoIntoANewJCampFile)
{
    LogOn("u5", "P");
    Chrom2D stored;
    stored.channel = "UV 254";
    stored.units = "mAU";
    stored.startTime = 1.0;
    stored.sampleInterval = 0.5;
    stored.values = {1.0, -2.0, 4.0};
    ASSERT_EQ(stored.Store(), 0);
    CreateShell();
    BrowseProject();
    ProjectTabWnd* tabs = objectView()->GetTabWnd();
    auto* channels = dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(2)));
    ASSERT_NE(channels, nullptr);

    const CString target = CString(kwtest::newScratchFolder("ExportCommandTest") + "/fresh.jdx");
    bool chosen = false;
    AfxSetModalHook([&](CWnd& modal) {
        auto* dialog = dynamic_cast<CFileDialog*>(&modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->IsOpenFileDialog());
        chosen = dialog->Choose(target.GetString());
        if (!chosen)
            dialog->EndDialog(IDCANCEL);
    });
    ClipBoardIdsSet entries;
    entries.resize(1);
    entries[0].project = "P";
    entries[0].ids = {stored.id};
    channels->ExportJCampEntries(entries);
    AfxSetModalHook({});

    EXPECT_TRUE(chosen) << "a save dialog may name a file that does not exist yet";
    std::vector<AiaChromatogram> read;
    ASSERT_EQ(JCampFile::Read(target.GetString(), read), 0);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].values, stored.values);
}

INSTANTIATE_TEST_SUITE_P(Backends, ExportCommandTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
