// What the chromatogram view draws: the current entry's chromatogram over its time axis. The graphics
// stay the entries'; the plot is only lent the one it shows.
#include "CChromView.h"

#include <model/data/Chrom2D.h>
#include <resources/Resources.h>
#include <resources/reviewlayout_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/GrChrom.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotProperties.h>

void CChromView::OnDraw(CDC* pDC)
{
    if (!m_plot)
        return;
    useReviewDrawDef(); // the document makes its definitions anew at each log-on
    CRect client;
    GetClientRect(&client);
    m_plot->SetBoundingRect(client);
    m_plot->Draw(pDC);
}

void CChromView::hideShown()
{
    if (m_plot && m_shown != nullptr)
        m_plot->RemoveGrob(m_shown, false).release();
    m_shown = nullptr;
}

void CChromView::showCurrentEntry()
{
    hideShown();
    ReviewDoc* doc = review();
    RvData* entry = doc != nullptr ? doc->m_pCurrentEntry : nullptr;
    auto* chrom = entry != nullptr ? dynamic_cast<Chrom2D*>(entry->m_pChromDB) : nullptr;
    if (chrom != nullptr && entry->m_pGraphic != nullptr) {
        if (entry->m_pGraphic->Points() == nullptr) {
            std::vector<double> x(chrom->values.size());
            for (size_t i = 0; i < x.size(); ++i)
                x[i] = chrom->startTime + chrom->sampleInterval * double(i);
            entry->m_pGraphic->Init(std::move(x), chrom->values);
        }
        doc->ShowEntryPeaks(entry);
        if (!m_plot)
            m_plot = std::make_unique<PlotDrawable2D>();
        useReviewDrawDef();
        m_shown = entry->m_pGraphic;
        m_plot->AddGrob(m_shown);
        m_plot->xAxisTitle = Resources::string(IDS_AXIS_TIME);
        m_plot->yAxisTitle = chrom->units;
        m_plot->RecalcDefaultWorld();
        m_plot->SetWorld(m_plot->GetDefaultWorld());
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CChromView::useReviewDrawDef()
{
    ReviewDoc* doc = review();
    const DrawDef2D* def = doc != nullptr ? doc->m_pChromDef.get() : nullptr;
    if (!m_plot || m_plot->GetDrawDef() == def)
        return;
    m_plot->SetDrawDef(def);
    m_plot->SetWorld(m_plot->GetDefaultWorld());
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CChromView::OnPlotProperties()
{
    ReviewDoc* doc = review();
    if (doc == nullptr || !doc->m_pChromDef)
        return;
    PlotProperties sheet(*doc->m_pChromDef, this);
    if (sheet.DoModal() != IDOK)
        return;
    // Only the members the dialog edits: the definition's own class keeps the rest.
    static_cast<DrawDef2D&>(*doc->m_pChromDef) = sheet.GetEdited();
    if (m_plot) {
        m_plot->SetDrawDef(doc->m_pChromDef.get(), 1);
        m_plot->SetWorld(m_plot->GetDefaultWorld());
    }
    Invalidate();
}
