// Dialogs from templates exchanging data with their members, refusing bad input with the focus on the
// field concerned, and answering Enter and Escape.
#include "DialogTestSupport.h"

#include <QAbstractButton>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CDialog.h>
#include <framework/ui/windows/CEdit.h>
#include <framework/ui/windows/CListBox.h>
#include <resources/framework_ids.h>

using namespace dlgtest;

namespace {

// Has a member for each kind of exchange under test. The starting values differ from those the
// first test enters, so a value that failed to come back would show.
class ExchangeDialog : public CDialog
{
public:
    ExchangeDialog() : CDialog(IDD_FWTEST_EXCHANGE) {}

    CString name = "Pump";
    int count = 3;
    double factor = 1.5;
    int enabled = 1;
    int mode = 1;
    int kind = 2;
    CString pick = "Be";
    int listIndex = 1;
    CComboBox kindCombo; // bound by DDX_Control
    std::vector<UINT> changes;
    int helpRequests = 0;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        return TRUE;
    }
    // One function serves both directions: members go to the controls when m_bSaveAndValidate is
    // false and come back when it is true. Each DDV call directly follows the DDX call for its
    // field, because a refusal puts the focus on the field exchanged last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Has to come first, since the next line already calls through kindCombo.
        DDX_Control(pDX, IDC_FWTEST_KIND, kindCombo);
        // The lists need their items before the index and string exchanges below can select one.
        // An empty kindCombo stands for all three lists being empty, so a later exchange towards
        // the controls does not add the items twice.
        if (!pDX->m_bSaveAndValidate && kindCombo.GetCount() == 0) {
            for (const char* k : {"Sample", "Standard", "Blank", "Control"}) {
                kindCombo.AddString(k);
            }
            // This combo box and the list box below have no bound member, so the objects made from
            // the template are used. The casts are unchecked and rely on the template having these
            // kinds of control under these ids.
            auto* pickCombo = static_cast<CComboBox*>(GetDlgItem(IDC_FWTEST_PICK));
            for (const char* p : {"Alpha", "Beta", "Gamma"}) {
                pickCombo->AddString(p);
            }
            auto* list = static_cast<CListBox*>(GetDlgItem(IDC_FWTEST_LIST));
            for (const char* p : {"one", "two", "three"}) {
                list->AddString(p);
            }
        }
        DDX_Text(pDX, IDC_FWTEST_NAME, name);
        DDV_MaxChars(pDX, name, 5);
        DDX_Text(pDX, IDC_FWTEST_COUNT, count);
        DDV_MinMaxInt(pDX, count, 1, 10);
        DDX_Text(pDX, IDC_FWTEST_FACTOR, factor);
        DDV_MinMaxDouble(pDX, factor, 0.0, 100.0);
        DDX_Check(pDX, IDC_FWTEST_ENABLED, enabled);
        // Takes the id of the group's first button and exchanges a position counted from 0, so
        // mode 1 is IDC_FWTEST_MODE_B.
        DDX_Radio(pDX, IDC_FWTEST_MODE_A, mode);
        DDX_CBIndex(pDX, IDC_FWTEST_KIND, kind);
        DDX_CBString(pDX, IDC_FWTEST_PICK, pick);
        DDX_LBIndex(pDX, IDC_FWTEST_LIST, listIndex);
    }
    void OnKindChange() { changes.push_back(CBN_SELCHANGE); }
    void OnNameChange() { changes.push_back(EN_CHANGE); }
    void OnHelp() { ++helpRequests; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ExchangeDialog, CDialog)
ON_CBN_SELCHANGE(IDC_FWTEST_KIND, &ExchangeDialog::OnKindChange)
ON_EN_CHANGE(IDC_FWTEST_NAME, &ExchangeDialog::OnNameChange)
ON_COMMAND(ID_HELP, &ExchangeDialog::OnHelp)
END_MESSAGE_MAP()

class ExchangeTest : public DialogTest
{
};

