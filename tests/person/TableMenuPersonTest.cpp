// The right-click menu of the project tables by mouse and keyboard: a right click on a sample set offers
// its menu; View As > Channels lists the set's channels; Ctrl+double-click on a channel shows its
// injection, on a channel not selected that channel's alone; Back on the tool bar steps back to the sample
// sets.
#include "PersonTest.h"

namespace person {

namespace {

// Places in the main window as it first shows the project window: the first two rows of the table and the
// tool bar's Back button.
const QPoint kFirstSampleSetRow(330, 162);
const QPoint kFirstChannelRow(330, 162);
const QPoint kSecondChannelRow(330, 178);
const QPoint kBackButton(375, 59);

// Whether two pictures of the table show the same rows: they may differ in the current cell's frame, which
// the first listing draws and a listing again does not.
bool sameRows(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    qsizetype differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differing * 20 < qsizetype(a.width()) * a.height();
}

class TableMenuPersonTest : public PersonTest
{
};

TEST_F(TableMenuPersonTest, ASampleSetViewedAsChannelsFromItsMenuAndBack)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const QImage sets = showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();
    const QRect table = kProjectTable.translated(origin);
    screenshot(QStringLiteral("sample-sets"));

    desktop->click(origin + kFirstSampleSetRow, Desktop::Button::Right);
    const QImage menu = waitForSettled(table, sets);
    screenshot(QStringLiteral("menu"));
    ASSERT_NE(menu, sets) << "a right click on a sample set offers its menu";
    desktop->press(QStringLiteral("v"));
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("view-as"));
    desktop->press(QStringLiteral("c"));
    const QImage channels = waitForSettled(table, menu);
    screenshot(QStringLiteral("channels"));

    // The second channel alone, by Ctrl+double-click while no channel is selected: its injection.
    desktop->ctrlDoubleClick(origin + kSecondChannelRow);
    const QImage injection = waitForSettled(table, channels);
    screenshot(QStringLiteral("injection"));
    ASSERT_NE(injection, channels) << "Ctrl+double-click on a channel shows its injection";
    desktop->click(origin + kBackButton);
    const QImage channelsAgain = waitForSettled(table, injection);
    // The first channel selected, Ctrl+double-click on the second: the second alone, so its injection
    // alone.
    desktop->click(origin + kFirstChannelRow);
    const QImage firstSelected = waitForSettled(table, channelsAgain);
    screenshot(QStringLiteral("first-selected"));
    desktop->ctrlDoubleClick(origin + kSecondChannelRow);
    const QImage injectionAgain = waitForSettled(table, firstSelected);
    screenshot(QStringLiteral("injection-again"));
    EXPECT_EQ(injectionAgain, injection) << "a channel not selected is taken alone";

    desktop->click(origin + kBackButton);
    const QImage channelsBack = waitForSettled(table, injectionAgain);
    desktop->click(origin + kBackButton);
    const QImage back = waitForSettled(table, channelsBack);
    screenshot(QStringLiteral("back"));
    EXPECT_NE(back, channelsBack) << "Back returns to the sample sets";
    EXPECT_TRUE(sameRows(back, sets)) << "the sample sets as they were listed";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
