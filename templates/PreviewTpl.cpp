/*
 * Draws the preview of a project, a template family or a project type into an off-screen bitmap
 * and copies that bitmap to the screen. The dynamic type of m_pObject decides how it is drawn,
 * what size it gets and whether the preview deletes it. A canvas must be created, adopted or
 * shared first; until then the rendering methods return without drawing and Draw paints a plain
 * waiting colour. Several previews may share one canvas, so drawing into it goes through
 * writable(), which first makes a private copy if others hold it too.
 */
#include "templates/PreviewTpl.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/String.h"
#include "plugins/common/PictureInfo.h"
#include "project/Category.h"
#include "project/PrjType.h"
#include "project/TplAlbum.h"
#include "project/User.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "project/XmlTplFamily.h"
#include "res/resource.h"
#include "resources/DataManager.h"

#include <algorithm>
#include <cstring>
#include <memory>

IMPLEMENT_DYNCREATE(CPreviewTpl, CObject)

namespace {

// Null when the family, its album or the album's category is missing, so callers need a single
// test.
CCategory* familyCategory(const CXmlTplFamily* family)
{
    CTplAlbum* album = family ? family->GetAlbum() : nullptr;
    return album ? album->GetCategory() : nullptr;
}

const CUser* currentUser() { return g_pUserDataStore ? g_pUserDataStore->GetCurrentUser() : nullptr; }

// The family's master template loaded without the resources of its objects, with a copy of the
// user's record; null when the family has no master or its type is unknown.
std::unique_ptr<CXmlProject> loadMaster(const CXmlTplFamily* family, const CString& file, const CUser* user)
{
    CCategory* category = familyCategory(family);
    if (!category || file.IsEmpty()) return nullptr;
    std::unique_ptr<CXmlProject> project(category->CreateEmptyProject());
    // The project gets a clone, so the caller's user record is not tied to the lifetime of this
    // temporary project.
    project->SetUser(user ? user->Clone() : nullptr);
    project->SetCategory(category);
    bool quiet = true;
    project->Load(file, FALSE, &quiet);
    project->RefreshUserDataObjects();
    return project;
}

} // namespace

// A memory DC together with the bitmap selected into it. The old member keeps the bitmap the DC
// came with and is non-null just while ours is selected, which is what HasCanvas tests.
struct CPreviewTpl::Canvas
{
    CDC dc;
    CBitmap bitmap;
    HBITMAP old = nullptr;
    Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() { release(); }
    void release()
    {
        // GDI does not delete a bitmap that is still selected into a DC, so the original one goes
        // back in before both are deleted.
        if (dc.GetSafeHdc() && old) ::SelectObject(dc.GetSafeHdc(), old);
        old = nullptr;
        dc.DeleteDC();
        bitmap.DeleteObject();
    }
    // Takes over the bitmap into a context compatible with pDC.
    void hold(CDC* pDC, HBITMAP hBitmap)
    {
        release();
        dc.CreateCompatibleDC(pDC);
        bitmap.Attach(hBitmap);
        // With a null hBitmap the selection fails and old stays null, so the preview counts as
        // having no canvas.
        old = HBITMAP(::SelectObject(dc.GetSafeHdc(), hBitmap));
    }
};

CPreviewTpl::CPreviewTpl() : m_canvas(std::make_shared<Canvas>()) {}

CPreviewTpl::CPreviewTpl(CObject* pObject, int nId) : CPreviewTpl()
{
    m_pObject = pObject;
    m_nId = nId;
    // The default size serves project types, other objects and null; a family without a category
    // gets 0 x 0.
    CSize size(kTypeWidth, kTypeHeight);
    if (auto* family = dynamic_cast<CXmlTplFamily*>(pObject)) {
        CCategory* category = familyCategory(family);
        size = category ? category->GetPreviewSize() : CSize(0, 0);
    } else if (auto* project = dynamic_cast<CXmlProject*>(pObject)) {
        size = project->GetPreviewSize();
    }
    SetSize(size);
}

