/*
 * Edits the integration parameters of the current method in place, in one of two parameter
 * families chosen by the method's intAlgorithm. Each access decodes the method into a local
 * ProcMethParams and works on a record in it, and a change counts only once it is encoded back.
 * Notices from the controls mark the method modified and then store the one field, unless the
 * document is busy or m_inUpdate tells that the bar is filling the controls itself. m_inUpdate is
 * a count, not a flag, so that guarded calls can nest.
 */
#include "IntegrationBar.h"

#include "ReviewBarInput.h"

#include <base/data/FieldDefs.h>
#include <base/ui/FieldExchange.h>
#include <dialogs/LcIntFormView.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>

// The first range catches the ids numbered from IDC_INT_MIN_HEIGHT to IDC_INT_MIN_AREA. The
// threshold field has no entry of its own, so renumbering the resource ids can cut a field off
// from OnFieldChange.
IMPLEMENT_DYNAMIC(IntegrationBar, MDialogBar)

BEGIN_MESSAGE_MAP(IntegrationBar, MDialogBar)
ON_CONTROL_RANGE(EN_CHANGE, IDC_INT_MIN_HEIGHT, IDC_INT_MIN_AREA, &IntegrationBar::OnFieldChange)
ON_CONTROL_RANGE(EN_CHANGE, IDC_INT_TARNWICK_WIDTH, IDC_INT_TARNWICK_WIDTH, &IntegrationBar::OnFieldChange)
ON_CONTROL_RANGE(CBN_EDITCHANGE, IDC_INT_PEAK_WIDTH, IDC_INT_PEAK_WIDTH, &IntegrationBar::OnFieldChange)
ON_CBN_SELENDOK(IDC_INT_PEAK_WIDTH, &IntegrationBar::OnWidthPicked)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

constexpr int kIntegrationPart = 2;

// The fields in the bar's order; the width's control depends on the family.
constexpr int kClassicWidthField = 29045;
constexpr int kBrandedWidthField = 29054;
// A control shared by both families, with its field id in each: classic for intAlgorithm 0,
// branded for any other.
struct FieldPair
{
    int control;
    int classic;
    int branded;
};
constexpr FieldPair kFields[] = {
    {IDC_INT_THRESHOLD, 29044, 29055},
    {IDC_INT_MIN_AREA, 29042, 29058},
    {IDC_INT_MIN_HEIGHT, 29043, 29059},
};

} // namespace

IntegrationBar::IntegrationBar() = default;
IntegrationBar::~IntegrationBar() = default;

BOOL IntegrationBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    if (!MDialogBar::Create(pParentWnd, nIDTemplate, nStyle, nID))
        return FALSE;
    m_nTemplate = nIDTemplate;
    return TRUE;
}

// Without a document or method, or when decoding returns anything but 0, the answer is false and
// the bar falls back to the classic family.
bool IntegrationBar::IsBranded() const
{
    ProcMethParams params;
    return m_pDoc != nullptr && m_pDoc->m_pProcMeth != nullptr &&
           ProcMethParams::Decode(*m_pDoc->m_pProcMeth, params) == 0 && params.intAlgorithm != 0;
}

int IntegrationBar::WidthControl() const
{
    return IsBranded() ? IDC_INT_TARNWICK_WIDTH : IDC_INT_PEAK_WIDTH;
}

bool IntegrationBar::EditingAllowed()
{
    return !PMModFlags::LockedAndHasPriv();
}

// Each width control serves one family only and yields 0 for the other; the kFields controls have
// a field in both.
int IntegrationBar::fieldOf(int control, bool branded)
{
    if (control == IDC_INT_PEAK_WIDTH)
        return branded ? 0 : kClassicWidthField;
    if (control == IDC_INT_TARNWICK_WIDTH)
        return branded ? kBrandedWidthField : 0;
    for (const FieldPair& field : kFields)
        if (field.control == control)
            return branded ? field.branded : field.classic;
    return 0;
}

// The classic record decides whether there is anything to edit, for both families. defs is set
// only after that test, so callers check the returned record before using defs, and must keep
// params alive as long as they use the record.
void* IntegrationBar::editedParams(ProcMethParams& params, const FieldDefs*& defs) const
{
    IntParam* classic = m_pDoc != nullptr ? m_pDoc->GetCurrentIntParam(params) : nullptr;
    if (classic == nullptr)
        return nullptr;
    if (params.intAlgorithm == 0) {
        defs = &IntParam::GetFieldDefs();
        return classic;
    }
    defs = &TarnwickIntParam::GetFieldDefs();
    return m_pDoc->GetCurrentTarnwickParam(params);
}

bool IntegrationBar::formViewOpen() const
{
    // The curvature detector's parameters have no form of their own in the method window yet.
    return m_pDoc != nullptr && !IsBranded() &&
           m_pDoc->FindViewOfClass(RUNTIME_CLASS(LcIntFormView)) != nullptr;
}

