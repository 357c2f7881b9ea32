/*
 * Keeps one value in step between a box beside the contour plot, a line across it and the derived
 * channel computed at that value. Dragging, typing and stepping change m_value first, redraw
 * through showMoved, and then hand the value to the document through moveChannel. m_saved holds
 * the value a drag falls back to when it ends outside the data. Without an entry or its derived
 * channel the marker still moves, but no channel follows.
 */
#include "ChromMarker.h"

#include "ReviewDoc.h"
#include "ReviewHints.h"
#include "RvData.h"

#include <algorithm>
#include <cmath>
#include <framework/ui/drawing/CPen.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <framework/ui/windows/Input.h>
#include <model/data/Chan2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>
#include <resources/review_ids.h>
#include <views/DrawDef2D.h>
#include <views/MDC.h>
#include <views/PlotDrawable2D.h>
#include <views/PlotView2D.h>

IMPLEMENT_DYNCREATE(ChromMarker, PlotMarkerBox)

BEGIN_MESSAGE_MAP(ChromMarker, PlotMarkerBox)
ON_WM_LBUTTONDBLCLK()
ON_COMMAND(ID_MARKER_REMOVE, &ChromMarker::OnRemove)
ON_COMMAND(ID_MARKER_EDIT, &ChromMarker::OnEdit)
END_MESSAGE_MAP()

namespace {

constexpr int kMaxMassDecimals = 3;
// The review window's command that removes the current derived channel.
constexpr UINT kRemoveChannelCommand = 22745;

// The plot area and world the marker's line and box refer to.
MDC plotMDC(const PlotView2D& plot, CDC* dc = nullptr)
{
    const PlotDrawable2D& drawable = *plot.GetDrawable();
    return MDC(dc, drawable.GetPlotArea(), drawable.GetWorld());
}

// 0 stands for no entry or no chromatogram. Callers compare kinds only when both are nonzero, so
// an unknown kind does not hide the marker.
int kindOf(const RvData* entry)
{
    return entry != nullptr && entry->m_pChrom != nullptr ? entry->m_pChrom->dataType : 0;
}

} // namespace

ChromMarker::ChromMarker() : PlotMarkerBox(Direction::Vertical, kWidth, kHeight, IDR_MARKER_MENU) {}
ChromMarker::~ChromMarker() = default;

BOOL ChromMarker::Create(PlotView2D* plot, double value, ReviewDoc* doc)
{
    m_doc = doc;
    m_value = m_saved = value;
    if (!CreateBox(plot, false))
        return FALSE;
    UpdatePosition();
    return TRUE;
}

bool ChromMarker::RefusesInput() const
{
    return m_doc == nullptr || m_doc->m_bBusy != 0 || m_doc->m_eLoadedClass == ReviewDoc::kLoadedResults ||
           m_doc->m_eLoadedClass == ReviewDoc::kLoadedResultSets;
}

Chrom3D* ChromMarker::data() const
{
    return m_doc != nullptr ? m_doc->CurrentData3D() : nullptr;
}

bool ChromMarker::isMass() const
{
    return dynamic_cast<const Chrom3DMS*>(data()) != nullptr;
}

bool ChromMarker::insideData(double value) const
{
    // Both ends of the axis count as inside. Without data nothing does, so SetValue then refuses
    // every value.
    const Chrom3D* d = data();
    return d != nullptr && value >= d->wavelengthStart && value <= d->AxisLast();
}

CString ChromMarker::ValueText() const
{
    CString text;
    if (!isMass()) {
        text.Format("%5.1f", m_value);
        return text;
    }
    const DrawDef2D* def = m_doc != nullptr && m_doc->m_pMsContourDef ? m_doc->m_pMsContourDef.get() : nullptr;
    // A definition asking for 5 decimals gets 3; without a definition masses show 2.
    const int decimals = std::min(def != nullptr ? def->msDecimals : 2, kMaxMassDecimals);
    text.Format("%.*f", decimals, m_value);
    return text;
}

double ChromMarker::RoundedValue(double typed) const
{
    // Wavelengths round to tenths and masses to hundredths: 254.26 becomes 254.3, and 500.126
    // becomes 500.13.
    const double scale = isMass() ? 100.0 : 10.0;
    return std::round(typed * scale) / scale;
}

void ChromMarker::UpdatePosition(int)
{
    if (!IsWindow() || m_plot == nullptr || m_plot->GetDrawable() == nullptr)
        return;
    const MDC mdc = plotMDC(*m_plot);
    const WorldRect& world = mdc.GetWorld();
    const CRect& area = mdc.GetPlotArea();
    // A world whose top is exactly 1.0 is taken as having no scale: the range test is skipped and
    // the box sits at the bottom of the plot area.
    const bool noScale = world.top == 1.0;
    const RvData* current = m_doc != nullptr ? m_doc->m_pCurrentEntry : nullptr;
    const bool otherKind = kindOf(current) != 0 && kindOf(entry) != 0 && kindOf(current) != kindOf(entry);
    if (area.IsRectEmpty() || otherKind || (!noScale && (m_value > world.top || m_value < world.bottom))) {
        ShowWindow(SW_HIDE);
        return;
    }
    const int y = noScale ? area.bottom : mdc.YToLogical(m_value);
    // Taking off half the height centres the box on the value: with y at 100, the box of height 20
    // runs from 90 to 110.
    MoveWindow(area.right + 5, y - kHeight / 2, kWidth, kHeight, TRUE);
    // Shown without being activated, so a redraw does not take the focus from another window.
    ShowWindow(SW_SHOWNA);
    Invalidate();
}

