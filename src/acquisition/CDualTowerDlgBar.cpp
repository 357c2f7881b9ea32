/*
 * Ties three buttons to the run document's pairing value, 0, 1 or 2, in both directions. Creation
 * checks the button of the document's value; a click turns the buttons back into a value, has the
 * sample table finish its open edit, and only then stores the value and refills the tables.
 */
#include "CDualTowerDlgBar.h"

#include "CMainFrame.h"
#include "RunSamplesBar.h"

#include <framework/ui/windows/CButton.h>
#include <resources/acquisition_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/TabSampleTableView.h>

IMPLEMENT_DYNAMIC(CDualTowerDlgBar, MDialogBar)

BEGIN_MESSAGE_MAP(CDualTowerDlgBar, MDialogBar)
ON_BN_CLICKED(IDC_DUAL_TOWER_SEPARATE, &CDualTowerDlgBar::OnDualTowerModeChosen)
ON_BN_CLICKED(IDC_DUAL_TOWER_ALTERNATE, &CDualTowerDlgBar::OnDualTowerModeChosen)
ON_BN_CLICKED(IDC_DUAL_TOWER_PAIRED, &CDualTowerDlgBar::OnDualTowerModeChosen)
END_MESSAGE_MAP()

BOOL CDualTowerDlgBar::Create(CFrameWnd* frame)
{
    if (!CreateRunSamplesBar(*this, frame, {IDD_DUAL_TOWER_BAR, CBRS_TOP, kBarId, IDS_BAR_DUAL_TOWER}))
        return FALSE;
    auto* runFrame = dynamic_cast<CMainFrame*>(frame);
    const CDrummelinDoc* doc = runFrame != nullptr ? runFrame->RunDocument() : nullptr;
    // With no run document the bar shows 2, the value OnDualTowerModeChosen also falls back to
    // when neither of the first two buttons is checked.
    ShowPairing(doc != nullptr ? doc->dualTowerPairing : 2);
    return TRUE;
}

void CDualTowerDlgBar::ShowPairing(int pairing)
{
    static const UINT buttons[] = {IDC_DUAL_TOWER_SEPARATE, IDC_DUAL_TOWER_ALTERNATE, IDC_DUAL_TOWER_PAIRED};
    for (int value = 0; value < 3; ++value)
        CheckDlgButton(buttons[value], value == pairing ? BST_CHECKED : BST_UNCHECKED);
}

void CDualTowerDlgBar::OnDualTowerModeChosen()
{
    auto* frame = dynamic_cast<CMainFrame*>(GetDockingFrame());
    CDrummelinDoc* doc = frame != nullptr ? frame->RunDocument() : nullptr;
    if (doc == nullptr)
        return;
    const int chosen = IsDlgButtonChecked(IDC_DUAL_TOWER_SEPARATE) == BST_CHECKED    ? 0
                       : IsDlgButtonChecked(IDC_DUAL_TOWER_ALTERNATE) == BST_CHECKED ? 1
                                                                                     : 2;
    // A click on the pairing already in force ends here, so it commits no edit and refills no
    // table.
    if (chosen == doc->dualTowerPairing)
        return;
    TabSampleTableView* table = doc->SampleTable();
    // If the table refuses the edit, the buttons return to the stored pairing, so bar and document
    // keep agreeing.
    if (table != nullptr && table->Table().IsEditing() && !table->Table().CommitEdit()) {
        ShowPairing(doc->dualTowerPairing);
        return;
    }
    // The refill needs the new value in place, and the rear injections are paired last so that
    // they work on the refilled table.
    doc->dualTowerPairing = chosen;
    doc->RefillSampleTables();
    if (chosen == 2 && table != nullptr)
        table->PairRearInjections();
}