// The script runs inside DoModal: it first checks what the members put into the controls, then
// changes every control by code and presses OK. The members are checked after DoModal has
// returned.
TEST_F(ExchangeTest, ValuesGoOutToTheControlsAndComeBackOnOk)
{
    ExchangeDialog dlg;
    script([&](CWnd& modal) {
        // A failed ASSERT here leaves only the lambda, not the test.
        ASSERT_EQ(&modal, &dlg);
        CString text;
        dlg.GetDlgItemText(IDC_FWTEST_NAME, text);
        EXPECT_EQ(text, "Pump");
        dlg.GetDlgItemText(IDC_FWTEST_COUNT, text);
        EXPECT_EQ(text, "3");
        dlg.GetDlgItemText(IDC_FWTEST_FACTOR, text);
        EXPECT_EQ(text, "1.5");
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FWTEST_ENABLED), 1u);
        EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_FWTEST_MODE_A, IDC_FWTEST_MODE_C), int(IDC_FWTEST_MODE_B));
        EXPECT_EQ(dlg.kindCombo.GetCurSel(), 2);
        EXPECT_EQ(dlg.GetDlgItem(IDC_FWTEST_KIND), &dlg.kindCombo); // the member took the template's place
        EXPECT_TRUE(dlg.kindCombo.IsWindowVisible()); // and is shown like the control it replaced
        EXPECT_EQ(static_cast<CComboBox*>(dlg.GetDlgItem(IDC_FWTEST_PICK))->GetCurSel(), 1); // prefix "Be"
        // The first tab stop has the focus, marked as the style marks a focus that Tab moved.
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(IDC_FWTEST_NAME));
        EXPECT_TRUE(dlg.GetWidget()->window()->testAttribute(Qt::WA_KeyboardFocusChange));
        // No notification came from filling the controls by code.
        EXPECT_TRUE(dlg.changes.empty());

        dlg.SetDlgItemText(IDC_FWTEST_NAME, "Oven");
        // The blanks around the number are accepted, and 10 is itself within the range of 1 to 10.
        // The factor below may use an exponent: 2.25e1 is 22.5.
        dlg.SetDlgItemText(IDC_FWTEST_COUNT, " 10 ");
        dlg.SetDlgItemText(IDC_FWTEST_FACTOR, "2.25e1");
        dlg.CheckDlgButton(IDC_FWTEST_ENABLED, 0);
        dlg.CheckRadioButton(IDC_FWTEST_MODE_A, IDC_FWTEST_MODE_C, IDC_FWTEST_MODE_C);
        dlg.kindCombo.SetCurSel(0);
        dlg.SetDlgItemText(IDC_FWTEST_PICK, "Delta"); // typed into the drop-down's field
        static_cast<CListBox*>(dlg.GetDlgItem(IDC_FWTEST_LIST))->SetCurSel(2);
        // The same command a click on OK sends, so the values come back through DoDataExchange.
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dlg.name, "Oven");
    EXPECT_EQ(dlg.count, 10);
    EXPECT_DOUBLE_EQ(dlg.factor, 22.5);
    EXPECT_EQ(dlg.enabled, 0);
    EXPECT_EQ(dlg.mode, 2);
    EXPECT_EQ(dlg.kind, 0);
    EXPECT_EQ(dlg.pick, "Delta");
    EXPECT_EQ(dlg.listIndex, 2);
    // Still empty although the script changed the name and the combo selection, because both were
    // changed by code.
    EXPECT_TRUE(dlg.changes.empty());
}

struct BadInput
{
    UINT control;
    const char* text;
    const char* message;
};

// The cases separate text that is no number from a number out of range. 99999999999 is beyond a
// 32-bit int and 1e999 beyond a double, so both are refused as unreadable instead of being stored
// as some other value. 11 and -1 can be read and fail only the range check.
TEST_F(ExchangeTest, BadInputIsRefusedWithTheFocusOnItsFieldAndTheDialogOpen)
{
    const BadInput cases[] = {
        {IDC_FWTEST_COUNT, "abc", "\"abc\" is not a whole number. Enter a whole number."},
        {IDC_FWTEST_COUNT, "3.5", "\"3.5\" is not a whole number. Enter a whole number."},
        {IDC_FWTEST_COUNT, "99999999999", "\"99999999999\" is not a whole number. Enter a whole number."},
        {IDC_FWTEST_COUNT, "11", "Enter a whole number from 1 to 10."},
        {IDC_FWTEST_FACTOR, "", "\"\" is not a number. Enter a number."},
        {IDC_FWTEST_FACTOR, "1e999", "\"1e999\" is not a number. Enter a number."},
        {IDC_FWTEST_FACTOR, "-1", "Enter a number from 0 to 100."},
        // Six characters (twelve bytes): too long for five characters.
        {IDC_FWTEST_NAME, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96\xC3\x9C",
         "Enter no more than 5 characters."},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.text);
        // The fixture collects texts over the whole test, so they are cleared for the check that
        // this case showed exactly one box.
        boxes.clear();
        ExchangeDialog dlg;
        bool stillOpen = false;
        int focus = 0;
        script([&](CWnd&) {
            dlg.SetDlgItemText(c.control, c.text);
            // The refusal opens a message box, which goes through the same hook and is answered
            // there, so this call returns with the box closed and its text recorded.
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            stillOpen = dlg.ContinueModal() && dlg.IsWindowVisible();
            // The focus is read before EndDialog below can change it; 0 means that no window had
            // it.
            focus = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            // A refused OK leaves the dialog running, so the script ends it to let DoModal return.
            dlg.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], c.message);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(focus, int(c.control));
    }
}

