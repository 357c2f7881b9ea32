/*
 * Forwards each drag over a view, and the drop itself, to the ExtractFrame that holds the view;
 * entering is judged like any later move. RegisterOn hands the target to its caller to keep.
 */
#include "ReviewDropTarget.h"

#include "ExtractFrame.h"

DROPEFFECT ReviewDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState,
                                         CPoint point)
{
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT ReviewDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD, CPoint)
{
    return m_frame.CanAcceptDrop(pDataObject) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

BOOL ReviewDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT, CPoint)
{
    return m_frame.AcceptDroppedIds(pDataObject);
}

std::unique_ptr<ReviewDropTarget> ReviewDropTarget::RegisterOn(CWnd& view)
{
    auto* frame = dynamic_cast<ExtractFrame*>(view.GetParentFrame());
    if (frame == nullptr)
        return nullptr;
    auto target = std::make_unique<ReviewDropTarget>(*frame);
    // A failed registration destroys the target and returns null, as for a view outside an
    // ExtractFrame.
    return target->Register(&view) ? std::move(target) : nullptr;
}
