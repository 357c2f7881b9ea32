// Interchange files as a person makes them. An import: in the project window File > Import opens the import
// dialog, the person types the path of an ASCII file and presses Return, then signs; the file's injection is
// stored, audited, and opens as a new sample set in the sample-table window, as the line that ran it.
#include "LabRows.h"
#include "MainWindowPlaces.h"
#include "PersonTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <tests/support/MailStandIn.h>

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

// Export to mail as a person makes it: the injections tab, the first injection selected, File > Export,
// Edit Method; the field table goes by mail to a typed recipient; the method saved as "Mail table" and
// chosen by name in the Export dialog. The desktop's mail program (a stand-in on PATH) is handed the
// table written for the mail, addressed to the recipient, and the program says the export is done.
TEST_F(ImportPersonTest, TheInjectionTableExportedToMailHandsTheWrittenTableToTheMailProgram)
{
    const testsupport::MailStandIn mail;
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    showTab(main, kProjectTable, kInjectionsTab);
    ASSERT_TRUE(main);
    desktop->click(main->rect.topLeft() + kFirstSampleSetPlace);
    const auto destination =
        openFromMenu(QStringLiteral("alt+f"), QStringLiteral("e"), exactly(QStringLiteral("Export")));
    ASSERT_TRUE(destination);

    desktop->press(QStringLiteral("alt+e"));
    const auto sheet = waitForWindow(QRegularExpression(QStringLiteral("^Export Method -\\s*$")));
    ASSERT_TRUE(sheet);
    desktop->press(QStringLiteral("alt+m"));
    // The check box's shortcut clicks it a moment later; only then are the recipients open for typing.
    QThread::msleep(500);
    desktop->press(QStringLiteral("Tab"));
    desktop->press(QStringLiteral("Tab"));
    desktop->type(QStringLiteral("anna@lab.example"));
    // The channel's name as the table's one column: the second field of the tree's channels.
    desktop->press(QStringLiteral("alt+s"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("alt+a"));
    QThread::msleep(500);
    screenshot(QStringLiteral("mail-method"));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("a"));
    ASSERT_NO_FATAL_FAILURE(answerDialog(exactly(QStringLiteral("Export Method")),
                                         QStringLiteral("Mail table"), QStringLiteral("mail-method-name")));
    const auto named = waitForWindow(exactly(QStringLiteral("Export Method - Mail table")));
    ASSERT_TRUE(named);
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("c"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Export Method - Mail table"))));
    ASSERT_TRUE(desktop->waitForKeyboard(*destination));

    desktop->press(QStringLiteral("alt+m"));
    desktop->press(QStringLiteral("ctrl+a"));
    desktop->type(QStringLiteral("Mail table"));
    screenshot(QStringLiteral("mail-export"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Export"))));
    const auto done = waitForMessageBox(main->rect);
    ASSERT_TRUE(done) << session.errors(*kestrawn).toStdString();
    screenshot(QStringLiteral("mail-export-done"));
    desktop->press(QStringLiteral("Return"));

    const std::vector<QStringList> calls = mail.Calls();
    ASSERT_EQ(calls.size(), 1u) << "one message handed to the mail program";
    const QStringList& call = calls.front();
    ASSERT_EQ(call.size(), 6) << call.join(u' ').toStdString();
    EXPECT_EQ(call.mid(0, 4), (QStringList{"--utf8", "--subject", "Mail table", "--attach"}));
    EXPECT_EQ(call.last(), "anna@lab.example");
    QFile table(call[4]);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly))
        << "the attached table is written: " << call[4].toStdString();
    const QList<QByteArray> lines = table.readAll().split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].trimmed(), "Channel") << "the titles' line";
    EXPECT_FALSE(lines[1].trimmed().isEmpty()) << "the injection's channel";

    ASSERT_TRUE(desktop->waitForKeyboard(*main)) << session.errors(*kestrawn).toStdString();
    exitTheProgram();
}

} // namespace

} // namespace person
