// Spectra of PDA data in review, by keyboard and mouse only: the demonstration's PDA samples reviewed;
// the contour right-clicked at two times, the spectrum item chosen with the arrow keys and Return each
// time, puts two spectra in the spectrum plot and two lines in the spectrum table; the table's second
// line chosen with the arrow keys draws its spectrum over the other; Spectra > Blend by access keys,
// factor 1 typed, an operation chosen with the arrow keys and OK, adds the blended spectra.
#include "ReviewPersonTest.h"

namespace person {

namespace {

const QRegularExpression kBlendTitle(QStringLiteral("^Blend Spectra$"));

class ReviewSpectraPersonTest : public ReviewPersonTest
{
protected:
    // The spectral layout gives the spectra the right half: the plot above, the table below.
    QRect spectrumPlot() const
    {
        const QRect review = at(kReviewArea);
        return QRect(review.center().x() + 10, review.top() + 10, review.width() / 2 - 20, review.height() / 2);
    }
    QRect spectrumTable() const
    {
        const QRect review = at(kReviewArea);
        return QRect(review.center().x() + 10, review.top() + review.height() * 2 / 3, review.width() / 2 - 20,
                     review.height() / 3 - 10);
    }
    // The contour's menu at a share of the run: its first item takes the spectrum there.
    void spectrumAt(const QRect& contour, double share)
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
};

TEST_F(ReviewSpectraPersonTest, SpectraTakenFromTheContourAreChosenInTheTableAndBlended)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    QImage review;
    ASSERT_TRUE(reviewTheSampleSet(kPdaSetRow, &review)) << "the review window shows the PDA samples";
    const QRect contour = contourArea(review).translated(at(kReviewArea).topLeft());
    ASSERT_GT(contour.width(), 50) << "the contour shows the PDA data";

    const QImage noTable = desktop->grab(spectrumTable());
    ASSERT_NO_FATAL_FAILURE(spectrumAt(contour, 0.3));
    ASSERT_NO_FATAL_FAILURE(spectrumAt(contour, 0.6));
    const QImage twoLines = waitForSettled(spectrumTable(), noTable);
    screenshot(QStringLiteral("spectra"));
    EXPECT_NE(twoLines, noTable) << "the table lists the spectra";

    // Into the table, then the arrow keys: the second line's spectrum is drawn over the first.
    const QImage twoSpectra = desktop->grab(spectrumPlot());
    desktop->click(QPoint(spectrumTable().left() + 40, spectrumTable().bottom() - 10));
    desktop->press(QStringLiteral("Home"));
    desktop->press(QStringLiteral("Down"));
    const QImage chosen = waitForSettled(spectrumPlot(), twoSpectra);
    screenshot(QStringLiteral("line-chosen"));
    EXPECT_NE(chosen, twoSpectra) << "the chosen line's spectrum comes to the front";

    // Spectra > Blend: factor 1 typed, the operation one down, OK.
    chooseItem("alt+s", "b");
    const auto blend = waitForWindow(kBlendTitle);
    ASSERT_TRUE(blend) << "the blend dialog opens";
    desktop->press(QStringLiteral("alt+1"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("2"));
    desktop->press(QStringLiteral("alt+o"));
    desktop->press(QStringLiteral("Down"));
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
