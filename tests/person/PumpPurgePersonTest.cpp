// The pump purge as a person starts one: with LC1 connected, Run > Pump Purge by its access keys, the
// pump purge ticked by its own, Next past the preparation, the two flows typed, Next starts the purge,
// Escape cancels it and Return answers that the pump's flow before the purge comes back.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>

namespace person {

namespace {

using PumpPurgePersonTest = PersonTest;

const QString kPurgeTitle = QStringLiteral("Pump Purge");

TEST_F(PumpPurgePersonTest, RunPumpPurgeOpensTheWizardThatPurgesAtTheTypedFlowsAndCancelsOnEscape)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));

    // The command waits for the system's first status; a person tries the menu again until it opens.
    std::optional<ShownWindow> wizard;
    for (int attempt = 0; attempt < 10 && !wizard; ++attempt) {
        desktop->press(QStringLiteral("alt+r"));
        QThread::msleep(300);
        desktop->press(QStringLiteral("g"));
        wizard = desktop->waitFor(exactly(kPurgeTitle), 5s);
        if (!wizard) {
            desktop->press(QStringLiteral("Escape"));
            ASSERT_TRUE(desktop->waitForKeyboard(*main));
        }
    }
    ASSERT_TRUE(wizard) << "Run > Pump Purge opens the wizard: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*wizard));
    // Each key the person presses changes the wizard before the next one.
    const auto pressAndSee = [&](const QString& key, const QString& name) {
        const QImage before = desktop->grab(wizard->rect);
        desktop->press(key);
        const QImage after = waitForSettled(wizard->rect, before);
        screenshot(name);
        return after != before;
    };
    EXPECT_TRUE(pressAndSee(QStringLiteral("space"), QStringLiteral("chosen"))) << "the pump purge is ticked";
    EXPECT_TRUE(pressAndSee(QStringLiteral("Return"), QStringLiteral("prepare")))
        << "Next shows the preparation";
    EXPECT_TRUE(pressAndSee(QStringLiteral("alt+n"), QStringLiteral("flows"))) << "Next asks for the flows";
    desktop->type(QStringLiteral("1.0"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("0.0"));
    QThread::msleep(300);
    screenshot(QStringLiteral("typed"));
    EXPECT_TRUE(pressAndSee(QStringLiteral("Return"), QStringLiteral("purging"))) << "Next starts the purge";

    // The demonstration pump flowed at its standby flow before: Cancel stops the purge and asks whether
    // that flow comes back; Return answers Yes.
    desktop->press(QStringLiteral("Escape"));
    std::optional<ShownWindow> restore;
    const QDeadlineTimer asked(30s);
    while (!restore && !asked.hasExpired()) {
        for (const ShownWindow& shown : desktop->windows())
            if (shown.title == kProgram && shown.rect.width() < main->rect.width() / 2)
                restore = shown;
        QThread::msleep(50);
    }
    ASSERT_TRUE(restore) << "Cancel asks to restore the flows: " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*restore));
    waitForSettled(restore->rect, QImage());
    screenshot(QStringLiteral("restore"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(kPurgeTitle), 30s)) << session.errors(*kestrawn).toStdString();
    QThread::msleep(2000); // a status poll shows the flow the pump runs at again
    screenshot(QStringLiteral("restored"));
    ASSERT_TRUE(desktop->waitForKeyboard(*main)) << "the keyboard returns to the main window";
}

} // namespace

} // namespace person
