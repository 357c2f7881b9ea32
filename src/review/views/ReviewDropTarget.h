// Makes a review view a place to drop project objects on: the drag is judged and the drop taken by the
// review window, so that every view accepts the same objects the same way.
#pragma once

#include <framework/ui/clipboard/COleDropTarget.h>
#include <memory>

class ExtractFrame;

class ReviewDropTarget : public COleDropTarget
{
public:
    explicit ReviewDropTarget(ExtractFrame& frame) : m_frame(frame) {}
    // A target registered on a view of the review window; null for a view in no review window.
    static std::unique_ptr<ReviewDropTarget> RegisterOn(CWnd& view);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

private:
    ExtractFrame& m_frame;
};