bool CPreviewTpl::ownsObject() const
{
    // Project types and families belong to others and are left alone; a project or other object
    // handed to the constructor is deleted with the preview.
    return m_pObject && !dynamic_cast<CPrjType*>(m_pObject) && !dynamic_cast<CXmlTplFamily*>(m_pObject);
}

CPreviewTpl::~CPreviewTpl()
{
    if (ownsObject()) delete m_pObject;
}

CDC* CPreviewTpl::GetCanvas() const { return &m_canvas->dc; }

bool CPreviewTpl::HasCanvas() const { return m_canvas->dc.GetSafeHdc() && m_canvas->old; }

void CPreviewTpl::CreateCanvas(CDC* pDC)
{
    // A bitmap of no area is kept at 1 x 1, so that the canvas always holds one.
    HBITMAP bitmap =
        ::CreateCompatibleBitmap(pDC ? pDC->GetSafeHdc() : nullptr, std::max(1, m_nWidth), std::max(1, m_nHeight));
    // Without a reference DC the first attempt may yield no bitmap, so it is repeated against a
    // temporary memory DC.
    if (!bitmap && !pDC) {
        CDC probe;
        probe.CreateCompatibleDC(nullptr);
        bitmap = ::CreateCompatibleBitmap(probe.GetSafeHdc(), std::max(1, m_nWidth), std::max(1, m_nHeight));
    }
    AdoptCanvas(pDC, bitmap);
}

void CPreviewTpl::AdoptCanvas(CDC* pDC, HBITMAP hBitmap)
{
    // When others share the canvas, this preview takes a new one and leaves them their picture.
    // Otherwise hold() frees the old bitmap and reuses the canvas. Either way hBitmap now belongs
    // to the canvas.
    if (m_canvas.use_count() > 1) m_canvas = std::make_shared<Canvas>();
    m_canvas->hold(pDC, hBitmap);
}

void CPreviewTpl::ShareCanvas(std::shared_ptr<Canvas> canvas)
{
    // From here on both previews show the same pixels, until one of them draws and splits off
    // through writable(). A null pointer keeps the present canvas.
    if (canvas) m_canvas = std::move(canvas);
}

CDC* CPreviewTpl::writable()
{
    // Copy on write: if two previews share a canvas, the first to draw gets a copy, the use count
    // of the old one falls to 1, and the second then draws in place. DCs obtained from GetCanvas
    // before the split still refer to the shared canvas.
    if (m_canvas.use_count() > 1 && HasCanvas()) {
        auto own = std::make_shared<Canvas>();
        // The source DC has its colour bitmap selected, so the new bitmap gets the same format.
        HBITMAP bitmap =
            ::CreateCompatibleBitmap(m_canvas->dc.GetSafeHdc(), std::max(1, m_nWidth), std::max(1, m_nHeight));
        own->hold(&m_canvas->dc, bitmap);
        own->dc.BitBlt(0, 0, m_nWidth, m_nHeight, &m_canvas->dc, 0, 0, SRCCOPY);
        m_canvas = std::move(own);
    }
    return &m_canvas->dc;
}

void CPreviewTpl::fill(COLORREF crBackground) { writable()->FillSolidRect(0, 0, m_nWidth, m_nHeight, crBackground); }

void CPreviewTpl::finish(const CPictureInfo* pOverlay)
{
    CDC* dc = writable();
    const CRect rect(0, 0, m_nWidth, m_nHeight);
    // SRCAND combines the overlay with the pixels below: white leaves them as they are and black
    // turns them black. It must therefore come after the content.
    if (pOverlay && pOverlay->IsValid()) pOverlay->Draw(dc, rect, SRCAND, FALSE);
    CCategory* category = nullptr;
    if (auto* project = dynamic_cast<CXmlProject*>(m_pObject)) category = project->GetCategory();
    if (auto* family = dynamic_cast<CXmlTplFamily*>(m_pObject)) category = familyCategory(family);
    // Most categories have no contour; asking for it would look for the file every time.
    if (category && !category->GetContourFile().IsEmpty()) category->DrawContour(dc, rect);
}

