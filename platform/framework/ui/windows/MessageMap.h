// Message maps: each entry is a small function that casts the target to the class whose map holds it
// and calls the member with the message's parameters, so a handler of the wrong signature fails to build.
//
//   BEGIN_MESSAGE_MAP(CMyView, CView)
//       ON_COMMAND(ID_EDIT_COPY, &CMyView::OnEditCopy)
//       ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CMyView::OnUpdateEditCopy)
//       ON_WM_TIMER()
//   END_MESSAGE_MAP()
#pragma once

#include <framework/ui/windows/CCmdTarget.h>
#include <functional>

// Gives a class two ways to its map: GetMessageMap is virtual and yields the map of the object's
// real class, while the static GetThisMessageMap yields the map of the class it is named on, which
// is what a derived map needs to link to its base. The override makes the build fail unless a base
// class declares GetMessageMap virtual. The macro ends in private:, so members declared after it
// are private until the next access specifier.
#define DECLARE_MESSAGE_MAP()                                                                                \
protected:                                                                                                   \
    static const AFX_MSGMAP* GetThisMessageMap();                                                            \
    const AFX_MSGMAP* GetMessageMap() const override;                                                        \
                                                                                                             \
private:

// Defines both lookups and leaves the entry array open: the rows that follow are its initialisers,
// which is why each entry macro ends in a comma, and only END_MESSAGE_MAP closes the braces. The
// rows sit inside a static member function of theClass, so their lambdas may name its private and
// protected handlers. The two aliases let rows and the end macro refer to the class and its base
// without repeating them. ThisClass is marked maybe_unused because a map without rows never
// mentions it.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                               \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                                        \
    {                                                                                                        \
        return GetThisMessageMap();                                                                          \
    }                                                                                                        \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                          \
    {                                                                                                        \
        using ThisClass [[maybe_unused]] = theClass;                                                         \
        using TheBaseClass = baseClass;                                                                      \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// Closes the array with an all-zero row whose handler is null, the end mark for a search that is
// given no count. The map stores the address of the base's GetThisMessageMap, not its result, so
// building this map does not build the base's. Array and map are function statics: they are built
// on the first call and stay valid afterwards, so the returned pointer may be kept. The macro also
// closes the function, so no brace follows it.
#define END_MESSAGE_MAP()                                                                                    \
    {                                                                                                        \
        0, 0, 0, 0, nullptr, nullptr                                                                         \
    }                                                                                                        \
    }                                                                                                        \
    ;                                                                                                        \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]};            \
    return &messageMap;                                                                                      \
    }

// A static_cast checks nothing at run time: it relies on a map being searched only for objects of
// its own class or one derived from it. It adjusts the pointer if CCmdTarget is not the first
// base, but does not compile if CCmdTarget is a virtual base. ThisClass exists only between the
// begin and end macros, so the entries cannot be used elsewhere.
#define KW_MSG_THIS(t) static_cast<ThisClass*>(t)

// Commands and control notifications
#define ON_COMMAND(id, memberFxn)                                                                            \
    {WM_COMMAND,                                                                                             \
     CN_COMMAND,                                                                                             \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(id),                                                                                  \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL&) -> bool {                                                               \
         std::invoke(memberFxn, KW_MSG_THIS(t));                                                             \
         return true;                                                                                        \
     }},

// The handler answers whether it handled the command; FALSE routes it on.
#define ON_COMMAND_EX(id, memberFxn)                                                                         \
    {WM_COMMAND,                                                                                             \
     CN_COMMAND,                                                                                             \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(id),                                                                                  \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {                                                             \
         return std::invoke(memberFxn, KW_MSG_THIS(t), c.nID) != 0;                                          \
     }},

// Both ends belong to the range, since a single-id entry is written with the same id as first and
// last. The handler receives the id that arrived: with a range of 100 to 103, command 102 calls it
// with 102, and subtracting 100 gives index 2. Its return value is ignored and the command counts
// as handled.
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    {WM_COMMAND,                                                                                             \
     CN_COMMAND,                                                                                             \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(idLast),                                                                              \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {                                                             \
         std::invoke(memberFxn, KW_MSG_THIS(t), c.nID);                                                      \
         return true;                                                                                        \
     }},

