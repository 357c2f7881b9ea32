/*
 * Fills the blend dialog from the caller's BlendSpectraData and writes the user's choices straight
 * back into it. Settings pass through DoDataExchange in both directions, at start-up and on
 * saving. When a smoothing setting changes, follow() saves the controls, lets BlendSpectraData
 * adjust the settings and shows the result. Data and spectra are held by reference, so both must
 * outlive the dialog.
 */
#include "BlendSpectraDlg.h"

#include "SpectrumViewable.h"

#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ChromDB.h>
#include <model/data/Spectra.h>
#include <resources/reviewspectra_ids.h>

namespace {

// A control and the field it shows share one id, so both halves of a pair are equal. The operand
// list is left out because DoDataExchange reads it by hand.
const IdMap kFields[] = {
    {IDC_BLEND_SCALING, IDC_BLEND_SCALING},       {IDC_BLEND_FILTER_TYPE, IDC_BLEND_FILTER_TYPE},
    {IDC_BLEND_WIDTH, IDC_BLEND_WIDTH},           {IDC_BLEND_DERIVATIVE, IDC_BLEND_DERIVATIVE},
    {IDC_BLEND_BASELINE, IDC_BLEND_BASELINE},     {IDC_BLEND_MS_PERCENT, IDC_BLEND_MS_PERCENT},
    {IDC_BLEND_FACTOR1, IDC_BLEND_FACTOR1},       {IDC_BLEND_OPERATION, IDC_BLEND_OPERATION},
    {IDC_BLEND_FACTOR2, IDC_BLEND_FACTOR2},
};

// The controls only PDA spectra have, with their labels.
const int kUvControls[] = {IDC_BLEND_FILTER_TYPE, IDC_BLEND_FILTER_TYPE_LABEL, IDC_BLEND_WIDTH, IDC_BLEND_WIDTH_LABEL,
                           IDC_BLEND_DERIVATIVE,  IDC_BLEND_DERIVATIVE_LABEL,  IDC_BLEND_BASELINE, IDC_BLEND_BASELINE_LABEL};
const int kMsControls[] = {IDC_BLEND_MS_PERCENT, IDC_BLEND_MS_PERCENT_LABEL};

} // namespace

BEGIN_MESSAGE_MAP(BlendSpectraDlg, MDialog)
ON_CBN_SELCHANGE(IDC_BLEND_FILTER_TYPE, &BlendSpectraDlg::OnFilterTypeChanged)
ON_CBN_SELCHANGE(IDC_BLEND_WIDTH, &BlendSpectraDlg::OnFilterWidthChanged)
ON_CBN_SELCHANGE(IDC_BLEND_DERIVATIVE, &BlendSpectraDlg::OnDerivativeChanged)
END_MESSAGE_MAP()

BlendSpectraDlg::BlendSpectraDlg(BlendSpectraData& data, int dataKind, const Spectra& spectra, CWnd* parent)
    : MDialog(IDD_BLEND_SPECTRA, parent), m_data(data), m_dataKind(dataKind), m_spectra(spectra)
{
}

BOOL BlendSpectraDlg::OnInitDialog()
{
    // The settings are taken before the base class call, since that call puts m_data into the
    // controls.
    m_data.TakeFromShown(m_spectra);
    MDialog::OnInitDialog();
    auto* operand = dynamic_cast<CComboBox*>(GetDlgItem(IDC_BLEND_OPERAND));
    // The blank entry means no second spectrum and carries -1. The others carry their index in
    // m_spectra, so the choice does not depend on an entry's position in the list.
    operand->SetItemData(operand->AddString(" "), DWORD_PTR(-1));
    for (std::size_t i = 0; i < m_spectra.size(); ++i) {
        const Spectrum& spectrum = *m_spectra[i];
        const SpectrumViewable* record = SpectrumViewable::Of(&spectrum);
        const CString label = record != nullptr ? record->GetLabel() : CString();
        CString text;
        if (spectrum.retentionTime == Spectrum::kNoTime)
            text.Format("%s %s", spectrum.description.GetString(), label.GetString());
        else
            text.Format("%8.4f %s %s", spectrum.retentionTime, spectrum.description.GetString(), label.GetString());
        operand->SetItemData(operand->AddString(text), DWORD_PTR(i));
    }
    operand->SetCurSel(0);
    const bool ms = m_dataKind == ChromDB::kMS;
    for (int id : kUvControls)
        GetDlgItem(id)->ShowWindow(ms ? SW_HIDE : SW_SHOW);
    for (int id : kMsControls)
        GetDlgItem(id)->ShowWindow(ms ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void BlendSpectraDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    DDX_Fields(pDX, &m_data, BlendSpectraData::GetFieldDefs(), kFields);
    // Showing the settings leaves the operand list alone, so follow() does not disturb the chosen
    // spectrum.
    if (!pDX->m_bSaveAndValidate)
        return;
    auto* operand = dynamic_cast<CComboBox*>(GetDlgItem(IDC_BLEND_OPERAND));
    const int chosen = operand->GetCurSel();
    m_data.operand = chosen >= 0 ? int(operand->GetItemData(chosen)) : -1;
}

template <class Rule> void BlendSpectraDlg::follow(Rule rule)
{
    // When the exchange fails, the rule does not run and the controls stay as the user left them.
    if (!UpdateData(TRUE))
        return;
    (m_data.*rule)();
    UpdateData(FALSE);
}

void BlendSpectraDlg::OnFilterTypeChanged()
{
    follow(&BlendSpectraData::FilterTypeChanged);
}

void BlendSpectraDlg::OnFilterWidthChanged()
{
    follow(&BlendSpectraData::FilterWidthChanged);
}

void BlendSpectraDlg::OnDerivativeChanged()
{
    follow(&BlendSpectraData::DerivativeChanged);
}
