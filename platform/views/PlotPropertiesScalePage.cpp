/*
 * Moves the four axis limits between the plot definition and the edits, where a blank edit stands
 * for an automatic limit. Each axis is read as a pair and its order checked before the next axis
 * is read.
 */
#include "PlotPropertiesScalePage.h"

#include "DrawDef2D.h"

#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <resources/plots_ids.h>

namespace {
bool isAutomatic(double limit)
{
    return limit == DrawDef2D::kAutomatic;
}

// Two fixed limits must leave a range; the upper field takes the focus to be mended.
void checkOrder(CDataExchange* pDX, int upperId, double lower, double upper)
{
    // The comparison is strict, so equal limits such as 5 and 5 are refused; an automatic limit on
    // either side passes.
    if (!pDX->m_bSaveAndValidate || isAutomatic(lower) || isAutomatic(upper) || lower < upper) {
        return;
    }
    pDX->PrepareEditCtrl(upperId);
    AfxMessageBox(IDS_PLOTPROP_LIMIT_ORDER, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}
} // namespace

void DDX_PlotLimit(CDataExchange* pDX, int id, double& limit)
{
    if (!pDX->m_bSaveAndValidate) {
        if (isAutomatic(limit)) {
            pDX->PrepareEditCtrl(id)->SetWindowText("");
        } else {
            DDX_Text(pDX, id, limit);
        }
        return;
    }
    CString text;
    pDX->m_pDlgWnd->GetDlgItemText(id, text);
    if (text.Trim().IsEmpty()) {
        // A blank edit skips DDX_Text, so it is made the exchange's current control here.
        pDX->PrepareEditCtrl(id);
        limit = DrawDef2D::kAutomatic;
        return;
    }
    DDX_Text(pDX, id, limit);
}

PlotPropertiesScalePage::PlotPropertiesScalePage(DrawDef2D& def)
    : CPropertyPage(IDD_PLOTPROP_SCALE), m_def(def)
{
}

void PlotPropertiesScalePage::DoDataExchange(CDataExchange* pDX)
{
    // The exchange works on copies, so a bad field leaves all four limits of the definition as
    // they were.
    double limits[4] = {m_def.xMin, m_def.xMax, m_def.yMin, m_def.yMax};
    DDX_PlotLimit(pDX, IDC_PLOTPROP_XMIN, limits[0]);
    DDX_PlotLimit(pDX, IDC_PLOTPROP_XMAX, limits[1]);
    checkOrder(pDX, IDC_PLOTPROP_XMAX, limits[0], limits[1]);
    DDX_PlotLimit(pDX, IDC_PLOTPROP_YMIN, limits[2]);
    DDX_PlotLimit(pDX, IDC_PLOTPROP_YMAX, limits[3]);
    checkOrder(pDX, IDC_PLOTPROP_YMAX, limits[2], limits[3]);
    if (pDX->m_bSaveAndValidate) {
        m_def.xMin = limits[0];
        m_def.xMax = limits[1];
        m_def.yMin = limits[2];
        m_def.yMax = limits[3];
    }
}