// The other side of the limit from the six-character case above: five characters in ten bytes,
// which a count of bytes would refuse.
TEST_F(ExchangeTest, FiveCharactersOfManyBytesFitFiveCharacters)
{
    ExchangeDialog dlg;
    script([&](CWnd&) {
        dlg.SetDlgItemText(IDC_FWTEST_NAME, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96");
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dlg.name, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x84\xC3\x96");
}

// The selection is moved by code first, which must stay silent, and then by a key, which must
// notify once.
TEST_F(ExchangeTest, ComboSelectionNotifiesOnlyWhenTheUserChanges)
{
    ExchangeDialog dlg;
    script([&](CWnd&) {
        dlg.kindCombo.SetCurSel(1);
        dlg.kindCombo.SelectString(-1, "co"); // prefix, case ignored
        EXPECT_EQ(dlg.kindCombo.GetCurSel(), 3);
        // A search without a match reports CB_ERR and leaves the selection where it was.
        EXPECT_EQ(dlg.kindCombo.SelectString(-1, "zz"), CB_ERR);
        EXPECT_EQ(dlg.kindCombo.GetCurSel(), 3);
        // The exact search ignores case too, but wants the whole text: "blank" finds item 2,
        // "Blan" finds nothing.
        EXPECT_EQ(dlg.kindCombo.FindStringExact(-1, "blank"), 2);
        EXPECT_EQ(dlg.kindCombo.FindStringExact(-1, "Blan"), CB_ERR);
        // The value belongs to the item, not to its position: inserting "First" at 0 moves "Blank"
        // from 2 to 3, and the value goes with it.
        dlg.kindCombo.SetItemData(2, 0xBEEF);
        dlg.kindCombo.InsertString(0, "First");
        EXPECT_EQ(dlg.kindCombo.GetItemData(3), 0xBEEFu);
        EXPECT_TRUE(dlg.changes.empty());

        // The user presses the down arrow in the list.
        dlg.kindCombo.SetCurSel(1);
        pressKey(dlg.kindCombo, Qt::Key_Down);
        EXPECT_EQ(dlg.kindCombo.GetCurSel(), 2);
        EXPECT_EQ(dlg.changes, std::vector<UINT>{CBN_SELCHANGE});
        CString text;
        dlg.kindCombo.GetLBText(2, text);
        EXPECT_EQ(dlg.kindCombo.GetWindowTextValue(), text);
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// Starting at the first button, Down and Right lead to B and C, the next Down wraps round to A,
// and Up wraps back to C. That leaves mode at 2.
TEST_F(ExchangeTest, TheArrowKeysMoveTheCheckAroundTheRadioGroup)
{
    ExchangeDialog dlg;
    dlg.mode = 0;
    std::vector<int> checked;
    script([&](CWnd&) {
        // Gives a button's id only when it is both checked and focused, otherwise 0, so the focus
        // and the check have to move together.
        const auto which = [&] {
            for (int id : {IDC_FWTEST_MODE_A, IDC_FWTEST_MODE_B, IDC_FWTEST_MODE_C})
                if (dlg.IsDlgButtonChecked(id) == BST_CHECKED && CWnd::GetFocus() == dlg.GetDlgItem(id))
                    return id;
            return 0;
        };
        dlg.GetDlgItem(IDC_FWTEST_MODE_A)->SetFocus();
        for (int key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up}) {
            // Each key goes to the button that has the focus now, so each press continues from
            // where the last one ended.
            pressKey(*CWnd::GetFocus(), key);
            checked.push_back(which());
        }
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(checked,
              (std::vector<int>{IDC_FWTEST_MODE_B, IDC_FWTEST_MODE_C, IDC_FWTEST_MODE_A, IDC_FWTEST_MODE_C}));
    EXPECT_EQ(dlg.mode, 2);
}

TEST_F(ExchangeTest, TypingNotifiesAndEnterOrEscapeEndTheDialog)
{
    {
        ExchangeDialog dlg;
        script([&](CWnd&) {
            CWnd* name = dlg.GetDlgItem(IDC_FWTEST_NAME);
            pressKey(*name, Qt::Key_X);
            EXPECT_EQ(dlg.changes, std::vector<UINT>{EN_CHANGE});
            pressKey(*name, Qt::Key_F1); // asks for help and leaves the dialog open
            EXPECT_EQ(dlg.helpRequests, 1);
            EXPECT_TRUE(dlg.ContinueModal());
            pressKey(*name, Qt::Key_Escape);
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_EQ(dlg.name, "Pump"); // a cancelled dialog stores nothing
    }
    {
        ExchangeDialog dlg;
        script([&](CWnd&) {
            CWnd* name = dlg.GetDlgItem(IDC_FWTEST_NAME);
            // Selects the whole text, so that the typed letter replaces "Pump" instead of being
            // added to it.
            static_cast<CEdit*>(name)->SetSel(0, -1);
            pressKey(*name, Qt::Key_Z);
            pressKey(*name, Qt::Key_Return); // the default button
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.name, "z");
    }
}

// The click moves the choice from B, where mode starts, to C. Tabbing from the name then passes
// count, factor and the check box and enters the group at C; one step back returns to the check
// box.
TEST_F(ExchangeTest, RadioClickedByTheUserClearsOnlyItsGroupAndTabMovesInOrderEnteringAGroupAtItsChoice)
{
    ExchangeDialog dlg;
    std::vector<int> order;
    script([&](CWnd&) {
        // Clicks through Qt, as a user would, where CheckRadioButton would set the state by code.
        static_cast<QAbstractButton*>(dlg.GetDlgItem(IDC_FWTEST_MODE_C)->GetWidget())->click();
        EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_FWTEST_MODE_A, IDC_FWTEST_MODE_C), int(IDC_FWTEST_MODE_C));
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_FWTEST_ENABLED), 1u); // another group
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_FWTEST_NAME));
        for (int i = 0; i < 4; ++i) {
            dlg.NextDlgCtrl();
            order.push_back(CWnd::GetFocus()->GetDlgCtrlID());
        }
        dlg.PrevDlgCtrl();
        order.push_back(CWnd::GetFocus()->GetDlgCtrlID());
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    // The group's stop is its first button; the keyboard lands on the checked one, and goes back from it.
    EXPECT_EQ(order, (std::vector<int>{IDC_FWTEST_COUNT, IDC_FWTEST_FACTOR, IDC_FWTEST_ENABLED,
                                       IDC_FWTEST_MODE_C, IDC_FWTEST_ENABLED}));
}

// A modeless dialog has no DoModal call waiting for it, so Cancel destroys the window, and the
// object, made with new, deletes itself as the last step of that. Nothing may touch a member
// afterwards.
class SelfDeletingDialog : public CDialog
{
public:
    explicit SelfDeletingDialog(bool& deleted) : m_deleted(deleted) {}
    ~SelfDeletingDialog() override { m_deleted = true; }

protected:
    void OnCancel() override { DestroyWindow(); }
    void PostNcDestroy() override { delete this; }

private:
    // Refers to a variable of the test, which can still be read when the dialog is gone.
    bool& m_deleted;
};

TEST_F(ExchangeTest, ModelessDialogShowsAndDeletesItselfWhenDestroyed)
{
    bool deleted = false;
    auto* dlg = new SelfDeletingDialog(deleted);
    ASSERT_TRUE(dlg->Create(IDD_FWTEST_EXCHANGE));
    EXPECT_TRUE(dlg->IsWindowVisible());
    EXPECT_NE(dlg->GetDlgItem(IDC_FWTEST_NAME), nullptr);
    // Escape reaches OnCancel, which destroys the window and with it the object, all before
    // pressKey returns. dlg must not be used after this line.
    pressKey(*dlg->GetDlgItem(IDC_FWTEST_NAME), Qt::Key_Escape);
    EXPECT_TRUE(deleted);
}

} // namespace
