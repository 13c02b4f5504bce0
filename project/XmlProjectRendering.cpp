// The project's drawing: pages into rectangles, stored previews, pages for the printer with their
// print bands, and the export of pages as picture files with an HTML page.
#include "project/XmlProject.h"

#include "core/PicturePluginManager.h"
#include "core/RectFunctions.h"
#include "drawing/DrawBackground.h"
#include "drawing/DrawClipart.h"
#include "drawing/DrawGroup.h"
#include "drawing/DrawOutline.h"
#include "drawing/DrawPicture.h"
#include "drawing/DrawPoly.h"
#include "drawing/DrawRect.h"
#include "drawing/DrawText.h"
#include "drawing/DrawUserData.h"
#include "platform/base/FileApi.h"
#include "platform/base/MessageBox.h"
#include "platform/base/WholeFile.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/WinApp.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "print/PrintManager.h"
#include "project/XmlPage.h"
#include "res/resource.h"
#include "resources/BCFrame.h"
#include "resources/Clipart.h"
#include "resources/Picture.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr COLORREF White = RGB(255, 255, 255);

// Counters and tables come with their own libraries, found by class name once they are
// registered (before the first page is printed).
bool IsCounterOrTable(const CObject* pObj)
{
    // The lookup runs once, at the first call, and its result is kept from then on. A class not
    // registered by that time stays unknown to later calls too.
    static const CRuntimeClass* counter = CRuntimeClass::FromName("CDrawCounter");
    static const CRuntimeClass* table = CRuntimeClass::FromName("CDrawTable");
    return pObj && ((counter && pObj->IsKindOf(counter)) || (table && pObj->IsKindOf(table)));
}

// A line's empty rectangle counts one unit high (or wide).
void WidenLine(const CDrawObj* pObj, CRect& r)
{
    auto* rect = dynamic_cast<const CDrawRect*>(pObj);
    if (!rect || !rect->IsLine()) return;
    // Without the extra unit a line has no area and can never meet a band: one running from
    // (10,50) to (200,50) becomes 50 to 51 in height, which MeetsWithArea can find.
    if (r.top == r.bottom) r.bottom += 1;
    if (r.left == r.right) r.right += 1;
}

// Asks for a common area, so rectangles that only touch do not meet: 0 to 10 and 10 to 20 share an
// edge but nothing more. An empty rectangle meets nothing, which is why lines are widened first.
bool MeetsWithArea(const CRect& a, const CRect& b)
{
    CRect common;
    return common.IntersectRect(&a, &b) != FALSE;
}

// Goes down into groups because CollectPrintObjects lists the members and not the group, so that
// is where the marks sit.
void ClearMarks(CDrawObjList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        CDrawObj* obj = list.GetNext(pos);
        if (!obj) continue;
        obj->SetMarked(false);
        if (auto* group = dynamic_cast<CDrawGroup*>(obj)) ClearMarks(group->GetObjects());
    }
}

} // namespace

// ---- drawing pages ------------------------------------------------------------------------

bool CXmlProject::DrawPageGround(CXmlPage* pPage, CDC* pDC, const CRect& page, CWnd* pProgress, bool bPrinting)
{
    // Becomes false only when a background could not be drawn. The page colour is then filled in
    // its place, so callers can go on and draw the objects over a covered page.
    bool ok = true;
    // A design-paper background is the paper itself and is not drawn.
    CDrawBackground* background = pPage->HasDPBackground() ? nullptr : pPage->GetBackground();
    if (background) {
        ok = background->DrawBackground(pDC, page, page);
        if (!ok) pDC->FillSolidRect(page, pPage->GetColor());
        CPrintManager::StepProgress(pProgress, -1);
    } else {
        pDC->FillSolidRect(page, pPage->GetColor());
        if (pPage->GetColor() != White) CPrintManager::StepProgress(pProgress, -1);
    }
    if (CBCFrame* frame = pPage->GetFrame()) {
        frame->Draw(pDC->GetSafeHdc(), page, page, bPrinting ? BOOL(PrintManagerRenderingPage()) : FALSE);
        CPrintManager::StepProgress(pProgress, -1);
    }
    return ok;
}