void CPreviewTpl::Render(COLORREF crBackground, bool bBack, const CPictureInfo* pOverlay)
{
    if (!HasCanvas()) return;
    // Filling first also splits off a shared canvas, so the DC fetched next is the private one and
    // stays the same for the rest of the drawing.
    fill(crBackground);
    CDC* dc = writable();
    const CRect rect(0, 0, m_nWidth, m_nHeight);
    if (auto* project = dynamic_cast<CXmlProject*>(m_pObject)) {
        project->DrawPreview(bBack ? 1 : 0, rect, dc);
        finish(pOverlay);
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(m_pObject)) {
        family->DrawMasterPreview(bBack ? 1 : 0, dc, rect, currentUser());
        finish(pOverlay);
    } else if (auto* type = dynamic_cast<CPrjType*>(m_pObject)) {
        // A project type shows just its ready picture, without overlay or contour; with no valid
        // picture the background remains.
        if (CPictureInfo* picture = type->GetPreviewPicture(); picture && picture->IsValid())
            picture->Draw(dc, rect, SRCCOPY, FALSE);
    }
}

void CPreviewTpl::RenderWithPicture(COLORREF crBackground, bool bBack, const CPictureInfo* pOverlay,
                                    const CPictureInfo* pStored, bool bUserFields)
{
    // Without a usable stored picture the object itself is drawn. bBack matters just in that case,
    // since a stored picture is drawn as it is.
    if (!pStored || !pStored->IsValid() || !HasCanvas()) {
        Render(crBackground, bBack, pOverlay);
        return;
    }
    fill(crBackground);
    pStored->Draw(writable(), CRect(0, 0, m_nWidth, m_nHeight), SRCCOPY, FALSE);
    FinishOver(pOverlay, bUserFields);
}

// Adds what a stored picture lacks: the user's fields on the first page, then overlay and contour
// on top. A project is already loaded, so its fields are drawn whatever bUserFields says; for a
// family the flag decides, because its master has to be loaded from file for this and is dropped
// again afterwards.
void CPreviewTpl::FinishOver(const CPictureInfo* pOverlay, bool bUserFields)
{
    if (!HasCanvas()) return;
    const CRect rect(0, 0, m_nWidth, m_nHeight);
    if (auto* project = dynamic_cast<CXmlProject*>(m_pObject)) {
        if (CXmlPage* first = project->GetPage(0)) first->DrawUserFields(rect, writable());
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(m_pObject); family && bUserFields) {
        if (auto master = loadMaster(family, GetSourceFile(), currentUser()))
            if (CXmlPage* first = master->GetPage(0)) first->DrawUserFields(rect, writable());
    }
    finish(pOverlay);
}

void CPreviewTpl::RenderForUser(const CUser* pUser, bool bBack)
{
    if (!HasCanvas()) return;
    const CRect rect(0, 0, m_nWidth, m_nHeight);
    if (auto* project = dynamic_cast<CXmlProject*>(m_pObject)) {
        // The project keeps this clone after the call, so later renderings show the same user. The
        // refresh must follow, so that the user data objects take up the new record before Render
        // draws them.
        project->SetUser(pUser ? pUser->Clone() : nullptr);
        project->RefreshUserDataObjects();
        Render(RGB(0, 0, 0), bBack, nullptr);
    } else if (auto* family = dynamic_cast<CXmlTplFamily*>(m_pObject)) {
        // Drawn over what the canvas already holds, with no fill, overlay or contour.
        family->DrawMasterPreview(bBack ? 1 : 0, writable(), rect, pUser);
    }
}