void ChromMarker::DrawLine(CDC* dc) const
{
    if (m_plot == nullptr || m_plot->GetDrawable() == nullptr || dc == nullptr)
        return;
    const MDC mdc = plotMDC(*m_plot, dc);
    const WorldRect& world = mdc.GetWorld();
    const RvData* current = m_doc != nullptr ? m_doc->m_pCurrentEntry : nullptr;
    if (m_value > world.top || m_value < world.bottom ||
        (kindOf(current) != 0 && kindOf(entry) != 0 && kindOf(current) != kindOf(entry)))
        return;
    const DrawDef2D* def = m_doc != nullptr ? m_doc->m_pChromDef.get() : nullptr;
    const COLORREF colour =
        def != nullptr ? def->Pen(selected != 0 ? selectedColourIndex : colourIndex).colour : RGB(0, 0, 0);
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    const int y = mdc.YToLogical(m_value);
    dc->MoveTo(mdc.GetPlotArea().left, y);
    dc->LineTo(mdc.GetPlotArea().right, y);
    // The old pen goes back before the local one is destroyed, since GDI cannot properly delete a
    // pen that is still selected.
    dc->SelectObject(old);
}

void ChromMarker::showMoved()
{
    UpdatePosition();
    if (m_plot != nullptr)
        m_plot->Invalidate(FALSE);
}

void ChromMarker::Select()
{
    if (!IsWindow() || m_doc == nullptr)
        return;
    BringWindowToTop();
    // Clearing the others first leaves one marker selected. Their boxes are redrawn here; their
    // lines change colour when the plot is redrawn below.
    for (int i = 0; i < m_doc->m_chromMarkers.GetSize(); ++i)
        if (auto* other = dynamic_cast<ChromMarker*>(m_doc->m_chromMarkers.GetAt(i)); other && other != this &&
                                                                                     other->selected != 0) {
            other->selected = 0;
            other->Invalidate();
        }
    selected = 1;
    // The views are asked only when the current entry would change. If they refuse, the marker
    // stays selected while the current entry remains as it was.
    if (entry != nullptr && entry != m_doc->m_pCurrentEntry &&
        m_doc->ViewsAgree(reviewhint::kValidateMethodFields))
        m_doc->MakeEntryCurrent(entry->m_pChromDB);
    if (m_plot != nullptr)
        m_plot->Invalidate(FALSE);
}

bool ChromMarker::SetValue(double value)
{
    if (!insideData(value)) {
        const Chrom3D* d = data();
        AfxMessageBox(Resources::format(IDS_VISIBLE_RANGE_OUTSIDE_DATA, d != nullptr ? d->wavelengthStart : 0.0,
                                        d != nullptr ? d->AxisLast() : 0.0),
                      MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Already at the value: this counts as success, and nothing is redrawn or computed.
    if (value == m_value)
        return true;
    m_saved = m_value;
    m_value = value;
    showMoved();
    moveChannel();
    return true;
}

void ChromMarker::moveChannel()
{
    // A channel that already stands at the value is left alone, which spares computing it again
    // when a drag ends where it last put the channel.
    if (m_doc == nullptr || entry == nullptr || entry->m_pDerivedChan == nullptr ||
        entry->m_pDerivedChan->value == m_value)
        return;
    m_doc->MoveDerivedChannel(entry->m_pDerivedChan, m_value);
}

void ChromMarker::BeginDrag(CPoint pressInBox)
{
    m_saved = m_value;
    PlotMarkerBox::BeginDrag(pressInBox);
}

void ChromMarker::DragTo(int centreY)
{
    const Chrom3D* d = data();
    if (!m_dragging || m_plot == nullptr || d == nullptr)
        return;
    const MDC mdc = plotMDC(*m_plot);
    double value = mdc.LogicalToWorldY(centreY);
    // Limited to the data first, then to the visible range: with data from 200 to 400 and a plot
    // showing 250 to 300, a drag to 450 gives 400 and then 300.
    value = std::clamp(value, d->wavelengthStart, d->AxisLast());
    value = std::clamp(value, mdc.GetWorld().bottom, mdc.GetWorld().top);
    if (value == m_value)
        return;
    // m_doc needs no test here, because data() answers null without a document. With tracking on,
    // m_saved follows one step behind; with it off, m_saved stays where BeginDrag set it.
    const bool live = m_doc->m_nMarkerTracking != 0;
    if (live)
        m_saved = m_value;
    m_value = value;
    showMoved();
    if (live)
        moveChannel();
}

void ChromMarker::EndDrag()
{
    m_dragging = false;
    // When the check fails, for instance because the data are gone, the marker goes back to
    // m_saved and moveChannel is not called.
    if (insideData(m_value)) {
        moveChannel();
        return;
    }
    const Chrom3D* d = data();
    AfxMessageBox(Resources::format(IDS_VISIBLE_RANGE_OUTSIDE_DATA, d != nullptr ? d->wavelengthStart : 0.0,
                                    d != nullptr ? d->AxisLast() : 0.0),
                  MB_OK | MB_ICONEXCLAMATION);
    m_value = m_saved;
    showMoved();
}

void ChromMarker::OnLButtonDblClk(UINT, CPoint)
{
    if (RefusesInput())
        return;
    SetFocus();
    Select();
    EditInPlace();
}

void ChromMarker::OnRemove()
{
    // Posted rather than sent, so this handler returns before the main window acts on the command.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, kRemoveChannelCommand, 0);
}

void ChromMarker::OnEdit()
{
    EditInPlace();
}

void ChromMarker::EditInPlace()
{
    // Tested here as well, because the menu's edit command arrives without the double-click's
    // test.
    if (RefusesInput() || !IsWindow())
        return;
    // The editor is made on the first opening and reused afterwards.
    if (m_editor == nullptr)
        m_editor = std::make_unique<MarkerEdit>(*this);
    m_editor->Open();
}
