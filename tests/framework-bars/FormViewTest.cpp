// Form views exchange data with their members as dialogs do: the controls are filled when the view is
// first updated, edits come back on UpdateData(TRUE), and bad input is refused with the focus on its field.
#include "BarsTestSupport.h"

#include <framework/ui/windows/AfxIds.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CCreateContext.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CFormView.h>
#include <framework/ui/windows/ModalHook.h>
#include <resources/framework_ids.h>

using namespace barstest;

namespace {

class InjectionForm : public CFormView
{
    DECLARE_DYNCREATE(InjectionForm)
public:
    InjectionForm() : CFormView(IDD_FWTEST_FORM) {}

    // The starting values are ones the controls can show: 25 lies within 1 to 100, and 2 is the
    // index of the last of the three strings added to the combo box.
    int volume = 25;
    int rinse = 1;
    int kind = 2;

    CComboBox* kindCombo() { return static_cast<CComboBox*>(GetDlgItem(IDC_FWTEST_FORM_KIND)); }

    void OnInitialUpdate() override
    {
        // The strings must be in the list before the base class runs the first data exchange,
        // since index 2 cannot be selected in an empty list.
        for (const char* k : {"Sample", "Standard", "Blank"}) {
            kindCombo()->AddString(k);
        }
        CFormView::OnInitialUpdate();
    }

protected:
    // The order of the calls counts. The range check belongs directly after the transfer of its
    // own field, and a refusal leaves the function there, so rinse and kind keep their old values.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_FWTEST_FORM_VOLUME, volume);
        DDV_MinMaxInt(pDX, volume, 1, 100);
        DDX_Check(pDX, IDC_FWTEST_FORM_RINSE, rinse);
        DDX_CBIndex(pDX, IDC_FWTEST_FORM_KIND, kind);
    }
};
IMPLEMENT_DYNCREATE(InjectionForm, CFormView)

class FormViewTest : public BarsTest
{
protected:
    void SetUp() override
    {
        BarsTest::SetUp();
        // Answers each message box at once, so that no test waits for a user, and keeps its text
        // for checking. A failed assertion in here leaves only the hook, not the test.
        AfxSetModalHook([this](CWnd& modal) {
            auto* box = dynamic_cast<CMessageBoxWnd*>(&modal);
            ASSERT_NE(box, nullptr) << "a form view opens no dialog of its own";
            boxes.push_back(box->GetText().str());
            box->Answer(IDOK);
        });
        frame = makeFrame();
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(InjectionForm);
        form = static_cast<InjectionForm*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST));
        ASSERT_NE(form, nullptr);
        // Leads to OnInitialUpdate, so the view must exist by now. The tests find the controls
        // already filled.
        frame->InitialUpdateFrame(nullptr, TRUE);
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it is removed before the fixture goes away.
        AfxSetModalHook({});
        BarsTest::TearDown();
    }
    CString text(UINT id)
    {
        CString value;
        form->GetDlgItemText(id, value);
        return value;
    }

    CFrameWnd* frame = nullptr;
    InjectionForm* form = nullptr;
    std::vector<std::string> boxes;
};

TEST_F(FormViewTest, InitialUpdateFillsTheControlsAndUpdateDataTakesTheEditsBack)
{
    EXPECT_EQ(text(IDC_FWTEST_FORM_VOLUME), "25");
    EXPECT_EQ(form->IsDlgButtonChecked(IDC_FWTEST_FORM_RINSE), 1u);
    EXPECT_EQ(form->kindCombo()->GetCurSel(), 2);

    // The blanks around the number are accepted and the member becomes 40.
    form->SetDlgItemText(IDC_FWTEST_FORM_VOLUME, " 40 ");
    form->CheckDlgButton(IDC_FWTEST_FORM_RINSE, 0);
    form->kindCombo()->SetCurSel(0);
    EXPECT_TRUE(form->UpdateData(TRUE));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(form->volume, 40);
    EXPECT_EQ(form->rinse, 0);
    EXPECT_EQ(form->kind, 0);

    // Members changed by the program reach the controls again.
    form->volume = 7;
    EXPECT_TRUE(form->UpdateData(FALSE));
    EXPECT_EQ(text(IDC_FWTEST_FORM_VOLUME), "7");
    EXPECT_EQ(form->kindCombo()->GetCurSel(), 0);
}

TEST_F(FormViewTest, OutOfRangeNumberIsRefusedWithTheFocusOnItsField)
{
    form->SetDlgItemText(IDC_FWTEST_FORM_VOLUME, "101");
    // A valid edit in a later field, made to show that it is not taken over once the volume is
    // refused.
    form->CheckDlgButton(IDC_FWTEST_FORM_RINSE, 0);
    // Puts the focus on another control first. Otherwise the check below could pass without the
    // refusal moving it.
    form->kindCombo()->SetFocus();
    EXPECT_FALSE(form->UpdateData(TRUE));
    EXPECT_EQ(boxes, std::vector<std::string>{"Enter a whole number from 1 to 100."});
    EXPECT_EQ(CWnd::GetFocus(), form->GetDlgItem(IDC_FWTEST_FORM_VOLUME));
    EXPECT_EQ(form->rinse, 1) << "nothing after the refused field is stored";
    EXPECT_EQ(text(IDC_FWTEST_FORM_VOLUME), "101") << "the user's text stays for correcting";
}

} // namespace
