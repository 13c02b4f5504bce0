/*
 * Draws, copies and stores a page object that shows a fixed text with a counter value inserted.
 * The value comes from an owned counter item, which the page steps and resets through two hooks
 * set at start-up, and GetDisplayText joins it to the text. The drawing methods leave the painting
 * to a short-lived CDrawText that MakeRenderer fills from the joined text and the text attributes;
 * on screen the owned frame is lent to it. The angle lives both in the object and in the font's
 * lfEscapement, so the methods that change it update both.
 */
#include "specials/counter/DrawCounter.h"

#include "core/Base64.h"
#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "drawing/DrawText.h"
#include "drawing/ResourceRefXml.h"
#include "platform/base/Utf8.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "project/XmlPage.h"
#include "resources/CounterType.h"
#include "resources/Mat.h"
#include "specials/counter/CharCounter.h"
#include "specials/counter/CounterItem.h"
#include "specials/counter/DateCounter.h"
#include "specials/counter/DoubleCounter.h"
#include "specials/counter/IntCounter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

IMPLEMENT_SERIAL(CDrawCounter, CDrawObj, 0)

namespace {

// Counts the bytes that start a character: continuation bytes have the form 10xxxxxx and are
// skipped, so an "a" followed by a two-byte letter gives 2, not 3.
size_t Utf8Count(const std::string& s)
{
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// The byte offset of the n-th character.
size_t Utf8Offset(const std::string& s, size_t n)
{
    size_t i = 0;
    for (; i < s.size() && n > 0; --n) {
        // Passes the lead byte, then its continuation bytes, so the offset doesn't split a
        // character. An n past the end gives the size of the string.
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}

// Works through global memory blocks because Base64EncodeGlobal takes and returns them; both are
// freed here. A failed allocation or encoding gives an empty string.
CString EncodeBase64(const std::string& s)
{
    CString encoded;
    // The extra byte keeps the size above zero for an empty string, as a movable block of size
    // zero can't be locked.
    if (HGLOBAL src = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1)) {
        std::memcpy(GlobalLock(src), s.data(), s.size());
        GlobalUnlock(src);
        DWORD n = 0;
        if (HGLOBAL out = Base64EncodeGlobal(src, DWORD(s.size()), &n, 76)) {
            encoded = CString(std::string(static_cast<const char*>(GlobalLock(out)), n));
            GlobalUnlock(out);
            GlobalFree(out);
        }
        GlobalFree(src);
    }
    return encoded;
}

// The reverse of EncodeBase64. The result is raw bytes, which ReadXml still has to turn into
// UTF-8.
std::string DecodeBase64(const std::string& s)
{
    std::string bytes;
    if (HGLOBAL src = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1)) {
        std::memcpy(GlobalLock(src), s.data(), s.size());
        GlobalUnlock(src);
        DWORD n = 0;
        if (HGLOBAL out = Base64DecodeGlobal(src, DWORD(s.size()), &n)) {
            bytes.assign(static_cast<const char*>(GlobalLock(out)), n);
            GlobalUnlock(out);
            GlobalFree(out);
        }
        GlobalFree(src);
    }
    return bytes;
}

// Picks the item class from the "type" attribute of a "counter" element, ignoring case. The caller
// owns the new item; an unknown type gives null.
CCounterItem* ItemForType(const CString& type)
{
    if (type.CompareNoCase("char") == 0) return new CCharCounter;
    if (type.CompareNoCase("double") == 0) return new CDoubleCounter;
    if (type.CompareNoCase("date") == 0) return new CDateCounter;
    if (type.CompareNoCase("int") == 0) return new CIntCounter;
    return nullptr;
}

// The page steps its counters through these.
const bool g_hooksRegistered = [] {
    // Runs during static initialisation, before any page can step its counters from main. The
    // casts are unchecked, so the page may pass only CDrawCounter objects to the hooks.
    CXmlPage::SetCounterHooks([](CDrawObj* p, int n) { static_cast<CDrawCounter*>(p)->AdvanceCounter(n); },
                              [](CDrawObj* p) { static_cast<CDrawCounter*>(p)->ResetCounter(); });
    return true;
}();

// Copies a whole item in place when both are of class T, so pointers to the target stay good. A
// null or another class gives false and changes nothing; CopyFrom tries the four classes in turn
// and clones only when all of them fail, as with a date item here and a whole number there.
template <class T> bool AssignItem(CCounterItem* pTo, const CCounterItem* pFrom)
{
    auto* to = dynamic_cast<T*>(pTo);
    auto* from = dynamic_cast<const T*>(pFrom);
    if (!to || !from) return false;
    *to = *from;
    return true;
}

} // namespace

