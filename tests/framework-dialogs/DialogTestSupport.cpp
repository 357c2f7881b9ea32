/*
 * Gives each test a fresh application object on a manual clock and plays the user's part. A test
 * installs its script before it opens a modal window; the hook then answers message boxes itself
 * and passes other windows on. Keys go straight to a control's widget as Qt events.
 */
#include "DialogTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <framework/ui/windows/MessageQueue.h>

namespace dlgtest {

void DialogTest::SetUp()
{
    FrameworkClock::instance().setMode(FrameworkClock::Mode::Manual);
    app = new CWinApp("KestrawnDialogTests");
    AfxSetModalHook({});
}

void DialogTest::TearDown()
{
    // The hook goes first because it holds this fixture, and posted work is delivered while the
    // application object still exists.
    AfxSetModalHook({});
    FrameworkClock::instance().deliverPosted();
    delete app;
    app = nullptr;
    kw::ui::MessageQueue::instance().resetQuit();
}

void DialogTest::script(std::function<void(CWnd&)> script)
{
    AfxSetModalHook([this, script = std::move(script)](CWnd& modal) {
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            boxes.push_back(box->GetText().str());
            box->Answer(IDOK);
            return;
        }
        script(modal);
    });
}

void pressKey(CWnd& wnd, int qtKey)
{
    // The characters a keyboard sends with the key, which Qt's own handling of a control may act on.
    QString text;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        text = QChar('a' + (qtKey - Qt::Key_A));
    } else if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        text = QStringLiteral("\r");
    } else if (qtKey == Qt::Key_Space) {
        text = QStringLiteral(" ");
    }
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, text);
    // The press may destroy the widget, and QPointer turns null when it does.
    const QPointer<QWidget> widget = wnd.GetWidget();
    QApplication::sendEvent(widget, &press);
    if (widget.isNull()) {
        return; // the key closed the window
    }
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace dlgtest
