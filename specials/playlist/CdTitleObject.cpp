/*
 * Holds one title block with its formatting and, as a list of pointers, the tracks that belong to
 * it. The object owns its tracks: loading creates them, Clone copies them, and DeleteTracks frees
 * them on destruction and before an archive is read. Its state travels in two forms, a binary
 * archive in Serialize and XML elements in WriteXml and ReadXml, so a new field has to be added to
 * both and to Clone.
 */
#include "specials/playlist/CdTitleObject.h"

#include "core/XmlHelpers.h"
#include "drawing/TextInfo.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/Archive.h"
#include "specials/ListLimits.h"
#include "specials/playlist/CdTrack.h"
#include "tables/calendar/DrawWeek.h"

#include <cstring>
#include <string>

namespace {

std::string Num(long long n) { return std::to_string(n); }

// Finds any of the texts as a part of the given one, ignoring case: "love" is found in "Endless
// LOVE". Both sides are lowered as UTF-8, so letters beyond ASCII are handled as well.
bool ContainsAny(const CString& text, CStringList& texts)
{
    const std::string lower = Utf8ToLower(text.str());
    for (POSITION pos = texts.GetHeadPosition(); pos;)
        if (lower.find(Utf8ToLower(texts.GetNext(pos).str())) != std::string::npos) return true;
    return false;
}

} // namespace

CCdTitleObject::CCdTitleObject()
{
    // The pen structure is plain data, so zeroing it is enough; PS_NULL then means that no border
    // is drawn.
    std::memset(&m_border, 0, sizeof m_border);
    m_border.lopnStyle = PS_NULL;
    // The calendars' cell font: the system font's fields, Arial, a height from the page size.
    m_font = CDrawWeek::DefaultTextFormat(0).font;
}

CCdTitleObject::~CCdTitleObject() { DeleteTracks(); }

// Removes each track from the list before deleting it, so the list never keeps a dangling pointer
// and ends up empty and ready for reuse.
void CCdTitleObject::DeleteTracks()
{
    while (!IsEmpty()) delete RemoveHead();
}

bool CCdTitleObject::LoadFromScratch(DWORD, DWORD&) { return true; }

bool CCdTitleObject::SaveToScratch(DWORD&, DWORD&) { return true; }

bool CCdTitleObject::WriteToScratch(DWORD* phRecord, DWORD*)
{
    // Nothing is stored in the scratch file, so the record handed back is 0.
    if (phRecord) *phRecord = 0;
    return true;
}

bool CCdTitleObject::ReadFromScratch(DWORD) { return true; }

void CCdTitleObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The reading half below must take the fields in exactly this order and with the same
        // types.
        ar << m_nType << m_strTitle << m_strSubtitle << m_nHAlign << m_nVAlign << m_nEffect << (DWORD)m_textColor;
        // Font and border go out as raw bytes, so the size and layout of both structures are part
        // of the file format.
        ar.Write(&m_font, sizeof m_font);
        ar.Write(&m_border, sizeof m_border);
        m_background.Serialize(ar);
        ar << (int)GetCount();
        for (POSITION pos = GetHeadPosition(); pos;) GetNext(pos)->Serialize(ar);
        return;
    }
    // Loading replaces the tracks; without this the new ones would be added behind the old.
    DeleteTracks();
    DWORD color = 0;
    ar >> m_nType >> m_strTitle >> m_strSubtitle >> m_nHAlign >> m_nVAlign >> m_nEffect >> color;
    m_textColor = color;
    // Checks once that both raw structures fit into the remaining data before either is read.
    ar.CheckAvailable(sizeof m_font + sizeof m_border);
    ar.Read(&m_font, sizeof m_font);
    // The raw bytes may fill the whole face name without a terminator, so the last character is
    // forced to zero before the name is used as a string.
    m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
    ClampFontSize(m_font);
    ar.Read(&m_border, sizeof m_border);
    m_background.Serialize(ar);
    int count = 0;
    ar >> count;
    if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex);
    // A count the remaining bytes cannot hold is damage, found before anything is made.
    ar.CheckAvailable((ULONGLONG)count * CCdTrack::kMinArchiveBytes);
    for (int i = 0; i < count; ++i) {
        auto* track = new CCdTrack;
        // The track joins the list before it is read: if Serialize throws, the list already owns
        // it and DeleteTracks frees it later.
        AddTail(track);
        track->Serialize(ar);
    }
}