// The angle is taken from the font, so that object and text start with the same rotation.
CDrawCounter::CDrawCounter() { m_nAngle = m_nTrackAngle = m_textInfo.GetLogFont()->lfEscapement; }

CDrawCounter::CDrawCounter(const CRect& position) : CDrawObj(position)
{
    m_nAngle = m_nTrackAngle = m_textInfo.GetLogFont()->lfEscapement;
}

CDrawCounter::CDrawCounter(const CRect& position, const CCounterType* pPreset) : CDrawCounter(position)
{
    if (pPreset) m_pItem = dynamic_cast<CCounterItem*>(pPreset->CreateCounter());
}

// The counter owns its item and frame, so a caller who wants to keep one must detach it first.
CDrawCounter::~CDrawCounter()
{
    delete m_pItem;
    delete m_pFrame;
}

CCounterItem* CDrawCounter::DetachCounterItem()
{
    CCounterItem* pItem = m_pItem;
    m_pItem = nullptr;
    return pItem;
}

void CDrawCounter::SetCounterItem(CCounterItem* pItem)
{
    // Setting the item already held must not delete it.
    if (pItem == m_pItem) return;
    delete m_pItem;
    m_pItem = pItem;
}

CDrawObj* CDrawCounter::Clone()
{
    auto* p = new CDrawCounter;
    p->m_position = m_position;
    p->CopyFrom(this);
    return p;
}

void CDrawCounter::CopyFrom(const CDrawCounter* pOther)
{
    if (!pOther || pOther == this) return;
    pOther->CopyBaseAttributesTo(this);
    m_textInfo.CopyFrom(&pOther->m_textInfo);
    m_strText = pOther->m_strText;
    m_nCounterPos = pOther->m_nCounterPos;
    m_bJustified = pOther->m_bJustified;
    // Commands may hold the item and the frame: an item of the same kind and a frame take the
    // values in place.
    if (!pOther->m_pItem)
        SetCounterItem(nullptr);
    else if (!AssignItem<CIntCounter>(m_pItem, pOther->m_pItem) &&
             !AssignItem<CCharCounter>(m_pItem, pOther->m_pItem) &&
             !AssignItem<CDoubleCounter>(m_pItem, pOther->m_pItem) &&
             !AssignItem<CDateCounter>(m_pItem, pOther->m_pItem))
        SetCounterItem(pOther->m_pItem->Clone());
    // Without a frame on the other side this one is deleted; with none here a clone is made, so
    // two counters don't share a frame.
    if (!pOther->m_pFrame)
        SetFrame(nullptr);
    else if (!m_pFrame)
        m_pFrame = static_cast<CMat*>(pOther->m_pFrame->Clone());
    else
        m_pFrame->COVObj::CopyFrom(pOther->m_pFrame);
}

void CDrawCounter::AdvanceCounter(int nSteps)
{
    if (m_pItem) m_pItem->Advance(nSteps);
}

void CDrawCounter::ResetCounter()
{
    if (m_pItem) m_pItem->Reset();
}

CMat* CDrawCounter::DetachFrame()
{
    CMat* pFrame = m_pFrame;
    m_pFrame = nullptr;
    return pFrame;
}

void CDrawCounter::SetFrame(CMat* pFrame)
{
    if (pFrame == m_pFrame) return;
    // Only the exact class passes, so an object of a class derived from CMat is refused too. A
    // refused object isn't deleted and stays with the caller, and the present frame remains.
    if (pFrame && pFrame->GetRuntimeClass() != RUNTIME_CLASS(CMat)) return;
    delete m_pFrame;
    m_pFrame = pFrame;
    if (m_pFrame) m_pFrame->PrepareScaled(NormalizedRect(m_position), m_nAngle);
}