// Shares WM_COMMAND and the id with ON_COMMAND, so only the code column tells a state query from
// the command itself. That code also fixes what pExtra points to: whoever sends
// CN_UPDATE_COMMAND_UI must pass a CCmdUI there, as the cast cannot check it.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    {WM_COMMAND,                                                                                             \
     CN_UPDATE_COMMAND_UI,                                                                                   \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(id),                                                                                  \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {                                                             \
         std::invoke(memberFxn, KW_MSG_THIS(t), static_cast<CCmdUI*>(c.pExtra));                             \
         return true;                                                                                        \
     }},

// Unlike ON_COMMAND_RANGE, the handler is not given the id as a parameter. One function serving
// several commands has to tell them apart through the CCmdUI it receives.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    {WM_COMMAND,                                                                                             \
     CN_UPDATE_COMMAND_UI,                                                                                   \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(idLast),                                                                              \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {                                                             \
         std::invoke(memberFxn, KW_MSG_THIS(t), static_cast<CCmdUI*>(c.pExtra));                             \
         return true;                                                                                        \
     }},

// The notification code takes the place CN_COMMAND has in ON_COMMAND, so one control id can have a
// separate row for each code. The handler gets neither code nor id, and its return value is
// dropped. With the usual values, where CN_COMMAND and BN_CLICKED are both 0, a click row and an
// ON_COMMAND row for the same id are equal keys.
#define ON_CONTROL(code, id, memberFxn)                                                                      \
    {WM_COMMAND,                                                                                             \
     static_cast<int>(code),                                                                                 \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(id),                                                                                  \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL&) -> bool {                                                               \
         std::invoke(memberFxn, KW_MSG_THIS(t));                                                             \
         return true;                                                                                        \
     }},

// The code must match and the id must lie between the two ends, both included. The handler is
// passed the id, so one function can serve a row of like controls, for example radio buttons 200
// to 204.
#define ON_CONTROL_RANGE(code, id, idLast, memberFxn)                                                        \
    {WM_COMMAND,                                                                                             \
     static_cast<int>(code),                                                                                 \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(idLast),                                                                              \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {                                                             \
         std::invoke(memberFxn, KW_MSG_THIS(t), c.nID);                                                      \
         return true;                                                                                        \
     }},

// These short forms differ only in the code they hand to ON_CONTROL, so their handlers take no
// arguments and must ask the control itself for its new state.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
// The handler is not told who changed the text. One that sets the same edit's text again should be
// ready to be entered a second time.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
// Win32 numbers the codes separately for each kind of control, so the id has to belong to a combo
// box: CBN_SELCHANGE and LBN_SELCHANGE are both 1, and a row for the wrong kind would still match.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
// In Win32 this reports a choice the user confirmed, and CBN_SELENDCANCEL one that was abandoned.
// Code that must act only on a final choice belongs here rather than under CBN_SELCHANGE.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
// Concerns the text typed into the combo's edit part, whereas picking an item from the list is
// reported by CBN_SELCHANGE. An editable combo usually needs rows for both.
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

// WM_NOTIFY: void OnX(NMHDR*, LRESULT*)
#define ON_NOTIFY(code, id, memberFxn)                                                                       \
    {WM_NOTIFY,                                                                                              \
     static_cast<int>(code),                                                                                 \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(id),                                                                                  \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {                                                             \
         auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);                                                       \
         std::invoke(memberFxn, KW_MSG_THIS(t), n->pNMHDR, n->pResult);                                      \
         return true;                                                                                        \
     }},

