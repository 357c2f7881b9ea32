// The review's plot layout kept per user: with the demonstration sample set in review, the person narrows
// the chromatogram plot's time axis in View > Plot Properties, keeps it with Configure > Save Review
// Preferences, exits, and finds the plot narrowed again after the next log-on; Configure > Reset
// Review Preferences, answered Yes, then deletes what was kept.
#include "LabRows.h"
#include "ReviewPersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

// The part below the menu bar where the menus open.
const QRect kLayoutMenuArea(0, 20, 600, 420);
const QString kPlotProperties = QStringLiteral("Plot Properties");

constexpr const char* kReviewRecordStored =
    "SELECT 1 FROM PREFERENCES WHERE OWNER = 'ReviewChromDef' AND NAME = ?";

class ReviewLayoutPersonTest : public ReviewPersonTest
{
protected:
    // Opens the menu by its access key and chooses the item by its own; waits until the menu closed.
    void choose(const char* menu, const char* item)
    {
        const QImage closed = desktop->grab(at(kLayoutMenuArea));
        desktop->press(QString::fromLatin1(menu));
        const QImage open = waitForSettled(at(kLayoutMenuArea), closed);
        desktop->press(QString::fromLatin1(item));
        waitForSettled(at(kLayoutMenuArea), open);
    }
};

TEST_F(ReviewLayoutPersonTest, ANarrowedPlotComesBackAfterSavingAndARestart)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    const QImage review = showTheFirstSampleSetInReview();
    ASSERT_FALSE(review.isNull());
    screenshot(QStringLiteral("review"));

    desktop->press(QStringLiteral("alt+v"));
    desktop->press(QStringLiteral("i"));
    const auto dialog = desktop->waitFor(exactly(kPlotProperties), 30s);
    ASSERT_TRUE(dialog) << "View > Plot Properties opens the dialog: "
                        << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    // The Scale page shows first, the X axis' From box has the keyboard.
    desktop->type(QStringLiteral("3"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("5"));
    screenshot(QStringLiteral("plot-properties"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kPlotProperties)));
    const QImage narrowed = waitForSettled(at(kReviewArea), review);
    EXPECT_NE(narrowed, review) << "the plot shows the first peak only";
    screenshot(QStringLiteral("narrowed"));

    choose("alt+c", "s");
    EXPECT_TRUE(labHasRow(session.labFolder(), kReviewRecordStored, QStringLiteral("V3.0")))
        << "Configure > Save Review Preferences keeps the plot";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();

    ASSERT_NO_FATAL_FAILURE(logOn(true));
    const QImage again = showTheFirstSampleSetInReview();
    screenshot(QStringLiteral("restarted"));
    EXPECT_EQ(again, narrowed) << "the plot is narrowed as the person left it";

    choose("alt+c", "r");
    const std::optional<ShownWindow> question = messageBox();
    ASSERT_TRUE(question) << "Configure > Reset Review Preferences asks first";
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    waitForSettled(question->rect, QImage());
    screenshot(QStringLiteral("reset-question"));
    desktop->click(question->at(0.44, 0.81)); // Yes
    const QDeadlineTimer gone(30s);
    while (messageBox(0s) && !gone.hasExpired())
        QThread::msleep(50);
    EXPECT_FALSE(labHasRow(session.labFolder(), kReviewRecordStored, QStringLiteral("V3.0")))
        << "the reset deleted the kept layouts";
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
