/*
 * Maps the fit type of the method's calibration to a three-entry order list and back. AppliesTo
 * limits the page to the two GPC processing types, DoDataExchange does the mapping, and a change
 * of choice marks the calibration part modified.
 */
#include "GpcCalibFormView.h"

#include "PMChoiceList.h"
#include "PMModFlags.h"

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ProcMeth.h>
#include <model/data/ProcMethParams.h>
#include <resources/procforms_ids.h>

IMPLEMENT_DYNCREATE(GpcCalibFormView, PMTabFormView)

BEGIN_MESSAGE_MAP(GpcCalibFormView, PMTabFormView)
ON_CBN_SELCHANGE(IDC_PM_GPC_ORDER, &GpcCalibFormView::OnChoiceChanged)
END_MESSAGE_MAP()

namespace {

// The orders offered, first to third, are the linear, quadratic and cubic fits.
constexpr int kFirstOrderFit = CalibParams::kLinear;
constexpr int kOrders = 3;

} // namespace

GpcCalibFormView::GpcCalibFormView() : PMTabFormView(IDD_PM_GPC_CALIBRATION_PAGE) {}
GpcCalibFormView::~GpcCalibFormView() = default;

bool GpcCalibFormView::AppliesTo(int processingType) const
{
    return processingType == ProcMeth::kGpcType || processingType == ProcMeth::kGpcvType;
}

void GpcCalibFormView::OnInitialUpdate()
{
    // The entries go in before the base class's initial update, so that a selection made during it
    // finds them.
    FillChoiceList(dynamic_cast<CComboBox*>(GetDlgItem(IDC_PM_GPC_ORDER)), IDS_PM_GPC_ORDERS);
    PMTabFormView::OnInitialUpdate();
}

void GpcCalibFormView::DoDataExchange(CDataExchange* pDX)
{
    PMTabFormView::DoDataExchange(pDX);
    ProcMethParams* params = Params();
    // -1 selects nothing. It stands for a missing method and for a fit outside the three orders,
    // which saving leaves as it is unless the user picks an order. The third entry has index 2 and
    // is stored as kFirstOrderFit + 2.
    int order = -1;
    if (params != nullptr && params->calib.fitType >= kFirstOrderFit &&
        params->calib.fitType < kFirstOrderFit + kOrders)
        order = params->calib.fitType - kFirstOrderFit;
    DDX_CBIndex(pDX, IDC_PM_GPC_ORDER, order);
    if (pDX->m_bSaveAndValidate && params != nullptr && order >= 0)
        params->calib.fitType = kFirstOrderFit + order;
}

void GpcCalibFormView::OnChoiceChanged()
{
    MarkModified(PMModFlags::kCalibrationPart);
}
