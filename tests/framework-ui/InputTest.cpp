// Keyboard and mouse input as windows receive it: the messages and parameters Qt's events become,
// capture, the cursor, key state, focus and access keys.
#include "UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QWheelEvent>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CEdit.h>
#include <framework/ui/windows/CStatic.h>
#include <framework/ui/windows/ControlStyles.h>
#include <functional>
#include <memory>

using namespace uitest;

namespace {

// Sends made-up Qt events straight to the widgets and checks which Win32 messages the windows
// receive, and what becomes of key state, capture, cursor and focus. InputWnd logs an input
// message before anything reacts to it, and the tests compare the log with expected values built
// by at() and keyBits(). InputTest gives its tests a popup with one child and takes both down
// afterwards. QApplication::sendEvent returns only when the event has been handled, so results can
// be read on the next line. Logs keep growing until cleared, so a test that compares a whole log
// has to start from an empty one.
struct Message
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Message&) const = default;
};

// GoogleTest finds this operator and prints mismatched messages with it. Hex mode sticks to a
// stream, hence the return to decimal at the end.
std::ostream& operator<<(std::ostream& os, const Message& m)
{
    return os << std::hex << "{0x" << m.message << ", 0x" << m.wParam << ", 0x" << m.lParam << "}"
              << std::dec;
}

bool isInput(UINT message)
{
    // The key range runs from WM_KEYDOWN to WM_SYSCHAR and so takes in key-up, character and
    // system key messages. WM_SETCURSOR and WM_CAPTURECHANGED lie outside both ranges and have to
    // be named.
    return (message >= WM_KEYDOWN && message <= WM_SYSCHAR) ||
           (message >= WM_MOUSEMOVE && message <= WM_MOUSEHWHEEL) || message == WM_SETCURSOR ||
           message == WM_CAPTURECHANGED;
}

// A window that records the input messages it receives.
class InputWnd : public CWnd
{
public:
    std::vector<Message> log;
    // Called after the message is logged and before the default handling, so a test can take the
    // capture or read the key state in the middle of a message.
    std::function<void(UINT)> onMessage;
    bool answerSetCursor = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (isInput(message)) {
            // Logging comes before the callback: if the callback causes another message, as
            // ReleaseCapture does, that one lands behind its cause in the log.
            log.push_back({message, wParam, lParam});
            if (onMessage) {
                onMessage(message);
            }
            if (message == WM_SETCURSOR && answerSetCursor) {
                ::SetCursor(LoadCursor(nullptr, IDC_HAND));
                // Returning TRUE skips CWnd::WindowProc, so the cursor just set is not replaced by
                // the default handling.
                return TRUE;
            }
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    // The messages other than WM_SETCURSOR, which every mouse move and press is preceded by.
    std::vector<Message> inputs() const
    {
        std::vector<Message> out;
        std::copy_if(log.begin(), log.end(), std::back_inserter(out),
                     [](const Message& m) { return m.message != WM_SETCURSOR; });
        return out;
    }
};

LPARAM at(int x, int y)
{
    // The casts keep 16 bits of each coordinate, so a negative x cannot spill into the half that
    // holds y. For example at(10, 20) is 0x0014000A, and a coordinate of -10 travels as 0xFFF6.
    return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
}

// lParam of a key message from its parts.
LPARAM keyBits(int repeat, bool extended, bool alt, bool previous, bool up)
{
    // The repeat count fills the low 16 bits and must fit there; the flags go above it, and the
    // scan code bits stay zero. A held Delete with a count of 3, extended and previously down,
    // gives 0x41000003; its release with a count of 1 gives 0xC1000001.
    DWORD bits = static_cast<DWORD>(repeat);
    bits |= extended ? 1u << 24 : 0u;
    bits |= alt ? 1u << 29 : 0u;
    bits |= previous ? 1u << 30 : 0u;
    bits |= up ? 1u << 31 : 0u;
    return static_cast<LPARAM>(bits);
}

class InputTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        ASSERT_TRUE(top.CreateEx(0, nullptr, "Input", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr, 0));
        ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(50, 40, 250, 140), &top, 7));
    }

    void TearDown() override
    {
        // A test that stops in the middle of a drag may still hold the capture, so it is given up
        // before the window that holds it is destroyed.
        ReleaseCapture();
        top.DestroyWindow();
        UiTest::TearDown();
    }

    // Events go to the client widget, so their local points are client coordinates, as the mouse
    // messages expect.
    QWidget* widget(CWnd& w) { return w.GetClientWidget(); }

    InputWnd top;
    InputWnd child;
};

} // namespace