// WM_NOTIFY handled by the control that sent it, before its parent: void OnX(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                                   \
    {WM_REFLECT_BASE + WM_NOTIFY,                                                                            \
     static_cast<int>(code),                                                                                 \
     0,                                                                                                      \
     0,                                                                                                      \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {                                                             \
         auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);                                                       \
         std::invoke(memberFxn, KW_MSG_THIS(t), n->pNMHDR, n->pResult);                                      \
         return true;                                                                                        \
     }},

// WM_NOTIFY for a range of controls: void OnX(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(code, id, idLast, memberFxn)                                                         \
    {WM_NOTIFY,                                                                                              \
     static_cast<int>(code),                                                                                 \
     static_cast<UINT>(id),                                                                                  \
     static_cast<UINT>(idLast),                                                                              \
     nullptr,                                                                                                \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {                                                             \
         auto* n = static_cast<AFX_NOTIFY*>(c.pExtra);                                                       \
         std::invoke(memberFxn, KW_MSG_THIS(t), c.nID, n->pNMHDR, n->pResult);                               \
         return true;                                                                                        \
     }},

// Window messages: LRESULT OnX(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn)                                                                       \
    {static_cast<UINT>(message), 0, 0, 0, nullptr, [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {               \
         c.result = std::invoke(memberFxn, KW_MSG_THIS(t), c.wParam, c.lParam);                              \
         return true;                                                                                        \
     }},

// A message registered by name; nMessageVariable must outlive the map (a static UINT).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                   \
    {0xC000u, 0, 0, 0, &(nMessageVariable), [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {                      \
         c.result = std::invoke(memberFxn, KW_MSG_THIS(t), c.wParam, c.lParam);                              \
         return true;                                                                                        \
     }},

// The call is pasted in as an expression that may use self and c; its commas are harmless because
// they stand inside parentheses. The handler is found by its fixed name on ThisClass, so an
// inherited one serves as well. A void handler leaves c.result as the sender set it, and only rows
// that assign it return a value. The row always answers true, so a base class or default procedure
// sees the message only if the handler calls it.
#define KW_ON_WM(message, call)                                                                              \
    {static_cast<UINT>(message), 0, 0, 0, nullptr, [](CCmdTarget* t, AFX_MSGCALL& c) -> bool {               \
         [[maybe_unused]] auto* self = KW_MSG_THIS(t);                                                       \
         call;                                                                                               \
         return true;                                                                                        \
     }},

// The result is passed back because creation depends on it: by Win32 convention -1 refuses the
// window and 0 lets it go on. The CREATESTRUCT belongs to the sender, so copy what is needed after
// the call.
#define ON_WM_CREATE()                                                                                       \
    KW_ON_WM(WM_CREATE, c.result = self->OnCreate(reinterpret_cast<CREATESTRUCT*>(c.lParam)))
// In the Win32 order this comes while the child windows still exist, so the handler can still read
// their state.
#define ON_WM_DESTROY() KW_ON_WM(WM_DESTROY, self->OnDestroy())
// The last message a window gets under Win32, after its children are gone. Cleanup that must
// follow everything else, such as an object deleting itself, belongs here.
#define ON_WM_NCDESTROY() KW_ON_WM(WM_NCDESTROY, self->OnNcDestroy())
// By Win32 convention the default handling of WM_CLOSE destroys the window, so a handler that does
// not call its base keeps the window open.
#define ON_WM_CLOSE() KW_ON_WM(WM_CLOSE, self->OnClose())
// The id arrives in wParam, where MessageQueue::postTimer puts it. That queue holds at most one
// waiting tick per window and id, and clears the mark before the handler runs: if ten ticks fall
// due during a slow OnTimer, one is waiting when it returns. Handlers should therefore measure
// elapsed time rather than count calls.
#define ON_WM_TIMER() KW_ON_WM(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(c.wParam)))
// Width is the low word and height the high word: lParam 0x00F00140 gives 320 by 240. Both are
// read as signed 16-bit values, so sizes above 32767 cannot be carried.
#define ON_WM_SIZE()                                                                                         \
    KW_ON_WM(WM_SIZE, self->OnSize(static_cast<UINT>(c.wParam), static_cast<short>(LOWORD(c.lParam)),        \
                                   static_cast<short>(HIWORD(c.lParam))))
#define ON_WM_PAINT() KW_ON_WM(WM_PAINT, self->OnPaint())
// In Win32 the second argument is 0 when ShowWindow caused the change, and otherwise gives the
// reason, such as a parent being minimised.
#define ON_WM_SHOWWINDOW()                                                                                   \
    KW_ON_WM(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam)))
