// Notifications from controls to their parent: WM_COMMAND codes and WM_NOTIFY headers. Controls send
// them only for what the user did; changes made by code stay silent, as in Win32.
#pragma once

#include <framework/ui/windows/Messages.h>

class CWnd;

// Common notification codes (WM_NOTIFY)
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
inline constexpr UINT NM_DBLCLK = static_cast<UINT>(-3);
inline constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
inline constexpr UINT LVN_ITEMCHANGED = static_cast<UINT>(-101);
inline constexpr UINT TVN_SELCHANGED = static_cast<UINT>(-402);
inline constexpr UINT TCN_SELCHANGE = static_cast<UINT>(-551);
inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
inline constexpr UINT TTN_NEEDTEXT = static_cast<UINT>(-520);

namespace kw::ui {
// WM_COMMAND with the control's id and the code to the control's parent.
void SendControlCommand(CWnd& ctrl, UINT code);
// WM_NOTIFY to the control's parent; fills the header's sender fields and answers the parent's result.
LRESULT SendControlNotify(CWnd& ctrl, NMHDR& hdr, UINT code);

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
