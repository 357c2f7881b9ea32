// The date field typed over as a person does: everything selected, then a whole date typed with its
// separators, every part of it taken.
#include "UiTestSupport.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <framework/ui/windows/CDateTimeCtrl.h>

using namespace uitest;

namespace {

// Supplies a visible parent window for the date control and helpers that send key events straight
// to its Qt widget.
class DateTimeCtrlTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // The control is registered before any test creates one.
        CDateTimeCtrl::Register();
        ASSERT_TRUE(top.CreateEx(0, nullptr, "Dates", WS_POPUP | WS_VISIBLE, 100, 100, 300, 100, nullptr, 0));
    }
    void TearDown() override
    {
        top.DestroyWindow();
        UiTest::TearDown();
    }
    static void press(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text)
    {
        QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(widget, &up);
    }
    // A digit maps to its Qt key, so '2' becomes Key_0 + 2. Separators use their character code,
    // which equals the Qt key value for '/' and '-'.
    static void type(QWidget* widget, const QString& text)
    {
        for (QChar c : text)
            press(widget, c.isDigit() ? Qt::Key_0 + c.digitValue() : int(c.unicode()), Qt::NoModifier, QString(c));
    }

    CWnd top;
};

} // namespace

TEST_F(DateTimeCtrlTest, ADateTypedOverTheSelectedFieldTakesDayMonthAndYear)
{
    // Each row spells 1 February 2000 in its own order. Day and month differ, so swapping them
    // would be noticed.
    const struct
    {
        const char* format;
        const char* typed;
    } cases[] = {{"dd/MM/yyyy", "01/02/2000"}, {"MM/dd/yyyy", "02/01/2000"}, {"yyyy-MM-dd", "2000-02-01"}};
    for (const auto& c : cases) {
        CDateTimeCtrl date;
        date.SetFormat(c.format);
        ASSERT_TRUE(date.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 200, 40), &top, 9));
        // The starting date differs from the typed one in day, month and year, so any part the
        // typing failed to replace shows up in the comparison.
        date.SetTime(QDateTime(QDate(2026, 9, 17), QTime(0, 0)));
        QWidget* field = date.GetWidget();
        field->setFocus();
        // Ctrl+A selects the whole field, so typing replaces the date from its first part.
        press(field, Qt::Key_A, Qt::ControlModifier, QString());
        type(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(date.GetTime().date(), QDate(2000, 2, 1)) << c.format;
        date.DestroyWindow();
    }
}
