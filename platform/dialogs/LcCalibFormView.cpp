/*
 * Passes the calibration's fit type and weighting straight through as list positions, so the order
 * of the entries in the two lists must match the stored values. A change of either choice marks
 * the calibration part modified.
 */
#include "LcCalibFormView.h"

#include "PMChoiceList.h"
#include "PMModFlags.h"

#include <framework/ui/windows/CComboBox.h>
#include <framework/ui/windows/CDataExchange.h>
#include <framework/ui/windows/MessageMap.h>
#include <model/data/ProcMethParams.h>
#include <resources/procforms_ids.h>

IMPLEMENT_DYNCREATE(LcCalibFormView, PMTabFormView)

BEGIN_MESSAGE_MAP(LcCalibFormView, PMTabFormView)
ON_CBN_SELCHANGE(IDC_PM_FIT_TYPE, &LcCalibFormView::OnChoiceChanged)
ON_CBN_SELCHANGE(IDC_PM_WEIGHTING, &LcCalibFormView::OnChoiceChanged)
END_MESSAGE_MAP()

LcCalibFormView::LcCalibFormView() : PMTabFormView(IDD_PM_CALIBRATION_PAGE) {}
LcCalibFormView::~LcCalibFormView() = default;

void LcCalibFormView::OnInitialUpdate()
{
    // Both lists are filled before the base class's initial update, so that a selection made
    // during it finds its entry.
    FillChoiceList(dynamic_cast<CComboBox*>(GetDlgItem(IDC_PM_FIT_TYPE)), IDS_PM_FIT_TYPES);
    FillChoiceList(dynamic_cast<CComboBox*>(GetDlgItem(IDC_PM_WEIGHTING)), IDS_PM_WEIGHTINGS);
    PMTabFormView::OnInitialUpdate();
}

void LcCalibFormView::DoDataExchange(CDataExchange* pDX)
{
    PMTabFormView::DoDataExchange(pDX);
    ProcMethParams* params = Params();
    // Without parameters both lists show no selection. It has to be a variable, since DDX takes a
    // reference and on saving writes the chosen index into it.
    int none = -1;
    DDX_CBIndex(pDX, IDC_PM_FIT_TYPE, params != nullptr ? params->calib.fitType : none);
    DDX_CBIndex(pDX, IDC_PM_WEIGHTING, params != nullptr ? params->calib.weighting : none);
}

void LcCalibFormView::OnChoiceChanged()
{
    MarkModified(PMModFlags::kCalibrationPart);
}
