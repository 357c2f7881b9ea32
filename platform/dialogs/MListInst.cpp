/*
 * Lists a method's instruments and turns a double click into a message to the sheet's parent. The
 * line number links the two: it is also the setup's index, so OnInitDialog must add a line for
 * disabled setups too. The method is held by reference and must stay alive while the page uses it.
 */
#include "MListInst.h"

#include <framework/ui/windows/CListBox.h>
#include <model/data/InstMeth.h>
#include <model/data/InstSetupEnabled.h>
#include <resources/Resources.h>
#include <resources/instmethods_ids.h>

IMPLEMENT_DYNAMIC(MListInst, MPropertyPage)

BEGIN_MESSAGE_MAP(MListInst, MPropertyPage)
ON_LBN_DBLCLK(IDC_INST_LIST, &MListInst::OnDoubleClick)
END_MESSAGE_MAP()

MListInst::MListInst(const InstMeth& method) : MPropertyPage(IDD_INST_LIST_PAGE), m_method(method) {}

MListInst::~MListInst() = default;

BOOL MListInst::OnInitDialog()
{
    MPropertyPage::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_INST_LIST));
    for (const InstSetup& setup : m_method.setups) {
        CString item = setup.GetName().IsEmpty() ? setup.model : setup.GetName();
        if (!IsInstSetupEnabled(setup))
            item += Resources::string(IDS_INST_DISABLED);
        list->AddString(item);
    }
    return TRUE;
}

void MListInst::OnDoubleClick()
{
    const int index = static_cast<CListBox*>(GetDlgItem(IDC_INST_LIST))->GetCurSel();
    CWnd* sheet = GetParent();
    CWnd* editor = sheet != nullptr ? sheet->GetParent() : nullptr;
    // With no line selected the index is negative and nothing is sent.
    if (index >= 0 && editor != nullptr)
        editor->SendMessage(kInstMessageSelectInstrumentPage, static_cast<WPARAM>(index), 0);
}
