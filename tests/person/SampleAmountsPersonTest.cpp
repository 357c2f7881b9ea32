// A sample set as a chromatographer enters it: with LC1 connected, three lines typed by keyboard into the
// sample table with their sample names, functions, vials and injections (two of the first standard), then
// Edit > Amounts: a component named, the standards' amounts and the sample's amount and dilution typed in
// its table. The set runs to its end on the acquisition server's clock, the system stores each vial with
// its name and its component's amount, and Browse Project lists the five injections.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QThread>

namespace person {

namespace {

const QString kAmountsTitle = QStringLiteral("Amounts");
// Each of its five injections under the name typed for its vial: the first standard's two, the second's
// one and the sample's two.
constexpr const char* kInjectionsNamed =
    "SELECT 1 FROM SAMPLESET s WHERE s.NAME = ? AND (SELECT COUNT(*) FROM INJECTION i JOIN VIAL v ON v.ID = "
    "i.VIAL_ID WHERE i.SAMPLESET_ID = s.ID AND ((v.SAMPLENAME = 'Std 1' AND v.POSITION = '1') OR "
    "(v.SAMPLENAME = 'Std 2' AND v.POSITION = '2') OR (v.SAMPLENAME = 'Sample A' AND v.POSITION = '3'))) = 5";
// The function cell of the sample table's first line, from the main window's top left.
const QPoint kFirstFunctionCell(441, 127);
// The project table's horizontal scroll bar, right of its handle and, once the handle is at the right end,
// left of it: a click shows the next or the previous columns.
const QPoint kTableScrollRight(832, 600);
const QPoint kTableScrollLeft(454, 600);

// Places in the amounts dialog, from its top left: the columns of its table (the sample amount, the
// dilution and the first component), the first row and the step to the next, and OK.
constexpr int kSampleAmountColumn = 311;
constexpr int kDilutionColumn = 401;
constexpr int kComponentColumn = 473;
constexpr int kFirstAmountRow = 112;
const QPoint kAmountsOk(604, 350);

QPoint amountCell(int row, int column)
{
    return {column, kFirstAmountRow + row * kRowStep};
}

struct TypedLine
{
    const char* name;
    const char* function; // typed into the function's list; empty keeps "Inject Samples"
    const char* vial;
    const char* injections;
};

class SampleAmountsPersonTest : public PersonTest
{
protected:
    // A line typed into the sample table's empty row `row`: name, Tab past the function, vial, Tab,
    // injections, Tab, method set "Assay", Return.
    void typeLine(const ShownWindow& main, int row, const TypedLine& line)
    {
        desktop->click(main.rect.topLeft() + kFirstSampleNameCell.center() + QPoint(0, row * kRowStep));
        desktop->type(QString::fromUtf8(line.name));
        desktop->press(QStringLiteral("Tab"));
        desktop->press(QStringLiteral("Tab"));
        desktop->type(QString::fromUtf8(line.vial));
        desktop->press(QStringLiteral("Tab"));
        desktop->type(QString::fromUtf8(line.injections));
        desktop->press(QStringLiteral("Tab"));
        desktop->type(QStringLiteral("Assay"));
        desktop->press(QStringLiteral("Return"));
        QThread::msleep(300);
    }

    // The function of line `row` chosen from its list by typing the start of its name.
    void chooseFunction(const ShownWindow& main, int row, const char* function)
    {
        desktop->click(main.rect.topLeft() + kFirstFunctionCell + QPoint(0, row * kRowStep));
        QThread::msleep(200);
        desktop->press(QStringLiteral("F2"));
        desktop->type(QString::fromUtf8(function));
        desktop->press(QStringLiteral("Return"));
        QThread::msleep(300);
    }

