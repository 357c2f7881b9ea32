// Reporting results by mouse and keyboard only: two results selected in the project window, Process >
// Report by its access keys, the report method taken in the method dialog with the arrow keys and
// Return; the report window then shows page 1 of the report. In the report window the person goes to the
// next entry, pages, types a zoom and opens the print dialog; outside the edition a note typed on the
// page is printed to a PDF file with it; the report is exported to a PDF file whose name is typed. In
// layout mode a stored group definition is renamed, dragged onto the page, found by the start of its
// name and placed with Return, and the report defaults make every group bold. A new report method is
// made from a page template through the wizard, and a stored definition dragged to the shared ones.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"
#include "PrintedFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

namespace person {

namespace {

const QPoint kReportFirstResult(330, 162);
// In the report window: a point on the page, the zoom box and the annotation tool box of its bar.
const QPoint kReportPage(500, 400);
const QPoint kZoomBox(380, 60);
const QPoint kNextEntry(573, 60);
// The annotation tool box is the bar's last but two: in the maximised window.
const QPoint kToolBox(1120, 60);
// In layout mode: a point on the body's first group (the object details), right of the group tree.
const QPoint kLayoutGroup(600, 160);
// In the group tree: an empty place below the kinds, and the sixth line (the definition stored under
// "Object Details", the fifth kind).
const QPoint kGroupTreeEmpty(300, 450);
const QPoint kGroupTreeSixthLine(290, 178);
// Low on the page's body, below its groups.
const QPoint kLayoutLowOnPage(700, 560);
// In the new-report-method wizard: the "Summary" template, from the wizard's top left corner.
const QPoint kWizardSummary(60, 84);
// In the report defaults: the "Group Definitions" tab, and the project's and the shared tree, from the
// sheet's top left corner: the sixth line of the project's tree and a free place in the shared one.
const QPoint kDefaultsGroupsTab(212, 22);
const QPoint kDefaultsProjectTree(330, 280);
const QPoint kDefaultsProjectSixthLine(290, 163);
const QPoint kDefaultsSharedFree(110, 280);
// The window manager's maximise button, from the main window's top right corner.
const QPoint kMaximise(-25, -9);

class ReportPersonTest : public PersonTest
{
protected:
    // Outside the edition, as the machine's setting makes it: annotations and sign-off are offered.
    void leaveTheEdition()
    {
        QSettings settings(session.home() + QStringLiteral("/etc-xdg/kestrawn/kestrawn.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("Edition/Tolvane2"), false);
        outsideTheEdition = true;
    }
    // There the Go menu names the item "Browse Project" by its P; the edition by its B.
    bool outsideTheEdition = false;

    // Two demonstration results, chosen on the project window's Results tab, reported with the method
    // built for them; the report window's first page as it shows.
    QImage reportTwoResults(std::optional<ShownWindow>& main);
};

QImage ReportPersonTest::reportTwoResults(std::optional<ShownWindow>& main)
{
    main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    EXPECT_TRUE(main) << session.errors(*kestrawn).toStdString();
    if (!main)
        return {};
    EXPECT_TRUE(desktop->waitForKeyboard(*main));
    const QPoint origin = main->rect.topLeft();
    const QRect area = kReviewArea.translated(origin);
    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(outsideTheEdition ? QStringLiteral("p") : QStringLiteral("b"));
    const QImage sets = waitForSettled(area, QImage());
    desktop->click(origin + kResultsTab);
    const QImage results = waitForSettled(area, sets);
    screenshot(QStringLiteral("results-tab"));
    EXPECT_NE(results, sets) << "the Results tab lists the demonstration results";
    if (results == sets) {
        main.reset();
        return {};
    }
    desktop->click(origin + kReportFirstResult);
    desktop->shiftClick(origin + kReportFirstResult + QPoint(0, kRowStep));
    const QImage selected = waitForSettled(area, results);
    desktop->press(QStringLiteral("alt+p"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("t"));
    const auto dialog = desktop->waitFor(exactly(QStringLiteral("Choose the Report Method")), 60s);
    EXPECT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    if (!dialog)
        return {};
    EXPECT_TRUE(desktop->waitForKeyboard(*dialog));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Choose the Report Method")), 60s));
    return waitForSettled(main->rect, selected);
}

TEST_F(ReportPersonTest, ThePagesArePagedZoomedAndPrinted)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    std::optional<ShownWindow> main;
    const QImage first = reportTwoResults(main);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();
    screenshot(QStringLiteral("report-first-page"));
    // Each result is an entry of its own, one page long: the next entry shows the second result, and
    // the page keys stay on its only page.
    desktop->click(origin + kNextEntry);
    const QImage second = waitForSettled(main->rect, first);
    screenshot(QStringLiteral("report-next-entry"));
    EXPECT_NE(second, first) << "the next entry shows the second result";
    desktop->click(origin + kReportPage);
    desktop->press(QStringLiteral("Next"));
    desktop->press(QStringLiteral("End"));
    desktop->press(QStringLiteral("Home"));
    EXPECT_EQ(waitForSettled(main->rect, second), second) << "a one-page report stays on its page";

    desktop->click(origin + kZoomBox);
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("50"));
    desktop->press(QStringLiteral("Return"));
    const QImage half = waitForSettled(main->rect, second);
    screenshot(QStringLiteral("report-zoom-50"));
    EXPECT_NE(half, second) << "the page shows at half its width";

    desktop->press(QStringLiteral("ctrl+p"));
    const auto print = desktop->waitFor(exactly(QStringLiteral("Print")), 30s);
    ASSERT_TRUE(print) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*print));
    waitForSettled(print->rect, QImage());
    screenshot(QStringLiteral("report-print-dialog"));
    desktop->press(QStringLiteral("Escape"));
    EXPECT_TRUE(desktop->waitGone(exactly(QStringLiteral("Print"))));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReportPersonTest, ATextTypedOnThePageIsPrintedWithIt)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) reads the printed file back";
    leaveTheEdition();
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    std::optional<ShownWindow> main;
    reportTwoResults(main);
    ASSERT_TRUE(main);
    // The bar with the annotation tools is wider than the window's first size.
    desktop->click(QPoint(main->rect.right(), main->rect.top()) + kMaximise);
    main = desktop->waitFor(exactly(kProgram), 60s, QSize(1400, 1000));
    ASSERT_TRUE(main) << "the main window is maximised";
    waitForSettled(main->rect, QImage());
    screenshot(QStringLiteral("report-maximised"));
    const QPoint origin = main->rect.topLeft();

    // The text tool is the tool box's last entry.
    desktop->click(origin + kToolBox);
    desktop->press(QStringLiteral("End"));
    desktop->press(QStringLiteral("Return"));
    waitForSettled(main->rect, QImage());
    screenshot(QStringLiteral("report-text-tool"));
    // A box drawn wide enough for the note on one line.
    desktop->drag(origin + kReportPage, origin + kReportPage + QPoint(300, 60));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Annotation Properties")), 30s);
    ASSERT_TRUE(sheet) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    desktop->type(QStringLiteral("QC checked"));
    waitForSettled(sheet->rect, QImage());
    screenshot(QStringLiteral("report-text-sheet"));
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Annotation Properties"))));
    waitForSettled(main->rect, QImage());
    screenshot(QStringLiteral("report-text-on-page"));

    const std::optional<QString> text = printToPdf(QStringLiteral("report.pdf"));
    ASSERT_TRUE(text);
    const QStringList pages = text->split(QChar('\f'));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("QC checked"))) << "the note is on the page it was typed on";
    EXPECT_EQ(text->count(QStringLiteral("QC checked")), 1) << "and on no other";
}

