// A channel the review derived from the current 3D data becomes an entry of its own: computed from the
// data, given a row and graphics, and made current. A channel renamed takes the method's references along.
#include "CChromView.h"

#include <dialogs/PMModFlags.h>
#include <framework/ui/windows/AfxMessageBox.h>
#include <framework/ui/windows/CWinApp.h>
#include <model/data/Chrom2DDerived.h>
#include <model/data/Chrom3DMS.h>
#include <model/data/ProcMethLC.h>
#include <model/data/ProcMethParams.h>
#include <model/ui/ShellFrame.h>
#include <resources/Resources.h>
#include <resources/review_ids.h>
#include <resources/reviewrun_ids.h>
#include <review/RenameChannelInfo.h>
#include <review/ReviewDoc.h>
#include <review/ReviewHints.h>
#include <review/RvData.h>

void CChromView::makeDerivedEntry(Chan2DDerived* channel)
{
    ReviewDoc* doc = review();
    if (channel == nullptr || doc->m_eLoadedClass == ReviewDoc::kLoadedResults ||
        doc->m_eLoadedClass == ReviewDoc::kLoadedResultSets)
        return;
    Chrom3D* data = doc->CurrentData3D();
    if (data == nullptr)
        return;
    const int sourceType =
        dynamic_cast<Chrom3DMS*>(data) != nullptr ? Chan2DDerived::kMsSource : Chan2DDerived::kPdaSource;
    // A channel of other data, or of data of another kind, is not this data's to show.
    if (channel->sourceType != sourceType ||
        (!channel->firstChannel.IsEmpty() && channel->firstChannel != data->channel))
        return;
    if (Chrom2DDerived::TestForValidRange(data, *channel) == 1) {
        AfxMessageBox(IDS_DERIVED_CHANNEL_OUT_OF_RANGE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The same channel shown already, made by processing rather than from the set: processing shows it anew.
    for (int i = 0; i < doc->m_entries.GetSize(); ++i) {
        const RvData* entry = doc->m_entries[i];
        if (entry->m_pChromDB != nullptr && entry->m_pChromDB->derived != 0 &&
            entry->m_pChromDB->channel == channel->name && entry->m_pDerivedChan != channel) {
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_COMMAND, ID_PROCESS_INJECTION, 0);
            return;
        }
    }
    auto derived = std::make_unique<Chrom2DDerived>();
    derived->SetChromL3D(data);
    if (derived->ReCompute(channel) != 0)
        return;
    RvData* entry = makeChromEntry(derived.release());
    entry->m_pDerivedChan = channel;
    doc->MakeEntryCurrent(entry->m_pChromDB);
}

void CChromView::followRenamedChannel(const RenameChannelInfo& rename)
{
    ReviewDoc* doc = review();
    ShellFrame* shell = ShellFrame::Get();
    if (rename.oldName == rename.newName || !doc->m_pMethSet || (shell != nullptr && shell->MethodSetFrame()))
        return;
    for (MethSetLine& line : doc->m_pMethSet->lines)
        if (line.channel == rename.oldName)
            line.channel = rename.newName;
    ProcMethParams params;
    if (doc->m_pProcMeth == nullptr || !doc->m_pProcMeth->IsKindOf(RUNTIME_CLASS(ProcMethLC)) ||
        ProcMethParams::Decode(*doc->m_pProcMeth, params) != 0)
        return;
    bool followed = false;
    for (Component& component : params.components)
        if (component.channel == rename.oldName) {
            component.channel = rename.newName;
            followed = true;
        }
    if (!followed)
        return;
    // The method changed under the user's hand: it asks to be saved like any other change of its components.
    params.Encode(*doc->m_pProcMeth);
    if (doc->m_pModFlags != nullptr)
        doc->m_pModFlags->SetModified(3);
    doc->UpdateAllViews(nullptr, reviewhint::kMethodChanged, doc->m_pModFlags);
    doc->UpdateAllViews(nullptr, reviewhint::kComponents);
}
