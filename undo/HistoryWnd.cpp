#include "undo/HistoryWnd.h"

#include "editor/EditTplProjGroupWnd.h"
#include "editor/TemplatesView.h"
#include "res/resource.h"
#include "undo/Command.h"
#include "undo/CommandGroup.h"
#include "undo/UndoManager.h"

#include "platform/gdi/DC.h"
#include "platform/user/PaintDC.h"

#include <cstdlib>

BEGIN_MESSAGE_MAP(CHistoryWnd, CToolbarBaseWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
    ON_WM_GETMINMAXINFO()
    ON_NOTIFY(PTN_SELCHANGE, CHistoryWnd::kTreeId, OnSelChanged)
END_MESSAGE_MAP()

namespace {

CString headText()
{
    CString s;
    s.LoadString(IDS_UNDOLIST_HEAD);
    return s;
}

bool isGroup(CCommand* pCommand) { return pCommand && pCommand->IsKindOf(RUNTIME_CLASS(CCommandGroup)); }

void styleItem(CPropertyTreeItem* pItem, COLORREF text, COLORREF back, bool bold, bool italic)
{
    pItem->SetTextColor(text);
    pItem->SetBackColor(back);
    pItem->SetBold(bold);
    pItem->SetItalic(italic);
}

} // namespace

CHistoryWnd::CHistoryWnd() = default;

CHistoryWnd::~CHistoryWnd() = default;

HistoryItemData* CHistoryWnd::DataOf(const CPropertyTreeItem* pItem)
{
    return pItem ? reinterpret_cast<HistoryItemData*>(pItem->GetItemData()) : nullptr;
}

int CHistoryWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CToolbarBaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(10, 11);
    m_tree.SetBackColor(kUndoBack);
    // Without its list the window still exists, empty.
    if (m_tree.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rc, this, kTreeFlags, kTreeId)) {
        m_tree.SetNotify(true, this);
        Update(-1, nullptr);
    }
    return 0;
}

CPropertyTreeItem* CHistoryWnd::addEntry(CCommand* pCommand, BYTE kind, CPropertyTreeItem* pParent)
{
    auto* data = static_cast<HistoryItemData*>(std::malloc(sizeof(HistoryItemData)));
    if (!data) return nullptr;
    data->kind = kind;
    data->command = pCommand;
    auto* item = new CPropertyTreeItem;
    if (pCommand) {
        item->SetLabel(pCommand->GetName());
        item->SetDescription(pCommand->GetDescription());
    } else {
        item->SetLabel(headText());
        item->SetDescription(headText());
    }
    item->SetItemData(reinterpret_cast<DWORD_PTR>(data));
    switch (kind) {
    case HistoryItemData::Done:
        if (pCommand)
            styleItem(item, m_crUndoText, m_crUndoBack, true, false);
        else
            styleItem(item, RGB(255, 255, 255), m_crUndoBack, true, false);
        break;
    case HistoryItemData::DoneMember: item->SetBackColor(m_crUndoBack); break;
    case HistoryItemData::Undone: styleItem(item, m_crRedoText, m_crRedoBack, true, true); break;
    case HistoryItemData::UndoneMember: item->SetItalic(true); break;
    default: break;
    }
    return m_tree.InsertItem(item, pParent);
}

void CHistoryWnd::addStep(CCommand* pCommand, bool bDone)
{
    if (!pCommand || pCommand->IsHidden()) return;
    CPropertyTreeItem* entry = addEntry(pCommand, bDone ? HistoryItemData::Done : HistoryItemData::Undone, nullptr);
    if (!entry) return;
    if (bDone) m_nCurrentId = entry->GetID();
    if (!isGroup(pCommand)) return;
    CCommandList& members = static_cast<CCommandGroup*>(pCommand)->GetCommands();
    for (POSITION pos = members.GetHeadPosition(); pos;) {
        CCommand* member = members.GetNext(pos);
        if (member && !member->IsHidden())
            addEntry(member, bDone ? HistoryItemData::DoneMember : HistoryItemData::UndoneMember, entry);
    }
}

void CHistoryWnd::makeCurrent(CPropertyTreeItem* pItem)
{
    if (!pItem) return;
    m_nCurrentId = pItem->GetID();
    m_tree.EnsureVisible(pItem);
    m_tree.SelectItems(nullptr, false);
    m_tree.SelectItems(pItem, true);
    m_tree.SetFocusedItem(pItem);
    m_tree.RedrawNow();
}

void CHistoryWnd::fill()
{
    CPropertyTreeItem* head = addEntry(nullptr, HistoryItemData::Done, nullptr);
    if (!head) return;
    m_nCurrentId = head->GetID();
    m_tree.EnsureVisible(head);
    m_tree.SelectItems(head, true);
    m_tree.SetFocusedItem(head);
    m_tree.RedrawNow();
    if (!g_pUndoManager) return;
    const CCommandList& undo = g_pUndoManager->GetUndoList();
    for (POSITION pos = undo.GetHeadPosition(); pos;) addStep(undo.GetNext(pos), true);
    makeCurrent(m_tree.FindItem(m_nCurrentId));
    const CCommandList& redo = g_pUndoManager->GetRedoList();
    for (POSITION pos = redo.GetTailPosition(); pos;) addStep(redo.GetPrev(pos), false);
}