// The report method's layout: a group dragged down by the mouse and put back with Ctrl+Z, moved by
// Shift+arrow and put back, and the page's left margin typed in the report properties.
TEST_F(ReportPersonTest, TheReportMethodsGroupsAreMovedUndoneAndItsMarginTyped)
{
    leaveTheEdition();
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    std::optional<ShownWindow> main;
    const QImage report = reportTwoResults(main);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();

    desktop->press(QStringLiteral("alt+v"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("l"));
    const QImage layout = waitForSettled(main->rect, report);
    screenshot(QStringLiteral("layout-body"));
    ASSERT_NE(layout, report) << "the layout of the report method shows";

    desktop->click(origin + kLayoutGroup);
    const QImage selected = waitForSettled(main->rect, layout);
    screenshot(QStringLiteral("layout-selected"));
    EXPECT_NE(selected, layout) << "the clicked group shows its handles";
    desktop->drag(origin + kLayoutGroup, origin + kLayoutGroup + QPoint(0, 60));
    const QImage dragged = waitForSettled(main->rect, selected);
    screenshot(QStringLiteral("layout-dragged"));
    EXPECT_NE(dragged, selected) << "the group moved down";
    desktop->press(QStringLiteral("ctrl+z"));
    EXPECT_EQ(waitForSettled(main->rect, dragged), selected) << "Ctrl+Z puts it back";

    desktop->press(QStringLiteral("shift+Right"));
    desktop->press(QStringLiteral("shift+Right"));
    const QImage nudged = waitForSettled(main->rect, selected);
    EXPECT_NE(nudged, selected) << "Shift+Right moves the group";
    desktop->press(QStringLiteral("ctrl+z"));
    desktop->press(QStringLiteral("ctrl+z"));
    EXPECT_EQ(waitForSettled(main->rect, nudged), selected) << "one Ctrl+Z for each step";

    // A click below the groups selects none: the page's own properties are offered.
    desktop->click(origin + kLayoutLowOnPage);
    const QImage none = waitForSettled(main->rect, selected);
    EXPECT_EQ(none, layout) << "nothing is selected";
    desktop->press(QStringLiteral("alt+l"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Report Properties")), 30s);
    ASSERT_TRUE(sheet) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    desktop->press(QStringLiteral("alt+l"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("1.5"));
    waitForSettled(sheet->rect, QImage());
    screenshot(QStringLiteral("layout-properties"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Report Properties"))));
    const QImage margin = waitForSettled(main->rect, none);
    screenshot(QStringLiteral("layout-margin"));
    EXPECT_NE(margin, none) << "the left margin line moved";
}

TEST_F(ReportPersonTest, TheReportIsExportedToAFileNamedByKeyboard)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) reads the written file back";
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    std::optional<ShownWindow> main;
    reportTwoResults(main);
    ASSERT_TRUE(main);

    // File > Export, the name typed without an extension over the proposed one: a PDF file.
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("e"));
    const auto files = desktop->waitFor(exactly(QStringLiteral("Save As")), 30s);
    ASSERT_TRUE(files) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*files));
    waitForSettled(files->rect, QImage());
    screenshot(QStringLiteral("report-export-dialog"));
    const QString path = session.home() + QStringLiteral("/first-result");
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(path);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Save As"))));
    ASSERT_TRUE(waitForWrittenFile(path + QStringLiteral(".pdf"))) << session.errors(*kestrawn).toStdString();
    QFile written(path + QStringLiteral(".pdf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF"));
    const std::optional<QString> text = pdfText(path + QStringLiteral(".pdf"));
    ASSERT_TRUE(text) << "the file is a PDF";
    EXPECT_FALSE(text->trimmed().isEmpty()) << "the report's page is in it";
    waitForSettled(main->rect, QImage());
    screenshot(QStringLiteral("report-exported"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

TEST_F(ReportPersonTest, TwoResultsReportedFromTheProcessMenuShowPageOne)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    const auto main = desktop->waitFor(exactly(kProgram), 60s, kMainWindowAtLeast);
    ASSERT_TRUE(main) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    const QPoint origin = main->rect.topLeft();
    const QRect area = kReviewArea.translated(origin);

    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(outsideTheEdition ? QStringLiteral("p") : QStringLiteral("b"));
    const QImage sets = waitForSettled(area, QImage());
    desktop->click(origin + kResultsTab);
    const QImage results = waitForSettled(area, sets);
    ASSERT_NE(results, sets) << "the Results tab lists the demonstration results";
    desktop->click(origin + kReportFirstResult);
    desktop->shiftClick(origin + kReportFirstResult + QPoint(0, kRowStep));
    const QImage selected = waitForSettled(area, results);
    screenshot(QStringLiteral("two-results"));

    desktop->press(QStringLiteral("alt+p"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("t"));
    const auto dialog = desktop->waitFor(exactly(QStringLiteral("Choose the Report Method")), 60s);
    ASSERT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    screenshot(QStringLiteral("method-choice"));
    // The arrow keys move among the choices that can be taken and come back to the one built for the data.
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Up"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Choose the Report Method")), 60s));
    const QImage report = waitForSettled(area, selected);
    screenshot(QStringLiteral("page-1"));
    EXPECT_NE(report, selected) << "the report window shows the first page";

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

// Outside the edition, in layout mode: the page's first group copied and pasted into the group tree is
// stored there, renamed by typing its new name, and dragged back onto the page as a new group.
TEST_F(ReportPersonTest, AGroupStoredInTheTreeIsRenamedByTypingAndDraggedOntoThePage)
{
    leaveTheEdition();
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    std::optional<ShownWindow> main;
    const QImage report = reportTwoResults(main);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();

    desktop->press(QStringLiteral("alt+v"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("l"));
    const QImage layout = waitForSettled(main->rect, report);
    screenshot(QStringLiteral("groups-layout"));

    desktop->click(origin + kLayoutGroup);
    const QImage selected = waitForSettled(main->rect, layout);
    desktop->press(QStringLiteral("alt+e"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("c"));
    waitForSettled(main->rect, QImage());

    desktop->click(origin + kGroupTreeEmpty);
    const QImage treeFocused = waitForSettled(main->rect, selected);
    desktop->press(QStringLiteral("alt+e"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("p"));
    const QImage stored = waitForSettled(main->rect, treeFocused);
    screenshot(QStringLiteral("groups-stored"));
    EXPECT_NE(stored, treeFocused) << "the pasted group shows as a stored definition";

    desktop->press(QStringLiteral("F2"));
    waitForSettled(main->rect, stored);
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("Sample block"));
    desktop->press(QStringLiteral("Return"));
    const QImage renamed = waitForSettled(main->rect, stored);
    screenshot(QStringLiteral("groups-renamed"));
    EXPECT_NE(renamed, stored) << "the definition shows its new name";

    desktop->drag(origin + kGroupTreeSixthLine, origin + kLayoutLowOnPage);
    const QImage dropped = waitForSettled(main->rect, renamed);
    screenshot(QStringLiteral("groups-dropped"));
    EXPECT_NE(dropped, renamed) << "the dragged definition is a new group on the page";
    desktop->press(QStringLiteral("ctrl+z"));
    const QImage undone = waitForSettled(main->rect, dropped);
    EXPECT_NE(undone, dropped) << "Ctrl+Z takes the dropped group away";

    // Found by the start of its name: a click into the tree, its first line, F3, a few letters; Escape
    // closes the find window and Return puts the found definition on the page.
    desktop->click(origin + kGroupTreeEmpty);
    desktop->press(QStringLiteral("Home"));
    const QImage atTop = waitForSettled(main->rect, undone);
    desktop->press(QStringLiteral("F3"));
    const auto find = desktop->waitFor(exactly(QStringLiteral("Find a Group Definition")), 60s);
    ASSERT_TRUE(find) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*find));
    desktop->type(QStringLiteral("sam"));
    const QImage found = waitForSettled(main->rect, atTop);
    screenshot(QStringLiteral("groups-found"));
    EXPECT_NE(found, atTop) << "the selection moved to \"Sample block\"";
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Find a Group Definition")), 60s));
    ASSERT_TRUE(desktop->waitForKeyboard(*main));
    desktop->press(QStringLiteral("Return"));
    const QImage placed = waitForSettled(main->rect, found);
    screenshot(QStringLiteral("groups-found-placed"));
    EXPECT_NE(placed, found) << "Return puts the found definition on the page";

    // Layout > Report Defaults: bold for every group, applied at once; Escape closes the sheet. The
    // layout shows groups by their kinds, so the Edit menu's Undo names the step that was taken.
    desktop->press(QStringLiteral("alt+e"));
    const QImage editBefore = waitForSettled(main->rect, placed);
    desktop->press(QStringLiteral("Escape"));
    waitForSettled(main->rect, editBefore);
    desktop->press(QStringLiteral("alt+l"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("f"));
    const auto defaults = desktop->waitFor(exactly(QStringLiteral("Report Defaults")), 60s);
    ASSERT_TRUE(defaults) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*defaults));
    desktop->press(QStringLiteral("alt+b"));
    desktop->press(QStringLiteral("alt+a"));
    waitForSettled(defaults->rect, QImage());
    screenshot(QStringLiteral("defaults-fonts"));
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Report Defaults")), 60s));
    const QImage closed = waitForSettled(main->rect, QImage());
    desktop->press(QStringLiteral("alt+e"));
    const QImage editAfter = waitForSettled(main->rect, closed);
    screenshot(QStringLiteral("defaults-undo"));
    EXPECT_NE(editAfter, editBefore) << "Undo names the fonts given to every group";
    desktop->press(QStringLiteral("Escape"));
}

