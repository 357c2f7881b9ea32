// Spectra of PDA data in review, by keyboard and mouse only: the demonstration's PDA samples reviewed;
// the contour right-clicked at two times, the spectrum item chosen with the arrow keys and Return each
// time, puts two spectra in the spectrum plot and two lines in the spectrum table; the first line clicked,
// Down chooses the second, whose spectrum is drawn over the other; Spectra > Blend by access keys,
// factor 1 typed, an operation chosen with the arrow keys and OK, adds the blended spectra.
#include "ReviewPersonTest.h"

namespace person {

namespace {

const QRegularExpression kBlendTitle(QStringLiteral("^Blend Spectra$"));

class ReviewSpectraPersonTest : public ReviewPersonTest
{
protected:
    // The spectral layout gives the spectra the right half of the review, the plot above the table;
    // the places follow the contour's plot area in the left half.
    QRect spectrumPlot() const { return QRect(contour.right() + 90, contour.top() - 40, 280, 310); }
    QRect spectrumTable() const { return QRect(contour.right() + 90, contour.top() + 310, 280, 110); }
    QPoint tableLine(int line) const { return QPoint(contour.right() + 130, contour.top() + 353 + 20 * line); }
    // The contour's menu at a share of the run: its first item takes the spectrum there.
    void spectrumAt(double share)
    {
        const QImage before = desktop->grab(spectrumPlot());
        const QImage closed = desktop->grab(at(kReviewArea));
        desktop->click(QPoint(contour.left() + int(contour.width() * share), contour.center().y()),
                       Desktop::Button::Right);
        waitForSettled(at(kReviewArea), closed);
        desktop->press(QStringLiteral("Down"));
        desktop->press(QStringLiteral("Return"));
        EXPECT_NE(waitForSettled(spectrumPlot(), before), before) << "a spectrum at " << share << " of the run";
    }
    QRect contour;
};

TEST_F(ReviewSpectraPersonTest, SpectraTakenFromTheContourAreChosenInTheTableAndBlended)
{
    leaveTheEdition(); // the edition leaves the Spectra menu out
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage review;
    ASSERT_TRUE(reviewTheSampleSet(kPdaSetRow, &review)) << "the review window shows the PDA samples";
    contour = contourArea(review).translated(at(kReviewArea).topLeft());
    ASSERT_GT(contour.width(), 50) << "the contour shows the PDA data";

    const QImage noTable = desktop->grab(spectrumTable());
    ASSERT_NO_FATAL_FAILURE(spectrumAt(0.3));
    ASSERT_NO_FATAL_FAILURE(spectrumAt(0.6));
    const QImage twoLines = waitForSettled(spectrumTable(), noTable);
    screenshot(QStringLiteral("spectra"));
    EXPECT_NE(twoLines, noTable) << "the table lists the spectra";

    // The first line clicked, then Down: the second line's spectrum is drawn over the first.
    desktop->click(tableLine(0));
    const QImage firstChosen = waitForSettled(spectrumPlot(), desktop->grab(spectrumPlot()));
    screenshot(QStringLiteral("first-line-chosen"));
    desktop->press(QStringLiteral("Down"));
    const QImage chosen = waitForSettled(spectrumPlot(), firstChosen);
    screenshot(QStringLiteral("line-chosen"));
    EXPECT_NE(chosen, firstChosen) << "Down chooses the second line, whose spectrum comes to the front";

    // Spectra > Blend: factor 1 typed, the operation one down, OK.
    chooseItem("alt+s", "b");
    const auto blend = waitForWindow(kBlendTitle);
    ASSERT_TRUE(blend) << "the blend dialog opens";
    const QImage untouched = desktop->grab(blend->rect);
    desktop->press(QStringLiteral("alt+1"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("2"));
    desktop->press(QStringLiteral("alt+o"));
    desktop->press(QStringLiteral("Down"));
    EXPECT_NE(waitForSettled(blend->rect, untouched), untouched) << "the dialog shows what was typed and chosen";
    screenshot(QStringLiteral("blend"));
    desktop->press(QStringLiteral("Return"));
    const QImage blended = waitForSettled(spectrumPlot(), chosen);
    screenshot(QStringLiteral("blended"));
    EXPECT_NE(blended, chosen) << "the blended spectra take the place of the originals";
    EXPECT_NE(waitForSettled(spectrumTable(), twoLines), twoLines) << "the table lists the blends";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
