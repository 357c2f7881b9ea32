/*
 * Drives the running program as a person would, with keys, clicks and pictures of the screen.
 * `session` makes the lab and starts the server and the program, while `desktop` finds windows,
 * sends input and grabs pixels. logOn has to come first, since it sets `kestrawn`, which the exit
 * steps dereference. Steps that type into a newly opened window first wait until it shows and has
 * the keyboard. Fatal assertions work only in functions returning void, so steps that return an
 * optional hand back an empty one on failure, and the caller has to check it.
 */
#include "PersonTest.h"

#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PrintedFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QSettings>
#include <QThread>
#include <iostream>

namespace person {

void PersonTest::SetUp()
{
    // Skipping returns from SetUp with `desktop` still null; the test body is then not run, but
    // TearDown is.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        GTEST_SKIP() << "no display: the person tests run under Xvfb";
    }
    desktop = Desktop::open();
    ASSERT_NE(desktop, nullptr) << "the display cannot be opened or lacks XTest";
    ASSERT_TRUE(session.isValid());
}

void PersonTest::TearDown()
{
    // `desktop` is null when SetUp skipped or could not open the display, and then there is no
    // screen to save.
    if (HasFailure() && desktop != nullptr) {
        std::cout << "The screen at the failure: " << screenshot(QStringLiteral("failure")).toStdString()
                  << "\n";
    }
}

void PersonTest::leaveTheEdition()
{
    // The settings reach the file at the latest when this object is destroyed at the end of the
    // method, so a program started afterwards reads them.
    QSettings settings(session.home() + QStringLiteral("/etc-xdg/kestrawn/kestrawn.conf"), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Edition/Tolvane2"), false);
}

void PersonTest::startAndLogOn(bool manualClock)
{
    // The lab has to exist before the server and the program start on it. Each call answers with
    // an error text, and an empty one means success.
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_EQ(session.startAcquisitionServer(manualClock).toStdString(), "");
    logOn();
}

void PersonTest::logOn(bool userRemembered, const QString& user)
{
    using namespace std::chrono_literals;
    // Set before the first assertion, so that programErrors can already quote this process when
    // the dialog does not come.
    kestrawn = &session.start(kProgram);

    const auto dialog = desktop->waitFor(exactly(QStringLiteral("Log On")), 90s);
    ASSERT_TRUE(dialog) << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    // A dialog that remembers the user starts in the password field, so typing the user there
    // would spoil the password.
    if (!userRemembered) {
        desktop->type(user);
        desktop->press(QStringLiteral("Tab"));
    }
    desktop->type(kPassword);
    desktop->press(QStringLiteral("Tab"));
    // Selects whatever project the field already holds, so that typing replaces it instead of
    // adding to it.
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(kProject);
    // Returns without waiting for the dialog to close; the next step has to wait for the window it
    // needs.
    desktop->press(QStringLiteral("Return"));
}

void PersonTest::declineTheSystemChoice()
{
    using namespace std::chrono_literals;
    const auto select = desktop->waitFor(exactly(QStringLiteral("Select System")), 60s);
    ASSERT_TRUE(select) << "the run-samples window offers the systems at start-up";
    ASSERT_TRUE(desktop->waitForKeyboard(*select));
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Select System"))));
}

void PersonTest::connectTheFirstSystem(std::optional<ShownWindow>& main)
{
    using namespace std::chrono_literals;
    const auto select = desktop->waitFor(exactly(QStringLiteral("Select System")), 60s);
    ASSERT_TRUE(select) << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*select));
    desktop->press(QStringLiteral("Home"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Select System")), 60s))
        << "system LC1 connects: " << programErrors();
    // Message boxes carry the same title as the main window, so the minimum size tells them apart.
    // `main` is assigned only here and keeps its old value if an earlier assertion fails.
    main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
}

void PersonTest::typeAssayLine(const ShownWindow& main)
{
    // The table takes the keyboard a moment after the window shows.
    QThread::msleep(500);
    desktop->click(main.rect.topLeft() + kFirstVialCell.center());
    desktop->type(QStringLiteral("3"));
    // The number of injections keeps its 1.
    desktop->press(QStringLiteral("Tab"));
    // The first Tab leaves the vial for the number of injections, the second passes over that to
    // the method set.
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("Assay"));
    desktop->press(QStringLiteral("Return"));
}

