/*
 * Keeps a marker's time in step with its box, the two plots and the review. Typed and stepped
 * times go through SetValue, drags through BeginDrag, DragTo and EndDrag; both ways store the new
 * time, redraw with showMoved and then tell the views through the document. `time` lies on the
 * data's own axis, while plots, box and user input work with time + offset. m_saved holds the time
 * that EndDrag goes back to when a move is refused.
 */
#include "SpectraMarker.h"

#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom3DMS.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <resources/reviewspectra_ids.h>
#include <views/MDC.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotView2D.h>

IMPLEMENT_DYNCREATE(SpectraMarker, PlotMarkerBox)

BEGIN_MESSAGE_MAP(SpectraMarker, PlotMarkerBox)
ON_WM_LBUTTONDBLCLK()
ON_COMMAND(ID_MARKER_REMOVE, &SpectraMarker::OnRemove)
ON_COMMAND(ID_MARKER_EDIT, &SpectraMarker::OnEdit)
END_MESSAGE_MAP()

namespace {

// A scan index whose fraction lies this close above one half still counts as the earlier scan.
constexpr double kTieTolerance = 1e-9;

MDC spectraPlotMDC(const PlotView2D& plot)
{
    // Dereferenced unchecked, so callers first make sure that the plot has a drawable. The mapping
    // is built anew for each use and so follows zooming and resizing.
    const PlotDrawable2D& drawable = *plot.GetDrawable();
    return MDC(nullptr, drawable.GetPlotArea(), drawable.GetWorld());
}

} // namespace

SpectraMarker::SpectraMarker() : PlotMarkerBox(Direction::Horizontal, kWidth, kHeight, IDR_MARKER_MENU) {}

SpectraMarker::SpectraMarker(double dataTime, double offsetShown, ReviewDoc* doc) : SpectraMarker()
{
    m_doc = doc;
    time = m_saved = dataTime;
    offset = offsetShown;
}

SpectraMarker::~SpectraMarker() = default;

BOOL SpectraMarker::Create(PlotView2D* plot)
{
    // A second call on an existing box only places it again.
    if (!IsWindow()) {
        if (!CreateBox(plot, true))
            return FALSE;
        CString widest;
        // The sample has three digits before the point, so the box has room for such times.
        widest.Format("%6.3f", 300.512);
        FitText(widest);
    }
    UpdatePosition();
    return TRUE;
}

bool SpectraMarker::RefusesInput() const
{
    return m_doc == nullptr || m_doc->m_bBusy != 0;
}

bool SpectraMarker::MenuAllowed()
{
    return m_doc->ViewsAgree(reviewhint::kCommitTableEdits);
}

Chrom3D* SpectraMarker::data() const
{
    return m_doc != nullptr ? m_doc->CurrentData3D() : nullptr;
}

bool SpectraMarker::isMass() const
{
    // Without data the cast gives null, so a missing data set does not count as MS.
    return dynamic_cast<const Chrom3DMS*>(data()) != nullptr;
}

bool SpectraMarker::insideData(double shownTime) const
{
    // Both ends count as inside. Data from 0 to 10 minutes with an offset of 0.5 accepts shown
    // times from 0.5 to 10.5.
    const Chrom3D* d = data();
    return d != nullptr && d->SpectrumCount() > 0 && shownTime >= d->startTime + offset &&
           shownTime <= d->TimeLast() + offset;
}

void SpectraMarker::tellOutside() const
{
    const Chrom3D* d = data();
    const double first = d != nullptr ? d->startTime + offset : 0.0;
    const double last = d != nullptr ? d->TimeLast() + offset : 0.0;
    AfxMessageBox(Resources::format(IDS_TIME_OUTSIDE_DATA, first, last), MB_OK | MB_ICONEXCLAMATION);
}

CString SpectraMarker::ValueText() const
{
    CString text;
    // The format pads short times to six characters, so 1.5 becomes " 1.500"; the trim removes the
    // blank.
    text.Format("%6.3f", ShownTime());
    return text.Trim();
}