// Lays the frame out again for the present position and angle. It does nothing before the frame is
// loaded, which is why LoadResources calls Load first.
void CDrawCounter::RefitFrame()
{
    if (m_pFrame && m_pFrame->IsLoaded()) m_pFrame->PrepareScaled(NormalizedRect(m_position), m_nAngle);
}

bool CDrawCounter::LoadResources()
{
    if (m_pFrame) {
        m_pFrame->Load();
        RefitFrame();
    }
    return true;
}

bool CDrawCounter::SetAngle(int nAngle)
{
    // When the base refuses the angle, the font must keep its old one too, or text and object
    // would turn apart.
    if (!CDrawObj::SetAngle(nAngle)) return false;
    m_textInfo.GetLogFont()->lfEscapement = nAngle;
    RefitFrame();
    return true;
}

void CDrawCounter::CommitAngle()
{
    // The base call comes first so that the font takes the angle which that call leaves in
    // m_nAngle.
    CDrawObj::CommitAngle();
    m_textInfo.GetLogFont()->lfEscapement = m_nAngle;
    MarkModified();
}

// For a text of five characters a position of 9 gives 5 and one of -2 gives 0. The stored position
// isn't changed, so it counts again in full if the text grows.
int CDrawCounter::GetClampedCounterPos() const
{
    const long long length = (long long)Utf8Count(m_strText.str());
    return int(std::clamp<long long>(m_nCounterPos, 0, length));
}

CString CDrawCounter::GetDisplayText() const
{
    const std::string& text = m_strText.str();
    // The position counts characters while substr counts bytes. With the text "No. /A", position 4
    // and value 12 the result is "No. 12/A"; without an item it is the text alone.
    const size_t at = Utf8Offset(text, size_t(GetClampedCounterPos()));
    std::string s = text.substr(0, at);
    if (m_pItem) s += m_pItem->GetValueText().str();
    s += text.substr(at);
    return CString(std::move(s));
}

bool CDrawCounter::NeedsTextEncoding() const
{
    const std::string& s = m_strText.str();
    // XML parsers turn a raw line feed in an attribute value into a space, so such a text would
    // not come back as it was.
    return s.find("  ") != std::string::npos || s.find('\n') != std::string::npos;
}

// Searches the fixed text without regard to case, and one match is enough. The running value isn't
// searched.
bool CDrawCounter::ContainsText(CStringList& texts)
{
    const std::string text = Utf8ToLower(m_strText.str());
    for (POSITION pos = texts.GetHeadPosition(); pos;)
        if (text.find(Utf8ToLower(texts.GetNext(pos).str())) != std::string::npos) return true;
    return false;
}

CDrawObj* CDrawCounter::CloneForPage(CXmlPage* pPage)
{
    if (!pPage) return nullptr;
    auto* p = static_cast<CDrawCounter*>(Clone());
    p->SetPage(pPage);
    return p;
}

// ---- archive and XML -------------------------------------------------------------------------

