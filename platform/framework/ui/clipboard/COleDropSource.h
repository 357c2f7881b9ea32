// Decides, while a drag runs, whether it goes on, drops or is cancelled. Asked whenever a target asks
// for data during the drag, so a source can tell a look at the data from the drop itself.
#pragma once

#include <framework/core/CObject.h>
#include <framework/ui/clipboard/OleTypes.h>
#include <framework/ui/windows/WinTypes.h>

class COleDropSource : public CObject
{
    DECLARE_DYNAMIC(COleDropSource)
public:
    COleDropSource() = default;

    // Escape, or both mouse buttons held, cancels; no button held drops; otherwise the drag goes on.
    virtual SCODE QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState);
};

namespace kw::clipboard {

// The key state (MK_*) of the mouse buttons and modifier keys held now.
DWORD CurrentKeyState();

} // namespace kw::clipboard
