// A sample set as a chromatographer enters it: with LC1 connected, three lines typed by keyboard into the
// sample table with their sample names, functions, vials and injections (two of the first standard), then
// Edit > Amounts: a component named, the standards' amounts and the sample's amount and dilution typed in
// its table. The set runs to its end on the acquisition server's clock, the system stores each vial with
// its name and its component's amount, and Browse Project lists the five injections. The set then goes
// to review, where the standards' injections are integrated and calibrated with a processing method that
// knows the component and the sample's first injection is quantitated: the stored calibration's points
// carry the amounts typed for the standards, and the sample's result what its vial held before the
// dilution typed for it. The simulated column puts in each vial the caffeine typed for it.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "ReviewPersonTest.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QThread>
#include <memory>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>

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

// The sample's quantitated result: the points are the typed amounts times the 10 µL injected, so the
// 0.375 of caffeine the column put in its vial comes back as 0.375 x 10 x 4 (the dilution typed), within
// a percent.
constexpr const char* kSampleQuantitated =
    "SELECT 1 FROM RESULT r JOIN PEAK p ON p.RES_ID = r.ID JOIN INJECTION i ON i.ID = r.INJ_ID JOIN VIAL v "
    "ON v.ID = i.VIAL_ID WHERE v.SAMPLENAME = ? AND r.KIND = 3 AND p.NAME = 'Caffeine' AND "
    "ABS(p.AMOUNT - 15.0) < 0.15";
// The processing method that finds caffeine where the simulated column elutes it, on the detector's µV;
// it sorts last in the list of processing methods.
const QString kCaffeineMethod = QStringLiteral("Xanthines");
// The calibration of the component typed in the amounts dialog holds three points, one from each
// standard's injection, whose amounts stand to each other as the amounts typed for their vials.
constexpr const char* kPointsAsTyped =
    "SELECT 1 FROM CALCURVE c WHERE c.NAME = ? AND (SELECT COUNT(*) FROM CALPOINT p WHERE p.CURVE_ID = "
    "c.ID) = 3 AND (SELECT COUNT(DISTINCT ROUND(p.AMOUNT / a.AMOUNT, 6)) FROM CALPOINT p JOIN CHROMATOGRAM "
    "ch ON ch.ID = p.CHROM_ID JOIN INJECTION i ON i.ID = ch.INJ_ID JOIN VIAL_AMOUNT a ON a.VIAL_ID = "
    "i.VIAL_ID AND a.NAME = c.NAME WHERE p.CURVE_ID = c.ID) = 1 AND (SELECT COUNT(DISTINCT a.AMOUNT) FROM "
    "CALPOINT p JOIN CHROMATOGRAM ch ON ch.ID = p.CHROM_ID JOIN INJECTION i ON i.ID = ch.INJ_ID JOIN "
    "VIAL_AMOUNT a ON a.VIAL_ID = i.VIAL_ID AND a.NAME = c.NAME WHERE p.CURVE_ID = c.ID) = 2";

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

class SampleAmountsPersonTest : public ReviewPersonTest
{
protected:
    // The method the laboratory keeps for caffeine, stored before the programs start.
    bool storeCaffeineMethod() const
    {
        return storeInDemoProject(session.labFolder(), [] {
            std::unique_ptr<ProcMeth> method = ProcMeth::Make(1);
            method->SetName(CString(kCaffeineMethod));
            ProcMethParams params;
            params.intParam.peakWidth = 0.1;
            params.intParam.threshold = 1.0e4; // µV per second: the peaks and not the noise
            Component caffeine;
            caffeine.name = "Caffeine";
            caffeine.retentionTime = 1.6;
            caffeine.windowAbsolute = 0.15;
            params.components.push_back(caffeine);
            params.calib.fitType = CalibParams::kLinear;
            params.Encode(*method);
            return method->Store("admin") == 0;
        });
    }

