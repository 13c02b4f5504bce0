/*
 * Finds and calls the handler for a message or command by searching the static message maps of an
 * object's class chain, from the most derived class to the base. OnCmdMsg translates a command
 * code into an entry kind and DispatchToMap calls matching thunks until one accepts. HasMapEntry
 * makes the same search without calling anything. The chain ends at CCmdTarget's own map, which
 * holds only the terminator and has no base.
 */
#include "platform/mfc/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {
const AFX_MSGMAP_ENTRY g_noEntries[] = {{0, 0, 0, 0, 0, nullptr, nullptr}};
const AFX_MSGMAP g_cmdTargetMap = {nullptr, g_noEntries};

bool entryMatches(const AFX_MSGMAP_ENTRY& e, UINT kind, UINT message, UINT code, UINT id)
{
    switch (kind) {
    case AfxWindowMessage:
        // A registered id that is still 0 must not match message 0, which HasMapEntry passes for
        // every kind.
        if (e.nKind == AfxRegistered) return e.pnRegistered && *e.pnRegistered == message && message != 0;
        return e.nKind == AfxWindowMessage && e.nMessage == message;
    case AfxCommand:
    case AfxNotify: return e.nKind == kind && e.nCode == code && id >= e.nID && id <= e.nLastID;
    case AfxUpdateCommandUI: return e.nKind == kind && id >= e.nID && id <= e.nLastID;
    case AfxReflectCommand:
    case AfxReflectNotify: return e.nKind == kind && e.nCode == code;
    default: return false;
    }
}
} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &g_cmdTargetMap; }
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::DispatchToMap(UINT nKind, UINT nMessage, UINT nCode, UINT nID, AFX_MSGCALL& call)
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e) {
            if (!entryMatches(*e, nKind, nMessage, nCode, nID)) continue;
            // Range and EX handlers get the id from here, so one handler can tell its commands
            // apart.
            call.nID = nID;
            // The handler may delete this object; nothing of it is touched afterwards.
            if (e->pfn(this, call)) return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::HasMapEntry(UINT nKind, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr)
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->pfn; ++e)
            if (entryMatches(*e, nKind, 0, nCode, nID)) return TRUE;
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, void*)
{
    AFX_MSGCALL call{0, 0, 0, 0, nID, nCode, pExtra};
    if (nCode == (int)CN_UPDATE_COMMAND_UI) return DispatchToMap(AfxUpdateCommandUI, 0, 0, nID, call);
    if (HIWORD(nCode) == WM_NOTIFY && pExtra) {
        auto* n = (AFX_NOTIFY*)pExtra;
        // The header's full code is preferred because nCode carries only its low word: NM_CLICK is
        // 0xFFFFFFFE, but LOWORD gives 0xFFFE, which would not match the entry.
        UINT code = n->pNMHDR ? n->pNMHDR->code : LOWORD(nCode);
        call.nCode = (int)code;
        return DispatchToMap(AfxNotify, 0, code, nID, call);
    }
    return DispatchToMap(AfxCommand, 0, (UINT)nCode, nID, call);
}
