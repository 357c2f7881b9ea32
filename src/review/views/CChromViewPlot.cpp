// What the chromatogram view draws: every entry's chromatogram over one time axis, the current one
// highlighted. The graphics stay the entries'; the plot is only lent them.
#include "CChromView.h"
#include "SpectraMarkerLines.h"

#include <algorithm>
#include <model/data/Chrom2D.h>
#include <resources/Resources.h>
#include <resources/reviewlayout_ids.h>
#include <review/ChromCurve.h>
#include <review/ReviewDoc.h>
#include <review/RvData.h>
#include <views/DrawDef2D.h>
#include <views/GrChrom.h>
#include <views/PlotProperties.h>

void CChromView::OnDraw(CDC* pDC)
{
    useReviewDrawDef(); // the document makes its definitions anew at each log-on
    // The entries' graphics change under the document's hands (peaks, selection, visibility) and many
    // places only repaint the view: the plot is drawn afresh rather than from a picture that may be old.
    GetPlot()->SetRedraw();
    PlotView2D::OnDraw(pDC);
    if (!pDC->IsPrinting()) {
        drawComponents(pDC);
        drawNaming(pDC);
        drawEvents(pDC);
        if (const ReviewDoc* doc = review())
            DrawSpectraMarkers(pDC, *GetPlot(), *doc);
    }
}

GrChrom* CChromView::graphicOf(const RvData& entry) const
{
    return entry.m_pGraphic;
}

DrawDef2D* CChromView::reviewDrawDef() const
{
    ReviewDoc* doc = review();
    return doc != nullptr ? doc->m_pChromDef.get() : nullptr;
}

void CChromView::forEachChromView(const std::function<void(CChromView&)>& act)
{
    ReviewDoc* doc = review();
    if (doc == nullptr)
        return act(*this);
    POSITION pos = doc->GetFirstViewPosition();
    while (pos != nullptr)
        if (auto* view = dynamic_cast<CChromView*>(doc->GetNextView(pos)))
            act(*view);
}

void CChromView::withdrawFromViews(const GrChrom* gone)
{
    forEachChromView([gone](CChromView& view) { view.unplot(gone); });
}

void CChromView::unplot(const GrChrom* gone)
{
    const auto it = std::find(m_plotted.begin(), m_plotted.end(), gone);
    if (it == m_plotted.end())
        return;
    GetPlot()->RemoveGrob(*it, false).release();
    m_plotted.erase(it);
}

void CChromView::unplotAll()
{
    for (GrChrom* graphic : m_plotted)
        GetPlot()->RemoveGrob(graphic, false).release();
    m_plotted.clear();
}

void CChromView::plotEntries(const RvData* leaving)
{
    unplotAll();
    ReviewDoc* doc = review();
    if (doc == nullptr)
        return;
    const Chrom2D* currentChrom = nullptr;
    for (int i = 0; i < doc->m_entries.GetSize(); ++i) {
        RvData* entry = doc->m_entries[i];
        auto* chrom = dynamic_cast<Chrom2D*>(entry->m_pChromDB);
        GrChrom* graphic = graphicOf(*entry);
        if (entry == leaving || chrom == nullptr || graphic == nullptr)
            continue;
        if (graphic->Points() == nullptr)
            graphic->Init(ChromCurve(*chrom));
        doc->ShowEntryPeaks(entry);
        graphic->SetHighlight(entry == doc->m_pCurrentEntry);
        if (entry == doc->m_pCurrentEntry)
            currentChrom = chrom;
        GetPlot()->AddGrob(graphic);
        m_plotted.push_back(graphic);
    }
    useReviewDrawDef();
    labelCurves();
    GetPlot()->xAxisTitle = Resources::string(IDS_AXIS_TIME);
    if (currentChrom != nullptr)
        GetPlot()->yAxisTitle = currentChrom->units;
    GetPlot()->RecalcDefaultWorld();
    if (!GetPlot()->IsZoomed())
        GetPlot()->SetWorld(GetPlot()->GetDefaultWorld());
    Redraw();
}

void CChromView::labelCurves()
{
    ReviewDoc* doc = review();
    const DrawDef2D* def = GetPlot()->GetDrawDef();
    GetPlot()->NumberCurves();
    for (GrChrom* graphic : m_plotted) {
        graphic->information.Empty();
        if (!def->legend || !def->curveLabels)
            continue;
        int row = -1;
        RvData* entry = nullptr;
        for (int i = 0; i < doc->m_entries.GetSize() && entry == nullptr; ++i)
            if (graphicOf(*doc->m_entries[i]) == graphic)
                entry = doc->m_entries[i];
        if (entry != nullptr && doc->m_rows2D.FindChrom(entry->m_pChromDB, &row))
            graphic->information =
                ReviewDoc::BuildChromInfoText(doc->m_rows2D[row], def, entry->m_pResult, nullptr);
    }
}

void CChromView::useReviewDrawDef()
{
    DrawDef2D* def = reviewDrawDef();
    if (GetDrawDef() == def)
        return;
    // Without the document's definition (logged off) the drawable draws with its own.
    SetDrawDef(def);
    GetPlot()->RecalcDefaultWorld();
    GetPlot()->SetWorld(GetPlot()->GetDefaultWorld());
}

void CChromView::OnPlotProperties()
{
    DrawDef2D* def = reviewDrawDef();
    if (def == nullptr)
        return;
    PlotProperties sheet(*def, this);
    if (sheet.DoModal() != IDOK)
        return;
    // Only the members the dialog edits: the definition's own class keeps the rest.
    static_cast<DrawDef2D&>(*def) = sheet.GetEdited();
    SetDrawDef(def, 1);
    labelCurves();
    GetPlot()->RecalcDefaultWorld();
    GetPlot()->SetWorld(GetPlot()->GetDefaultWorld());
    Redraw();
}
