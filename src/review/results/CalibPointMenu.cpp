/*
 * Builds the point menu from a resource plus the plot's own items, tracks it and returns the
 * chosen command without carrying it out.
 */
#include "CalibPointMenu.h"

#include "CalibWindowState.h"

#include <framework/ui/windows/CMenu.h>
#include <resources/calibwindow_ids.h>
#include <views/PlotView2D.h>

namespace calibwindow {

int TrackPointMenu(PlotView2D& view, CPoint screenPoint, bool included)
{
    CMenu resource;
    const CMenu* items = resource.LoadMenu(IDR_CALIB_POINT_POPUP) ? resource.GetSubMenu(0) : nullptr;
    if (items == nullptr)
        return 0;
    // The entries are copied into a new popup, so the plot's items can be added to it; the
    // resource menu must outlive the copying.
    CMenu popup;
    popup.CreatePopupMenu();
    for (UINT i = 0; i < items->GetMenuItemCount(); ++i) {
        CString text;
        items->GetMenuString(i, text, MF_BYPOSITION);
        popup.AppendMenu(MF_STRING, items->GetMenuItemID(int(i)), text);
    }
    popup.AppendMenu(MF_SEPARATOR);
    view.BuildPopupMenu(popup);
    const bool may = MayEditPoints();
    popup.EnableMenuItem(ID_CALIB_POINT_INCLUDE, MF_BYCOMMAND | (may ? MF_ENABLED : MF_GRAYED));
    popup.EnableMenuItem(ID_CALIB_POINT_DELETE, MF_BYCOMMAND | (may ? MF_ENABLED : MF_GRAYED));
    popup.CheckMenuItem(ID_CALIB_POINT_INCLUDE, MF_BYCOMMAND | (included ? MF_CHECKED : MF_UNCHECKED));
    // The qualified call skips the virtual override, which calls this function for a picked point
    // and would open the menu again without end.
    return view.PlotView2D::ExecutePopupMenu(screenPoint, popup);
}

} // namespace calibwindow
