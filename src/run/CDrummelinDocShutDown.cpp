// Closing run samples with Shift held shuts this computer's servers down with it: the processing monitor
// and the message centre are asked to end by their names on the bus, the processing server is told, and
// the instrument server is shut down. It is a right of its own and asked first, since every run on the
// instrument server stops.
#include "CDrummelinDoc.h"

#include <acquisition/CMainFrame.h>
#include <base/data/AuditorBase.h>
#include <base/data/Environment.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/Input.h>
#include <model/data/acquisition/InstrumentServer.h>
#include <model/data/acquisition/ProcessingServer.h>
#include <resources/Resources.h>
#include <resources/procserver_ids.h>

namespace {

constexpr int kPrivilegeShutDownNode = 33;
// The audit record of servers shut down from run samples: text1 the computer, text2 the system.
constexpr int kAuditNodeServersShutDown = 82;

} // namespace

bool CDrummelinDoc::ShiftCloseWanted() const
{
    const CMainFrame* frame = CMainFrame::Instance();
    if (frame != nullptr && frame->m_bClosing != 0)
        return false;
    // Shift as of the input that closes, a key chosen in an open menu included: Qt's own remembered
    // modifiers are not asked, as they keep a Shift whose release came without a state change (a close
    // long after would then shut the servers down).
    return GetKeyState(VK_SHIFT) < 0;
}

void CDrummelinDoc::ShutDownNodeServers()
{
    const CString computer = node.IsEmpty() ? Environment::ComputerName() : node;
    const ProjectContext* context = ProjectContext::Current();
    if (context == nullptr || !context->UserHasPrivilege(kPrivilegeShutDownNode)) {
        AfxMessageBox(Resources::format(IDS_SHUTDOWN_NODE_NO_RIGHT, computer), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox(Resources::format(IDS_SHUTDOWN_NODE_QUESTION, computer), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    AuditorBase::Create(kAuditNodeServersShutDown, computer, systemName);
    automation::RunningObjectTable::ShutDownProgram(kProcessingMonitor);
    // Told, not asked: a server that is down or refuses keeps nothing from closing.
    ProcessingServer processing;
    if (processing.Connect(defaults.acquisitionNode) == 0)
        processing.CallMember(ProcessingServer::kRunSamplesClosing);
    if (instrumentServer)
        instrumentServer->AbortInstrumentServer();
    automation::RunningObjectTable::ShutDownProgram(kMessageCentre);
}
