/*
 * Ties a plot's drawable, interactor and rubber band to a window. Mouse messages go from
 * WindowProc to virtual handlers, which pick a graphic, drag a zoom band or open the popup menu.
 * Changes of the visible range go through the interactor, then Redraw, then ViewUpdate, so an
 * override of ViewUpdate sees the new range. The interactor and the tracker hold plain pointers to
 * the drawable, which therefore has to exist before them. Printing borrows the same drawable with
 * other bounds and features and then puts the screen's values back.
 */
#include "PlotView2D.h"

#include "DrawDef2D.h"
#include "Grob.h"
#include "PlotDrawable2D.h"
#include "PlotInteractor2D.h"
#include "PlotProperties.h"
#include "PlotTrackerView.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/drawing/CPrinterDevice.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMenu.h>
#include <framework/ui/windows/MessageMap.h>
#include <framework/ui/windows/Messages.h>
#include <resources/plots_ids.h>

IMPLEMENT_DYNAMIC(PlotView2D, CView)

BEGIN_MESSAGE_MAP(PlotView2D, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(PlotView2D::ID_PLOT_FULLVIEW, &PlotView2D::OnFullViewCommand)
    ON_COMMAND(PlotView2D::ID_PLOT_ZOOMOUT, &PlotView2D::OnZoomOutCommand)
    ON_UPDATE_COMMAND_UI(PlotView2D::ID_PLOT_ZOOMOUT, &PlotView2D::OnUpdateZoomOut)
    ON_COMMAND(PlotView2D::ID_PLOT_COPY, &PlotView2D::OnCopyCommand)
    ON_COMMAND(PlotView2D::ID_PLOT_PRINT, &PlotView2D::OnPrintCommand)
    ON_COMMAND(PlotView2D::ID_PLOT_PROPERTIES, &PlotView2D::OnPropertiesCommand)
END_MESSAGE_MAP()

PlotView2D::PlotView2D(DrawDef2D* def) : m_def(def) {}

PlotView2D::~PlotView2D() = default;

void PlotView2D::SetDrawable(std::unique_ptr<PlotDrawable2D> drawable)
{
    m_drawable = std::move(drawable);
    // Before OnCreate there is no interactor yet; it receives this drawable when it is built
    // there.
    if (m_interactor) {
        m_interactor->SetDrawable(m_drawable.get());
    }
    if (m_def != nullptr && m_drawable) {
        m_drawable->SetDrawDef(m_def, 0);
    }
}

void PlotView2D::SetDrawDefPrefs(const CString& owner, const CString& name)
{
    m_prefsOwner = owner;
    m_prefsName = name;
}

bool PlotView2D::EditProperties()
{
    // A view without a definition gets one of its own here, and keeps it even when the dialog is
    // cancelled.
    if (m_def == nullptr) {
        m_ownDef = std::make_unique<DrawDef2D>();
        SetDrawDef(m_ownDef.get(), 0);
    }
    PlotProperties sheet(*m_def, this);
    if (sheet.DoModal() != IDOK) {
        return false;
    }
    // Only the members the dialog edits: a view's own definition class keeps the rest.
    static_cast<DrawDef2D&>(*m_def) = sheet.GetEdited();
    // Without a record name nothing is stored. A failed store brings a message, but the edits
    // still apply to the open plot.
    if (!m_prefsName.IsEmpty() && m_def->StorePrefs(m_prefsOwner, m_prefsName) != 0) {
        AfxMessageBox(IDS_PLOTPROP_NOT_STORED, MB_OK | MB_ICONEXCLAMATION);
    }
    // SetDrawDef also redraws, so PropertiesUpdate runs when the edited definition is already in
    // the drawable.
    SetDrawDef(m_def, 1);
    PropertiesUpdate();
    return true;
}

void PlotView2D::SetDrawDef(DrawDef2D* def, int flag)
{
    m_def = def;
    if (m_drawable) {
        m_drawable->SetDrawDef(def, flag);
        Redraw();
    }
}

int PlotView2D::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CView::OnCreate(lpcs) == -1) {
        return -1;
    }
    // A drawable installed earlier by the view is kept. It has to be settled before the next
    // lines, which pass its pointer to the interactor and the tracker.
    if (!m_drawable) {
        m_drawable = std::make_unique<PlotDrawable2D>();
    }
    m_drawable->SetDrawDef(m_def, 0);
    m_interactor = std::make_unique<PlotInteractor2D>(m_drawable.get(), this);
    m_tracker = std::make_unique<PlotTrackerView>(m_interactor.get(), m_drawable.get(), this);
    return 0;
}

void PlotView2D::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size can arrive before the interactor exists, and a minimised window reports 0 by 0; both
    // leave the plot's bounds alone.
    if (m_interactor && cx > 0 && cy > 0) {
        m_interactor->Resize(nullptr, cx, cy);
        Invalidate(FALSE);
    }
}

