// The selection handed to programs beside this one over the session bus: the compare program gets the
// selected channels of every project at once, and run samples goes to the run-samples program of the
// system the person chooses, brought on line on a real kestrawn-acqd first. The table commands that
// are not hand-offs follow the window's state as well.
#include "ProjectWindowSupport.h"

#include <QDBusConnection>
#include <QFile>
#include <QTemporaryDir>
#include <base/data/MultiProjectContext.h>
#include <base/data/SqlConnection.h>
#include <base/data/SqlCursor.h>
#include <base/data/SystemInfo.h>
#include <dialogs/SelectProjects.h>
#include <dialogs/SelectSystemDlg.h>
#include <framework/core/CArchive.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CListCtrl.h>
#include <framework/ui/windows/ModalHook.h>
#include <project/ObjectView.h>
#include <project/ProjectDoc.h>
#include <project/ProjectTabWnd.h>
#include <project/tables/HandOffTargets.h>
#include <project/tables/ProjectBaseTableView.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/handoff_ids.h>
#include <resources/import_ids.h>
#include <resources/project_ids.h>
#include <resources/projectpopups_ids.h>
#include <tests/acquisition/AcqServerProcess.h>
#include <tests/acquisition/MachineDatabase.h>
#include <tests/framework-automation/PeerProcess.h>
#include <tests/support/TestEnvironment.h>
#include <views/TableModel.h>

namespace projecttest {
namespace {

class SiblingHandOffTest : public ProjectWindowTest
{
protected:
    ProjectBaseTableView* show(int viewType) const
    {
        ProjectTabWnd* tabs = objectView()->GetTabWnd();
        EXPECT_TRUE(tabs->SwitchToTab(document()->TabIndexOfDbClass(viewType), FALSE));
        auto* view =
            dynamic_cast<ProjectBaseTableView*>(tabs->GetTabView(document()->TabIndexOfDbClass(viewType)));
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            EXPECT_EQ(view->RunOrStop(), 0);
        }
        return view;
    }

    // One sample set with one injection and one channel; answers the channel's id.
    static quint32 AddChannel(SqlConnection& connection)
    {
        quint32 set = 0, injection = 0, channel = 0;
        EXPECT_EQ(connection.NextId(set), 0);
        EXPECT_EQ(connection.NextId(injection), 0);
        EXPECT_EQ(connection.NextId(channel), 0);
        SqlCursor insert(false, &connection);
        EXPECT_EQ(
            insert.Execute("INSERT INTO SAMPLESET (ID, NAME) VALUES (:id, 'Set')", {{"id", qint64(set)}}), 0);
        EXPECT_EQ(insert.Execute("INSERT INTO INJECTION (ID, SAMPLESET_ID) VALUES (:id, :set)",
                                 {{"id", qint64(injection)}, {"set", qint64(set)}}),
                  0);
        EXPECT_EQ(insert.Execute("INSERT INTO CHROMATOGRAM (ID, INJ_ID, SAMPLESET_ID, CHANNEL, DATATYPE) "
                                 "VALUES (:id, :inj, :set, 'UV 254', 1)",
                                 {{"id", qint64(channel)}, {"inj", qint64(injection)}, {"set", qint64(set)}}),
                  0);
        EXPECT_EQ(connection.Commit(), 0);
        return channel;
    }

    // u4's window of P and R at the family level, each project with one channel; the channel table
    // shown. `ids` receives each project's channel.
    ProjectBaseTableView* channelsOfPAndR(std::map<CString, quint32>* ids = nullptr)
    {
        LogOn("u4");
        CreateShell();
        BrowseProject({"P", "R"});
        MultiProjectContext& multi = document()->GetMultiProjectContext();
        for (const char* project : {"P", "R"}) {
            EXPECT_EQ(multi.Add(project), 0);
            const quint32 channel = AddChannel(*multi.Connection(project));
            if (ids != nullptr)
                (*ids)[project] = channel;
        }
        return show(2);
    }

    // The message boxes are recorded and answered `answer`; the project choice keeps every project.
    void answerWith(int answer)
    {
        AfxSetModalHook([this, answer](CWnd& modal) {
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                box->Answer(answer);
            } else if (auto* choice = dynamic_cast<SelectProjects*>(&modal)) {
                CListCtrl& list = choice->GetList();
                for (int row = 0; row < list.GetItemCount(); ++row)
                    list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
                choice->OnOK();
            }
        });
    }
};

