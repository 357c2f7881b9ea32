// Notifications from controls to their parent: WM_COMMAND codes and WM_NOTIFY headers. Every change
// the user makes is reported; whether the same change made by code is reported follows Win32, from one
// table (ControlNotify.cpp): a selection set by code is silent in a combo box but not in a list view.
#pragma once

#include <framework/ui/drawing/Geometry.h>
#include <framework/ui/windows/Messages.h>

class CWnd;

// Common notification codes (WM_NOTIFY)
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
inline constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
inline constexpr UINT LVN_GETDISPINFO = static_cast<UINT>(-150);
inline constexpr UINT TVN_SELCHANGING = static_cast<UINT>(-401);
inline constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
inline constexpr UINT TVN_BEGINDRAG = static_cast<UINT>(-407);
inline constexpr UINT TVN_BEGINRDRAG = static_cast<UINT>(-408);
inline constexpr UINT TVN_BEGINLABELEDIT = static_cast<UINT>(-410);
inline constexpr UINT TVN_ENDLABELEDIT = static_cast<UINT>(-411);
inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
inline constexpr UINT TTN_NEEDTEXT = static_cast<UINT>(-520);

// An item text the control asks its parent for each time it shows it.
inline char* const LPSTR_TEXTCALLBACK = reinterpret_cast<char*>(static_cast<std::intptr_t>(-1));

namespace kw::ui {
// Whether a control reports a change that code made (Win32's rule for the notification).
bool NotifiesCodeChanges(UINT message, UINT code);
// WM_COMMAND with the control's id and the code to the control's parent. `byCode` marks a change made
// by code: then the command is sent only where Win32 sends it.
void SendControlCommand(CWnd& ctrl, UINT code, bool byCode = false);
// WM_NOTIFY to the control's parent; fills the header's sender fields and answers the parent's result
// (0 when the notification is not sent for a change made by code).
LRESULT SendControlNotify(CWnd& ctrl, NMHDR& hdr, UINT code, bool byCode = false);
// A right click on a control: NM_RCLICK, and WM_CONTEXTMENU at the screen point unless the parent
// answered non-zero.
void SendRightClick(CWnd& ctrl, NMHDR& hdr, POINT screen);

// Marks a change made by code so that the control's signals do not report it as the user's.
class ProgrammaticChange
{
public:
    explicit ProgrammaticChange(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~ProgrammaticChange() { m_flag = m_old; }
    ProgrammaticChange(const ProgrammaticChange&) = delete;
    ProgrammaticChange& operator=(const ProgrammaticChange&) = delete;

private:
    bool& m_flag;
    bool m_old;
};
} // namespace kw::ui
