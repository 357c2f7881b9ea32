#include "CModeDlgBar.h"

#include "RunSamplesBar.h"

#include <base/ui/FieldExchange.h>
#include <framework/ui/windows/CComboBox.h>
#include <resources/Resources.h>
#include <resources/acquisition_ids.h>

namespace {

// The run modes of a queue entry, by value.
int registerRunModes()
{
    EnumDefs modes;
    modes.emplace_back(0, Resources::string(IDS_RUN_MODE_ACQUIRE));
    modes.emplace_back(1, Resources::string(IDS_RUN_MODE_PROCESS));
    modes.emplace_back(2, Resources::string(IDS_RUN_MODE_PRINT));
    EnumDefs::Register(CModeDlgBar::kRunModeEnum, modes);
    return CModeDlgBar::kRunModeEnum;
}

int runModeEnum()
{
    static const int id = registerRunModes();
    return id;
}

constexpr int kModeFieldText = 15476;
UINT g_logOnMessage = RegisterWindowMessage("OnLogOn");

} // namespace

IMPLEMENT_DYNAMIC(CModeDlgBar, MDialogBar)

BEGIN_MESSAGE_MAP(CModeDlgBar, MDialogBar)
ON_REGISTERED_MESSAGE(g_logOnMessage, &CModeDlgBar::OnLogOnMessage)
END_MESSAGE_MAP()

CModeDlgBar::CModeDlgBar()
    : m_runModeField(kModeFieldText, runModeEnum()), m_suitabilityField(kModeFieldText, kSuitabilityEnum)
{
}

UINT CModeDlgBar::LogOnMessage()
{
    return g_logOnMessage;
}

BOOL CModeDlgBar::Create(CFrameWnd* frame)
{
    return CreateRunSamplesBar(*this, frame, {IDD_MODE_BAR, CBRS_TOP, kBarId, IDS_BAR_RUN_MODE});
}

CComboBox* CModeDlgBar::runModeCombo()
{
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_RUN_MODE));
}

void CModeDlgBar::SetRunMode(int runMode)
{
    CComboBox* combo = runModeCombo();
    if (combo == nullptr)
        return;
    if (combo->GetCount() == 0)
        FillCombo(*combo, m_runModeField);
    // The user's choice in progress wins over the status.
    if (combo->GetDroppedState() || CWnd::GetFocus() == combo)
        return;
    const int32_t value = runMode;
    ObjectToCombo(*combo, m_runModeField, &value);
}

void CModeDlgBar::SetSuitabilityMode(int) {}

void CModeDlgBar::GetModes(int& runMode, int& suitabilityMode)
{
    int32_t value = 0;
    if (CComboBox* combo = runModeCombo())
        ComboToObject(*combo, m_runModeField, &value);
    runMode = value;
    suitabilityMode = 0;
}

LRESULT CModeDlgBar::OnLogOnMessage(WPARAM, LPARAM)
{
    CComboBox* combo = runModeCombo();
    if (combo != nullptr && combo->GetCount() == 0) {
        FillCombo(*combo, m_runModeField);
        combo->SetCurSel(0);
    }
    return 0;
}
