// Integrating in review, by mouse and keyboard only: with the demonstration sample set in review, the
// person integrates the first injection's channel with Process > Integrate, takes the method over into it
// with Process > Apply Method and integrates again; Ctrl+Z takes an integration back. The channel's peaks sit
// on a flat baseline the axis hides, so the person reads the outcome where the menu shows it: Apply Method is
// offered only while the channel has peaks.
#include "ReviewPersonTest.h"

namespace person {

namespace {

// The part below the menu bar where the Process menu opens.
const QRect kProcessMenuArea(120, 20, 300, 120);

class IntegratePersonTest : public ReviewPersonTest
{
protected:
    // The Process menu as it opens; it stays open.
    QImage openProcessMenu()
    {
        const QImage closed = waitForSettled(at(kProcessMenuArea), QImage());
        desktop->press(QStringLiteral("alt+p"));
        return waitForSettled(at(kProcessMenuArea), closed);
    }
    // The item of the open Process menu by its access key; waits until the menu closed and the command's
    // drawing settled.
    void choose(const char* key)
    {
        const QImage open = desktop->grab(at(kProcessMenuArea));
        desktop->press(QString::fromLatin1(key));
        waitForSettled(at(kProcessMenuArea), open);
        waitForSettled(at(kReviewArea), QImage());
    }
    void closeMenu()
    {
        const QImage open = desktop->grab(at(kProcessMenuArea));
        desktop->press(QStringLiteral("Escape"));
        waitForSettled(at(kProcessMenuArea), open);
    }
};

TEST_F(IntegratePersonTest, ApplyMethodIsOfferedOnceIntegratingGaveTheChannelPeaks)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    EXPECT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";

    const QImage unintegrated = openProcessMenu();
    screenshot(QStringLiteral("unintegrated"));
    choose("i");
    const QImage integrated = openProcessMenu();
    screenshot(QStringLiteral("integrated"));
    EXPECT_NE(integrated, unintegrated) << "Process > Integrate gives the channel peaks: Apply Method is "
                                           "offered: "
                                        << session.errors(*kestrawn).toStdString();
    closeMenu();

    // Ctrl+Z takes the integration back: the channel is without peaks again, as Apply Method shows.
    desktop->press(QStringLiteral("ctrl+z"));
    waitForSettled(at(kReviewArea), QImage());
    EXPECT_EQ(openProcessMenu(), unintegrated) << "Ctrl+Z after Integrate gives the channel its peaks before";
    choose("i");
    EXPECT_EQ(openProcessMenu(), integrated) << "integrated again";
    choose("a");
    const QImage applied = openProcessMenu();
    screenshot(QStringLiteral("applied"));
    EXPECT_EQ(applied, unintegrated) << "Process > Apply Method cleared the peaks: it is no longer offered";
    choose("i");
    const QImage again = openProcessMenu();
    EXPECT_EQ(again, integrated) << "integrating again gives the peaks back";
    closeMenu();

    // The results were not stored: the exit asks, and No leaves them.
    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
