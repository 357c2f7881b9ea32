#include "BusCall.h"

#include "AutomationSettings.h"
#include "BusNames.h"
#include "DispatchValues.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>

namespace automation::BusCall {

QDBusConnection Outgoing()
{
    static const QDBusConnection out =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("kw_automation_calls"));
    return out;
}

Result Send(const QDBusMessage& call)
{
    RegisterDBusTypes();
    QDBusConnection bus = Outgoing();
    if (!bus.isConnected()) {
        return Result{Failed, {}, QStringLiteral("no session bus")};
    }
    QDBusPendingCall pending = bus.asyncCall(call, Settings::OleTimeoutMs());
    if (!pending.isFinished()) {
        QDBusPendingCallWatcher watcher(pending);
        QEventLoop loop;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    const QDBusMessage answer = pending.reply();
    if (answer.type() == QDBusMessage::ReplyMessage) {
        return Result{Ok, answer.arguments(), {}};
    }
    return Result{wire::StatusOfError(answer.errorName()), {}, answer.errorMessage()};
}

Result Host(const QString& service, const QString& member, const QVariantList& args)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, BusNames::HostPath(), BusNames::HostInterface(), member);
    call.setArguments(args);
    return Send(call);
}

void HostNoReply(const QString& service, const QString& member, const QVariantList& args)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, BusNames::HostPath(), BusNames::HostInterface(), member);
    call.setArguments(args);
    call.setAutoStartService(false);
    Outgoing().call(call, QDBus::NoBlock);
}

} // namespace automation::BusCall
