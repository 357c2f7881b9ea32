// The empty row at the end of the sample table: what is typed into it becomes a line with a new line's
// defaults, and a table whose stored run allows no more lines takes nothing there.
#include "RunTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <run/TabSampleTableView.h>
#include <views/TableModel.h>

namespace runtest::newline {
namespace {

constexpr int kMethodSetColumn = 30225;
constexpr int kPositionColumn = 28768;

void type(QWidget* to, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
}

// Each character as its own key press, to the widget that has the keys at that moment.
void typeText(TableInteractor& table, const QString& text)
{
    for (const QChar c : text) {
        QWidget* to = table.GetEditor() != nullptr ? table.GetEditor()->Widget() : table.Grid();
        type(to, Qt::Key_unknown, QString(c));
    }
}

void clickCell(TableInteractor& table, int row, int fieldId)
{
    QTableView* grid = table.Grid();
    const QPointF at = grid->visualRect(table.Model()->index(row, table.Model()->ColumnOf(fieldId))).center();
    const QPointF global = grid->viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &release);
}

class SampleTableNewLineTest : public RunSamplesTest
{
protected:
    void SetUp() override
    {
        RunSamplesTest::SetUp();
        samples = new TabSampleTableView;
        ASSERT_TRUE(samples->Create(nullptr, "samples", WS_VISIBLE, CRect(0, 0, 900, 400), nullptr, 1));
    }
    void TearDown() override
    {
        if (samples != nullptr)
            samples->DestroyWindow();
        RunSamplesTest::TearDown();
    }

    TabSampleTableView* samples = nullptr;
};

TEST_F(SampleTableNewLineTest, TypingIntoTheEmptyRowAppendsANewLineAndAnotherEmptyRow)
{
    TableInteractor& table = samples->Table();
    ASSERT_EQ(table.NumRows(), 1);
    EXPECT_TRUE(samples->IsNewLineRow(0));
    EXPECT_EQ(table.Model()->CellText(0, table.Model()->ColumnOf(kPositionColumn)), "")
        << "the empty row shows nothing";

    clickCell(table, 0, kPositionColumn);
    typeText(table, "3");
    type(table.GetEditor()->Widget(), Qt::Key_Tab);
    ASSERT_EQ(samples->NumLines(), 1);
    EXPECT_EQ(table.NumRows(), 2);
    EXPECT_TRUE(samples->IsNewLineRow(1));
    ASSERT_NE(table.GetEditor(), nullptr);
    EXPECT_EQ(table.EditRow(), 0) << "Tab goes on in the new line";
    EXPECT_EQ(table.EditField(), SampleSetLine::kInjectionsField);
    typeText(table, "2");
    type(table.GetEditor()->Widget(), Qt::Key_Tab);
    EXPECT_EQ(table.EditField(), kMethodSetColumn);
    typeText(table, "Assay");
    type(table.GetEditor()->Widget(), Qt::Key_Return);

    // The new line starts as any new line does, then takes what was typed.
    const SampleSetLine& typed = samples->GetMethod().lines.front();
    EXPECT_EQ(typed.function, SampleSetLine::kInjectSamples);
    EXPECT_EQ(typed.methSetName, CString("Assay"));
    EXPECT_EQ(typed.platePosition, CString("3"));
    EXPECT_EQ(typed.injections, 2);
    EXPECT_DOUBLE_EQ(typed.injVolume, samples->DefaultInjectionVolume(typed));
    EXPECT_TRUE(samples->IsModified());

    // A heading's click leaves the rows in the lines' order, the empty row last.
    samples->ColHeadClicked(kMethodSetColumn);
    EXPECT_EQ(table.GetRow(0), &samples->GetMethod().lines.front());
    EXPECT_TRUE(samples->IsNewLineRow(1));

    // Escape in the empty row adds nothing.
    clickCell(table, 1, kMethodSetColumn);
    typeText(table, "Other");
    type(table.GetEditor()->Widget(), Qt::Key_Escape);
    EXPECT_EQ(samples->NumLines(), 1);
    EXPECT_EQ(table.NumRows(), 2);
}

TEST_F(SampleTableNewLineTest, AStoredRunThatTakesNoMoreLinesRefusesTheEmptyRow)
{
    samples->resumeInfo.state = ResumeInfo::kStoredResumeNotOffered;
    samples->resumeInfo.resumable = false;
    TableInteractor& table = samples->Table();
    clickCell(table, 0, kMethodSetColumn);
    typeText(table, "A");
    EXPECT_EQ(table.GetEditor(), nullptr);
    EXPECT_EQ(samples->NumLines(), 0);
}

} // namespace
} // namespace runtest::newline
