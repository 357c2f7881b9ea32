// Naming the distribution of a GPC result (22711): the name chosen among the project's names or typed, and
// the result stored with it as a new version carrying the typed comment.
#include "ReviewDoc.h"
#include "ReviewHints.h"

#include <dialogs/OpenSaveDlg.h>
#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CView.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/ResultGPC.h>
#include <resources/Resources.h>
#include <resources/resultsave_ids.h>
#include <resources/reviewsave_ids.h>

namespace {

constexpr int kNameDistributionStoreMode = 1;
constexpr int kStoreCalibPrivilegeForDistribution = 34;
constexpr int kStoreDataPrivilegeForDistribution = 103;
// What the name dialog is told its answer is for: naming a distribution for storage.
constexpr int kNameDistributionDialogFlags = 1538;
constexpr int kCommentMaxLength = 255;

} // namespace

ResultGPC* ReviewDoc::selectedDistribution(RvData* entry) const
{
    if (entry == nullptr || entry->m_pResult == nullptr || entry->m_nSelPeak < 0 ||
        entry->m_nSelPeak >= static_cast<int>(entry->m_pResult->peaks.size()))
        return nullptr;
    // A GPC result has one distribution, over its peaks; any of its peaks selects it.
    return dynamic_cast<ResultGPC*>(entry->m_pResult);
}

void ReviewDoc::OnUpdateNameDistribution(CCmdUI* pCmdUI)
{
    RvData* entry = m_pCurrentEntry;
    const ResultGPC* gpc = selectedDistribution(entry);
    bool enable = m_bBusy == 0 && mayStoreResults() && gpc != nullptr && entry->m_nProcessed != 0 &&
                  !gpc->dists.IsEmpty() && methodUnchangedForUpdate();
    if (enable && calibrationChanged())
        enable = calibrationRuleAllows(gpc);
    pCmdUI->Enable(enable);
}

void ReviewDoc::OnNameDistribution()
{
    if (m_bBusy != 0)
        return;
    CWaitCursor wait;
    RvData* entry = GetMainEntry(m_pCurrentEntry, m_entries);
    ResultGPC* gpc = selectedDistribution(entry);
    if (gpc == nullptr)
        return;

    std::vector<CString> names;
    Dists::GetNamedDists(names);
    if (!names.empty() && names.front().IsEmpty())
        names.erase(names.begin());
    POSITION pos = PutPrimaryViewsFirst();
    CView* parent = pos != nullptr ? GetNextView(pos) : nullptr;
    OpenSaveDlg dialog(Resources::string(IDS_NAME_DISTRIBUTION_TITLE), parent);
    dialog.SetMaxLengths(Dists::kMaxNameLength, kCommentMaxLength);
    const bool ok = dialog.DoModal(kNameDistributionDialogFlags, names, gpc->dists.name, CString()) == IDOK;
    wait.Restore();
    if (!ok)
        return;
    const CString formerName = gpc->dists.name;
    gpc->dists.name = dialog.GetName();
    // The comment typed with the name is the store's: it reaches the result and its audit record.
    CString comment = dialog.GetComment();

    const auto fail = [&] {
        AfxMessageBox(IDS_NAME_DISTRIBUTION_FAILED, MB_OK | MB_ICONEXCLAMATION);
        // The name the distribution had (and its stored version still has) comes back.
        gpc->dists.name = formerName;
    };
    if (entry->m_nProcessed == 0 || !mayStoreResults())
        return fail();
    if ((calibrationChanged() || MethodNeedsStore(m_pModFlags)) && !calibrationRuleAllows(gpc))
        return fail();
    bool complete = true;
    IsEntryComplete(entry, &complete);
    if (!complete) {
        AfxMessageBox(IDS_SAVE_ACQUISITION_RUNNING, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (calibrationChanged() && gpc->kind != Result::kUnknown) {
        if (!procMethPrivilege(kStoreCalibPrivilegeForDistribution) ||
            !procMethPrivilege(kStoreDataPrivilegeForDistribution)) {
            AfxMessageBox(IDS_SAVE_NO_CALIBRATION_RIGHT, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        SaveCalibration();
        wait.Restore();
    }
    if (calibrationChanged() && gpc->kind == Result::kUnknown)
        return fail();
    // A result with no other change is stored too, as a new version superseding the stored one.
    const bool onlyNamed = !entry->HasChanges();
    if (onlyNamed)
        entry->m_nQuantitated = 1;
    bool cancelled = false;
    if (!StoreEntryResults(entry, comment, cancelled, kNameDistributionStoreMode)) {
        if (onlyNamed)
            entry->m_nQuantitated = 0;
        if (!cancelled)
            return fail();
        gpc->dists.name = formerName;
        return;
    }
    UpdateAllViews(nullptr, reviewhint::kEntryChanged, m_pCurrentEntry);
}
