#include "PanelChannel.h"

#include "InstrumentPanelControl.h"

PanelChannel::PanelChannel(const InstrumentPanelControl& control, QObject* parent)
    : QObject(parent), m_control(control)
{
}

QString PanelChannel::instrumentName() const
{
    return m_control.Name().toQString();
}

int PanelChannel::address() const
{
    return m_control.Address();
}

QString PanelChannel::context() const
{
    return m_control.Context().toQString();
}