void CHistoryWnd::Update(int nCode, CCommand* pCommand)
{
    if (!m_tree.GetSafeHwnd()) return;
    CPropertyTreeItem* root = m_tree.GetRootItem();
    switch (nCode) {
    case -1: fill(); break;
    case UNDO_NOTIFY_UNDO_PUSHED: {
        // A hidden command has no entry of its own: the current entry stays.
        if (!pCommand || pCommand->IsHidden()) break;
        CPropertyTreeItem* current = m_tree.FindItem(m_nCurrentId);
        CPropertyTreeItem* next = current ? current->GetSibling() : nullptr;
        if (!next) {
            addStep(pCommand, true);
        } else {
            // The command was redone: its entry follows the current one.
            m_nCurrentId = next->GetID();
            DataOf(next)->kind = HistoryItemData::Done;
            styleItem(next, m_crUndoText, m_crUndoBack, true, false);
            for (CPropertyTreeItem* c = next->GetChild(); c; c = c->GetSibling()) {
                styleItem(c, m_crUndoText, m_crUndoBack, false, false);
                DataOf(c)->kind = HistoryItemData::DoneMember;
            }
        }
        makeCurrent(m_tree.FindItem(m_nCurrentId));
        break;
    }
    case UNDO_NOTIFY_REDO_PUSHED: {
        if (!pCommand || pCommand->IsHidden()) break;
        CPropertyTreeItem* current = m_tree.FindItem(m_nCurrentId);
        if (!current) break;
        CPropertyTreeItem* previous = nullptr;
        for (CPropertyTreeItem* e = root->GetChild(); e && e != current; e = e->GetSibling()) previous = e;
        if (!previous) break;
        DataOf(current)->kind = HistoryItemData::Undone;
        styleItem(current, m_crRedoText, m_crRedoBack, true, true);
        for (CPropertyTreeItem* c = current->GetChild(); c; c = c->GetSibling()) {
            c->SetTextColor(m_crRedoText);
            c->SetBackColor(m_crRedoBack);
            c->SetItalic(true);
            DataOf(c)->kind = HistoryItemData::UndoneMember;
        }
        m_nCurrentId = previous->GetID();
        m_tree.SelectItems(nullptr, false);
        m_tree.SelectItems(previous, true);
        m_tree.SetFocusedItem(previous);
        m_tree.RedrawNow();
        break;
    }
    case UNDO_NOTIFY_UNDO_CLEARED:
        for (CPropertyTreeItem* e = root->GetChild(); e;) {
            CPropertyTreeItem* next = e->GetSibling();
            HistoryItemData* d = DataOf(e);
            if (d && d->kind == HistoryItemData::Done) {
                if (!d->command)
                    m_nCurrentId = e->GetID();
                else
                    m_tree.DeleteItem(e, true);
            }
            e = next;
        }
        break;
    case UNDO_NOTIFY_REDO_CLEARED:
        for (CPropertyTreeItem* e = root->GetChild(); e;) {
            CPropertyTreeItem* next = e->GetSibling();
            if (HistoryItemData* d = DataOf(e); d && d->kind == HistoryItemData::Undone) m_tree.DeleteItem(e, true);
            e = next;
        }
        break;
    case UNDO_NOTIFY_OLDEST_DROPPED: {
        CPropertyTreeItem* head = root->GetChild();
        CPropertyTreeItem* oldest = head ? head->GetSibling() : nullptr;
        HistoryItemData* d = DataOf(oldest);
        if (!d || d->kind != HistoryItemData::Done) break;
        // A dropped hidden command has no entry: the oldest entry goes only when its step left
        // the undo stack (its pointer is compared, never followed).
        if (g_pUndoManager && g_pUndoManager->GetUndoList().Find(d->command)) break;
        if (oldest->GetID() == m_nCurrentId) m_nCurrentId = head->GetID();
        m_tree.DeleteItem(oldest, true);
        break;
    }
    default: break;
    }
}

void CHistoryWnd::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* nm = reinterpret_cast<NMPROPTREE*>(pNMHDR);
    HistoryItemData* d = DataOf(nm->pItem);
    if (!d) return;
    // Through the editing view, which ends its gesture first and replays the selection.
    CTemplatesView* view = CEditTplProjGroupWnd::GetMainTemplatesView();
    if (view) {
        if (d->kind == HistoryItemData::Done)
            view->UndoUntil(d->command);
        else if (d->kind == HistoryItemData::Undone)
            view->RedoUntil(d->command);
        view->Invalidate(TRUE);
    } else if (g_pUndoManager) {
        if (d->kind == HistoryItemData::Done)
            g_pUndoManager->UndoUntil(d->command);
        else if (d->kind == HistoryItemData::Undone)
            g_pUndoManager->RedoUntil(d->command);
    }
}

void CHistoryWnd::OnSize(UINT nType, int cx, int cy)
{
    Invalidate();
    if (m_tree.GetSafeHwnd()) m_tree.MoveWindow(10, 11, cx - 20, cy - 22);
    CToolbarBaseWnd::OnSize(nType, cx, cy);
}

void CHistoryWnd::OnPaint()
{
    CPaintDC dc(this);
    RECT clip{0, 0, 0, 0};
    dc.GetClipBox(&clip);
    ::InflateRect(&clip, 5, 5);
    Draw(&dc, clip);
}

LRESULT CHistoryWnd::OnNcHitTest(CPoint point)
{
    POINT pt = point;
    ScreenToClient(&pt);
    return HitTest(pt);
}

void CHistoryWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    lpMMI->ptMinTrackSize.x = 0;
    lpMMI->ptMinTrackSize.y = 250;
    CToolbarBaseWnd::OnGetMinMaxInfo(lpMMI);
}

void CHistoryWnd::PostNcDestroy()
{
    if (CEditTplProjGroupWnd* group = CEditTplProjGroupWnd::GetMainGroup(); group && group->GetHistoryWnd() == this)
        group->SetHistoryWnd(nullptr);
    CToolbarBaseWnd::PostNcDestroy();
}