void PersonTest::runSampleSetAs(const QString& name)
{
    using namespace std::chrono_literals;
    // Run waits for the system's first status, which the window reads every few seconds.
    QThread::sleep(5);
    desktop->press(QStringLiteral("alt+r"));
    desktop->press(QStringLiteral("r"));
    const auto run = desktop->waitFor(exactly(QStringLiteral("Run Sample Set")), 60s);
    ASSERT_TRUE(run) << "the run dialog opens: " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*run));
    desktop->type(name);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Run Sample Set")), 60s)) << "OK queues the set";
}

void PersonTest::runToItsEnd(const QString& name, int injections, int minutes)
{
    using namespace std::chrono_literals;
    // Finds a row only when the set has exactly the wanted number of injections and no
    // chromatogram with a status other than 0. The count is written into the text, while the name
    // is bound to the question mark.
    const QByteArray ended =
        QStringLiteral(
            "SELECT 1 FROM SAMPLESET s WHERE s.NAME = ? AND (SELECT COUNT(*) FROM INJECTION i WHERE "
            "i.SAMPLESET_ID = s.ID) = %1 AND NOT EXISTS (SELECT 1 FROM CHROMATOGRAM c WHERE "
            "c.SAMPLESET_ID = s.ID AND c.STATUS <> 0)")
            .arg(injections)
            .toUtf8();
    bool done = false;
    // Each round moves the clock on by five single minutes and then looks once. With `minutes` at
    // 12 the rounds start at 0, 5 and 10, so the clock moves 15 minutes at most.
    for (int minute = 0; minute < minutes && !done; minute += 5) {
        ASSERT_EQ(session.advanceAcquisitionClock(1min, 5).toStdString(), "");
        done = labHasRow(session.labFolder(), ended.constData(), name);
    }
    ASSERT_TRUE(done) << "the set ran to its end: " << programErrors();
}

QImage PersonTest::showSampleSets(std::optional<ShownWindow>& main, const QRect& table)
{
    // The assertions need a function returning void, hence the lambda; a failed one leaves only
    // the lambda. `main` should come in empty, because the check below takes a filled one as
    // success.
    [&] {
        ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
        ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
        main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
        ASSERT_TRUE(main) << programErrors();
        ASSERT_TRUE(desktop->waitForKeyboard(*main));
    }();
    if (!main)
        return {};
    desktop->press(QStringLiteral("alt+g"));
    // No earlier picture is given, so this waits only for the screen to hold still while the menu
    // opens; the item's key comes after that.
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("b"));
    return waitForSettled(table.translated(main->rect.topLeft()), QImage());
}

QImage PersonTest::showTab(std::optional<ShownWindow>& main, const QRect& table, const QPoint& tab)
{
    QImage rows;
    [&] {
        showSampleSets(main, table);
        ASSERT_TRUE(main);
        // The Go menu can come up again after the switch; Escape closes it.
        desktop->press(QStringLiteral("Escape"));
        const QPoint origin = main->rect.topLeft();
        // Taken after the menu is closed, so that the only change awaited after the click is the
        // one the tab makes.
        const QImage sampleSets = waitForSettled(table.translated(origin), QImage());
        desktop->click(origin + tab);
        rows = waitForSettled(table.translated(origin), sampleSets);
        // waitForSettled gives back the old picture when nothing changed before its deadline,
        // which is how a click without effect shows up here.
        ASSERT_NE(rows, sampleSets) << "a click on the tab lists its rows";
    }();
    return rows;
}

std::optional<QPoint> PersonTest::waitForAbortButton(const QRect& window) const
{
    // The colour has to match exactly, so the grayed picture of the disabled button is not found.
    static const QColor abortRed(0xd0, 0x30, 0x30);
    const QRect top(window.topLeft(), QSize(window.width(), 120));
    const QDeadlineTimer deadline(60s);
    while (!deadline.hasExpired()) {
        const QImage shot = desktop->grab(top);
        // Scans row by row from the top left, so the first hit lies on the square's top edge, and
        // three pixels right and down lead inside it. In a window at (100, 20), a hit at (40, 50)
        // gives the point (143, 73).
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == abortRed)
                    return top.topLeft() + QPoint(x + 3, y + 3);
        QThread::msleep(500);
    }
    return std::nullopt;
}

