// The run-samples window keeps the bars a person hid: with system LC1 connected, Go > Run Samples brings
// the window forward, a right click on the bars opens the bar menu, a click on the temperature bar's item
// hides it, and after Go > Browse Project, File > Exit and a new start the window opens without it; View >
// Bars shows it again.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

// LC1's bar list in dock-state order: tool bar, run mode, temperatures, flow, remaining time, ... (it has
// no second tower, so that bar is not listed).
constexpr int kTemperatureItem = 2;

// Where two pictures of the same size differ: the smallest rectangle holding every changed pixel.
QRect changedArea(const QImage& before, const QImage& after)
{
    QRect changed;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y)) {
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

// The vertical middle of each line of text in a menu's picture, top to bottom: rows with a pixel other
// than the menu's own colour (its top-left inside the frame) make a line, blank rows part them.
std::vector<int> menuLines(const QImage& menu)
{
    constexpr int kFrame = 4;
    const QRgb blank = menu.pixel(kFrame, kFrame);
    const auto inked = [&](int y) {
        for (int x = kFrame; x < menu.width() - kFrame; ++x) {
            if (menu.pixel(x, y) != blank) {
                return true;
            }
        }
        return false;
    };
    std::vector<int> middles;
    int start = -1;
    for (int y = kFrame; y <= menu.height() - kFrame; ++y) {
        const bool line = y < menu.height() - kFrame && inked(y);
        if (line && start < 0) {
            start = y;
        } else if (!line && start >= 0) {
            middles.push_back((start + y) / 2);
            start = -1;
        }
    }
    return middles;
}

// The share of pixels that differ between two pictures of the same size.
double differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull()) {
        return 1.0;
    }
    qint64 count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        }
    }
    return double(count) / (double(a.width()) * a.height());
}

class BarLayoutTest : public PersonTest
{
protected:
    // Logs on (the user name is remembered after the first time), connects LC1 when the start-up offers
    // the systems, and waits for the main window.
    std::optional<ShownWindow> logOnAndConnect(QProcess& kestrawn, bool firstTime)
    {
        const auto logOn = desktop->waitFor(exactly(QStringLiteral("Log On")), 90s);
        EXPECT_TRUE(logOn) << session.errors(kestrawn).toStdString();
        if (!logOn || !desktop->waitForKeyboard(*logOn)) {
            return std::nullopt;
        }
        if (firstTime) {
            desktop->type(kUser);
            desktop->press(QStringLiteral("Tab"));
        }
        desktop->type(kPassword);
        desktop->press(QStringLiteral("Tab"));
        desktop->press(QStringLiteral("ctrl+a"));
        desktop->type(kProject);
        desktop->press(QStringLiteral("Return"));
        if (const auto select = desktop->waitFor(exactly(QStringLiteral("Select System")), 30s)) {
            EXPECT_TRUE(desktop->waitForKeyboard(*select));
            desktop->press(QStringLiteral("Home"));
            desktop->press(QStringLiteral("Return"));
            EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Select System")), 60s))
                << "system LC1 connects: " << session.errors(kestrawn).toStdString();
        }
        const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
        EXPECT_TRUE(main) << session.errors(kestrawn).toStdString();
        if (!main || !desktop->waitForKeyboard(*main)) {
            return std::nullopt;
        }
        return main;
    }

    // The bottom rows of the run-samples window, where the status bars dock.
    QRect barRows(const ShownWindow& main) const
    {
        const QRect r = main.rect;
        return QRect(r.left(), r.top() + r.height() * 3 / 4, r.width(), r.height() / 5);
    }

    // What the bar rows show once they stop changing: the window lays itself out after the connect and
    // the bars fill in at the first status poll, which comes every 3 s.
    QImage settledBarRows(const ShownWindow& main) const
    {
        QImage last = desktop->grab(barRows(main));
        const QDeadlineTimer deadline(30s);
        for (int same = 0; same < 20 && !deadline.hasExpired();) {
            QThread::msleep(200);
            const QImage now = desktop->grab(barRows(main));
            same = now == last ? same + 1 : 0;
            last = now;
        }
        return last;
    }

