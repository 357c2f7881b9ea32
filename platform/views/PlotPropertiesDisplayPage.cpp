/*
 * Exchanges the layout, legend and label choices with the definition it refers to, using local
 * integers because radio buttons and check boxes work with numbers while the definition holds a
 * mode and switches.
 */
#include "PlotPropertiesDisplayPage.h"

#include "DrawDef2D.h"

#include <framework/ui/windows/CDataExchange.h>
#include <resources/plots_ids.h>

PlotPropertiesDisplayPage::PlotPropertiesDisplayPage(DrawDef2D& def)
    : CPropertyPage(IDD_PLOTPROP_DISPLAY), m_def(def)
{
}

void PlotPropertiesDisplayPage::DoDataExchange(CDataExchange* pDX)
{
    // A mode some view set that the page does not offer checks no button and is kept.
    int layout = m_def.displayMode == DrawDef2D::DisplayOverlay  ? 0
                 : m_def.displayMode == DrawDef2D::DisplayStacks ? 1
                                                                 : -1;
    int legend = m_def.legend ? 1 : 0;
    int labels = m_def.curveLabels ? 1 : 0;
    DDX_Radio(pDX, IDC_PLOTPROP_OVERLAY, layout);
    DDX_Check(pDX, IDC_PLOTPROP_LEGEND, legend);
    DDX_Check(pDX, IDC_PLOTPROP_LABELS, labels);
    if (pDX->m_bSaveAndValidate) {
        // With no button checked the index stays -1 and the mode is not written; otherwise 0 is
        // overlay and 1 is stacks.
        if (layout >= 0) {
            m_def.displayMode = layout == 0 ? DrawDef2D::DisplayOverlay : DrawDef2D::DisplayStacks;
        }
        m_def.legend = legend != 0;
        m_def.curveLabels = labels != 0;
    }
}
