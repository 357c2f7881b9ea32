#include "QtEventsPending.h"

#include <QAbstractEventDispatcher>
#include <glib.h>

namespace kw::ui {

bool qtEventsPending()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher == nullptr) {
        return false;
    }
    // On the application's thread Qt's GLib loop runs GLib's default context, which can be asked
    // without dispatching anything.
    if (dispatcher->inherits("QEventDispatcherGlib")) {
        return g_main_context_pending(nullptr) != FALSE;
    }
    // Another loop cannot be asked; saying yes costs one pump that finds nothing.
    return true;
}

} // namespace kw::ui
