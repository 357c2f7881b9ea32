/*
 * Ties a time marker to a plot by converting between its record's time and a pixel column. A drag
 * runs from BeginDrag, which saves the time, through DragTo, which writes each new time into the
 * record, to EndDrag, which has SetValue accept the time or puts the saved one back. Selection,
 * moves and removal reach the plot as posted messages. The record list owns the records, while a
 * marker holds only a plain pointer to one.
 */
#include "MassAnalysisSpectraMarker.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <review/ReviewDoc.h>
#include <views/DrawDef2D.h>
#include <views/MDC.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotView2D.h>

MassAnalysisSpectraMarkerData*
MassAnalysisSpectraMarkerDatas::Insert(std::unique_ptr<MassAnalysisSpectraMarkerData> record)
{
    const double time = record->time;
    // Looks for a strictly later time, so equal times keep their order of arrival: 2.0 put into
    // 1.0, 2.0, 3.0 lands at index 2, before 3.0.
    const auto at =
        std::find_if(m_records.begin(), m_records.end(), [time](const auto& r) { return r->time > time; });
    return m_records.insert(at, std::move(record))->get();
}

std::unique_ptr<MassAnalysisSpectraMarkerData>
MassAnalysisSpectraMarkerDatas::Take(MassAnalysisSpectraMarkerData* record)
{
    const auto it = std::find_if(m_records.begin(), m_records.end(),
                                 [record](const auto& r) { return r.get() == record; });
    if (it == m_records.end())
        return nullptr;
    std::unique_ptr<MassAnalysisSpectraMarkerData> taken = std::move(*it);
    m_records.erase(it);
    return taken;
}

// Take finds the record by address, so it does not matter that the changed time has broken the
// order. Only the owning pointer moves, so markers that point at the record stay valid; an unknown
// record is ignored.
void MassAnalysisSpectraMarkerDatas::Resort(MassAnalysisSpectraMarkerData* record)
{
    if (std::unique_ptr<MassAnalysisSpectraMarkerData> taken = Take(record))
        Insert(std::move(taken));
}

// Records without spectra share the id -1, so asking for -1 gives the first of them.
MassAnalysisSpectraMarkerData* MassAnalysisSpectraMarkerDatas::FindByExtraction(int extractionId) const
{
    for (const auto& record : m_records)
        if (record->extractionId == extractionId)
            return record.get();
    return nullptr;
}

IMPLEMENT_DYNCREATE(MassAnalysisSpectraMarker, PlotMarkerBox)

BEGIN_MESSAGE_MAP(MassAnalysisSpectraMarker, PlotMarkerBox)
ON_COMMAND(ID_MARKER_REMOVE, &MassAnalysisSpectraMarker::OnRemove)
END_MESSAGE_MAP()

MassAnalysisSpectraMarker::MassAnalysisSpectraMarker()
    : PlotMarkerBox(Direction::Horizontal, kWidth, kHeight, IDR_MARKER_MENU)
{
}
MassAnalysisSpectraMarker::~MassAnalysisSpectraMarker() = default;

BOOL MassAnalysisSpectraMarker::Create(PlotView2D* plot, MassAnalysisSpectraMarkerData* record)
{
    m_record = record;
    if (!CreateBox(plot, true))
        return FALSE;
    // Sized once for the widest time the box can show, so it does not jump while dragged.
    CString widest;
    widest.Format("%6.3f", 300.512);
    FitText(widest);
    UpdatePosition();
    return TRUE;
}

bool MassAnalysisSpectraMarker::RefusesInput() const
{
    return m_record == nullptr || m_record->doc == nullptr || m_record->doc->m_bBusy != 0;
}

// True promises a non-empty area and right > left, so callers can divide by the width and by the
// time span.
bool MassAnalysisSpectraMarker::timeFrame(CRect& area, double& left, double& right) const
{
    const PlotDrawable2D* drawable = m_plot != nullptr ? m_plot->GetDrawable() : nullptr;
    if (drawable == nullptr)
        return false;
    area = drawable->GetPlotArea();
    left = drawable->GetWorld().left;
    right = drawable->GetWorld().right;
    if (drawable->GetDisplayMode() == DrawDef2D::DisplayStacks && drawable->GetStackCount() > 0) {
        area.left = drawable->GetStackRect(0).left;
        area.right = drawable->GetStackRect(0).right;
        left = drawable->GetStackWorld(0).left;
        right = drawable->GetStackWorld(0).right;
    }
    return !area.IsRectEmpty() && right > left;
}

