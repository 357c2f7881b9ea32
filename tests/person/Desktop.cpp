#include "Desktop.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QThread>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace person {

namespace {

// How often a wait looks at the screen again.
constexpr unsigned long kPollMs = 50;

// The items of a window's property of `type` (bytes for text, windows for lists); none when it has none.
template <class Item> std::vector<Item> windowProperty(Display* dpy, Window w, const char* name, Atom type)
{
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<Item> items;
    if (XGetWindowProperty(dpy, w, XInternAtom(dpy, name, False), 0, 4096, False, type, &actualType, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && actualType == type) {
        const auto* first = reinterpret_cast<const Item*>(data);
        items.assign(first, first + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

QString windowTitle(Display* dpy, Window w)
{
    const std::vector<char> name =
        windowProperty<char>(dpy, w, "_NET_WM_NAME", XInternAtom(dpy, "UTF8_STRING", False));
    QString title = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (title.isEmpty()) {
        char* legacy = nullptr;
        if (XFetchName(dpy, w, &legacy) != 0 && legacy != nullptr) {
            title = QString::fromLocal8Bit(legacy);
            XFree(legacy);
        }
    }
    return title;
}

// The programs' windows a window manager manages, bottom of the stack first; none without one.
std::vector<Window> managedWindows(Display* dpy)
{
    return windowProperty<Window>(dpy, DefaultRootWindow(dpy), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

} // namespace

struct Desktop::Impl
{
    Display* dpy = nullptr;
    // When the last button went down. A window manager holds a click on a window until it has focused it
    // and then replays it, so a key sent at once (or a modifier let go) would overtake the click; a hand
    // takes longer than that to go from the mouse to the keyboard, and so do the keys sent here.
    QElapsedTimer lastClick;
    static constexpr qint64 kMouseToKeyboardMs = 150;

    void afterTheHandMoved() const
    {
        if (lastClick.isValid() && lastClick.elapsed() < kMouseToKeyboardMs)
            QThread::msleep(static_cast<unsigned long>(kMouseToKeyboardMs - lastClick.elapsed()));
    }

    ~Impl()
    {
        if (dpy != nullptr) {
            XCloseDisplay(dpy);
        }
    }

    void key(KeyCode code, bool down) const
    {
        XTestFakeKeyEvent(dpy, code, down ? True : False, CurrentTime);
    }

    // The key that makes the symbol, and whether Shift is needed for it.
    std::pair<KeyCode, bool> keyOf(KeySym sym) const
    {
        const KeyCode code = XKeysymToKeycode(dpy, sym);
        if (code == 0) {
            return {0, false};
        }
        int perCode = 0;
        KeySym* syms = XGetKeyboardMapping(dpy, code, 1, &perCode);
        const bool shifted = syms != nullptr && perCode > 1 && syms[0] != sym && syms[1] == sym;
        if (syms != nullptr) {
            XFree(syms);
        }
        return {code, shifted};
    }

    void tap(KeySym sym, const std::vector<KeySym>& modifiers = {}) const
    {
        afterTheHandMoved();
        const auto [code, shifted] = keyOf(sym);
        if (code == 0) {
            return;
        }
        std::vector<KeyCode> held;
        for (KeySym m : modifiers) {
            held.push_back(XKeysymToKeycode(dpy, m));
        }
        if (shifted) {
            held.push_back(XKeysymToKeycode(dpy, XK_Shift_L));
        }
        for (KeyCode m : held) {
            key(m, true);
        }
        key(code, true);
        key(code, false);
        for (auto it = held.rbegin(); it != held.rend(); ++it) {
            key(*it, false);
        }
        XSync(dpy, False);
    }
};

QPoint ShownWindow::at(double fx, double fy) const
{
    return {rect.x() + static_cast<int>(rect.width() * fx), rect.y() + static_cast<int>(rect.height() * fy)};
}

QRegularExpression exactly(const QString& title)
{
    return QRegularExpression(QRegularExpression::escape(title));
}

std::unique_ptr<Desktop> Desktop::open()
{
    auto impl = std::make_unique<Impl>();
    impl->dpy = XOpenDisplay(nullptr);
    if (impl->dpy == nullptr) {
        return nullptr;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(impl->dpy, &event, &error, &major, &minor)) {
        return nullptr;
    }
    return std::unique_ptr<Desktop>(new Desktop(std::move(impl)));
}

Desktop::Desktop(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

Desktop::~Desktop() = default;

std::vector<ShownWindow> Desktop::windows() const
{
    std::vector<ShownWindow> shown;
    const Window root = DefaultRootWindow(d->dpy);
    // Stacking order, bottom first: the window shown last comes last. A window manager puts each
    // program's window into a frame of its own and lists the programs' windows on the root; without one
    // they are the root's children.
    std::vector<Window> candidates = managedWindows(d->dpy);
    if (candidates.empty()) {
        Window ignoredRoot = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(d->dpy, root, &ignoredRoot, &parent, &children, &count) == 0) {
            return shown;
        }
        candidates.assign(children, children + count);
        if (children != nullptr) {
            XFree(children);
        }
    }
    for (const Window w : candidates) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(d->dpy, w, &attributes) == 0 || attributes.map_state != IsViewable) {
            continue;
        }
        const QString title = windowTitle(d->dpy, w);
        if (title.isEmpty()) {
            continue;
        }
        // The program's own area, inside the frame's title bar and borders.
        int x = 0;
        int y = 0;
        Window ignored = None;
        XTranslateCoordinates(d->dpy, w, root, 0, 0, &x, &y, &ignored);
        shown.push_back({w, title, QRect(x, y, attributes.width, attributes.height)});
    }
    return shown;
}

std::optional<ShownWindow> Desktop::find(const QRegularExpression& title) const
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(title.pattern()));
    const std::vector<ShownWindow> shown = windows();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        if (whole.match(it->title).hasMatch()) {
            return *it;
        }
    }
    return std::nullopt;
}

std::optional<ShownWindow> Desktop::waitFor(const QRegularExpression& title,
                                            std::chrono::milliseconds timeout, QSize atLeast) const
{
    const QRegularExpression whole(QRegularExpression::anchoredPattern(title.pattern()));
    const QDeadlineTimer deadline(timeout);
    for (;;) {
        const std::vector<ShownWindow> shown = windows();
        for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
            if (whole.match(it->title).hasMatch() && it->rect.width() >= atLeast.width() &&
                it->rect.height() >= atLeast.height()) {
                return *it;
            }
        }
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
        QThread::msleep(kPollMs);
    }
}