void CXmlProject::DrawPage(int nIndex, const CRect& rect, CDC* pDC, bool bWithoutUserData)
{
    CXmlPage* page = GetPage(nIndex);
    if (!page || !pDC) return;
    page->Draw(rect, pDC, bWithoutUserData);
}

void CXmlProject::DrawPageScaled(const CSize& size, CDC* pDC, int nIndex)
{
    if (m_pages.IsEmpty() || !pDC) return;
    if (CXmlPage* page = GetPage(nIndex)) page->DrawScaled(pDC, CRect(0, 0, size.cx, size.cy));
}

void CXmlProject::DrawPreview(int nIndex, const CRect& rect, CDC* pDC)
{
    if (!pDC) return;
    // The picture is handed over by ReadPreviewPicture and deleted here after drawing. Only
    // without one are the page's resources loaded, which has to happen before the page itself is
    // drawn.
    if (CPictureInfo* picture = ReadPreviewPicture(nIndex)) {
        picture->Draw(pDC, rect, SRCCOPY, FALSE);
        delete picture;
        if (CXmlPage* first = GetPage(0)) first->DrawUserFields(rect, pDC);
        return;
    }
    LoadPageResources(nIndex);
    POINT old = pDC->SetViewportOrg(rect.left, rect.top);
    DrawPage(nIndex, rect, pDC, false);
    pDC->SetViewportOrg(old);
}

// Does no scaling: the page rectangle is GetPageSize taken as it is, and objects are drawn at
// their own positions in list order, so later ones cover earlier ones. Only the indexes 0 and 1
// are accepted.
bool CXmlProject::RenderPageAtFullSize(CDC* pDC, int nIndex)
{
    if (nIndex != 0 && nIndex != 1) return false;
    CXmlPage* page = GetPage(nIndex);
    if (!page || !pDC) return false;
    const CSize size = GetPageSize();
    const CRect pageRect(0, 0, size.cx, size.cy);
    DrawPageGround(page, pDC, pageRect, nullptr, false);
    CDrawObjList& objects = page->GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        if (!obj) continue;
        CRect at = NormalizedRect(obj->GetPosition());
        RECT common;
        if (!RectsIntersect(at, pageRect, common)) continue;
        auto* rect = dynamic_cast<CDrawRect*>(obj);
        // A line is a CDrawRect whose rectangle may lack height or width, so emptiness rules out
        // only the other kinds.
        if (at.IsRectEmpty() && !rect) continue;
        if (rect)
            rect->DrawInRect(pDC, at);
        else
            obj->DrawContent(pDC, at, 0);
    }
    return true;
}

// ---- printing -----------------------------------------------------------------------------

bool CXmlProject::CollectPrintObjects(CDrawObj* pObj, CPrintObjList& all, CPrintObjList& bitmaps)
{
    // Sorts an object into the two lists ComputePrintBands works on. The list all takes what can
    // be printed, and bitmaps takes in addition the objects a band is built around, so bitmaps
    // starts as a subset of all.
    if (!pObj) return false;
    bool bitmap = false;
    if (auto* group = dynamic_cast<CDrawGroup*>(pObj)) {
        // A group is never listed itself, only its members at any depth. A failing member makes
        // the result false but does not keep the others from being collected.
        bool ok = true;
        CDrawObjList& members = group->GetObjects();
        for (POSITION pos = members.GetHeadPosition(); pos;)
            if (!CollectPrintObjects(members.GetNext(pos), all, bitmaps)) ok = false;
        return ok;
    } else if (auto* clipart = dynamic_cast<CDrawClipart*>(pObj)) {
        // Clipart whose data is not loaded enters neither list, so it can neither start a band nor
        // widen one. The same holds for pictures below.
        if (!clipart->GetClipart() || !clipart->GetClipart()->IsLoaded()) return false;
        bitmap = true;
    } else if (dynamic_cast<CDrawOutline*>(pObj)) {
        bitmap = true;
    } else if (auto* picture = dynamic_cast<CDrawPicture*>(pObj)) {
        if (!picture->HasDisplayDib() || !picture->GetPicture() || !picture->GetPicture()->IsLoaded()) return false;
        bitmap = true;
    } else if (dynamic_cast<CDrawRect*>(pObj) || dynamic_cast<CDrawPoly*>(pObj)) {
        // A shape without a fill effect goes only into all. With one it also starts a band, as a
        // frame does for texts, counters, tables and user data.
        bitmap = pObj->GetFillEffect().m_nType > 0;
    } else if (dynamic_cast<CDrawText*>(pObj) || IsCounterOrTable(pObj) || dynamic_cast<CDrawUserData*>(pObj)) {
        bitmap = pObj->HasFrame();
    }
    if (bitmap) bitmaps.AddTail(pObj);
    all.AddTail(pObj);
    return true;
}

