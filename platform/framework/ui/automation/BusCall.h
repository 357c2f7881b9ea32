// Outgoing calls. The caller's thread keeps handling events while it waits (windows repaint, timers
// tick, calls into this program are answered), and the wait ends with the reply or after the
// automation time-out, never later.
#pragma once

#include "AutomationTypes.h"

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

// A call to another process's automation host (Connect, CreateInstance, Release, AppInfo, ...).
Result Host(const QString& service, const QString& member, const QVariantList& args = {});
// The same without waiting for an answer.
void HostNoReply(const QString& service, const QString& member, const QVariantList& args = {});

} // namespace automation::BusCall
