// Makes a review view a place to drop project objects on: the drag is judged and the drop taken by the
// view's window, so that every view of one window accepts the same objects the same way.
#pragma once

#include <framework/ui/clipboard/COleDropTarget.h>
#include <memory>

class ClipBoardIds;

// A window on the review document that takes project objects dropped on its views.
class ReviewDropSink
{
public:
    virtual ~ReviewDropSink() = default;
    // Whether a drag carrying `data` may drop here.
    virtual BOOL CanAcceptDrop(COleDataObject* data) const = 0;
    // Keeps the dropped ids and has them loaded once the drag ended; 0 when the drop is refused.
    virtual BOOL AcceptDroppedIds(COleDataObject* data) = 0;
};

// The ids the data carries; false when it carries none or they cannot be read. A damaged or hostile
// list is refused by the bounded reader and changes nothing.
bool ReadDroppedIds(COleDataObject* data, ClipBoardIds& out);

class ReviewDropTarget : public COleDropTarget
{
public:
    explicit ReviewDropTarget(ReviewDropSink& sink) : m_sink(sink) {}
    // A target registered on a view whose window takes drops; null for a view in another window.
    static std::unique_ptr<ReviewDropTarget> RegisterOn(CWnd& view);

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;

private:
    ReviewDropSink& m_sink;
};
