// Interchange files as a person makes them. An import: in the project window File > Import opens the import
// dialog, the person types the path of an ASCII file and presses Return, then signs; the file's injection is
// stored, audited, and opens as a new sample set in the sample-table window, as the line that ran it.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

namespace person {

namespace {

class ImportPersonTest : public PersonTest
{
};

TEST_F(ImportPersonTest, AnAsciiFilesPathTypedInTheImportDialogBringsItsInjection)
{
    const QString path = QDir(session.home()).filePath(QStringLiteral("peak.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Time (min)\tSignal\n0\t1\n0.5\t4\n1\t9\n1.5\t4\n2\t1\n");
    file.close();

    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    showSampleSets(main, kProjectTable);
    ASSERT_TRUE(main);

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("i"));
    const auto dialog = desktop->waitFor(exactly(QStringLiteral("Import Data")), 30s);
    ASSERT_TRUE(dialog) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*dialog));
    desktop->type(path);
    screenshot(QStringLiteral("import-dialog"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Import Data"))));

    // The demonstration project asks a signature for what comes into it.
    const auto signature = desktop->waitFor(exactly(QStringLiteral("Sign Off")), 30s);
    ASSERT_TRUE(signature) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*signature));
    desktop->type(QStringLiteral("Data of the old instrument"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(kPassword);
    screenshot(QStringLiteral("signature"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Sign Off"))));

    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM AUDITTRAIL WHERE ACTION = 108", QString()))
        << "the imported injection is audited";
    const auto table = desktop->waitFor(exactly(QStringLiteral("SampleSet")), 30s);
    ASSERT_TRUE(table) << "the imported injection opens in the sample table; "
                       << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*table));
    const QImage shown = waitForSettled(table->rect, QImage());
    screenshot(QStringLiteral("imported"));
    // The first row is the injection's line, with its function and vial written in it; the empty row
    // that takes a new line follows it.
    const auto darkPixels = [&](int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom && y < shown.height(); ++y)
            for (int x = 18; x < shown.width() - 20; ++x)
                dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkPixels(21, 36), 20) << "the injection's line shows";
    EXPECT_LT(darkPixels(41, 56), 5) << "only the empty row follows it";
}

// The export dialogs as a person reaches them: File > Export asks for the export method, Escape leaves
// it; File > Export JCAMP-DX saves the chromatograms of the selected sample set under a new name.
TEST_F(ImportPersonTest, TheExportDialogsOfASelectedSampleSet)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const auto destination = exportTheFirstSampleSet(main);
    ASSERT_TRUE(destination);
    screenshot(QStringLiteral("export-dialog"));
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Export"))));

    const QString path = QDir(session.home()).filePath(QStringLiteral("standards.jdx"));
    ASSERT_TRUE(openFromMenu(QStringLiteral("alt+f"), QStringLiteral("j"),
                             exactly(QStringLiteral("Export JCAMP-DX"))));
    desktop->type(path);
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Export JCAMP-DX"))));
    screenshot(QStringLiteral("jcamp-written"));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "a new file is written";
    EXPECT_TRUE(written.readLine().startsWith("##TITLE="));

    ASSERT_TRUE(desktop->waitForKeyboard(*main)) << session.errors(*kestrawn).toStdString();
    exitTheProgram();
}

// A new export method as a person makes one: File > Export, Edit Method opens the export method sheet
// on a new method; the field table goes to a file in a folder; File > Save As asks the name, which the
// sheet's title then shows; File > Close returns to the Export dialog, which lists the new method.
TEST_F(ImportPersonTest, ANewExportMethodIsSavedUnderTheNameTyped)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const auto destination = exportTheFirstSampleSet(main);
    ASSERT_TRUE(destination);
    ASSERT_TRUE(newExportMethodWritingTo(QStringLiteral("table.txt")));
    QThread::msleep(500);
    screenshot(QStringLiteral("new-method"));

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("a"));
    ASSERT_NO_FATAL_FAILURE(answerDialog(exactly(QStringLiteral("Export Method")),
                                         QStringLiteral("Daily table"), QStringLiteral("name")));

    const auto named = desktop->waitFor(exactly(QStringLiteral("Export Method - Daily table")), 30s);
    ASSERT_TRUE(named) << "the sheet's title names the saved method; "
                       << session.errors(*kestrawn).toStdString();
    EXPECT_TRUE(waitForLabRow(session.labFolder(), "SELECT 1 FROM METHOD WHERE TYPE = 12 AND NAME = ?",
                              QStringLiteral("Daily table")));
    ASSERT_TRUE(desktop->waitForKeyboard(*named));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("c"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Export Method - Daily table"))));
    ASSERT_TRUE(desktop->waitForKeyboard(*destination));
    screenshot(QStringLiteral("listed"));
    desktop->press(QStringLiteral("Escape"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Export"))));
}

} // namespace

} // namespace person
