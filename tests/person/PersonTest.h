// The fixture of the person tests: a fresh session and the display. A test that fails leaves a
// screenshot of the whole screen in <build>/person-screens/<test>.png and names it.
#pragma once

#include "Desktop.h"
#include "Session.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace person {

// The demonstration database's user and project, as scripts/run makes them, and the title of the main
// window and of its message boxes.
inline const QString kUser = QStringLiteral("analyst");
inline const QString kPassword = QStringLiteral("kestrel7");
inline const QString kProject = QStringLiteral("DEMO");
inline const QString kProgram = QStringLiteral("Kestrawn");
// The main window is at least this large once it shows.
inline const QSize kMainWindowAtLeast(600, 400);
// Places in the main window as it first shows the project window: the filter bar's combo, and the
// table's headings with the rows below them.
inline const QPoint kProjectFilterCombo(351, 90);
inline const QRect kProjectTable(160, 135, 640, 200);

// How many pixels of a picture are dark, as letters on a light page or table are: a table whose rows
// went shows only its grid and headings.
int darkPixels(const QImage& picture);

class PersonTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the demonstration database as scripts/run makes it, starts the acquisition server (on the
    // manual clock when asked) and Kestrawn (`kestrawn`), and types the demonstration user's log-on to the
    // project into its dialog.
    void startAndLogOn(bool manualClock = false);
    // Outside the edition, as the machine's setting makes it (before the program starts).
    void leaveTheEdition();
    // Starts Kestrawn on the session's database as it stands and types the log-on into its dialog; after
    // a first log-on the dialog remembers the user and starts in the password.
    void logOn(bool userRemembered = false, const QString& user = kUser);

    // After each log-on the run-samples window offers the systems; the person declines with Escape.
    void declineTheSystemChoice();

    // Or takes the first system offered (LC1) with Home and Return; `main` is then the main window, which
    // has the keyboard.
    void connectTheFirstSystem(std::optional<ShownWindow>& main);
    // In the run-samples window at `main` with an empty sample table: one line typed, method set "Assay"
    // and vial 3.
    void typeAssayLine(const ShownWindow& main);
    // Run > Run Sample Set, once the window has read the system's first status, with `name` typed into the
    // dialog and Return; fails unless the dialog closes.
    void runSampleSetAs(const QString& name);
    // On the acquisition server's manual clock: moves it on a minute at a time until the set `name` ran to
    // its end, its `injections` stored and none of its channels still acquired; fails when it does not
    // within `minutes`.
    void runToItsEnd(const QString& name, int injections, int minutes);
    // After a log-on: declines the systems, which opens the project window on its sample sets, and keeps
    // it in front with Go > Browse Project in `main`; the picture of `table` (relative to the main window)
    // once it settled.
    QImage showSampleSets(std::optional<ShownWindow>& main, const QRect& table);
    // The same, then a click on the project window's tab at `tab` (relative to the main window): the
    // picture `table` settled on once the tab's rows show.
    QImage showTab(std::optional<ShownWindow>& main, const QRect& table, const QPoint& tab);
    // Waits until the screen shows something else in the rectangle and then holds still for a while
    // (menus close, the fetch ends); the picture it settled on.
    QImage waitForSettled(const QRect& area, const QImage& before) const;
    // Waits a while for the rectangle to show `expected` again (a closed window's place is repainted
    // some time after it went); the picture it shows at the end.
    QImage waitForPicture(const QRect& area, const QImage& expected) const;
    // The centre of the run-samples tool bar's Abort button once it shows enabled (its picture, a red
    // square, is grayed while the command is disabled) in the window's top area.
    std::optional<QPoint> waitForAbortButton(const QRect& window) const;

    // The program's message box: a window of the program's title beside the main window at `main`, once it
    // shows; nothing when none came within `timeout`.
    std::optional<ShownWindow> waitForMessageBox(const QRect& main,
                                                 std::chrono::milliseconds timeout = 30s) const;

    // File > Exit from the main window at `main`, answering No to each question to save review changes on
    // the way; the exit code, or nothing when the program did not end.
    std::optional<int> exitDeclining(const QRect& main);

    // ---- Steps a person takes, by name: a new window's test strings them together.

    // The window whose whole title matches, once it shows and has the keyboard; nothing, with a failure
    // that names what the program wrote on its standard error, when either does not come in time.
    std::optional<ShownWindow> waitForWindow(const QRegularExpression& title,
                                             std::chrono::milliseconds timeout = 30s) const;
    // A menu item chosen by the menu's and the item's access keys ("alt+f", "e"), and the window it opens.
    std::optional<ShownWindow> openFromMenu(const QString& menu, const QString& item,
                                            const QRegularExpression& title,
                                            std::chrono::milliseconds timeout = 30s) const;
    // The dialog of `title` answered: `text` typed into the field that has the keyboard, the screen saved
    // as `picture`, Return pressed; fails unless the dialog then closes.
    void answerDialog(const QRegularExpression& title, const QString& text, const QString& picture);
    // The program's message box beside the main window at `main`, its screen saved as `picture` when one
    // is named, closed with Return; the keyboard then goes back to `backTo`.
    void acknowledgeMessageBox(const QRect& main, const ShownWindow& backTo, const QString& picture = {});
    // After a log-on: the project window's sample sets in `main` and the first one selected by a click.
    void selectTheFirstSampleSet(std::optional<ShownWindow>& main);
    // File > Exit, with nothing left to ask: the program ends with 0.
    void exitTheProgram();
    // After a log-on: the first sample set selected in the project window and File > Export's dialog.
    std::optional<ShownWindow> exportTheFirstSampleSet(std::optional<ShownWindow>& main);
    // In the Export dialog: Edit Method opens the export method sheet on a new method, whose field table
    // goes to the file `name` in the person's home; the sheet.
    std::optional<ShownWindow> newExportMethodWritingTo(const QString& name);

    // Ctrl+P in the window that has the keyboard: the Print dialog's last printer prints to the file named
    // beside it, `fileName` in the person's home, and Return prints (the dialog saved as "print-dialog").
    // The PDF's text once the file is written; nothing, the failure reported, when no PDF came.
    std::optional<QString> printToPdf(const QString& fileName);
    // Saves the screen as <build>/person-screens/<test>-<name>.png; the path.
    QString screenshot(const QString& name) const;
    // What the workstation wrote to its error output, for a failure's message; empty before it started.
    std::string programErrors() const;

    Session session;
    QProcess* kestrawn = nullptr;
    std::unique_ptr<Desktop> desktop;
};

} // namespace person
