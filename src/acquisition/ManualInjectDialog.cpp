/*
 * Keeps the program's one modeless prompt in a single slot and lets the user stop the injection
 * from it. Storing a prompt closes the one before it, and closing empties the slot. The stop
 * command goes to the chromatography system of the shell's sample run document.
 */
#include "ManualInjectDialog.h"

#include <framework/ui/windows/MessageMap.h>
#include <memory>
#include <model/data/acquisition/ChromSys.h>
#include <model/ui/ShellApp.h>
#include <resources/expressbar_ids.h>
#include <resources/runctl_ids.h>
#include <run/CDrummelinDoc.h>

namespace {

constexpr UINT kManualInjectAnimation = 20257;
constexpr UINT kManualInjectAnimationId = 21140;

// An empty pointer means that no prompt is held.
std::unique_ptr<ManualInjectDialog>& manualInjectPrompt()
{
    static std::unique_ptr<ManualInjectDialog> prompt;
    return prompt;
}

} // namespace

BEGIN_MESSAGE_MAP(ManualInjectDialog, MDialog)
ON_BN_CLICKED(IDC_MANUAL_INJECT_STOP, &ManualInjectDialog::OnStopInjecting)
END_MESSAGE_MAP()

ManualInjectDialog::ManualInjectDialog(int runState)
    : MDialog(IDD_MANUAL_INJECT, nullptr), m_runState(runState)
{
}

BOOL ManualInjectDialog::Create(CWnd* parent)
{
    if (!MDialog::Create(IDD_MANUAL_INJECT, parent))
        return FALSE;
    CenterWindow(parent);
    ShowWindow(SW_SHOW);
    return TRUE;
}

ManualInjectDialog* ManualInjectDialog::Current()
{
    return manualInjectPrompt().get();
}

void ManualInjectDialog::SetCurrent(std::unique_ptr<ManualInjectDialog> prompt)
{
    CloseCurrent();
    manualInjectPrompt() = std::move(prompt);
}

void ManualInjectDialog::CloseCurrent()
{
    // The slot is emptied before the window is destroyed, so Current() already gives null to code
    // that runs meanwhile. The object itself is freed on return.
    std::unique_ptr<ManualInjectDialog> prompt = std::move(manualInjectPrompt());
    if (prompt && prompt->IsWindow())
        prompt->DestroyWindow();
}

BOOL ManualInjectDialog::OnInitDialog()
{
    MDialog::OnInitDialog();
    m_animation.Create(WS_CHILD | WS_VISIBLE, CRect(10, 12, 42, 44), this, kManualInjectAnimationId);
    m_animation.Open(kManualInjectAnimation);
    // Plays from frame 0 to the last one (-1) and repeats without end (-1).
    m_animation.Play(0, UINT(-1), UINT(-1));
    return TRUE;
}

void ManualInjectDialog::OnStopInjecting()
{
    ShellApp* app = ShellApp::Get();
    CDrummelinDoc* doc = app != nullptr ? app->GetSampleRunDocument() : nullptr;
    if (doc == nullptr || !doc->chromSys)
        return;
    // Read before the stop, so that it names the set current when the user asked; empty without a
    // current entry.
    const CString setName = doc->currentEntry ? doc->currentEntry->sampleSetName : CString();
    // A nonzero result is reported and leaves the stopped set's fields unchanged.
    if (const int rc = doc->chromSys->StopInjecting(kStopNow, 0, 0, CString()); rc != 0) {
        doc->ReportSystemError(rc, IDS_ABORT_FAILED);
        return;
    }
    doc->stoppedSetName = setName;
    doc->stoppedSetId = GetNULL_IDENT();
}