void PlotView2D::Redraw()
{
    if (m_drawable) {
        m_drawable->SetRedraw();
    }
    // The definition or drawable may be set before the window is created, when there is nothing to
    // invalidate yet.
    if (IsWindow()) {
        Invalidate(FALSE);
    }
}

void PlotView2D::FullView()
{
    if (!m_interactor) {
        return;
    }
    m_interactor->FullView();
    Redraw();
    ViewUpdate(ReasonFullView);
}

void PlotView2D::ZoomOut()
{
    // ViewUpdate is called only when the interactor reports that it did zoom out.
    if (m_interactor && m_interactor->ZoomOut()) {
        Redraw();
        ViewUpdate(ReasonZoomOut);
    }
}

void PlotView2D::OnUpdateZoomOut(CCmdUI* ui)
{
    ui->Enable(m_drawable && m_drawable->IsZoomed());
}

void PlotView2D::OnDraw(CDC* dc)
{
    if (!m_drawable) {
        return;
    }
    // Printers and other targets that are not raster get the graphics drawn directly; a screen
    // paint goes through the saved bitmap.
    if (dc->IsPrinting() || !dc->IsRasterTarget()) {
        m_drawable->Draw(dc);
    } else {
        m_drawable->DrawSavedBitmap(dc);
    }
}

LRESULT PlotView2D::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const UINT flags = static_cast<UINT>(wParam);
    switch (message) {
    // These messages end here and do not reach CView, so a view that wants them overrides the
    // handler and calls the base version for the default behaviour.
    case WM_LBUTTONDOWN: OnLButtonDown(flags, KW_MSG_POINT(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(flags, KW_MSG_POINT(lParam)); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(flags, KW_MSG_POINT(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(flags, KW_MSG_POINT(lParam)); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(flags, KW_MSG_POINT(lParam)); return 0;
    case WM_RBUTTONUP: OnRButtonUp(flags, KW_MSG_POINT(lParam)); return 0;
    // The position is the signed high word: 0xFFFF becomes -1, not 65535.
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), static_cast<short>(HIWORD(wParam))); return 0;
    case WM_ERASEBKGND: return 1; // the plot paints every pixel itself
    case WM_SHOWWINDOW:
        // A hidden plot keeps no picture of itself: it is drawn again when it shows.
        if (wParam == FALSE && m_drawable)
            m_drawable->FreeBitmap();
        return CView::WindowProc(message, wParam, lParam);
    default: return CView::WindowProc(message, wParam, lParam);
    }
}

void PlotView2D::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_drawable) {
        return;
    }
    // Picking comes before zooming: a press that hits a graphic never starts a rubber band.
    if (Grob* picked = m_drawable->PickGrob(nullptr, point, flags & MK_CONTROL, flags & MK_SHIFT)) {
        GrobPicked(picked);
        return;
    }
    if (m_drawable->GetPlotArea().PtInRect(point)) {
        m_tracker->Begin(point);
    }
}

void PlotView2D::OnMouseMove(UINT, CPoint point)
{
    if (m_tracker && m_tracker->IsTracking()) {
        m_tracker->Track(point);
    } else if (m_interactor) {
        m_interactor->SetPickCursor(point);
    }
}

void PlotView2D::OnLButtonUp(UINT, CPoint point)
{
    if (!m_tracker || !m_tracker->IsTracking()) {
        return;
    }
    // The band takes in the release point before End removes it. End runs before the redraw, so
    // the inverting frame is erased over the same picture it was drawn on.
    m_tracker->Track(point);
    const WorldRect world = m_interactor->RectToWorld(m_tracker->End());
    if (!world.IsEmpty()) {
        m_interactor->ZoomIn(world, true);
        Redraw();
        ViewUpdate(ReasonZoomIn);
    }
}

void PlotView2D::OnLButtonDblClk(UINT flags, CPoint point)
{
    // Windows sends this message in place of the second button-down, so it has to act as a press,
    // or a quick second click could neither pick nor start a drag.
    OnLButtonDown(flags, point);
}

void PlotView2D::OnRButtonDown(UINT, CPoint point)
{
    m_rightDown = point;
    RButtonNotify(point);
}

