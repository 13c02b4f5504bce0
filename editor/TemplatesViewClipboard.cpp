// The editing view's clipboard: copy, cut, paste and duplicate.

#include "editor/TemplatesView.h"
#include "editor/TemplatesViewImpl.h"

namespace {

// ---- clipboard -------------------------------------------------------------------------------



HGLOBAL blockOfBytes(const void* pData, size_t nSize)
{
    // SetClipboardData needs a moveable block. The extra byte holds the zero written after the
    // data.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, nSize + 1);
    if (!h) return nullptr;
    auto* p = static_cast<char*>(GlobalLock(h));
    // With a size of zero nothing is copied, so pData is not read.
    if (nSize) std::memcpy(p, pData, nSize);
    p[nSize] = 0;
    GlobalUnlock(h);
    return h;
}

// The selection's texts, one a line.
HGLOBAL textBlockOf(const CDrawObjList& selection)
{
    CStringList texts;
    for (POSITION pos = selection.GetHeadPosition(); pos;) selection.GetNext(pos)->CollectTexts(texts);
    // Null tells OnEditCopy to offer no text format at all, rather than an empty one.
    if (texts.IsEmpty()) return nullptr;
    CString all;
    for (POSITION pos = texts.GetHeadPosition(); pos;) {
        // The break goes in front of a text, and only once something has been gathered: "a" and
        // "b" give "a", a break, "b", while an empty text at the start leaves no blank line.
        if (!all.IsEmpty()) all += "\r\n";
        all += texts.GetNext(pos);
    }
    return blockOfBytes(all.GetString(), size_t(all.GetLength()));
}

// A picture of the selection at 100 % (one pixel per page unit) as a packed 32-bit DIB.
HGLOBAL pictureBlockOf(CXmlPage* pPage, const CDrawObjList& selection, CTemplatesView* pView)
{
    CRect bounds(0, 0, 0, 0);
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        CRect r = NormalizedRect(selection.GetNext(pos)->GetBoundingRect());
        // The first rectangle replaces the empty start value instead of being joined to it, so the
        // page origin is not drawn into the bounds.
        if (bounds.IsRectEmpty())
            bounds = r;
        else
            bounds.UnionRect(&bounds, &r);
    }
    const int w = bounds.Width(), h = bounds.Height();
    // The limit is 16,777,216 pixels, or 64 MB at four bytes each: 4096 by 4096 still passes. The
    // product is taken in 64 bits so that large sides cannot overflow an int and slip under it.
    if (w <= 0 || h <= 0 || (long long)w * h > 16LL * 1024 * 1024) return nullptr;
    BITMAPINFO bmi = TopDownBitmapInfo(w, h);
    CClientDC screen(pView);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(screen.m_hDC, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib || !bits) {
        if (dib) ::DeleteObject(dib);
        return nullptr;
    }
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    HGDIOBJ old = ::SelectObject(mem.m_hDC, dib);
    CRect all(0, 0, w, h);
    mem.FillSolidRect(&all, RGB(255, 255, 255));
    // Moves the page position of the bounds to pixel 0,0, so objects draw with their page
    // coordinates: with bounds starting at 120,80, a point at 130,85 lands on pixel 10,5.
    mem.SetWindowOrg(bounds.left, bounds.top);
    // In drawing order, as the page shows them.
    CDrawObjList& objects = pPage->GetObjectList();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        // The page's list sets the order and the selection merely filters it, so a selected object
        // that is not on this page is not drawn.
        if (selection.Find(obj)) obj->Draw(bounds, &mem);
    }
    ::GdiFlush();
    // Rows of 32-bit pixels are already multiples of four bytes and need no padding. GDI batches
    // its drawing, hence the flush before the bits are read.
    const size_t stride = size_t(w) * 4, size = sizeof(BITMAPINFOHEADER) + stride * size_t(h);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (block) {
        auto* p = static_cast<BYTE*>(GlobalLock(block));
        std::memcpy(p, &bmi.bmiHeader, sizeof(BITMAPINFOHEADER));
        std::memcpy(p + sizeof(BITMAPINFOHEADER), bits, stride * size_t(h));
        GlobalUnlock(block);
    }
    ::SelectObject(mem.m_hDC, old);
    ::DeleteObject(dib);
    return block;
}

} // namespace

// Offers the selection in up to three formats: the program's own for pasting back, plain text, and
// a picture. The last two are extras whose failure does not stop the copy.
void CTemplatesView::OnEditCopy()
{
    if (m_selection.IsEmpty()) return;
    // A crossword travels as its object, which builds its tables again when pasted.
    CDrawObjList copied;
    // A separate list, because the reduction that follows changes it and the user's selection must
    // stay as it is.
    copied.AddTail(&m_selection);
    CDrawCrosswords::ReduceToUnits(copied);
    // Written before the clipboard is opened and emptied, so a failure here leaves the previous
    // contents in place.
    HGLOBAL block = ClipboardArchive::Write(copied);
    if (!block) return;
    if (!::OpenClipboard(GetSafeHwnd())) {
        // The block is still ours until SetClipboardData has taken it, so it must be freed on this
        // path.
        GlobalFree(block);
        return;
    }
    // What was there before belongs to another copy.
    ::EmptyClipboard();
    ::SetClipboardData(ClipboardArchive::Format(), block);
    if (HGLOBAL text = textBlockOf(m_selection)) ::SetClipboardData(CF_UNICODETEXT, text);
    if (CXmlPage* page = GetPage())
        if (HGLOBAL picture = pictureBlockOf(page, m_selection, this)) ::SetClipboardData(CF_DIB, picture);
    ::CloseClipboard();
}

