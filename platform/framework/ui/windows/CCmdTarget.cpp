/*
 * Routes commands, notifications and window messages to the handlers named in an object's message
 * map. Each lookup starts at the map GetMessageMap returns, reads its entries up to one with a
 * null pfn, then follows pfnGetBaseMap towards the root, so a derived class's entry is met before
 * its base's. OnCmdMsg also calls what it finds, while FindMessageEntry just returns the entry for
 * the caller to use.
 */
#include "CCmdTarget.h"

#include "CCmdUI.h"
#include "CWinApp.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
// The null pfn stops the entry loops and the null base map stops the walk over classes; both are
// needed for a lookup to end.
const AFX_MSGMAP_ENTRY noEntries[] = {{0, 0, 0, 0, nullptr, nullptr}};
const AFX_MSGMAP rootMap = {nullptr, &noEntries[0]};
} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    return &rootMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            const UINT number = e->pRegistered != nullptr ? *e->pRegistered : e->nMessage;
            // WM_COMMAND and WM_NOTIFY entries are left out because they also need a code and an
            // id to match. Number 0 is refused, so a registered message whose variable is still 0
            // matches nothing.
            if (number == message && e->nMessage != WM_COMMAND && e->nMessage != WM_NOTIFY && number != 0) {
                return e;
            }
        }
    }
    return nullptr;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT message, int nCode) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->nMessage == message && e->nCode == nCode) {
                return e;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    UINT message = WM_COMMAND;
    int code = nCode;
    // Undoes CnNotify: for code -3 it packs 0xFFFD below WM_NOTIFY, and the signed low word gives
    // -3 back. A plain control code has another high word and stays a WM_COMMAND.
    if (nCode != CN_UPDATE_COMMAND_UI && HIWORD(static_cast<DWORD>(nCode)) == WM_NOTIFY) {
        message = WM_NOTIFY;
        // Notification codes are mostly negative (NM_DBLCLK, LVN_ITEMCHANGED): the low word is a short.
        code = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(nCode)));
    }
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            if (e->nMessage != message || e->nCode != code || nID < e->nID || nID > e->nLastID) {
                continue;
            }
            // A query stops at the first match without calling it, so a handler that might decline
            // when run still counts as the target.
            if (pHandlerInfo != nullptr) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            AFX_MSGCALL call;
            call.message = message;
            call.nID = nID;
            call.pExtra = pExtra;
            if (nCode == CN_UPDATE_COMMAND_UI) {
                auto* cmdUI = static_cast<CCmdUI*>(pExtra);
                // Cleared before each handler so that an earlier one's ContinueRouting does not
                // carry over. The handler's own return value is ignored here; if each match asks
                // to continue, the result is FALSE, as if none had matched.
                cmdUI->m_bContinueRouting = FALSE;
                e->pfn(this, call);
                if (!cmdUI->m_bContinueRouting) {
                    return TRUE;
                }
                continue;
            }
            // A handler that declines leaves the search running through later entries and the base
            // maps.
            if (e->pfn(this, call)) {
                return TRUE;
            }
        }
    }
    return FALSE;
}

std::vector<std::pair<UINT, UINT>> CCmdTarget::GetHandledCommands() const
{
    std::vector<std::pair<UINT, UINT>> handled;
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn != nullptr; ++e) {
            // Update handlers and control notifications share WM_COMMAND but have other codes, so
            // they are left out. A range handled in both a class and its base is listed twice.
            if (e->nMessage == WM_COMMAND && e->nCode == CN_COMMAND) {
                handled.emplace_back(e->nID, e->nLastID);
            }
        }
    }
    return handled;
}

void CCmdTarget::BeginWaitCursor()
{
    CWinApp::DoWaitCursorStatic(1);
}

void CCmdTarget::EndWaitCursor()
{
    CWinApp::DoWaitCursorStatic(-1);
}

void CCmdTarget::RestoreWaitCursor()
{
    CWinApp::DoWaitCursorStatic(0);
}
