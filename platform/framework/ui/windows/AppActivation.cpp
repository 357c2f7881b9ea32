#include "AppActivation.h"

#include "CWnd.h"
#include "Messages.h"
#include "WindowRegistry.h"

#include <QGuiApplication>

namespace kw::ui {

namespace {

// The activation the windows were last told of; a program starts inactive until a window takes the focus.
bool g_appActive = false;

void announceAppActivation(bool active)
{
    if (active == g_appActive) {
        return;
    }
    g_appActive = active;
    // A handler may destroy windows: each is looked up again before it is told.
    for (HWND handle : WindowRegistry::handles()) {
        CWnd* wnd = WindowRegistry::find(handle);
        if (wnd != nullptr && wnd->GetTopLevelParent() == wnd) {
            wnd->SendMessage(WM_ACTIVATEAPP, active ? TRUE : FALSE, 0);
        }
    }
}

} // namespace

void followAppActivation()
{
    static bool following = false;
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (following || gui == nullptr) {
        return;
    }
    following = true;
    QObject::connect(gui, &QGuiApplication::applicationStateChanged, gui, [](Qt::ApplicationState state) {
        announceAppActivation(state == Qt::ApplicationActive);
    });
}

} // namespace kw::ui
