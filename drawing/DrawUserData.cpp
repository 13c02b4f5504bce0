/*
 * Shows one data field of the project's user as text in a box that can have a frame, an angle and
 * text effects. The object stores the field's id, the separator and the format, while the text
 * itself is asked from g_pUserDataStore when it is needed. Layout and painting go through
 * DrawAsText, which builds a short-lived UserFieldText, lends it the frame and takes the fitted
 * font back from it. The angle is held both in m_nAngle and in the font's escapement, so code that
 * changes one has to bring the other along. Scaled drawing and printing may change m_position for
 * the length of a call and put it back.
 */
#include "drawing/DrawUserData.h"

#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "core/XmlRef.h"
#include "drawing/DrawText.h"
#include "drawing/DrawTextRendering.h"
#include "drawing/ResourceRefXml.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "print/PrintManager.h"
#include "project/UserDataStore.h"
#include "project/XmlPage.h"
#include "project/XmlProject.h"
#include "resources/DataManager.h"
#include "resources/Mat.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace TextRendering;

IMPLEMENT_SERIAL(CDrawUserData, CDrawObj, 0)

namespace {

// The text object that lays out and paints a user field: its lines are measured on the device
// it draws on, its centring offset is truncated and its clip is the field's own.
class UserFieldText : public CDrawText
{
public:
    UserFieldText(const CRect& position, const CString& text, const CDrawUserData& field)
        : CDrawText(position, text), m_field(field)
    {}
    // The frame is only borrowed: the pointer is dropped before the base class destructor runs, so
    // the field stays its owner.
    ~UserFieldText() override { m_pFrame = nullptr; }
    void Borrow(CMat* pFrame, bool bJustified, const LOGFONT& fitted)
    {
        m_pFrame = pFrame;
        m_bJustified = bJustified;
        m_fittedFont = fitted;
    }

protected:
    // Truncation goes toward zero: 7.8 becomes 7 and -7.8 becomes -7.
    int CentringOffset(double dFree) const override { return int(dFree); }
    CRect TextClipRect(const CRect& layout) const override { return m_field.GetTextClipRect(layout); }
    bool AnchorsTurnedLinesAtBoxMiddle() const override { return true; }
    HRGN CreateTextClipRegion(CDC* pDC, const CRect& layout) override
    {
        const CRect saved = m_position;
        // RotatedRectDevicePoints is given no rectangle, so the clip rectangle stands in for the
        // object's position during the call and the real position is put back right after it.
        m_position = TextClipRect(layout);
        POINT pts[5];
        RotatedRectDevicePoints(pDC, pts);
        m_position = saved;
        return m_field.CopyClipRegion(pts);
    }
    HRGN CreatePrintClipRegion(const CRect& device) override
    {
        POINT pts[5];
        // The rectangle is already in device units here, so its corners are turned directly and
        // m_position stays out of it.
        TurnedDeviceCorners(device, m_nAngle, pts);
        return m_field.CopyClipRegion(pts);
    }
    // Measured on the device being drawn into, in its own mapping mode, with the line font
    // already selected: the breaks follow the view's zoom and the preview's scale.
    void BreakLinesForDrawing(HDC dc, const LOGFONT&, int nWidth) override
    {
        // Lines broken for an earlier device or width are dropped before the new ones are
        // collected.
        m_lines.RemoveAll();
        BreakInto(dc, m_pText->Text(), nWidth, m_lines);
    }

private:
    // A reference, not a copy: the field has to outlive this object, which holds because
    // DrawAsText keeps it on the stack.
    const CDrawUserData& m_field;
};

} // namespace

CDrawUserData::CDrawUserData()
{
    SetDefaults();
    m_nAngle = GetLogFont()->lfEscapement;
}

CDrawUserData::CDrawUserData(const CRect& position) : CDrawObj(position)
{
    SetDefaults();
    m_nAngle = m_nTrackAngle = GetLogFont()->lfEscapement;
}

CDrawUserData::CDrawUserData(const CRect& position, int nFieldId) : CDrawUserData(position) { m_nFieldId = nFieldId; }

