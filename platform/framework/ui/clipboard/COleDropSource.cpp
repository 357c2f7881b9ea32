/*
 * Answers whether a running drag goes on, drops or is cancelled from an escape flag and button
 * bits alone, and reads those bits from Qt at the moment of asking.
 */
#include <QtGui/QGuiApplication>
#include <framework/ui/clipboard/COleDropSource.h>
#include <framework/ui/clipboard/KeyState.h>

IMPLEMENT_DYNAMIC(COleDropSource, CObject)

SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (dwKeyState & (MK_LBUTTON | MK_RBUTTON)) == (MK_LBUTTON | MK_RBUTTON))
        return DRAGDROP_S_CANCEL;
    // The middle button alone also keeps the drag going.
    if ((dwKeyState & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
        return DRAGDROP_S_DROP;
    return S_OK;
}

namespace kw::clipboard {

DWORD CurrentKeyState()
{
    return KeyStateOf(QGuiApplication::mouseButtons(), QGuiApplication::queryKeyboardModifiers());
}

} // namespace kw::clipboard
