/*
 * Loads, stores, scales and draws a frame picture together with its mask. Load brings in the
 * frame, the mask and the numbers of the .frm file in that order; Draw then whitens the page
 * through the mask and ANDs the frame over it. For a turned mat PrepareScaled must run before
 * Draw, which takes the prepared pair when both pictures exist and the plain ones otherwise.
 * SaveToScratch moves the plain pair out to a record from which LoadFromScratch restores it.
 */
#include "resources/Mat.h"

#include "platform/base/PathResolver.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"
#include "resources/PictureServices.h"
#include "resources/ResourcePaths.h"
#include "resources/ScratchRecords.h"

#include <cstdlib>
#include <fstream>
#include <string>

IMPLEMENT_SERIAL(CMat, COVObj, 0)

CMat::~CMat()
{
    delete m_pFrame;
    delete m_pMask;
    FreePrepared();
}

void CMat::FreePrepared()
{
    delete m_pScaledFrame;
    delete m_pScaledMask;
    // Nulled because Draw chooses between the prepared and the plain pictures by testing these
    // pointers.
    m_pScaledFrame = nullptr;
    m_pScaledMask = nullptr;
}

void CMat::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strUrl << m_strCategory << m_strTitle << (int)ArchivedPathFlags();
    } else {
        int relative = 0;
        ar >> m_strUrl >> m_strCategory >> m_strTitle >> relative;
        SetArchivedPathFlags(DWORD(relative), true);
    }
}

void CMat::SerializeContent(CArchive& ar) { SerializeNamedContent(ar, m_strCategory); }

void CMat::SerializeFull(CArchive& ar, BOOL bWithPicture)
{
    if (ar.IsStoring()) {
        ar << m_strUrl << m_strCategory << m_strTitle;
        if (!bWithPicture) return;
        StorePictureRecord(ar, m_pFrame);
        StorePictureRecord(ar, m_pMask);
        // The sides go out as top, left, bottom, right and must be read back in that order,
        // although SetRect takes left first.
        ar << (int)m_rcInner.top << (int)m_rcInner.left << (int)m_rcInner.bottom << (int)m_rcInner.right;
        ar << m_strInnerShape;
    } else {
        ar >> m_strUrl >> m_strCategory >> m_strTitle;
        if (!bWithPicture) return;
        Unload();
        m_pFrame = LoadPictureRecord(ar);
        m_pMask = LoadPictureRecord(ar);
        int top, left, bottom, right;
        ar >> top >> left >> bottom >> right;
        m_rcInner.SetRect(left, top, right, bottom);
        ar >> m_strInnerShape;
    }
}

BOOL CMat::IsLoaded() { return m_pFrame && m_pMask; }

COVObj* CMat::Clone() const
{
    auto* copy = new CMat;
    copy->m_rcInner = m_rcInner;
    copy->m_strTitle = m_strTitle;
    copy->m_strUrl = m_strUrl;
    copy->m_strCategory = m_strCategory;
    copy->m_strInnerShape = m_strInnerShape;
    copy->m_bRelativePath = m_bRelativePath;
    copy->m_bUnresolved = m_bUnresolved;
    // Cloned, not shared, because each mat deletes its own pictures.
    copy->m_pFrame = m_pFrame ? m_pFrame->Clone() : nullptr;
    copy->m_pMask = m_pMask ? m_pMask->Clone() : nullptr;
    copy->m_pScaledFrame = m_pScaledFrame ? m_pScaledFrame->Clone() : nullptr;
    copy->m_pScaledMask = m_pScaledMask ? m_pScaledMask->Clone() : nullptr;
    copy->SetThumbnail(m_pThumbnail ? m_pThumbnail->Clone() : nullptr);
    return copy;
}

BOOL CMat::Load()
{
    if (!m_pFrame && !LoadFrame()) return FALSE;
    if (!m_pMask && !LoadMask()) return FALSE;
    // IsLoaded looks at the two pictures alone, so it can be true although a missing or short
    // definition made Load return FALSE.
    return LoadFrameNumbers();
}

