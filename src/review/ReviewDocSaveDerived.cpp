// Command 22621: the current entry's derived channel written as a chromatogram of its own, after the views'
// consent and the sign-off the project asks for, and recorded in the audit trail only once it is written.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/AuditorBase.h>
#include <base/data/ProjectContext.h>
#include <base/data/SysObjSignOff.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/ModelStatus.h>
#include <resources/Resources.h>
#include <resources/reviewsave_ids.h>

namespace {

constexpr int kDerivedStorePrivilege = 103;
constexpr int kDerivedSignOffObjectType = 2;
constexpr int kDerivedSignOffCategory = 33;
constexpr int kAuditDerivedStored = 99;

} // namespace

void ReviewDoc::OnUpdateStoreDerivedChannel(CCmdUI* pCmdUI)
{
    const ProjectContext* context = ProjectContext::Current();
    const bool allowed =
        m_bBusy == 0 && context != nullptr && context->UserHasPrivilege(kDerivedStorePrivilege);
    pCmdUI->Enable(allowed && m_pCurrentEntry != nullptr && m_pCurrentEntry->m_pDerivedChan != nullptr &&
                   dynamic_cast<Chrom2DDerived*>(m_pCurrentEntry->m_pChromDB) != nullptr &&
                   !currentEntryBlocksSaving());
}

void ReviewDoc::OnStoreDerivedChannel()
{
    // The item may be stale (a shortcut, automation): the right and the entry are tested again here.
    const ProjectContext* context = ProjectContext::Current();
    if (m_bBusy != 0 || context == nullptr || !context->UserHasPrivilege(kDerivedStorePrivilege) ||
        m_pCurrentEntry == nullptr || currentEntryBlocksSaving())
        return;
    auto* derived = dynamic_cast<Chrom2DDerived*>(m_pCurrentEntry->m_pChromDB);
    if (derived == nullptr || !ViewsAgree(reviewhint::kCommitTableEdits))
        return;
    SysObjSignOff signOff;
    if (signOff.PromptForSignoffIfNeeded(kDerivedSignOffObjectType, kDerivedSignOffCategory) != 0)
        return;
    CWaitCursor wait;
    const quint32 sourceId = derived->id;
    ModelDb::Transaction transaction;
    int rc = transaction.Status();
    if (rc == 0)
        rc = derived->StoreToDisk();
    // The signature names the chromatogram just written and is kept only with it.
    if (rc == 0)
        rc = signOff.StoreSigned(*transaction.Connection(), derived->id, 0);
    if (rc == 0)
        rc = AuditorBase::CreateKeyed(kAuditDerivedStored, AuditorBase::MakeChannelRecordKey(derived->id),
                                      derived->channel, signOff.GetATComment());
    rc = transaction.End(rc);
    if (rc != 0) {
        derived->id = sourceId;
        wait.Restore();
        AfxMessageBox(Resources::format(IDS_DERIVED_CHANNEL_NOT_STORED, CString(ModelStatusText(rc)), rc),
                      MB_OK | MB_ICONEXCLAMATION);
    }
}
