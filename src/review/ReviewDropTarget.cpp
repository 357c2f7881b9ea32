/*
 * Passes drags over a review view on to the sink, which is the view's parent frame, and reads the
 * id list a drop carries. RegisterOn ties a view to its frame; after that the target only
 * forwards, and the sink decides what is accepted.
 */
#include "ReviewDropTarget.h"

#include <base/data/Ids.h>
#include <framework/core/CArchive.h>
#include <framework/core/Exceptions.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/windows/CFrameWnd.h>

namespace {

constexpr const char* kReviewClipboardIdList = "Clipboard ID List";
constexpr UINT kReviewDropArchiveBuffer = 4096;

} // namespace

bool ReadDroppedIds(COleDataObject* data, ClipBoardIds& out)
{
    if (data == nullptr)
        return false;
    const CLIPFORMAT format = RegisterClipboardFormat(kReviewClipboardIdList);
    if (!data->IsDataAvailable(format))
        return false;
    std::unique_ptr<CMemFile> file = data->GetFileData(format);
    if (file == nullptr)
        return false;
    // The ids are read into a local list, so `out` stays unchanged when the archive throws
    // halfway.
    ClipBoardIds read;
    try {
        CArchive ar(file.get(), CArchive::load, kReviewDropArchiveBuffer);
        read.Serialize(ar);
    } catch (const CException&) {
        return false;
    }
    out = std::move(read);
    return true;
}

DROPEFFECT ReviewDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                         CPoint point)
{
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT ReviewDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD, CPoint)
{
    return m_sink.CanAcceptDrop(pDataObject) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

BOOL ReviewDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT, CPoint)
{
    return m_sink.AcceptDroppedIds(pDataObject);
}

std::unique_ptr<ReviewDropTarget> ReviewDropTarget::RegisterOn(CWnd& view)
{
    // A view without a parent frame gives null here as well.
    auto* sink = dynamic_cast<ReviewDropSink*>(view.GetParentFrame());
    if (sink == nullptr)
        return nullptr;
    auto target = std::make_unique<ReviewDropTarget>(*sink);
    // The target holds a reference to the sink, so the frame must outlive it. If registration
    // fails, the target is destroyed and the caller gets null.
    return target->Register(&view) ? std::move(target) : nullptr;
}