void PlotView2D::OnRButtonUp(UINT, CPoint point)
{
    const CPoint down = m_rightDown;
    // Clearing the stored press makes a release without its own press do nothing, as x is then -1.
    // The limit is 3 pixels on each axis: pressed at (100, 50), a release at (103, 50) opens the
    // menu and one at (104, 50) does not.
    m_rightDown = CPoint(-1, -1);
    // A drag with the right button is not a request for the menu.
    if (down.x < 0 || std::abs(point.x - down.x) > 3 || std::abs(point.y - down.y) > 3) {
        return;
    }
    if (m_def != nullptr && m_def->suppressPopup) {
        return;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    BuildPopupMenu(menu);
    CPoint screen = point;
    ClientToScreen(&screen);
    const int command = ExecutePopupMenu(screen, menu);
    // The base runs its own commands directly. Others, such as items a view added, are sent as
    // WM_COMMAND to reach the view's message map; -1 means that nothing was chosen.
    if (command > 0 && !ExecuteBaseCommand(static_cast<UINT>(command))) {
        SendMessage(WM_COMMAND, static_cast<WPARAM>(command));
    }
}

void PlotView2D::OnVScroll(UINT code, int pos)
{
    if (m_interactor) {
        m_interactor->OnVScroll(code, pos);
        Redraw();
        ViewUpdate(ReasonScroll);
    }
}

void PlotView2D::BuildPopupMenu(CMenu& menu)
{
    AppendPlotMenu(menu);
    const bool zoomed = m_drawable && m_drawable->IsZoomed();
    menu.EnableMenuItem(ID_PLOT_ZOOMOUT, MF_BYCOMMAND | (zoomed ? MF_ENABLED : MF_GRAYED));
}

void PlotView2D::AppendPlotMenu(CMenu& menu, UINT flags)
{
    CMenu resource;
    const CMenu* items = resource.LoadMenu(IDR_PLOT_MENU) ? resource.GetSubMenu(0) : nullptr;
    if (items == nullptr)
        return;
    // Items are copied one by one behind what the menu already holds, so a view can put its own
    // items first. An id of 0 marks a separator.
    for (UINT i = 0; i < items->GetMenuItemCount(); ++i) {
        const UINT id = items->GetMenuItemID(int(i));
        if (id == 0)
            menu.AppendMenu(MF_SEPARATOR);
        else
            menu.AppendMenu(MF_STRING | flags, id, items->GetMenuString(i, MF_BYPOSITION));
    }
}

int PlotView2D::ExecutePopupMenu(CPoint screenPoint, CMenu& menu)
{
    // TPM_RETURNCMD with TPM_NONOTIFY makes the menu return the choice without sending a command,
    // so the caller runs it once. A dismissed menu gives 0, answered as -1.
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screenPoint.x, screenPoint.y, this));
    return chosen == 0 ? -1 : static_cast<int>(chosen);
}

bool PlotView2D::ExecuteBaseCommand(UINT id)
{
    switch (id) {
    case ID_PLOT_FULLVIEW: FullView(); return true;
    case ID_PLOT_ZOOMOUT: ZoomOut(); return true;
    case ID_PLOT_COPY: CopyToClipboard(); return true;
    case ID_PLOT_PRINT: PrintPlot(); return true;
    case ID_PLOT_PROPERTIES: EditProperties(); return true;
    default: return false;
    }
}

bool PlotView2D::CopyToClipboard()
{
    return m_interactor && m_interactor->CopyToClipboard();
}

void PlotView2D::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CView::OnPrepareDC(dc, info);
    if (dc->IsPrinting()) {
        // The mode comes first because fixed modes ignore the extents. 96 units then cover one
        // inch: on a 600-dpi printer they span 600 pixels, and a font 16 units high takes 100.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(96, 96);
        dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    }
}

void PlotView2D::OnBeginPrinting(CDC*, CPrintInfo* info)
{
    if (info != nullptr) {
        info->SetMaxPage(1);
    }
    // Kept for OnEndPrinting, which restores the screen's bounds and features after the job.
    m_screenBounds = m_drawable->GetBoundingRect();
    m_screenFeatures = m_drawable->GetFeatures();
}

void PlotView2D::PrintInto(CDC* dc, const CRect& bounds)
{
    const CRect screen = m_drawable->GetBoundingRect();
    const unsigned features = m_drawable->GetFeatures();
    // Features meant for the screen are taken off while drawing on paper, and adding the saved set
    // afterwards brings them back. The bounds are restored too, and the final SetRedraw makes the
    // next paint build the screen's picture again.
    m_drawable->SubtractFeature(PlotDrawable2D::FeatureScreenOnly);
    m_drawable->SetReporting(true);
    m_drawable->SetBoundingRect(bounds);
    m_drawable->Draw(dc);
    m_drawable->SetReporting(false);
    m_drawable->AddFeature(features);
    m_drawable->SetBoundingRect(screen);
    m_drawable->SetRedraw();
}

void PlotView2D::OnPrint(CDC* dc, CPrintInfo* info)
{
    PrintInto(dc, info->m_rectDraw);
}

void PlotView2D::OnEndPrinting(CDC*, CPrintInfo*)
{
    m_drawable->SetBoundingRect(m_screenBounds);
    m_drawable->AddFeature(m_screenFeatures);
    m_drawable->SetRedraw();
}

void PlotView2D::PrintPlot()
{
    CPageSetup setup;
    // Without a printer nothing has been changed yet, so returning here needs no clean-up.
    std::unique_ptr<CPrinterDevice> printer = CPrinterDevice::CreatePrinter(setup, m_drawable->title);
    if (!printer) {
        return;
    }
    CPrintInfo info;
    const int pages = RunPrintJob(*this, *printer->GetDC(), info, m_drawable->title.IsEmpty() ? "Plot" : m_drawable->title);
    // The printer learns whether at least one page came out; a count of 0 or less passes false.
    printer->Finish(pages > 0);
}
