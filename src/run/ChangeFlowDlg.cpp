/*
 * Edits one pump record of the caller's flow in place and sends it to the connected system.
 * DoModal settles which pump is meant and builds field definitions that reach into OneFlow by byte
 * offset; DoDataExchange then moves values between that record and the controls and checks them.
 * Apply and OK both run UpdateData before sendFlow, so the record already holds the edited values
 * even when the system refuses them. The definition list and the control map run in the same
 * order, and OnInitDialog pairs them by index.
 */
#include "ChangeFlowDlg.h"

#include "CDrummelinDoc.h"

#include <base/data/FieldDef.h>
#include <base/ui/FieldExchange.h>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/acquisition/AcqStatus.h>
#include <model/data/acquisition/ChromSys.h>
#include <model/data/acquisition/InstrumentDisplayName.h>
#include <resources/Resources.h>
#include <resources/runctl_ids.h>

namespace {

enum FlowField
{
    kFlowRateField = 24649,
    kFirstCompositionField = 24650, // to 24653
    kUpperLimitField = 24654,
    kLowerLimitField = 24655,
    kChangeTimeField = 24656,
};

constexpr double kCompositionTolerance = 0.1;

// The controls of the fields, in the order of the field definitions.
const IdMap kFlowFieldMap[] = {
    {21247, kFlowRateField, 0},
    {21250, kFirstCompositionField, 0},
    {21252, kFirstCompositionField + 1, 0},
    {21254, kFirstCompositionField + 2, 0},
    {21256, kFirstCompositionField + 3, 0},
    {21261, kUpperLimitField, 0},
    {21260, kLowerLimitField, 0},
    {21259, kChangeTimeField, 0},
};

// Describes a double lying `offset` bytes into a OneFlow, so the same definition fits whichever
// pump was chosen. The range runs from 0.0 to `maximum`.
FieldDef flowDoubleDef(int id, std::size_t offset, int decimals, double maximum, const CString& title)
{
    FieldDef def(id, FieldTypeDouble, int(offset), 12, decimals, 0.0, maximum, true, 0, 0, CString(),
                 CString());
    def.title = title;
    return def;
}

// One reported channel is enough, and a reported 0.0 counts: only the marker means that a channel
// is missing.
bool hasComposition(const OneFlow& pump)
{
    for (double c : pump.composition)
        if (!ChangeFlowDlg::IsUnset(c))
            return true;
    return false;
}

} // namespace

// ---- CSelectPump

CSelectPump::CSelectPump(CWnd* parent, const Flow& flow) : CDialog(IDD_SELECT_PUMP, parent), m_flow(flow) {}

void CSelectPump::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SELECT_PUMP_LIST, m_list);
}