    // Right-clicks the bar rows and clicks the item of the bar menu that lists the bar `item`.
    void clickInBarMenu(const ShownWindow& main, int item)
    {
        const QImage before = desktop->grab();
        // Past the folder bar on the left, in the row of the temperature and flow bars.
        const QRect rows = barRows(main);
        desktop->click(QPoint(rows.left() + rows.width() * 3 / 10, rows.center().y()),
                       Desktop::Button::Right);
        const QImage opened = waitForSettled(QRect(), before);
        const QRect menu = changedArea(before, opened);
        screenshot(QStringLiteral("bar-menu"));
        const std::vector<int> lines = menuLines(opened.copy(menu));
        ASSERT_GT(int(lines.size()), item) << "the bar menu opens on a right click over the bars";
        desktop->click(QPoint(menu.center().x(), menu.top() + lines[size_t(item)]));
    }

    // Opens a menu of the bar by its access key and, once it shows, chooses the item by its key: a person
    // looks at the menu before choosing.
    void chooseFromMenu(const QString& menuKey, const QString& itemKey)
    {
        const QImage before = desktop->grab();
        desktop->press(menuKey);
        waitForSettled(QRect(), before);
        desktop->press(itemKey);
    }

    // File > Exit. When the program did not go (a key typed while a window was still taking the focus is
    // lost), the person closes whatever is open and chooses again, as anyone would.
    void exitByMenu(QProcess& kestrawn)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (attempt > 0) {
                screenshot(QStringLiteral("exit-again-%1").arg(attempt));
                desktop->press(QStringLiteral("Escape"));
            }
            chooseFromMenu(QStringLiteral("alt+f"), QStringLiteral("x"));
            if (const auto code = Session::waitForExit(kestrawn, 20s)) {
                EXPECT_EQ(*code, 0) << session.errors(kestrawn).toStdString();
                return;
            }
        }
        ADD_FAILURE() << "File > Exit ends the program: " << session.errors(kestrawn).toStdString();
    }
};

TEST_F(BarLayoutTest, ABarHiddenFromTheBarMenuStaysHiddenAfterARestart)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");

    QProcess& first = session.start(kProgram);
    const auto main = logOnAndConnect(first, true);
    ASSERT_TRUE(main);
    desktop->press(QStringLiteral("alt+g"));
    desktop->press(QStringLiteral("s"));
    const QImage shown = settledBarRows(*main);

    clickInBarMenu(*main, kTemperatureItem);
    const QImage hidden = settledBarRows(*main);
    screenshot(QStringLiteral("hidden"));
    ASSERT_GT(differing(shown, hidden), 0.01) << "the temperature bar's item hides it";

    // The layout is kept whichever window is in front at exit.
    const QImage runSamples = desktop->grab(main->rect);
    chooseFromMenu(QStringLiteral("alt+g"), QStringLiteral("b"));
    ASSERT_NE(waitForSettled(main->rect, runSamples), runSamples) << "Go > Browse Project brings it forward";
    exitByMenu(first);

    QProcess& second = session.start(kProgram);
    const auto again = logOnAndConnect(second, false);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->rect, main->rect);
    desktop->press(QStringLiteral("alt+g"));
    desktop->press(QStringLiteral("s"));
    const QImage restarted = settledBarRows(*again);
    screenshot(QStringLiteral("restarted"));
    EXPECT_LT(differing(restarted, hidden), differing(restarted, shown) / 4)
        << "the bar rows show as they were left, without the temperature bar";

    // View > Bars opens on its first item.
    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("b"));
    for (int i = 0; i < kTemperatureItem; ++i) {
        desktop->press(QStringLiteral("Down"));
    }
    desktop->press(QStringLiteral("Return"));
    const QImage shownAgain = settledBarRows(*again);
    EXPECT_LT(differing(shownAgain, shown), differing(shownAgain, hidden) / 4)
        << "the temperature bar's item in View > Bars shows it again";
    exitByMenu(second);
}

} // namespace

} // namespace person