// The argument is the window that loses the focus. It can be null, since FromHandle finds no CWnd
// for some handles, so the handler must test it before use.
#define ON_WM_SETFOCUS()                                                                                     \
    KW_ON_WM(WM_SETFOCUS, self->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))
// Here the argument is the window that gains the focus, again null when no CWnd is known for it.
#define ON_WM_KILLFOCUS()                                                                                    \
    KW_ON_WM(WM_KILLFOCUS, self->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))))
// wParam tells whether the program is becoming active (nonzero) or inactive. lParam is cut to 32
// bits, enough for the thread id that Win32 sends.
#define ON_WM_ACTIVATEAPP()                                                                                  \
    KW_ON_WM(WM_ACTIVATEAPP, self->OnActivateApp(static_cast<BOOL>(c.wParam), static_cast<DWORD>(c.lParam)))
// wParam is taken as a CMenu pointer, not as a menu handle to look up, so the sender has to put
// the object's address there. The low word of lParam is the popup's position and the high word the
// system-menu flag.
#define ON_WM_INITMENUPOPUP()                                                                                \
    KW_ON_WM(WM_INITMENUPOPUP, self->OnInitMenuPopup(reinterpret_cast<CMenu*>(c.wParam), LOWORD(c.lParam),   \
                                                     static_cast<BOOL>(HIWORD(c.lParam))))
// The casts to short keep negative screen positions, as on a monitor left of the main one. They
// also keep the Win32 mark for a menu opened from the keyboard: lParam 0xFFFFFFFF becomes (-1,
// -1), where unsigned words would give 65535 twice.
#define ON_WM_CONTEXTMENU()                                                                                  \
    KW_ON_WM(WM_CONTEXTMENU, self->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)),         \
                                                 CPoint(static_cast<short>(LOWORD(c.lParam)),                \
                                                        static_cast<short>(HIWORD(c.lParam)))))
// The first argument is the control's id, which Win32 sets to 0 for a menu. The structure is the
// sender's and is valid only during the call.
#define ON_WM_DRAWITEM()                                                                                     \
    KW_ON_WM(WM_DRAWITEM,                                                                                    \
             self->OnDrawItem(static_cast<int>(c.wParam), reinterpret_cast<DRAWITEMSTRUCT*>(c.lParam)))
// The handler answers by writing the item's size into the structure it is given; c.result is not
// touched.
#define ON_WM_MEASUREITEM()                                                                                  \
    KW_ON_WM(WM_MEASUREITEM,                                                                                 \
             self->OnMeasureItem(static_cast<int>(c.wParam), reinterpret_cast<MEASUREITEMSTRUCT*>(c.lParam)))
// The low word of wParam is the item and the high word its flags. As in ON_WM_INITMENUPOPUP, the
// menu travels as a CMenu pointer. Win32 reports a closed menu with flags 0xFFFF and a null menu,
// so test the pointer first.
#define ON_WM_MENUSELECT()                                                                                   \
    KW_ON_WM(WM_MENUSELECT,                                                                                  \
             self->OnMenuSelect(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<CMenu*>(c.lParam)))

// Input: the key state, the point in client coordinates (the wheel's on the screen), key repeat and flags.
#define KW_MSG_POINT(l) CPoint(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)))
// Coordinates are signed because a captured mouse can lie left of or above the client area: a low
// word of 0xFFFB is x = -5, not 65531.
#define ON_WM_MOUSEMOVE() KW_ON_WM(WM_MOUSEMOVE, self->OnMouseMove(static_cast<UINT>(c.wParam), KW_MSG_POINT(c.lParam)))
// A handler that does not call its base keeps the press from the default procedure, and with it
// Qt's own handling, such as selecting the item under the mouse.
#define ON_WM_LBUTTONDOWN()                                                                                  \
    KW_ON_WM(WM_LBUTTONDOWN, self->OnLButtonDown(static_cast<UINT>(c.wParam), KW_MSG_POINT(c.lParam)))
