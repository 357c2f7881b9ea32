// The review window's spectrum commands: a spectrum at the start of the visible time range, markers and
// spectra removed, shown and hidden, the blend dialog and the display settings of the shown spectra. The
// work is the review's spectra list's; the window adds the visible time range of its contour plot.
#include "CContourView.h"
#include "ExtractFrame.h"

#include <framework/ui/windows/CCmdUI.h>
#include <model/data/Chrom3D.h>
#include <resources/common_ids.h>
#include <resources/review_ids.h>
#include <resources/reviewdoc_ids.h>
#include <resources/reviewspectra_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <review/spectra/BlendSpectraDlg.h>
#include <review/spectra/SpectrumExtraction.h>
#include <review/spectra/SpectrumViewable.h>
#include <views/PlotDrawable2D.h>

namespace {

// The UV filter commands of the first kind: widths 5, 7, ..., 31.
constexpr UINT kFirstFilterCommand = 22669;
// Fourteen commands, 22669 to 22682, so the last one gives width 5 + 2 * 13 = 31.
constexpr UINT kLastFilterCommand = 22682;
constexpr UINT kFirstDerivativeCommand = 22683;
// Five commands, giving the orders 0 to 4 as the distance from the first.
constexpr UINT kLastDerivativeCommand = 22687;

// Stops at the first visible spectrum; entries without a view record count as not shown. The blend
// command and its menu update share this test.
bool anyShown(const ReviewDoc& doc)
{
    for (const auto& spectrum : doc.m_spectra)
        if (const SpectrumViewable* record = SpectrumViewable::Of(spectrum.get()); record && record->visible)
            return true;
    return false;
}

} // namespace

bool ExtractFrame::ExtractSpectrumAt(double time)
{
    if (m_pDoc == nullptr || !isIdle())
        return false;
    // Without a contour plot, or before it has a drawable, these bounds leave the time range
    // practically unlimited.
    double from = -1.0e300, to = 1.0e300;
    if (auto* contour = dynamic_cast<CContourView*>(m_pDoc->FindViewOfClass(RUNTIME_CLASS(CContourView)));
        contour != nullptr && contour->GetDrawable() != nullptr) {
        from = contour->GetDrawable()->GetWorld().left;
        to = contour->GetDrawable()->GetWorld().right;
    }
    return SpectrumExtraction(*m_pDoc).ExtractSpectrumAt(time, from, to);
}

void ExtractFrame::OnSpectrumAtLeftEdge()
{
    const Chrom3D* data = m_pDoc != nullptr ? m_pDoc->CurrentData3D() : nullptr;
    if (data == nullptr || !isIdle())
        return;
    // The first data time, offset included, is the lower limit. With data from 0.5, a plot whose
    // left edge is at 2.0 gives 2.0, while one that begins at -0.1 gives 0.5, so no time before
    // the data is asked for.
    double time = data->startTime + data->timeOffset;
    if (auto* contour = dynamic_cast<CContourView*>(m_pDoc->FindViewOfClass(RUNTIME_CLASS(CContourView)));
        contour != nullptr && contour->GetDrawable() != nullptr)
        time = std::max(time, contour->GetDrawable()->GetWorld().left);
    // Goes through the common method, which adds the visible range as bounds.
    ExtractSpectrumAt(time);
}

void ExtractFrame::OnUpdateSpectrumAtLeftEdge(CCmdUI* pCmdUI)
{
    const Chrom3D* data = m_pDoc != nullptr ? m_pDoc->CurrentData3D() : nullptr;
    // One spectrum or a single wavelength is not enough: the item needs at least two of each.
    pCmdUI->Enable(isIdle() && data != nullptr && data->SpectrumCount() >= 2 && data->wavelengthCount > 1);
}

void ExtractFrame::OnRemoveSpectrumMarker()
{
    // The extraction object is made for this one call and works on the document; the other
    // spectrum commands do the same.
    if (m_pDoc != nullptr && isIdle())
        SpectrumExtraction(*m_pDoc).RemoveCurrentMarker();
}

void ExtractFrame::OnUpdateRemoveSpectrumMarker(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(isIdle() && m_pDoc != nullptr && m_pDoc->m_pCurrentSpectraMarker != nullptr);
}

void ExtractFrame::OnShowAllSpectra()
{
    if (m_pDoc != nullptr && isIdle())
        SpectrumExtraction(*m_pDoc).ShowAll();
}

