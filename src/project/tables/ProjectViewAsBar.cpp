// The project table and the view-as bar: showing and hiding it, its back and forward buttons' states and
// the step forward through the view-as history.
#include "ProjectBaseTableView.h"

#include <framework/ui/windows/CCmdUI.h>
#include <project/ProjectDoc.h>
#include <project/ProjectMainFrame.h>
#include <resources/project_ids.h>

// Gives the button only when the frame, the bar's window and the button's window all exist.
// Callers take null to mean that there is no bar to work with.
CWnd* ProjectBaseTableView::viewAsButton(UINT id) const
{
    auto* frame = dynamic_cast<ProjectMainFrame*>(GetParentFrame());
    if (frame == nullptr || frame->GetViewAsBar().m_hWnd == nullptr)
        return nullptr;
    CWnd* button = frame->GetViewAsBar().GetDlgItem(id);
    return button != nullptr && button->m_hWnd != nullptr ? button : nullptr;
}

void ProjectBaseTableView::OnToggleViewAsBar()
{
    auto* frame = dynamic_cast<ProjectMainFrame*>(GetParentFrame());
    // The back button stands for the whole bar here: if it is missing, there is nothing to show or
    // hide.
    if (frame == nullptr || viewAsButton(IDC_VIEW_AS_BACK) == nullptr)
        return;
    MDialogBar& bar = frame->GetViewAsBar();
    frame->ShowControlBar(&bar, bar.IsWindowVisible() ? FALSE : TRUE, FALSE);
}

void ProjectBaseTableView::OnUpdateToggleViewAsBar(CCmdUI* pCmdUI)
{
    CWnd* back = viewAsButton(IDC_VIEW_AS_BACK);
    ProjectDoc* document = projectDocument();
    if (back == nullptr) {
        // Lets MFC offer the command to the next target instead of treating it as handled here.
        pCmdUI->ContinueRouting();
        return;
    }
    if (document == nullptr)
        return;
    pCmdUI->SetCheck(back->GetParent()->IsWindowVisible() ? 1 : 0);
    const ViewAsActionInfos& history = document->viewAsHistory;
    // Sets both buttons from the position in the history. With three entries, index 0 allows only
    // forward, 1 allows both and 2 only back.
    back->EnableWindow(history.currentIndex > 0);
    if (CWnd* forward = viewAsButton(IDC_VIEW_AS_FORWARD))
        forward->EnableWindow(history.currentIndex < history.GetSize() - 1);
}

void ProjectBaseTableView::OnUpdateViewAsBack(CCmdUI* pCmdUI)
{
    ProjectDoc* document = projectDocument();
    if (viewAsButton(IDC_VIEW_AS_BACK) == nullptr || document == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    const ViewAsActionInfos& history = document->viewAsHistory;
    pCmdUI->Enable(history.GetSize() > 0 && history.currentIndex > 0);
}

void ProjectBaseTableView::OnUpdateViewAsForward(CCmdUI* pCmdUI)
{
    ProjectDoc* document = projectDocument();
    if (viewAsButton(IDC_VIEW_AS_FORWARD) == nullptr || document == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    const ViewAsActionInfos& history = document->viewAsHistory;
    // The lower bound matters when no entry is current: an index of -1 with three entries would
    // otherwise pass the second test.
    pCmdUI->Enable(history.currentIndex >= 0 && history.currentIndex < history.GetSize() - 1);
}

void ProjectBaseTableView::OnViewAsForward()
{
    ProjectDoc* document = projectDocument();
    if (document == nullptr)
        return;
    ViewAsActionInfos& history = document->viewAsHistory;
    // With three entries, index 1 may step to 2, but 2 stops here; the filter type is cleared and
    // the button disabled.
    if (history.currentIndex < 0 || history.currentIndex >= history.GetSize() - 1) {
        document->viewAsFilter.Type = 0;
        if (CWnd* forward = viewAsButton(IDC_VIEW_AS_FORWARD))
            forward->EnableWindow(FALSE);
        return;
    }
    // The index moves first because GetCurrent reads the entry at the new position.
    ++history.currentIndex;
    const ViewAsActionInfo* entry = history.GetCurrent();
    document->viewAsSets = entry->idSets;
    document->viewAsFilter = entry->filter;
    document->viewAsSourceType = entry->originType;
    document->viewAsKey = entry->ownKey;
    // The entry and these flags are set before ShowViewAs, so whatever it runs already finds the
    // step described as forward, with any earlier step back cleared.
    history.navigating = true;
    history.wentBack = false;
    history.wentForward = true;
    document->ShowViewAs(this, document->viewAsFilter.Type);
}