CDrawUserData::~CDrawUserData()
{
    delete m_pFrame;
    if (m_hKeptClip) ::DeleteObject(m_hKeptClip);
}

// Keeps the region made from the last set of corners and hands out a copy of it. The caller owns
// the copy and can delete it without touching the kept one, which goes with the destructor or when
// the corners change.
HRGN CDrawUserData::CopyClipRegion(const POINT pts[5]) const
{
    if (!m_hKeptClip || std::memcmp(m_keptClipCorners, pts, sizeof m_keptClipCorners) != 0) {
        if (m_hKeptClip) ::DeleteObject(m_hKeptClip);
        m_hKeptClip = ::CreatePolygonRgn(pts, 5, ALTERNATE);
        std::memcpy(m_keptClipCorners, pts, sizeof m_keptClipCorners);
    }
    HRGN copy = ::CreateRectRgn(0, 0, 0, 0);
    // Without a kept region to copy from, the result stays the empty region made above.
    if (copy && m_hKeptClip) ::CombineRgn(copy, m_hKeptClip, nullptr, RGN_COPY);
    return copy;
}

void CDrawUserData::SetDefaults()
{
    LOGFONT& lf = *GetLogFont();
    CTextInfo::SetFaceName(lf, "Arial");
    lf.lfHeight = 67;
    // Width 0 lets GDI choose the character width that suits the height.
    lf.lfWidth = 0;
    m_textInfo.SetFillColor(RGB(0, 0, 0));
    m_textInfo.SetOutlineColor(RGB(0, 0, 0));
    m_textInfo.SetHAlign(1);
    m_textInfo.SetVAlign(4);
    m_textInfo.SetTextEffect(0);
    // The fitted font starts as the plain one, so DrawAsText has a complete font to pass on before
    // any fitting has taken place.
    m_fittedFont = lf;
}

// ---- field and text ---------------------------------------------------------------------

CString CDrawUserData::GetFieldName() const
{
    return g_pUserDataStore ? g_pUserDataStore->GetFieldName(m_nFieldId) : CString();
}

CUserData* CDrawUserData::GetFieldDescriptor() const
{
    return g_pUserDataStore ? g_pUserDataStore->FindField(m_nFieldId) : nullptr;
}

// The two arrays are parallel. The first match ends the search, so an id is never replaced twice:
// with old ids 3, 5 and new ids 5, 9, a field with id 3 becomes 5 and does not go on to 9.
bool CDrawUserData::ReplaceFieldId(const CArray<int, int>& oldIds, const CArray<int, int>& newIds)
{
    for (INT_PTR i = 0; i < oldIds.GetSize(); ++i)
        if (oldIds[i] == m_nFieldId) {
            // An old id without a partner in the new list leaves the field unchanged and counts as
            // not replaced.
            if (i >= newIds.GetSize()) return false;
            m_nFieldId = newIds[i];
            return true;
        }
    return false;
}

CString CDrawUserData::GetDisplayText() const
{
    // A missing page, project, user or store gives an empty text, which DrawForPrint takes as
    // nothing to draw.
    if (!m_pPage || !m_pPage->GetProject() || !m_pPage->GetProject()->GetUser() || !g_pUserDataStore) return CString();
    return g_pUserDataStore->GetFieldText(m_pPage->GetProject()->GetUser(), g_pUserDataStore->GetCurrentEvent(),
                                          g_pUserDataStore->GetCurrentParticipant(), m_nFieldId, m_strSeparator);
}

CRect CDrawUserData::CalcTextRect() const
{
    // A field without text (a joined field of empty parts shows only its separators) keeps its
    // box: collapsed to nothing, it would squeeze the text a later user or the next participant of
    // a serial print gives it into a sliver.
    const CString text = GetDisplayText();
    std::string rest = text.str();
    // An empty separator has to be left out: find would report it at position 0 again and again,
    // and the loop would not end. With the separator ", " a text of just ", " is reduced to
    // nothing and the box is kept.
    if (const std::string sep = m_strSeparator.str(); !sep.empty())
        for (size_t at; (at = rest.find(sep)) != std::string::npos;) rest.erase(at, sep.size());
    if (rest.find_first_not_of(" \t") == std::string::npos) return NormalizedRect(m_position);
    return SingleLineTextRect(NormalizedRect(m_position), *GetLogFont(), text, GetHAlign(), GetVAlign());
}

