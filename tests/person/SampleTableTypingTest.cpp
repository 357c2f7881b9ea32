// The sample table by keyboard, as a person fills it: with system LC1 connected, a click on the vial cell
// of the table's first row, "3", Tab past the injections to the method set, a name typed and Return make
// the first line of a new sample-set method; the table shows it, and a new empty row below it. Save As by
// keyboard stores it under a typed name: a new table is empty, and the open dialog takes the stored name.
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

// Places in the run-samples window as it opens in the main window, the table's columns at their natural
// widths: the vial's heading and the second row's number.
const QRect kVialHeading(479, 101, 175, 14);
const QRect kSecondRowHeading(201, 139, 12, 17);

// Dark pixels are text: an empty cell is white or the selection's colour throughout.
bool showsText(const QImage& area)
{
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            if (QColor(area.pixelColor(x, y)).lightness() < 90) {
                return true;
            }
        }
    }
    return false;
}

class SampleTableTypingTest : public PersonTest
{
protected:
    // Waits until the rectangle of the main window shows text (`text`) or none (the window paints black
    // until its first paint).
    bool waitForText(const ShownWindow& main, const QRect& area, bool text = true) const
    {
        const QDeadlineTimer deadline(10s);
        while (showsText(desktop->grab(area.translated(main.rect.topLeft()))) != text) {
            if (deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(50);
        }
        return true;
    }
};

TEST_F(SampleTableTypingTest, AVialAndAMethodSetTypedInTheFirstRowMakeALine)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());

    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
    ASSERT_TRUE(waitForText(*main, kFirstVialCell, false)) << "the new table's only row is empty";
    ASSERT_TRUE(waitForText(*main, kVialHeading)) << "the sample table shows its headings";
    ASSERT_FALSE(showsText(desktop->grab(kSecondRowHeading.translated(main->rect.topLeft()))))
        << "the table has one row";

    desktop->click(main->rect.topLeft() + kFirstVialCell.center());
    desktop->type(QStringLiteral("3"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("Assay"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(waitForText(*main, kFirstMethodSetCell)) << "the typed name shows in the first row";
    EXPECT_TRUE(waitForText(*main, kFirstVialCell)) << "the typed vial shows in the first row";
    EXPECT_TRUE(waitForText(*main, kSecondRowHeading)) << "a new empty row follows the line";
    // Kept for a person to look at: the line, and the empty row below it.
    screenshot(QStringLiteral("typed"));

    // Save As by keyboard: the name dialog, a name, Return.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("a"));
    const auto save = desktop->waitFor(exactly(QStringLiteral("Save Sample Set Method")), 30s);
    ASSERT_TRUE(save) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*save));
    desktop->type(QStringLiteral("Morning assay"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Save Sample Set Method")), 30s))
        << "the name is taken";

    // Stored: a new table is empty, and the method opened by its name shows the line again.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("n"));
    EXPECT_TRUE(waitForText(*main, kFirstVialCell, false)) << "a new method has no lines";
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("o"));
    const auto open = desktop->waitFor(exactly(QStringLiteral("Open Sample Set Method")), 30s);
    ASSERT_TRUE(open) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*open));
    desktop->type(QStringLiteral("Morning assay"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Open Sample Set Method")), 30s))
        << "the open dialog takes only a stored name";
    // The method comes back from the database under its name, with the line typed into it.
    EXPECT_TRUE(waitForText(*main, kFirstVialCell)) << "the stored line is loaded again";
    screenshot(QStringLiteral("opened"));
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
