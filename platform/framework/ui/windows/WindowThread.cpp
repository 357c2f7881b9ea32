/*
 * Compares the calling thread with the one the QCoreApplication object belongs to. The check that
 * enforces this ends the process through qFatal, and has an empty body when NDEBUG is defined.
 */
#include "WindowThread.h"

#include <QCoreApplication>
#include <QThread>

namespace kw::ui {

bool onWindowThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void requireWindowThread([[maybe_unused]] const char* operation)
{
#ifndef NDEBUG
    if (!onWindowThread()) {
        qFatal("%s was called on a thread other than the windows' thread. Windows live on the application's "
               "thread; another thread reaches them with PostMessage or SendMessage.",
               operation);
    }
#endif
}

} // namespace kw::ui
