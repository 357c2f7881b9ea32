// Makes a review view a place to drop project objects on: the drag is judged and the drop taken by the
// review window, so that every view accepts the same objects the same way.
#pragma once

#include <framework/ui/clipboard/COleDropTarget.h>

class ExtractFrame;

class ReviewDropTarget : public COleDropTarget
{
public:
    explicit ReviewDropTarget(ExtractFrame& frame) : m_frame(frame) {}

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

private:
    ExtractFrame& m_frame;
};
