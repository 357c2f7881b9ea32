/*
 * Handles what the plots of calibration points have in common: following document hints, sharing
 * the selected point, changing points and printing. Subclasses build the graphic and map its
 * points to curve indices; this class checks those indices against the shown curve before using
 * them. A pick is selected here first and then sent to the other views, while a change to a point
 * ends in a refit. For printing, the legend text is made once at the start, drawn with the page
 * and dropped at the end.
 */
#include "CalibPointPlotView.h"

#include "CalibCurveFigures.h"
#include "CalibPointMenu.h"
#include "CalibWindowState.h"

#include <framework/ui/drawing/CPrintInfo.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/Calib.h>
#include <resources/calibwindow_ids.h>
#include <resources/common_ids.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/spectra/PlotLegendPrint.h>
#include <views/GrCalCurve.h>
#include <views/PlotDrawable2D.h>

IMPLEMENT_DYNAMIC(CalibPointPlotView, PlotView2D)

BEGIN_MESSAGE_MAP(CalibPointPlotView, PlotView2D)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CalibPointPlotView::OnUpdatePrint)
ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CalibPointPlotView::OnUpdatePrint)
END_MESSAGE_MAP()

ReviewDoc* CalibPointPlotView::document() const
{
    return dynamic_cast<ReviewDoc*>(GetDocument());
}

CalCurve* CalibPointPlotView::shownCurve(ReviewDoc& doc) const
{
    return calibwindow::CurrentCurve(doc);
}

void CalibPointPlotView::OnInitialUpdate()
{
    // The base view is initialised before the graphic is built on it.
    PlotView2D::OnInitialUpdate();
    rebuildGraphic();
}

void CalibPointPlotView::OnUpdate(CView* pSender, uint32_t lHint, CObject* pHint)
{
    ReviewDoc* doc = document();
    if (doc == nullptr)
        return;
    // A hint that carries a curve matters only if that curve is the current one; a curve hint
    // without one falls through to the next branch and always rebuilds.
    if (auto* curve = reviewhint::kCurve.Read(lHint, pHint)) {
        if (curve->value == doc->m_pCurve)
            rebuildGraphic();
    } else if (lHint == reviewhint::kCurve || lHint == reviewhint::kCalibration) {
        rebuildGraphic();
    } else if (lHint == reviewhint::kDefinitionsRead) {
        applyPlotDefinition();
        Redraw();
    } else if (lHint == reviewhint::kCalPointSelected && pSender != this && m_graphic != nullptr) {
        // The sender has already selected the point itself. The others find it by address among
        // the curve's points, so the pointer must still refer to an element of that vector;
        // without a match the index stays -1 and the selection is cleared.
        const auto* point = reviewhint::kCalPointSelected.Read(lHint, pHint);
        int index = -1;
        if (const CalCurve* curve = shownCurve(*doc); curve != nullptr && point != nullptr)
            for (std::size_t i = 0; i < curve->points.size(); ++i)
                if (&curve->points[i] == point->value)
                    index = int(i);
        selectPoint(index);
        Redraw();
    }
}

void CalibPointPlotView::GrobPicked(Grob* grob)
{
    ReviewDoc* doc = document();
    if (doc == nullptr || m_graphic == nullptr || grob != m_graphic)
        return;
    const CalCurve* curve = shownCurve(*doc);
    const int index = pickedPoint();
    if (curve == nullptr || index < 0 || index >= int(curve->points.size()))
        return;
    // Selects locally before telling the others, because OnUpdate ignores a selection hint this
    // view sent itself.
    selectPoint(index);
    Redraw();
    doc->UpdateAllViews(this, reviewhint::kCalPointSelected, &curve->points[std::size_t(index)]);
}