TEST_F(InputTest, QtEventsBecomeTheMessagesAndParametersOfWin32)
{
    // Mouse cases need a local and a global point that agree, so the global one is built from this
    // origin. The wheel case also expects its point in screen coordinates.
    const QPoint childScreen = widget(child)->mapToGlobal(QPoint(0, 0));
    struct Case
    {
        const char* what;
        // A factory instead of a ready event: each case gets a fresh one when its turn comes, and
        // the table stays copyable although QEvent pointers are owned uniquely.
        std::function<std::unique_ptr<QEvent>()> event;
        std::vector<Message> expected;
    };
    // Cases whose event carries no text expect a key message alone; those with text expect WM_CHAR
    // after WM_KEYDOWN, with the same lParam.
    const Case cases[] = {
        {"Delete held: the count is the repeat count, the key an extended one",
         [] {
             // The last two arguments are auto-repeat and its count. Auto-repeat is what sets the
             // "previously down" bit in the expected lParam, and the count of 3 goes into its low
             // word.
             return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(),
                                                true, 3);
         },
         {{WM_KEYDOWN, VK_DELETE, keyBits(3, true, false, true, false)}}},
        {"Delete let go",
         [] { return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier); },
         {{WM_KEYUP, VK_DELETE, keyBits(1, true, false, true, true)}}},
        {"a letter: its key and then its character",
         [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"); },
         {{WM_KEYDOWN, 'A', keyBits(1, false, false, false, false)},
          {WM_CHAR, 'a', keyBits(1, false, false, false, false)}}},
        {"a shifted digit reports the digit's key",
         [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, "!"); },
         {{WM_KEYDOWN, '1', keyBits(1, false, false, false, false)},
          {WM_CHAR, '!', keyBits(1, false, false, false, false)}}},
        {"Return types a carriage return",
         [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r"); },
         {{WM_KEYDOWN, VK_RETURN, keyBits(1, false, false, false, false)},
          {WM_CHAR, '\r', keyBits(1, false, false, false, false)}}},
        {"the keypad's digits and F keys have their own codes",
         [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_5, Qt::KeypadModifier); },
         {{WM_KEYDOWN, VK_NUMPAD0 + 5, keyBits(1, false, false, false, false)}}},
        {"F5",
         [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier); },
         {{WM_KEYDOWN, VK_F1 + 4, keyBits(1, false, false, false, false)}}},
        {"Alt with a key is a system key",
         [] { return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_F, Qt::AltModifier); },
         {{WM_SYSKEYDOWN, 'F', keyBits(1, false, true, false, false)}}},
        {"Shift+click: the button and Shift in the key state, the point in the client",
         [&] {
             return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(10, 20),
                                                  QPointF(childScreen + QPoint(10, 20)), Qt::LeftButton,
                                                  Qt::LeftButton, Qt::ShiftModifier);
         },
         {{WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, at(10, 20)}}},
        {"a move with the right button and Control held",
         [&] {
             return std::make_unique<QMouseEvent>(QEvent::MouseMove, QPointF(30, 5),
                                                  QPointF(childScreen + QPoint(30, 5)), Qt::NoButton,
                                                  Qt::RightButton, Qt::ControlModifier);
         },
         {{WM_MOUSEMOVE, MK_RBUTTON | MK_CONTROL, at(30, 5)}}},
        {"a release no longer holds its button",
         [&] {
             // Qt's set of held buttons no longer includes the one being released, so wParam is 0.
             return std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, QPointF(10, 20),
                                                  QPointF(childScreen + QPoint(10, 20)), Qt::LeftButton,
                                                  Qt::NoButton, Qt::NoModifier);
         },
         {{WM_LBUTTONUP, 0, at(10, 20)}}},
        {"a double click",
         [&] {
             return std::make_unique<QMouseEvent>(QEvent::MouseButtonDblClick, QPointF(3, 4),
                                                  QPointF(childScreen + QPoint(3, 4)), Qt::RightButton,
                                                  Qt::RightButton, Qt::NoModifier);
         },
         {{WM_RBUTTONDBLCLK, MK_RBUTTON, at(3, 4)}}},
        {"two notches towards the user: the delta, and the point on the screen",
         [&] {
             // Two notches towards the user are -240, which as a WORD is 0xFF10; with MK_CONTROL
             // in the low word, wParam is 0xFF100008.
             return std::make_unique<QWheelEvent>(QPointF(15, 25), QPointF(childScreen + QPoint(15, 25)),
                                                  QPoint(), QPoint(0, -2 * WHEEL_DELTA), Qt::NoButton,
                                                  Qt::ControlModifier, Qt::NoScrollPhase, false);
         },
         {{WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-2 * WHEEL_DELTA)),
           at(childScreen.x() + 15, childScreen.y() + 25)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both logs are emptied for each case, since the comparison below covers all input logged
        // since then.
        child.log.clear();
        top.log.clear();
        const std::unique_ptr<QEvent> e = c.event();
        QApplication::sendEvent(widget(child), e.get());
        EXPECT_EQ(child.inputs(), c.expected);
        EXPECT_TRUE(top.inputs().empty()) << "the parent hears nothing of its child's input";
    }
}

