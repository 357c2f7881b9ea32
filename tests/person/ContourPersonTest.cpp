// PDA data in review, by keyboard and mouse only: the demonstration's PDA samples reviewed, the contour
// shows them; the contour right-clicked at a wavelength, the channel item chosen with the arrow keys and
// Return, makes the channel, which the chromatogram shows with its marker beside the contour; the marker
// dragged up the plot moves the channel, and the chromatogram changes with it. The legend tab below the
// spectrum plot lists the contour's levels, and its menu turns them into a colour scale; Window > 3D Plot by
// access keys shows the data as a wireframe. A spectrum taken from the contour's menu has its marker's box
// under the plot: dragged along the plot, it takes the spectrum again, and its editor steps it back ten scans
// with Page Down; the 3D window shows its row of tool bars, whose Print button asks how to print.
#include "ReviewPersonTest.h"

#include <algorithm>

namespace person {

namespace {

// The demonstration's PDA data run from 200 to 400 nm.
constexpr double kFirstWavelength = 200.0;
constexpr double kLastWavelength = 400.0;
constexpr int kMarkerRoomRight = 64;
// The 3D window's Print button, on the standard bar.
const QPoint kPlot3DPrintButton(306, 58);

class ContourPersonTest : public ReviewPersonTest
{
protected:
    // Where two pictures of one place differ, in the coordinates of the pictures.
    static QRect changedPart(const QImage& before, const QImage& after)
    {
        QRect changed;
        for (int y = 0; y < std::min(before.height(), after.height()); ++y)
            for (int x = 0; x < std::min(before.width(), after.width()); ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    }
    // The height in the plot area of a wavelength.
    static int yOf(const QRect& plot, double nm)
    {
        return plot.bottom() - int((nm - kFirstWavelength) / (kLastWavelength - kFirstWavelength) * plot.height());
    }
};

TEST_F(ContourPersonTest, AChannelIsMadeFromTheContourAndItsMarkerMovesIt)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage review;
    ASSERT_TRUE(reviewTheSampleSet(kPdaSetRow, &review)) << "the review window shows the PDA samples";
    screenshot(QStringLiteral("pda-review"));
    const QRect plot = contourArea(review).translated(at(kReviewArea).topLeft());
    ASSERT_GT(plot.width(), 50) << "the contour shows the PDA data";
    ASSERT_GT(plot.height(), 30);
    // The chromatogram pane under the contour.
    const QRect chromatogram(plot.left(), plot.bottom() + 60, plot.width(), 140);
    const QImage noChannel = desktop->grab(chromatogram);

    // Right-click at 254 nm, early in the run: the channel item comes after the spectrum item.
    desktop->click(QPoint(plot.left() + plot.width() / 5, yOf(plot, 254.0)), Desktop::Button::Right);
    const QImage menu = waitForSettled(at(kReviewArea), review);
    screenshot(QStringLiteral("menu"));
    EXPECT_NE(menu, review) << "the menu opens over the contour";
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Return"));
    const QImage withChannel = waitForSettled(chromatogram, noChannel);
    screenshot(QStringLiteral("channel"));
    EXPECT_NE(withChannel, noChannel) << "the chromatogram shows the new channel";

    // The marker's box sits right of the plot at the channel's wavelength; dragged up to about 330 nm.
    const QPoint box(plot.right() + 5 + 27, yOf(plot, 254.0));
    const QRect markerColumn(plot.right() + 1, plot.top() - 10, kMarkerRoomRight, plot.height() + 20);
    const QImage markerBefore = desktop->grab(markerColumn);
    desktop->drag(box, QPoint(box.x(), yOf(plot, 330.0)));
    const QImage moved = waitForSettled(chromatogram, withChannel);
    screenshot(QStringLiteral("moved"));
    EXPECT_NE(desktop->grab(markerColumn), markerBefore) << "the marker moved up";
    EXPECT_NE(moved, withChannel) << "the channel follows its marker";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ContourPersonTest, TheLegendShowsTheLevelsAndThe3DWindowTheData)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage review;
    ASSERT_TRUE(reviewTheSampleSet(kPdaSetRow, &review)) << "the review window shows the PDA samples";
    const QRect plot = contourArea(review).translated(at(kReviewArea).topLeft());
    ASSERT_GT(plot.width(), 50) << "the contour shows the PDA data";

    // The spectrum tables right of the chromatogram plots, their tab strip along the top; the legend's tab
    // is first.
    const QRect tables(plot.right() + 88, plot.top() + 280, 280, 150);
    const QImage spectraTab = desktop->grab(tables);
    desktop->click(QPoint(plot.right() + 158, plot.top() + 290));
    const QImage legend = waitForSettled(tables, spectraTab);
    screenshot(QStringLiteral("legend"));
    EXPECT_NE(legend, spectraTab) << "the legend lists the contour's levels";

