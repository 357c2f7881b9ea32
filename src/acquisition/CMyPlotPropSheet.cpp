/*
 * Swaps two of the library's pages for the pane's own scale page, which is told whether the
 * curves' units differ, and handles Apply itself.
 */
#include "CMyPlotPropSheet.h"

#include "CMyPlotControl.h"

#include <framework/ui/windows/CPropertyPage.h>
#include <framework/ui/windows/Messages.h>
#include <resources/common_ids.h>
#include <resources/liveplot_ids.h>

CMyPlotPropSheet::CMyPlotPropSheet(CMyPlotControl* control, DrawDef2D& copy)
    : MPreviewSheet(IDS_LIVEPLOT_PROPERTIES, control, copy, PreviewScreen), m_control(control),
      m_scale(copy, PreviewScreen, !control->AllUnitsEqual())
{
    RemovePagesOfClass<PlotPropertiesScalePage>();
    RemovePagesOfClass<PlotPropertiesDisplayPage>();
    AddPage(&m_scale);
}

BOOL CMyPlotPropSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == UINT(ID_APPLY_NOW) && HIWORD(wParam) == BN_CLICKED) {
        CPropertyPage* page = GetActivePage();
        // A page that refuses to be left keeps its edits from the plot. The command counts as
        // handled either way, so the base sheet does not process Apply too.
        if (page != nullptr && page->OnKillActive()) {
            page->OnOK();
            m_control->ApplyProperties(Definition());
        }
        return TRUE;
    }
    return MPreviewSheet::OnCommand(wParam, lParam);
}