bool Desktop::waitGone(const QRegularExpression& title, std::chrono::milliseconds timeout) const
{
    const QDeadlineTimer deadline(timeout);
    while (find(title)) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(kPollMs);
    }
    return true;
}

namespace {

// A window mapped but not yet painted by its program shows one flat colour.
bool isPainted(const QImage& picture)
{
    if (picture.isNull())
        return false;
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != first)
                return true;
    return false;
}

} // namespace

bool Desktop::hasKeyboard(const ShownWindow& window) const
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(d->dpy, &focus, &revert);
    // The focus may rest on a window inside the top-level one.
    for (Window w = focus; w != None && w != PointerRoot;) {
        if (w == window.id)
            return true;
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(d->dpy, w, &root, &parent, &children, &count) == 0)
            return false;
        if (children != nullptr)
            XFree(children);
        w = parent == root ? None : parent;
    }
    return false;
}

bool Desktop::waitForKeyboard(const ShownWindow& window, std::chrono::milliseconds timeout) const
{
    // A window manager gives a new window the focus as soon as it maps, before its program has painted
    // it or can take keys; a person waits for the window to show.
    const QDeadlineTimer deadline(timeout);
    while (!(hasKeyboard(window) && isPainted(grab(window.rect)))) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}

void Desktop::type(const QString& text) const
{
    for (const QChar c : text) {
        d->tap(static_cast<KeySym>(c.unicode()));
    }
}