void ExtractFrame::OnHideAllSpectra()
{
    if (m_pDoc != nullptr && isIdle())
        SpectrumExtraction(*m_pDoc).HideAll();
}

void ExtractFrame::OnRemoveShownSpectra()
{
    if (m_pDoc != nullptr && isIdle())
        SpectrumExtraction(*m_pDoc).RemoveAll();
}

void ExtractFrame::OnKeepSpectraPerChannel()
{
    // Any nonzero value counts as on and turns to 0; 0 turns to 1.
    if (m_pDoc != nullptr && isIdle())
        m_pDoc->m_nCurrentDataOnly = m_pDoc->m_nCurrentDataOnly != 0 ? 0 : 1;
}

void ExtractFrame::OnUpdateKeepSpectraPerChannel(CCmdUI* pCmdUI)
{
    const bool enabled = isIdle() && m_pDoc != nullptr && m_pDoc->m_pCurrentEntry != nullptr &&
                         m_pDoc->m_pCurrentEntry->m_pChrom != nullptr;
    pCmdUI->Enable(enabled);
    // The check mark shows the setting even while the item is disabled.
    pCmdUI->SetCheck(m_pDoc != nullptr && m_pDoc->m_nCurrentDataOnly != 0 ? 1 : 0);
}

void ExtractFrame::OnBlendSpectra()
{
    // Repeats the test of the menu update, so the dialog does not open without a shown spectrum.
    if (m_pDoc == nullptr || !isIdle() || !anyShown(*m_pDoc))
        return;
    const Chrom3D* data = m_pDoc->CurrentData3D();
    BlendSpectraData blend;
    // The data type is passed as 0 when there is no current 3D data.
    BlendSpectraDlg dialog(blend, data != nullptr ? data->dataType : 0, m_pDoc->m_spectra, this);
    // The choices live in the local blend, so leaving the dialog by anything but OK drops them.
    if (dialog.DoModal() == IDOK)
        SpectrumExtraction(*m_pDoc).Blend(blend);
}

void ExtractFrame::OnUpdateBlendSpectra(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(isIdle() && m_pDoc != nullptr && anyShown(*m_pDoc));
}

void ExtractFrame::OnSpectrumDisplay(UINT nID)
{
    if (m_pDoc == nullptr || !isIdle())
        return;
    // One handler serves all display commands. A value of -1 marks a setting the command does not
    // choose; each recognised command fills exactly one of the four.
    int switchA = -1, filter = -1, order = -1, switchB = -1;
    // The number itself carries the value: 22672 is the filter command with distance 3, so width 5
    // + 2 * 3 = 11, and 22685 is order 2. The filter-off command gives width 0.
    if (nID == ID_SPECTRA_SWITCH_A_ON || nID == ID_SPECTRA_SWITCH_A_OFF)
        switchA = nID == ID_SPECTRA_SWITCH_A_ON ? 1 : 0;
    else if (nID == ID_SPECTRA_FILTER_OFF)
        filter = 0;
    else if (nID >= kFirstFilterCommand && nID <= kLastFilterCommand)
        filter = 5 + 2 * int(nID - kFirstFilterCommand);
    else if (nID >= kFirstDerivativeCommand && nID <= kLastDerivativeCommand)
        order = int(nID - kFirstDerivativeCommand);
    else if (nID == ID_SPECTRA_SWITCH_B_ON || nID == ID_SPECTRA_SWITCH_B_OFF)
        switchB = nID == ID_SPECTRA_SWITCH_B_ON ? 1 : 0;
    SpectrumExtraction(*m_pDoc).SetDisplayOptions(switchA, filter, order, switchB, Spectrum::kNoTime);
}

void ExtractFrame::OnUpdateSpectrumDisplay(CCmdUI* pCmdUI)
{
    // The two switch A commands need only an idle window; the filter, derivative and switch B
    // commands also need current PDA data.
    const bool uvOnly = pCmdUI->m_nID != ID_SPECTRA_SWITCH_A_ON && pCmdUI->m_nID != ID_SPECTRA_SWITCH_A_OFF;
    const Chrom3D* data = m_pDoc != nullptr ? m_pDoc->CurrentData3D() : nullptr;
    pCmdUI->Enable(isIdle() && (!uvOnly || (data != nullptr && data->dataType == ChromDB::kPDA)));
}
