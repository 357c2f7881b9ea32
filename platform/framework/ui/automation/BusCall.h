// Outgoing calls. The caller's thread keeps handling events while it waits (windows repaint, timers
// tick, calls into this program are answered), and the wait ends with the reply or after the
// automation time-out, never later.
#pragma once

#include "AutomationTypes.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariant>

namespace automation::BusCall {

struct Result
{
    Status status = Failed;
    QVariantList values;
    QString error;
};

Result Send(const QDBusMessage& call);

// Outgoing calls leave through a connection of their own, so that a call to an object of this same
// program travels through the bus like any other and its server side answers it from the event loop.
QDBusConnection Outgoing();

// A call to another process's automation host (Connect, CreateInstance, Release, AppInfo, ...).
Result Host(const QString& service, const QString& member, const QVariantList& args = {});
// The same without waiting for an answer.
void HostNoReply(const QString& service, const QString& member, const QVariantList& args = {});

} // namespace automation::BusCall