int CalibPointPlotView::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    CPoint client = screenPoint;
    ScreenToClient(&client);
    PlotDrawable2D* plot = GetDrawable();
    const Grob* picked = plot != nullptr ? plot->PickGrob(nullptr, client) : nullptr;
    ReviewDoc* doc = document();
    CalCurve* curve = doc != nullptr ? shownCurve(*doc) : nullptr;
    // The index is asked for only if the hit test found this view's graphic; any other spot gets
    // the plain plot menu below.
    const int index = picked != nullptr && picked == m_graphic ? pickedPoint() : -1;
    if (curve == nullptr || index < 0 || index >= int(curve->points.size()))
        return PlotView2D::ExecutePopupMenu(screenPoint, menu);
    const int chosen =
        calibwindow::TrackPointMenu(*this, screenPoint, includeFlag(curve->points[std::size_t(index)]) != 0);
    if (chosen == int(ID_CALIB_POINT_INCLUDE) || chosen == int(ID_CALIB_POINT_DELETE)) {
        ExecutePointCommand(UINT(chosen), index);
        // The command has been dealt with here, so -1 goes back in place of its id; 0 and the
        // plot's own commands are returned as they are.
        return -1;
    }
    return chosen;
}

// The right to edit is tested here as well as in the menu, since this method is public and can be
// called without it. An unknown command returns before the refit, so the fit runs only after a
// change.
bool CalibPointPlotView::ExecutePointCommand(UINT command, int index)
{
    ReviewDoc* doc = document();
    CalCurve* curve = doc != nullptr ? shownCurve(*doc) : nullptr;
    if (curve == nullptr || index < 0 || index >= int(curve->points.size()) || !calibwindow::MayEditPoints())
        return false;
    if (command == ID_CALIB_POINT_INCLUDE) {
        int& flag = includeFlag(curve->points[std::size_t(index)]);
        flag = flag != 0 ? 0 : 1;
    } else if (command == ID_CALIB_POINT_DELETE) {
        // Erasing moves the later points down by one: after point 2 is deleted, the former point 3
        // is point 2. Pointers to the erased point and those after it are no longer valid.
        curve->points.erase(curve->points.begin() + index);
        // The selection is cleared because its old index could now stand for the following point.
        if (m_graphic != nullptr)
            m_graphic->SetSelectedPoint(-1);
    } else {
        return false;
    }
    calibwindow::RefitCurrentCurve(*doc, nullptr);
    return true;
}

void CalibPointPlotView::OnUpdatePrint(CCmdUI* ui)
{
    const ReviewDoc* doc = document();
    // Printing is greyed out while the document is busy or when there is none.
    ui->Enable(doc != nullptr && doc->m_bBusy == 0);
}

BOOL CalibPointPlotView::OnPreparePrinting(CPrintInfo* info)
{
    // The one-page range is set before the base class prepares the job, so that it finds the range
    // in place.
    info->SetMinPage(1);
    info->SetMaxPage(1);
    return PlotView2D::OnPreparePrinting(info);
}

void CalibPointPlotView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // Emptied first, so a job without a curve or method cannot carry over an earlier legend.
    m_printLegend.Empty();
    ReviewDoc* doc = document();
    const CalCurve* curve = doc != nullptr ? shownCurve(*doc) : nullptr;
    if (curve != nullptr && doc->m_pProcMeth != nullptr) {
        const CalCurveLC figures = calibwindow::CurveFigures(*curve, *doc->m_pProcMeth);
        m_printLegend = ReviewDoc::BuildCalibInfoText(GetDrawDef(), doc->m_pCalib, &figures);
    }
    PlotView2D::OnBeginPrinting(dc, info);
}

void CalibPointPlotView::OnPrint(CDC* dc, CPrintInfo* info)
{
    std::vector<PlotLegendLine> lines;
    if (!m_printLegend.IsEmpty())
        lines.push_back({m_printLegend, PlotLegendLine::kNoPen});
    // The title and legend are drawn first; that call's result is then the area the plot is
    // printed into. With an empty legend the list has no lines, but the title is still passed.
    PrintInto(dc, PrintTitleAndLegend(dc, info->m_rectDraw, GetDrawDef(), printTitle(), lines));
}

void CalibPointPlotView::OnEndPrinting(CDC* dc, CPrintInfo* info)
{
    m_printLegend.Empty();
    PlotView2D::OnEndPrinting(dc, info);
}