    // The legend's menu: its first item switches the text to a colour scale.
    const QImage closed = desktop->grab(at(kReviewArea));
    desktop->click(QPoint(plot.right() + 227, plot.top() + 365), Desktop::Button::Right);
    waitForSettled(at(kReviewArea), closed);
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Return"));
    const QImage scale = waitForSettled(tables, legend);
    screenshot(QStringLiteral("legend-scale"));
    EXPECT_NE(scale, legend) << "the levels drawn as a colour scale";

    const QImage beforeWindow = desktop->grab(at(kReviewArea));
    chooseItem("alt+w", "3");
    const QImage window3D = waitForSettled(at(kReviewArea), beforeWindow);
    screenshot(QStringLiteral("3d-window"));
    EXPECT_NE(window3D, beforeWindow) << "the 3D window shows the data";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ContourPersonTest, ASpectrumMarkerIsDraggedAndSteppedAndThe3DWindowsBarIsUsed)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage review;
    ASSERT_TRUE(reviewTheSampleSet(kPdaSetRow, &review)) << "the review window shows the PDA samples";
    const QRect plot = contourArea(review).translated(at(kReviewArea).topLeft());
    ASSERT_GT(plot.width(), 50) << "the contour shows the PDA data";
    // The strip under the contour's time axis, where spectrum markers keep their boxes; below the plot
    // area, whose marker lines would count as changes.
    const QRect strip(plot.left() - 40, plot.bottom() + 5, plot.width() + 80, 48);
    const QImage noMarker = desktop->grab(strip);

    // Right-click early in the run: the spectrum item is the first.
    const QImage beforeMenu = desktop->grab(at(kReviewArea));
    desktop->click(QPoint(plot.left() + plot.width() / 5, plot.center().y()), Desktop::Button::Right);
    waitForSettled(at(kReviewArea), beforeMenu);
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Return"));
    const QImage withMarker = waitForSettled(strip, noMarker);
    screenshot(QStringLiteral("spectrum-marker"));
    const QRect box = changedPart(noMarker, withMarker).translated(strip.topLeft());
    ASSERT_FALSE(box.isEmpty()) << "the marker's box shows under the plot";
    EXPECT_NEAR(box.center().x(), plot.left() + plot.width() / 5, 8);

    // Dragged to the middle of the run: the box follows and the spectrum is taken there.
    const QImage beforeDrag = desktop->grab(at(kReviewArea));
    desktop->drag(box.center(), QPoint(plot.center().x(), box.center().y()));
    const QImage dragged = waitForSettled(at(kReviewArea), beforeDrag);
    screenshot(QStringLiteral("spectrum-marker-dragged"));
    const QRect draggedBox = changedPart(withMarker, desktop->grab(strip)).translated(strip.topLeft());
    EXPECT_GT(draggedBox.right(), plot.center().x()) << "the box moved to the middle";

    // Its menu's Edit item opens the editor; Page Down steps ten scans back, Return closes it.
    const QPoint boxAtMiddle(plot.center().x(), box.center().y());
    desktop->click(boxAtMiddle, Desktop::Button::Right);
    waitForSettled(at(kReviewArea), dragged);
    desktop->press(QStringLiteral("e"));
    const QImage editing = waitForSettled(strip, desktop->grab(strip));
    desktop->press(QStringLiteral("Next"));
    const QImage stepped = waitForSettled(at(kReviewArea), desktop->grab(at(kReviewArea)));
    screenshot(QStringLiteral("spectrum-marker-stepped"));
    EXPECT_NE(changedPart(editing, desktop->grab(strip)), QRect()) << "the box steps back";
    desktop->press(QStringLiteral("Return"));
    waitForSettled(at(kReviewArea), stepped);

    // The 3D window, its row of bars; the standard bar's Print button.
    const QImage beforeWindow = desktop->grab(at(kReviewArea));
    chooseItem("alt+w", "3");
    const QImage window3D = waitForSettled(at(kReviewArea), beforeWindow);
    screenshot(QStringLiteral("3d-window-bars"));
    EXPECT_NE(window3D, beforeWindow) << "the 3D window shows the data";
    desktop->click(at(kPlot3DPrintButton));
    const QImage printing = waitForSettled(at(kReviewArea), window3D);
    screenshot(QStringLiteral("3d-window-print"));
    EXPECT_NE(printing, window3D) << "the bar's Print button asks how to print the 3D plot";
    desktop->press(QStringLiteral("Escape"));
    EXPECT_EQ(waitForPicture(at(kReviewArea), window3D), window3D) << "cancelled, the 3D window shows again";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
