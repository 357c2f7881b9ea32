// Project objects dropped on the review window's views: the drag is refused unless the review is idle
// and the data is a readable id list of the current project; an accepted drop loads after the drag.
#include "ExtractFrame.h"

#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/windows/CWinApp.h>
#include <review/ReviewDoc.h>

namespace {

constexpr const char* kClipboardIdList = "Clipboard ID List";
constexpr UINT kDropArchiveBuffer = 4096;

// The ids the data carries; false when it carries none or they cannot be read. A damaged or hostile
// list is refused by the bounded reader and changes nothing.
bool readDroppedIds(COleDataObject* data, ClipBoardIds& out)
{
    if (data == nullptr)
        return false;
    const CLIPFORMAT format = RegisterClipboardFormat(kClipboardIdList);
    if (!data->IsDataAvailable(format))
        return false;
    std::unique_ptr<CMemFile> file = data->GetFileData(format);
    if (file == nullptr)
        return false;
    ClipBoardIds read;
    try {
        CArchive ar(file.get(), CArchive::load, kDropArchiveBuffer);
        read.Serialize(ar);
    } catch (const CException&) {
        return false;
    }
    out = std::move(read);
    return true;
}

} // namespace

BOOL ExtractFrame::CanAcceptDrop(COleDataObject* data) const
{
    ClipBoardIds ids;
    return isIdle() && readDroppedIds(data, ids) && m_pDoc->DoesProjMatch(ids);
}

BOOL ExtractFrame::AcceptDroppedIds(COleDataObject* data)
{
    ClipBoardIds ids;
    if (!isIdle() || !readDroppedIds(data, ids) || !m_pDoc->DoesProjMatch(ids)) {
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