TEST_F(InputTest, KeyStateAndCursorPointFollowTheInputBeingHandled)
{
    // Starting at 0 makes the checks below fail if the callback is never reached, because a key
    // that is down reads as negative.
    short shiftDuringClick = 0;
    short deleteDuringKey = 0;
    child.onMessage = [&](UINT message) {
        if (message == WM_LBUTTONDOWN) {
            shiftDuringClick = GetKeyState(VK_SHIFT);
        } else if (message == WM_KEYDOWN) {
            deleteDuringKey = GetKeyState(VK_DELETE);
        }
    };
    // No Shift key press is sent: the modifier on the mouse event alone has to make Shift read as
    // down while the click is handled.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::ShiftModifier);
    QApplication::sendEvent(widget(child), &press);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(widget(child), &down);
    EXPECT_LT(shiftDuringClick, 0);
    EXPECT_LT(deleteDuringKey, 0);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(widget(child), &up);
    // The test is for "not negative" and not for zero, because the low bit of GetKeyState is a
    // toggle that may be set for a key that is up.
    EXPECT_GE(GetKeyState(VK_DELETE), 0);
}

// X gives a key's event the modifiers as they were before it: Shift's own press lacks Shift and its
// release still has it. Keys for an open menu, which no window holds, change the state all the same.
TEST_F(InputTest, ShiftIsDownFromItsPressToItsReleaseWhereverTheKeysGo)
{
    QMenu menu;
    menu.addAction(QStringLiteral("E&xit"));
    const struct
    {
        const char* what;
        QWidget* receiver;
    } receivers[] = {{"a window", widget(child)}, {"an open menu", &menu}};
    // The rounds share one key state, so the second starts from the release that ended the first.
    for (const auto& [what, receiver] : receivers) {
        SCOPED_TRACE(what);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(receiver, &press);
        EXPECT_LT(GetKeyState(VK_SHIFT), 0);
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::ShiftModifier, QStringLiteral("X"));
        QApplication::sendEvent(receiver, &letter);
        EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "the key chosen with Shift held";
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(receiver, &release);
        EXPECT_GE(GetKeyState(VK_SHIFT), 0) << "released, though the release carries Shift";
    }
}

