// This computer's own system rebuilt as a person rebuilds it: connected to "Local System", Run > Reset
// Local System, OK, the pause while the server lets go, then the configuration wizard stepped through by
// the keyboard. On an empty bus the wizard offers simulated instruments and Finish stores the system and
// connects the run-samples window to it; with a bus card that reports a problem, the no-bus dialog comes
// first and a serial port chosen there is given to the instruments.
#include "LabRows.h"
#include "PersonTest.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QThread>
#include <vector>

namespace person {

namespace {

const QString kLocalSystemName = QStringLiteral("Local System");
const QString kConfigWizard = QStringLiteral("Configure the Local System");
const QString kResetLocalTitle = QStringLiteral("Reset Local System");
const QString kNoBusDialogTitle = QStringLiteral("Instrument Bus Not Available");
// What the bus card of the second test reports: no card found.
const QString kNoBusCardStatus = QStringLiteral("-3");
// The temperature and flow readings the run-samples window shows, names and values, relative to the main
// window: the rebuilt system has other pumps than the one it replaces. (Instruments are named by their
// type, so the first name alone can stay the same.)
const QRect kReadings(212, 576, 300, 34);

class ConfigWizardPersonTest : public PersonTest
{
protected:
    QString stateFolder() const { return session.home() + QStringLiteral("/acqd-state"); }

    // The demonstration laboratory with "Local System" defined on this computer, and an acquisition
    // server that holds it on its bus, with `serverOptions` besides.
    void startWithLocalSystem(const QStringList& serverOptions)
    {
        ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
        ASSERT_EQ(session.administer(kUser, kPassword, {QStringLiteral("add-system"), kLocalSystemName})
                      .toStdString(),
                  "");
        ASSERT_EQ(
            session
                .startTestAcquisitionServer(QStringList{QStringLiteral("--demo-system"), kLocalSystemName,
                                                        QStringLiteral("--state"), stateFolder()} +
                                            serverOptions)
                .toStdString(),
            "");
        logOn();
    }

    // The run-samples window offers LC1, LC2 and Local System; the person takes the last with End.
    void connectTheLocalSystem(std::optional<ShownWindow>& main)
    {
        const auto select = desktop->waitFor(exactly(QStringLiteral("Select System")), 60s);
        ASSERT_TRUE(select) << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(desktop->waitForKeyboard(*select));
        desktop->press(QStringLiteral("End"));
        waitForSettled(select->rect, QImage());
        screenshot(QStringLiteral("select-local-system"));
        desktop->press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Select System")), 60s))
            << "the local system connects: " << session.errors(*kestrawn).toStdString();
        main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
        ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(desktop->waitForKeyboard(*main));
    }

    // Run > Reset Local System, once the window has the system's first status (the command waits for an
    // idle system; a person tries the menu again), and OK in the confirmation.
    void resetTheLocalSystem(const ShownWindow& main)
    {
        std::optional<ShownWindow> ask;
        for (int attempt = 0; attempt < 20 && !ask; ++attempt) {
            desktop->press(QStringLiteral("alt+r"));
            QThread::msleep(300);
            desktop->press(QStringLiteral("y"));
            ask = desktop->waitFor(exactly(kResetLocalTitle), 3s);
            if (!ask) {
                desktop->press(QStringLiteral("Escape"));
                ASSERT_TRUE(desktop->waitForKeyboard(main));
            }
        }
        ASSERT_TRUE(ask) << "Run > Reset Local System asks first; "
                         << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(desktop->waitForKeyboard(*ask));
        waitForSettled(ask->rect, QImage());
        screenshot(QStringLiteral("reset-confirmation"));
        desktop->press(QStringLiteral("Return"));
        ASSERT_TRUE(desktop->waitGone(exactly(kResetLocalTitle)));
    }

    // The wizard, once the reset's pause is over and its first page has connected and moved on.
    std::optional<ShownWindow> waitForWizard()
    {
        // 45 s for the server to let go of the system's clients, then the bus is read.
        const auto wizard = desktop->waitFor(exactly(kConfigWizard), 180s);
        if (!wizard || !desktop->waitForKeyboard(*wizard, 60s))
            return std::nullopt;
        waitForSettled(wizard->rect, QImage());
        return wizard;
    }

    // The server's saved state, which it writes after every request.
    QCborMap serverState() const
    {
        QFile file(stateFolder() + QStringLiteral("/state.cbor"));
        return file.open(QIODevice::ReadOnly) ? QCborValue::fromCbor(file.readAll()).toMap() : QCborMap();
    }
    // The name texts of the local system's instruments as the server keeps it, when it is on line.
    QStringList onLineLocalSystem() const
    {
        QStringList names;
        for (const QCborValue& saved : serverState().value(QStringLiteral("systems")).toArray()) {
            const QCborMap config = saved[QStringLiteral("config")].toMap();
            if (config.value(QStringLiteral("name")).toString() == kLocalSystemName &&
                saved[QStringLiteral("online")].toBool())
                for (const QCborValue& instrument : config.value(QStringLiteral("instruments")).toArray())
                    names << instrument[QStringLiteral("name")].toString();
        }
        return names;
    }
    // The assignments of the server's first or second port list, in port order.
    std::vector<qint64> portAssignments(const QString& list) const
    {
        std::vector<qint64> assignments;
        for (const QCborValue& port : serverState().value(QStringLiteral("ports"))[list].toArray())
            assignments.push_back(port[QStringLiteral("assignment")].toInteger());
        return assignments;
    }
};

TEST_F(ConfigWizardPersonTest, AnEmptyBusGivesSimulatedInstrumentsAndFinishConnectsTheRebuiltSystem)
{
    ASSERT_NO_FATAL_FAILURE(startWithLocalSystem({}));
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheLocalSystem(main));
    ASSERT_NO_FATAL_FAILURE(resetTheLocalSystem(*main));
    const QRect readings = kReadings.translated(main->rect.topLeft());
    const QImage oldReadings = desktop->grab(readings);

