/*
 * Shows the colour levels of the review's current 3D data as text lines or as a colour scale, and
 * keeps them in step with the document. A rebuild works out the levels from the contour's
 * definition and hands them to both legend objects; the style step then leaves one of the two in
 * the plot, and the layout step fits the scroll bar to the text form. The flag m_shown links these
 * steps: without it, styling, layout and text scrolling have no legend to act on. The view owns
 * both legend objects, so each removal from the plot has to release the pointer it gets back.
 */
#include "CLegendView.h"

#include "Data3DGrid.h"

#include <framework/ui/drawing/CFont.h>
#include <framework/ui/windows/CPaintDC.h>
#include <framework/ui/windows/CMenu.h>
#include <model/data/Chrom3D.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <views/Contour.h>
#include <views/DefContour.h>
#include <views/GrLegend.h>
#include <views/GrLevelScale.h>
#include <views/MSContour.h>
#include <views/PlotDrawable2D.h>

IMPLEMENT_DYNCREATE(CLegendView, PlotView2D)

namespace {

// The legend fills its pane: no axes, no legend of graphic titles.
constexpr unsigned kPlainPlot = PlotDrawable2D::FeatureAxes | PlotDrawable2D::FeatureLegendMask;

// PDA data need two spectra to span a time, MS data one.
bool legendDataReadable(const Chrom3D& data)
{
    const std::size_t least = IsMsData(&data) ? 1 : 2;
    // Three spectra of 100 wavelengths need at least 300 values. The cast makes the product a
    // std::size_t, so a large data set does not overflow an int here.
    return data.wavelengthCount >= 1 && data.SpectrumCount() >= least &&
           data.values.size() >= data.SpectrumCount() * std::size_t(data.wavelengthCount);
}

} // namespace

CLegendView::CLegendView() : m_text(std::make_unique<GrLegend>()), m_scale(std::make_unique<GrLevelScale>()) {}

CLegendView::~CLegendView()
{
    // The plot owns what it holds; the two legends are this view's.
    if (PlotDrawable2D* plot = GetDrawable()) {
        // RemoveGrob hands back an owning pointer; release() drops that ownership, since otherwise
        // the object would be deleted here and once more by m_text or m_scale.
        for (Grob* grob : {static_cast<Grob*>(m_text.get()), static_cast<Grob*>(m_scale.get())})
            for (int i = 0; i < plot->GetGrobCount(); ++i)
                if (plot->GetGrob(i) == grob)
                    plot->RemoveGrob(grob, false).release();
    }
}

ReviewDoc* CLegendView::review() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

DefContour* CLegendView::definition() const
{
    // The same legend definition serves PDA and MS data; rebuild fills it from whichever contour
    // applies. Null when there is no document or the definition is of another type, so callers
    // test it.
    const ReviewDoc* doc = review();
    return doc != nullptr ? dynamic_cast<DefContour*>(doc->m_pPdaLegendDef.get()) : nullptr;
}

void CLegendView::OnInitialUpdate()
{
    PlotView2D::OnInitialUpdate();
    // The first build takes over the contour's style; later ones pass true so that a style the
    // user switched to survives.
    rebuild(false);
}

void CLegendView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    // The hints' payloads are tested for presence only, because rebuild reads everything it needs
    // from the document.
    if (reviewhint::kCurrentEntry.Read(lHint, pHint) != nullptr || lHint == reviewhint::kDefinitionsRead ||
        reviewhint::kContourDefinition.Read(lHint, pHint) != nullptr ||
        reviewhint::kPlot3DDefinition.Read(lHint, pHint) != nullptr || lHint == reviewhint::kSmoothingProcessed)
        rebuild(true);
}

