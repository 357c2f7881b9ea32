/*
 * Shows the document's current 3D data through one of three graphics that live as long as the
 * view; attachCurrent picks one, fills it and hands it to the drawable. Document hints then drive
 * the view: an entry change attaches new data, while zoom, time range and contour hints adjust the
 * view box or the definition in place. The definitions belong to the document, and edits made here
 * are announced with UpdateAllViews, naming this view as the sender.
 */
#include "ReviewPlotView3D.h"

#include "Data3DGrid.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/Chrom3D.h>
#include <resources/Resources.h>
#include <resources/common_ids.h>
#include <resources/contour_ids.h>
#include <resources/reviewlayout_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/spectra/PlotLegendPrint.h>
#include <views/Def3D.h>
#include <views/MSChrom3D.h>
#include <views/MSStick3D.h>
#include <views/Wireframe.h>

IMPLEMENT_DYNCREATE(ReviewPlotView3D, PlotView3D)

BEGIN_MESSAGE_MAP(ReviewPlotView3D, PlotView3D)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &ReviewPlotView3D::OnUpdateIdle)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &ReviewPlotView3D::OnUpdateIdle)
END_MESSAGE_MAP()

namespace {

// Marks a zoom entry that is not set; takeZoomWindow leaves the matching view box value alone.
constexpr double kUnsetBox = -50000.0;
constexpr int kBoxZoomIn = 1, kBoxZoomOut = 2, kBoxFullView = 3, kBoxResize = 5, kBoxWindowSet = 7;

} // namespace

ReviewPlotView3D::ReviewPlotView3D()
    : m_wireframe(std::make_unique<Wireframe>()), m_surface(std::make_unique<MSChrom3D>()),
      m_sticks(std::make_unique<MSStick3D>())
{
}

ReviewPlotView3D::~ReviewPlotView3D()
{
    // The drawable still points at one of the member graphics, and members are destroyed before
    // the base class part, so the pointer is cleared first.
    GetDrawable()->SetGrob(nullptr);
}

void ReviewPlotView3D::OnUpdateIdle(CCmdUI* ui)
{
    const ReviewDoc* doc = review();
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
}

ReviewDoc* ReviewPlotView3D::review() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

const Grob3D* ReviewPlotView3D::GetShownGraphic() const
{
    return const_cast<ReviewPlotView3D*>(this)->GetDrawable()->GetGrob();
}

void ReviewPlotView3D::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    ReviewDoc* doc = review();
    if (doc == nullptr)
        return;
    GetDrawable()->title = Resources::string(IDS_PLOT3D_PLOT_TITLE);
    // A 3D plot looks like the contour of its kind.
    const std::pair<DrawDef2D*, DrawDef2D*> pairs[] = {{doc->m_pPda3DDef.get(), doc->m_pPdaContourDef.get()},
                                                       {doc->m_pMs3DDef.get(), doc->m_pMsContourDef.get()}};
    for (const auto& [to, from] : pairs)
        if (auto* def = dynamic_cast<Def3D*>(to); def != nullptr)
            if (const auto* contour = dynamic_cast<const DefContour*>(from))
                def->CopyParams(*contour);
    // The data goes in before the zoom window, so that takeZoomWindow finds the graphic it has to
    // refresh.
    attachCurrent();
    takeZoomWindow();
    MarkForRedraw();
}

void ReviewPlotView3D::attachCurrent()
{
    ReviewDoc* doc = review();
    PlotDrawable3D* plot = GetDrawable();
    // The drawable lets go before the graphics are detached, so it does not point at an emptied
    // one.
    plot->SetGrob(nullptr);
    for (Grob3D* grob : {static_cast<Grob3D*>(m_wireframe.get()), static_cast<Grob3D*>(m_surface.get()),
                         static_cast<Grob3D*>(m_sticks.get())})
        grob->Detach();
    m_data = doc != nullptr ? doc->CurrentData3D() : nullptr;
    if (doc == nullptr)
        return;
    // Data without values counts as none. m_data becomes null, so a later entry hint for the same
    // object attaches again.
    if (m_data == nullptr || m_data->values.empty()) {
        m_data = nullptr;
        plot->label.Empty();
        SetDrawDef(dynamic_cast<Def3D*>(doc->m_pPda3DDef.get()));
        return;
    }
    const bool ms = IsMsData(m_data);
    auto* def = dynamic_cast<Def3D*>(ms ? doc->m_pMs3DDef.get() : doc->m_pPda3DDef.get());
    SetDrawDef(def);
    // PDA data gets the wireframe. MS data gets the surface when its definition has profile set,
    // and the sticks otherwise, also when there is no Def3D.
    Grob3D* graphic = !ms ? static_cast<Grob3D*>(m_wireframe.get())
                      : def != nullptr && def->profile ? static_cast<Grob3D*>(m_surface.get())
                                                       : static_cast<Grob3D*>(m_sticks.get());
    graphic->Attach(GridOf3D(*m_data));
    plot->SetGrob(graphic);
    plot->label = m_data->channel;
    plot->xAxisTitle = Resources::string(IDS_AXIS_TIME);
    plot->yAxisTitle = Resources::string(ms ? IDS_CONTOUR_MASS_AXIS : IDS_CONTOUR_WAVELENGTH_AXIS);
    MarkForRedraw();
}

