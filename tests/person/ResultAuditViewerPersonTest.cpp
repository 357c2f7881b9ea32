// The result audit viewer by keyboard and mouse: the result set of the demonstration project chosen on
// the project window's Result Sets tab and reviewed by Process > Review; View > Result Audit Viewer by its access keys opens
// the viewer listing the set's results; a from date typed into its date field and applied by Alt+P; a click on the
// second result makes it the review's current result, as the navigator shows; the comparison page's tab
// clicked shows the result beside those it replaced, and View > Show Differing Columns Only by its keys; on the
// processing method page the method's first version, Ctrl+clicked, is compared with the result's own.
#include "MainWindowPlaces.h"
#include "ReviewPersonTest.h"

#include <QLocale>
#include <QRegularExpression>

namespace person {

namespace {

// The project window's Result Sets tab.
const QPoint kResultSetsTab(591, 121);
// In the viewer, from its top left: the second row of its results table.
const QPoint kViewerSecondRow(66, 104);
// The part of the review's navigator that the viewer leaves uncovered: its injections' nodes.
const QRect kNavigatorPart(155, 110, 75, 300);
// The comparison page's tab, from the viewer's top left.
const QPoint kViewerCompareTab(154, 179);
// The processing method page's tab, from the viewer's top left.
const QPoint kViewerProcMethodTab(286, 179);
// The visible part of the first version's row, which the page scrolled to show the result's own.
const QPoint kViewerFirstVersion(117, 224);
// The viewer's File menu, from its top left.
const QPoint kViewerFileMenu(19, 10);

// 1 January 2000 as the date field shows it: the locale's short date with a four-digit year.
QString firstOf2000()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    // A day typed in two digits fills its field; one digit waits for a second.
    if (!format.contains(QStringLiteral("dd")))
        format.replace(QStringLiteral("d"), QStringLiteral("dd"));
    return QLocale().toString(QDate(2000, 1, 1), format);
}

class ResultAuditViewerPersonTest : public ReviewPersonTest
{
};

TEST_F(ResultAuditViewerPersonTest, TheViewerListsTheReviewedResultsAndAClickChoosesOneInTheReview)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(showMainWindow());

    // The processed set's result set, reviewed by Process > Review: its results are the loaded ones.
    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("b"));
    const QImage sets = waitForSettled(at(kProjectTable), QImage());
    desktop->click(at(kResultSetsTab));
    const QImage resultSets = waitForSettled(at(kProjectTable), sets);
    desktop->click(at(kFirstSampleSetPlace));
    waitForSettled(at(kProjectTable), resultSets);
    screenshot(QStringLiteral("result-sets"));
    desktop->press(QStringLiteral("alt+p"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("r"));
    waitForSettled(at(kReviewArea), QImage());
    screenshot(QStringLiteral("review"));

    chooseItem("alt+v", "a");
    const auto viewer =
        desktop->waitFor(QRegularExpression(QStringLiteral(".* - Result Audit Viewer")), 30s, QSize(200, 150));
    QString titles;
    for (const ShownWindow& window : desktop->windows())
        titles += window.title + QStringLiteral("; ");
    ASSERT_TRUE(viewer) << "View > Result Audit Viewer opens the viewer: " << titles.toStdString() << programErrors();
    const QRect viewerArea = viewer->rect;
    const QImage opened = waitForSettled(viewerArea, QImage());
    screenshot(QStringLiteral("viewer"));

    // A from date typed field by field, applied with Alt+P (the label's Alt+M reaches the field).
    desktop->press(QStringLiteral("alt+m"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(firstOf2000());
    const QImage typed = waitForSettled(viewerArea, opened);
    EXPECT_NE(typed, opened) << "the date field shows the typed date";
    desktop->press(QStringLiteral("alt+p"));
    waitForSettled(viewerArea, QImage());
    screenshot(QStringLiteral("from-date"));

    // The second result clicked: the review's navigator moves to that result's injection.
    const QRect navigator = at(kNavigatorPart);
    const QImage before = desktop->grab(navigator);
    desktop->click(viewerArea.topLeft() + kViewerSecondRow);
    const QImage after = waitForSettled(navigator, before);
    screenshot(QStringLiteral("chosen"));
    EXPECT_NE(after, before) << "the review follows the result chosen in the viewer";

    // The comparison page, its tab clicked: the current result above the results it replaced, and the
    // peaks of the first component of the review's method.
    const QImage chosen = desktop->grab(viewerArea);
    desktop->click(viewerArea.topLeft() + kViewerCompareTab);
    const QImage comparing = waitForSettled(viewerArea, chosen);
    screenshot(QStringLiteral("compare"));
    EXPECT_NE(comparing, chosen) << "the comparison page shows";

    // View > Show Differing Columns Only, by its access keys in the viewer's menu.
    desktop->press(QStringLiteral("alt+v"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("c"));
    waitForSettled(viewerArea, comparing);
    screenshot(QStringLiteral("compare-differences"));

    // The processing method page: the versions stored up to the result, the result's own chosen.
    const QImage differences = desktop->grab(viewerArea);
    desktop->click(viewerArea.topLeft() + kViewerProcMethodTab);
    const QImage versions = waitForSettled(viewerArea, differences);
    screenshot(QStringLiteral("method-versions"));
    EXPECT_NE(versions, differences) << "the processing method page shows";
    // The first version joins the result's own by a Ctrl+click: the fields of both side by side.
    desktop->ctrlClick(viewerArea.topLeft() + kViewerFirstVersion);
    const QImage compared = waitForSettled(viewerArea, versions);
    screenshot(QStringLiteral("method-versions-compared"));
    EXPECT_NE(compared, versions) << "two versions compared";

    // The viewer closes from its File menu, clicked: the review took the keyboard with the result.
    desktop->click(viewerArea.topLeft() + kViewerFileMenu);
    waitForSettled(viewerArea, QImage());
    desktop->press(QStringLiteral("c"));
    EXPECT_TRUE(desktop->waitGone(QRegularExpression(QStringLiteral(".* - Result Audit Viewer")), 30s));
}

} // namespace

} // namespace person
