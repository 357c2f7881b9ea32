// Copying a sample set and pasting it back into the project it came from, by keyboard and mouse: the person
// selects the first sample set in the project window, presses Ctrl+C and Ctrl+V; the program says on the
// message centre that objects are not copied into their own project, shows it in a box the person
// acknowledges with Return, and stores nothing.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

namespace person {

namespace {

constexpr const char* kOwnProjectMessage = "21658";
// A stored copy of a sample set would carry its name: no name shows twice while nothing was stored.
constexpr const char* kSampleSetNameTwice = "SELECT 1 FROM SAMPLESET GROUP BY NAME HAVING COUNT(*) > 1";

class CopyPastePersonTest : public PersonTest
{
};

TEST_F(CopyPastePersonTest, PastingASampleSetIntoItsOwnProjectIsRefusedWithAMessageAndStoresNothing)
{
    using namespace std::chrono_literals;
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const QImage sampleSets = showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);
    ASSERT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM SAMPLESET", QString()));
    ASSERT_FALSE(labHasRow(session.labFolder(), kSampleSetNameTwice, QString()));

    const QRect table = kProjectTable.translated(main->rect.topLeft());
    desktop->click(main->rect.topLeft() + kFirstSampleSetPlace);
    waitForSettled(table, sampleSets);
    screenshot(QStringLiteral("sample-set-selected"));
    desktop->press(QStringLiteral("ctrl+c"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("ctrl+v"));

    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM MESSAGES WHERE STRINGID = CAST(? AS INTEGER)",
                              QString::fromLatin1(kOwnProjectMessage)))
        << session.errors(*kestrawn).toStdString();
    // Without a message centre program the person reads the refusal in a box.
    ASSERT_NO_FATAL_FAILURE(
        acknowledgeMessageBox(main->rect, *main, QStringLiteral("pasted-into-own-project")));
    EXPECT_FALSE(labHasRow(session.labFolder(), kSampleSetNameTwice, QString())) << "nothing is stored";

    // No box is left open: the menu takes the keys and the program ends.
    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
