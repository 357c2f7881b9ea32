// Project objects dropped on the review window's views: the drag is refused unless the review is idle
// and the data is a readable id list of the current project; an accepted drop loads after the drag.
#include "ExtractFrame.h"

#include <framework/ui/windows/CWinApp.h>
#include <review/ReviewDoc.h>

BOOL ExtractFrame::CanAcceptDrop(COleDataObject* data) const
{
    ClipBoardIds ids;
    return isIdle() && ReadDroppedIds(data, ids) && m_pDoc->DoesProjMatch(ids);
}

BOOL ExtractFrame::AcceptDroppedIds(COleDataObject* data)
{
    ClipBoardIds ids;
    if (!isIdle() || !ReadDroppedIds(data, ids) || !m_pDoc->DoesProjMatch(ids)) {
        CWinApp::DoWaitCursorStatic(0);
        return FALSE;
    }
    m_droppedIds = std::move(ids);
    PostMessage(WM_LOAD_DROPPED_IDS);
    return TRUE;
}

LRESULT ExtractFrame::OnLoadDroppedIds(WPARAM, LPARAM)
{
    CWinApp::DoWaitCursorStatic(0);
    if (isIdle() && m_pDoc->DoesProjMatch(m_droppedIds)) {
        CWaitCursor wait;
        m_pDoc->LoadReviewData(short(m_droppedIds.kind), m_droppedIds.ids);
    }
    CWinApp::DoWaitCursorStatic(0);
    return 1;
}