// Channels of two projects go to the compare program in one call that keeps each project's ids apart,
// then the program is shown. With nothing selected, review goes on once per chosen project, empty.
// While the client's action is compare, every change of the selection reaches the compare program once,
// and the program started for the first change takes the later ones: no program is started per click.
TEST_P(SiblingHandOffTest, AFollowedSelectionReachesOneCompareProgramAtEachChange)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    ProjectBaseTableView* table = channelsOfPAndR();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Table().NumRows(), 2);

    // The recording compare program, started through a script that counts its starts.
    QTemporaryDir folder;
    const QString log = folder.filePath("calls");
    const QString starts = folder.filePath("starts");
    const QString program = folder.filePath("compare");
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("#!/bin/sh\necho started >> '%1'\nexec '%2' \"$@\"\n")
                         .arg(starts, kwtest::peerExecutable())
                         .toLocal8Bit());
        script.close();
        ASSERT_TRUE(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    setSetting("Automation/Programs/Compare", program);
    qputenv("KW_TESTPEER_RECORD", "Compare");
    qputenv("KW_TESTPEER_RECORD_FILE", log.toLocal8Bit());
    answerWith(IDYES);
    document()->action = 4;
    for (int row : {0, 1}) {
        table->Table().ClearSelected();
        ASSERT_TRUE(table->Table().SelectRow(nullptr, row));
        Deliver();
    }
    // Rows only going out of the selection ask nothing and hand on nothing.
    table->Table().ClearSelected();
    Deliver();
    document()->action = 0;
    const QList<QByteArray> lines = recorded(log, 4);
    setSetting("Automation/Programs/Compare", QString());
    qunsetenv("KW_TESTPEER_RECORD");
    qunsetenv("KW_TESTPEER_RECORD_FILE");
    AfxSetModalHook({});
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("CompareIdsSet ")) << lines[0].constData();
    EXPECT_TRUE(lines[2].startsWith("CompareIdsSet ")) << lines[2].constData();
    EXPECT_NE(lines[0], lines[2]) << "each change hands on the rows chosen then";
    EXPECT_EQ(lines[1], "SetVisible true");
    EXPECT_EQ(lines[3], "SetVisible true");
    QFile started(starts);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().count('\n'), 1) << "one program for every change";
}

TEST_P(SiblingHandOffTest, ChannelsOfTwoProjectsReachTheCompareProgramInOneCall)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    std::map<CString, quint32> channels;
    ProjectBaseTableView* table = channelsOfPAndR(&channels);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Table().NumRows(), 2);

    // The compare program starts anew for each comparison: a recording one is started in its place.
    QTemporaryDir folder;
    const QString log = folder.filePath("calls");
    setSetting("Automation/Programs/Compare", kwtest::peerExecutable());
    qputenv("KW_TESTPEER_RECORD", "Compare");
    qputenv("KW_TESTPEER_RECORD_FILE", log.toLocal8Bit());
    table->Table().SelectAllRows();
    answerWith(IDOK);
    EXPECT_TRUE(table->CompareSelection());
    const QList<QByteArray> lines = recorded(log, 2);
    setSetting("Automation/Programs/Compare", QString());
    qunsetenv("KW_TESTPEER_RECORD");
    qunsetenv("KW_TESTPEER_RECORD_FILE");
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(lines.size(), 2);
    ASSERT_TRUE(lines[0].startsWith("CompareIdsSet ")) << lines[0].constData();
    CArchive archive(QByteArray::fromHex(lines[0].mid(14)));
    ClipBoardIdsSet handed;
    handed.Serialize(archive);
    ASSERT_EQ(handed.size(), 2u);
    for (const ClipBoardIds& entry : handed) {
        SCOPED_TRACE(entry.project.GetString());
        EXPECT_EQ(entry.kind, DbClassChromatogram);
        ASSERT_EQ(channels.count(entry.project), 1u);
        EXPECT_EQ(entry.ids, Ids{channels[entry.project]});
    }
    EXPECT_NE(handed[0].project, handed[1].project);
    EXPECT_EQ(lines[1], "SetVisible true");

    std::vector<std::pair<short, Ids>> reviewed;
    HandOffTargets& targets = HandOffTargets::Current();
    const HandOffTargets kept = targets;
    targets.review = [&](short kind, Ids& ids) { reviewed.emplace_back(kind, ids); };
    table->Table().ClearSelected();
    answerWith(IDYES);
    table->ReviewSelection(true);
    targets = kept;
    AfxSetModalHook({});
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_HANDOFF_NOTHING_SELECTED)}));
    ASSERT_EQ(reviewed.size(), 2u);
    for (const auto& [kind, ids] : reviewed) {
        EXPECT_EQ(kind, DbClassChromatogram);
        EXPECT_TRUE(ids.empty());
    }
    EXPECT_EQ(document()->busy, 0);
}