// Fits the font to the box, or to the frame's inner rectangle once the frame is loaded. The
// returned pointer refers to m_fittedFont, which the next fit or drawing overwrites.
LOGFONT* CDrawUserData::FitFont()
{
    CRect r = NormalizedRect(m_position);
    if (m_pFrame && m_pFrame->IsLoaded()) r = m_pFrame->MapInnerRect(r);
    DesktopDC desk;
    m_fittedFont = CDrawText::FitLogFont(desk, *GetLogFont(), GetDisplayText(), GetHAlign(), GetVAlign(), r);
    return &m_fittedFont;
}

CRect CDrawUserData::GetTextClipRect(const CRect& layout) const
{
    // Only the sides are widened, by half the size with the remainder dropped: the default height
    // of 67 gives 33 on each side. Top and bottom stay as the layout has them.
    const int widen = GetFontPointSize() / 2;
    CRect r = layout;
    r.left -= widen;
    r.right += widen;
    return r;
}

// ---- font and angle ------------------------------------------------------------------------

void CDrawUserData::SetFontHeight(int nHeight)
{
    GetLogFont()->lfHeight = nHeight;
    GetLogFont()->lfWidth = 0;
}

void CDrawUserData::SetFontPointSize(const CString& strPoints)
{
    // The text is read up to its first character that is not a digit, so "12 pt" counts as 12 and
    // becomes a height of -42.
    GetLogFont()->lfHeight = PointsToHeight(LeadingInteger(strPoints));
    GetLogFont()->lfWidth = 0;
}

int CDrawUserData::GetFontPointSize() const
{
    const LOGFONT& lf = *GetLogFont();
    // A positive height is returned as it stands, without measuring or conversion; only negative
    // heights are measured.
    if (lf.lfHeight >= 0) return lf.lfHeight;
    // Measured once per font: every drawing asks for it.
    if (m_nKeptPoints < 0 || std::memcmp(&m_keptPointFont, &lf, sizeof lf) != 0) {
        DesktopDC desk;
        const TEXTMETRIC tm = MeasureFont(desk, lf);
        // The font is the key of the kept size and is compared byte by byte. A difference behind
        // the end of the face name only costs one more measuring.
        m_keptPointFont = lf;
        // A height of 48 with an internal leading of 6 leaves 42, and 42 * 72 / 254 is 11.9,
        // truncated to 11.
        m_nKeptPoints = int((tm.tmHeight - tm.tmInternalLeading) * 72.0 / 254.0);
    }
    return m_nKeptPoints;
}

// Sets the font and m_nAngle directly, without the base class and without laying out the frame
// again; Serialize calls SetAngle after it for that.
void CDrawUserData::SetTextAngle(int nAngle)
{
    const int a = NormalizeAngle(nAngle);
    GetLogFont()->lfEscapement = a;
    m_nAngle = a;
}

bool CDrawUserData::SetAngle(int nAngle)
{
    if (!CDrawObj::SetAngle(nAngle)) return false;
    // Taken from m_nAngle and not from the argument, so that the font follows the angle the base
    // class has stored. If the base class refuses the angle, font and frame stay as they were.
    GetLogFont()->lfEscapement = m_nAngle;
    UpdateFrameLayout();
    return true;
}

// The base class settles the angle first; font and frame layout then follow its m_nAngle.
void CDrawUserData::CommitAngle()
{
    CDrawObj::CommitAngle();
    GetLogFont()->lfEscapement = m_nAngle;
    UpdateFrameLayout();
}

// ---- frame ---------------------------------------------------------------------------------