void ReviewPlotView3D::takeZoomWindow()
{
    const ReviewDoc* doc = review();
    if (doc == nullptr)
        return;
    ViewBox3D box = GetDrawable()->GetViewBox();
    // If only entry 0 is set, say to 2.5, box.v[0] becomes 2.5 and the other values stay as the
    // view had them.
    for (std::size_t i = 0; i < box.v.size(); ++i)
        if (doc->m_zoom[i] != kUnsetBox)
            box.v[i] = doc->m_zoom[i];
    GetDrawable()->SetViewBox(box);
    if (Grob3D* graphic = GetDrawable()->GetGrob())
        graphic->SetRefresh();
    MarkForRedraw();
}

void ReviewPlotView3D::followChromRange()
{
    ReviewDoc* doc = review();
    Def3D* def = GetDrawDef();
    if (doc == nullptr || def == nullptr || !doc->m_pChromDef)
        return;
    // The chromatogram's own times, without the offset its entries are shown under.
    const DrawDef2D& chrom = *doc->m_pChromDef;
    // The chromatogram's y limits are signal heights, which the 3D plot draws along z. The
    // wavelength or mass limits on y have no counterpart there and stay as they are.
    def->xMin = chrom.xMin;
    def->xMax = chrom.xMax;
    def->zMin = chrom.yMin;
    def->zMax = chrom.yMax;
    ViewBox3D box = GetDrawable()->GetViewBox();
    box.v[0] = def->xMin;
    box.v[2] = def->xMax;
    box.v[4] = def->zMin;
    box.v[5] = def->zMax;
    GetDrawable()->SetViewBox(box);
    MarkForRedraw();
}

void ReviewPlotView3D::takeContourDefinition(const DrawDef2D& from)
{
    Def3D* def = GetDrawDef();
    if (def == nullptr)
        return;
    def->xMin = from.xMin;
    def->xMax = from.xMax;
    def->yMin = from.yMin;
    def->yMax = from.yMax;
    if (const auto* contour = dynamic_cast<const DefContour*>(&from))
        def->CopyParams(*contour);
    MarkForRedraw();
}

void ReviewPlotView3D::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = review();
    if (doc == nullptr)
        return;
    if (auto* zoom = reviewhint::kZoom.Read(lHint, pHint)) {
        // ResetView has already changed this view's own box by the time it announces the zoom.
        if (pSender == this)
            return;
        const int reason = zoom->value;
        // A full view is reset through the base class. The override would clear m_zoom and notify
        // the other views again, and they would answer in turn.
        if (reason == kBoxFullView)
            PlotView3D::ResetView();
        else if (reason == kBoxZoomIn || reason == kBoxZoomOut || reason == kBoxResize ||
                 reason == kBoxWindowSet)
            takeZoomWindow();
    } else if (reviewhint::kCurrentEntry.Read(lHint, pHint) != nullptr) {
        // Entries of the same data change nothing here.
        if (doc->CurrentData3D() != m_data)
            attachCurrent();
    } else if (lHint == reviewhint::kDefinitionsRead || lHint == reviewhint::kSmoothingProcessed) {
        // The data object can be the same here while its values or its definition have changed, so
        // there is no comparison with m_data.
        attachCurrent();
    } else if (lHint == reviewhint::kChromTimeRange) {
        followChromRange();
    } else if (auto* contour = reviewhint::kContourDefinition.Read(lHint, pHint)) {
        if (contour->value != nullptr)
            takeContourDefinition(*contour->value);
    }
}

void ReviewPlotView3D::PropertiesUpdate()
{
    ReviewDoc* doc = review();
    Def3D* def = GetDrawDef();
    MarkForRedraw();
    if (doc == nullptr || def == nullptr)
        return;
    if (m_data != nullptr && IsMsData(m_data)) {
        Grob3D* wanted = def->profile ? static_cast<Grob3D*>(m_surface.get()) : static_cast<Grob3D*>(m_sticks.get());
        // With m_data set, attachCurrent has given the drawable a graphic, so GetGrob can be
        // dereferenced below.
        if (GetDrawable()->GetGrob() != wanted) {
            GetDrawable()->GetGrob()->Detach();
            wanted->Attach(GridOf3D(*m_data));
            GetDrawable()->SetGrob(wanted);
        }
    }
    // Sent even when the graphic stayed the same, since other values of the definition may have
    // been edited.
    doc->UpdateAllViews(this, reviewhint::kPlot3DDefinition, static_cast<DrawDef2D*>(def));
}

void ReviewPlotView3D::ResetView()
{
    PlotView3D::ResetView();
    if (ReviewDoc* doc = review()) {
        // Cleared before the hint goes out, so that views reading m_zoom in response find no old
        // window.
        doc->m_zoom.fill(kUnsetBox);
        doc->UpdateAllViews(this, reviewhint::kZoom, kBoxFullView);
    }
}

void ReviewPlotView3D::OnPrint(CDC* dc, CPrintInfo* info)
{
    ReviewDoc* doc = review();
    std::vector<CString> lines;
    if (doc != nullptr && m_data != nullptr && GetDrawDef() != nullptr && !GetDrawDef()->infoFields.empty())
        lines.push_back(doc->BuildChromInfoTextWithSampleInfo(m_data, GetDrawDef(), nullptr, nullptr));
    // The legend goes first, because PrintInto takes the result of printing it. Without data or
    // info fields the list of lines is empty, but the call is still made.
    PrintInto(dc, PrintLegendLines(dc, info->m_rectDraw, GetDrawDef(), lines));
}