void CLegendView::rebuild(bool keepStyle)
{
    PlotDrawable2D* plot = GetDrawable();
    ReviewDoc* doc = review();
    if (plot == nullptr || doc == nullptr)
        return;
    // Runs backwards because each removal shifts the objects behind it down by one.
    for (int i = plot->GetGrobCount() - 1; i >= 0; --i)
        if (plot->GetGrob(i) == m_text.get() || plot->GetGrob(i) == m_scale.get())
            plot->RemoveGrob(plot->GetGrob(i), false).release();
    m_shown = false;
    DefContour* def = definition();
    const Chrom3D* data = doc->CurrentData3D();
    const bool ms = data != nullptr && IsMsData(data);
    const auto* source = dynamic_cast<const DefContour*>(ms ? doc->m_pMsContourDef.get() : doc->m_pPdaContourDef.get());
    if (def != nullptr && source != nullptr && data != nullptr) {
        // Saved first, because the assignment below overwrites the whole definition, style
        // included.
        const int style = def->legendStyle;
        *def = *source;
        if (keepStyle)
            def->legendStyle = style;
        // The copy also brought the contour's axis limits, which do not describe the legend's own
        // extent.
        def->xMin = def->xMax = def->yMin = def->yMax = DrawDef2D::kAutomatic;
        plot->title = data->channel;
        // Unreadable data show no legend rather than the levels of data no longer there.
        if (legendDataReadable(*data)) {
            std::unique_ptr<Contour> levels = ms ? std::make_unique<MSContour>() : std::make_unique<Contour>();
            levels->Attach(GridOf3D(*data));
            std::vector<double> bounds = levels->LevelBounds(def);
            // Neighbouring bounds enclose one level, so five bounds give four levels with indexes
            // 0 to 3.
            const int count = int(bounds.size()) - 1;
            std::vector<COLORREF> colours;
            std::vector<GrLegend::Line> lines;
            // Walking down puts the highest level on the first text line, while inserting at the
            // front turns the colours back to ascending order, so that colour i belongs to the
            // level starting at bounds[i].
            for (int i = count - 1; i >= 0; --i) {
                colours.insert(colours.begin(), Contour::LevelColour(i, count));
                lines.push_back({GrLevelScale::BoundText(bounds[std::size_t(i)]), -1, long(Contour::LevelColour(i, count))});
            }
            // One more line covers everything under the lowest bound, so four levels make five
            // lines.
            lines.push_back({Resources::format(IDS_LEGEND_BELOW_LOWEST, GrLevelScale::BoundText(bounds.front()).GetString()),
                             -1, long(def->background)});
            m_text->SetLines(std::move(lines));
            m_text->SetDrawDef(def);
            // Moves the bounds away, so this has to follow the last use of them for the text
            // lines.
            m_scale->SetLevels(std::move(bounds), std::move(colours));
            SetDrawDef(def, 0);
            // Set before applyStyle, which returns at once while nothing is shown.
            m_shown = true;
            applyStyle();
        }
    }
    // applyStyle did not run in this case, so the scroll bar of an earlier text legend is hidden
    // here.
    if (!m_shown)
        layoutText(true);
    Redraw();
}

void CLegendView::applyStyle()
{
    PlotDrawable2D* plot = GetDrawable();
    const DefContour* def = definition();
    if (!m_shown || plot == nullptr || def == nullptr)
        return;
    // Any style other than LegendText gets the colour scale.
    const bool text = def->legendStyle == DefContour::LegendText;
    Grob* wanted = text ? static_cast<Grob*>(m_text.get()) : m_scale.get();
    Grob* other = text ? static_cast<Grob*>(m_scale.get()) : m_text.get();
    for (int i = plot->GetGrobCount() - 1; i >= 0; --i)
        if (plot->GetGrob(i) == other)
            plot->RemoveGrob(other, false).release();
    bool held = false;
    // Guards against adding the same object twice when the wanted legend is already in the plot.
    for (int i = 0; i < plot->GetGrobCount(); ++i)
        held = held || plot->GetGrob(i) == wanted;
    if (!held)
        plot->AddGrob(wanted);
    plot->SubtractFeature(kPlainPlot);
    plot->RecalcDefaultWorld();
    layoutText(true);
}

int CLegendView::textHeight()
{
    const DrawDef2D* def = definition();
    CClientDC dc(this);
    CFont font;
    // Without a font of its own the legend is measured in the DC's current font. The result is at
    // least 1, so the layout never receives a zero line height.
    if (def == nullptr || !def->CreateFont(DrawDef2D::FontLegend, font))
        return std::max(1, int(dc.GetTextExtent("X").cy));
    CFont* old = dc.SelectObject(&font);
    const int height = std::max(1, int(dc.GetTextExtent("X").cy));
    // The font is destroyed before dc, so it must not still be selected at that point.
    dc.SelectObject(old);
    return height;
}

