/*
 * Keeps a plot's y-scale controls and its definition in step. The enable states follow the
 * definition, which a click on the autoscale box changes at once, while typed or stepped limits
 * stay in the edits until DoDataExchange saves them. Spin steps only change the edit text, so they
 * reach OnCommand as ordinary edits and mark the page modified there.
 */
#include "PgScale.h"

#include <cstdlib>
#include <framework/core/CString.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CButton.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/CSpinButtonCtrl.h>
#include <framework/ui/windows/MessageMap.h>
#include <framework/ui/windows/Messages.h>
#include <resources/liveplot_ids.h>
#include <views/DrawDef2D.h>
#include <views/PlotPropertiesScalePage.h>

BEGIN_MESSAGE_MAP(PgScale, MPreviewPage)
ON_NOTIFY(UDN_DELTAPOS, IDC_LIVEPLOT_UPPER_SPIN, &PgScale::OnLimitSpin)
ON_NOTIFY(UDN_DELTAPOS, IDC_LIVEPLOT_LOWER_SPIN, &PgScale::OnLimitSpin)
END_MESSAGE_MAP()

PgScale::PgScale(DrawDef2D& def, int previewMode, bool autoscaleForced)
    : MPreviewPage(IDD_LIVEPLOT_SCALE, def, previewMode), m_autoscaleForced(autoscaleForced)
{
}

BOOL PgScale::OnInitDialog()
{
    // Must come before the base call, which fills the controls from the definition through
    // DoDataExchange; set later, the box would still show the old setting.
    if (m_autoscaleForced)
        Definition().SetYAutoscale(true);
    const BOOL result = MPreviewPage::OnInitDialog();
    updateEnableStates();
    // Set last: filling the edits sends EN_CHANGE too, and OnCommand would mark an untouched page
    // as modified.
    m_initialised = true;
    return result;
}

void PgScale::updateEnableStates()
{
    if (CWnd* box = GetDlgItem(IDC_LIVEPLOT_AUTOSCALE))
        box->EnableWindow(!m_autoscaleForced);
    const bool fixed = !Definition().YAutoscale();
    for (const int id : {IDC_LIVEPLOT_UPPER_LIMIT, IDC_LIVEPLOT_UPPER_SPIN, IDC_LIVEPLOT_LOWER_LIMIT,
                         IDC_LIVEPLOT_LOWER_SPIN}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(fixed);
    }
}

BOOL PgScale::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_initialised) {
        const UINT id = LOWORD(wParam);
        if (id == IDC_LIVEPLOT_AUTOSCALE && HIWORD(wParam) == BN_CLICKED) {
            SetModified(TRUE);
            // updateEnableStates reads the definition, not the box, so the new state has to be
            // stored before it runs.
            Definition().SetYAutoscale(IsDlgButtonChecked(IDC_LIVEPLOT_AUTOSCALE) == BST_CHECKED);
            updateEnableStates();
        } else if ((id == IDC_LIVEPLOT_UPPER_LIMIT || id == IDC_LIVEPLOT_LOWER_LIMIT) &&
                   HIWORD(wParam) == EN_CHANGE) {
            SetModified(TRUE);
        }
    }
    return MPreviewPage::OnCommand(wParam, lParam);
}

void PgScale::OnLimitSpin(NMHDR* header, LRESULT* result)
{
    const auto* spin = reinterpret_cast<const NMUPDOWN*>(header);
    step(header->idFrom == IDC_LIVEPLOT_UPPER_SPIN ? IDC_LIVEPLOT_UPPER_LIMIT : IDC_LIVEPLOT_LOWER_LIMIT,
         spin->iDelta);
    *result = 1; // the edit carries the value, not the spin button
}

void PgScale::step(int editId, int delta)
{
    CString text;
    GetDlgItemText(editId, text);
    // An empty or unreadable limit steps from 0.
    char* end = nullptr;
    const char* start = text;
    const double value = std::strtod(start, &end);
    const bool ok = end != start;
    CString stepped;
    // A positive delta turns "2.5" into "2.6", a negative one into "2.4". strtod stops at the
    // first character it cannot use, so "5 x" counts as 5.
    stepped.Format("%g", (ok ? value : 0.0) + (delta > 0 ? kLimitStep : -kLimitStep));
    SetDlgItemText(editId, stepped);
}

void PgScale::DoDataExchange(CDataExchange* pDX)
{
    MPreviewPage::DoDataExchange(pDX);
    if (GetDlgItem(IDC_LIVEPLOT_AUTOSCALE) == nullptr || GetDlgItem(IDC_LIVEPLOT_UPPER_LIMIT) == nullptr ||
        GetDlgItem(IDC_LIVEPLOT_LOWER_LIMIT) == nullptr)
        return;
    DrawDef2D& def = Definition();
    // Works on local copies, so a refused save leaves the limits in the definition as they were.
    int autoscale = def.YAutoscale() ? 1 : 0;
    double upper = def.yMax;
    double lower = def.yMin;
    DDX_Check(pDX, IDC_LIVEPLOT_AUTOSCALE, autoscale);
    DDX_PlotLimit(pDX, IDC_LIVEPLOT_UPPER_LIMIT, upper);
    DDX_PlotLimit(pDX, IDC_LIVEPLOT_LOWER_LIMIT, lower);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Lower must be strictly below upper: 5 and 5 is refused. An automatic limit has no order to
    // check, and with the autoscale on the limits are stored unchecked.
    if (autoscale == 0 && upper != DrawDef2D::kAutomatic && lower != DrawDef2D::kAutomatic && !(lower < upper)) {
        pDX->PrepareEditCtrl(IDC_LIVEPLOT_LOWER_LIMIT);
        AfxMessageBox(IDS_LIVEPLOT_SCALE_ORDER, MB_OK | MB_ICONEXCLAMATION);
        // Fail throws, so the assignments below are not reached.
        pDX->Fail();
    }
    def.SetYAutoscale(autoscale != 0);
    def.yMax = upper;
    def.yMin = lower;
}

void PgScale::OnOK()
{
    MPreviewPage::OnOK();
    SetModified(FALSE);
}