TEST_F(InputTest, TheCaptureKeepsADragOutsideTheWindowWithIt)
{
    InputWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "Other", WS_POPUP | WS_VISIBLE, 700, 100, 200, 200, nullptr, 0));
    // The callback takes the capture on the press and gives it up on the release, as a window that
    // supports dragging does.
    child.onMessage = [&](UINT message) {
        if (message == WM_LBUTTONDOWN) {
            child.SetCapture();
        } else if (message == WM_LBUTTONUP) {
            ReleaseCapture();
        }
    };
    const QPoint childScreen = widget(child)->mapToGlobal(QPoint(0, 0));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(childScreen + QPoint(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget(child), &press);
    EXPECT_EQ(CWnd::GetCapture(), &child);
    EXPECT_EQ(GetCapture(), child.GetSafeHwnd());

    // The mouse is over the other window now: the move is the capturing window's, in its coordinates.
    const QPoint outside = widget(other)->mapToGlobal(QPoint(20, 30));
    // The event is addressed to the other window and carries that window's local point; only its
    // global point lets it be translated for the child.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 30), QPointF(outside), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget(other), &move);
    // With the windows where they were asked to be, outside is (720, 130) and childScreen (150,
    // 140), giving (570, -10): the point is above the child, so y is negative.
    const QPoint expected = outside - childScreen;
    EXPECT_TRUE(other.log.empty());
    ASSERT_FALSE(child.inputs().empty());
    // The press is still in the log, so only the last message is compared.
    EXPECT_EQ(child.inputs().back(), (Message{WM_MOUSEMOVE, MK_LBUTTON, at(expected.x(), expected.y())}));

    // Emptied so that the release can be compared as a whole log, order included.
    child.log.clear();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 30), QPointF(outside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget(other), &release);
    // The raw log is compared here, not inputs(), so a WM_SETCURSOR during the captured release
    // would fail the test. WM_CAPTURECHANGED comes second because ReleaseCapture is called from
    // within the handling of the button message.
    EXPECT_EQ(child.log, (std::vector<Message>{{WM_LBUTTONUP, 0, at(expected.x(), expected.y())},
                                               {WM_CAPTURECHANGED, 0, 0}}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // Released, the other window has its mouse again.
    QApplication::sendEvent(widget(other), &move);
    // The same move event is sent again, and without the capture its point stays (20, 30) in the
    // other window's own coordinates.
    EXPECT_EQ(other.inputs(), (std::vector<Message>{{WM_MOUSEMOVE, MK_LBUTTON, at(20, 30)}}));
    other.DestroyWindow();
}

TEST_F(InputTest, AParentChoosesItsChildsCursorThroughSetCursor)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    top.answerSetCursor = true;
    QApplication::sendEvent(widget(child), &move);
    // Has to be an ASSERT: front() on an empty vector is undefined.
    ASSERT_FALSE(child.log.empty());
    // wParam is the window under the mouse; lParam holds the hit code in its low word and the
    // mouse message that raised the question in its high word.
    EXPECT_EQ(child.log.front(), (Message{WM_SETCURSOR, reinterpret_cast<WPARAM>(child.GetSafeHwnd()),
                                          MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)}));
    // The child's default procedure asked its parent, which chose the hand.
    EXPECT_EQ(top.log.front().message, UINT{WM_SETCURSOR});
    EXPECT_EQ(widget(child)->cursor().shape(), Qt::PointingHandCursor);

    // With the parent no longer answering, an identical move asks again, and the hand chosen
    // before must not linger.
    top.answerSetCursor = false;
    QApplication::sendEvent(widget(child), &move);
    EXPECT_EQ(widget(child)->cursor().shape(), Qt::ArrowCursor) << "the window's own cursor again";
}

TEST_F(InputTest, AKeyTheWindowHandlesNeverReachesTheControl)
{
    // An edit that takes "x" for itself, as a subclassed Win32 edit does.
    class NoX : public CEdit
    {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            // The key and its character arrive as separate messages, so both are held back:
            // WM_KEYDOWN carries the key code, always the capital 'X', while WM_CHAR carries the
            // typed 'x'.
            if ((message == WM_KEYDOWN && wParam == 'X') || (message == WM_CHAR && wParam == 'x')) {
                return 0;
            }
            return CEdit::WindowProc(message, wParam, lParam);
        }
    } edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &top, 8));
    // Keys on both sides of "x" show that only the refused one is lost and that typing goes on
    // after it.
    for (const auto& [key, text] : {std::pair{Qt::Key_A, "a"}, {Qt::Key_X, "x"}, {Qt::Key_B, "b"}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit.GetWidget(), &press);
    }
    EXPECT_EQ(static_cast<QLineEdit*>(edit.GetWidget())->text(), "ab");
}

TEST_F(InputTest, GetFocusFollowsQtsFocusIntoAWindowsOwnWidgets)
{
    // A plain Qt widget with no CWnd of its own; its Qt parent owns and deletes it.
    auto* inner = new QLineEdit(widget(child));
    inner->show();
    QWidget* window = top.GetWidget();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    QCoreApplication::processEvents();
    // Keyboard focus needs an active window, which some platforms do not grant, so the test is
    // skipped there instead of failing.
    if (!window->isActiveWindow()) {
        GTEST_SKIP() << "the platform does not activate windows";
    }
    inner->setFocus();
    QCoreApplication::processEvents();
    // The focus is in a widget unknown to the framework, so the answer is the CWnd whose widget
    // contains it.
    EXPECT_EQ(CWnd::GetFocus(), &child);
}

