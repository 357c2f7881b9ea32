// Editing peaks by hand in review's chromatogram, by mouse and keyboard only: with the demonstration sample
// set in review and its first channel integrated, the person finds the square handles at the selected
// peak's baseline ends, drags the end handle later along the flat ground, and takes the move back with
// Edit > Undo; then chooses Process > Edit Peaks > Split Peak, clicks into the peak, and deletes the
// selected peak from the same menu, taking each back with Edit > Undo; and names the selected peak in
// Process > Edit Peaks > Name Peak, showing the component windows from the same dialog. From the
// chromatogram's own popup menu, with the integration events shown, an inhibit event is added over the
// selected peak, integrated again without it, then its end is changed; and a peak is deleted from the same
// menu.
#include "ReviewPersonTest.h"

#include <algorithm>

namespace person {

namespace {

// From the main window's top left corner: the display tool bar's Integration Events button.
const QPoint kReviewEventsButton(299, 87);

class ReviewChromatogramPersonTest : public ReviewPersonTest
{
protected:
    QImage settledChrom() { return waitForSettled(at(kReviewArea), QImage()); }
    // An item of Process > Edit Peaks by its access key.
    void chooseEditPeaksItem(const char* item)
    {
        const QImage closed = waitForSettled(main.rect, QImage());
        desktop->press(QStringLiteral("alt+p"));
        const QImage process = waitForSettled(main.rect, closed);
        desktop->press(QStringLiteral("k"));
        const QImage peaks = waitForSettled(main.rect, process);
        desktop->press(QString::fromLatin1(item));
        waitForSettled(main.rect, peaks);
    }
    // Integrates the first channel and answers its selected peak's handles as the person sees them.
    std::vector<QPoint> integrate(QImage& integrated)
    {
        chooseItem("alt+p", "i");
        integrated = settledChrom();
        return chromHandles(integrated, at(kReviewArea).topLeft());
    }
};

TEST_F(ReviewChromatogramPersonTest, ABaselineEndDraggedLaterMovesAndEditUndoTakesItBack)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";

    QImage integrated;
    const std::vector<QPoint> handles = integrate(integrated);
    screenshot(QStringLiteral("integrated"));
    ASSERT_EQ(handles.size(), 2u) << "the selected peak shows a handle at each baseline end, above the axis: "
                                  << session.errors(*kestrawn).toStdString();

    // The end handle, dragged later along the flat ground after the peak.
    const QPoint end = handles[1];
    desktop->drag(end, end + QPoint(25, 0));
    const QImage moved = settledChrom();
    screenshot(QStringLiteral("baseline-end-moved"));
    const std::vector<QPoint> after = chromHandles(moved, at(kReviewArea).topLeft());
    ASSERT_EQ(after.size(), 2u) << session.errors(*kestrawn).toStdString();
    EXPECT_NEAR(after[0].x(), handles[0].x(), 2) << "the baseline start stays";
    EXPECT_GT(after[1].x(), end.x() + 10) << "the baseline ends where the person let it go";

    chooseItem("alt+e", "u");
    const QImage undone = settledChrom();
    screenshot(QStringLiteral("undone"));
    EXPECT_EQ(undone, integrated) << "Edit > Undo gives the peak its baseline end back";

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReviewChromatogramPersonTest, APeakSplitWhereClickedAndTheSelectedPeakDeletedFromTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";
    QImage integrated;
    const std::vector<QPoint> handles = integrate(integrated);
    ASSERT_EQ(handles.size(), 2u) << session.errors(*kestrawn).toStdString();

    // Into the peak just above its baseline, halfway between its ends.
    chooseEditPeaksItem("p");
    desktop->click(QPoint((handles[0].x() + handles[1].x()) / 2, handles[0].y() - 6));
    const QImage split = settledChrom();
    screenshot(QStringLiteral("split"));
    const std::vector<QPoint> halves = chromHandles(split, at(kReviewArea).topLeft());
    ASSERT_EQ(halves.size(), 2u) << session.errors(*kestrawn).toStdString();
    EXPECT_LT(halves[1].x() - halves[0].x(), handles[1].x() - handles[0].x() - 5)
        << "the selected peak is one half of the split peak";
    chooseItem("alt+e", "u");
    EXPECT_EQ(settledChrom(), integrated) << "Edit > Undo joins the peak again";

