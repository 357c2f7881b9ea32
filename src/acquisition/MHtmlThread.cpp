#include "MHtmlThread.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/CWnd.h>
#include <model/data/acquisition/InstrumentServer.h>

IMPLEMENT_DYNAMIC(MHtmlThread, CWinThread)

BEGIN_MESSAGE_MAP(MHtmlThread, CWinThread)
ON_THREAD_MESSAGE(MHtmlThread::kChangeMessage, &MHtmlThread::OnChangeRequested)
END_MESSAGE_MAP()

MHtmlThread::MHtmlThread(Settings settings) : m_settings(std::move(settings))
{
    m_bAutoDelete = FALSE;
}

MHtmlThread::~MHtmlThread() = default;

BOOL MHtmlThread::InitInstance()
{
    if (m_settings.panel == nullptr)
        return FALSE;
    int address = -1;
    {
        // The client is needed only to find the instrument; it goes again at once.
        InstrumentServer server;
        if (server.Connect(m_settings.node, m_settings.user, Environment::InstrumentServerCredential()) == 0)
            address = server.GetInstance(m_settings.instrumentName);
    }
    if (address >= 0) {
        m_control = std::make_unique<InstrumentPanelControl>(
            m_settings.instrumentName, address,
            InstrumentPanelControl::Server{m_settings.node, m_settings.user});
        m_control->SetContext(m_settings.contextXml);
    }
    ::PostMessage(m_settings.panel, kInstanceMessage, m_control ? 1 : 0, 0);
    // Without an object the panel closes its window and this thread has nothing left to do.
    return m_control ? TRUE : FALSE;
}

bool MHtmlThread::RequestChange(const CString& name, double value)
{
    {
        const std::lock_guard<std::mutex> hold(m_changesLock);
        m_changes.emplace_back(name, value);
    }
    return PostThreadMessage(kChangeMessage, 0, 0) != FALSE;
}

void MHtmlThread::OnChangeRequested(WPARAM, LPARAM)
{
    for (;;) {
        std::pair<CString, double> change;
        {
            const std::lock_guard<std::mutex> hold(m_changesLock);
            if (m_changes.empty())
                return;
            change = std::move(m_changes.front());
            m_changes.pop_front();
        }
        // Nothing is reported back: the page sees the instrument's readings in the system's status.
        if (m_control)
            m_control->SetValue(change.first, change.second);
    }
}
