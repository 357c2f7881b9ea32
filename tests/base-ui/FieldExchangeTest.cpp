// Field exchange: a record's fields shown in a dialog's controls through their definitions and read
// back, a refused value failing the exchange with the focus on its control, and field enabling.
#include "BaseUiTest.h"

#include <QApplication>
#include <QKeyEvent>
#include <base/data/FieldDefs.h>
#include <base/ui/FieldExchange.h>
#include <base/ui/MDialog.h>
#include <base/ui/MEdit.h>
#include <cstddef>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CEdit.h>
#include <resources/baseui_ids.h>
#include <resources/common_ids.h>

namespace {

// The definition of the mode field finds its choices through this key, so registration and
// definition must use the same number.
constexpr int kModeEnum = 93001;
// These ids join the two tables below: recordDefs describes a field under its id, and kMap ties a
// control to the same id.
enum FieldIds
{
    kCount = 1,
    kAmount = 2,
    kMode = 3,
    kFlag = 4,
    kName = 5
};

// The definitions reach these members by offset, so a member's type must agree with its
// definition. The starting values lie within the limits, which lets an untouched record pass the
// exchange.
struct Record
{
    qint32 count = 3;
    double amount = 12.5;
    qint32 mode = 20;
    qint32 flag = 1;
    CString name = "Assay";
};

// The choices are registered before the definition that refers to them is built. Their order is
// the order in the combo box: index 0 is 10, index 1 is 20, index 2 is 30.
FieldDefs recordDefs()
{
    EnumDefs modes;
    modes.emplace_back(10, "Sample");
    modes.emplace_back(20, "Standard");
    modes.emplace_back(30, "Blank");
    EnumDefs::Register(kModeEnum, modes);
    FieldDefs defs;
    // The count runs from 1 to 99 and may be left empty. The amount below must be given, runs from
    // 0 to 100 and shows two decimals, so 12.5 appears as 12.50.
    defs.Append(FieldDef(kCount, FieldTypeInt, offsetof(Record, count), 0, 0, 1, 99, true, 0, 0, "", ""));
    defs.Append(
        FieldDef(kAmount, FieldTypeDouble, offsetof(Record, amount), 0, 2, 0.0, 100.0, false, 0, 0, "", ""));
    defs.Append(FieldEnum(kMode, kModeEnum, offsetof(Record, mode)));
    defs.Append(FieldBool(kFlag, 0, offsetof(Record, flag)));
    // Ten characters is the limit, and the test's "Impurities" fills it exactly.
    defs.Append(FieldCString(kName, 10, offsetof(Record, name)));
    return defs;
}

const IdMap kMap[] = {
    {IDC_BASEUI_TEST_COUNT, kCount, 1.0}, {IDC_BASEUI_TEST_AMOUNT, kAmount, 0.0},
    {IDC_BASEUI_TEST_MODE, kMode, 0.0},   {IDC_BASEUI_TEST_FLAG, kFlag, 0.0},
    {IDC_BASEUI_TEST_NAME, kName, 0.0},
};

class FieldsDialog : public MDialog
{
public:
    // Record and definitions are held by reference and must outlive the dialog; here the fixture
    // owns both.
    FieldsDialog(Record& record, const FieldDefs& defs)
        : MDialog(IDD_BASEUI_TEST_FIELDS), record(record), defs(defs)
    {
    }
    Record& record;
    const FieldDefs& defs;

protected:
    // The same call fills the controls and reads them back, depending on the direction carried by
    // pDX.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Fields(pDX, &record, defs, kMap); }
};

CString text(CWnd& dialog, int id)
{
    CString value;
    dialog.GetDlgItemText(id, value);
    return value;
}

class FieldExchangeTest : public ::testing::Test, protected uitest::BaseUiTest
{
protected:
    void SetUp() override { setUpUi(); }
    void TearDown() override { tearDownUi(); }
    FieldDefs defs = recordDefs();
    Record record;
};

TEST_F(FieldExchangeTest, FieldsGoIntoTheControlsAndComeBack)
{
    FieldsDialog dialog(record, defs);
    // The script runs inside DoModal, after the first exchange has filled the controls, so it can
    // check them before changing them.
    script([&](CWnd& modal) {
        EXPECT_EQ(text(modal, IDC_BASEUI_TEST_COUNT), "3");
        EXPECT_EQ(text(modal, IDC_BASEUI_TEST_AMOUNT), "12.50");
        auto* mode = dynamic_cast<CComboBox*>(modal.GetDlgItem(IDC_BASEUI_TEST_MODE));
        ASSERT_NE(mode, nullptr);
        EXPECT_EQ(mode->GetCount(), 3);
        EXPECT_EQ(text(modal, IDC_BASEUI_TEST_MODE), "Standard");
        EXPECT_EQ(dynamic_cast<CButton*>(modal.GetDlgItem(IDC_BASEUI_TEST_FLAG))->GetCheck(), 1);
        EXPECT_EQ(text(modal, IDC_BASEUI_TEST_NAME), "Assay");

        modal.SetDlgItemText(IDC_BASEUI_TEST_COUNT, "");
        modal.SetDlgItemText(IDC_BASEUI_TEST_AMOUNT, "99.25");
        // Index 2 is "Blank", whose value is 30; the record must receive that value and not the
        // index.
        mode->SetCurSel(2);
        dynamic_cast<CButton*>(modal.GetDlgItem(IDC_BASEUI_TEST_FLAG))->SetCheck(0);
        modal.SetDlgItemText(IDC_BASEUI_TEST_NAME, "Impurities");
        press(modal, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(record.count, FieldDef::kUnsetInt); // emptied: the count may be unset
    EXPECT_DOUBLE_EQ(record.amount, 99.25);
    EXPECT_EQ(record.mode, 30);
    EXPECT_EQ(record.flag, 0);
    EXPECT_EQ(record.name, "Impurities");
}

TEST_F(FieldExchangeTest, ARefusedValueKeepsTheDialogOpenWithTheFocusOnItsControl)
{
    struct Case
    {
        int control;
        const char* typed;
    };
    const Case cases[] = {
        {IDC_BASEUI_TEST_AMOUNT, "100.5"},       // above the limit
        {IDC_BASEUI_TEST_AMOUNT, ""},            // required
        {IDC_BASEUI_TEST_COUNT, "0"},            // below the limit
        {IDC_BASEUI_TEST_COUNT, "two"},          // not a number
        {IDC_BASEUI_TEST_NAME, "Much too long"}, // more than 10 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Record before;
        record = before;
        // The texts pile up in the fixture, so they are cleared for each case to let the check
        // below expect exactly one box.
        boxes.clear();
        FieldsDialog dialog(record, defs);
        int focus = 0;
        bool stayed = false;
        script([&](CWnd& modal) {
            modal.SetDlgItemText(c.control, c.typed);
            press(modal, IDOK);
            stayed = modal.ContinueModal() != FALSE;
            // Focus and open state are read before Cancel, while the dialog still runs. The 0 for
            // no focus matches none of the expected controls.
            focus = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->GetDlgCtrlID() : 0;
            // The refused OK leaves the modal loop running, so the script has to end it itself.
            press(modal, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_EQ(focus, c.control);
        EXPECT_EQ(record.count, before.count);
        EXPECT_DOUBLE_EQ(record.amount, before.amount);
        EXPECT_EQ(record.name, before.name);
    }
}

TEST_F(FieldExchangeTest, FieldEnableSetsControlAndLabel)
{
    FieldsDialog dialog(record, defs);
    script([&](CWnd& modal) {
        // The callback gives a state for each field id: none for the count, read-only for the
        // amount and editable for the rest.
        const auto state = [](int field) {
            return field == kCount ? FieldStateNone : field == kAmount ? FieldStateReadOnly : FieldStateEdit;
        };
        FieldsEnable(&modal, kMap, std::size(kMap), state);
        CWnd* count = modal.GetDlgItem(IDC_BASEUI_TEST_COUNT);
        EXPECT_FALSE(count->IsWindowEnabled());
        // A field in the none state loses its text as well as its use, and its label is disabled
        // with it.
        EXPECT_EQ(text(modal, IDC_BASEUI_TEST_COUNT), "");
        EXPECT_FALSE(modal.GetDlgItem(IDC_BASEUI_TEST_COUNT_LABEL)->IsWindowEnabled());
        CWnd* amount = modal.GetDlgItem(IDC_BASEUI_TEST_AMOUNT);
        // A read-only field stays enabled as a window; the edit style alone blocks changes.
        EXPECT_TRUE(amount->IsWindowEnabled());
        EXPECT_TRUE((amount->GetStyle() & ES_READONLY) != 0);
        EXPECT_TRUE(modal.GetDlgItem(IDC_BASEUI_TEST_MODE)->IsWindowEnabled());

        // Enabled again, the control takes the record's value at the next exchange.
        FieldsEnable(&modal, kMap, std::size(kMap), [](int) { return FieldStateEdit; });
        EXPECT_TRUE(count->IsWindowEnabled());
        EXPECT_TRUE(modal.GetDlgItem(IDC_BASEUI_TEST_COUNT_LABEL)->IsWindowEnabled());
        press(modal, IDCANCEL);
    });
    dialog.DoModal();
}

TEST_F(FieldExchangeTest, AnEditBoundToAFieldFiltersTypingAndUpdatesItsRecord)
{
    FieldsDialog dialog(record, defs);
    script([&](CWnd& modal) {
        MEdit edit;
        ASSERT_TRUE(edit.SubclassEdit(IDC_BASEUI_TEST_AMOUNT, &modal));
        edit.SetFieldDef(defs.GetDef(kAmount), &record);
        EXPECT_EQ(text(modal, IDC_BASEUI_TEST_AMOUNT), "12.50");
        edit.SetWindowText("");
        edit.SetFocus();
        for (const char ch : std::string("4x2.5")) {
            const QString typed(QChar::fromLatin1(ch));
            // The key code is 0 and the character travels as the event's text, so the filter has
            // to judge the text. The event hides the press helper only inside this loop.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
            QApplication::sendEvent(edit.GetWidget(), &press);
        }
        // Of the five characters typed, the x is dropped and the other four join to 42.5.
        EXPECT_EQ(text(modal, IDC_BASEUI_TEST_AMOUNT), "42.5") << "the letter is refused";
        EXPECT_TRUE(edit.UpdateObject());
        EXPECT_DOUBLE_EQ(record.amount, 42.5);

        // Text set by program does not pass through the typing filter; the upper limit of 100 is
        // checked in UpdateObject, which refuses 150 and leaves 42.5 in the record.
        edit.SetWindowText("150");
        EXPECT_FALSE(edit.UpdateObject());
        EXPECT_EQ(boxes.size(), 1u);
        EXPECT_DOUBLE_EQ(record.amount, 42.5);
        press(modal, IDCANCEL);
    });
    dialog.DoModal();
}

TEST(MEditTest, CharacterClassesAndNames)
{
    // This mask admits digits and the decimal point but no sign; the number mask below also takes
    // the e of an exponent.
    EXPECT_TRUE(MEdit::IsValidChar('7', 0x0C));
    EXPECT_TRUE(MEdit::IsValidChar('.', 0x0C));
    EXPECT_FALSE(MEdit::IsValidChar('-', 0x0C));
    EXPECT_TRUE(MEdit::IsValidChar('e', MEdit::kNumberMask));
    EXPECT_FALSE(MEdit::IsValidChar('x', MEdit::kNumberMask));
    EXPECT_TRUE(MEdit::IsNameValid("Assay_3 (new)", MEdit::kNameMask));
    EXPECT_FALSE(MEdit::IsNameValid("3 Assay", MEdit::kNameMask)); // a name starts with a letter
    EXPECT_FALSE(MEdit::IsNameValid("Assay/3", MEdit::kNameMask));
    EXPECT_FALSE(MEdit::IsNameValid("", MEdit::kNameMask));
    // A letter outside ASCII is accepted in a name too.
    EXPECT_TRUE(MEdit::IsNameValid("Säule 2", MEdit::kNameMask));
}

} // namespace