    auto wizard = waitForWizard();
    ASSERT_TRUE(wizard) << "the wizard follows the reset; " << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("wizard-ready"));
    // The bus is ready: Next scans it, finds nothing and asks about simulated instruments.
    desktop->press(QStringLiteral("Return"));
    const auto question = waitForMessageBox(main->rect);
    ASSERT_TRUE(question) << "an empty bus and no system: the wizard asks";
    ASSERT_TRUE(desktop->waitForKeyboard(*question));
    waitForSettled(question->rect, QImage());
    screenshot(QStringLiteral("simulated-question"));
    desktop->press(QStringLiteral("alt+y"));
    ASSERT_TRUE(desktop->waitForKeyboard(*wizard));
    waitForSettled(wizard->rect, QImage());
    screenshot(QStringLiteral("simulated-instruments"));

    // Finish is the page's default button.
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kConfigWizard), 60s)) << "Finish ends the wizard";
    // The server takes the new bus configuration for 30 s, then the system is stored and connected.
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 20 AND TEXT2 = ?",
                              kLocalSystemName));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 21 AND TEXT2 = ?",
                          kLocalSystemName));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM SYSTEMS WHERE NAME = ? AND ACCOUNT = 'Tandrel'",
                          kLocalSystemName));
    EXPECT_EQ(onLineLocalSystem(), QStringList(7, QStringLiteral("Fake Instrument")))
        << "the server holds the rebuilt system on line";
    EXPECT_EQ(portAssignments(QStringLiteral("first")), (std::vector<qint64>{0, 1, 0, 0}))
        << "the new system takes the bus card's port";
    ASSERT_TRUE(desktop->waitForKeyboard(*main, 60s));
    EXPECT_NE(waitForSettled(readings, oldReadings), oldReadings)
        << "the window reads the rebuilt system's simulated instruments";
    screenshot(QStringLiteral("connected-again"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ConfigWizardPersonTest, ABusCardProblemOffersTheNoBusDialogWhoseSerialPortTheInstrumentsGet)
{
    ASSERT_NO_FATAL_FAILURE(startWithLocalSystem({QStringLiteral("--bus-status"), kNoBusCardStatus}));
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheLocalSystem(main));
    ASSERT_NO_FATAL_FAILURE(resetTheLocalSystem(*main));

    const auto noBus = desktop->waitFor(exactly(kNoBusDialogTitle), 180s);
    ASSERT_TRUE(noBus) << "the bus card's problem is offered before the wizard; "
                       << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*noBus));
    const QImage offered = waitForSettled(noBus->rect, QImage());
    screenshot(QStringLiteral("no-bus"));
    // The first option has the keyboard: the arrow keys move to the serial port, whose list Tab reaches
    // once it is enabled; Down picks the third port.
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Down"));
    waitForSettled(noBus->rect, offered);
    screenshot(QStringLiteral("serial-port-3"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kNoBusDialogTitle)));

    auto wizard = waitForWizard();
    ASSERT_TRUE(wizard) << "the wizard goes on with the serial port; "
                        << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("wizard-on-serial-port"));
    // Next scans the port; nothing answers there, which the wizard says.
    desktop->press(QStringLiteral("Return"));
    const auto nothing = waitForMessageBox(main->rect);
    ASSERT_TRUE(nothing) << "no instruments on the serial port";
    ASSERT_TRUE(desktop->waitForKeyboard(*nothing));
    waitForSettled(nothing->rect, QImage());
    screenshot(QStringLiteral("nothing-on-port"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitForKeyboard(*wizard));
    waitForSettled(wizard->rect, QImage());
    screenshot(QStringLiteral("empty-instrument-list"));
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(kConfigWizard))) << "Cancel ends the wizard";

    EXPECT_EQ(portAssignments(QStringLiteral("second")), (std::vector<qint64>{0, 0, 32, 0, 0, 0, 0, 0}))
        << "the third serial port is given to the instruments";
    EXPECT_EQ(portAssignments(QStringLiteral("first")), (std::vector<qint64>{0, 0, 0, 0}))
        << "the bus card's port is left alone";
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 21 AND TEXT2 = ?",
                          kLocalSystemName));
    EXPECT_TRUE(onLineLocalSystem().empty()) << "nothing was stored";

    ASSERT_TRUE(desktop->waitForKeyboard(*main, 60s));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
