// The bar's pump purge: the wizard runs modally over the bar, which feeds it each status meanwhile.
#include "CExpressDlgBar.h"
#include "PumpPurgeWizard.h"

#include <base/data/ProjectContext.h>
#include <framework/ui/windows/CCmdUI.h>
#include <model/data/acquisition/SystemStatus.h>
#include <run/CDrummelinDoc.h>

namespace {

// Changing and stopping the flows is the system's to allow, as for the flow bar's commands.
constexpr int kPrivilegePurgeFlows = 33;

bool purgeAllowed(const CDrummelinDoc* doc)
{
    const ProjectContext* context = ProjectContext::Current();
    return context != nullptr && context->UserHasPrivilege(kPrivilegePurgeFlows) &&
           ExpressBarConnected(doc) && doc->lastStatus->runState == SystemStatus::kIdle;
}

} // namespace

void CExpressDlgBar::OnUpdatePumpPurge(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_pumpPurgeWizard == nullptr && purgeAllowed(ExpressBarRunDocument()));
}

void CExpressDlgBar::OnPumpPurge()
{
    CDrummelinDoc* doc = ExpressBarRunDocument();
    if (m_pumpPurgeWizard != nullptr || !purgeAllowed(doc))
        return;
    PumpPurgeWizard wizard(doc, this);
    m_pumpPurgeWizard = &wizard;
    wizard.DoModal();
    m_pumpPurgeWizard = nullptr;
}
