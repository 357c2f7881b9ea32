// A window of two projects, worked by keyboard and mouse: the project tree shows beside the table, a
// sample set dragged from the table onto the other project's node is copied into it, Copy to Project in
// the table's menu asks for the projects and copies there, and a drag with the right button asks as it is
// let go whether to move or copy.
#include "LabRows.h"
#include "MainWindowPlaces.h"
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
    // The administrator's tool on the laboratory.
    void administer(const QStringList& command)
    {
        qputenv("KESTRAWN_ADMIN_PASSWORD", kPassword.toUtf8());
        QProcess& tool = session.start(QStringLiteral("kestrawn-admin"),
                                       QStringList{QStringLiteral("--sqlite"), session.labFolder(),
                                                   QStringLiteral("--as"), QStringLiteral("admin")} +
                                           command);
        EXPECT_EQ(Session::waitForExit(tool, 60s), 0) << session.errors(tool).toStdString();
    }

    // The administrator adds a second project the person may work in.
    void addSecondProject()
    {
        administer({QStringLiteral("add-project"), kSecond, QStringLiteral("--grant"), kUser});
    }

    // The person logs on without naming a project: the window offers every project, all chosen; the
    // locked one is refused in a box.
    void logOnToEveryProject(std::optional<ShownWindow>& main)
    {
        kestrawn = &session.start(kProgram);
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
        main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
        ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
        ASSERT_TRUE(desktop->waitForKeyboard(*main));
    }

    // The row selected by a click and Copy to Project in its menu: the projects are offered, and End and
    // Return choose the last one, SECOND.
    void copyToTheLastProject(QPoint row, const QRect& panes)
    {
        desktop->click(row);
        waitForSettled(panes, QImage());
        desktop->click(row, Desktop::Button::Right);
        waitForSettled(QRect(), QImage());
        screenshot(QStringLiteral("menu"));
        desktop->press(QStringLiteral("j"));
        ASSERT_TRUE(waitForWindow(exactly(kChoice), 60s)) << "Copy to Project asks for the projects";
        desktop->press(QStringLiteral("End"));
        screenshot(QStringLiteral("copy-to-project"));
        desktop->press(QStringLiteral("Return"));
    }

    // The program's word that the copy is made, kept as `picture` and closed with Return.
    void acknowledgeTheCopy(const QString& picture, const QRect& panes)
    {
        waitForSettled(QRect(), QImage());
        screenshot(picture);
        desktop->press(QStringLiteral("Return"));
        waitForSettled(panes, QImage());
    }
};

TEST_F(ProjectTreePersonTest, ARowDraggedOntoAProjectOfTheTreeAndCopyToProjectCopyTheSampleSet)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(addSecondProject());
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(logOnToEveryProject(main));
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
    acknowledgeTheCopy(QStringLiteral("dropped"), panes);

    // Copy to Project in the row's menu asks for the projects; End chooses the last one, SECOND.
    ASSERT_NO_FATAL_FAILURE(copyToTheLastProject(row, panes));
    EXPECT_TRUE(waitForSampleSets(session.labFolder(), kSecond, 2))
        << "the copied sample set is stored in SECOND; " << session.errors(*kestrawn).toStdString();
    acknowledgeTheCopy(QStringLiteral("copied"), panes);

    // Dragged with the right button, the row asks as it is let go over SECOND whether to move or copy it;
    // Copy Here copies it.
    desktop->click(row);
    waitForSettled(panes, QImage());
    desktop->drag(row, main->rect.topLeft() + kSecondProjectNodePlace, Desktop::Button::Right);
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("drop-menu"));
    desktop->press(QStringLiteral("c"));
    EXPECT_TRUE(waitForSampleSets(session.labFolder(), kSecond, 3))
        << "the sample set copied here is stored in SECOND; " << session.errors(*kestrawn).toStdString();
    acknowledgeTheCopy(QStringLiteral("copied-here"), panes);
    exitTheProgram();
}

