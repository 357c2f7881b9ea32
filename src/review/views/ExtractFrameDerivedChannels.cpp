// The review window's commands that make channels of the current 3D data and remove them; the work is
// the review document's, the window adds what only it knows: the visible part of the data's axis.
#include "ExtractFrame.h"

#include <framework/ui/windows/CCmdUI.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/Result.h>
#include <model/ui/ShellApp.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>

namespace {

constexpr int kPdaResult = 3;
constexpr int kMsResult = 4;

bool msData(const ReviewDoc* doc)
{
    return doc != nullptr && dynamic_cast<const Chrom3DMS*>(doc->CurrentData3D()) != nullptr;
}

} // namespace

bool ExtractFrame::ExtractChannelAt(double value, ReviewDoc* doc)
{
    if (doc == nullptr)
        doc = ShellApp::Get() != nullptr ? ShellApp::Get()->GetReviewDocument() : m_pDoc;
    const Chrom3D* data = doc != nullptr ? doc->CurrentData3D() : nullptr;
    if (data == nullptr)
        return false;
    // The contour view shows the whole axis until it zooms; the visible range is then the axis.
    return doc->ExtractChannelAt(value, data->wavelengthStart, data->AxisLast());
}

void ExtractFrame::OnExtractChannel()
{
    if (m_pDoc == nullptr || !isIdle())
        return;
    if (const Chrom3D* data = m_pDoc->CurrentData3D())
        ExtractChannelAt(data->AxisLast(), m_pDoc);
}

void ExtractFrame::OnMaxPlotChannel()
{
    if (m_pDoc != nullptr)
        m_pDoc->MakeMaxPlotChannel();
}

void ExtractFrame::OnTimedWavelengthChannel()
{
    if (m_pDoc != nullptr)
        m_pDoc->MakeTimedWavelengthChannel();
}

void ExtractFrame::OnRemoveChannel()
{
    if (m_pDoc != nullptr)
        m_pDoc->RemoveCurrentChannel();
}

void ExtractFrame::OnUpdateExtractChannel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDoc != nullptr && m_pDoc->CanMakeDerivedChannels());
}

void ExtractFrame::OnUpdateMaxPlotChannel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pDoc != nullptr && m_pDoc->CanMakeDerivedChannels());
    pCmdUI->SetText(Resources::string(msData(m_pDoc) ? IDS_TIC_CHANNEL : IDS_MAX_PLOT_CHANNEL));
}

void ExtractFrame::OnUpdateTimedWavelengthChannel(CCmdUI* pCmdUI)
{
    const RvData* entry = m_pDoc != nullptr ? m_pDoc->m_pCurrentEntry : nullptr;
    const Result* result = entry != nullptr ? entry->m_pResult : nullptr;
    pCmdUI->Enable(m_pDoc != nullptr && m_pDoc->CanMakeDerivedChannels() && result != nullptr &&
                   (result->resultType == kPdaResult || result->resultType == kMsResult) &&
                   !result->peaks.empty());
    pCmdUI->SetText(
        Resources::string(msData(m_pDoc) ? IDS_TIMED_MASS_CHANNEL : IDS_TIMED_WAVELENGTH_CHANNEL));
}

void ExtractFrame::OnUpdateRemoveChannel(CCmdUI* pCmdUI)
{
    const RvData* entry = m_pDoc != nullptr ? m_pDoc->m_pCurrentEntry : nullptr;
    pCmdUI->Enable(isIdle() && entry != nullptr && entry->m_pChromDB != nullptr);
}
