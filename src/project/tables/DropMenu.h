// The menu shown where objects dragged with the right button are let go: the person chooses to move them,
// to copy them or to drop nothing.
#pragma once

#include <framework/ui/clipboard/COleDropTarget.h>
#include <framework/ui/windows/Input.h>

class CWnd;

namespace DropMenu {

// Whether a drag that entered with this key state is a right-button drag.
inline bool IsRightDrag(DWORD keyState)
{
    return (keyState & MK_RBUTTON) != 0;
}
// Whether the buttons of a right-button drag are up: the objects are being let go.
inline bool LettingGo(DWORD keyState)
{
    return (keyState & (MK_LBUTTON | MK_RBUTTON)) == 0;
}
// The effect the person chooses at the pointer; without `offerMove` the move item is left out.
DROPEFFECT Choose(CWnd* owner, bool offerMove);

} // namespace DropMenu