CString CPreviewTpl::GetSourceFile() const
{
    if (auto* project = dynamic_cast<CXmlProject*>(m_pObject)) return project->GetFilePath();
    auto* family = dynamic_cast<CXmlTplFamily*>(m_pObject);
    CCategory* category = familyCategory(family);
    CPrjType* type = category ? category->GetPrjType() : nullptr;
    // The type test also guards the family pointer: with no family there is no category and so no
    // type, and the method returns before GetMasterPath is called.
    if (!type || !g_pDataManager || family->GetMasterPath().IsEmpty()) return CString();
    return g_pDataManager->FindPrjTypeFile(type, family->GetMasterPath());
}

// Copies the canvas into a new 24-bit DIB, header first and pixels after it. The caller owns the
// result; null means no canvas, no area or no memory.
CPictureInfo* CPreviewTpl::CaptureCanvas() const
{
    if (!HasCanvas() || m_nWidth <= 0 || m_nHeight <= 0) return nullptr;
    CDC& dc = m_canvas->dc;
    // GetDIBits requires that the bitmap is not selected into a DC, so it is taken out for the
    // copy. It is selected again afterwards even when the allocation failed, or the canvas would
    // be left without its picture.
    const HBITMAP bitmap = HBITMAP(m_canvas->bitmap);
    ::SelectObject(dc.GetSafeHdc(), m_canvas->old);
    // DIB rows are padded to a multiple of 4 bytes: a width of 101 needs 303 bytes and takes 304,
    // while a width of 100 needs exactly 300.
    const DWORD row = (DWORD(m_nWidth) * 3 + 3) & ~3u;
    auto* picture = new CPictureInfo;
    BYTE* block = picture->Alloc(sizeof(BITMAPINFOHEADER) + row * DWORD(m_nHeight));
    if (block) {
        auto* h = reinterpret_cast<BITMAPINFOHEADER*>(block);
        std::memset(block, 0, sizeof(*h) + row * DWORD(m_nHeight)); // padding and unread rows too
        h->biSize = sizeof(BITMAPINFOHEADER);
        h->biWidth = m_nWidth;
        h->biHeight = m_nHeight;
        h->biPlanes = 1;
        h->biBitCount = 24;
        h->biCompression = BI_RGB;
        h->biSizeImage = row * DWORD(m_nHeight);
        // GetDIBits may write to the header it is given, so it gets a copy and the one in the
        // block stays as set.
        BITMAPINFOHEADER query = *h;
        ::GetDIBits(dc.GetSafeHdc(), bitmap, 0, UINT(m_nHeight), block + sizeof(BITMAPINFOHEADER),
                    reinterpret_cast<BITMAPINFO*>(&query), DIB_RGB_COLORS);
    }
    ::SelectObject(dc.GetSafeHdc(), bitmap);
    if (!block) {
        delete picture;
        return nullptr;
    }
    return picture;
}

void CPreviewTpl::PutPicture(const CPictureInfo* pPicture)
{
    if (!pPicture || !HasCanvas()) return;
    pPicture->Draw(writable(), CRect(0, 0, m_nWidth, m_nHeight), SRCCOPY, FALSE);
}

void CPreviewTpl::Draw(CDC* pDC) const
{
    if (!pDC) return;
    if (!HasCanvas()) {
        // Still waiting for its picture.
        if (m_nWidth > 0 && m_nHeight > 0) pDC->FillSolidRect(m_nLeft, m_nTop, m_nWidth, m_nHeight, m_crWaiting);
        return;
    }
    // Reading does not need writable(), so a shared canvas stays shared.
    pDC->BitBlt(m_nLeft, m_nTop, m_nWidth, m_nHeight, &m_canvas->dc, 0, 0, SRCCOPY);
}