// Outside the edition, in layout mode: File > New makes a new report method through the wizard, its
// "Summary" page template chosen with the mouse and its left margin typed; then a group of its page is
// stored in the group tree and, in the report defaults, dragged from the project's definitions to the
// shared ones.
TEST_F(ReportPersonTest, ANewMethodComesFromATemplateAndADefinitionIsDraggedToTheSharedOnes)
{
    leaveTheEdition();
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    std::optional<ShownWindow> main;
    const QImage report = reportTwoResults(main);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();
    desktop->press(QStringLiteral("alt+v"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("l"));
    const QImage layout = waitForSettled(main->rect, report);

    const auto chooser =
        openFromMenu(QStringLiteral("alt+f"), QStringLiteral("n"), exactly(QStringLiteral("New")));
    ASSERT_TRUE(chooser) << programErrors();
    waitForSettled(chooser->rect, QImage());
    screenshot(QStringLiteral("new-chooser"));
    desktop->press(QStringLiteral("Return"));
    const auto wizard = waitForWindow(QRegularExpression(QStringLiteral(".*AC Wizard.*")));
    ASSERT_TRUE(wizard) << programErrors();
    ASSERT_TRUE(desktop->waitForKeyboard(*wizard));
    const QImage templates = waitForSettled(wizard->rect, QImage());
    desktop->click(wizard->rect.topLeft() + kWizardSummary);
    waitForSettled(wizard->rect, templates);
    screenshot(QStringLiteral("new-template"));
    desktop->press(QStringLiteral("alt+n"));
    const QImage settings = waitForSettled(wizard->rect, templates);
    EXPECT_NE(settings, templates) << "the page settings follow the template";
    desktop->press(QStringLiteral("alt+l"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("1.25"));
    waitForSettled(wizard->rect, settings);
    screenshot(QStringLiteral("new-settings"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(QRegularExpression(QStringLiteral(".*AC Wizard.*")), 60s));
    const QImage made = waitForSettled(main->rect, layout);
    screenshot(QStringLiteral("new-method"));
    EXPECT_NE(made, layout) << "the editor shows the new method's page";

    // A group of the new page stored in the group tree, as in the test above.
    desktop->click(origin + kLayoutGroup);
    const QImage selected = waitForSettled(main->rect, made);
    desktop->press(QStringLiteral("alt+e"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("c"));
    waitForSettled(main->rect, QImage());
    desktop->click(origin + kGroupTreeEmpty);
    const QImage treeFocused = waitForSettled(main->rect, selected);
    desktop->press(QStringLiteral("alt+e"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("p"));
    const QImage stored = waitForSettled(main->rect, treeFocused);
    EXPECT_NE(stored, treeFocused) << "the pasted group shows as a stored definition";

    // Report Defaults, Group Definitions: the project's "Object Details" node opened by keyboard and its
    // definition dragged onto the shared tree.
    const auto defaults = openFromMenu(QStringLiteral("alt+l"), QStringLiteral("f"),
                                       exactly(QStringLiteral("Report Defaults")));
    ASSERT_TRUE(defaults) << programErrors();
    const QPoint sheet = defaults->rect.topLeft();
    const QImage fonts = waitForSettled(defaults->rect, QImage());
    desktop->click(sheet + kDefaultsGroupsTab);
    const QImage groups = waitForSettled(defaults->rect, fonts);
    EXPECT_NE(groups, fonts) << "the Group Definitions page shows";
    desktop->click(sheet + kDefaultsProjectTree);
    desktop->press(QStringLiteral("Home"));
    for (int line = 0; line < 4; ++line)
        desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Right"));
    const QImage opened = waitForSettled(defaults->rect, groups);
    screenshot(QStringLiteral("defaults-groups"));
    desktop->drag(sheet + kDefaultsProjectSixthLine, sheet + kDefaultsSharedFree);
    const QImage moved = waitForSettled(defaults->rect, opened);
    screenshot(QStringLiteral("defaults-dragged"));
    EXPECT_NE(moved, opened) << "the definition moved to the shared ones";
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Report Defaults")), 60s));
}

// Outside the edition, in a project of a type whose reported results are signed off: the report method
// is made to ask for a sign-off in its properties, and the result shown is signed at level 1 from the
// page's context menu by keyboard, with the password typed; the result then counts one signature, the
// signature names the stored report method, the report as signed is kept under it, and its archive copy
// lands in the folder the workstation names.
TEST_F(ReportPersonTest, TheReportedResultIsSignedOffAtLevel1ByKeyboard)
{
    leaveTheEdition();
    const QString archive = session.home() + QStringLiteral("/archive");
    ASSERT_TRUE(QDir().mkpath(archive));
    {
        QSettings settings(session.home() + QStringLiteral("/etc-xdg/kestrawn/kestrawn.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("Report/ArchivePrint"), archive);
    }
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_TRUE(
        labStatement(session.labFolder(), "UPDATE PROJECTINFO SET TYPE = 2 WHERE NAME = ?", kProject, false));
    ASSERT_TRUE(labStatement(session.labFolder(),
                             "INSERT INTO SYSPOLICIES (NAME, VALUE) VALUES ('SaveRptAfterSignoff', ?)",
                             QStringLiteral("1"), false));
    ASSERT_EQ(session.startAcquisitionServer(false).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Log On")), 60s));
    ASSERT_NO_FATAL_FAILURE(declineTheSystemChoice());
    std::optional<ShownWindow> main;
    const QImage report = reportTwoResults(main);
    ASSERT_TRUE(main);
    const QPoint origin = main->rect.topLeft();

    desktop->press(QStringLiteral("alt+v"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("l"));
    const QImage layout = waitForSettled(main->rect, report);
    // Below the groups: nothing is selected, so the page's own properties are offered.
    desktop->click(origin + kLayoutLowOnPage);
    waitForSettled(main->rect, QImage());
    desktop->press(QStringLiteral("alt+l"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("p"));
    const auto sheet = desktop->waitFor(exactly(QStringLiteral("Report Properties")), 30s);
    ASSERT_TRUE(sheet) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    desktop->press(QStringLiteral("alt+q"));
    waitForSettled(sheet->rect, QImage());
    screenshot(QStringLiteral("signoff-required"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Report Properties"))));
    desktop->press(QStringLiteral("alt+v"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("r"));
    waitForSettled(main->rect, layout);
    screenshot(QStringLiteral("signoff-page"));

    desktop->click(origin + kReportPage);
    desktop->press(QStringLiteral("Menu"));
    waitForSettled(QRect(), QImage());
    screenshot(QStringLiteral("signoff-menu"));
    desktop->press(QStringLiteral("s"));
    // A signature names a stored method: the changed one is saved first, under a name typed.
    const auto save = waitForMessageBox(main->rect);
    ASSERT_TRUE(save) << "the program asks to save the changed report method";
    screenshot(QStringLiteral("signoff-save-question"));
    desktop->press(QStringLiteral("Return"));
    answerDialog(exactly(QStringLiteral("Report Method")), QStringLiteral("Signed results"),
                 QStringLiteral("signoff-method-name"));
    const auto signOff = desktop->waitFor(exactly(QStringLiteral("Sign Off Results")), 30s);
    ASSERT_TRUE(signOff) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*signOff));
    desktop->press(QStringLiteral("alt+p"));
    desktop->type(kPassword);
    waitForSettled(signOff->rect, QImage());
    screenshot(QStringLiteral("signoff-dialog"));
    desktop->press(QStringLiteral("alt+l"));
    const auto told = waitForMessageBox(main->rect);
    ASSERT_TRUE(told) << "the report says how many results were signed";
    screenshot(QStringLiteral("signoff-signed"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM RESULT WHERE SIGNOFFCOUNT = 1", QString()));
    EXPECT_TRUE(labHasRow(session.labFolder(),
                          "SELECT 1 FROM SIGNOFF WHERE CATEGORY = 1 AND UPPER(USR) = UPPER(?)", kUser));
    EXPECT_TRUE(labHasRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 139 AND TEXT1 = ?",
                          QStringLiteral("Signed results")))
        << "the signature names the saved report method";
    EXPECT_TRUE(labHasRow(session.labFolder(),
                          "SELECT 1 FROM SIGNOFF S JOIN METHOD M ON M.ID = S.REPORTMETH_ID WHERE M.NAME = ?",
                          QStringLiteral("Signed results")));
    // Both follow the signature once its message is answered.
    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM RPTIMAGE R JOIN SIGNOFF S ON S.ID = R.SIGNOFF_ID WHERE "
                              "R.IMAGE IS NOT NULL AND UPPER(S.USR) = UPPER(?)",
                              kUser))
        << "the report as signed is kept under the signature";
    QStringList copies;
    for (const QDeadlineTimer deadline(60s); copies.isEmpty() && !deadline.hasExpired(); QThread::msleep(200))
        copies = QDir(archive).entryList({QStringLiteral("signoff-*.pdf")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1) << "one archive copy of the signed report";
    ASSERT_TRUE(waitForWrittenFile(archive + u'/' + copies.front()));
    const std::optional<QString> copy = pdfText(archive + u'/' + copies.front());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->trimmed().isEmpty()) << "the archive copy holds the report's pages";

    // The reviewer cannot also approve: level 2 by the same person lists the result and signs nothing.
    // The click between the two level boxes brings the window back without touching a control.
    desktop->click(signOff->at(0.5, 0.1));
    ASSERT_TRUE(desktop->waitForKeyboard(*signOff));
    desktop->press(QStringLiteral("alt+w"));
    desktop->type(kPassword);
    desktop->press(QStringLiteral("alt+v"));
    const auto refused = waitForMessageBox(main->rect);
    ASSERT_TRUE(refused) << "the results a level-2 signature needs another signer for are listed";
    waitForSettled(refused->rect, QImage());
    screenshot(QStringLiteral("signoff-level2-refused"));
    desktop->press(QStringLiteral("Return"));
    EXPECT_TRUE(waitForLabRow(session.labFolder(),
                              "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 159 AND UPPER(USR) = UPPER(?)", kUser))
        << "the refusal is audited under the signer";
    EXPECT_FALSE(labHasRow(session.labFolder(), "SELECT 1 FROM SIGNOFF WHERE CATEGORY = 2", QString()));
}

} // namespace

} // namespace person
