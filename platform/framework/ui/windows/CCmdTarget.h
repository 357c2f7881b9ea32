// The receiver of commands and messages: a class's message map and the routing of commands through it.
#pragma once

#include <framework/core/CObject.h>
#include <framework/ui/windows/Messages.h>
#include <utility>
#include <vector>

class CCmdTarget;
class CCmdUI;

// Routing codes passed to OnCmdMsg besides the control notification codes.
inline constexpr int CN_COMMAND = 0;
inline constexpr int CN_UPDATE_COMMAND_UI = -1;

// OnCmdMsg's nCode for a WM_NOTIFY notification
constexpr int CnNotify(UINT code)
{
    return static_cast<int>(MAKELONG(static_cast<WORD>(code), static_cast<WORD>(WM_NOTIFY)));
}

// The extra data of a routed WM_NOTIFY
struct AFX_NOTIFY
{
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

// Filled instead of calling a handler: "who would handle this command?"
struct AFX_CMDHANDLERINFO
{
    CCmdTarget* pTarget = nullptr;
};

// One call of a map entry's handler.
struct AFX_MSGCALL
{
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;           // commands: the command or control id
    void* pExtra = nullptr; // CCmdUI* for update handlers, AFX_NOTIFY* for notifications
    LRESULT result = 0;
};

// Calls the handler on the target; false when the handler declined (ON_COMMAND_EX returning FALSE).
using AFX_PMSG = bool (*)(CCmdTarget* target, AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;           // WM_COMMAND for commands and update handlers, WM_NOTIFY, or a window message
    int nCode;               // commands: CN_* or the control notification code
    UINT nID;                // first id of the range (commands and notifications)
    UINT nLastID;            // last id of the range
    const UINT* pRegistered; // registered messages: the variable holding the number
    AFX_PMSG pfn;
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Looks the command up in this object's map (not routed further); derived classes chain to the
    // objects that follow them in the routing order.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // The commands that this object's map and its bases' maps handle (ON_COMMAND, ON_COMMAND_EX,
    // ON_COMMAND_RANGE), each entry as its first and last id: what a check of the programs' menus, bars
    // and keys holds against what they carry.
    std::vector<std::pair<UINT, UINT>> GetHandledCommands() const;

    // The wait cursor of the application, for a lengthy command.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // The map entry that handles a window message, walking this class's map and its bases'.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message) const;
    // The entry for a message that carries a notification code (a reflected WM_NOTIFY).
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, int nCode) const;
};