// Returns the new element for the caller to attach and release, or null when it cannot be created.
// A border, background or track list whose element cannot be made is left out, and the rest is
// still written.
IXMLElement* CCdTitleObject::WriteXml(IXMLDocument* pDoc) const
{
    IXMLElement* e = XmlCreateElement(pDoc, 0, "cdtitleobject");
    if (!e) return nullptr;
    XmlSetAttribute(e, "title", m_strTitle);
    XmlSetAttribute(e, "subtitle", m_strSubtitle);
    XmlSetAttribute(e, "type", Num(m_nType).c_str());
    XmlSetAttribute(e, "halign", Num(m_nHAlign).c_str());
    XmlSetAttribute(e, "valign", Num(m_nVAlign).c_str());
    XmlSetAttribute(e, "effect", Num(m_nEffect).c_str());
    // Colours are written as signed numbers: 0xFFFFFFFF becomes "-1", and the cast in ReadXml
    // restores the same bits.
    XmlSetAttribute(e, "text_color", Num((int)m_textColor).c_str());
    CTextInfo::WriteFontXml(m_font, e, pDoc);
    if (XmlElementRef border{XmlCreateElement(pDoc, 0, "border")}) {
        XmlSetAttribute(border, "lopnStyle", Num((int)m_border.lopnStyle).c_str());
        XmlSetAttribute(border, "lopnColor", Num((int)m_border.lopnColor).c_str());
        // A pen's width is in the x part of its point; y is not used, so it is not written.
        XmlSetAttribute(border, "lopnWidth", Num(m_border.lopnWidth.x).c_str());
        XmlAddChild(e, border, -1);
    }
    if (XmlElementRef bg{XmlCreateElement(pDoc, 0, "background")}) {
        const int type = m_background.GetType();
        XmlSetAttribute(bg, "type", Num(type).c_str());
        // The background type decides which detail is written: a colour for type 0, a file path
        // for type 1, and for others the type alone.
        if (type == 0) XmlSetAttribute(bg, "color", Num((int)m_background.GetColor()).c_str());
        if (type == 1) XmlSetAttribute(bg, "filepath", m_background.GetFilePath());
        XmlAddChild(e, bg, -1);
    }
    if (XmlElementRef tracks{XmlCreateElement(pDoc, 0, "tracks")}) {
        for (POSITION pos = GetHeadPosition(); pos;) {
            // GetNext is not const, hence the cast; the tracks are only read here.
            const CCdTrack* t = const_cast<CCdTitleObject*>(this)->GetNext(pos);
            XmlElementRef track(XmlCreateElement(pDoc, 0, "track"));
            if (!track) continue;
            XmlSetAttribute(track, "title", t->GetTitle());
            XmlSetAttribute(track, "artist", t->GetArtist());
            XmlSetAttribute(track, "length", t->GetLength());
            XmlAddChild(tracks, track, -1);
        }
        XmlAddChild(e, tracks, -1);
    }
    return e;
}