bool CXmlProject::RenderPrintPage(CDC* pDC, CPrnPageMemDC* pRecord, int nPage, bool bMirrored, bool bTurned,
                                  CWnd* pProgress)
{
    // Printed pages count from 1 and GetPage from 0, so page 1 is index 0 and anything below 1 is
    // refused.
    CXmlPage* page = nPage >= 1 ? GetPage(nPage - 1) : nullptr;
    if (!page || !pDC) return false;
    const CSize size = GetPageSize();
    const CRect pageRect(0, 0, size.cx, size.cy);
    const COLORREF color = page->GetColor();
    if (pRecord) pRecord->m_crPage = color;
    DrawPageGround(page, pDC, pageRect, pProgress, true);
    CDrawObjList& objects = page->GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        CDrawObj* obj = objects.GetNext(pos);
        // An object that fails ends the page before the bands are computed, so the record gets no
        // rectangles from this call.
        if (obj && !obj->Draw(pageRect, pDC)) return false;
        CPrintManager::StepProgress(pProgress, -1);
    }
    // With a record, the list has gone to it through SetRects and must not be freed here. Without
    // one, this function has to delete the rectangles and then the list.
    CPrnRectList* bands = ComputePrintBands(page, pRecord, nPage, bMirrored, bTurned);
    if (!pRecord) {
        while (!bands->IsEmpty()) delete bands->RemoveHead();
        delete bands;
    }
    return true;
}

// Divides the page between areas and single objects. A band surrounds a bitmap object and what it
// overlaps; objects that joined no band are copied into m_directObjects. A picture at
// (100,100)-(300,200) and a text at (250,150)-(400,180) give the band (100,100)-(400,200), while a
// plain text at (100,500)-(300,540) is copied.
CPrnRectList* CXmlProject::ComputePrintBands(CXmlPage* pPage, CPrnPageMemDC* pRecord, int, bool bMirrored, bool bTurned)
{
    auto* bands = new CPrnRectList;
    const CSize size = GetPageSize();
    const CRect pageRect(0, 0, size.cx, size.cy);
    // Each way out goes through store, so a record is given a list even when that list is empty.
    auto store = [&] {
        if (pRecord) pRecord->SetRects(bands);
        return bands;
    };
    if (!pPage) return store();
    // Whatever covers or changes the page as a whole makes a single band of the full page. No
    // direct objects are recorded then, as the band already holds them.
    if (pPage->HasBackground() || pPage->HasFrame() || bMirrored || bTurned || pPage->GetColor() != White ||
        PrintManagerSizeDiffers()) {
        bands->AddTail(new CRect(pageRect));
        return store();
    }

    CPrintObjList all, bitmaps;
    CDrawObjList& objects = pPage->GetObjects();
    for (POSITION pos = objects.GetHeadPosition(); pos;) CollectPrintObjects(objects.GetNext(pos), all, bitmaps);

    for (POSITION bpos = bitmaps.GetHeadPosition(); bpos;) {
        POSITION at = bpos;
        CDrawObj* start = bitmaps.GetNext(bpos);
        // A marked bitmap was taken into an earlier band and must not start another one.
        if (start->IsMarked()) {
            bitmaps.RemoveAt(at);
            continue;
        }
        start->SetMarked(true);
        CRect band = NormalizedRect(start->GetBoundingRect());
        // The band grows during this single pass, and an object is tested against the band as
        // enlarged by those before it. Joined objects leave the list, so what remains after the
        // outer loop belongs to no band.
        for (POSITION apos = all.GetHeadPosition(); apos;) {
            // The position is kept because GetNext has already moved apos on when RemoveAt needs
            // it.
            POSITION here = apos;
            CDrawObj* obj = all.GetNext(apos);
            if (dynamic_cast<CDrawGroup*>(obj)) continue;
            CRect r = NormalizedRect(obj->GetBoundingRect());
            WidenLine(obj, r);
            if (!MeetsWithArea(r, band)) continue;
            CRect joined;
            joined.UnionRect(&band, &r);
            band = NormalizedRect(joined);
            obj->SetMarked(true);
            all.RemoveAt(here);
        }
        // Only the part on the page counts: a band from -20 to 150 becomes 0 to 150, and one
        // wholly outside adds no rectangle.
        CRect clipped;
        if (clipped.IntersectRect(&band, &pageRect) && clipped.Width() > 0 && clipped.Height() > 0)
            bands->AddTail(new CRect(clipped));
    }

    if (pRecord) {
        for (POSITION pos = all.GetHeadPosition(); pos;) {
            CDrawObj* obj = all.GetNext(pos);
            if (dynamic_cast<CDrawGroup*>(obj)) continue;
            // Only the overlap test uses a normalized rectangle. The copy gets the position as
            // stored, apart from the widening, so a reversed rectangle keeps its direction.
            CRect remembered = obj->GetPosition();
            WidenLine(obj, remembered);
            if (!MeetsWithArea(NormalizedRect(remembered), pageRect)) continue;
            CDrawObj* copy = nullptr;
            // The record gets copies, so giving them the widened position leaves the page's own
            // objects unchanged. Kinds not named here yield no copy and are passed over.
            if (auto* user = dynamic_cast<CDrawUserData*>(obj))
                copy = user->CloneForPage(obj->GetPage());
            else if (dynamic_cast<CDrawText*>(obj) || IsCounterOrTable(obj) || dynamic_cast<CDrawRect*>(obj) ||
                     dynamic_cast<CDrawPoly*>(obj))
                copy = obj->Clone();
            if (!copy) continue;
            copy->SetPosition(remembered);
            pRecord->m_directObjects.AddTail(copy);
        }
    }
    // The marks sit on the page's own objects. Left in place, they would make the next run skip
    // these bitmaps as already covered.
    ClearMarks(objects);
    return store();
}

