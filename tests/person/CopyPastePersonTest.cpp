// Copying a sample set and pasting it back into the project it came from, by keyboard and mouse: the person
// selects the first sample set in the project window, presses Ctrl+C and Ctrl+V; the program says on the
// message centre that objects are not copied into their own project, asks nothing and stores nothing.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

namespace {

constexpr const char* kOwnProjectMessage = "21658";
constexpr int kMostDemoSampleSets = 200;

class CopyPastePersonTest : public PersonTest
{
protected:
    // How many sample sets the demonstration project holds; -1 when the count could not be read.
    int sampleSetCount() const
    {
        for (int n = 0; n <= kMostDemoSampleSets; ++n)
            if (labHasRow(session.labFolder(), "SELECT 1 FROM SAMPLESET HAVING COUNT(*) = CAST(? AS INTEGER)",
                          QString::number(n)))
                return n;
        return -1;
    }
};

TEST_F(CopyPastePersonTest, PastingASampleSetIntoItsOwnProjectOnlyTellsTheMessageCentre)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const QImage sampleSets = showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);
    const int before = sampleSetCount();
    ASSERT_GT(before, 0) << "the demonstration project has sample sets";

    const QRect table = kProjectTable.translated(main->rect.topLeft());
    desktop->click(main->rect.topLeft() + kFirstSampleSetPlace);
    const QImage selected = waitForSettled(table, sampleSets);
    screenshot(QStringLiteral("sample-set-selected"));
    desktop->press(QStringLiteral("ctrl+c"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("ctrl+v"));

    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM MESSAGES WHERE STRINGID = CAST(? AS INTEGER)",
                              QString::fromLatin1(kOwnProjectMessage)))
        << session.errors(*kestrawn).toStdString();
    waitForSettled(table, selected);
    screenshot(QStringLiteral("pasted-into-own-project"));
    EXPECT_EQ(sampleSetCount(), before) << "nothing is stored";

    // No box is left open: the menu takes the keys and the program ends.
    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