BOOL CSelectPump::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (std::size_t i = 0; i < m_flow.size(); ++i) {
        const OneFlow& pump = m_flow[i];
        if (!hasComposition(pump))
            continue;
        const int item = m_list.AddString(
            InstrumentDisplayName(pump.pumpType, pump.number, Resources::string(IDS_FLOW_PUMP_OTHER)));
        // Skipped pumps make list positions differ from flow positions, so the item carries the
        // flow index. If pump 0 has no composition and pump 1 has one, pump 1's item holds 1.
        m_list.SetItemData(item, i);
    }
    if (m_list.GetCount() == 0) {
        AfxMessageBox(IDS_FLOW_NOTHING_TO_CHANGE, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The selection has to be set before OnOK, which reads it. With a single candidate the dialog
    // then ends without asking.
    m_list.SetCurSel(0);
    if (m_list.GetCount() == 1)
        OnOK();
    return TRUE;
}

void CSelectPump::OnOK()
{
    const int selection = m_list.GetCurSel();
    // Without a selection the dialog stays open and m_chosen keeps its value.
    if (selection < 0)
        return;
    m_chosen = int(m_list.GetItemData(selection));
    EndDialog(IDOK);
}

// ---- ChangeFlowDlg

BEGIN_MESSAGE_MAP(ChangeFlowDlg, MDialog)
ON_BN_CLICKED(IDC_FLOW_AT_ONCE, &ChangeFlowDlg::OnAtOnce)
ON_BN_CLICKED(IDC_FLOW_OVER_TIME, &ChangeFlowDlg::OnOverTime)
ON_EN_CHANGE(IDC_FLOW_CHANGE_TIME, &ChangeFlowDlg::OnChangeTimeEdited)
ON_BN_CLICKED(ID_APPLY_NOW, &ChangeFlowDlg::OnApply)
END_MESSAGE_MAP()

ChangeFlowDlg::ChangeFlowDlg(CDrummelinDoc* document, Flow& flow, CWnd* parent)
    : MDialog(IDD_CHANGE_FLOW, parent), m_document(document), m_flow(flow)
{
}

bool ChangeFlowDlg::IsUnset(double value)
{
    // Systems send the marker as a single-precision number.
    return float(value) == float(kUnset);
}

std::intptr_t ChangeFlowDlg::DoModal()
{
    // A flow with one pump takes index 0 without a question. An empty flow also keeps 0 and fails
    // the range check below, which ends in IDCANCEL.
    int index = 0;
    if (m_flow.size() >= 2) {
        CSelectPump choice(m_pParentWnd, m_flow);
        if (const std::intptr_t answer = choice.DoModal(); answer != IDOK)
            return answer;
        index = choice.m_chosen;
    }
    if (index < 0 || std::size_t(index) >= m_flow.size())
        return IDCANCEL;
    m_pump = &m_flow[std::size_t(index)];
    // CSelectPump lists only pumps with a composition, but a single pump has not passed through
    // that filter, so it is tested here.
    if (!hasComposition(*m_pump)) {
        AfxMessageBox(IDS_FLOW_NOTHING_TO_CHANGE, MB_OK | MB_ICONINFORMATION);
        return IDCANCEL;
    }
    // The solvent titles depend on the chosen pump's composition, so m_pump must be set first, and
    // the definitions must exist before the dialog exchanges data.
    buildFieldDefs();
    return MDialog::DoModal();
}

void ChangeFlowDlg::buildFieldDefs()
{
    static const kw::res::StringId solventTitles[] = {IDS_FLOW_SOLVENT_A, IDS_FLOW_SOLVENT_B,
                                                      IDS_FLOW_SOLVENT_C, IDS_FLOW_SOLVENT_D};
    // Clearing first keeps a second DoModal on the same object from appending a second set, which
    // would break the pairing by index.
    m_defs.clear();
    m_defs.Append(flowDoubleDef(kFlowRateField, offsetof(OneFlow, flowRate), 2, DBL_MAX,
                                Resources::string(IDS_FLOW_RATE)));
    // A solvent channel the pump does not report has no label and cannot be edited.
    for (int c = 0; c < 4; ++c)
        m_defs.Append(flowDoubleDef(
            kFirstCompositionField + c, offsetof(OneFlow, composition) + c * sizeof(double), 1, 100.0,
            IsUnset(m_pump->composition[c]) ? CString() : Resources::string(solventTitles[c])));
    // The upper limit is shown first.
    m_defs.Append(
        flowDoubleDef(kUpperLimitField, offsetof(OneFlow, limits) + sizeof(double), 2, DBL_MAX, CString()));
    // limits[0] is the lower limit and limits[1] the upper one, which is why the definition above
    // adds the size of one double.
    m_defs.Append(flowDoubleDef(kLowerLimitField, offsetof(OneFlow, limits), 2, DBL_MAX, CString()));
    m_defs.Append(flowDoubleDef(kChangeTimeField, offsetof(OneFlow, changeTime), 2, FLT_MAX, CString()));
}

BOOL ChangeFlowDlg::OnInitDialog()
{
    // The change time is cleared before the base class sets up the dialog, so a time left in the
    // record by an earlier use is not offered again.
    m_pump->changeTime = kUnset;
    MDialog::OnInitDialog();
    // The limits count as a pair: if either is unset, neither can be edited.
    if (IsUnset(m_pump->limits[0]) || IsUnset(m_pump->limits[1])) {
        GetDlgItem(IDC_FLOW_LIMIT_HIGH)->EnableWindow(FALSE);
        GetDlgItem(IDC_FLOW_LIMIT_LOW)->EnableWindow(FALSE);
    }
    static const UINT labels[] = {IDC_FLOW_RATE_LABEL, IDC_FLOW_A_LABEL, IDC_FLOW_B_LABEL, IDC_FLOW_C_LABEL,
                                  IDC_FLOW_D_LABEL};
    // The index f runs through the labels, the definitions and the control map together. Their
    // first five entries are the flow rate and the four solvents, so inserting a field among these
    // means changing all three.
    for (int f = 0; f < 5; ++f) {
        const FieldDef& def = m_defs[std::size_t(f)];
        SetDlgItemText(labels[f], def.title);
        const double value = *static_cast<const double*>(def.GetDataPtr(m_pump));
        if (def.title.IsEmpty() || IsUnset(value))
            GetDlgItem(kFlowFieldMap[f].ctlId)->EnableWindow(FALSE);
    }
    CheckRadioButton(IDC_FLOW_AT_ONCE, IDC_FLOW_OVER_TIME, IDC_FLOW_AT_ONCE);
    SetDlgItemText(IDC_FLOW_CHANGE_TIME, CString());
    return TRUE;
}

void ChangeFlowDlg::DoDataExchange(CDataExchange* pDX)
{
    MDialog::DoDataExchange(pDX);
    // When saving, this writes into the pump record before the checks below, so a failed check
    // leaves the new values there until the next exchange.
    DDX_Fields(pDX, m_pump, m_defs, kFlowFieldMap);
    if (!pDX->m_bSaveAndValidate)
        return;
    const double upper = m_pump->limits[1];
    const double lower = m_pump->limits[0];
    // Equal limits are refused too. Comparing as float makes two limits that differ only beyond
    // single precision count as equal.
    if (!IsUnset(upper) && !IsUnset(lower) && float(upper) <= float(lower)) {
        AfxMessageBox(IDS_FLOW_LIMITS, MB_OK | MB_ICONEXCLAMATION);
        pDX->PrepareEditCtrl(IDC_FLOW_LIMIT_HIGH);
        pDX->Fail();
    }
    if (!IsUnset(m_pump->flowRate)) {
        // An unset first solvent counts as none; the other unset ones are not part of the mix.
        double sum = IsUnset(m_pump->composition[0]) ? 0.0 : m_pump->composition[0];
        for (int c = 1; c < 4; ++c)
            if (!IsUnset(m_pump->composition[c]))
                sum += m_pump->composition[c];
        // The tolerance lets rounded shares through: 33.3 + 33.3 + 33.3 gives 99.9 and passes,
        // while a sum of 99.8 is refused.
        if (std::fabs(float(sum) - 100.0f) > kCompositionTolerance) {
            AfxMessageBox(IDS_FLOW_COMPOSITION_SUM, MB_OK | MB_ICONEXCLAMATION);
            pDX->PrepareEditCtrl(IDC_FLOW_A);
            pDX->Fail();
        }
    }
}

bool ChangeFlowDlg::sendFlow()
{
    if (!m_document->chromSys)
        return false;
    // The system gets 0 for an unset time, but the record gets its marker back straight after the
    // call, before any error is reported, so "at once" stays distinct from a typed 0.
    const bool noTime = IsUnset(m_pump->changeTime);
    if (noTime)
        m_pump->changeTime = 0.0;
    const int code = m_document->chromSys->ChangeFlow(*m_pump);
    if (noTime)
        m_pump->changeTime = kUnset;
    if (code != ACQ_OK) {
        m_document->ReportSystemError(code, IDS_FLOW_CHANGE_FAILED);
        return false;
    }
    return true;
}

void ChangeFlowDlg::OnApply()
{
    if (UpdateData(TRUE))
        sendFlow();
}

void ChangeFlowDlg::OnOK()
{
    // The dialog closes only when the input is valid and the system accepted it; the send is not
    // tried after a failed check.
    if (UpdateData(TRUE) && sendFlow())
        EndDialog(IDOK);
}

void ChangeFlowDlg::OnAtOnce()
{
    SetDlgItemText(IDC_FLOW_CHANGE_TIME, CString());
    m_pump->changeTime = kUnset;
}

void ChangeFlowDlg::OnOverTime()
{
    CString text;
    GetDlgItemText(IDC_FLOW_CHANGE_TIME, text);
    // An empty field would make OnChangeTimeEdited select "at once" again, so it is filled with
    // 0.0. A time already typed stays, and the next saving exchange reads it into the record.
    if (text.IsEmpty())
        SetDlgItemText(IDC_FLOW_CHANGE_TIME, CString("0.0"));
    m_pump->changeTime = 0.0;
}

void ChangeFlowDlg::OnChangeTimeEdited()
{
    CString text;
    GetDlgItemText(IDC_FLOW_CHANGE_TIME, text);
    // The text alone decides the radio button: any content, even 0.0, means a change over time.
    CheckRadioButton(IDC_FLOW_AT_ONCE, IDC_FLOW_OVER_TIME,
                     text.IsEmpty() ? IDC_FLOW_AT_ONCE : IDC_FLOW_OVER_TIME);
}
