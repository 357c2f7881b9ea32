// Makes a window a place where dragged data can be dropped. The window's drags reach the virtuals with
// the data, the key state (MK_*) and the point in the window's coordinates; an effect the drag does not
// allow is exchanged for the one it does (copy for move and back), as targets answer one effect only.
// A framework exception thrown by a virtual refuses the drop and goes no further.
#pragma once

#include <framework/core/CObject.h>
#include <framework/ui/clipboard/COleDataObject.h>
#include <framework/ui/clipboard/OleTypes.h>
#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/CWnd.h>
#include <memory>

namespace kw::clipboard {
class DropTargetFilter;
}

class COleDropTarget : public CObject
{
    DECLARE_DYNAMIC(COleDropTarget)
public:
    COleDropTarget();
    ~COleDropTarget() override;
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Fails for a window without a widget or a target already registered.
    BOOL Register(CWnd* pWnd);
    void Revoke();

    // The effect a drop would have here now; DROPEFFECT_NONE refuses.
    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // Called with the effect OnDragOver answered at the drop point. OnDropEx answers the effect it
    // performed, or (DROPEFFECT)-1 to have OnDrop called instead.
    virtual DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropDefault,
                                DROPEFFECT dropList, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);

private:
    friend class kw::clipboard::DropTargetFilter;
    std::unique_ptr<kw::clipboard::DropTargetFilter> m_filter;
};