void SpectraMarker::UpdatePosition()
{
    if (!IsWindow() || m_plot == nullptr || m_plot->GetDrawable() == nullptr)
        return;
    const MDC mdc = spectraPlotMDC(*m_plot);
    const double at = ShownTime();
    // An empty plot area gives no usable scale, so the box is hidden then too.
    if (mdc.GetPlotArea().IsRectEmpty() || at < mdc.GetWorld().left || at > mdc.GetWorld().right) {
        ShowWindow(SW_HIDE);
        return;
    }
    const int x = mdc.XToLogical(at);
    MoveWindow(x - BoxWidth() / 2, m_plot->GetDrawable()->GetBoundingRect().bottom + 2, BoxWidth(),
               BoxHeight(), TRUE);
    // Shown without being activated, so a move does not take the focus from another window.
    ShowWindow(SW_SHOWNA);
    Invalidate();
}

void SpectraMarker::showMoved()
{
    UpdatePosition();
    if (IsWindow() && m_plot != nullptr)
        m_plot->Invalidate(FALSE);
    if (CWnd* second = m_second.get(); second != nullptr && second->IsWindow())
        second->Invalidate(FALSE);
}

void SpectraMarker::Select()
{
    // Comes before the check below, so a marker that is already current is still raised above
    // overlapping boxes.
    if (IsWindow())
        BringWindowToTop();
    if (m_doc == nullptr || m_doc->m_pCurrentSpectraMarker == this)
        return;
    // The old marker's flag is cleared before showMoved redraws the plots, so the redraw already
    // sees the new state of both.
    if (SpectraMarker* before = m_doc->m_pCurrentSpectraMarker)
        before->active = 0;
    active = 1;
    m_doc->m_pCurrentSpectraMarker = this;
    showMoved();
}

void SpectraMarker::announceMove()
{
    // Needs m_doc. SetValue and EndDrag test it themselves, and DragTo has it because data() gives
    // null without a document.
    CWaitCursor wait;
    m_doc->UpdateAllViews(nullptr, reviewhint::kSpectraMarkerMoved, this);
}

bool SpectraMarker::massSpectrumWanted() const
{
    if (!isMass())
        return true;
    // A new MS spectrum at every step of a drag is costly: a view that shows MS spectra has to want it.
    reviewhint::Query answer(0);
    // UpdateAllViews skips the view passed as sender, here the contour plot. The answer starts at
    // 0, so it means no unless some view changes it.
    m_doc->UpdateAllViews(IsWindow() ? dynamic_cast<CView*>(m_plot) : nullptr,
                          reviewhint::kValidateMethodFields, answer);
    return answer.value != 0;
}

bool SpectraMarker::SetValue(double shownTime)
{
    if (m_doc == nullptr || m_doc->m_pCurrentEntry == nullptr || m_doc->m_bBusy != 0)
        return false;
    if (!insideData(shownTime)) {
        tellOutside();
        return false;
    }
    if (isMass() && !m_doc->ViewsAgree(reviewhint::kValidateMethodFields))
        return false;
    // An unchanged time succeeds without taking the spectrum again. The test follows the checks
    // above, so a marker outside the data is still reported.
    if (shownTime == ShownTime())
        return true;
    // Saved before the move, so GetSavedTime gives the old time while the views handle the
    // message.
    m_saved = time;
    MoveToShown(shownTime);
    showMoved();
    announceMove();
    return true;
}

