#include "ActiveWindowKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kw::web {

namespace {

class ActiveWindowKeeper : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only this event is looked at: most others reach the filter before their objects are complete
        // (a child announced from its constructor). A window shown for the first time gets its native
        // window before it counts as visible, so only a replacement passes the test.
        if (event->type() != QEvent::WinIdChange)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        // Qt deactivates a window whose native window it destroys, but the program stays active until
        // the window system says otherwise; a window activated a moment ago is not yet active either.
        if (window != nullptr && window->isWindow() && window->isVisible() && window->internalWinId() != 0 &&
            QApplication::activeWindow() == nullptr &&
            QGuiApplication::applicationState() == Qt::ApplicationActive)
            window->activateWindow();
        return false;
    }
};

} // namespace

void KeepActiveWindowsAcrossRecreation()
{
    static bool installed = false;
    if (installed || qApp == nullptr)
        return;
    installed = true;
    qApp->installEventFilter(new ActiveWindowKeeper(qApp));
}

} // namespace kw::web
