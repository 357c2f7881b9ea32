#include "CExpressDlgBar.h"

#include "RunSamplesBar.h"

#include <model/data/acquisition/SystemStatus.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

IMPLEMENT_DYNAMIC(CExpressDlgBar, MDialogBar)

BOOL CExpressDlgBar::Create(CFrameWnd* frame)
{
    if (!CreateRunSamplesBar(*this, frame, {IDD_ACQUISITION_BAR, CBRS_ALIGN_BOTTOM, 0, 0}))
        return FALSE;
    EnableDocking(CBRS_ALIGN_BOTTOM);
    return TRUE;
}

void CExpressDlgBar::UpdateFromInstrumentStatus(const SystemStatus* status, const SystemStatus* previous,
                                                BOOL)
{
    if (status == nullptr || previous == nullptr)
        return;
    // Values below 0 are not reported.
    showValue(IDC_ACQ_VALUE_A, IDS_ACQ_VALUE_A, status->valueA);
    showValue(IDC_ACQ_VALUE_B, IDS_ACQ_VALUE_B, status->valueB);
    if (!status->statusText.IsEmpty())
        SetDlgItemText(IDC_ACQ_STATUS_TEXT, status->statusText);
    if (status->value != -50000.0)
        SetDlgItemText(IDC_ACQ_VALUE, Resources::format(IDS_ACQ_VALUE, status->value));
    const int state = status->runState;
    SetDlgItemText(IDC_ACQ_METHOD, state == SystemStatus::kIdle ? CString() : status->methodName);
    if (state == SystemStatus::kBaseline) {
        for (const UINT id : {IDC_ACQ_TEXT1, IDC_ACQ_TEXT2, IDC_ACQ_TEXT3, IDC_ACQ_COUNT})
            SetDlgItemText(id, "");
        return;
    }
    SetDlgItemText(IDC_ACQ_TEXT1, state == SystemStatus::kSingleInjection ? CString() : status->text1);
    SetDlgItemText(IDC_ACQ_TEXT3, status->text3);
    const bool secondShown = state == SystemStatus::kIdle || state == SystemStatus::kInjecting ||
                             state == SystemStatus::kSingleInjection;
    SetDlgItemText(IDC_ACQ_TEXT2, secondShown ? status->text2 : CString());
    SetDlgItemText(IDC_ACQ_COUNT,
                   status->count >= 0 ? Resources::format(IDS_ACQ_COUNT, status->count) : CString());
}

void CExpressDlgBar::showValue(UINT id, kw::res::StringId format, double value)
{
    CWnd* text = GetDlgItem(id);
    if (text == nullptr)
        return;
    if (value >= 0.0)
        text->SetWindowText(Resources::format(format, value));
    text->ShowWindow(value >= 0.0 ? SW_SHOW : SW_HIDE);
}