// ---- export -------------------------------------------------------------------------------

bool CXmlProject::SavePictureFile(const CPictureInfo* pPicture, const CString& strFileName)
{
    if (!pPicture || !g_pPicturePluginManager) return false;
    // Only a result of exactly 1 counts as saved.
    return g_pPicturePluginManager->SaveFile(pPicture, strFileName, 0, 2) == 1;
}

namespace {

// The file name after the last "/" or "\".
CString BareName(const CString& strPath)
{
    // ReverseFind gives -1 for a missing separator, so a plain file name is cut at 0 and comes
    // back whole.
    int cut = std::max(strPath.ReverseFind('/'), strPath.ReverseFind('\\'));
    return strPath.Mid(cut + 1);
}

// The result is used between tags and inside quoted attributes, so the double quote has to be
// replaced as well.
void AppendEscaped(std::string& out, const char* text)
{
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += *p; break;
        }
    }
}

} // namespace

// Expects the list as ExportPages builds it, each name closed by a semicolon. Only bare names go
// into the page, so the pictures must lie in the same folder as the HTML file. The text is
// complete before anything is written, so a bad list leaves an existing file as it was.
bool CXmlProject::WriteHtmlPage(LPCTSTR lpszPath, const CString& strList)
{
    if (!lpszPath || !*lpszPath) return false;
    CString title = BareName(lpszPath);
    // A dot at position 0 is not cut, since a name such as ".htm" would leave an empty title.
    if (int dot = title.ReverseFind('.'); dot > 0) title = title.Left(dot);
    std::string page = "<html>\n<head><title> ";
    AppendEscaped(page, title);
    page += " </title>  </head>\n<body>\n<P>\n";
    const std::string list = strList.GetString();
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(';', start);
        // An entry without its closing ";" means the list was cut short.
        if (end == std::string::npos) return false;
        CString name = BareName(CString(list.substr(start, end - start).c_str()));
        start = end + 1;
        if (name.IsEmpty()) return false;
        std::string escaped;
        AppendEscaped(escaped, name);
        page += "<P>" + escaped + "<BR>\n<IMG src=\"" + escaped + "\" alt=\"" + escaped + "\"><BR>\n";
    }
    page += "</body>\n</html>";
    return ReplaceFileContents(lpszPath, page.data(), page.size()) == 0;
}