double SpectraMarker::SteppedTime(int steps) const
{
    const Chrom3D* d = data();
    const long long scans = d != nullptr ? static_cast<long long>(d->SpectrumCount()) : 0;
    if (scans == 0 || d->sampleInterval <= 0.0)
        return kNoScan;
    const double exact = (time - d->startTime) / d->sampleInterval;
    const double lower = std::floor(exact);
    // Rounds to the nearest scan. With start 0 and interval 0.1, time 0.24 gives 2.4 and scan 2,
    // and 0.26 gives scan 3. Division can leave a true half slightly above 0.5, and the tolerance
    // keeps such a tie on the earlier scan.
    long long index = static_cast<long long>(lower) + (exact - lower > 0.5 + kTieTolerance ? 1 : 0);
    // The clamp comes before the step, so a marker outside the data steps from the nearest end
    // scan, while a step beyond the ends is still caught below. With 101 scans, one step up from
    // scan 100 gives 101 and so kNoScan.
    index = std::clamp(index, 0LL, scans - 1) + steps;
    if (index < 0 || index >= scans)
        return kNoScan;
    return d->startTime + d->sampleInterval * double(index) + offset;
}

bool SpectraMarker::StepBy(int steps)
{
    const double to = SteppedTime(steps);
    if (to == kNoScan) {
        // While the review is busy the step fails silently, as SetValue does.
        if (m_doc != nullptr && m_doc->m_bBusy == 0)
            tellOutside();
        return false;
    }
    return SetValue(to);
}

void SpectraMarker::BeginDrag(CPoint pressInBox)
{
    m_saved = time;
    PlotMarkerBox::BeginDrag(pressInBox);
}

void SpectraMarker::DragTo(int centreX)
{
    const Chrom3D* d = data();
    // The order matters: a non-null d proves that m_doc is set, which the ViewsAgree call and the
    // lines below rely on.
    if (!m_dragging || !IsWindow() || m_plot == nullptr || m_plot->GetDrawable() == nullptr || d == nullptr ||
        d->SpectrumCount() == 0 || !m_doc->ViewsAgree(reviewhint::kCommitTableEdits))
        return;
    const MDC mdc = spectraPlotMDC(*m_plot);
    double shownTime = mdc.LogicalToWorldX(centreX);
    if (shownTime == ShownTime())
        return;
    // Limited first to the data, then to the visible range. With data from 0 to 10 and a plot
    // zoomed to 2 to 5, a drag to 12 becomes 10 and then 5.
    shownTime = std::clamp(shownTime, d->startTime + offset, d->TimeLast() + offset);
    shownTime = std::clamp(shownTime, mdc.GetWorld().left, mdc.GetWorld().right);
    const bool live = m_doc->m_nMarkerTracking != 0;
    // With tracking on, the fallback moves along, so a refusal at release goes back one step;
    // otherwise it goes back to where the drag began.
    if (live)
        m_saved = time;
    MoveToShown(shownTime);
    showMoved();
    // Box and lines have followed the mouse by now, even when no view wants the MS spectrum yet.
    if (live && massSpectrumWanted())
        announceMove();
}

void SpectraMarker::EndDrag()
{
    // Cleared before any return, so the drag ends even without a document and a late DragTo does
    // nothing.
    m_dragging = false;
    if (m_doc == nullptr)
        return;
    if (m_doc->ViewsAgree(reviewhint::kCommitTableEdits) && massSpectrumWanted()) {
        if (insideData(ShownTime())) {
            announceMove();
            return;
        }
        tellOutside();
    }
    // Reached when a view refused the move or the time lies outside the data; the marker returns
    // without an announcement.
    time = m_saved;
    showMoved();
}

void SpectraMarker::OnLButtonDblClk(UINT, CPoint)
{
    if (RefusesInput())
        return;
    SetFocus();
    // Selected before the editor opens, so the marker being edited is the review's current one.
    Select();
    EditInPlace();
}

void SpectraMarker::OnRemove()
{
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_REMOVE_SPECTRUM_MARKER, 0);
}

void SpectraMarker::OnEdit()
{
    EditInPlace();
}

void SpectraMarker::EditInPlace()
{
    // Checked here as well, because the menu command arrives without a check of its own.
    if (RefusesInput() || !IsWindow())
        return;
    // Made on first use and kept for later edits. It refers to this marker, which owns it.
    if (m_editor == nullptr)
        m_editor = std::make_unique<MarkerEdit>(*this);
    m_editor->Open();
}
