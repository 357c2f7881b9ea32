// The instrument object a panel page drives: the instrument the node's server knows by name and
// address, with the context of the user and project it works for. Its texts are fixed once the panel
// thread has built it, so the page's proxy may read them from the main thread.
#pragma once

#include <framework/core/CString.h>

class InstrumentPanelControl
{
public:
    InstrumentPanelControl(CString instrumentName, int address)
        : m_name(std::move(instrumentName)), m_address(address)
    {
    }

    // The context XML (PanelContext), once, before the page sees the object.
    void SetContext(const CString& xml) { m_context = xml; }

    const CString& Name() const { return m_name; }
    int Address() const { return m_address; }
    const CString& Context() const { return m_context; }

private:
    CString m_name;
    int m_address;
    CString m_context;
};
