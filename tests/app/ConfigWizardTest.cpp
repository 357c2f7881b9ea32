// The configuration wizard against a real kestrawn-acqd with an empty bus and no stored local system:
// the simulated instruments, and Finish only once the system is stored.
#include "AppTestSupport.h"

#include <app/ConfigWizPropSheet.h>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/SqlCursor.h>
#include <dialogs/DeleteSystemDlg.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/ModalHook.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/SystemStatus.h>
#include <resources/admin_ids.h>
#include <run/CDrummelinDoc.h>
#include <tests/acquisition/AcqServerProcess.h>
#include <tests/base-data/TestDatabase.h>
#include <tests/support/TestEnvironment.h>

namespace apptest {
namespace {

class ConfigWizardTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        LogOn();
        CreateShell();
        doc = AddRunSamplesDocument(false);
        ASSERT_TRUE(server.Start(location.folder, kwtest::newScratchFolder(QStringLiteral("simulation"))));
    }

    // Runs the wizard as a person would on an empty bus: through the pages to the instrument list,
    // answering the question about simulated instruments with `answer`, then Finish.
    std::intptr_t RunWizard(int answer)
    {
        HookWizard(answer);
        ConfigWizPropSheet wizard(IDS_CONFIG_WIZARD_TITLE.value, nullptr, 0);
        return wizard.DoModal();
    }
    void HookWizard(int answer, int confirmation = IDCANCEL)
    {
        AfxSetModalHook([this, answer, confirmation](CWnd& modal) {
            if (auto* ask = dynamic_cast<DeleteSystemDlg*>(&modal)) {
                ++confirmations;
                ask->EndDialog(confirmation);
                return;
            }
            if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
                messages.push_back(box->GetText());
                if (!box->Answer(answer))
                    box->Answer(IDOK);
                return;
            }
            auto* wizard = dynamic_cast<ConfigWizPropSheet*>(&modal);
            ASSERT_NE(wizard, nullptr);
            Deliver(); // the init page connects, then moves on by itself
            ASSERT_EQ(wizard->GetActiveIndex(), 1) << "the prompt page";
            wizard->PressNext();
            ASSERT_EQ(wizard->GetActivePage(), &wizard->GetInstPage());
            MListCtrl& list = wizard->GetInstPage().GetList();
            for (int row = 0; row < list.GetItemCount(); ++row)
                listed.push_back(list.GetItemText(row, 0));
            types.clear();
            for (const InstConfig& entry : wizard->Node().instruments)
                types.push_back({entry.type, entry.address, entry.flags});
            wizard->PressFinish();
        });
    }

    // Whether the frame offers 22871 now.
    bool ResetOffered() { return CommandEnabled(ID_RESET_LOCAL_SYSTEM); }

    void GrantChemist(int privilege)
    {
        SqlCursor cursor(false, context->Shared());
        ASSERT_EQ(cursor.Execute(QStringLiteral("INSERT INTO USERTYPEPRIVS (USERTYPE_ID, PRIV) SELECT ID, :p "
                                                "FROM USERTYPES WHERE NAME = 'Chemist'"),
                                 {{"p", privilege}}),
                  0);
        ASSERT_EQ(context->Shared()->Commit(), 0);
        const Password password(testdb::kChemistPassword);
        ASSERT_EQ(context->LogOn("testnode", "demo", "chem", &password), 0);
    }

    struct Listed
    {
        int type, address, flags;
        bool operator==(const Listed&) const = default;
    };
    AcqServerProcess server;
    CDrummelinDoc* doc = nullptr;
    int confirmations = 0;
    std::vector<CString> messages;
    std::vector<CString> listed;
    std::vector<Listed> types;
};

TEST_F(ConfigWizardTest, YesAddsSevenSimulatedInstrumentsAndFinishStoresAndAuditsTheSystem)
{
    ASSERT_FALSE(Tamblen::LocalSystemExists());
    EXPECT_EQ(RunWizard(IDYES), ID_WIZFINISH);
    EXPECT_EQ(messages, std::vector<CString>{Resources::string(IDS_CONFIG_ADD_SIMULATED)});
    EXPECT_EQ(types, (std::vector<Listed>{
                         {9, 1, 0}, {13, 2, 0}, {29, 3, 0}, {4, 4, 0}, {3, 5, 0}, {1, 6, 0}, {1, 7, 0}}));
    EXPECT_EQ(listed.size(), 7u);
    EXPECT_TRUE(Tamblen::LocalSystemExists());
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 1);
    std::unique_ptr<ASUtil> node = server.Node();
    ChromSysConfig stored;
    ASSERT_EQ(node->GetSystemConfiguration(CString(Tamblen::kLocalSystemName), stored, true), ACQ_OK);
    EXPECT_EQ(stored.instruments.size(), 7u);
}

TEST_F(ConfigWizardTest, ARefusedSaveGivesNeitherAuditNorFinish)
{
    std::unique_ptr<ASUtil> node = server.Node();
    ASSERT_EQ(node->InjectFault(InstrumentServer::Fault::AnswerCode, "SaveSystem", ACQ_FAILED), ACQ_OK);
    EXPECT_EQ(RunWizard(IDYES), IDCANCEL);
    EXPECT_FALSE(Tamblen::LocalSystemExists());
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 0);
}

