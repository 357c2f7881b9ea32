// Asking the processing server for work, by mouse and keyboard only: in the project window the person
// clicks a sample set, clicks Process on the tool bar, signs with the password and takes the request
// dialog's choices with Return; the node's processing server then holds the request in its queue.
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <sqlite3.h>

namespace person {

namespace {

// Places in the main window as it first shows: the first row of the sample-set table, the tool bar's
// Process button, and the part of the window the project window fills.
const QPoint kProcessFirstSetRow(330, 162);
const QPoint kProcessButton(263, 58);
const QRect kProcessProjectWindow(220, 140, 700, 400);

// The requests in the processing server's queue of the laboratory database in `lab`: project and user
// of each.
QStringList queuedRequests(const QString& lab)
{
    QStringList requests;
    for (const QFileInfo& file : QDir(lab).entryInfoList({QStringLiteral("*.db")}, QDir::Files)) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(file.filePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT PROJECT, USR FROM PROCSRVQUEUE ORDER BY ID", -1, &statement,
                                   nullptr) == SQLITE_OK) {
                while (sqlite3_step(statement) == SQLITE_ROW) {
                    requests << QString::fromUtf8(
                                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) +
                                    u'/' +
                                    QString::fromUtf8(
                                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
    }
    return requests;
}

class ProcessRequestPersonTest : public PersonTest
{
};

TEST_F(ProcessRequestPersonTest, ASampleSetProcessedFromTheToolBarIsQueued)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_EQ(session.startProcessingServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    const QPoint origin = main->rect.topLeft();
    const QRect window = kProcessProjectWindow.translated(origin);

    // The project window comes up at log-on; Go > Browse Project keeps it in front.
    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("b"));
    const QImage sampleSets = waitForSettled(window, QImage());

    desktop->click(origin + kProcessFirstSetRow);
    const QImage selected = waitForSettled(window, sampleSets);
    EXPECT_NE(selected, sampleSets) << "the row shows selected";
    screenshot(QStringLiteral("selected"));

    desktop->click(origin + kProcessButton);
    const auto dialog = desktop->waitFor(
        QRegularExpression(QStringLiteral("^Process and Report: Project ") + kProject + u'$'), 30s);
    ASSERT_TRUE(dialog) << "Process on the tool bar opens the request dialog once a sample set is selected";
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    screenshot(QStringLiteral("dialog"));
    // The demonstration project asks for the person's signature: Alt+W reaches the password.
    desktop->press(QStringLiteral("alt+w"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(QRegularExpression(QStringLiteral("^Process and Report")), 30s))
        << "Return submits the request";

    QStringList queued;
    const QDeadlineTimer deadline(30s);
    while (queued.isEmpty() && !deadline.hasExpired()) {
        QThread::msleep(100);
        queued = queuedRequests(session.labFolder());
    }
    EXPECT_EQ(queued, QStringList{kProject + u'/' + kUser}) << "the request waits in the server's queue";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
