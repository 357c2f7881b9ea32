#include "MHtmlThread.h"

#include <base/data/Environment.h>
#include <framework/ui/windows/CWnd.h>
#include <model/data/acquisition/InstrumentServer.h>

IMPLEMENT_DYNAMIC(MHtmlThread, CWinThread)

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
        m_control = std::make_unique<InstrumentPanelControl>(m_settings.instrumentName, address);
        m_control->SetContext(m_settings.contextXml);
    }
    ::PostMessage(m_settings.panel, kInstanceMessage, m_control ? 1 : 0, 0);
    // Without an object the panel closes its window and this thread has nothing left to do.
    return m_control ? TRUE : FALSE;
}
