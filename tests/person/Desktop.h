// The X display that the programs under test show on, worked as a person works it: windows are found
// by their titles, and everything reaches the programs as key presses and mouse clicks (XTest), never
// through the programs' own interfaces. Waits are bounded by wall-clock time.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace person {

using namespace std::chrono_literals;

// A window that a person can see: mapped and viewable, with its title and its place on the screen.
struct ShownWindow
{
    unsigned long id = 0;
    QString title;
    QRect rect; // on the screen

    QPoint at(double fx, double fy) const;
};

class Desktop
{
public:
    // The display of $DISPLAY, or nullptr when there is none (or it lacks the XTest extension).
    static std::unique_ptr<Desktop> open();
    ~Desktop();

    // The shown top-level windows, the last mapped last.
    std::vector<ShownWindow> windows() const;
    std::optional<ShownWindow> find(const QRegularExpression& title) const;
    // Waits until a window whose whole title matches shows, or the time is up. With a minimum size,
    // smaller windows of the same title (a message box beside its main window) do not count.
    std::optional<ShownWindow> waitFor(const QRegularExpression& title,
                                       std::chrono::milliseconds timeout = 30s, QSize atLeast = {}) const;
    // Waits until no window whose whole title matches shows; false when one still does.
    bool waitGone(const QRegularExpression& title, std::chrono::milliseconds timeout = 30s) const;

    // Waits until the window has the keyboard and shows what its program painted: a person types only
    // once the caret is there.
    bool waitForKeyboard(const ShownWindow& window, std::chrono::milliseconds timeout = 30s) const;
    bool hasKeyboard(const ShownWindow& window) const;

    // Types text as key presses (with Shift where the character needs it).
    void type(const QString& text) const;
    // Presses a key or a chord and lets go: "Return", "Tab", "Down", "alt+c", "shift+Tab".
    void press(const QString& chord) const;
    // X's numbers of the mouse buttons.
    enum class Button
    {
        Left = 1,
        Right = 3,
    };
    // Moves the pointer to a point on the screen and clicks a button there (the left one unless told).
    void click(QPoint onScreen, Button button = Button::Left) const;
    // The left button clicked while Shift is held: a list's selection grows to the point.
    void shiftClick(QPoint onScreen) const;
    // The left button clicked while Ctrl is held: a list's row joins the selection or leaves it.
    void ctrlClick(QPoint onScreen) const;
    // The left button double-clicked while Ctrl is held.
    void ctrlDoubleClick(QPoint onScreen) const;
    // Presses the left button at one point, moves the pointer to another in small steps and lets go.
    void drag(QPoint from, QPoint to) const;
    // The same with another button: a drag with the right button asks, as it is let go, what to do.
    void drag(QPoint from, QPoint to, Button button) const;

    // What the screen shows in a rectangle (the whole screen when empty).
    QImage grab(const QRect& onScreen = {}) const;
    // Saves the whole screen as a PNG file.
    bool screenshot(const QString& path) const;

private:
    struct Impl;
    explicit Desktop(std::unique_ptr<Impl> impl);
    // Clicks the left button `clicks` times while the key of `keysym` is held.
    void clickHolding(unsigned long keysym, QPoint onScreen, int clicks) const;
    std::unique_ptr<Impl> d;
};

// A regular expression that matches the text exactly.
QRegularExpression exactly(const QString& title);

} // namespace person
