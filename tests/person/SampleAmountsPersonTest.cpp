// A sample set as a chromatographer enters it: with LC1 connected, three lines typed by keyboard into the
// sample table with their sample names, functions, vials and injections (two of the first standard), then
// Edit > Amounts: a component named, the standards' amounts and the sample's amount and dilution typed in
// its table. The set runs, and the system stores the first vial with its name and its component's amount.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QThread>

namespace person {

namespace {

const QString kAmountsTitle = QStringLiteral("Amounts");
// The function cell of the sample table's first line, from the main window's top left.
const QPoint kFirstFunctionCell(441, 127);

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
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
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

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("x"));
    EXPECT_EQ(Session::waitForExit(*kestrawn, 60s), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
