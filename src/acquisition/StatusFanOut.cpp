#include "StatusFanOut.h"

#include "CMainFrame.h"

#include <run/CDrummelinDoc.h>

void FanOutStatus(CMainFrame& frame, const CDrummelinDoc& doc)
{
    const SystemStatus* status = doc.lastStatus.get();
    // The temperature bar fits itself first, so the flow bar's first layout of the frame takes its size.
    frame.m_wndTempBar.UpdateFromStatus(status);
    frame.m_wndFlowBar.UpdateFromStatus(status, frame.m_prefs.pressureUnit);
    if (status != nullptr)
        frame.m_wndFlowBar.ShrinkWrap(
            {doc.flowShown != 0, doc.flowSecondShown != 0, doc.pumpControllable != 0});
    frame.m_wndGcValvesBar.UpdateFromStatus(status);
    frame.m_wndTimeRemainBar.UpdateFromStatus(status);
    frame.m_wndSolventBar.UpdateFromStatus(status);
    if (status != nullptr)
        frame.m_wndMassSpecBar.UpdateFromStatus(*status);
}
