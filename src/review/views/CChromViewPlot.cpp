// What the chromatogram view draws: every entry's chromatogram over one time axis, the current one
// highlighted. The graphics stay the entries'; the plot is only lent them.
#include "CChromView.h"

#include <model/data/Chrom2D.h>
#include <resources/Resources.h>
#include <resources/reviewlayout_ids.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/ChromDrawable.h>
#include <views/DrawDef2D.h>
#include <views/GrChrom.h>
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

void CChromView::unplotAll()
{
    if (m_plot)
        for (GrChrom* graphic : m_plotted)
            m_plot->RemoveGrob(graphic, false).release();
    m_plotted.clear();
}

void CChromView::plotEntries()
{
    unplotAll();
    ReviewDoc* doc = review();
    if (doc == nullptr)
        return;
    const Chrom2D* currentChrom = nullptr;
    for (int i = 0; i < doc->m_entries.GetSize(); ++i) {
        RvData* entry = doc->m_entries[i];
        auto* chrom = dynamic_cast<Chrom2D*>(entry->m_pChromDB);
        if (chrom == nullptr || entry->m_pGraphic == nullptr)
            continue;
        GrChrom* graphic = entry->m_pGraphic;
        if (graphic->Points() == nullptr) {
            std::vector<double> x(chrom->values.size());
            for (size_t k = 0; k < x.size(); ++k)
                x[k] = chrom->startTime + chrom->sampleInterval * double(k);
            graphic->Init(std::move(x), chrom->values);
        }
        doc->ShowEntryPeaks(entry);
        graphic->SetHighlight(entry == doc->m_pCurrentEntry);
        if (entry == doc->m_pCurrentEntry)
            currentChrom = chrom;
        if (!m_plot)
            m_plot = std::make_unique<ChromDrawable>();
        m_plot->AddGrob(graphic);
        m_plotted.push_back(graphic);
    }
    if (m_plot) {
        useReviewDrawDef();
        labelCurves();
        m_plot->xAxisTitle = Resources::string(IDS_AXIS_TIME);
        if (currentChrom != nullptr)
            m_plot->yAxisTitle = currentChrom->units;
        m_plot->RecalcDefaultWorld();
        m_plot->SetWorld(m_plot->GetDefaultWorld());
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

void CChromView::labelCurves()
{
    ReviewDoc* doc = review();
    const DrawDef2D* def = m_plot->GetDrawDef();
    m_plot->NumberCurves();
    for (GrChrom* graphic : m_plotted) {
        graphic->information.Empty();
        if (!def->legend || !def->curveLabels)
            continue;
        int index = -1, row = -1;
        if (doc->m_entries.FindByGraphic(graphic, &index) &&
            doc->m_rows2D.FindChrom(doc->m_entries[index]->m_pChromDB, &row))
            graphic->information = ReviewDoc::BuildChromInfoText(doc->m_rows2D[row], def,
                                                                 doc->m_entries[index]->m_pResult, nullptr);
    }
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
