#include "ActiveWindowKeeper.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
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
        // Only these events are looked at: most others reach the filter before their objects are
        // complete (a child announced from its constructor).
        switch (event->type()) {
        case QEvent::ApplicationStateChange:
            // The window last activated keeps its claim until the program loses the keyboard to another
            // one: Qt deactivates a window whose native window it destroys, but the program stays active.
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                m_active = nullptr;
            break;
        case QEvent::WindowActivate:
            if (auto* window = qobject_cast<QWidget*>(watched); window != nullptr && window->isWindow())
                m_active = window;
            break;
        case QEvent::WinIdChange:
            if (auto* window = qobject_cast<QWidget*>(watched);
                window != nullptr && window == m_active && window->internalWinId() != 0 && window->isVisible())
                window->activateWindow();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPointer<QWidget> m_active;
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