// Works in two phases under one deadline of 30 seconds: first the picture must differ from
// `before`, then two grabs a second apart must be equal. Running out of time is no failure here;
// the last picture comes back and the caller judges it. A null `before` differs from a real
// picture, so the first phase then ends at once.
QImage PersonTest::waitForSettled(const QRect& area, const QImage& before) const
{
    using namespace std::chrono_literals;
    const QDeadlineTimer deadline(30s);
    QImage now = desktop->grab(area);
    while (now == before && !deadline.hasExpired()) {
        QThread::msleep(50);
        now = desktop->grab(area);
    }
    for (QImage last; last != now && !deadline.hasExpired();) {
        last = now;
        QThread::msleep(1000);
        now = desktop->grab(area);
    }
    return now;
}

// Does not report a mismatch: after 10 seconds the caller gets the picture as it is and has to
// compare it.
QImage PersonTest::waitForPicture(const QRect& area, const QImage& expected) const
{
    using namespace std::chrono_literals;
    const QDeadlineTimer deadline(10s);
    QImage now = desktop->grab(area);
    while (now != expected && !deadline.hasExpired()) {
        QThread::msleep(100);
        now = desktop->grab(area);
    }
    return now;
}

std::optional<ShownWindow> PersonTest::waitForMessageBox(const QRect& main,
                                                         std::chrono::milliseconds timeout) const
{
    const QDeadlineTimer deadline(timeout);
    while (!deadline.hasExpired()) {
        // Only the rectangle separates a box from the main window, so `main` must be its current
        // one; after a move or resize the main window itself would be returned.
        for (const ShownWindow& shown : desktop->windows())
            if (shown.title == kProgram && shown.rect != main)
                return shown;
        QThread::msleep(50);
    }
    return std::nullopt;
}

std::optional<int> PersonTest::exitDeclining(const QRect& main)
{
    using namespace std::chrono_literals;
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    // Each round gives the program 5 seconds to end and then answers at most one box. With two
    // questions, the first two rounds answer them and the third returns the exit code.
    for (int question = 0; question < 5; ++question) {
        if (const std::optional<int> code = Session::waitForExit(*kestrawn, 5s))
            return code;
        for (const ShownWindow& shown : desktop->windows()) {
            if (shown.title == kProgram && shown.rect != main && desktop->waitForKeyboard(shown)) {
                desktop->press(QStringLiteral("alt+n"));
                // The list of windows is out of date once a box was answered, so the next round
                // fetches a new one.
                break;
            }
        }
    }
    return Session::waitForExit(*kestrawn, 60s);
}

std::optional<ShownWindow> PersonTest::waitForWindow(const QRegularExpression& title,
                                                     std::chrono::milliseconds timeout) const
{
    const auto shown = desktop->waitFor(title, timeout);
    if (!shown) {
        // ADD_FAILURE is not fatal and the test runs on, so callers have to test the result before
        // using the window.
        ADD_FAILURE() << "no window \"" << title.pattern().toStdString() << "\" shows; " << programErrors();
        return std::nullopt;
    }
    if (!desktop->waitForKeyboard(*shown)) {
        ADD_FAILURE() << "the window \"" << shown->title.toStdString() << "\" does not get the keyboard";
        return std::nullopt;
    }
    return shown;
}

std::optional<ShownWindow> PersonTest::openFromMenu(const QString& menu, const QString& item,
                                                    const QRegularExpression& title,
                                                    std::chrono::milliseconds timeout) const
{
    desktop->press(menu);
    desktop->press(item);
    return waitForWindow(title, timeout);
}

void PersonTest::answerDialog(const QRegularExpression& title, const QString& text, const QString& picture)
{
    const auto dialog = waitForWindow(title);
    // Turns the failure already reported into a fatal one, so nothing is typed into a wrong
    // window.
    ASSERT_TRUE(dialog);
    desktop->type(text);
    // Lets the typed text appear before the picture is taken.
    waitForSettled(dialog->rect, QImage());
    screenshot(picture);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(title)) << "Return closes \"" << dialog->title.toStdString() << "\"";
}

