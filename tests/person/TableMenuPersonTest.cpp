// The right-click menu of the project tables by mouse and keyboard: a right click on a sample set offers
// its menu; View As > Channels lists the set's channels; Back on the tool bar brings the sample sets back.
#include "PersonTest.h"

namespace person {

namespace {

// Places in the main window as it first shows the project window: the first row of the table and the
// tool bar's Back button.
const QPoint kFirstSampleSetRow(330, 162);
const QPoint kBackButton(375, 59);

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

    desktop->click(origin + kBackButton);
    const QImage back = waitForSettled(table, channels);
    screenshot(QStringLiteral("back"));
    EXPECT_NE(back, channels) << "Back returns to the sample sets";
    EXPECT_EQ(back, sets) << "the sample sets as they were listed";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
