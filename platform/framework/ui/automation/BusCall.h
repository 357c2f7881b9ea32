// Outgoing calls. While the caller's thread waits it keeps painting, ticking timers and delivering
// posted messages, but takes no keyboard or mouse input and turns away calls into this program that do
// not belong to the call (IncomingCallGate); the program called may call back. A server that answers
// "retry later" (a dialog of its own is open) is asked again until the automation time-out; the wait
// ends with the reply or at that time-out, never later.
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
