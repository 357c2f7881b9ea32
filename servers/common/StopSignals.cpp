/*
 * Turns the stop signals into readable data on a descriptor that the Qt event loop watches, so
 * quitting runs as ordinary code and not inside a signal handler.
 */
#include "StopSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

int StopSignals::Block()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Threads started later inherit this mask.
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    return signalfd(-1, &stopSignals, SFD_CLOEXEC);
}

void StopSignals::QuitOn(int descriptor, QObject* owner)
{
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [descriptor] {
        signalfd_siginfo info;
        // Reading takes the signal off the descriptor, which would otherwise stay readable and
        // activate the notifier again.
        if (read(descriptor, &info, sizeof info) == sizeof info)
            QCoreApplication::quit();
    });
}
