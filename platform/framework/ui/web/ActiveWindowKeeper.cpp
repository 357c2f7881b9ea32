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
        // The window last activated keeps its claim until the program loses the keyboard to another
        // one: Qt deactivates a window whose native window it destroys, but the program stays active.
        if (event->type() == QEvent::ApplicationStateChange) {
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                m_active = nullptr;
            return false;
        }
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || !window->isWindow())
            return false;
        if (event->type() == QEvent::WindowActivate)
            m_active = window;
        else if (event->type() == QEvent::WinIdChange && window == m_active && window->internalWinId() != 0 &&
                 window->isVisible())
            window->activateWindow();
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