void Desktop::press(const QString& chord) const
{
    const QStringList parts = chord.split(u'+');
    std::vector<KeySym> modifiers;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString m = parts[i].toLower();
        modifiers.push_back(m == u"alt" ? XK_Alt_L : m == u"ctrl" ? XK_Control_L : XK_Shift_L);
    }
    const KeySym sym = XStringToKeysym(parts.back().toLatin1().constData());
    d->tap(sym, modifiers);
}

void Desktop::click(QPoint onScreen, Button button) const
{
    XTestFakeMotionEvent(d->dpy, DefaultScreen(d->dpy), onScreen.x(), onScreen.y(), CurrentTime);
    XTestFakeButtonEvent(d->dpy, unsigned(button), True, CurrentTime);
    XTestFakeButtonEvent(d->dpy, unsigned(button), False, CurrentTime);
    XSync(d->dpy, False);
    d->lastClick.start();
}

void Desktop::clickHolding(unsigned long keysym, QPoint onScreen, int clicks) const
{
    const KeyCode key = XKeysymToKeycode(d->dpy, KeySym(keysym));
    d->afterTheHandMoved();
    XTestFakeKeyEvent(d->dpy, key, True, CurrentTime);
    for (int n = 0; n < clicks; ++n)
        click(onScreen);
    d->afterTheHandMoved();
    XTestFakeKeyEvent(d->dpy, key, False, CurrentTime);
    XSync(d->dpy, False);
}

void Desktop::shiftClick(QPoint onScreen) const
{
    clickHolding(XK_Shift_L, onScreen, 1);
}

void Desktop::ctrlClick(QPoint onScreen) const
{
    clickHolding(XK_Control_L, onScreen, 1);
}

void Desktop::ctrlDoubleClick(QPoint onScreen) const
{
    clickHolding(XK_Control_L, onScreen, 2);
}

void Desktop::drag(QPoint from, QPoint to) const
{
    drag(from, to, Button::Left);
}

void Desktop::drag(QPoint from, QPoint to, Button button) const
{
    const int screen = DefaultScreen(d->dpy);
    XTestFakeMotionEvent(d->dpy, screen, from.x(), from.y(), CurrentTime);
    XTestFakeButtonEvent(d->dpy, unsigned(button), True, CurrentTime);
    XSync(d->dpy, False);
    // A person's drag passes through the points between; a widget that tracks the pointer sees each.
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint at = from + (to - from) * i / kSteps;
        XTestFakeMotionEvent(d->dpy, screen, at.x(), at.y(), CurrentTime);
        XSync(d->dpy, False);
        QThread::msleep(kPollMs);
    }
    XTestFakeButtonEvent(d->dpy, unsigned(button), False, CurrentTime);
    XSync(d->dpy, False);
}

QImage Desktop::grab(const QRect& onScreen) const
{
    const Window root = DefaultRootWindow(d->dpy);
    XWindowAttributes attributes;
    XGetWindowAttributes(d->dpy, root, &attributes);
    const QRect area = onScreen.isEmpty()
                           ? QRect(0, 0, attributes.width, attributes.height)
                           : onScreen.intersected(QRect(0, 0, attributes.width, attributes.height));
    XImage* image = XGetImage(d->dpy, root, area.x(), area.y(), static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    QImage picture(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            line[x] = qRgb(static_cast<int>((pixel & image->red_mask) >> 16),
                           static_cast<int>((pixel & image->green_mask) >> 8),
                           static_cast<int>(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

bool Desktop::screenshot(const QString& path) const
{
    const QImage picture = grab();
    return !picture.isNull() && picture.save(path, "PNG");
}

} // namespace person
