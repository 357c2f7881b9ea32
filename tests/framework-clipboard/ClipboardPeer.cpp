// The other program of the clipboard tests.
//   kw-clipboard-testpeer put <hex>   offers the bytes as "Clipboard ID List", made only when asked for
//                                     (prints "ready", then "rendered" at each request), until stdin ends
//   kw-clipboard-testpeer get         prints the clipboard's "Clipboard ID List" as hex, or "none"
//   kw-clipboard-testpeer drag <hex> <x> <y>
//                                     drags the bytes as "Clipboard ID List", made only when asked for,
//                                     from a window of its own to that point of the screen with the
//                                     pointer as a person moves it (XTest); prints "dropped <effect>"
//                                     when the drag has ended, then offers the data until stdin ends
#include "TestPayload.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QSocketNotifier>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>
#include <cstdio>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/COleDataSource.h>
#include <functional>
#include <unistd.h>
#include <utility>

// Last: Xlib's macros would clash with the names of the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

class BytesSource : public COleDataSource
{
public:
    explicit BytesSource(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    BOOL OnRenderGlobalData(LPFORMATETC format, HGLOBAL* block) override
    {
        if (format->cfFormat != RegisterClipboardFormat(cliptest::kIdListFormat))
            return FALSE;
        *block = GlobalFromBytes(m_bytes.constData(), static_cast<size_t>(m_bytes.size()));
        std::printf("rendered\n");
        std::fflush(stdout);
        return TRUE;
    }

private:
    QByteArray m_bytes;
};

// Runs the event loop until stdin ends.
int serveUntilInputEnds()
{
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

int put(const QByteArray& hex)
{
    auto* source = new BytesSource(QByteArray::fromHex(hex));
    source->DelayRenderData(RegisterClipboardFormat(cliptest::kIdListFormat));
    source->SetClipboard();
    std::printf("ready\n");
    std::fflush(stdout);
    return serveUntilInputEnds();
}

// The window a drag starts from: a press of the left button on it starts the drag.
class DragStartWindow : public QWidget
{
public:
    std::function<void()> onPress;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && onPress)
            onPress();
    }
};

// The pointer as a person moves it: pressed on one point, moved to another in small steps while the
// drag runs, held there a moment so that the target can answer, and let go.
class PointerHand
{
public:
    explicit PointerHand(Display* display) : m_display(display) {}

    void moveTo(QPoint at)
    {
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), at.x(), at.y(), CurrentTime);
        XFlush(m_display);
    }
    void button(bool down)
    {
        XTestFakeButtonEvent(m_display, 1, down ? True : False, CurrentTime);
        XFlush(m_display);
    }
    // From the drag's own event loop: the steps on a timer, the release last.
    void carry(QPoint from, QPoint to)
    {
        constexpr int kSteps = 20;
        constexpr int kHoldTicks = 30;
        auto* timer = new QTimer;
        timer->setInterval(30);
        QObject::connect(timer, &QTimer::timeout, [this, timer, from, to, tick = 0]() mutable {
            ++tick;
            if (tick <= kSteps) {
                moveTo(from + (to - from) * tick / kSteps);
            } else if (tick < kSteps + kHoldTicks) {
                // Small moves on the target: each asks it again whether it takes the drop.
                moveTo(to + QPoint(tick % 2, 0));
            } else {
                button(false);
                timer->deleteLater();
            }
        });
        timer->start();
    }

private:
    Display* m_display;
};

int drag(const QByteArray& hex, QPoint to)
{
    Display* display = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (display == nullptr || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "no display with the XTest extension\n");
        return 1;
    }
    PointerHand hand(display);
    DragStartWindow window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(screen.right() - 120, screen.top() + 40, 80, 60);
    const QPoint from = window.geometry().center();
    bool started = false;
    window.onPress = [&] {
        if (std::exchange(started, true))
            return;
        BytesSource source(QByteArray::fromHex(hex));
        source.DelayRenderData(RegisterClipboardFormat(cliptest::kIdListFormat));
        hand.carry(from, to);
        const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY);
        std::printf("dropped %u\n", static_cast<unsigned>(effect));
        std::fflush(stdout);
    };
    window.show();
    const QDeadlineTimer deadline(20000);
    while (!(window.windowHandle() != nullptr && window.windowHandle()->isExposed())) {
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "the drag's window was never shown\n");
            return 1;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    hand.moveTo(from);
    hand.button(true);
    const int code = serveUntilInputEnds();
    XCloseDisplay(display);
    return code;
}

int get()
{
    COleDataObject data;
    std::unique_ptr<CMemFile> file;
    if (data.AttachClipboard())
        file = data.GetFileData(RegisterClipboardFormat(cliptest::kIdListFormat));
    std::printf("%s\n", file ? file->ToByteArray().toHex().constData() : "none");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == "put")
        return put(args[2].toLatin1());
    if (args.size() == 2 && args[1] == "get")
        return get();
    if (args.size() == 5 && args[1] == "drag")
        return drag(args[2].toLatin1(), QPoint(args[3].toInt(), args[4].toInt()));
    std::fprintf(stderr, "usage: kw-clipboard-testpeer put <hex> | get | drag <hex> <x> <y>\n");
    return 2;
}
