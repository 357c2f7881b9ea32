// Starting the last action again (the acquisition bar's repeat command).
#include "LastAction.h"
#include "MDIFrameWnd.h"
#include "TolvaneApp.h"

#include <acquisition/CExpressDlgBar.h>
#include <run/CDrummelinDoc.h>

void LastAction::Execute()
{
    TolvaneApp* application = TolvaneApp::GetApp();
    CDrummelinDoc* run = application != nullptr ? application->GetSampleRunDocument() : nullptr;
    switch (m_kind) {
    case SingleInjection:
        if (CExpressDlgBar* bar = CExpressDlgBar::OfActiveWindow()) {
            bar->OnSingleInjection();
        }
        return;
    case RunSampleSetMethod:
        // A method that is gone opens nothing, and nothing runs.
        if (run != nullptr && !m_name.IsEmpty() && run->OpenSampleSetMethod(m_name)) {
            run->OnRun();
        }
        return;
    case RunWizard:
        if (run != nullptr && !m_name.IsEmpty()) {
            run->wizardMethodSetName = m_name;
            run->RunSampleSetWizard(true);
        }
        return;
    default:
        return;
    }
}