// After the fields of the original form come the text and the counter position, so that a copy
// through the clipboard keeps them.
void CDrawCounter::Serialize(CArchive& ar)
{
    // Loading below must read exactly what is stored here, in the same order. The two 0 or 1 flags
    // tell it whether an item and a frame follow.
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << int(m_bJustified ? 1 : 0);
        m_textInfo.Serialize(ar);
        ar << int(m_pItem ? 1 : 0);
        // Written as an object pointer, so the archive records the class and loading can build the
        // right kind of item. The frame is always a CMat and needs no such record.
        if (m_pItem) ar << static_cast<const CObject*>(m_pItem);
        ar << int(m_pFrame ? 1 : 0);
        if (m_pFrame) m_pFrame->Serialize(ar);
        ar << m_strText << GetClampedCounterPos();
        return;
    }
    int justified = 0;
    ar >> justified;
    m_bJustified = justified != 0;
    m_textInfo.Serialize(ar);
    // The remainder keeps the sign in C++, so -900 stays -900 and becomes 2700 by adding a full
    // turn of 3600 tenths of a degree.
    int angle = m_textInfo.GetLogFont()->lfEscapement % 3600;
    if (angle < 0) angle += 3600;
    m_textInfo.GetLogFont()->lfEscapement = angle;
    m_nAngle = angle;
    SetAngle(angle);
    // The old item goes before the flag is read, so that an archive without an item leaves none
    // behind.
    SetCounterItem(nullptr);
    int flag = 0;
    ar >> flag;
    if (flag) {
        CObject* obj = nullptr;
        ar >> obj;
        m_pItem = dynamic_cast<CCounterItem*>(obj);
        // An object that is no counter item is dropped, and the counter is left without one.
        if (!m_pItem) delete obj;
    }
    ar >> flag;
    delete m_pFrame;
    m_pFrame = nullptr;
    if (flag) {
        m_pFrame = new CMat;
        m_pFrame->Serialize(ar);
    }
    int pos = 0;
    ar >> m_strText >> pos;
    // GetClampedCounterPos works on the members, so the text and the raw position must both be in
    // place before it is called.
    m_nCounterPos = pos;
    m_nCounterPos = GetClampedCounterPos();
    RefitFrame();
}

IXMLElement* CDrawCounter::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "counter");
    if (XmlElementRef props{XmlCreateElement(pDoc, 0, "properties")}) {
        XmlSetAttribute(props, "justified", m_bJustified ? "true" : "false");
        XmlSetAttribute(props, "counterpos", std::to_string(GetClampedCounterPos()).c_str());
        // ReadXml decodes the text only when it finds this "encoding" attribute, so the attribute
        // and the encoded text must be written together.
        if (NeedsTextEncoding()) {
            XmlSetAttribute(props, "encoding", "base64");
            XmlSetAttribute(props, "text", EncodeBase64(m_strText.str()));
        } else {
            XmlSetAttribute(props, "text", m_strText);
        }
        if (XmlElementRef info{XmlCreateElement(pDoc, 0, "textInfo")}) {
            m_textInfo.WriteXml(info, pDoc);
            XmlAddChild(props, info, 0);
        }
        if (m_pItem)
            if (XmlElementRef counter{m_pItem->WriteXml(pDoc, pArchive)}) XmlAddChild(props, counter, 0);
        WriteResourceRef(pDoc, props, "frame", m_pFrame);
        XmlAddChild(obj, props, 0);
    }
    return obj;
}

void CDrawCounter::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    XmlElementRef props = XmlFindChild(pElement, "properties");
    if (!props) return;
    bool b = false;
    if (XmlGetBoolAttribute(props, "justified", b)) m_bJustified = b;
    // A missing attribute keeps the present position.
    int pos = m_nCounterPos;
    XmlGetIntAttribute(props, "counterpos", pos);
    CString encoding, text;
    XmlGetStringAttribute(props, "encoding", encoding);
    const bool hasText = XmlGetStringAttribute(props, "text", text);
    if (encoding.CompareNoCase("base64") == 0)
        m_strText = CString(LegacyTextToUtf8(DecodeBase64(text.str())));
    else if (hasText)
        m_strText = text;
    // Clamped only now, because the limit is the length of the text just read.
    m_nCounterPos = pos;
    m_nCounterPos = GetClampedCounterPos();
    if (XmlElementRef info = XmlFindChild(props, "textInfo")) m_textInfo.ReadXml(info);
    if (CMat* frame = dynamic_cast<CMat*>(ReadResourceRef(props, "frame", ResTypeId::Mat))) {
        // The new frame isn't laid out here as SetFrame would do; LoadResources does that once the
        // frame is loaded.
        delete m_pFrame;
        m_pFrame = frame;
    }
    if (XmlElementRef counter = XmlFindChild(props, "counter")) {
        CString type;
        XmlGetStringAttribute(counter, "type", type);
        // An unknown type deletes the old item and leaves none, whereas a missing "counter"
        // element keeps the old one.
        SetCounterItem(ItemForType(type));
        if (m_pItem) m_pItem->ReadXml(counter);
    }
}

// ---- drawing ------------------------------------------------------------------------------------

