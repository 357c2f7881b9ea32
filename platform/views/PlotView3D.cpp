/*
 * Shows a 3D plot from a drawable that the view holds by value, so definitions and bounds can be
 * set before the window exists. Changes end in MarkForRedraw, which marks the picture as out of
 * date and asks for a paint. The menu and its command numbers are shared with the 2D view and
 * adjusted here, and choices come back through the message map. The view keeps a plain pointer to
 * its definition, which may be null.
 */
#include "PlotView3D.h"

#include "Def3D.h"
#include "PlotProperties.h"
#include "PlotView2D.h"

#include <framework/ui/drawing/CDC.h>
#include <framework/ui/windows/CMenu.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>

IMPLEMENT_DYNAMIC(PlotView3D, CView)

BEGIN_MESSAGE_MAP(PlotView3D, CView)
ON_COMMAND(PlotView2D::ID_PLOT_FULLVIEW, &PlotView3D::OnFullViewCommand)
ON_COMMAND(ID_PLOT3D_PROFILE, &PlotView3D::OnProfileCommand)
ON_COMMAND(PlotView2D::ID_PLOT_PROPERTIES, &PlotView3D::OnPropertiesCommand)
END_MESSAGE_MAP()

PlotView3D::PlotView3D() = default;
PlotView3D::~PlotView3D() = default;

void PlotView3D::SetDrawDef(Def3D* def)
{
    m_def = def;
    m_drawable.SetDrawDef(def);
    MarkForRedraw();
}

void PlotView3D::MarkForRedraw()
{
    // Both steps matter: the drawable is told to draw afresh, and the window, if there is one, to
    // paint.
    m_drawable.SetRedraw();
    if (IsWindow())
        Invalidate(FALSE);
}

void PlotView3D::ResetView()
{
    m_drawable.ResetViewBox();
    MarkForRedraw();
}

void PlotView3D::ToggleProfile()
{
    if (m_def == nullptr)
        return;
    // The flag lives in the definition itself, so it changes for anything else that uses the same
    // one. PropertiesUpdate comes last and sees the new value.
    m_def->profile = !m_def->profile;
    MarkForRedraw();
    PropertiesUpdate();
}

bool PlotView3D::EditProperties()
{
    // Unlike the 2D view, this one makes no definition of its own, so without one there is nothing
    // to edit.
    if (m_def == nullptr)
        return false;
    PlotProperties sheet(*m_def, this);
    if (sheet.DoModal() != IDOK)
        return false;
    // Only the members the dialog edits: the 3D settings stay.
    static_cast<DrawDef2D&>(*m_def) = sheet.GetEdited();
    MarkForRedraw();
    PropertiesUpdate();
    return true;
}

void PlotView3D::OnDraw(CDC* dc)
{
    if (dc->IsPrinting() || !dc->IsRasterTarget())
        m_drawable.Draw(dc);
    else
        m_drawable.DrawSavedBitmap(dc);
}

void PlotView3D::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    CView::OnPrepareDC(dc, info);
    // Paper in units of a 96-dpi screen, so fonts and pens keep their screen proportions.
    if (dc->IsPrinting()) {
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(96, 96);
        dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    }
}

void PlotView3D::OnBeginPrinting(CDC*, CPrintInfo* info)
{
    if (info != nullptr)
        info->SetMaxPage(1);
}

void PlotView3D::OnPrint(CDC* dc, CPrintInfo* info)
{
    PrintInto(dc, info->m_rectDraw);
}

void PlotView3D::PrintInto(CDC* dc, const CRect& bounds)
{
    // The drawable serves both screen and paper, so its bounds are lent to the page and put back;
    // SetRedraw then has the screen's picture drawn again.
    const CRect screen = m_drawable.GetBoundingRect();
    m_drawable.SetBoundingRect(bounds);
    m_drawable.Draw(dc);
    m_drawable.SetBoundingRect(screen);
    m_drawable.SetRedraw();
}

void PlotView3D::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A minimised window reports 0 by 0; skipping it keeps the last usable bounds.
    if (cx > 0 && cy > 0) {
        m_drawable.SetBoundingRect(CRect(0, 0, cx, cy));
        MarkForRedraw();
    }
}

void PlotView3D::BuildPopupMenu(CMenu& menu)
{
    PlotView2D::AppendPlotMenu(menu);
    // A 3D plot zooms with the review's other plots only, and prints through the window's menu.
    for (const UINT id : {UINT(PlotView2D::ID_PLOT_ZOOMOUT), UINT(PlotView2D::ID_PLOT_COPY),
                          UINT(PlotView2D::ID_PLOT_PRINT)})
        menu.DeleteMenu(id, MF_BYCOMMAND);
    const bool profile = m_def != nullptr && m_def->profile;
    // Position 1 puts the item right after the first one of the shared menu. It is ticked while
    // the profile is on and greyed when there is no definition to switch.
    menu.InsertMenu(1, MF_BYPOSITION | MF_STRING | (profile ? MF_CHECKED : 0) | (m_def != nullptr ? 0 : MF_GRAYED),
                    ID_PLOT3D_PROFILE, Resources::string(IDS_PLOT3D_PROFILE_ITEM));
}

LRESULT PlotView3D::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: return 1; // the plot paints every pixel itself
    case WM_LBUTTONUP:
        MarkForRedraw();
        return 0;
    case WM_RBUTTONUP: {
        CMenu menu;
        menu.CreatePopupMenu();
        BuildPopupMenu(menu);
        CPoint screen = KW_MSG_POINT(lParam);
        ClientToScreen(&screen);
        // The menu returns the chosen id, or 0 when dismissed. Sending it as WM_COMMAND lets this
        // class's message map, or a derived view's, handle it.
        const UINT chosen = UINT(menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this));
        if (chosen != 0)
            SendMessage(WM_COMMAND, WPARAM(chosen));
        return 0;
    }
    case WM_SHOWWINDOW:
        // Hiding the window releases the saved picture.
        if (wParam == FALSE)
            m_drawable.FreeBitmap();
        return CView::WindowProc(message, wParam, lParam);
    default: return CView::WindowProc(message, wParam, lParam);
    }
}