// The sample sets' custom fields of the two projects differ: Copy to Project lists the differences before
// it stores, and Copy goes on.
TEST_F(ProjectTreePersonTest, CopyToProjectListsDifferingCustomFieldsAndCopyGoesOn)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(addSecondProject());
    for (const auto& [project, width] : {std::pair{kProject, "20"}, std::pair{kSecond, "10"}})
        ASSERT_NO_FATAL_FAILURE(
            administer({QStringLiteral("add-custom-field"), project, QStringLiteral("sample-set"),
                        QStringLiteral("Lot"), QStringLiteral("text"), QString::fromLatin1(width)}));
    ASSERT_NO_FATAL_FAILURE(
        administer({QStringLiteral("add-custom-field"), kSecond, QStringLiteral("sample-set"),
                    QStringLiteral("Grade"), QStringLiteral("text"), QStringLiteral("5")}));
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(logOnToEveryProject(main));
    // Each time the projects' tables are listed together the program tells the person of the column DEMO
    // lacks; the person acknowledges each box.
    ASSERT_NO_FATAL_FAILURE(
        acknowledgeMessageBox(main->rect, *main, QStringLiteral("column-not-in-project")));
    while (waitForMessageBox(main->rect, 10s))
        ASSERT_NO_FATAL_FAILURE(acknowledgeMessageBox(main->rect, *main));
    const QRect panes = kTreeAndTable.translated(main->rect.topLeft());
    waitForSettled(panes, QImage());

    ASSERT_NO_FATAL_FAILURE(copyToTheLastProject(main->rect.topLeft() + kFirstRowPlace, panes));

    const auto list = waitForWindow(exactly(QStringLiteral("Copy to Project: Custom Fields Differ")), 60s);
    ASSERT_TRUE(list) << "the differences are shown before the copy is stored";
    waitForSettled(list->rect, QImage());
    screenshot(QStringLiteral("custom-fields-differ"));
    EXPECT_EQ(sampleSetsOf(session.labFolder(), kSecond), 0) << "nothing is stored while the person decides";
    desktop->press(QStringLiteral("alt+c"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Copy to Project: Custom Fields Differ"))));
    EXPECT_TRUE(waitForSampleSets(session.labFolder(), kSecond, 1))
        << "Copy stores the sample set in SECOND; " << session.errors(*kestrawn).toStdString();
    acknowledgeTheCopy(QStringLiteral("copied-despite-the-fields"), panes);
    exitTheProgram();
}

// Two programs at once: a sample set copied in the first is pasted by the second into the project the
// second works in.
TEST_F(ProjectTreePersonTest, ASampleSetCopiedInOneProgramIsPastedByAnotherIntoItsProject)
{
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(addSecondProject());
    ASSERT_EQ(session.startAcquisitionServer().toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    std::optional<ShownWindow> first;
    const QImage sampleSets = showSampleSets(first, kProjectTable);
    ASSERT_TRUE(first);
    const QRect firstTable = kProjectTable.translated(first->rect.topLeft());
    desktop->click(first->rect.topLeft() + kFirstSampleSetPlace);
    waitForSettled(firstTable, sampleSets);
    desktop->press(QStringLiteral("ctrl+c"));
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("copied-in-the-first"));

    // The second program logs on to SECOND; its log-on fields are reached by their mnemonics, whatever
    // the first program left remembered.
    QProcess& second = session.start(kProgram);
    const auto logOnBox = desktop->waitFor(exactly(QStringLiteral("Log On")), 90s);
    ASSERT_TRUE(logOnBox) << session.errors(second).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*logOnBox));
    desktop->press(QStringLiteral("alt+u"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(kUser);
    desktop->press(QStringLiteral("alt+p"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("alt+r"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(kSecond);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s))
        << session.errors(second).toStdString();
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const QDeadlineTimer deadline(60s);
    std::optional<ShownWindow> secondMain;
    while (!secondMain && !deadline.hasExpired()) {
        for (const ShownWindow& shown : desktop->windows())
            if (shown.title == kProgram && shown.id != first->id &&
                shown.rect.width() >= kMainWindowAtLeast.width())
                secondMain = shown;
        QThread::msleep(200);
    }
    ASSERT_TRUE(secondMain) << session.errors(second).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*secondMain));
    const QRect secondTable = kProjectTable.translated(secondMain->rect.topLeft());
    const QImage before = desktop->grab(secondTable);
    desktop->press(QStringLiteral("alt+g"));
    desktop->press(QStringLiteral("b"));
    const QImage empty = waitForSettled(secondTable, before);
    ASSERT_EQ(sampleSetsOf(session.labFolder(), kSecond), 0);

    desktop->press(QStringLiteral("ctrl+v"));
    EXPECT_TRUE(waitForSampleSets(session.labFolder(), kSecond, 1))
        << "the pasted sample set is stored in SECOND; " << session.errors(second).toStdString();
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("pasted-by-the-second"));
    desktop->press(QStringLiteral("Return"));
    waitForSettled(secondTable, empty);
    screenshot(QStringLiteral("second-lists-the-copy"));

    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("x"));
    // The first program still runs under the same user: the second asks what becomes of it, and OK
    // leaves it running.
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("second-ends"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_EQ(Session::waitForExit(second, 60s), 0) << session.errors(second).toStdString();
    desktop->click(first->rect.topLeft() + kFirstSampleSetPlace);
    waitForSettled(firstTable, QImage());
    exitTheProgram();
}

} // namespace

} // namespace person