    // LC1's column finds in each vial what the person types for it: the standards' amounts of caffeine,
    // and in the sample's vial 1.5 diluted four times. So the curve rises from one standard to the next,
    // and the sample comes back with what it held.
    bool simulateTheVials() const
    {
        const QDir folder(session.home() + QStringLiteral("/simulation"));
        QFile file(folder.filePath(QStringLiteral("LC1.json")));
        if (!folder.mkpath(QStringLiteral(".")) || !file.open(QIODevice::WriteOnly))
            return false;
        file.write(R"({"seed": 3, "baseline": {"noise": 0.002},
            "components": [{"name": "Caffeine", "retention": 1.6, "sigma": 0.03, "tau": 0.015,
                            "lambdaMax": 273}],
            "samples": {"Std 1": {"Caffeine": 1}, "Std 2": {"Caffeine": 2},
                        "Sample A": {"Caffeine": 0.375}}})");
        file.close();
        QSettings settings(session.home() + QStringLiteral("/.config/kestrawn/kestrawn.conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("Acquisition/SimulationFolder"), folder.path());
        settings.sync();
        return settings.status() == QSettings::NoError;
    }

    // A line typed into the sample table's empty row `row`: name, Tab past the function, vial, Tab,
    // injections, Tab, method set "Assay", Return.
    void typeLine(const ShownWindow& window, int row, const TypedLine& line)
    {
        desktop->click(window.rect.topLeft() + kFirstSampleNameCell.center() + QPoint(0, row * kRowStep));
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
    void chooseFunction(const ShownWindow& window, int row, const char* function)
    {
        desktop->click(window.rect.topLeft() + kFirstFunctionCell + QPoint(0, row * kRowStep));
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
    ASSERT_EQ(session.createDemoLab(kUser, kPassword).toStdString(), "");
    ASSERT_TRUE(storeCaffeineMethod());
    ASSERT_TRUE(simulateTheVials());
    ASSERT_EQ(session.startAcquisitionServer(true).toStdString(), "");
    ASSERT_NO_FATAL_FAILURE(logOn());
    std::optional<ShownWindow> shown;
    ASSERT_NO_FATAL_FAILURE(connectTheFirstSystem(shown));
    main = *shown;
    // The table takes the keyboard a moment after the window shows.
    QThread::msleep(500);

    const TypedLine lines[] = {
        {"Std 1", "Inject St", "1", "2"},
        {"Std 2", "Inject St", "2", "1"},
        {"Sample A", "", "3", "2"},
    };
    for (int row = 0; row < 3; ++row)
        typeLine(main, row, lines[row]);
    for (int row = 0; row < 3; ++row) {
        if (*lines[row].function != '\0')
            chooseFunction(main, row, lines[row].function);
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
    ASSERT_TRUE(desktop->waitForKeyboard(main));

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
    const QPoint origin = main.rect.topLeft();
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

    // The set is listed after the demonstration's: to review, where each standard's injection is integrated
    // and calibrated (Process > Integrate, Process > Calibrate) with the caffeine method, stepping on
    // with Display > Next Injection; File > Save All Results stores the calibration.
    desktop->click(origin + kSampleSetsTab);
    waitForSettled(kProjectTable.translated(origin), QImage());
    EXPECT_TRUE(reviewTheSampleSet(kStoredSetRow)) << "the review window shows the set";
    ASSERT_NO_FATAL_FAILURE(openProcessingMethod("End"));
    for (int injection = 0; injection < 3; ++injection) {
        SCOPED_TRACE(injection);
        if (injection > 0)
            chooseItem("alt+d", "x");
        chooseItem("alt+p", "i");
        chooseItem("alt+p", "c");
        screenshot(QStringLiteral("calibrated-%1").arg(injection + 1));
    }
    // The sample's first injection, quantitated from that calibration (Process > Quantitate).
    chooseItem("alt+d", "x");
    chooseItem("alt+p", "i");
    chooseItem("alt+p", "q");
    screenshot(QStringLiteral("quantitated"));
    chooseItem("alt+f", "l");
    screenshot(QStringLiteral("saved"));
    EXPECT_TRUE(waitForLabRow(session.labFolder(), kPointsAsTyped, QStringLiteral("Caffeine")))
        << "the calibration's points carry the typed amounts: " << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(labHasRow(session.labFolder(), kSampleQuantitated, QStringLiteral("Sample A")))
        << "the sample's result holds what its vial held before the dilution";

    EXPECT_EQ(exitDeclining(main.rect), 0) << session.errors(*kestrawn).toStdString();
}

} // namespace

} // namespace person
