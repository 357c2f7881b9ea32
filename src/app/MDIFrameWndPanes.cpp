// The main frame's status panes: the method set, the method and the processing type of whatever the
// active window works on. A pane stays empty for a window that works on no method.
#include "MDIFrameWnd.h"
#include "TolvaneApp.h"

#include <framework/ui/windows/CCmdUI.h>
#include <framework/ui/windows/CMDIChildWnd.h>
#include <methods/InstrumentEditorDoc.h>
#include <methods/InstrumentEditorMainFrame.h>
#include <methods/ProcessingTypeEnum.h>
#include <model/data/MethSet.h>
#include <model/data/ProcMeth.h>
#include <resources/Resources.h>
#include <resources/app_ids.h>
#include <review/ReviewDoc.h>

// Fills three status panes by asking, on each update, what the active child window works on.
// ActivePaneSource yields a review document, an editor document or neither, and at most one of the
// two can be set. Each update handler tries the review side first and turns to the editor only if
// that side gives nothing. A review window without a loaded method therefore leaves its pane empty
// and never shows the instrument editor's method.
MDIFrameWnd::PaneSource MDIFrameWnd::ActivePaneSource()
{
    CMDIChildWnd* active = MDIGetActive();
    TolvaneApp* app = TolvaneApp::GetApp();
    if (active == nullptr || app == nullptr)
        return {};
    if (IsReviewSideFrame(active))
        return {app->GetReviewDocument(), nullptr};
    if (active->IsKindOf(RUNTIME_CLASS(InstrumentEditorMainFrame)))
        return {nullptr, app->GetInstrumentEditorDocument()};
    return {};
}

void MDIFrameWnd::OnUpdateMethodSetPane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    CString text;
    const PaneSource source = ActivePaneSource();
    if (source.review != nullptr && source.review->m_pMethSet != nullptr)
        text = Resources::string(IDS_PANE_METHOD_SET) + source.review->m_pMethSet->GetName();
    else if (source.editor != nullptr)
        text = source.editor->GetMethodSetPaneText(1);
    // Set even when the text is empty, so a name left by the previously active window is cleared.
    pCmdUI->SetText(text);
}

void MDIFrameWnd::OnUpdateMethodPane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    CString text;
    const PaneSource source = ActivePaneSource();
    // Tested apart from the method set, so one pane can be filled while the other stays empty.
    if (source.review != nullptr && source.review->m_pProcMeth != nullptr)
        text = Resources::string(IDS_PANE_PROCESSING_METHOD) + source.review->m_pProcMeth->GetName();
    else if (source.editor != nullptr)
        text = source.editor->GetMethodPaneText(1);
    pCmdUI->SetText(text);
}

void MDIFrameWnd::OnUpdateProcessingPane(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    // Stays -1 when the window has no method, and ProcessingTypeEnum::Text decides what is shown
    // for it.
    int processingType = -1;
    const PaneSource source = ActivePaneSource();
    if (source.review != nullptr && source.review->m_pProcMeth != nullptr)
        processingType = source.review->m_pProcMeth->processingType;
    else if (source.editor != nullptr)
        processingType = source.editor->GetProcMethodKind();
    pCmdUI->SetText(ProcessingTypeEnum::Text(processingType));
}