void PersonTest::acknowledgeMessageBox(const QRect& main, const ShownWindow& backTo, const QString& picture)
{
    const auto box = waitForMessageBox(main);
    ASSERT_TRUE(box) << picture.toStdString() << ": " << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*box));
    if (!picture.isEmpty())
        screenshot(picture);
    desktop->press(QStringLiteral("Return"));
    // `picture` also labels the failure messages, even when it is empty and no screen is saved.
    ASSERT_TRUE(desktop->waitForKeyboard(backTo)) << picture.toStdString();
}

void PersonTest::selectTheFirstSampleSet(std::optional<ShownWindow>& main)
{
    showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);
    desktop->click(main->rect.topLeft() + kFirstSampleSetPlace);
}

void PersonTest::exitTheProgram()
{
    desktop->press(QStringLiteral("alt+f"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("x"));
    // An empty result is not equal to 0, so a program still running after 60 seconds fails as
    // well.
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << programErrors();
}

std::optional<ShownWindow> PersonTest::exportTheFirstSampleSet(std::optional<ShownWindow>& main)
{
    selectTheFirstSampleSet(main);
    if (!main)
        return std::nullopt;
    return openFromMenu(QStringLiteral("alt+f"), QStringLiteral("e"), exactly(QStringLiteral("Export")));
}

std::optional<ShownWindow> PersonTest::newExportMethodWritingTo(const QString& name)
{
    desktop->press(QStringLiteral("alt+e"));
    // A new method has no name in the title yet: "Export Method - " matches, "Export Method -
    // Assay" does not.
    auto sheet = waitForWindow(QRegularExpression(QStringLiteral("^Export Method -\\s*$")));
    if (!sheet)
        return sheet;
    desktop->press(QStringLiteral("alt+i"));
    // The check box's shortcut clicks it a moment later; only then is the folder open for typing.
    QThread::msleep(500);
    desktop->press(QStringLiteral("Tab"));
    desktop->type(session.home());
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(name);
    return sheet;
}

std::optional<QString> PersonTest::printToPdf(const QString& fileName)
{
    using namespace std::chrono_literals;
    desktop->press(QStringLiteral("ctrl+p"));
    const auto print = desktop->waitFor(exactly(QStringLiteral("Print")), 30s);
    if (!print || !desktop->waitForKeyboard(*print)) {
        ADD_FAILURE() << "Ctrl+P opens the Print dialog: " << programErrors();
        return std::nullopt;
    }
    desktop->press(QStringLiteral("alt+p"));
    desktop->press(QStringLiteral("End"));
    desktop->press(QStringLiteral("alt+n"));
    // The name should be new in this session, as a finished file already there could be taken for
    // the printed one.
    const QString path = session.home() + u'/' + fileName;
    desktop->type(path);
    waitForSettled(print->rect, QImage());
    screenshot(QStringLiteral("print-dialog"));
    desktop->press(QStringLiteral("Return"));
    if (!desktop->waitGone(exactly(QStringLiteral("Print")))) {
        ADD_FAILURE() << "Return prints";
        return std::nullopt;
    }
    // The dialog closes before the file is sure to be complete, so reading has to wait for it.
    if (!waitForWrittenFile(path)) {
        ADD_FAILURE() << "the printed file is written: " << programErrors();
        return std::nullopt;
    }
    const std::optional<QString> text = pdfText(path);
    if (!text)
        ADD_FAILURE() << "the file is a PDF";
    return text;
}

QString PersonTest::screenshot(const QString& name) const
{
    const QString folder = qEnvironmentVariable("KW_BINARY_DIR") + QStringLiteral("/person-screens");
    QDir().mkpath(folder);
    // Non-null only while a test runs, TearDown included, so this cannot be called outside one.
    // The path holds the test's name without its suite.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString path =
        folder + u'/' + QString::fromLatin1(test->name()) + u'-' + name + QStringLiteral(".png");
    return desktop->screenshot(path) ? path : QStringLiteral("(no screenshot)");
}

int darkPixels(const QImage& picture)
{
    int dark = 0;
    // Counts gray values below 100: a pixel of (99, 99, 99) is dark, one of (100, 100, 100) is
    // not.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            dark += qGray(picture.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

std::string PersonTest::programErrors() const
{
    return kestrawn ? session.errors(*kestrawn).toStdString() : std::string();
}

} // namespace person