// Puts a framed caption over the top of the preview, on pDC and not on the canvas, so other
// previews that share the canvas do not show it. It darkens the picture under the box, then draws
// the frame and last the text.
void CPreviewTpl::DrawMasterLabel(CDC* pDC) const
{
    if (!pDC || !HasCanvas()) return;
    CDC* canvas = &m_canvas->dc;
    CString text;
    text.LoadString(IDS_MASTER_TEMPLATE_LABEL);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect measure(m_nLeft, m_nTop + 4, m_nLeft + m_nWidth, m_nTop + 4);
    // DT_CALCRECT sizes the rectangle to the text and draws nothing. For a text of 60 x 16 the box
    // becomes 72 x 20; in a preview at left 10 and 200 wide it runs from 74 to 146.
    pDC->DrawText(text, &measure, DT_SINGLELINE | DT_CENTER | DT_CALCRECT);
    const int boxWidth = measure.Width() + 12, boxHeight = measure.Height() + 4;
    CRect box(m_nLeft + (m_nWidth - boxWidth) / 2, measure.top - 2, m_nLeft + (m_nWidth + boxWidth) / 2,
              measure.top - 2 + boxHeight);

    // The canvas under the box, every colour byte lowered by 100.
    const int bw = box.Width(), bh = box.Height();
    if (bw > 0 && bh > 0) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = bw;
        bmi.bmiHeader.biHeight = bh;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 24;
        bmi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP dib = ::CreateDIBSection(canvas->GetSafeHdc(), &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (dib && bits) {
            CDC work;
            work.CreateCompatibleDC(canvas);
            HGDIOBJ old = ::SelectObject(work.GetSafeHdc(), dib);
            // The box is in pDC coordinates, while the canvas starts at 0, 0, so the preview's
            // position is subtracted.
            work.BitBlt(0, 0, bw, bh, canvas, box.left - m_nLeft, box.top - m_nTop, SRCCOPY);
            const int row = (bw * 3 + 3) & ~3;
            auto* p = static_cast<BYTE*>(bits);
            for (int y = 0; y < bh; ++y) {
                BYTE* line = p + size_t(y) * row;
                // Clamped at 0, because a byte would wrap: 180 becomes 80 and 60 becomes 0. The
                // padding bytes at the end of the row are left out.
                for (int x = 0; x < bw * 3; ++x) line[x] = line[x] > 100 ? BYTE(line[x] - 100) : 0;
            }
            pDC->BitBlt(box.left, box.top, bw, bh, &work, 0, 0, SRCCOPY);
            ::SelectObject(work.GetSafeHdc(), old);
        }
        // The bitmap is deleted after the DC has let go of it. If it could not be created, the
        // caption appears without the darkened ground.
        if (dib) ::DeleteObject(dib);
    }

    CPen dark(PS_SOLID, 2, RGB(85, 85, 85)), light(PS_SOLID, 2, RGB(170, 170, 170));
    CPen* oldPen = pDC->SelectObject(&dark);
    pDC->MoveTo(box.left, box.top);
    pDC->LineTo(box.right, box.top);
    pDC->LineTo(box.right, box.bottom);
    // The pen changes halfway while the current position stays at the bottom right corner, so top
    // and right are dark, bottom and left are light, and the frame closes.
    pDC->SelectObject(&light);
    pDC->LineTo(box.left, box.bottom);
    pDC->LineTo(box.left, box.top);
    // The former pen must be back before dark and light are destroyed at the end of the method.
    pDC->SelectObject(oldPen);

    const COLORREF oldColor = pDC->SetTextColor(RGB(0, 0, 0));
    CRect line(m_nLeft, m_nTop + 2, m_nLeft + m_nWidth, m_nTop + 22);
    pDC->DrawText(text, &line, DT_SINGLELINE | DT_CENTER);
    pDC->SetTextColor(RGB(255, 255, 255));
    // The white text goes one pixel right and down over the black one, which remains visible as an
    // edge at the upper left.
    line.OffsetRect(1, 1);
    pDC->DrawText(text, &line, DT_SINGLELINE | DT_CENTER);
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}
