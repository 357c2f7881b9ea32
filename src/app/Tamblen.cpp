/*
 * Connects to the instrument server on this computer and turns the node's instrument list into
 * what the local system may hold. ConnectLocalServer keeps the two windows that SetProgress and
 * SetStatusText write to, connects, and sets m_connected only after waitForNode has seen the node
 * ready. ReadBusConfiguration fetches the list, runs it through FilterInstruments and, unless
 * everything is wanted, through RestrictToStoredSystem. SystemChanged compares the flagged entries
 * of the bus and of the stored system.
 */
#include "Tamblen.h"

#include <algorithm>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <base/data/SystemInfo.h>
#include <framework/core/FrameworkClock.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CProgressCtrl.h>
#include <framework/ui/windows/CWinApp.h>
#include <map>
#include <model/data/acquisition/AcqStatus.h>
#include <resources/admin_ids.h>

namespace {

// 180 polls with a pause of 1000 ms after each give three minutes, plus the time the requests
// themselves take.
constexpr int kNodePolls = 180;
constexpr std::uint32_t kNodePollMs = 1000;
constexpr int kConnectedPosition = 20;
constexpr int kStartPosition = 10;
constexpr int kFlaggedTypeOneLimit = 2;
constexpr int kSimulationType = 2;
constexpr int kTypeOne = 1;
constexpr int kType32 = 32;
// The types a system may hold; each flagged one at most once, type 1 twice.
constexpr int kSystemTypes[] = {1, 3, 4, 9, 13, 29, 32};

bool isSystemType(int type)
{
    return std::find(std::begin(kSystemTypes), std::end(kSystemTypes), type) != std::end(kSystemTypes);
}

int flaggedLimitOf(int type)
{
    return type == kTypeOne ? kFlaggedTypeOneLimit : 1;
}

// Builds the name through SystemInfo::FullName, so that LocalSystemExists searches with the same
// format the class gives its records.
CString localSystemFullName()
{
    SystemInfo local;
    local.node = Environment::ComputerName();
    local.name = Tamblen::kLocalSystemName;
    return local.FullName();
}

void removeUnflagged(InstConfigs& list)
{
    std::erase_if(list, [](const InstConfig& entry) { return entry.flags == 0; });
}

// Checks one direction only: {1} is all found in {1, 3}, but not the other way round. An empty
// wanted list gives true.
bool allFoundIn(const InstConfigs& wanted, const InstConfigs& in)
{
    return std::all_of(wanted.begin(), wanted.end(),
                       [&in](const InstConfig& entry) { return in.Find(entry) != nullptr; });
}

} // namespace

Tamblen::~Tamblen() = default;

void Tamblen::SetStatusText(kw::res::StringId id)
{
    if (m_status != nullptr)
        m_status->SetWindowText(Resources::string(id));
}

// The pointer is kept after ConnectLocalServer returns, so the bar must outlive later calls that
// report progress, or be replaced by another ConnectLocalServer call.
void Tamblen::SetProgress(int position)
{
    if (m_progress != nullptr)
        m_progress->SetPos(position);
}

int Tamblen::ConnectLocalServer(CProgressCtrl* progress, CWnd* status, int finalPosition)
{
    m_progress = progress;
    m_status = status;
    if (m_progress != nullptr)
        m_progress->SetRange32(0, 100);
    SetProgress(kStartPosition);
    SetStatusText(IDS_BUS_CONNECTING);
    if (m_connected)
        return 0;
    const int rc =
        Connect(Environment::ComputerName(), CString(kAccount), Environment::InstrumentServerCredential());
    if (rc == ACQ_CONNECTION_LOST) {
        AfxMessageBox(IDS_BUS_SERVER_UNREACHABLE);
        return rc;
    }
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_BUS_CONNECT_FAILED, rc));
        return rc;
    }
    SetProgress(kConnectedPosition);
    SetStatusText(IDS_BUS_CONNECTED);
    if (const int wait = waitForNode(finalPosition); wait != 0)
        return wait;
    m_connected = true;
    SetStatusText(IDS_BUS_READY);
    SetProgress(finalPosition);
    return 0;
}

// A node that never reports ready is not taken as ready: the bus it would report is not there yet.
int Tamblen::waitForNode(int finalPosition)
{
    for (int poll = 0; poll < kNodePolls; ++poll) {
        bool ready = false;
        // An error ends the wait only while the node is not ready; if the call reported ready as
        // well, the message is shown and the node counts as ready.
        if (const int rc = IsNodeInitialized(ready); rc != 0) {
            AfxMessageBox(Resources::format(IDS_BUS_REQUEST_FAILED, rc));
            if (!ready)
                return rc;
        }
        if (ready)
            return 0;
        Sleep(kNodePollMs);
        SetStatusText(IDS_BUS_WAITING_FOR_NODE);
        // The bar moves one step for each poll and stops at finalPosition: with 40 as the end,
        // poll 0 gives 20, poll 20 gives 40, and later polls stay at 40.
        SetProgress(std::min(kConnectedPosition + poll, finalPosition));
    }
    AfxMessageBox(IDS_BUS_NODE_TIMEOUT);
    return ACQ_NODE_NOT_READY;
}

