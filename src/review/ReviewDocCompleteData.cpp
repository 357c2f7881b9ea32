// 3D data whose acquisition broke off, marked complete with the data they have: the row is found by its
// id, never by a name another run may share, and the change is on the audit trail in the same transaction.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <base/data/AuditorBase.h>
#include <base/data/ProjectContext.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <model/data/Chrom3D.h>
#include <model/data/ChromStatus.h>
#include <model/data/ModelDb.h>
#include <model/data/ModelStatus.h>
#include <resources/Resources.h>
#include <resources/contour_ids.h>

namespace {

constexpr int kCompleteDataPrivilege = 127;
constexpr int kAuditDataCompleted = 540;

} // namespace

int ReviewDoc::CompleteData(Chrom3D& chrom)
{
    const ProjectContext* context = ProjectContext::Current();
    if (m_bBusy != 0 || context == nullptr || !context->UserHasPrivilege(kCompleteDataPrivilege))
        return 1;
    // The stored row decides, not the copy read when the data loaded: a server may have finished meanwhile.
    ChromDB row;
    int rc = row.Fetch(chrom.id);
    if (rc == 0 && row.status != ChromStatus::kBrokenOff)
        return 1;
    if (rc == 0) {
        ModelDb::Transaction transaction;
        rc = transaction.Status();
        row.status = ChromStatus::kComplete;
        if (rc == 0)
            rc = row.Update();
        if (rc == 0)
            rc = AuditorBase::CreateKeyed(kAuditDataCompleted, AuditorBase::MakeChannelRecordKey(row.id),
                                          row.channel);
        rc = transaction.End(rc);
    }
    if (rc != 0) {
        AfxMessageBox(Resources::format(IDS_COMPLETE_DATA_FAILED, chrom.channel.GetString(),
                                        CString(ModelStatusText(rc)).GetString()),
                      MB_OK | MB_ICONEXCLAMATION);
        return rc;
    }
    chrom.status = ChromStatus::kComplete;
    // The views attach the data again and drop what they showed of an incomplete run.
    UpdateAllViews(nullptr, reviewhint::kSmoothingProcessed);
    return 0;
}