// Leaves the prepared pictures, the inner rectangle and the shape text in place.
void CMat::Unload()
{
    delete m_pFrame;
    delete m_pMask;
    m_pFrame = nullptr;
    m_pMask = nullptr;
}

BOOL CMat::LoadFrame()
{
    CPictureInfo* p = LoadOwnPicture(24);
    // The new picture is checked before the old one is deleted, so a failed load keeps the present
    // frame.
    if (!p || !p->IsValid()) {
        delete p;
        return FALSE;
    }
    delete m_pFrame;
    m_pFrame = p;
    return TRUE;
}

BOOL CMat::LoadMask()
{
    CString path = GetCompanionPath(".msk");
    CPictureInfo* p = path.IsEmpty() ? nullptr : LoadPictureFile(path, 24, nullptr, "bmp");
    if (!p || !p->IsValid()) {
        delete p;
        return FALSE;
    }
    delete m_pMask;
    m_pMask = p;
    return TRUE;
}

BOOL CMat::LoadFrameNumbers()
{
    // The file holds six lines with one number each, then a line with the shape. Lines three to
    // six are left, top, right and bottom: 12, 10, 190 and 140 give a window from (12, 10) to
    // (190, 140). The rectangle stays at -1 on every side unless all seven lines could be read.
    m_rcInner.SetRect(-1, -1, -1, -1);
    CString path = GetCompanionPath(".frm");
    if (!IsRegularResourceFile(path)) return FALSE;
    std::ifstream in(ResolvePath(path.str()));
    if (!in) return FALSE;
    int numbers[6];
    std::string line;
    for (int& n : numbers) {
        if (!std::getline(in, line)) return FALSE;
        n = std::atoi(line.c_str());
    }
    if (!std::getline(in, line)) {
        m_strInnerShape.Empty();
        return FALSE;
    }
    // getline removes only the line feed, so a file with Windows line ends leaves a carriage
    // return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    m_strInnerShape = line.c_str();
    m_rcInner.SetRect(numbers[2], numbers[3], numbers[4], numbers[5]);
    return TRUE;
}

int CMat::GetFrameWidth() { return IsLoaded() && m_pFrame->IsValid() ? m_pFrame->GetWidth() : -1; }

int CMat::GetFrameHeight()
{
    if (!IsLoaded() || !m_pFrame->IsValid()) return -1;
    LONG h = m_pFrame->GetHeight();
    // A bitmap height may be negative for rows stored from the top down; callers get the plain
    // size.
    return h < 0 ? -h : h;
}

BOOL CMat::PrepareScaled(const CRect& rcTarget, int nAngle)
{
    FreePrepared();
    // A multiple of 3600 counts as unturned: nothing is prepared, and Draw takes the plain
    // pictures.
    if (nAngle % 3600 == 0) return TRUE;
    if (!m_pFrame) return FALSE;
    auto prepare = [&](const CPictureInfo* source, COLORREF fill) -> CPictureInfo* {
        CPictureInfo* scaled = ScalePicture(*source, rcTarget.Width(), rcTarget.Height());
        if (!scaled) return nullptr;
        CPictureInfo* turned = scaled->Rotate(nAngle, fill);
        delete scaled;
        return turned;
    };
    // Areas uncovered by the turn get the colour that changes nothing in Draw: white under SRCAND,
    // black under SRCPAINT.
    m_pScaledFrame = prepare(m_pFrame, RGB(255, 255, 255));
    if (!m_pScaledFrame) return FALSE;
    if (!m_pMask) return FALSE;
    m_pScaledMask = prepare(m_pMask, RGB(0, 0, 0));
    return m_pScaledMask != nullptr;
}

