// The sample-table windows beside the project window: File > New Sample Set Method opens a sample table on
// a new method in a window of its own, and asking again while it is open is refused with a message; File >
// Ad Hoc Sample Set asks the new set's name for the selected sample set and opens its window.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>

namespace person {

namespace {

const QString kSampleTableTitle = QStringLiteral("SampleSet");
const QString kNameTitle = QStringLiteral("Name the Sample Set");
// The first sample set's row in the project window's table, right of the sample table that opens at the
// screen's corner.
const QPoint kFirstSampleSetRow(600, 164);

class SampleTableWindowsPersonTest : public PersonTest
{
protected:
    // Waits until `count` windows of the title show; false when the time is up.
    bool waitForCount(const QString& title, int count, std::chrono::milliseconds timeout = 30s) const
    {
        const QDeadlineTimer deadline(timeout);
        while (!deadline.hasExpired()) {
            const auto windows = desktop->windows();
            if (std::ranges::count_if(windows, [&](const ShownWindow& w) { return w.title == title; }) ==
                count)
                return true;
            QThread::msleep(100);
        }
        return false;
    }
};

TEST_F(SampleTableWindowsPersonTest, ANewMethodOpensOnceAndAnAdhocSetAsksItsName)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("m"));
    const auto table = desktop->waitFor(exactly(kSampleTableTitle), 30s);
    ASSERT_TRUE(table) << "the sample table opens in a window of its own; "
                       << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*table));
    screenshot(QStringLiteral("sample-table"));

    // Back in the project window, the same command again: refused while the window is open.
    desktop->click(origin + kFirstSampleSetRow);
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("m"));
    ASSERT_TRUE(waitForCount(kProgram, 2)) << "a message box of the program's title refuses a second one";
    const auto windows = desktop->windows();
    const auto box = std::ranges::find_if(windows, [&](const ShownWindow& w) {
        return w.title == kProgram && w.rect.width() < main->rect.width();
    });
    ASSERT_NE(box, windows.end());
    ASSERT_TRUE(desktop->waitForKeyboard(*box));
    screenshot(QStringLiteral("already-open"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(waitForCount(kProgram, 1));
    EXPECT_TRUE(waitForCount(kSampleTableTitle, 1)) << "the first sample table stays, no second one opens";

    // The selected sample set as an ad hoc set: its name asked, then its window.
    desktop->click(origin + kFirstSampleSetRow);
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("h"));
    const auto name = desktop->waitFor(exactly(kNameTitle), 30s);
    ASSERT_TRUE(name) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*name));
    // The proposed name is to be replaced: into the edit, all of it selected, the new name over it.
    desktop->click(name->at(0.7, 0.2));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("Recheck 1"));
    screenshot(QStringLiteral("name"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kNameTitle)));
    EXPECT_TRUE(waitForCount(kSampleTableTitle, 2)) << "the ad hoc sample table opens beside the first";
    screenshot(QStringLiteral("adhoc"));
}

} // namespace

} // namespace person
