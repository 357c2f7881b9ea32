/*
 * Shows the run mode in a list and sends the user's choice to the running system. The mode arrives
 * from the stored settings at log-on and from each queue entry, both through SetRunMode, which
 * fills the list on first use. A choice by the user goes the other way: OnRunModeChosen checks it
 * against the project's settings and the entry last seen by UpdateFromQueueEntry, then hands it to
 * the document.
 */
#include "CModeDlgBar.h"

#include "CMainFrame.h"
#include "RunSamplesBar.h"

#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <base/ui/FieldExchange.h>
#include <base/ui/SignOffDlg.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CComboBox.h>
#include <model/data/acquisition/SampleSetQueueEntry.h>
#include <resources/acquisition_ids.h>
#include <resources/runctl_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/ProjectRunSettings.h>
#include <run/RunModeEnum.h>

namespace {

constexpr int kModeFieldText = 15476;
constexpr int kModeSignOffObject = 2; // a project object
constexpr int kModeSignOffCategory = 33;

// Looked up at each use instead of being kept, since the document can go away while the bar lives.
// Null when the bar's frame is not a CMainFrame or has no run document.
CDrummelinDoc* modeBarDocument(const CControlBar& bar)
{
    auto* frame = dynamic_cast<CMainFrame*>(bar.GetDockingFrame());
    return frame != nullptr ? frame->RunDocument() : nullptr;
}
// Windows assigns the number at run time, the same for every caller that registers this string. It
// is therefore a variable, and the message map needs the registered-message entry.
UINT g_logOnMessage = RegisterWindowMessage("OnLogOn");

} // namespace

IMPLEMENT_DYNAMIC(CModeDlgBar, MDialogBar)

BEGIN_MESSAGE_MAP(CModeDlgBar, MDialogBar)
ON_REGISTERED_MESSAGE(g_logOnMessage, &CModeDlgBar::OnLogOnMessage)
ON_CBN_SELENDOK(IDC_RUN_MODE, &CModeDlgBar::OnRunModeChosen)
ON_CBN_SELENDOK(IDC_SUITABILITY_MODE, &CModeDlgBar::OnSuitabilityChosen)
END_MESSAGE_MAP()

CModeDlgBar::CModeDlgBar()
    : m_runModeField(kModeFieldText, RunModeEnum::Id()),
      m_suitabilityField(kModeFieldText, RunModeEnum::kSuitabilityEnumId)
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
    // Stays 0 when the list does not exist, so the caller still gets a defined mode.
    int32_t value = 0;
    if (CComboBox* combo = runModeCombo())
        ComboToObject(*combo, m_runModeField, &value);
    runMode = value;
    suitabilityMode = 0;
}

LRESULT CModeDlgBar::OnLogOnMessage(WPARAM, LPARAM)
{
    CComboBox* combo = runModeCombo();
    // OnDocumentLogOn restores the stored mode before it sends this message. A list already filled
    // by SetRunMode keeps its selection; the first item is chosen only when nothing was restored.
    if (combo != nullptr && combo->GetCount() == 0) {
        FillCombo(*combo, m_runModeField);
        combo->SetCurSel(0);
    }
    return 0;
}

void CModeDlgBar::UpdateFromQueueEntry(const SampleSetQueueEntry* entry)
{
    const ProjectContext* context = ProjectContext::Current();
    // Remembered before the early return below, because OnRunModeChosen needs the current entry
    // even if the list was open during this read.
    m_entryPresent = entry != nullptr;
    m_entryText = entry != nullptr ? entry->comment : CString();
    // Only the user who owns the running entry may change its mode. Without an entry the list is
    // free; with an entry but no project context it is locked.
    const bool enable = entry == nullptr || (context != nullptr && entry->user == context->UserName());
    CComboBox* combo = runModeCombo();
    if (combo == nullptr || combo->GetDroppedState())
        return;
    combo->EnableWindow(enable);
    if (entry != nullptr)
        SetRunMode(entry->runMode);
}

void CModeDlgBar::OnRunModeChosen()
{
    CComboBox* combo = runModeCombo();
    if (combo == nullptr)
        return;
    int32_t mode = 0;
    ComboToObject(*combo, m_runModeField, &mode);
    const ProjectRunSettings settings = ProjectRunSettings::Current();
    // Mode 0 passes without a comment or signature. With mode 2, a required comment and an entry
    // whose comment is empty, the list returns to its first item and nothing is sent. SetCurSel
    // raises no selection notice, so this handler does not run again.
    if (settings.processComment != 0 && mode != 0 && m_entryPresent && m_entryText.IsEmpty()) {
        combo->SetCurSel(0);
        AfxMessageBox(IDS_RUN_MODE_NEEDS_COMMENT, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Declared outside the condition because its pending signature is passed on below even when no
    // prompt was needed.
    SysObjSignOff signOff;
    if (m_entryPresent && settings.processSignature != 0 && mode != 0) {
        signOff.PutDefaultATComment(CString("signoff"));
        // A refused sign-off sends nothing; the next queue read shows the running mode again.
        if (signOff.PromptForSignoffIfNeeded(kModeSignOffObject, kModeSignOffCategory,
                                             IDS_RUN_MODE_SIGNOFF.value, CString()) != 0)
            return;
    }
    // The prompt's message loop may have closed the document. The system stores the signature with the
    // change, naming the running set.
    if (CDrummelinDoc* doc = modeBarDocument(*this))
        doc->SetRunModeImmediate(mode, signOff.Pending());
}

void CModeDlgBar::OnSuitabilityChosen()
{
    auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SUITABILITY_MODE));
    CDrummelinDoc* doc = modeBarDocument(*this);
    if (combo == nullptr || doc == nullptr)
        return;
    int32_t mode = 0;
    ComboToObject(*combo, m_suitabilityField, &mode);
    doc->SetSysSuitImmediate(mode);
}
