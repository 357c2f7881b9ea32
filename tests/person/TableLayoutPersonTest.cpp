// A table's layout kept between sessions: the person picks the demonstration project's stored view filter
// in the filter bar's combo, drags the first column wider and saves the table layout from the Tools menu;
// after an exit and a new log-on the sample sets show through that filter with that width.
#include "PersonTest.h"

namespace person {

namespace {

// Places in the main window as it first shows the project window: the text the filter bar's combo shows,
// the right edge of the first heading and the headings.
const QRect kFilterText(250, 82, 180, 16);
const QRect kHeadings(160, 135, 640, 16);
const QRect kMenu(30, 10, 300, 200);
const QPoint kFirstColumnEdge(414, 144);
const QPoint kWidened = kFirstColumnEdge + QPoint(80, 0);

class TableLayoutPersonTest : public PersonTest
{
protected:
    void exitByMenu()
    {
        desktop->press(QStringLiteral("alt+f"));
        desktop->press(QStringLiteral("x"));
        EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
    }
};

TEST_F(TableLayoutPersonTest, TheChosenFilterAndAWiderColumnComeBackAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const QImage sampleSets = showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();
    const QRect table = kProjectTable.translated(origin);
    screenshot(QStringLiteral("sample-sets"));

    // The stored filter sorts before "Default", the one shown.
    desktop->click(origin + kProjectFilterCombo);
    desktop->press(QStringLiteral("Home"));
    desktop->press(QStringLiteral("Return"));
    const QImage filtered = waitForSettled(table, sampleSets);
    ASSERT_NE(filtered, sampleSets) << "the stored filter shows fewer sample sets";
    screenshot(QStringLiteral("filtered"));

    desktop->drag(origin + kFirstColumnEdge, origin + kWidened);
    const QImage widened = waitForSettled(table, filtered);
    ASSERT_NE(widened, filtered) << "dragging the heading's edge widens the first column";
    screenshot(QStringLiteral("widened"));

    const QImage filterText = desktop->grab(kFilterText.translated(origin));
    const QImage headings = desktop->grab(kHeadings.translated(origin));
    const QImage closed = desktop->grab(kMenu.translated(origin));
    desktop->press(QStringLiteral("alt+v"));
    waitForSettled(kMenu.translated(origin), closed);
    const QImage open = desktop->grab(kMenu.translated(origin));
    screenshot(QStringLiteral("menu"));
    desktop->press(QStringLiteral("s"));
    // The menu closes and the layout is stored before the person goes on to File > Exit.
    waitForSettled(kMenu.translated(origin), open);
    exitByMenu();

    ASSERT_NO_FATAL_FAILURE(logOn(true));
    std::optional<ShownWindow> again;
    const QImage restarted = showSampleSets(again, kProjectTable);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->rect, main->rect);
    screenshot(QStringLiteral("restarted"));
    EXPECT_NE(restarted, sampleSets) << "the table shows the sample sets";
    EXPECT_EQ(waitForPicture(kFilterText.translated(origin), filterText), filterText) << "the filter is back";
    EXPECT_EQ(waitForPicture(kHeadings.translated(origin), headings), headings) << "the column's width is back";
}

} // namespace

} // namespace person