void CDrawUserData::SetFrame(CMat* pFrame)
{
    // An object of another class is refused and not taken over. An accepted frame belongs to the
    // field, which deletes it when it is replaced or when the field itself goes.
    if (pFrame && !pFrame->IsKindOf(RUNTIME_CLASS(CMat))) return;
    // Setting the same frame again has to stop here, otherwise the delete below would free the
    // frame about to be kept.
    if (pFrame == m_pFrame) return;
    delete m_pFrame;
    m_pFrame = pFrame;
    if (m_pFrame) m_pFrame->PrepareScaled(NormalizedRect(m_position), m_nAngle);
}

// Ownership passes to the caller; the field goes on without a frame.
CMat* CDrawUserData::DetachFrame()
{
    CMat* p = m_pFrame;
    m_pFrame = nullptr;
    return p;
}

void CDrawUserData::DeleteFrame()
{
    delete m_pFrame;
    m_pFrame = nullptr;
}

// A frame that is not loaded yet is passed over; LoadResources calls this again after loading it.
void CDrawUserData::UpdateFrameLayout()
{
    if (m_pFrame && m_pFrame->IsLoaded()) m_pFrame->PrepareScaled(NormalizedRect(m_position), m_nAngle);
}

bool CDrawUserData::LoadResources()
{
    if (m_pFrame) {
        m_pFrame->Load();
        UpdateFrameLayout();
    }
    // In the extended mode a plain field takes the size of the (sample) user's text.
    if (m_pPage && m_pPage->GetProject() && m_pPage->GetProject()->GetUser() && g_pDataManager &&
        g_pDataManager->IsExtendedMode() && !m_bJustified)
        SetPosition(CalcTextRect());
    return true;
}

// ---- copies --------------------------------------------------------------------------------

CDrawObj* CDrawUserData::Clone()
{
    auto* p = new CDrawUserData(m_position);
    p->CopyFrom(this);
    // CopyFrom leaves the frame out, so it is cloned here. Sharing the pointer would have both
    // fields delete the same frame.
    p->m_pFrame = m_pFrame ? static_cast<CMat*>(m_pFrame->Clone()) : nullptr;
    return p;
}

CDrawObj* CDrawUserData::CloneForPage(CXmlPage* pPage)
{
    if (!pPage) return nullptr;
    auto* p = static_cast<CDrawUserData*>(Clone());
    // The angles stay as the rectangle constructor set them; the first drawing takes them over
    // from the copied escapement.
    p->m_nAngle = p->m_nTrackAngle = 0;
    p->m_pPage = pPage;
    return p;
}

// Position, page and frame are not copied. The kept clip region and point size need no copying
// either, as each is checked against its corners or its font before use.
void CDrawUserData::CopyFrom(const CDrawUserData* pOther)
{
    if (!pOther || pOther == this) return;
    m_logPen = pOther->m_logPen;
    m_logBrush = pOther->m_logBrush;
    m_textInfo.CopyFrom(&pOther->m_textInfo);
    m_nAngle = pOther->m_nAngle;
    m_nTrackAngle = pOther->m_nTrackAngle;
    m_bJustified = pOther->m_bJustified;
    m_fittedFont = pOther->m_fittedFont;
    m_strSeparator = pOther->m_strSeparator;
    m_nFieldId = pOther->m_nFieldId;
}

// ---- archive -------------------------------------------------------------------------------

