// The export method sheet's field list as a person builds it: File > Export, Edit Method; the field table
// goes to a file; the first channel field is added from the fields' tree with the keyboard, a second one
// dragged from the tree onto the list with the mouse; a recipient field is chosen in the field chooser.
// Saved and chosen in the Export dialog, the method writes a table whose column titles are the two
// fields, in that order.
#include "LabRows.h"
#include "PersonTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QThread>

namespace person {

namespace {

class ExportMethodSheetPersonTest : public PersonTest
{
};

// In the sheet: the channels' first two fields in the tree, and the field list.
const QPoint kChannelId(94, 373);
const QPoint kChannel(86, 387);
const QRect kListPlace(300, 372, 218, 136);

TEST_F(ExportMethodSheetPersonTest, AFieldListBuiltFromTheTreeGivesTheTablesColumns)
{
    ASSERT_NO_FATAL_FAILURE(startAndLogOn());
    std::optional<ShownWindow> main;
    const auto destination = exportTheFirstSampleSet(main);
    ASSERT_TRUE(destination);
    const auto sheet = newExportMethodWritingTo(QStringLiteral("fields.txt"));
    ASSERT_TRUE(sheet);

    // In the fields' tree the channels' first field, added by its button's key; the second dragged onto
    // the list, below its row.
    const QPoint origin = sheet->rect.topLeft();
    const QRect list(origin + kListPlace.topLeft(), kListPlace.size());
    const QImage empty = desktop->grab(list);
    desktop->click(origin + kChannelId);
    QThread::msleep(300);
    desktop->press(QStringLiteral("alt+a"));
    const QImage oneField = waitForSettled(list, empty);
    EXPECT_NE(oneField, empty) << "the field shows in the list";
    desktop->drag(origin + kChannel, list.center() + QPoint(0, 20));
    const QImage twoFields = waitForSettled(list, oneField);
    EXPECT_NE(twoFields, oneField) << "the dropped field shows in the list";
    screenshot(QStringLiteral("fields"));

    // Mail to each channel's own recipient: the field is chosen in the fields' tree by the keyboard. A
    // group is no field, so Return closes the chooser only once a field is selected.
    desktop->press(QStringLiteral("alt+m"));
    QThread::msleep(500);
    desktop->press(QStringLiteral("alt+o"));
    QThread::msleep(500);
    desktop->press(QStringLiteral("alt+h"));
    const auto chooser = desktop->waitFor(exactly(QStringLiteral("Choose a Field")), 30s);
    ASSERT_TRUE(chooser) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*chooser));
    desktop->press(QStringLiteral("Down"));
    desktop->press(QStringLiteral("Down"));
    waitForSettled(chooser->rect, QImage());
    screenshot(QStringLiteral("chooser"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Choose a Field"))));
    ASSERT_TRUE(desktop->waitForKeyboard(*sheet));
    waitForSettled(sheet->rect, QImage());
    screenshot(QStringLiteral("recipient-field"));
    // The table goes to the file only.
    desktop->press(QStringLiteral("alt+m"));
    QThread::msleep(500);

    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("a"));
    const auto name = desktop->waitFor(exactly(QStringLiteral("Export Method")), 30s);
    ASSERT_TRUE(name) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*name));
    desktop->type(QStringLiteral("Fields"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Export Method"))));
    const auto named = desktop->waitFor(exactly(QStringLiteral("Export Method - Fields")), 30s);
    ASSERT_TRUE(named) << session.errors(*kestrawn).toStdString();
    ASSERT_TRUE(desktop->waitForKeyboard(*named));
    desktop->press(QStringLiteral("alt+f"));
    desktop->press(QStringLiteral("c"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Export Method - Fields"))));

    // The new method exports the selected sample set's channels as a table of those two columns.
    ASSERT_TRUE(desktop->waitForKeyboard(*destination));
    desktop->press(QStringLiteral("alt+m"));
    desktop->type(QStringLiteral("Fields"));
    screenshot(QStringLiteral("chosen"));
    desktop->press(QStringLiteral("Return"));
    ASSERT_TRUE(desktop->waitGone(exactly(QStringLiteral("Export"))));
    const QString path = QDir(session.home()).filePath(QStringLiteral("fields.txt"));
    for (int wait = 0; wait < 100 && !QFile::exists(path); ++wait)
        QThread::msleep(100);
    screenshot(QStringLiteral("exported"));
    QFile table(path);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << session.errors(*kestrawn).toStdString();
    EXPECT_EQ(table.readLine(), QByteArray("Channel Id\tChannel\r\n"));
}

} // namespace

} // namespace person
