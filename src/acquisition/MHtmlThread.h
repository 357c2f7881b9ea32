// The worker of one instrument panel. Everything it needs is copied in on the main thread before it
// starts; then it connects to the node's instrument server, asks for the panel's instrument, hands the
// instrument object its context and tells the panel window (by a posted message, the only thing that
// crosses) whether there is an object. A slow or absent server therefore never holds up the main window.
// It runs until the panel window goes and owns the instrument object meanwhile; the changes the page asks
// of the instrument are queued to it and made here in order.
#pragma once

#include "InstrumentPanelControl.h"

#include <deque>
#include <framework/ui/windows/CWinThread.h>
#include <memory>
#include <mutex>

class MHtmlThread : public CWinThread
{
    DECLARE_DYNAMIC(MHtmlThread)
public:
    // The posted answer: wParam 1 with an instrument object, 0 without.
    static constexpr UINT kInstanceMessage = 0x8000 + 0x139; // WM_APP range
    // To the thread: changes are waiting.
    static constexpr UINT kChangeMessage = 0x8000 + 0x13A;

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

    // From the main thread: a change of one of the instrument's panel readings, made on this thread.
    // False when the thread has ended.
    bool RequestChange(const CString& name, double value);

    // Valid once the panel has been told there is one; lives until the thread object goes.
    const InstrumentPanelControl* Control() const { return m_control.get(); }

protected:
    void OnChangeRequested(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    Settings m_settings;
    std::unique_ptr<InstrumentPanelControl> m_control;
    std::mutex m_changesLock;
    std::deque<std::pair<CString, double>> m_changes;
};