void MassAnalysisSpectraMarker::UpdatePosition()
{
    CRect area;
    double left = 0.0, right = 0.0;
    if (!IsWindow() || m_record == nullptr)
        return;
    if (!timeFrame(area, left, right) || m_record->time < left || m_record->time > right) {
        ShowWindow(SW_HIDE);
        return;
    }
    // Linear from time to pixel: with area.left 50, width 400 and a range of 0 to 10, time 2.5
    // gives 50 + 100 = 150, and a box 60 wide then starts at 120.
    const int x = area.left + int(std::lround((m_record->time - left) / (right - left) * area.Width()));
    MoveWindow(x - BoxWidth() / 2, area.top - BoxHeight(), BoxWidth(), BoxHeight(), TRUE);
    ShowWindow(SW_SHOWNA);
    Invalidate();
}

void MassAnalysisSpectraMarker::DrawLine(CDC* dc) const
{
    const PlotDrawable2D* drawable = m_plot != nullptr ? m_plot->GetDrawable() : nullptr;
    if (dc == nullptr || drawable == nullptr || m_record == nullptr)
        return;
    const DrawDef2D* def = drawable->GetDrawDef();
    const COLORREF colour = m_record->selected != 0 && def != nullptr ? def->highlight : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    const auto line = [&](const CRect& area, const WorldRect& world) {
        // Each stack is tested against its own time range, and one that does not hold the time
        // gets no line.
        if (m_record->time < world.left || m_record->time > world.right)
            return;
        const MDC mdc(dc, area, world);
        const int x = mdc.XToLogical(m_record->time);
        dc->MoveTo(x, area.top);
        dc->LineTo(x, area.bottom);
    };
    if (drawable->GetDisplayMode() == DrawDef2D::DisplayStacks && drawable->GetStackCount() > 0) {
        for (int i = 0; i < drawable->GetStackCount(); ++i)
            line(drawable->GetStackRect(i), drawable->GetStackWorld(i));
    } else {
        line(drawable->GetPlotArea(), drawable->GetWorld());
    }
    // The old pen goes back before `pen` is destroyed, since GDI objects must not be deleted while
    // selected.
    dc->SelectObject(old);
}

void MassAnalysisSpectraMarker::showMoved()
{
    UpdatePosition();
    if (m_plot != nullptr)
        m_plot->Invalidate(FALSE);
}

void MassAnalysisSpectraMarker::Select()
{
    if (!IsWindow() || m_plot == nullptr)
        return;
    BringWindowToTop();
    m_plot->PostMessage(kSelectMessage, 0, reinterpret_cast<LPARAM>(this));
}

bool MassAnalysisSpectraMarker::SetValue(double time)
{
    CRect area;
    double left = 0.0, right = 0.0;
    if (m_record == nullptr || !timeFrame(area, left, right))
        return false;
    if (time < left || time > right) {
        AfxMessageBox(Resources::format(IDS_TIME_OUTSIDE_DATA, left, right), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Compares with the time at the press, not with record->time, which DragTo has already
    // overwritten; a press without a move ends here.
    if (time == m_record->savedTime)
        return true;
    m_record->time = time;
    showMoved();
    // Posted, so the plot handles the move after this call has returned. timeFrame succeeded, so
    // m_plot is not null.
    m_plot->PostMessage(kMovedMessage, 0, reinterpret_cast<LPARAM>(this));
    return true;
}

void MassAnalysisSpectraMarker::BeginDrag(CPoint pressInBox)
{
    if (m_record == nullptr)
        return;
    m_record->savedTime = m_record->time;
    PlotMarkerBox::BeginDrag(pressInBox);
}

void MassAnalysisSpectraMarker::DragTo(int centreX)
{
    CRect area;
    double left = 0.0, right = 0.0;
    if (!m_dragging || m_record == nullptr || !timeFrame(area, left, right))
        return;
    // The inverse of UpdatePosition: with area.left 50, width 400 and a range of 0 to 10, centreX
    // 150 gives 2.5, while 500 gives 11.25 and is held at 10. The cast keeps the division from
    // being an integer one.
    const double time =
        std::clamp(left + double(centreX - area.left) / area.Width() * (right - left), left, right);
    if (time == m_record->time)
        return;
    m_record->time = time;
    showMoved();
}

void MassAnalysisSpectraMarker::EndDrag()
{
    if (!m_dragging || m_record == nullptr)
        return;
    // Cleared first, because SetValue may open a message box, and DragTo must ignore moves that
    // arrive during its message loop.
    m_dragging = false;
    if (!SetValue(m_record->time)) {
        m_record->time = m_record->savedTime;
        showMoved();
    }
}

CString MassAnalysisSpectraMarker::BoxText() const
{
    CString text;
    text.Format("%6.3f", m_record != nullptr ? m_record->time : 0.0);
    return text.Trim();
}

void MassAnalysisSpectraMarker::OnMenuOpening()
{
    m_record->savedTime = m_record->time;
}

void MassAnalysisSpectraMarker::OnRemove()
{
    // Posted rather than sent, so this handler has returned before the plot acts on the marker.
    if (m_plot != nullptr)
        m_plot->PostMessage(kRemoveMessage, 0, reinterpret_cast<LPARAM>(this));
}