void CDrawUserData::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    LOGFONT& lf = *GetLogFont();
    if (ar.IsStoring()) {
        ar << LONG(m_bJustified ? 1 : 0) << DWORD(GetTextEffect());
        // The font is stored as raw bytes, so the size and layout of LOGFONT are part of the
        // format. The order of all values here has to match the reading below.
        ar.Write(&lf, sizeof lf);
        ar << DWORD(GetFillColor()) << LONG(GetHAlign()) << LONG(GetVAlign()) << LONG(m_nFieldId);
        ar << m_strSeparator;
        ar << LONG(m_pFrame ? 1 : 0);
        if (m_pFrame) m_pFrame->Serialize(ar);
        return;
    }
    LONG justified = 0, hAlign = 0, vAlign = 0, id = 0, frame = 0;
    DWORD effect = 0, fill = 0;
    ar >> justified >> effect;
    // Read into a local first: when the archive ends too early the exception leaves the field's
    // own font untouched.
    LOGFONT read;
    if (ar.Read(&read, sizeof read) != sizeof read) AfxThrowArchiveException(CArchiveException::endOfFile);
    // The stored bytes may fill the whole face name, so the last character is set to zero to end
    // the string in any case.
    read.lfFaceName[LF_FACESIZE - 1] = 0;
    lf = read;
    ar >> fill >> hAlign >> vAlign >> id;
    ar >> m_strSeparator;
    ar >> frame;
    m_bJustified = justified != 0;
    SetTextEffect(effect);
    m_textInfo.SetFillColor(fill);
    SetHAlign(hAlign);
    SetVAlign(vAlign);
    m_nFieldId = id;
    // The stored escapement is normalized into the font and m_nAngle first; SetAngle then passes
    // that angle through the base class.
    SetTextAngle(lf.lfEscapement);
    SetAngle(m_nAngle);
    UpdateFrameLayout();
    if (frame != 0) {
        DeleteFrame();
        // The new frame is held by the field before it is read, so the destructor still frees it
        // if reading throws.
        m_pFrame = new CMat;
        m_pFrame->Serialize(ar);
    } else {
        DeleteFrame();
    }
}

// ---- XML -----------------------------------------------------------------------------------

IXMLElement* CDrawUserData::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "user_field");
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    // Without a properties element the object is still returned, with what the base class wrote
    // and its type.
    if (!props) return obj;
    XmlSetBoolAttribute(props, "justified", m_bJustified);
    XmlSetAttribute(props, "id", std::to_string(m_nFieldId).c_str());
    XmlSetAttribute(props, "separator", m_strSeparator);
    m_textInfo.WriteFormatAttributes(props);
    CTextInfo::WriteFontXml(*GetLogFont(), props, pDoc);
    WriteResourceRef(pDoc, props, "frame", m_pFrame);
    XmlAddChild(obj, props, -1);
    return obj;
}

void CDrawUserData::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    XmlElementRef props = XmlFindChild(pElement, "properties");
    if (!props) return;
    // The present value is the starting point here and for the id, so a missing attribute changes
    // nothing.
    bool b = m_bJustified;
    if (XmlGetBoolAttribute(props, "justified", b)) m_bJustified = b;
    m_nFieldId = XmlIntAttribute(props, "id", m_nFieldId);
    CString separator;
    if (XmlGetStringAttribute(props, "separator", separator)) m_strSeparator = separator;
    m_textInfo.ReadFormatAttributes(props);
    if (XmlElementRef font = XmlFindChild(props, "font")) CTextInfo::ReadFontXml(*GetLogFont(), font);
    if (COVObj* frame = ReadResourceRef(props, "frame", ResTypeId::Mat)) SetFrame(static_cast<CMat*>(frame));
}

// ---- drawing -------------------------------------------------------------------------------

void CDrawUserData::DrawAsText(const CString& text, const std::function<void(CDrawText&)>& draw)
{
    // The text object exists only for this call and takes position, format and angle from the
    // field, so nothing of it has to be kept in step between drawings.
    UserFieldText twin(m_position, text, *this);
    twin.SetLogFont(GetLogFont());
    twin.SetTextColor(GetFillColor());
    twin.SetOutlineColor(m_textInfo.GetOutlineColor());
    twin.SetTextEffect(GetTextEffect());
    twin.SetHAlign(GetHAlign());
    twin.SetVAlign(GetVAlign());
    // Called by its qualified name, so that CDrawObj's version runs and no override further down.
    twin.CDrawObj::SetAngle(m_nAngle);
    twin.Borrow(m_pFrame, m_bJustified, m_fittedFont);
    draw(twin);
    // The font fitted while drawing comes back to the field and is lent to the next text object
    // through Borrow.
    twin.GetFittedFont(&m_fittedFont);
}