// A release outside the window arrives here only if the window holds the capture, so a drag begun
// in OnLButtonDown should take it.
#define ON_WM_LBUTTONUP()                                                                                    \
    KW_ON_WM(WM_LBUTTONUP, self->OnLButtonUp(static_cast<UINT>(c.wParam), KW_MSG_POINT(c.lParam)))
// In the usual Win32 order the second press of a double click comes as this message in place of
// WM_LBUTTONDOWN, after a first press and release. Work done on a single click has already
// happened by then.
#define ON_WM_LBUTTONDBLCLK()                                                                                \
    KW_ON_WM(WM_LBUTTONDBLCLK, self->OnLButtonDblClk(static_cast<UINT>(c.wParam), KW_MSG_POINT(c.lParam)))
#define ON_WM_RBUTTONDOWN()                                                                                  \
    KW_ON_WM(WM_RBUTTONDOWN, self->OnRButtonDown(static_cast<UINT>(c.wParam), KW_MSG_POINT(c.lParam)))
// Win32 makes WM_CONTEXTMENU out of the default handling of this message, so a handler that skips
// its base can suppress the context menu.
#define ON_WM_RBUTTONUP()                                                                                    \
    KW_ON_WM(WM_RBUTTONUP, self->OnRButtonUp(static_cast<UINT>(c.wParam), KW_MSG_POINT(c.lParam)))
// The high word of wParam is a signed distance, 120 for one notch by Win32 convention: wParam
// 0xFF880000 gives -120, a notch towards the user. Convert the point to client coordinates before
// any hit test. The handler's answer becomes the message's result.
#define ON_WM_MOUSEWHEEL()                                                                                   \
    KW_ON_WM(WM_MOUSEWHEEL, c.result = self->OnMouseWheel(LOWORD(c.wParam), static_cast<short>(HIWORD(c.wParam)), \
                                                          KW_MSG_POINT(c.lParam)))
// The low word of lParam is the repeat count. The high word holds the flags, so each lParam bit
// sits 16 places lower: the extended bit is 0x0100 and the previous state 0x4000. Testing 0x4000
// tells a held key's repeats from its first press.
#define ON_WM_KEYDOWN()                                                                                      \
    KW_ON_WM(WM_KEYDOWN, self->OnKeyDown(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)))
// On release Win32 sets both the previous-state and the transition bit, so the flags contain
// 0xC000 as well as the scan code.
#define ON_WM_KEYUP()                                                                                        \
    KW_ON_WM(WM_KEYUP, self->OnKeyUp(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)))
// wParam is a character code here, not a virtual key: the A key gives 0x41 in OnKeyDown, but 0x61
// here when typed without Shift.
#define ON_WM_CHAR() KW_ON_WM(WM_CHAR, self->OnChar(static_cast<UINT>(c.wParam), LOWORD(c.lParam), HIWORD(c.lParam)))
// Returning TRUE says the cursor has been set and ends the matter; a handler that sets none should
// return its base's answer. The low word of lParam is the hit-test code and the high word the
// mouse message that led to this one.
#define ON_WM_SETCURSOR()                                                                                    \
    KW_ON_WM(WM_SETCURSOR, c.result = self->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)),   \
                                                        LOWORD(c.lParam), HIWORD(c.lParam)))
// The result is a set of DLGC_ bits naming the keys the control wants for itself. A control that
// needs the arrows or Tab inside a dialog must claim them here, or the dialog uses them to move
// the focus.
#define ON_WM_GETDLGCODE() KW_ON_WM(WM_GETDLGCODE, c.result = self->OnGetDlgCode())