void CLegendView::layoutText(bool reset)
{
    const DefContour* def = definition();
    if (!m_shown || def == nullptr || def->legendStyle != DefContour::LegendText || GetDrawable() == nullptr) {
        // The colour scale and an empty pane do not scroll, so the state is parked and the bar
        // hidden.
        m_scroll.Park();
        ShowScrollBar(SB_VERT, FALSE);
        return;
    }
    const int lineCount = int(m_text->GetLines().size());
    m_scroll.Layout(lineCount, GetDrawable()->GetPlotArea().Height(), textHeight(), reset);
    m_text->SetTextStartLine(m_scroll.FirstLine());
    m_text->SetNumTextLines(m_scroll.page);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    info.nMin = m_scroll.minimum;
    info.nMax = m_scroll.maximum;
    info.nPage = UINT(m_scroll.page);
    info.nPos = m_scroll.position;
    SetScrollInfo(SB_VERT, &info, FALSE);
}

void CLegendView::OnSize(UINT type, int cx, int cy)
{
    PlotView2D::OnSize(type, cx, cy);
    // A minimised window reports a zero size; the last layout is kept then.
    if (GetDrawable() == nullptr || cx <= 0 || cy <= 0)
        return;
    GetDrawable()->SetBoundingRect(CRect(0, 0, cx, cy));
    // The plot area follows the bounding rectangle only once laid out.
    GetDrawable()->SaveBitmap();
    // Passing false keeps the reader's place in the list, whereas a new set of levels starts at
    // the first line.
    layoutText(false);
    Redraw();
}

void CLegendView::OnVScroll(UINT code, int pos)
{
    const DefContour* def = definition();
    if (!m_shown || def == nullptr || def->legendStyle != DefContour::LegendText)
        return PlotView2D::OnVScroll(code, pos);
    // False means that nothing moved, so neither the bar nor the text needs an update.
    if (!m_scroll.Scroll(code, pos))
        return;
    SetScrollPos(SB_VERT, m_scroll.position, TRUE);
    m_text->SetTextStartLine(m_scroll.FirstLine());
    Redraw();
}

void CLegendView::OnLButtonDblClk(UINT flags, CPoint point)
{
    PlotView2D::OnLButtonDblClk(flags, point);
    FullView();
}

void CLegendView::ToggleStyle()
{
    DefContour* def = definition();
    if (def == nullptr)
        return;
    // A style that is neither of the two stays as it is.
    if (def->legendStyle == DefContour::LegendText)
        def->legendStyle = DefContour::LegendPlot;
    else if (def->legendStyle == DefContour::LegendPlot)
        def->legendStyle = DefContour::LegendText;
    SetDrawDef(def, 1);
    applyStyle();
    if (def->legendStyle == DefContour::LegendPlot)
        FullView();
    Invalidate(TRUE);
}

int CLegendView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    const ReviewDoc* doc = review();
    if (doc == nullptr || doc->m_bBusy != 0 || doc->m_pCurrentEntry == nullptr)
        return -1;
    const DefContour* def = definition();
    const bool text = def != nullptr && def->legendStyle == DefContour::LegendText;
    menu.DeleteMenu(ID_PLOT_PROPERTIES, MF_BYCOMMAND);
    // Goes in at the top, checked while the text form is on and greyed without a definition; the
    // separator then takes position 1, above the plot's own items.
    menu.InsertMenu(0, MF_BYPOSITION | MF_STRING | (text ? MF_CHECKED : 0) | (def != nullptr ? 0 : MF_GRAYED),
                    ID_LEGEND_TEXT, Resources::string(IDS_LEGEND_TEXT_ITEM));
    menu.InsertMenu(1, MF_BYPOSITION | MF_SEPARATOR);
    const int chosen = PlotView2D::ExecutePopupMenu(screenPoint, menu);
    if (chosen != int(ID_LEGEND_TEXT))
        return chosen;
    // The choice is dealt with here, so the caller gets -1, the same answer as when no menu was
    // shown.
    ToggleStyle();
    return -1;
}