bool CDrawUserData::Draw(const CRect& clip, CDC* pDC)
{
    RECT common;
    const CRect bounds = NormalizedRect(GetBoundingRect());
    // A field outside the clip has nothing to draw, which counts as success. The test uses the
    // bounding rectangle, while the drawing below gets the position itself.
    if (!RectsIntersect(bounds, clip, common) || common.right <= common.left || common.bottom <= common.top)
        return true;
    DrawContent(pDC, NormalizedRect(m_position), PrintManagerRenderingPage());
    return true;
}

void CDrawUserData::DrawContent(CDC* pDC, const CRect& rect, int nFlag)
{
    if (!pDC || rect.IsRectEmpty()) return;
    if (!m_pPage || !m_pPage->GetProject() || !m_pPage->GetProject()->GetUser()) return;
    GetLogFont()->lfWidth = 0;
    // Brings m_nAngle and the frame's layout in line with the font before the text object copies
    // the angle; a clone made for a page starts with angle 0 and depends on this.
    if (GetLogFont()->lfEscapement != 0) SetAngle(GetLogFont()->lfEscapement);
    DrawAsText(GetDisplayText(), [&](CDrawText& t) { t.DrawContent(pDC, rect, nFlag); });
}

void CDrawUserData::DrawScaled(CDC* pDC, float fScaleX, float fScaleY)
{
    if (!pDC) return;
    // One factor for the font, the smaller one, so that the text does not outgrow the tighter
    // direction: with 0.5 and 0.8 it is scaled by 0.5.
    const float s = std::min(fScaleX, fScaleY);
    const LOGFONT saved = *GetLogFont();
    const CRect savedPos = m_position;
    LOGFONT& lf = *GetLogFont();
    // At half size 67 becomes 34 (33.5 + 0.5), while -45 becomes -22, as negative heights are
    // truncated without the added half.
    lf.lfHeight = lf.lfHeight < 0 ? int(lf.lfHeight * s) : int(lf.lfHeight * s + 0.5f);
    lf.lfWidth = 0;
    const CRect r(int(m_position.left * fScaleX + 0.5), int(m_position.top * fScaleY + 0.5),
                  int(m_position.right * fScaleX + 0.5), int(m_position.bottom * fScaleY + 0.5));
    // Positions are set and put back directly: a preview must not mark the page modified. A
    // locked field keeps the scaled box instead of the one refitted to its text.
    m_position = NormalizedRect(r);
    // CalcTextRect measures with the field's font, so the font has to be scaled before this step
    // and the scaled box has to be in m_position already.
    if (!m_bLocked) m_position = CalcTextRect();
    DrawContent(pDC, m_position, TRUE);
    *GetLogFont() = saved;
    m_position = savedPos;
}

void CDrawUserData::DrawRotatedLine(CDC* pDC, CRect band, CRect centre, double dEscapement, CString line, CFont* pFont)
{
    if (!pDC || !pFont) return;
    // The last argument anchors the line at the middle of its box, the same choice UserFieldText
    // makes for its turned lines.
    RotatedLine(pDC->m_hDC, band, centre, dEscapement, line, HFONT(*pFont), GetHAlign(), GetVAlign(), true);
}

void CDrawUserData::DrawForPrint(CDC* pDC, const CRect* pDevice, int nOriginX, int nOriginY, double dScaleX,
                                 double dScaleY, CRect rcPage, int nBleed)
{
    const CString text = GetDisplayText();
    if (text.IsEmpty()) return;
    // As in the scaled drawing, a plain field prints in the box its present text needs: in a
    // serial print each participant's own, not the box fitted to whoever was current before.
    const CRect saved = m_position;
    // Locked and justified fields keep their box. For the others the fitted box has to be in place
    // before DrawAsText, which hands m_position to the text object.
    if (!m_bLocked && !m_bJustified) m_position = CalcTextRect();
    DrawAsText(text, [&](CDrawText& t) {
        t.DrawForPrint(pDC, pDevice, nOriginX, nOriginY, dScaleX, dScaleY, rcPage, nBleed);
    });
    m_position = saved;
    // The width fitted for the printer is not carried into later drawings; 0 leaves the choice to
    // GDI again.
    m_fittedFont.lfWidth = 0;
}
