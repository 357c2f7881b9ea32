/*
 * Offers the catalogue's instrument types in a combo box and keeps the chosen type and model for
 * the caller to read after OK.
 */
#include "NewInsDlg.h"

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <instruments/InstrumentCatalogue.h>
#include <resources/instmethods_ids.h>

IMPLEMENT_DYNAMIC(NewInsDlg, MDialog)

NewInsDlg::NewInsDlg(CWnd* pParent) : MDialog(IDD_NEW_INSTRUMENT, pParent) {}

NewInsDlg::~NewInsDlg() = default;

BOOL NewInsDlg::OnInitDialog()
{
    MDialog::OnInitDialog();
    auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_NEW_INSTRUMENT_TYPE));
    const std::vector<InstrumentType>& all = InstrumentCatalogue::Instance().Types();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const InstrumentType& type = all[i];
        const int item = types->AddString(CString(QStringLiteral("%1 (%2)").arg(type.description, type.model)));
        // Each row carries its catalogue index, so the choice is still found if the combo box
        // orders its rows differently.
        types->SetItemData(item, i);
    }
    types->SetCurSel(0);
    return TRUE;
}

void NewInsDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    // Only the way out is handled here; OnInitDialog fills the combo box after its base call.
    if (!pDX->m_bSaveAndValidate)
        return;
    const auto* types = static_cast<CComboBox*>(GetDlgItem(IDC_NEW_INSTRUMENT_TYPE));
    const int item = types->GetCurSel();
    const std::vector<InstrumentType>& all = InstrumentCatalogue::Instance().Types();
    // Cleared first, so that no selection or an index outside the catalogue gives type 0 and an
    // empty model.
    m_type = 0;
    m_typeName.Empty();
    if (item < 0)
        return;
    const std::size_t index = types->GetItemData(item);
    if (index < all.size()) {
        m_type = all[index].type;
        m_typeName = CString(all[index].model);
    }
}
