// Modal loops: DoModal disables the owner but never its own dialogs, picks the innermost modal window
// as the default owner, and runs the test's script inside the loop after OnInitDialog; message boxes
// from string resources with checked arguments.
#include "UiTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/ControlStyles.h>
#include <optional>
#include <resources/common_ids.h>

using namespace uitest;

namespace {

// Runs dialogs and message boxes to their end without a person, by giving AfxSetModalHook a script
// that is called with the modal window from inside its loop. A script notes what it sees in locals
// of the test, which are checked after DoModal or AfxMessageBox returns. It also has to finish the
// window by EndDialog, Answer, a click or a posted command, or the loop is cancelled. A box opened
// from a dialog's OnOK calls the same script again, nested in the first call, which is why some
// scripts first ask whether they were given a CMessageBoxWnd.
class PollingDialog : public CDialog
{
public:
    explicit PollingDialog(CWnd* parent) : CDialog(0, parent) {}
    bool initialised = false;
    int polls = 0;
    // Arguments of the WM_USER + 1 messages in the order they arrived.
    std::vector<int> posted;

protected:
    BOOL OnInitDialog() override
    {
        initialised = true;
        // With a period of 5000, advancing the clock by 10000 yields two polls.
        SetTimer(100, 5000);
        return TRUE;
    }
    void OnTimer(UINT_PTR) override { ++polls; }
    LRESULT OnStep(WPARAM wParam, LPARAM)
    {
        posted.push_back(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PollingDialog, CDialog)
ON_MESSAGE(WM_USER + 1, &PollingDialog::OnStep)
END_MESSAGE_MAP()

class ModalTest : public UiTest
{
};

// A click of the left button in the middle of a control, as the mouse delivers it.
void click(CWnd& control)
{
    // Handling the press may destroy the widget; the QPointer then turns null and the release is
    // skipped.
    const QPointer<QWidget> widget = control.GetWidget();
    // Local coordinates: a button 80 wide and 24 high is hit at (40, 12).
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    if (widget.isNull()) {
        return;
    }
    // The held buttons are now none, because the left button is already up when a release is
    // reported.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // Delivery is synchronous. If the click leads to OnOK and that opens a message box, this call
    // returns only after the box has closed.
    QApplication::sendEvent(widget, &release);
}

// Usable by a person: neither the window nor anything above it in Qt's tree is disabled.
bool usable(const CWnd& wnd)
{
    // A window that has no widget, before creation or after destruction, counts as unusable.
    return wnd.GetWidget() != nullptr && wnd.GetWidget()->isEnabled();
}

// A dialog whose OK button checks the entry with a message box, as dialogs' OnOK do.
class CheckingDialog : public CDialog
{
public:
    CButton ok;
    int checks = 0;

protected:
    BOOL OnInitDialog() override
    {
        // The id IDOK is what makes a click on this button arrive in OnOK.
        ok.Create("OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, CRect(10, 10, 90, 34), this,
                  IDOK);
        return TRUE;
    }
    void OnOK() override
    {
        // Counted before the box opens, so a script running inside the box already reads 1.
        ++checks;
        if (checks == 1) {
            AfxMessageBox("Enter a name.", MB_OK | MB_ICONEXCLAMATION);
            // Leaving without EndDialog keeps the dialog open for a second attempt, which then
            // succeeds.
            return;
        }
        EndDialog(IDOK);
    }
};

TEST_F(ModalTest, ScriptRunsInsideTheLoopAfterInitDialog)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
    owner.ShowWindow(SW_SHOW);
    PollingDialog dlg(&owner);
    bool sawInit = false;
    bool ownerDisabled = false;
    bool visible = false;
    AfxSetModalHook([&](CWnd& modal) {
        // A failed ASSERT leaves only this lambda, not the test. The dialog would then stay open
        // and DoModal would return IDCANCEL.
        ASSERT_EQ(&modal, &dlg);
        sawInit = dlg.initialised;
        ownerDisabled = !owner.IsWindowEnabled();
        visible = dlg.IsWindowVisible();
        dlg.PostMessage(WM_USER + 1, 1);
        dlg.PostMessage(WM_USER + 1, 2);
        FrameworkClock::instance().advance(10000); // two polls, and the posted messages
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(sawInit);
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(visible);
    EXPECT_EQ(dlg.polls, 2);
    EXPECT_EQ(dlg.posted, (std::vector<int>{1, 2}));
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(dlg.m_hWnd, nullptr); // the window is gone; the object is the caller's
}

TEST_F(ModalTest, DisablingTheOwnerLeavesItsDialogUsable)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
    owner.ShowWindow(SW_SHOW);
    CheckingDialog dlg;
    bool dialogUsable = false;
    bool buttonUsable = false;
    AfxSetModalHook([&](CWnd&) {
        EXPECT_FALSE(usable(owner));
        dialogUsable = usable(dlg);
        buttonUsable = usable(dlg.ok);
        dlg.EndDialog(IDCANCEL);
    });
    app->m_pMainWnd = &owner; // the default owner without a parent
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The owner is a local of this test, so the application's pointer to it is cleared before it
    // goes away.
    app->m_pMainWnd = nullptr;
    EXPECT_TRUE(dialogUsable);
    EXPECT_TRUE(buttonUsable);
    EXPECT_TRUE(usable(owner));
}

TEST_F(ModalTest, AMessageBoxFromOnOKDisablesTheDialogUntilItCloses)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
    owner.ShowWindow(SW_SHOW);
    app->m_pMainWnd = &owner;
    CheckingDialog dlg;
    CWnd* boxOwner = nullptr;
    bool boxUsable = false;
    // Starts as the opposite of the expected value, so the test fails if the script never runs for
    // the box.
    bool dialogUsableUnderBox = true;
    int checksUnderBox = 0;
    AfxSetModalHook([&](CWnd& modal) {
        // This branch is entered from within the first click below, while the outer call of the
        // script waits.
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            boxOwner = box->GetOwner();
            boxUsable = usable(*box);
            dialogUsableUnderBox = usable(dlg) || usable(dlg.ok);
            click(dlg.ok); // the person tries the dialog again: nothing happens
            // Still 1 if the disabled button ignored the click; a click that got through would
            // have made it 2.
            checksUnderBox = dlg.checks;
            box->Answer(IDOK);
            return;
        }
        click(dlg.ok); // OnOK refuses with the message box
        EXPECT_TRUE(usable(dlg)) << "the dialog comes back once the box is answered";
        // The second OnOK finds the count at 2 and calls EndDialog.
        click(dlg.ok); // now it ends
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    app->m_pMainWnd = nullptr;
    EXPECT_EQ(boxOwner, &dlg);
    EXPECT_TRUE(boxUsable);
    EXPECT_FALSE(dialogUsableUnderBox);
    EXPECT_EQ(checksUnderBox, 1);
    EXPECT_EQ(dlg.checks, 2);
    EXPECT_TRUE(usable(owner));
}

// A dialog that places itself in OnInitDialog when given a place, and otherwise only sizes itself.
class PlacedDialog : public CDialog
{
public:
    // An empty place means that the dialog changes only its size.
    PlacedDialog(CWnd* parent, std::optional<CRect> place) : CDialog(0, parent), m_place(place) {}

protected:
    BOOL OnInitDialog() override
    {
        if (m_place) {
            MoveWindow(*m_place);
        } else {
            CRect at;
            GetWindowRect(&at);
            // The top left corner is kept and only the size becomes 160 by 90, so this MoveWindow
            // must not count as the dialog placing itself.
            MoveWindow(CRect(at.TopLeft(), CSize(160, 90)));
        }
        return TRUE;
    }

private:
    std::optional<CRect> m_place;
};

TEST_F(ModalTest, ADialogComesUpCentredOnItsOwnerUnlessItPlacedItself)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW, 100, 80, 400, 300, nullptr, 0));
    owner.ShowWindow(SW_SHOW);
    // The first round has no place and expects centring; the second gives a rectangle of the same
    // 160 by 90 size and expects it unchanged.
    for (const std::optional<CRect>& place :
         {std::optional<CRect>(), std::optional<CRect>(CRect(5, 7, 165, 97))}) {
        PlacedDialog dlg(&owner, place);
        CRect shown;
        AfxSetModalHook([&](CWnd&) {
            // Measured inside the loop, because the window no longer exists once DoModal has
            // returned.
            dlg.GetWindowRect(&shown);
            dlg.EndDialog(IDOK);
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        if (place) {
            EXPECT_EQ(shown, *place) << "a dialog that placed itself stays there";
        } else {
            CRect ownerRect;
            owner.GetWindowRect(&ownerRect);
            // Halving whole numbers can put the two centres one pixel apart. For an owner at (100,
            // 80) sized 400 by 300 the centre is (300, 230), so a dialog of 160 by 90 would start
            // at (220, 185).
            EXPECT_LE(std::abs(shown.CenterPoint().x - ownerRect.CenterPoint().x), 1);
            EXPECT_LE(std::abs(shown.CenterPoint().y - ownerRect.CenterPoint().y), 1);
        }
    }
}

class ModalOverMdiTest : public MdiTest
{
protected:
    // Whether the keyboard is in the child frame.
    static bool hasFocus(const CWnd& child)
    {
        const QWidget* focus = QApplication::focusWidget();
        // The focus may be on the child frame itself or on a widget inside it; no focus at all
        // counts as false.
        return focus != nullptr && (focus == child.GetWidget() || child.GetWidget()->isAncestorOf(focus));
    }
};

TEST_F(ModalOverMdiTest, TheActiveChildStaysActiveAcrossADialog)
{
    frame->SetActiveWindow();
    // Activation takes effect through events, so they are processed before the state is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame->GetWidget()->isActiveWindow());
    // The first child stays behind the second, first in Qt's focus chain.
    ASSERT_NE(tmpl->OpenDocumentFile(nullptr), nullptr);
    // The later document's frame becomes the active one, so focus that merely went to the first in
    // the chain would show up as an error.
    ASSERT_NE(tmpl->OpenDocumentFile(nullptr), nullptr);
    CMDIChildWnd* active = frame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    ASSERT_TRUE(hasFocus(*active));

    CheckingDialog dlg;
    AfxSetModalHook([&](CWnd&) {
        // The activation really has to leave the frame, or its return afterwards would prove
        // nothing.
        dlg.SetActiveWindow();
        QCoreApplication::processEvents();
        EXPECT_FALSE(frame->GetWidget()->isActiveWindow()) << "the dialog takes the activation";
        dlg.EndDialog(IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    QCoreApplication::processEvents();

    EXPECT_TRUE(frame->GetWidget()->isActiveWindow());
    EXPECT_EQ(frame->MDIGetActive(), active);
    EXPECT_TRUE(hasFocus(*active)) << "the keyboard returns to the active child";
}

TEST_F(ModalTest, TheFocusReturnsToTheDialogsControlOnceTheMessageBoxCloses)
{
    struct TwoButtons : CheckingDialog
    {
        CButton first; // first in the tab order
        BOOL OnInitDialog() override
        {
            // Created before the base class creates OK, which puts it first. If closing the box
            // merely focused the first control, the focus would land here and the test would fail.
            first.Create("First", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 40, 90, 64), this, 100);
            return CheckingDialog::OnInitDialog();
        }
    } dlg;
    bool focusBack = false;
    AfxSetModalHook([&](CWnd& modal) {
        // Done for the dialog and for the box alike, so that the box takes the activation away
        // from the dialog.
        modal.SetActiveWindow();
        QCoreApplication::processEvents();
        if (auto* box = dynamic_cast<CMessageBoxWnd*>(&modal)) {
            box->Answer(IDOK);
            return;
        }
        // The focus is put on OK explicitly, giving a known place for it to return to.
        dlg.ok.SetFocus();
        click(dlg.ok); // OnOK refuses with the message box
        QCoreApplication::processEvents();
        focusBack = QApplication::focusWidget() == dlg.ok.GetWidget();
        click(dlg.ok);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(focusBack) << "the focus went elsewhere, not back to the button";
}

TEST_F(ModalTest, TheScriptSeesWhatInitDialogPostedAndMayPostItsAnswer)
{
    struct PostingDialog : PollingDialog
    {
        PostingDialog() : PollingDialog(nullptr) {}
        BOOL OnInitDialog() override
        {
            // Posted before the loop starts; the script must find it already handled.
            PostMessage(WM_USER + 1, 7);
            return PollingDialog::OnInitDialog();
        }
    } dlg;
    std::vector<int> seen;
    AfxSetModalHook([&](CWnd&) {
        seen = dlg.posted;
        // The command is handled only after the script has returned, so the loop has to work
        // through the queue before it treats the dialog as left open.
        dlg.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(seen, (std::vector<int>{7}));
}

TEST_F(ModalTest, ADialogWithoutAScriptStopsTheTestAtOnceNamingIt)
{
    // This style runs the test again in a fresh process instead of carrying on from a plain fork,
    // which matters when other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CMessageBoxWnd box("Unanswered question", "Caption", MB_YESNO, 0);
    // The process has to end with a message holding both the class name and the caption. DoModal
    // runs only in the child process, so the remaining tests go on.
    EXPECT_DEATH(box.DoModal(), "CMessageBoxWnd \"Caption\"");
}

TEST_F(ModalTest, AScriptThatLeavesTheDialogOpenCancelsIt)
{
    CDialog dlg;
    AfxSetModalHook([](CWnd&) {});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ModalTest, MessageBoxesFromStringResources)
{
    CString text;
    UINT help = 0;
    std::vector<int> buttons;
    AfxSetModalHook([&](CWnd& modal) {
        // The reference form of the cast throws if the modal window is anything but a message box.
        auto& box = dynamic_cast<CMessageBoxWnd&>(modal);
        text = box.GetText();
        help = box.GetHelpID();
        buttons = box.GetButtons();
        // A refused answer leaves the box open, so the valid one can follow.
        EXPECT_FALSE(box.Answer(IDOK)); // not one of its buttons
        box.Answer(IDNO);
    });
    EXPECT_EQ(AfxMessageBoxFormat(IDS_INTEGER_OUT_OF_RANGE, MB_YESNO, static_cast<UINT>(-1), 1, 10), IDNO);
    EXPECT_EQ(text, "Enter a whole number from 1 to 10.");
    // With -1 as the help argument the box reports 1100, whereas the explicit 6210 further down
    // comes back as given.
    EXPECT_EQ(help, 1100u);
    EXPECT_EQ(buttons, (std::vector<int>{IDYES, IDNO}));
    // Arguments that do not fit the format show the raw text rather than garbage.
    AfxMessageBoxFormat(IDS_INTEGER_OUT_OF_RANGE, MB_YESNO, 6210, "one");
    // The format needs two numbers and receives a single string, so nothing is substituted.
    EXPECT_EQ(text, "Enter a whole number from %d to %d.");
    EXPECT_EQ(help, 6210u);
    // The same script still answers here. OK is refused again, because this set offers Yes, No and
    // Cancel.
    EXPECT_EQ(AfxMessageBox(AFX_IDS_IDLEMESSAGE, MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(text, "Ready");
    EXPECT_EQ(buttons, (std::vector<int>{IDYES, IDNO, IDCANCEL}));
}

} // namespace
