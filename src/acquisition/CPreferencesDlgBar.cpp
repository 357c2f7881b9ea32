/*
 * Creates the bar without a caption text id, blanks its window text in one edition, and copies its
 * visibility into the main frame's flag.
 */
#include "CPreferencesDlgBar.h"

#include "CMainFrame.h"
#include "RunSamplesBar.h"

#include <base/data/Environment.h>
#include <resources/acquisition_ids.h>
#include <run/CDrummelinDoc.h>
#include <run/CTableView.h>

IMPLEMENT_DYNCREATE(CPreferencesDlgBar, MDialogBar)

BOOL CPreferencesDlgBar::Create(CFrameWnd* frame)
{
    if (!CreateRunSamplesBar(*this, frame, {IDD_PREFERENCES_BAR, CBRS_TOP, kBarId, 0}))
        return FALSE;
    if (Environment::IsTolvane2())
        SetWindowText(""); // absent: out of the bar menu and the default layout
    return TRUE;
}

void CPreferencesDlgBar::UpdateVisibleState(CFrameWnd* pFrame)
{
    auto* frame = dynamic_cast<CMainFrame*>(pFrame);
    CDrummelinDoc* doc = frame != nullptr ? frame->RunDocument() : nullptr;
    // The flag is updated only while main view 0 is in front and the document has a table view;
    // otherwise it keeps its last value.
    if (doc == nullptr || doc->mainViewIndex != 0 ||
        doc->FindViewOfClass(RUNTIME_CLASS(CTableView)) == nullptr)
        return;
    frame->m_preferencesBarVisible = IsWindowVisible() ? 1 : 0;
}
