// The instrument object a panel page drives: the instrument the node's server knows by name and
// address, with the context of the user and project it works for. Its texts are fixed once the panel
// thread has built it, so the page's proxy may read them from the main thread; the changes it makes to
// the instrument run on the panel thread only.
#pragma once

#include <framework/core/CString.h>

class InstrumentPanelControl
{
public:
    // Where the instrument's server is reached: the acquisition node and the user the panel works for.
    struct Server
    {
        CString node;
        CString user;
    };

    InstrumentPanelControl(CString instrumentName, int address, Server server = {})
        : m_name(std::move(instrumentName)), m_address(address), m_server(std::move(server))
    {
    }

    // The context XML (PanelContext), once, before the page sees the object.
    void SetContext(const CString& xml) { m_context = xml; }

    const CString& Name() const { return m_name; }
    int Address() const { return m_address; }
    const CString& Context() const { return m_context; }

    // Sets one of the instrument's panel readings on the server (the system's next status shows it); the
    // server's code. Waits for the server, so only the panel thread calls it.
    int SetValue(const CString& name, double value) const;

private:
    CString m_name;
    int m_address;
    Server m_server;
    CString m_context;
};