void CCdTitleObject::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    XmlGetStringAttribute(pElement, "title", m_strTitle);
    XmlGetStringAttribute(pElement, "subtitle", m_strSubtitle);
    XmlGetIntAttribute(pElement, "type", m_nType);
    XmlGetIntAttribute(pElement, "halign", m_nHAlign);
    XmlGetIntAttribute(pElement, "valign", m_nVAlign);
    XmlGetIntAttribute(pElement, "effect", m_nEffect);
    int v = 0;
    // v is reused for several attributes, so a value is taken over only when the call reports that
    // the attribute was there. Otherwise the member keeps its current value.
    if (XmlGetIntAttribute(pElement, "text_color", v)) m_textColor = (COLORREF)v;
    if (XmlElementRef font = XmlFindChild(pElement, "font")) {
        CTextInfo::ReadFontXml(m_font, font);
        ClampFontSize(m_font);
    }
    if (XmlElementRef border = XmlFindChild(pElement, "border")) {
        if (XmlGetIntAttribute(border, "lopnStyle", v)) m_border.lopnStyle = (UINT)v;
        if (XmlGetIntAttribute(border, "lopnColor", v)) m_border.lopnColor = (COLORREF)v;
        if (XmlGetIntAttribute(border, "lopnWidth", v)) m_border.lopnWidth.x = v;
    }
    if (XmlElementRef bg = XmlFindChild(pElement, "background")) {
        // Colour, path and picture are reset first so that nothing of the former background
        // survives under a new type.
        m_background.SetColor(0xFFFFFFFF);
        m_background.SetFilePath(CString());
        m_background.SetPicture(nullptr);
        // Starts from the current type, which therefore stays when the attribute is absent.
        int type = m_background.GetType();
        if (XmlGetIntAttribute(bg, "type", type)) m_background.SetType(type);
        if (m_background.GetType() == 0 && XmlGetIntAttribute(bg, "color", v)) m_background.SetColor((COLORREF)v);
        if (m_background.GetType() == 1) {
            CString path;
            if (XmlGetStringAttribute(bg, "filepath", path)) m_background.SetFilePath(path);
            // The XML holds just the path, so the picture is loaded here, after the path has been
            // set.
            m_background.LoadPicture();
        }
    }
    if (XmlElementRef tracks = XmlFindChild(pElement, "tracks")) {
        // Each child element becomes a track, whatever its tag name, and is added behind those
        // already in the list. A missing attribute leaves that field as the new track has it.
        XmlForEachChild(tracks, [this](IXMLElement* t) {
            auto* track = new CCdTrack;
            CString s;
            if (XmlGetStringAttribute(t, "title", s)) track->SetTitle(s);
            s.Empty();
            if (XmlGetStringAttribute(t, "artist", s)) track->SetArtist(s);
            s.Empty();
            if (XmlGetStringAttribute(t, "length", s)) track->SetLength(s);
            AddTail(track);
        });
    }
}

// Makes an independent copy that the caller owns. The tracks are cloned one by one, because both
// objects delete their own.
CCdTitleObject* CCdTitleObject::Clone() const
{
    auto* p = new CCdTitleObject;
    p->m_nType = m_nType;
    p->m_strTitle = m_strTitle;
    p->m_strSubtitle = m_strSubtitle;
    p->m_border = m_border;
    p->m_font = m_font;
    p->m_textColor = m_textColor;
    p->m_nEffect = m_nEffect;
    p->m_nHAlign = m_nHAlign;
    p->m_nVAlign = m_nVAlign;
    p->m_background.SetType(m_background.GetType());
    p->m_background.SetColor(m_background.GetColor());
    if (m_background.GetType() == 1) {
        p->m_background.SetFilePath(m_background.GetFilePath());
        // The copy loads its picture again from the file path instead of sharing the one in this
        // object.
        p->m_background.LoadPicture();
    }
    for (POSITION pos = GetHeadPosition(); pos;) p->AddTail(const_cast<CCdTitleObject*>(this)->GetNext(pos)->Clone());
    return p;
}

bool CCdTitleObject::ContainsText(CStringList& texts) const
{
    if (texts.IsEmpty()) return false;
    // The object's own two texts are tried first, then the tracks until one matches.
    if (ContainsAny(m_strTitle, texts) || ContainsAny(m_strSubtitle, texts)) return true;
    for (POSITION pos = GetHeadPosition(); pos;)
        if (const_cast<CCdTitleObject*>(this)->GetNext(pos)->ContainsText(texts)) return true;
    return false;
}
