// A window of two projects, worked by keyboard and mouse: the project tree shows beside the table, a
// sample set dragged from the table onto the other project's node is copied into it, and Copy to
// Project in the table's menu asks for the projects and copies there.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDeadlineTimer>
#include <QThread>
#include <sqlite3.h>

namespace person {

namespace {

const QString kChoice = QStringLiteral("Select Projects");
// Places in the main window, from its top left corner, as the window of two projects first shows: the
// first sample set of the table, and the node of the second project in the tree.
const QPoint kFirstRowPlace(467, 163);
const QPoint kSecondProjectNodePlace(254, 366);
const QRect kTreeAndTable(200, 120, 840, 620);
const QString kSecond = QStringLiteral("SECOND");

// The sample sets of one project of the laboratory (its own database file).
int sampleSetsOf(const QString& lab, const QString& project)
{
    sqlite3* db = nullptr;
    int count = -1;
    const QByteArray path = (lab + u'/' + project + QStringLiteral(".db")).toUtf8();
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 5000);
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM SAMPLESET", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return count;
}

bool waitForSampleSets(const QString& lab, const QString& project, int count)
{
    const QDeadlineTimer deadline(60s);
    while (sampleSetsOf(lab, project) != count) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(200);
    }
    return true;
}

class ProjectTreePersonTest : public PersonTest
{
protected:
    // The administrator adds a second project the person may work in.
    void addSecondProject()
    {
        qputenv("KESTRAWN_ADMIN_PASSWORD", kPassword.toUtf8());
        QProcess& tool = session.start(QStringLiteral("kestrawn-admin"),
                                       {QStringLiteral("--sqlite"), session.labFolder(), QStringLiteral("--as"),
                                        QStringLiteral("admin"), QStringLiteral("add-project"), kSecond,
                                        QStringLiteral("--grant"), kUser});
        EXPECT_EQ(Session::waitForExit(tool, 60s), 0) << session.errors(tool).toStdString();
    }
};

TEST_F(ProjectTreePersonTest, ARowDraggedOntoAProjectOfTheTreeAndCopyToProjectCopyTheSampleSet)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(addSecondProject());
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    kestrawn = &session.start(kProgram);

    // Logging on without a project: the window offers every project, all chosen; the locked one is
    // refused in a box.
    const auto logOnBox = desktop->waitFor(exactly(QStringLiteral("Log On")), 90s);
    ASSERT_TRUE(logOnBox) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*logOnBox));
    desktop->type(kUser);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Return"));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto choice = desktop->waitFor(exactly(kChoice), 60s);
    ASSERT_TRUE(choice) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*choice));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(kChoice)));
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("locked-refused"));
    desktop->press(QStringLiteral("Return"));

    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    const QRect panes = kTreeAndTable.translated(main->rect.topLeft());
    QImage shown = waitForSettled(panes, QImage());
    screenshot(QStringLiteral("tree"));
    ASSERT_EQ(sampleSetsOf(session.labFolder(), kSecond), 0);

    // The first sample set dragged onto SECOND in the tree is copied there; the program says so.
    const QPoint row = main->rect.topLeft() + kFirstRowPlace;
    desktop->click(row);
    shown = waitForSettled(panes, shown);
    desktop->drag(row, main->rect.topLeft() + kSecondProjectNodePlace);
    EXPECT_TRUE(waitForSampleSets(session.labFolder(), kSecond, 1))
        << "the dropped sample set is stored in SECOND; " << session.errors(*kestrawn).toStdString();
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("dropped"));
    desktop->press(QStringLiteral("Return"));
    shown = waitForSettled(panes, QImage());

    // Copy to Project in the row's menu asks for the projects; End chooses the last one, SECOND.
    desktop->click(row);
    shown = waitForSettled(panes, shown);
    desktop->click(row, Desktop::Button::Right);
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("menu"));
    desktop->press(QStringLiteral("j"));
    const auto projects = desktop->waitFor(exactly(kChoice), 60s);
    ASSERT_TRUE(projects) << "Copy to Project asks for the projects; " << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*projects));
    desktop->press(QStringLiteral("End"));
    screenshot(QStringLiteral("copy-to-project"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(waitForSampleSets(session.labFolder(), kSecond, 2))
        << "the copied sample set is stored in SECOND; " << session.errors(*kestrawn).toStdString();
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("copied"));
    desktop->press(QStringLiteral("Return"));
    waitForSettled(panes, QImage());

    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
