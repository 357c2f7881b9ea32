// The review window's commands that take integration parameters from the chromatogram: the chromatogram
// view measures, the integration bar's field takes the value at its definition's precision and the
// method follows the field. When the view has no answer the field keeps its text.
#include "ExtractFrame.h"

#include <base/data/FieldDefs.h>
#include <base/data/SysPolicyBase.h>
#include <cstdlib>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/IntParam.h>
#include <model/data/Result.h>
#include <model/data/TarnwickIntParam.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>

namespace {

// Marks "no answer": it is put into a query before the views are asked and compared afterwards.
constexpr double kUnset = FieldDef::kUnsetDouble;

// "%*.*f" at the field's width and precision; empty when unset.
CString formatted(double value, int fieldId, bool branded)
{
    // The two kinds of method have separate definition tables, so `fieldId` must come from the
    // table that `branded` selects.
    const FieldDefs& defs = branded ? TarnwickIntParam::GetFieldDefs() : IntParam::GetFieldDefs();
    const FieldDef* def = defs.GetDef(fieldId);
    if (value == kUnset || def == nullptr)
        return CString();
    // Short values are padded on the left: 3.14159 at width 6 with 2 decimals gives "3.14" after
    // two spaces.
    return CString(QString::asprintf("%*.*f", def->width, def->decimals, value));
}

// The selection must index an existing peak: with three peaks 0 to 2 pass, while -1 and 3 do not.
// A missing entry or result counts as no selection.
bool hasSelectedPeak(const RvData* entry)
{
    const Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    return result != nullptr && entry->m_nSelPeak >= 0 && entry->m_nSelPeak < int(result->peaks.size());
}

} // namespace

// Asks the views by a hint that carries a query; a view answers by writing into it before
// UpdateAllViews returns. The threshold has its own branch because it also needs the peak width as
// input.
void ExtractFrame::OnParameterFromChrom(UINT nID)
{
    if (m_pDoc == nullptr || m_pDoc->m_bBusy != 0)
        return;
    IntegrationBar& bar = m_wndIntegrationBar;
    const bool branded = bar.IsBranded();
    if (nID == ID_THRESHOLD_FROM_CHROM) {
        bar.MarkModified(false);
        CString widthText;
        bar.GetDlgItemText(bar.WidthControl(), widthText);
        IntParam classic;
        TarnwickIntParam tarnwick;
        // The references let the code below read and write whichever structure the query will
        // point to.
        double& width = branded ? tarnwick.peakWidth : classic.peakWidth;
        double& threshold = branded ? tarnwick.threshold : classic.threshold;
        // Text that does not start with a number gives 0.
        width = std::strtod(widthText.toUtf8().constData(), nullptr);
        threshold = kUnset;
        reviewhint::ThresholdQuery query;
        if (branded)
            query.tarnwick = &tarnwick;
        else
            query.classic = &classic;
        // The query points at local structures, which works because the views are updated within
        // this call.
        m_pDoc->UpdateAllViews(nullptr, reviewhint::kThresholdFromChrom, query);
        if (threshold != kUnset)
            bar.SetFieldText(IDC_INT_THRESHOLD, formatted(threshold, branded ? 29055 : 29044, branded));
        // The width is written back even when no threshold came, so its text takes the
        // definition's format: "30" becomes "30.00" at two decimals, plus any padding.
        if (const CString text = formatted(width, branded ? 29054 : 29045, branded); !text.IsEmpty())
            bar.SetFieldText(bar.WidthControl(), text);
        return;
    }
    // The other three commands need a single number back, so they share this query and differ only
    // in hint, control and field id.
    CHintPayload<reviewhint::ParameterQuery> query(reviewhint::ParameterQuery{kUnset, !branded});
    int control = 0, field = 0;
    if (nID == ID_PEAK_WIDTH_FROM_CHROM) {
        m_pDoc->UpdateAllViews(nullptr, reviewhint::kPeakWidthFromChrom, query);
        control = bar.WidthControl();
        field = branded ? 29054 : 29045;
    } else if (nID == ID_MIN_AREA_FROM_CHROM) {
        m_pDoc->UpdateAllViews(nullptr, reviewhint::kMinAreaFromPeak, query);
        control = IDC_INT_MIN_AREA;
        field = branded ? 29058 : 29042;
    } else {
        // Any id not matched above is handled as minimum height, so only the four parameter
        // commands may be routed here.
        m_pDoc->UpdateAllViews(nullptr, reviewhint::kMinHeightFromPeak, query);
        control = IDC_INT_MIN_HEIGHT;
        field = branded ? 29059 : 29043;
    }
    bar.MarkModified(false);
    if (query.value.value != kUnset)
        bar.SetFieldText(control, formatted(query.value.value, field, branded));
}

void ExtractFrame::OnUpdateParameterFromChrom(CCmdUI* pCmdUI)
{
    const RvData* entry = m_pDoc != nullptr ? m_pDoc->m_pCurrentEntry : nullptr;
    bool enable =
        m_pDoc != nullptr && m_pDoc->m_bBusy == 0 && IntegrationBar::EditingAllowed() && entry != nullptr;
    if (enable) {
        const bool hasChrom = entry->m_pChromDB != nullptr;
        switch (pCmdUI->m_nID) {
        case ID_PEAK_WIDTH_FROM_CHROM:
            // A branded bar, or the policy being off, needs only a chromatogram; a classic bar
            // with the policy on needs a selected peak.
            enable = m_wndIntegrationBar.IsBranded() || !SysPolicyBase::Use30XStylePwAndThreshold()
                         ? hasChrom
                         : hasSelectedPeak(entry);
            break;
        case ID_THRESHOLD_FROM_CHROM: {
            CString width;
            if (m_wndIntegrationBar.GetSafeHwnd() != nullptr)
                m_wndIntegrationBar.GetDlgItemText(m_wndIntegrationBar.WidthControl(), width);
            // OnParameterFromChrom reads the width field, so a blank one disables the command.
            // Before the bar has a window the text stays empty, with the same effect.
            enable = entry->m_pResult != nullptr && hasChrom && !width.Trim().IsEmpty();
            break;
        }
        default:
            // Minimum area and minimum height are taken from the selected peak.
            enable = hasSelectedPeak(entry);
        }
    }
    pCmdUI->Enable(enable);
}