TEST_F(ConfigWizardTest, FinishWithoutInstrumentsSaysSoAndStays)
{
    AfxSetModalHook([this](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            messages.push_back(box->GetText());
            if (!box->Answer(IDNO))
                box->Answer(IDOK);
            return;
        }
        auto* wizard = dynamic_cast<ConfigWizPropSheet*>(&modal);
        ASSERT_NE(wizard, nullptr);
        Deliver();
        wizard->PressNext();
        wizard->PressFinish();
        EXPECT_TRUE(wizard->ContinueModal()) << "the wizard stays";
        wizard->EndDialog(IDCANCEL);
    });
    ConfigWizPropSheet wizard(IDS_CONFIG_WIZARD_TITLE.value, nullptr, 0);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    EXPECT_EQ(messages, (std::vector<CString>{Resources::string(IDS_CONFIG_ADD_SIMULATED),
                                              Resources::string(IDS_CONFIG_NO_INSTRUMENTS)}));
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 0);
}

TEST_F(ConfigWizardTest, ResetOfAnIdleSystemNeedsItsPrivilegeAsksRemovesAuditsAndRebuilds)
{
    ASSERT_EQ(RunWizard(IDYES), ID_WIZFINISH);
    doc->chromSys = std::make_unique<ChromSys>();
    EXPECT_FALSE(ResetOffered()) << "no status yet";
    doc->lastStatus = std::make_unique<SystemStatus>();
    EXPECT_FALSE(ResetOffered()) << "without privilege 33";
    GrantChemist(33);
    EXPECT_TRUE(ResetOffered());
    doc->lastStatus->runState = SystemStatus::kInjecting;
    EXPECT_FALSE(ResetOffered()) << "only while idle";
    doc->lastStatus->runState = SystemStatus::kIdle;

    // Cancelled at the confirmation: nothing changes.
    HookWizard(IDYES, IDCANCEL);
    frame->SendMessage(WM_COMMAND, ID_RESET_LOCAL_SYSTEM, 0);
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemRemoved), 0);
    EXPECT_NE(doc->chromSys, nullptr);

    messages.clear();
    HookWizard(IDYES, IDOK);
    const std::uint64_t start = FrameworkClock::instance().now();
    frame->SendMessage(WM_COMMAND, ID_RESET_LOCAL_SYSTEM, 0);
    EXPECT_EQ(confirmations, 2);
    EXPECT_GE(FrameworkClock::instance().now() - start, 45000u) << "the server lets go of the clients";
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemRemoved), 1);
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 2) << "built again through the wizard";
    EXPECT_TRUE(Tamblen::LocalSystemExists());
    EXPECT_NE(doc->instrumentServer, nullptr) << "the document is connected to the rebuilt system";
}

TEST_F(ConfigWizardTest, ABusUnlikeTheStoredSystemEndsOnTheChangePageWhoseFinishUpdatesIt)
{
    std::unique_ptr<ASUtil> node = server.Node();
    auto onBus = [&node](int type, int address, int flags, const char* identifier) {
        InstConfig entry;
        entry.type = type;
        entry.address = address;
        entry.flags = flags;
        entry.identifier = identifier;
        EXPECT_EQ(node->AddInstrument(entry), ACQ_OK);
        return entry;
    };
    ChromSysConfig local(CString(Tamblen::kLocalSystemName), CString());
    local.instruments.push_back(onBus(4, 2, 1, "det"));
    SystemInfo record;
    record.node = Environment::ComputerName();
    record.name = Tamblen::kLocalSystemName;
    ASSERT_NE(node->SaveSystem(local, record), 0);
    ASSERT_EQ(record.Store(*context->Shared(), false), 0);
    onBus(13, 5, 1, "oven");
    onBus(1, 6, 0, "sim");

    std::vector<std::size_t> rows;
    AfxSetModalHook([this, &rows](CWnd& modal) {
        auto* wizard = dynamic_cast<ConfigWizPropSheet*>(&modal);
        ASSERT_NE(wizard, nullptr) << "no message on the way";
        Deliver();
        wizard->PressNext();
        ASSERT_EQ(wizard->GetActivePage(), &wizard->GetChangePage()) << "the instrument page is skipped";
        rows = {std::size_t(wizard->GetChangePage().GetCurrentList().GetItemCount()),
                std::size_t(wizard->GetChangePage().GetStoredList().GetItemCount())};
        wizard->PressFinish();
    });
    ConfigWizPropSheet wizard(IDS_CONFIG_WIZARD_TITLE.value, nullptr, 0);
    const std::uint64_t start = FrameworkClock::instance().now();
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_GE(FrameworkClock::instance().now() - start, 60000u) << "two pauses for the server";
    EXPECT_EQ(rows, (std::vector<std::size_t>{2, 1}));
    ChromSysConfig stored;
    ASSERT_EQ(node->GetSystemConfiguration(CString(Tamblen::kLocalSystemName), stored, true), ACQ_OK);
    EXPECT_EQ(stored.instruments.size(), 2u);
    NodeConfig bus;
    ASSERT_EQ(node->GetConfig(bus), ACQ_OK);
    EXPECT_EQ(bus.instruments.FindByIdentifier("sim"), nullptr) << "the unmarked instrument is taken off";
    EXPECT_EQ(AuditCount(AuditorBase::LocalSystemConfigured), 1);
    EXPECT_NE(doc->instrumentServer, nullptr) << "connected again to the updated system";
}

} // namespace
} // namespace apptest