    chooseEditPeaksItem("e");
    const QImage deleted = settledChrom();
    screenshot(QStringLiteral("deleted"));
    const std::vector<QPoint> next = chromHandles(deleted, at(kReviewArea).topLeft());
    ASSERT_EQ(next.size(), 2u) << session.errors(*kestrawn).toStdString();
    EXPECT_GT(next[0].x(), handles[1].x()) << "the next peak is selected";
    chooseItem("alt+e", "u");
    EXPECT_EQ(settledChrom(), integrated) << "Edit > Undo gives the peak back";

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

// The demonstration chemist names peaks: an administrator under the audit trail may not change the
// method by hand here.
TEST_F(ReviewChromatogramPersonTest, TheSelectedPeakNamedInTheNamePeakDialog)
{
    using namespace std::chrono_literals;
    ASSERT_EQ(session.createDemoLab(QStringLiteral("chem"), kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer(false).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn(false, QStringLiteral("chem")));
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";
    QImage integrated;
    ASSERT_EQ(integrate(integrated).size(), 2u) << session.errors(*kestrawn).toStdString();

    chooseEditPeaksItem("n");
    const auto dialog = desktop->waitFor(exactly(QStringLiteral("Name Peak")), 30s);
    ASSERT_TRUE(dialog) << "Process > Edit Peaks > Name Peak opens the dialog: "
                        << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("Caffeine X"));
    const QImage typed = waitForSettled(dialog->rect, QImage());
    desktop->press(QStringLiteral("alt+w"));
    waitForSettled(dialog->rect, typed);
    screenshot(QStringLiteral("name-peak"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Name Peak")), 30s))
        << "OK takes the new name: " << session.errors(*kestrawn).toStdString();
    EXPECT_NE(waitForSettled(at(kReviewArea), integrated), integrated)
        << "the new component's window shows over the chromatogram";
    screenshot(QStringLiteral("peak-named"));
}

// The demonstration chemist, who may change the method here, edits its events.
TEST_F(ReviewChromatogramPersonTest, AnEventAddedAndChangedAndAPeakDeletedFromThePopupMenu)
{
    using namespace std::chrono_literals;
    ASSERT_EQ(session.createDemoLab(QStringLiteral("chem"), kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer(false).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn(false, QStringLiteral("chem")));
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    ASSERT_TRUE(reviewTheFirstSampleSet()) << "the review window shows the sample set";
    QImage integrated;
    const std::vector<QPoint> handles = integrate(integrated);
    ASSERT_EQ(handles.size(), 2u) << session.errors(*kestrawn).toStdString();
    desktop->click(at(kReviewEventsButton));
    const QImage eventsShown = waitForSettled(at(kReviewArea), integrated);

    // Right click just before the selected peak: Add Event, an inhibit to just after it.
    const QPoint before(handles[0].x() - 4, handles[0].y() - 15);
    desktop->click(before, Desktop::Button::Right);
    waitForSettled(main.rect, eventsShown);
    screenshot(QStringLiteral("event-popup"));
    desktop->press(QStringLiteral("a"));
    auto dialog = desktop->waitFor(exactly(QStringLiteral("Add Integration Event")), 30s);
    ASSERT_TRUE(dialog) << "Add Event opens the dialog: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    desktop->press(QStringLiteral("alt+e"));
    desktop->type(QStringLiteral("99"));
    waitForSettled(dialog->rect, QImage());
    screenshot(QStringLiteral("add-event"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Add Integration Event")), 30s))
        << "OK adds the event: " << session.errors(*kestrawn).toStdString();
    chooseItem("alt+p", "i");
    const QImage inhibited = settledChrom();
    screenshot(QStringLiteral("integrated-with-event"));
    const std::vector<QPoint> after = chromHandles(inhibited, at(kReviewArea).topLeft());
    EXPECT_TRUE(after.empty() || after[0].x() > handles[1].x())
        << "no peak starts within the inhibited time any more";

    // The event under the mouse: Modify, its end typed.
    desktop->click(before, Desktop::Button::Right);
    waitForSettled(main.rect, inhibited);
    desktop->press(QStringLiteral("m"));
    dialog = desktop->waitFor(exactly(QStringLiteral("Modify Integration Event")), 30s);
    ASSERT_TRUE(dialog) << "Modify Event opens the dialog over the event: "
                        << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    desktop->press(QStringLiteral("alt+e"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("0.01"));
    desktop->press(QStringLiteral("Return"));
    // An end before the start is refused and said so; the person corrects it.
    acknowledgeMessageBox(main.rect, *dialog, QStringLiteral("end-refused"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("98"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Modify Integration Event")), 30s))
        << session.errors(*kestrawn).toStdString();

    // Without the inhibit, integrated again, the first peak is selected: the popup over it deletes it.
    desktop->click(before, Desktop::Button::Right);
    waitForSettled(main.rect, QImage());
    desktop->press(QStringLiteral("l"));
    chooseItem("alt+p", "i");
    const QImage again = settledChrom();
    const std::vector<QPoint> peak = chromHandles(again, at(kReviewArea).topLeft());
    ASSERT_EQ(peak.size(), 2u) << "the event deleted, the peak is back: "
                               << session.errors(*kestrawn).toStdString();
    desktop->click(QPoint((peak[0].x() + peak[1].x()) / 2, peak[0].y() - 6), Desktop::Button::Right);
    waitForSettled(main.rect, again);
    screenshot(QStringLiteral("peak-popup"));
    desktop->press(QStringLiteral("d"));
    const QImage deleted = settledChrom();
    screenshot(QStringLiteral("peak-deleted"));
    const std::vector<QPoint> next = chromHandles(deleted, at(kReviewArea).topLeft());
    ASSERT_EQ(next.size(), 2u) << session.errors(*kestrawn).toStdString();
    EXPECT_GT(next[0].x(), peak[1].x()) << "the next peak is selected";

    // This user may not store methods: leaving, the program says the changed events are not kept.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    ASSERT_TRUE(messageBox()) << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("changes-not-kept"));
    desktop->press(QStringLiteral("Return"));
    // The changed results are not stored either.
    for (int question = 0; question < 3 && !Session::waitForExit(*kestrawn, 5s); ++question)
        if (messageBox(5s))
            desktop->press(QStringLiteral("alt+n"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