namespace {

// The most characters a position can show: no glyph is narrower than a tenth of the font's
// height and no line lower than half of it (a justified text may shrink to a height of 5). The
// wrapping then measures no further than a full box, so a value of millions of characters (a
// Roman 2^31 - 1) draws at once.
size_t DrawableLength(const CRect& position, const LOGFONT& lf, bool bJustified)
{
    // GDI allows a negative lfHeight, so only its size counts.
    const long long height = bJustified ? 5 : std::max(1, std::abs(int(lf.lfHeight)));
    // A box 400 wide and 100 high with a font height of 40 gives 400 / 4 + 1 = 101 characters a
    // line and 100 / 20 + 2 = 7 lines, so 707 in all. The inner max keeps a small font from
    // dividing by zero.
    const long long perLine = std::max(0, position.Width()) / std::max<long long>(1, height / 10) + 1;
    const long long lines = std::max(0, position.Height()) / std::max<long long>(1, height / 2) + 2;
    return size_t(std::min<long long>(perLine * lines, 1 << 20));
}

} // namespace

// The caller owns the renderer. It holds the value of this moment, so a new one is made for each
// drawing.
CDrawText* CDrawCounter::MakeRenderer(const CRect& position) const
{
    std::string text = GetDisplayText().str();
    const size_t cap = DrawableLength(position, *m_textInfo.GetLogFont(), m_bJustified);
    if (text.size() > cap) text.resize(Utf8CutLength(text, cap));
    auto* r = new CDrawText(position, CString(std::move(text)));
    r->GetTextObject()->CTextInfo::CopyFrom(&m_textInfo);
    r->SetJustified(m_bJustified);
    // The qualified calls set the angles through the base class alone, bypassing any override; the
    // font copied above already carries its own escapement.
    r->CDrawObj::SetAngle(m_nAngle);
    r->CDrawObj::SetTrackAngle(m_nTrackAngle);
    return r;
}

bool CDrawCounter::Draw(const CRect& clip, CDC* pDC)
{
    CRect bounds = NormalizedRect(GetBoundingRect());
    CRect common;
    // Nothing inside the clip counts as success, too.
    if (!common.IntersectRect(bounds, clip) || common.IsRectEmpty()) return true;
    DrawContent(pDC, NormalizedRect(m_position), 0);
    return true;
}

void CDrawCounter::DrawContent(CDC* pDC, const CRect& rect, int nFlag)
{
    // Without an item nothing is drawn, not even the fixed text.
    if (!pDC || rect.IsRectEmpty() || !m_pItem) return;
    std::unique_ptr<CDrawText> r(MakeRenderer(rect));
    // The frame is lent for the drawing: the text goes into its window and it is drawn over it.
    if (m_pFrame) r->SetFrame(m_pFrame);
    r->DrawContent(pDC, rect, nFlag);
    // Takes the frame back before r is destroyed, since it still belongs to this counter.
    if (m_pFrame) r->DetachFrame();
}

void CDrawCounter::DrawScaled(CDC* pDC, float fScaleX, float fScaleY)
{
    if (!pDC || !m_pItem) return;
    // The renderer is built for the unscaled position; the scales are applied only in its
    // DrawScaled. The frame is lent and taken back as in DrawContent.
    std::unique_ptr<CDrawText> r(MakeRenderer(NormalizedRect(m_position)));
    if (m_pFrame) r->SetFrame(m_pFrame);
    r->DrawScaled(pDC, fScaleX, fScaleY);
    if (m_pFrame) r->DetachFrame();
}

void CDrawCounter::DrawForPrint(CDC* pDC, const CRect* pDevice, int nOriginX, int nOriginY, double dScaleX,
                                double dScaleY, CRect rcPage, int nEnlargePercent)
{
    if (!pDC || !pDevice || pDevice->IsRectEmpty() || !m_pItem) return;
    const CRect P = NormalizedRect(m_position);
    if (P.IsRectEmpty()) return;
    // A justified counter fits its font for the value it prints, in page units, as a text does.
    std::unique_ptr<CDrawText> r(MakeRenderer(P));
    r->DrawForPrint(pDC, pDevice, nOriginX, nOriginY, dScaleX, dScaleY, rcPage, nEnlargePercent);
}