void CTemplatesView::OnEditCut()
{
    EndGesture();
    if (m_selection.IsEmpty()) return;
    OnEditCopy();
    DeleteSelectionForCut();
}

// Deletes the selection as one undo group without asking. Cut uses it, and so does OnEditDelete
// once the user has agreed.
void CTemplatesView::DeleteSelectionForCut()
{
    EndGesture();
    CUndoManager* undo = GetUndoManager();
    CXmlPage* page = GetPage();
    if (!undo || !page) return;
    OnUpdate(nullptr, kHintObjects, nullptr);
    const bool opened = undo->BeginGroup();
    // The loop walks a copy, since the unselect commands act on the selection itself and would
    // disturb a walk over m_selection.
    CDrawObjList objects;
    objects.AddTail(&m_selection);
    // A crossword goes with both its tables.
    CDrawCrosswords::AddUnitMembers(objects);
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        // Members brought in by AddUnitMembers may not be selected, so the unselect command is
        // added only for those that are.
        if (m_selection.Find(obj)) undo->AddCommand(new CUnselectCommand(obj, true));
        // What another page holds is not this page's to delete.
        if (page->IndexOfObject(obj) >= 0) undo->AddCommand(new CDeleteObjectCommand(page, obj));
    }
    if (opened) undo->EndGroup();
}

void CTemplatesView::OnEditPaste()
{
    EndGesture();
    CXMLUIManager* ui = CXMLUIManager::GetInstance();
    CUndoManager* undo = GetUndoManager();
    CXmlPage* page = GetPage();
    if (!ui || ui->GetMode() != 5 || !undo || !page) return;
    OnUpdate(nullptr, kHintObjects, nullptr);
    // Must be read before SelectNone clears the selection; it decides below whether the pasted
    // objects are shifted.
    const int selectedBefore = GetSelectedCount();
    // Paste needs a group of its own, because the failure paths below cancel it and would
    // otherwise throw away someone else's steps.
    if (!undo->BeginGroup()) return;
    SelectNone(false);
    if (!::OpenClipboard(GetSafeHwnd())) {
        undo->CancelGroup();
        return;
    }
    HANDLE data = ::GetClipboardData(ClipboardArchive::Format());
    CDrawObjList objects;
    // A missing format gives a null handle, and the && then keeps Read from being called. The
    // handle belongs to the clipboard, so it is unlocked afterwards but not freed.
    const bool read = data && ClipboardArchive::Read(GlobalLock(data), GlobalSize(data), objects);
    if (data) GlobalUnlock(data);
    if (!read) {
        ::CloseClipboard();
        undo->CancelGroup();
        return;
    }
    const bool several = objects.GetCount() > 1;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        undo->AddCommand(new CAddObjectCommand(page, obj));
        // With something selected beforehand the paste is moved by 20 both ways, so a copy does
        // not hide its original: left 100, top 50 becomes 120, 70. With nothing selected it keeps
        // its stored place.
        if (selectedBefore > 0) {
            CRect r = obj->GetPosition();
            r.OffsetRect(20, 20);
            undo->AddCommand(new CChangePositionCommand(obj, r.left, r.top, r.right, r.bottom));
        }
        undo->AddCommand(new CSelectCommand(obj, several));
        obj->LoadResources();
        // A pasted crossword puts the tables it built on the page.
        CDrawObjList tables;
        CDrawCrosswords::TablesToPlace(obj, tables);
        for (POSITION t = tables.GetHeadPosition(); t;) {
            CDrawObj* table = tables.GetNext(t);
            undo->AddCommand(new CAddObjectCommand(page, table));
            // The tables get the same shift as their crossword, so the three keep their
            // arrangement.
            if (selectedBefore > 0) {
                CRect r = table->GetPosition();
                r.OffsetRect(20, 20);
                undo->AddCommand(new CChangePositionCommand(table, r.left, r.top, r.right, r.bottom));
            }
        }
        // The unchecked cast relies on TablesToPlace returning tables only for a crossword.
        if (!tables.IsEmpty()) static_cast<CDrawCrosswords*>(obj)->SetTablesOnPage(true);
    }
    objects.RemoveAll();
    undo->EndGroup();
    Invalidate(TRUE);
    ::CloseClipboard();
}

void CTemplatesView::OnUpdateCopyCut(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_selection.IsEmpty()); }

void CTemplatesView::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsClipboardFormatAvailable(ClipboardArchive::Format()) && GetPage() != nullptr);
}

// Goes through the clipboard and so replaces what was there. Copying leaves the selection
// standing, which is why the duplicate lands 20 to the right and 20 down.
void CTemplatesView::OnDuplicate()
{
    OnEditCopy();
    OnEditPaste();
}
