/*
 * Passes a page's reads straight through to the instrument object, converting its strings for Qt,
 * and hands changes to the callback. The control is held by reference and must outlive the
 * channel.
 */
#include "PanelChannel.h"

#include "InstrumentPanelControl.h"

PanelChannel::PanelChannel(const InstrumentPanelControl& control, ChangeRequest requestChange,
                           QObject* parent)
    : QObject(parent), m_control(control), m_requestChange(std::move(requestChange))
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

// An empty callback gives false, which makes the channel read-only.
bool PanelChannel::setValue(const QString& name, double value)
{
    return m_requestChange && m_requestChange(name, value);
}
