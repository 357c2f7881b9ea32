// The project window's tables by mouse and keyboard: the demonstration project's injections are listed,
// two rows per page typed into the filter bar and its next-page button show the next two rows, a click on
// a heading sorts the rows, and a sample set viewed as its injections comes back with Back.
#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

namespace {

// Places in the main window as it first shows the project window: the filter bar's rows-per-page edit and
// next-page button, the first heading and the rows below it.
const QPoint kRowsPerPage(605, 90);
const QPoint kNextPage(692, 90);
const QPoint kFirstHeading(235, 143);
const QRect kRows(160, 151, 640, 200);

class ProjectTablesPersonTest : public PersonTest
{
protected:
    // Logs on and declines the systems, which opens the project window on its sample sets; keeps where
    // the window and its rows are on the screen.
    void openSampleSets()
    {
        ASSERT_NO_FATAL_FAILURE(startAndLogOn());
        std::optional<ShownWindow> main;
        sampleSets = showSampleSets(main, kRows);
        ASSERT_TRUE(main);
        origin = main->rect.topLeft();
        rows = kRows.translated(origin);
    }

    QImage sampleSets;
    QPoint origin;
    QRect rows;
};

TEST_F(ProjectTablesPersonTest, TwoRowsPerPageAndNextShowTheNextRowsAndAHeadingSorts)
{
    // What the sample sets list is seen changing with the tab below.
    ASSERT_NO_FATAL_FAILURE(openSampleSets());
    desktop->click(origin + kInjectionsTab);
    const QImage injections = waitForSettled(rows, sampleSets);
    ASSERT_NE(injections, sampleSets) << "the injections tab lists the injections";
    screenshot(QStringLiteral("project-injections"));

    desktop->click(origin + kRowsPerPage);
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("2"));
    desktop->press(QStringLiteral("Return"));
    desktop->click(origin + kNextPage);
    const QImage nextPage = waitForSettled(rows, injections);
    EXPECT_NE(nextPage, injections) << "two rows per page and next page show the next two rows";
    screenshot(QStringLiteral("project-injections-page-2"));

    desktop->click(origin + kFirstHeading);
    const QImage sorted = waitForSettled(rows, nextPage);
    EXPECT_NE(sorted, nextPage) << "a click on a heading sorts the rows";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ProjectTablesPersonTest, ASampleSetViewedAsItsInjectionsAndBackListsTheSampleSetsAgain)
{
    ASSERT_NO_FATAL_FAILURE(openSampleSets());
    desktop->click(origin + kFirstSampleSetPlace);
    const QImage selected = waitForSettled(rows, sampleSets);

    // The right-click menu's View As > Injections, by its access keys.
    desktop->click(origin + kFirstSampleSetPlace, Desktop::Button::Right);
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("v"));
    desktop->press(QStringLiteral("i"));
    const QImage injections = waitForSettled(rows, selected);
    screenshot(QStringLiteral("viewed-as-injections"));
    ASSERT_NE(injections, selected) << "the sample set is shown as its injections";

    desktop->click(origin + kViewAsBackButton);
    const QImage back = waitForSettled(rows, injections);
    screenshot(QStringLiteral("back-to-sample-sets"));
    // The same rows as before (the selection may have gone): as many letters, give or take the marks.
    EXPECT_NE(back, injections);
    EXPECT_GT(darkPixels(back), darkPixels(sampleSets) * 8 / 10)
        << "Back lists the sample sets again without Run being pressed";
    exitTheProgram();
}

} // namespace

} // namespace person
