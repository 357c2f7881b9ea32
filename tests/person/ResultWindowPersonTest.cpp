// The result window, by keyboard and mouse only: with the first demonstration injection integrated in
// review, the person opens View > Results, selects the peak rows by a click on the first and a Shift+click
// on the last (the channel has two peaks), presses Delete and takes the deletion back with Edit > Undo.
#include "ReviewPersonTest.h"

namespace person {

namespace {

// In the result window (maximised in the main window): the peak table's area and its first and second
// peak rows, on the peaks' names.
const QRect kResultPeakTableArea(206, 101, 790, 210);
const QPoint kResultFirstPeakRow(316, 129);
const QPoint kResultSecondPeakRow(316, 149);

class ResultWindowPersonTest : public ReviewPersonTest
{
};

TEST_F(ResultWindowPersonTest, PeaksDeletedFromThePeakTableComeBackWithUndo)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_NO_FATAL_FAILURE(showMainWindow());
    reviewTheFirstSampleSet();
    ASSERT_NO_FATAL_FAILURE(openTheFirstProcessingMethod());
    chooseItem("alt+p", "i"); // Process > Integrate

    chooseItem("alt+v", "e"); // View > Results
    const QImage peaks = waitForSettled(at(kResultPeakTableArea), QImage());
    screenshot(QStringLiteral("result-window-peaks"));

    desktop->click(at(kResultFirstPeakRow));
    desktop->shiftClick(at(kResultSecondPeakRow));
    const QImage selected = waitForSettled(at(kResultPeakTableArea), peaks);
    screenshot(QStringLiteral("result-window-selected"));
    EXPECT_NE(selected, peaks) << "Shift+click selects both peak rows";

    desktop->press(QStringLiteral("Delete"));
    const QImage deleted = waitForSettled(at(kResultPeakTableArea), selected);
    screenshot(QStringLiteral("result-window-deleted"));
    EXPECT_NE(deleted, selected) << "Delete takes the selected peaks out of the table: "
                                 << session.errors(*kestrawn).toStdString();

    chooseItem("alt+e", "u"); // Edit > Undo
    const QImage restored = waitForSettled(at(kResultPeakTableArea), deleted);
    screenshot(QStringLiteral("result-window-undone"));
    EXPECT_NE(restored, deleted) << "Edit > Undo brings the peaks back: "
                                 << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
