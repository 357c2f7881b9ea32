/*
 * Routes the Apply button of the properties sheet to the spectra view: the pages are taken first,
 * and then the view receives the sheet's definition, which works on the caller's copy.
 */
#include "SpectrumAnalysisPlotPropSheet.h"

#include "SpectrumAnalysisPlotView.h"

#include <framework/ui/windows/Messages.h>
#include <resources/common_ids.h>
#include <resources/liveplot_ids.h>

IMPLEMENT_DYNAMIC(SpectrumAnalysisPlotPropSheet, MPreviewSheet)

SpectrumAnalysisPlotPropSheet::SpectrumAnalysisPlotPropSheet(SpectrumAnalysisPlotView* view, DrawDef2D& copy)
    : MPreviewSheet(IDS_LIVEPLOT_PROPERTIES, view, copy, PreviewScreen), m_view(view)
{
}

BOOL SpectrumAnalysisPlotPropSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == UINT(ID_APPLY_NOW) && HIWORD(wParam) == BN_CLICKED) {
        // A page that cannot be taken leaves the view unchanged.
        if (TakeActivePage())
            m_view->ApplyNewDefinition(Definition());
        return TRUE;
    }
    return MPreviewSheet::OnCommand(wParam, lParam);
}