CRect CMat::MapInnerRect(const CRect& rcTarget)
{
    int w = GetFrameWidth(), h = GetFrameHeight();
    // Without a frame size the whole target is the window.
    if (w <= 0 || h <= 0) return rcTarget;
    float sx = (float)rcTarget.Width() / (float)w;
    float sy = (float)rcTarget.Height() / (float)h;
    CRect r;
    // Edges above 1 move down by one and both ends count. For a frame 200 wide on a target at 10
    // and 100 wide, inner left 21 and right 180 give 10 + 20 * 0.5 = 20 and 20 + 160 * 0.5 = 100.
    r.left = rcTarget.left + (int)((m_rcInner.left > 1 ? m_rcInner.left - 1 : m_rcInner.left) * sx);
    r.right = r.left + (int)((m_rcInner.right - m_rcInner.left + 1) * sx);
    r.top = rcTarget.top + (int)((m_rcInner.top > 1 ? m_rcInner.top - 1 : m_rcInner.top) * sy);
    r.bottom = r.top + (int)((m_rcInner.bottom - m_rcInner.top + 1) * sy);
    return r;
}

void CMat::Draw(HDC hDC, const CRect& rcTarget, const CRect& rcVisible, BOOL)
{
    if (m_pScaledFrame && m_pScaledMask) {
        // The prepared pictures are turned: they fill the turned bounding rectangle.
        DrawPicturePart(hDC, rcTarget, rcVisible, *m_pScaledMask, SRCPAINT);
        DrawPicturePart(hDC, rcTarget, rcVisible, *m_pScaledFrame, SRCAND);
        return;
    }
    // The mask must go first: over page colour 0x336699 a white mask pixel gives 0xFFFFFF, and
    // ANDing the frame's 0x102030 then leaves exactly the frame's colour. A black mask pixel with
    // a white frame pixel leaves the page as it was.
    if (m_pMask) DrawPicture(hDC, rcTarget, *m_pMask, SRCPAINT);
    if (m_pFrame) DrawPicture(hDC, rcTarget, *m_pFrame, SRCAND);
}

void CMat::DrawThumbnail(HDC hDC, const CRect& rcTarget)
{
    if (!m_pThumbnail || !m_pThumbnail->IsValid()) return;
    DrawPicture(hDC, rcTarget, *m_pThumbnail, SRCCOPY);
}

DWORD CMat::GetScratchSize() const
{
    DWORD size = 0;
    // The record holds frame size, frame data, mask size and mask data: a frame of 1000 bytes and
    // a mask of 500 need 4 + 1000 + 4 + 500 = 1508.
    if (m_pFrame) size += 4 + m_pFrame->GetSize() + 4;
    if (m_pMask) size += (m_pFrame ? 0 : 4) + m_pMask->GetSize();
    return size;
}

BOOL CMat::SaveToScratch(DWORD& hRecord, DWORD& dwOffset)
{
    if (!m_pFrame) return FALSE;
    DWORD maskSize = m_pMask ? m_pMask->GetSize() : 0;
    bool ok = ScratchWriteRecord(hRecord, GetScratchSize(), dwOffset, [&](DWORD& at) {
        return ScratchWritePicture(hRecord, *m_pFrame, at) && ScratchWriteDword(hRecord, maskSize, at) &&
               (maskSize == 0 || ScratchWriteBytes(hRecord, m_pMask->GetData(), maskSize, at));
    });
    if (!ok) return FALSE;
    // Dropped only once the record is complete, so a failed write loses no picture.
    Unload();
    return TRUE;
}

BOOL CMat::LoadFromScratch(DWORD hRecord, DWORD& dwOffset)
{
    if (hRecord == 0 || ScratchRecordSize(hRecord) == 0) return FALSE;
    DWORD at = dwOffset, frameSize = 0;
    if (!ScratchReadDword(hRecord, frameSize, at) || frameSize == 0) return FALSE;
    CPictureInfo* frame = ScratchReadPicture(hRecord, frameSize, at);
    if (!frame) return FALSE;
    DWORD maskSize = 0;
    if (ScratchReadDword(hRecord, maskSize, at) && maskSize != 0) {
        CPictureInfo* mask = ScratchReadPicture(hRecord, maskSize, at);
        if (!mask) {
            delete frame;
            return FALSE;
        }
        delete m_pMask;
        m_pMask = mask;
    }
    delete m_pFrame;
    m_pFrame = frame;
    // The caller's offset moves on only after success, so a failed read leaves it where this mat
    // began.
    dwOffset = at;
    return TRUE;
}