TEST(AccessKeys, StaticsResolveTheirMarksAsWin32Does)
{
    // A doubled mark stands for one literal ampersand and a single one is dropped. In "&&&Both"
    // the first two give "&" and the third marks the B, leaving "&Both"; a lone mark at the end
    // vanishes too.
    const std::pair<const char*, const char*> cases[] = {
        {"&User name:", "User name:"},
        {"Salt && pepper", "Salt & pepper"},
        {"&&&Both", "&Both"},
        {"plain", "plain"},
        {"end&", "end"},
    };
    for (const auto& [marked, shown] : cases) {
        EXPECT_EQ(kw::ui::stripMnemonics(marked), shown) << marked;
    }
}

TEST_F(InputTest, AStaticsAccessKeyFocusesTheControlAfterIt)
{
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "Log on", WS_POPUP, 100, 100, 300, 200, nullptr, 0));
    CStatic label;
    CStatic lone;
    CStatic literal;
    CEdit edit;
    ASSERT_TRUE(label.Create("&User name:", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &dialog, 1));
    // Created straight after the label, which makes it the control that the label's key leads to.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(110, 10, 250, 30), &dialog, 2));
    CButton save;
    ASSERT_TRUE(
        save.Create("&Save", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 100, 100, 120), &dialog, 5));
    // SS_NOPREFIX turns marks off: the text keeps both ampersands, and the static gets no buddy
    // although another control follows.
    ASSERT_TRUE(
        literal.Create("R&&D", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, CRect(10, 40, 100, 60), &dialog, 3));
    ASSERT_TRUE(lone.Create("Salt && &pepper", WS_CHILD | WS_VISIBLE, CRect(10, 70, 100, 90), &dialog, 4));
    // Shown only after the last control is created, so by then each static has its followers in
    // place.
    dialog.ShowWindow(SW_SHOW);

    auto* labelWidget = static_cast<QLabel*>(label.GetWidget());
    EXPECT_EQ(label.GetAccessKeyTarget(), &edit);
    // Qt moves the focus to a label's buddy when the label's mnemonic is pressed, so checking the
    // link stands in for pressing Alt+U.
    EXPECT_EQ(labelWidget->buddy(), edit.GetWidget()) << "Alt+U focuses the edit";
    EXPECT_EQ(label.GetWindowTextValue(), "&User name:") << "the program still reads its own text";
    EXPECT_EQ(static_cast<QLabel*>(literal.GetWidget())->text(), "R&&D");
    EXPECT_EQ(static_cast<QLabel*>(literal.GetWidget())->buddy(), nullptr);
    // A button's key presses it.
    EXPECT_EQ(static_cast<QAbstractButton*>(save.GetWidget())->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    // Nothing follows the last static: its marks are resolved, not shown.
    EXPECT_EQ(static_cast<QLabel*>(lone.GetWidget())->text(), "Salt & pepper");
    dialog.DestroyWindow();
}

TEST_F(InputTest, AStaticsKeyReachesAFieldThatWasDisabledWhenTheDialogShowed)
{
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, nullptr, "Y scale", WS_POPUP, 100, 100, 300, 200, nullptr, 0));
    CStatic label;
    CEdit limit;
    ASSERT_TRUE(label.Create("&Upper limit:", WS_CHILD | WS_VISIBLE, CRect(10, 10, 100, 30), &dialog, 1));
    ASSERT_TRUE(limit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(110, 10, 250, 30), &dialog, 2));
    // Disabled before the dialog is shown, so the label has to keep its link to a field that
    // cannot take the focus yet.
    limit.EnableWindow(FALSE);
    dialog.ShowWindow(SW_SHOW);
    auto* labelWidget = static_cast<QLabel*>(label.GetWidget());
    EXPECT_EQ(labelWidget->text(), "&Upper limit:") << "the key stays shown";

    limit.EnableWindow(TRUE);
    // Handing the shortcut event straight to the label avoids relying on real key presses or on
    // the dialog being the active window.
    QShortcutEvent altU(QKeySequence(Qt::ALT | Qt::Key_U), 0);
    QApplication::sendEvent(labelWidget, &altU);
    // focusWidget() of a window names the child that has or would get the focus, so this also
    // holds while the dialog is inactive.
    EXPECT_EQ(dialog.GetWidget()->focusWidget(), limit.GetWidget());
    dialog.DestroyWindow();
}
