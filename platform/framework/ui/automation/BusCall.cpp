#include "BusCall.h"

#include "AutomationSettings.h"
#include "BusNames.h"
#include "DispatchValues.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <framework/core/IncomingCallGate.h>

namespace automation::BusCall {

QDBusConnection Outgoing()
{
    static const QDBusConnection out =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("kw_automation_calls"));
    return out;
}

namespace {

// How long a refused call waits before it is sent again: short beside a person closing a dialog.
constexpr int kRetryPauseMs = 50;

// Handles events other than user input until `pending` has its answer (an error at its time-out).
void waitForAnswer(const QDBusPendingCall& pending)
{
    if (pending.isFinished()) {
        return;
    }
    QDBusPendingCallWatcher watcher(pending);
    QEventLoop loop;
    QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

IncomingCallGate::ProcessId processOf(const QString& service)
{
    const QDBusReply<uint> pid = QDBusConnection::sessionBus().interface()->servicePid(service);
    return pid.isValid() ? pid.value() : 0;
}

} // namespace

Result Send(const QDBusMessage& call)
{
    RegisterDBusTypes();
    QDBusConnection bus = Outgoing();
    if (!bus.isConnected()) {
        return Result{Failed, {}, QStringLiteral("no session bus")};
    }
    const IncomingCallGate::Hold waiting([service = call.service()] { return processOf(service); });
    const QDeadlineTimer deadline(Settings::OleTimeoutMs());
    bool refused = false; // the server has answered "retry later" at least once
    for (;;) {
        const int left = static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
        QDBusPendingCall pending = bus.asyncCall(call, left);
        waitForAnswer(pending);
        const QDBusMessage answer = pending.reply();
        if (answer.type() == QDBusMessage::ReplyMessage) {
            return Result{Ok, answer.arguments(), {}};
        }
        const Status status = wire::StatusOfError(answer.errorName());
        // A retry that runs out of time still finds the server as the refusals left it: busy.
        if (status == NoReply && refused) {
            return Result{Busy, {}, answer.errorMessage()};
        }
        if (status != Busy || deadline.remainingTime() <= kRetryPauseMs) {
            return Result{status, {}, answer.errorMessage()};
        }
        refused = true;
        pause(kRetryPauseMs);
    }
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
