#include "InstrumentPanelControl.h"

#include <base/data/Environment.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/InstrumentServer.h>

int InstrumentPanelControl::SetValue(const CString& name, double value) const
{
    // A connection of its own for each change: a panel changes its instrument seldom, and a server that
    // restarted meanwhile is reached again.
    InstrumentServer server;
    const int rc = server.Connect(m_server.node, m_server.user, Environment::InstrumentServerCredential());
    if (rc != ACQ_OK)
        return rc;
    return server.SetInstrumentValue(m_address, name, value);
}