// Run samples: the person picks LC1, which the instrument server brings on line, and the run-samples
// program of that system is told to select it and shown.
TEST_P(SiblingHandOffTest, RunSamplesBringsTheChosenSystemOnLineAndSelectsItInItsProgram)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "no session bus";
    std::unique_ptr<MachineDatabase> serverDatabase;
    if (location.backend == testdb::Backend::PostgreSQL)
        serverDatabase = std::make_unique<MachineDatabase>(location);
    AcqServerProcess server;
    ASSERT_TRUE(server.Start(serverDatabase ? QString() : location.folder,
                             kwtest::newScratchFolder(QStringLiteral("simulation"))));
    std::unique_ptr<ASUtil> node = server.Node();
    ASSERT_TRUE(server.MakeSystem(*node));

    LogOn("u1", "P");
    CreateShell();
    BrowseProject();
    ProjectBaseTableView* sets = show(12);
    ASSERT_NE(sets, nullptr);
    SystemInfos systems;
    ASSERT_EQ(systems.FetchAll(*context->Shared()), 0);
    const auto lc1 = std::find_if(systems.begin(), systems.end(),
                                  [](const SystemInfo& system) { return system.name == "LC1"; });
    ASSERT_NE(lc1, systems.end());
    const CString systemNode = lc1->node;

    kwtest::PeerProcess runSamples({"recorder", "Kestrawn:LC1", "RunSamples", "", "P", "u1"});
    ASSERT_EQ(runSamples.nextLine(), "ready");
    int choosers = 0;
    AfxSetModalHook([&](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            box->Answer(IDOK);
        } else if (auto* chooser = dynamic_cast<SelectSystemDlg*>(&modal)) {
            ++choosers;
            chooser->m_node = systemNode;
            chooser->m_system = "LC1";
            chooser->EndDialog(IDOK);
        }
    });
    EXPECT_EQ(sets->RunSamplesForSelection(), 1);
    AfxSetModalHook({});
    EXPECT_EQ(choosers, 1);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(runSamples.nextLine(), "SelectSystem " + systemNode.toQString().toUtf8() + " LC1");
    EXPECT_EQ(runSamples.nextLine(), "SetVisible true");
    EXPECT_EQ(document()->busy, 0);
    EXPECT_TRUE(runSamples.finish());

    // The server has the system on line now.
    std::unique_ptr<ASUtil> again = server.Node();
    ChromSysConfig config;
    EXPECT_EQ(again->GetSystemConfiguration("LC1", config, true), 0);
}

// Copy, copy to project and import follow the rules: a user without the rights has them greyed in a
// project, the family level needs no rights, and the data-selection mode greys them all.
TEST_P(SiblingHandOffTest, TheEditAndToolCommandsOfATableFollowTheWindowsState)
{
    struct Probe : CCmdUI
    {
        void Enable(BOOL on) override { enabled = on; }
        BOOL enabled = -1;
    };
    const auto enabled = [](ProjectBaseTableView& view, UINT command) {
        Probe probe;
        probe.m_nID = command;
        probe.DoUpdate(&view, FALSE);
        return probe.enabled == TRUE;
    };
    const UINT commands[] = {ID_EDIT_COPY, ID_PROJECT_COPY_TO_PROJECT, ID_IMPORT_DATA};
    ProjectBaseTableView* table = channelsOfPAndR();
    ASSERT_NE(table, nullptr);
    table->Table().SelectAllRows();
    ASSERT_TRUE(document()->IsCorlinth());
    for (UINT command : commands)
        EXPECT_TRUE(enabled(*table, command)) << command;
    document()->SetDataSelMode(true);
    for (UINT command : commands)
        EXPECT_FALSE(enabled(*table, command)) << command;
    document()->SetDataSelMode(false);

    // In a project the user's rights decide: u4 holds none of them.
    document()->SwitchToProject("P", 1);
    ASSERT_FALSE(document()->IsCorlinth());
    for (UINT command : commands)
        EXPECT_FALSE(enabled(*table, command)) << command;
    document()->GoBackToCorlinth(1);
}

INSTANTIATE_TEST_SUITE_P(Backends, SiblingHandOffTest,
                         ::testing::Values(testdb::Backend::SQLite, testdb::Backend::PostgreSQL),
                         BackendName);

} // namespace
} // namespace projecttest