void Tamblen::ReadBusConfiguration(NodeConfig& node, int before, int after, bool show, bool keepAll,
                                   NodeConfig* copyTo)
{
    CWaitCursor wait;
    if (show) {
        SetProgress(before);
        SetStatusText(IDS_BUS_READING);
    }
    if (const int rc = GetConfig(node); rc != 0)
        AfxMessageBox(Resources::format(IDS_BUS_REQUEST_FAILED, rc));
    FilterInstruments(node);
    if (show) {
        SetProgress(after);
        SetStatusText(IDS_BUS_READ);
    }
    // The copy is taken after the filter but before the restriction, so a caller can see
    // instruments the bus offers that the stored system lacks.
    if (copyTo != nullptr)
        *copyTo = node;
    if (!keepAll)
        RestrictToStoredSystem(node);
}

void Tamblen::FilterInstruments(NodeConfig& node) const
{
    const bool simulationAllowed = IsSimulationAllowed();
    std::map<int, int> flaggedCount;
    InstConfigs kept;
    for (const InstConfig& entry : node.instruments) {
        // The order of the tests matters: only flagged entries of a system type are counted. A
        // third flagged type 1 counts 3 against a limit of 2 and is dropped, as is a second
        // flagged type 3. Unflagged entries are neither counted nor limited.
        if (entry.flags != 0 && isSystemType(entry.type) &&
            ++flaggedCount[entry.type] > flaggedLimitOf(entry.type))
            continue;
        if (isSystemType(entry.type) || (entry.type == kSimulationType && simulationAllowed))
            kept.push_back(entry);
    }
    // The bus card (type 32) and two type-1 instruments cannot work together.
    if (flaggedCount[kType32] >= 1 && flaggedCount[kTypeOne] >= kFlaggedTypeOneLimit)
        std::erase_if(kept, [](const InstConfig& entry) { return entry.type == kType32; });
    node.instruments = std::move(kept);
}

void Tamblen::RestrictToStoredSystem(NodeConfig& node)
{
    ChromSysConfig stored;
    // If the stored configuration cannot be read there is nothing to compare with, and the list
    // stays as it was.
    if (GetSystemConfiguration(CString(kLocalSystemName), stored, true) != 0)
        return;
    std::erase_if(node.instruments,
                  [&stored](const InstConfig& entry) { return stored.instruments.Find(entry) == nullptr; });
}

InstConfigs& Tamblen::DropUnflagged(InstConfigs& result, InstConfigs& source)
{
    // The result is emptied before the source is read, so the two must be different lists.
    result.clear();
    std::copy_if(source.begin(), source.end(), std::back_inserter(result),
                 [](const InstConfig& entry) { return entry.flags == 0; });
    removeUnflagged(source);
    return result;
}

// Both lists lose their unflagged entries for the caller too. The comparison runs both ways: with
// types 1 and 3 on the bus and only 1 stored, the first test finds everything and the second
// misses 3, so the answer is true. A failed read of the stored system answers false.
bool Tamblen::SystemChanged(NodeConfig& node, ChromSysConfig& config)
{
    removeUnflagged(node.instruments);
    if (GetSystemConfiguration(CString(kLocalSystemName), config, true) != 0)
        return false;
    removeUnflagged(config.instruments);
    return !allFoundIn(config.instruments, node.instruments) ||
           !allFoundIn(node.instruments, config.instruments);
}

// False also when there is no context, no shared connection or the query fails, so it does not
// prove that the record is absent.
bool Tamblen::LocalSystemExists()
{
    ProjectContext* context = ProjectContext::Current();
    SqlConnection* shared = context != nullptr ? context->Shared() : nullptr;
    SystemInfos systems;
    if (shared == nullptr || systems.FetchAll(*shared) != 0)
        return false;
    return systems.FindByFullName(localSystemFullName()) != nullptr;
}

bool Tamblen::HasForeignType32(const InstConfigs& instruments)
{
    return std::any_of(instruments.begin(), instruments.end(), [](const InstConfig& entry) {
        return entry.type == kType32 && entry.name != CString(kSimulatedName);
    });
}

// A machine setting only an administrator can write; anything but a whole number reads as 0.
bool Tamblen::IsSimulationAllowed()
{
    bool isNumber = false;
    const int value = Environment::MachineValue(QString::fromLatin1(kAllowSimSetting), 0).toInt(&isNumber);
    return isNumber && value != 0;
}