void IntegrationBar::MarkModified(bool withMethodChanged)
{
    PMModFlags* flags = m_pDoc != nullptr ? m_pDoc->m_pModFlags : nullptr;
    if (flags == nullptr)
        return;
    // The flag is set before the hints go out, so a view that looks at the flags on either hint
    // finds the part already modified.
    flags->SetModified(kIntegrationPart);
    m_pDoc->UpdateAllViews(nullptr, reviewhint::kMethodMarkedModified, flags);
    if (withMethodChanged)
        m_pDoc->UpdateAllViews(nullptr, reviewhint::kMethodChanged, flags);
}

void IntegrationBar::storeField(int control)
{
    ProcMethParams params;
    const FieldDefs* defs = nullptr;
    void* record = editedParams(params, defs);
    const FieldDef* def =
        record != nullptr ? defs->GetDef(fieldOf(control, params.intAlgorithm != 0)) : nullptr;
    if (def == nullptr)
        return;
    CString text;
    GetDlgItemText(control, text);
    double value = 0.0;
    CString why;
    // A half-typed or refused text ends here without a message: the method keeps its last good
    // value, though the caller has already marked it modified.
    if (!def->StringToDouble(text, value, why))
        return;
    *static_cast<double*>(def->GetDataPtr(record)) = value;
    params.Encode(*m_pDoc->m_pProcMeth);
}

void IntegrationBar::OnFieldChange(UINT id)
{
    if (m_inUpdate != 0 || m_pDoc == nullptr || m_pDoc->m_bBusy != 0)
        return;
    m_edited = true;
    MarkModified(true);
    storeField(int(id));
}

// The guard silences the change notice of the text being set, and the one explicit call afterwards
// does the storing. That call has to follow the decrement, or OnFieldChange would return at once.
void IntegrationBar::SetFieldText(int control, const CString& text)
{
    ++m_inUpdate;
    SetDlgItemText(control, text);
    --m_inUpdate;
    OnFieldChange(UINT(control));
}

void IntegrationBar::OnWidthPicked()
{
    if (m_inUpdate != 0 || m_pDoc == nullptr || m_pDoc->m_bBusy != 0)
        return;
    m_edited = true;
    MarkModified(true);
    // The list's entry is the combo box's text only once the pick is over; take it from the list.
    auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_INT_PEAK_WIDTH));
    if (box == nullptr || box->GetCurSel() < 0)
        return;
    CString picked;
    box->GetLBText(box->GetCurSel(), picked);
    // Guarded so that putting the picked text into the box is not taken for typing; storeField
    // then reads it back from the control.
    ++m_inUpdate;
    box->SetWindowText(picked);
    --m_inUpdate;
    storeField(IDC_INT_PEAK_WIDTH);
}

void IntegrationBar::DoDataExchange(CDataExchange* pDX)
{
    // While the form view is open, a save from the bar reads no fields and leaves the method
    // alone; loading goes ahead as usual.
    if (pDX->m_bSaveAndValidate && formViewOpen())
        return;
    ProcMethParams params;
    const FieldDefs* defs = nullptr;
    void* record = editedParams(params, defs);
    if (record == nullptr)
        return;
    const bool branded = params.intAlgorithm != 0;
    const int width = branded ? IDC_INT_TARNWICK_WIDTH : IDC_INT_PEAK_WIDTH;
    std::vector<IdMap> map{{width, fieldOf(width, branded)}};
    for (const FieldPair& field : kFields)
        map.push_back({field.control, branded ? field.branded : field.classic});
    // The two width controls take turns: the family's own is shown and the other hidden, on every
    // exchange, since the current method may have changed family.
    if (CWnd* shown = GetDlgItem(width))
        shown->ShowWindow(SW_SHOW);
    if (CWnd* hidden = GetDlgItem(branded ? IDC_INT_PEAK_WIDTH : IDC_INT_TARNWICK_WIDTH))
        hidden->ShowWindow(SW_HIDE);
    DDX_Fields(pDX, record, *defs, map);
    if (pDX->m_bSaveAndValidate)
        params.Encode(*m_pDoc->m_pProcMeth);
    for (const IdMap& row : map)
        if (CWnd* field = GetDlgItem(row.ctlId))
            field->EnableWindow(EditingAllowed());
}

// Once the fields show the method's own values there is nothing left to check, so the edited mark
// is dropped. The guard keeps the filling from marking the method modified.
void IntegrationBar::showParameters()
{
    ++m_inUpdate;
    UpdateData(FALSE);
    --m_inUpdate;
    m_edited = false;
}

BOOL IntegrationBar::PreTranslateMessage(MSG* pMsg)
{
    if (reviewbars::SwallowWhileBusy(m_pDoc, *pMsg))
        return TRUE;
    return MDialogBar::PreTranslateMessage(pMsg);
}
