// What the integration bar does on the review document's hints: shows the parameters of a new method or
// entry, checks its fields before the method is used, offers peak widths that suit the data's rate, and
// shows the current result's own width and threshold with a menu to copy one into the fields.
#include "IntegrationBar.h"

#include <algorithm>
#include <base/data/FieldDefs.h>
#include <base/data/SysPolicyBase.h>
#include <dialogs/LcIntFormView.h>
#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <framework/ui/windows/CMDIFrameWnd.h>
#include <framework/ui/windows/CMenu.h>
#include <model/data/Result.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>
#include <tuple>

namespace {

// The result's own peak width and threshold, as its table shows them.
const FieldDefs& resultValueDefs()
{
    static const FieldDefs defs = [] {
        FieldDefs d;
        for (const auto& [id, decimals, title] :
             {std::tuple{30582, 3, "Result Peak Width (min)"}, std::tuple{30583, 4, "Result Threshold"}}) {
            FieldDef def(id, FieldTypeDouble, 0, 0, decimals, 0.0, 0.0, true, 0, 0, CString(), CString(),
                         true);
            def.title = title;
            d.Append(def);
        }
        return d;
    }();
    return defs;
}

// The parameters the result was integrated with: the curvature detector's when it used them.
bool resultValues(const Result& result, double& width, double& threshold)
{
    if (result.tarnwickParams) {
        width = result.tarnwickParams->peakWidth;
        threshold = result.tarnwickParams->threshold;
        return true;
    }
    if (result.intParams) {
        width = result.intParams->peakWidth;
        threshold = result.intParams->threshold;
        return true;
    }
    return false;
}

// The review keeps integration parameters of LC methods only, whose widths need no widening.
constexpr double kWidthFactor = 1.0;

} // namespace

void IntegrationBar::OnUpdateFromDocument(uint32_t lHint, CObject* pHint)
{
    if (GetSafeHwnd() == nullptr || m_pDoc == nullptr)
        return;
    ++m_inUpdate;
    if (lHint == reviewhint::kEntryChanged || lHint == reviewhint::kCurrentEntry) {
        showResultValues();
        showParameters();
    } else if (lHint == reviewhint::kProcessingMethod || lHint == reviewhint::kIntegrationParameters) {
        showParameters();
    } else if (auto* query = reviewhint::kValidateMethodFields.Read(lHint, pHint)) {
        if (!validateFields())
            query->value = 0;
    } else if (auto* rate = reviewhint::kRate.Read(lHint, pHint)) {
        auto* box = static_cast<CComboBox*>(GetDlgItem(IDC_INT_PEAK_WIDTH));
        if (box != nullptr && !IsBranded() && SysPolicyBase::Use30XStylePwAndThreshold())
            LcIntFormView::CalculatePeakWidths(*box, rate->value, kWidthFactor);
    }
    --m_inUpdate;
}

bool IntegrationBar::validateFields()
{
    if (!m_edited)
        return true;
    auto* form = m_pDoc->FindViewOfClass(RUNTIME_CLASS(LcIntFormView));
    // The form on its page checks the same fields itself.
    if (form != nullptr && !IsBranded() && form->GetParentFrame() != nullptr &&
        form->GetParentFrame()->GetActiveView() == form)
        return true;
    CWnd* focus = CWnd::GetFocus();
    const int fields[] = {IDC_INT_PEAK_WIDTH, IDC_INT_TARNWICK_WIDTH, IDC_INT_THRESHOLD, IDC_INT_MIN_AREA,
                          IDC_INT_MIN_HEIGHT};
    const bool focusInField =
        focus != nullptr && std::any_of(std::begin(fields), std::end(fields), [&](int id) {
            CWnd* field = GetDlgItem(id);
            return field != nullptr && (focus == field || focus->GetParent() == field);
        });
    if (UpdateData(TRUE)) {
        m_edited = false;
        if (focusInField)
            if (CFrameWnd* frame = GetParentFrame())
                frame->SetFocus();
        return true;
    }
    // The person must see the field that was refused: the review window comes forward.
    auto* child = dynamic_cast<CMDIChildWnd*>(GetParentFrame());
    CMDIFrameWnd* mdi = child != nullptr ? child->GetMDIFrame() : nullptr;
    if (mdi != nullptr && mdi->MDIGetActive() != child) {
        CWnd* had = CWnd::GetFocus();
        child->MDIActivate();
        child->MDIMaximize();
        if (had != nullptr)
            had->SetFocus();
    }
    return false;
}

void IntegrationBar::showResultValues()
{
    if (m_nTemplate != IDD_INTEGRATION_BAR_WIDTH)
        return;
    const RvData* entry = m_pDoc->m_pCurrentEntry;
    const Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    double width = FieldDef::kUnsetDouble, threshold = FieldDef::kUnsetDouble;
    const bool known = result != nullptr && resultValues(*result, width, threshold);
    const FieldDefs& defs = resultValueDefs();
    SetDlgItemText(IDC_INT_RESULT_WIDTH, known ? defs.GetDef(30582)->DoubleToString(width) : CString());
    SetDlgItemText(IDC_INT_RESULT_THRESHOLD,
                   known ? defs.GetDef(30583)->DoubleToString(threshold) : CString());
}

void IntegrationBar::OnContextMenu(CWnd* pWnd, CPoint point)
{
    const int clicked = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    if (m_pDoc == nullptr || m_pDoc->m_bBusy != 0 ||
        (clicked != IDC_INT_RESULT_WIDTH && clicked != IDC_INT_RESULT_THRESHOLD) ||
        m_pDoc->m_pCurrentEntry == nullptr || m_pDoc->m_pCurrentEntry->m_pResult == nullptr)
        return;
    CMenu resource;
    CMenu* popup = resource.LoadMenu(IDR_RESULT_VALUE_MENU) ? resource.GetSubMenu(0) : nullptr;
    if (popup == nullptr)
        return;
    const UINT chosen = UINT(popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, this));
    if (chosen != UINT(ID_COPY_RESULT_VALUE))
        return;
    const int target = clicked == IDC_INT_RESULT_WIDTH ? WidthControl() : int(IDC_INT_THRESHOLD);
    CString text;
    GetDlgItemText(clicked, text);
    SetFieldText(target, text);
}
