// The worker of one instrument panel. Everything it needs is copied in on the main thread before it
// starts; then it connects to the node's instrument server, asks for the panel's instrument, hands the
// instrument object its context and tells the panel window (by a posted message, the only thing that
// crosses) whether there is an object. A slow or absent server therefore never holds up the main window.
// It runs until the panel window goes and owns the instrument object meanwhile.
#pragma once

#include "InstrumentPanelControl.h"

#include <framework/ui/windows/CWinThread.h>
#include <memory>

class MHtmlThread : public CWinThread
{
    DECLARE_DYNAMIC(MHtmlThread)
public:
    // The posted answer: wParam 1 with an instrument object, 0 without.
    static constexpr UINT kInstanceMessage = 0x8000 + 0x139; // WM_APP range

    struct Settings
    {
        HWND panel = nullptr; // the window told of the outcome
        CString node;         // the acquisition server of the run-samples document
        CString user;
        CString instrumentName;
        CString contextXml;
    };
    explicit MHtmlThread(Settings settings);
    ~MHtmlThread() override;

    BOOL InitInstance() override;

    // Valid once the panel has been told there is one; lives until the thread object goes.
    const InstrumentPanelControl* Control() const { return m_control.get(); }

private:
    Settings m_settings;
    std::unique_ptr<InstrumentPanelControl> m_control;
};
