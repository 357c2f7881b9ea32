// The processing monitor "Yarrel" is reached once after a system is connected, so that it is running
// for the chromatograms the system will store. A workstation without it runs samples all the same.
#include "CDrummelinDoc.h"

#include <QString>
#include <base/data/MsgBoard.h>
#include <dialogs/MSplashWnd.h>
#include <framework/ui/automation/DispatchConnection.h>
#include <framework/ui/automation/ProgramTable.h>
#include <framework/ui/automation/RunningObjectTable.h>
#include <resources/Resources.h>
#include <resources/run_ids.h>

namespace {

bool processingMonitorInstalled()
{
    const auto program = automation::ProgramTable::Find(CDrummelinDoc::kProcessingMonitor);
    return program && !automation::ProgramTable::ExecutablePath(*program).isEmpty();
}

} // namespace

void CDrummelinDoc::ConnectProcessingMonitor()
{
    MSplashWnd::SetSplashText(Resources::string(IDS_CONNECTING_PROCESSING_MONITOR));
    // Not installed is how most workstations are: a note in the message centre, no message box.
    if (!processingMonitorInstalled()) {
        MsgBoard::Specific(MsgBoard::Information, 0, IDS_NO_PROCESSING_MONITOR);
        return;
    }
    // The monitor takes the caller's identity from the bus, never from a password of ours.
    automation::DispatchConnection connection;
    if (automation::RunningObjectTable::Connect(kProcessingMonitor, defaults.acquisitionNode, "All", "All",
                                                CString(), automation::RunningObjectTable::FindOrStart,
                                                connection, nullptr, IDS_PROCESSING_MONITOR_UNREACHABLE) == 0)
        connection.Release();
}