    // Types `text` into the cell of the amounts table at `cell` (from the dialog's top left); Return takes
    // it and leaves the dialog open.
    void typeIntoCell(const ShownWindow& dialog, const QPoint& cell, const QString& text)
    {
        desktop->click(dialog.rect.topLeft() + cell);
        QThread::msleep(300);
        desktop->type(text);
        desktop->press(QStringLiteral("Return"));
        QThread::msleep(300);
    }
};

TEST_F(SampleAmountsPersonTest, NamesInjectionsAndAmountsTypedByKeyboardRunWithTheSet)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn(true));
    std::optional<ShownWindow> main;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(main));
    // The table takes the keyboard a moment after the window shows.
    QThread::msleep(500);

    const TypedLine lines[] = {
        {"Std 1", "Inject St", "1", "2"},
        {"Std 2", "Inject St", "2", "1"},
        {"Sample A", "", "3", "2"},
    };
    for (int row = 0; row < 3; ++row)
        typeLine(*main, row, lines[row]);
    for (int row = 0; row < 3; ++row) {
        if (*lines[row].function != '\0')
            chooseFunction(*main, row, lines[row].function);
    }
    screenshot(QStringLiteral("lines"));

    // Edit > Amounts: the component named, its column shown, the amounts typed; OK takes them.
    const auto amounts = openFromMenu(QStringLiteral("alt+e"), QStringLiteral("a"), exactly(kAmountsTitle));
    ASSERT_TRUE(amounts) << "Edit > Amounts opens: " << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("dialog"));
    desktop->type(QStringLiteral("Caffeine"));
    desktop->press(QStringLiteral("alt+s"));
    QThread::msleep(500);
    typeIntoCell(*amounts, amountCell(0, kComponentColumn), QStringLiteral("1"));
    typeIntoCell(*amounts, amountCell(1, kComponentColumn), QStringLiteral("2"));
    typeIntoCell(*amounts, amountCell(2, kSampleAmountColumn), QStringLiteral("250"));
    typeIntoCell(*amounts, amountCell(2, kDilutionColumn), QStringLiteral("4"));
    screenshot(QStringLiteral("amounts"));
    desktop->click(amounts->rect.topLeft() + kAmountsOk);
    ASSERT_TRUE(desktop->waitGone(exactly(kAmountsTitle), 30s)) << "OK takes the amounts";
    ASSERT_TRUE(desktop->waitForKeyboard(*main));

    ASSERT_NO_FATAL_FAILURE(runSampleSetAs(QStringLiteral("Calibration set")));
    // The system stores each vial as it injects from it: the first standard's, named, with its amount.
    EXPECT_TRUE(
        waitForLabRow(session.labFolder(),
                      "SELECT 1 FROM VIAL v JOIN VIAL_AMOUNT a ON a.VIAL_ID = v.ID WHERE v.SAMPLENAME = ? "
                      "AND v.POSITION = '1' AND a.NAME = 'Caffeine' AND a.AMOUNT = 1",
                      QStringLiteral("Std 1")))
        << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("running"));

    // Five injections of ten minutes each, run on the server's clock a minute at a time.
    ASSERT_NO_FATAL_FAILURE(runToItsEnd(QStringLiteral("Calibration set"), 5, 90));
    EXPECT_TRUE(labHasRow(session.labFolder(), kInjectionsNamed, QStringLiteral("Calibration set")));
    EXPECT_TRUE(
        labHasRow(session.labFolder(),
                  "SELECT 1 FROM VIAL v JOIN VIAL_AMOUNT a ON a.VIAL_ID = v.ID WHERE v.SAMPLENAME = ? "
                  "AND v.POSITION = '2' AND a.NAME = 'Caffeine' AND a.AMOUNT = 2",
                  QStringLiteral("Std 2")));

    // Go > Browse Project, its injections tab: the run's five injections with their names.
    const QPoint origin = main->rect.topLeft();
    const QImage before = desktop->grab(kProjectTable.translated(origin));
    desktop->press(QStringLiteral("alt+g"));
    waitForSettled(QRect(), QImage());
    desktop->press(QStringLiteral("b"));
    const QImage sampleSets = waitForSettled(kProjectTable.translated(origin), before);
    desktop->press(QStringLiteral("Escape"));
    desktop->click(origin + kInjectionsTab);
    const QImage injections = waitForSettled(kProjectTable.translated(origin), sampleSets);
    EXPECT_NE(injections, sampleSets) << "the injections tab lists the injections";
    screenshot(QStringLiteral("injections"));
    // The vial's columns come last, its name first among them: the scroll bar clicked to the end, then a
    // page back.
    for (int page = 0; page < 3; ++page)
        desktop->click(origin + kTableScrollRight);
    const QImage end = waitForSettled(kProjectTable.translated(origin), injections);
    desktop->click(origin + kTableScrollLeft);
    waitForSettled(kProjectTable.translated(origin), end);
    screenshot(QStringLiteral("injection-names"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