// Each page becomes a numbered file beside the given path: trip.bmp with two pages gives
// trip_1.bmp and trip_2.bmp, while trip.htm gives trip_1.jpg, trip_2.jpg and the HTML file.
// Pictures written before a failure stay on disk.
bool CXmlProject::ExportPages(LPCTSTR lpszPath, int nDpi)
{
    const CString path = lpszPath ? lpszPath : "";
    DWORD attributes = GetFileAttributes(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a file that does not
    // exist would pass for a read-only one.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
        CString text;
        text.Format(IDS_SAVE_READ_ONLY, path.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    const int dot = path.ReverseFind('.');
    CString type = dot >= 0 ? path.Mid(dot + 1) : CString();
    const bool bmp = type.CompareNoCase("bmp") == 0;
    const bool jpg = type.CompareNoCase("jpg") == 0;
    const bool htm = type.CompareNoCase("htm") == 0;
    if (!bmp && !jpg && !htm) {
        AfxMessageBox(IDS_EXPORT_WRONG_TYPE, MB_OK | MB_ICONSTOP);
        return false;
    }
    // One of the three types matched, so a dot was found and the index is not -1.
    const CString base = path.Left(dot);
    const char* ext = bmp ? ".bmp" : ".jpg";
    const int pages = GetPageCount();
    auto fileName = [&](int i) {
        CString name;
        name.Format("%s_%d", base.GetString(), i + 1);
        return name;
    };
    // Pictures of an earlier export are replaced only when the user agrees, once for all.
    for (int i = 0; i < pages; ++i) {
        CString existing = fileName(i) + ext;
        if (GetFileAttributes(existing) == INVALID_FILE_ATTRIBUTES) continue;
        CString text;
        text.Format(IDS_EXPORT_REPLACE_FILES, BareName(existing).GetString());
        if (AfxMessageBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
        break;
    }

    const CSize pageSize = GetPageSize();
    // The page size is in tenths of a millimetre, 254 to the inch: 2100 at 300 dpi gives 630000 /
    // 254 = 2480 pixels. The product is formed in 64 bits because it could overflow an int.
    const int width = int(int64_t(pageSize.cx) * nDpi / 254);
    const int height = int(int64_t(pageSize.cy) * nDpi / 254);
    if (width <= 0 || height <= 0 || pages == 0) return false;

    HDC screen = ::GetDC(nullptr);
    HDC mem = ::CreateCompatibleDC(screen);
    BITMAPINFO bmi;
    std::memset(&bmi, 0, sizeof(bmi));
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(screen, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    // DIB rows are padded to four bytes: 2481 pixels take 7443 bytes and get a stride of 7444.
    const DWORD stride = (DWORD(width) * 3 + 3) & ~3u;
    const DWORD image = stride * DWORD(height);
    bool saved = false;
    CString list;
    if (section && bits) {
        // The former bitmap is kept so that the section can be taken out of the DC again, which
        // GDI needs before it can delete it.
        HGDIOBJ old = ::SelectObject(mem, section);
        CDC* dc = CDC::FromHandle(mem);
        for (int i = 0; i < pages; ++i) {
            // GDI may batch its calls, so the flush must stand between this drawing and the
            // reading of the rows through bits.
            DrawPageScaled(CSize(width, height), dc, i);
            ::GdiFlush();
            CPictureInfo picture;
            BYTE* block = picture.Alloc(sizeof(BITMAPINFOHEADER) + image);
            // Reset for each page, or a failed Alloc on page 2 would return the success of page 1.
            saved = false;
            if (!block) break;
            BITMAPINFOHEADER header = bmi.bmiHeader;
            header.biSizeImage = image;
            std::memcpy(block, &header, sizeof(header));
            std::memcpy(block + sizeof(header), bits, image);
            CString name = fileName(i) + ext;
            saved = SavePictureFile(&picture, name);
            if (!saved) break;
            if (htm) list += name + ";";
        }
        ::SelectObject(mem, old);
        ::DeleteObject(section);
    }
    // Written last and only when each picture was saved, so the HTML file never names one that
    // failed.
    if (saved && htm) saved = WriteHtmlPage(path, list);
    ::DeleteDC(mem);
    ::ReleaseDC(nullptr, screen);
    return saved;
}
