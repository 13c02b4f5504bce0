/*
 * Implements what album objects share: an XML document, a thumbnail, archive records and path
 * handling. The document is either built from the fields by CreateXml or taken over by
 * LoadFromXmlMemory, which then fills the fields through ExchangeXml. The object owns its
 * thumbnail, and new ones arrive through SetThumbnail, whether from a zip entry, an archive record
 * or another object. Thumbnail records come in two layouts with opposite flags, so reader and
 * writer must pass the same choice.
 */
#include "resources/OVObj.h"

#include "core/XmlHelpers.h"
#include "core/ZipEntry.h"
#include "platform/base/Utf8.h"
#include "platform/mfc/Archive.h"
#include "platform/zip/ZipArchive.h"
#include "resources/AlbumZip.h"
#include "resources/DataManager.h"
#include "resources/PictureServices.h"

#include <algorithm>
#include <memory>
#include <string>

IMPLEMENT_SERIAL(COVObj, CObject, 0)

namespace {

// A holder read from the archive, kept only when it holds a sound picture.
CPictureInfo* ReadSoundPicture(CArchive& ar)
{
    // Freed when the record breaks off and the archive throws.
    auto p = std::make_unique<CPictureInfo>();
    p->Serialize(ar);
    // An unsound picture is dropped only after its bytes are consumed, so the archive already
    // stands at the next field.
    return p->IsValid() ? p.release() : nullptr;
}

} // namespace

// Returns the name unchanged when every byte can stay; otherwise each rejected byte becomes a
// percent sign and two hex digits, so "a", byte 0x01, "b" gives "a%01b". A percent sign already in
// the name stays as it is.
CString ArchiveEntryName(const CString& strName)
{
    const std::string& in = strName.str();
    // Printable characters and line breaks of well-formed sequences stay.
    auto kept = [&](size_t i) -> size_t {
        char32_t cp = 0;
        // Length 0 marks a byte to escape, which covers control characters below 0x20 except tab
        // and the two line break characters.
        const size_t len = Utf8WellFormedLength(in, i, cp);
        return len == 1 && cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r' ? 0 : len;
    };
    size_t i = 0;
    for (size_t n; i < in.size() && (n = kept(i)) > 0;) i += n;
    if (i == in.size()) return strName;
    std::string out = in.substr(0, i);
    static const char kHex[] = "0123456789ABCDEF";
    while (i < in.size()) {
        if (const size_t n = kept(i)) {
            out.append(in, i, n);
            i += n;
        } else {
            // Only one byte is consumed, so the test resumes directly behind it. It is unsigned
            // because a negative char would give a negative index into kHex.
            const auto c = static_cast<unsigned char>(in[i++]);
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return CString(std::move(out));
}

// Skips blanks, takes one optional sign and stops at the first other character; without digits the
// result is 0. Overflow wraps at 32 bits: "4294967297" gives 1 and "-1" gives 4294967295, so a
// checksum written as a signed number yields the same bits as its unsigned form.
DWORD ParseWrappingDecimal(const CString& strValue)
{
    const char* s = strValue.GetString();
    while (*s == ' ' || *s == '\t') ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    DWORD value = 0;
    bool digits = false;
    for (; *s >= '0' && *s <= '9'; ++s) {
        value = value * 10u + (DWORD)(*s - '0');
        digits = true;
    }
    if (!digits) return 0;
    return negative ? (DWORD)(0u - value) : value;
}

COVObj::COVObj() = default;

COVObj::~COVObj()
{
    delete m_pThumbnail;
    ReleaseXml();
}

void COVObj::ReleaseXml()
{
    m_pRoot.reset();
    m_pDocument.reset();
}

// Takes ownership of p and deletes the previous thumbnail; null just clears it. Passing the
// current pointer must do nothing, or the object would keep a picture it has just deleted.
void COVObj::SetThumbnail(CPictureInfo* p)
{
    if (p == m_pThumbnail) return;
    delete m_pThumbnail;
    m_pThumbnail = p;
}

void COVObj::SetPictureFacts(int nBitsPerPixel, CSize size, int nFileSize)
{
    m_nBitsPerPixel = nBitsPerPixel;
    m_sizePicture = size;
    m_nFileSize = nFileSize;
}

BOOL COVObj::HasThumbnail() const { return m_pThumbnail && m_pThumbnail->IsValid(); }

HGLOBAL COVObj::GetThumbnailBmp(DWORD& nSize) const
{
    nSize = 0;
    return m_pThumbnail ? m_pThumbnail->ToBmpFileHGlobal(nSize) : nullptr;
}

// Applies the pairs in list order, each to the result of the one before: "a" to "b" followed by
// "b" to "c" turns "a" into "c". The url is put in lower case first and stays so even when FALSE
// is returned. Replace is case-sensitive, so an old part matches only if it is in lower case too.
BOOL COVObj::ReplacePaths(const CStringList& oldParts, const CStringList& newParts)
{
    m_strUrl = CString(Utf8ToLower(m_strUrl.str()));
    if (oldParts.GetCount() != newParts.GetCount()) return FALSE;
    bool replaced = false;
    POSITION po = oldParts.GetHeadPosition();
    POSITION pn = newParts.GetHeadPosition();
    while (po && pn) {
        const CString& from = oldParts.GetNext(po);
        const CString& to = newParts.GetNext(pn);
        if (!from.IsEmpty() && m_strUrl.Replace(from, to) > 0) replaced = true;
    }
    return replaced;
}

BOOL COVObj::IsLoaded() { return TRUE; }

void COVObj::SerializeContent(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
        ar << m_strTitle;
    else
        ar >> m_strTitle;
}

// The thumbnail is cloned because each object deletes its own. The XML document is left alone, so
// it shows the copied values only once ExchangeXml(FALSE) has written them.
void COVObj::CopyFrom(const COVObj* pSource)
{
    if (!pSource || pSource == this) return;
    m_strUrl = pSource->m_strUrl;
    m_bRelativePath = pSource->m_bRelativePath;
    m_bUnresolved = pSource->m_bUnresolved;
    m_bCacheManaged = pSource->m_bCacheManaged;
    m_strEntryName = pSource->m_strEntryName;
    m_strThumbnailName = pSource->m_strThumbnailName;
    m_nFileSize = pSource->m_nFileSize;
    m_dwCrc32 = pSource->m_dwCrc32;
    m_nBitsPerPixel = pSource->m_nBitsPerPixel;
    m_strTitle = pSource->m_strTitle;
    SetThumbnail(pSource->m_pThumbnail ? pSource->m_pThumbnail->Clone() : nullptr);
}

COVObj* COVObj::Clone() const { return nullptr; }

XmlElementRef COVObj::FindProperties() const { return XmlFindChild(m_pRoot, "PROPERTIES"); }

void COVObj::ExchangeBaseProperties(IXMLElement* pProps, BOOL bRead)
{
    if (bRead) {
        // Cleared first so that a missing attribute cannot leave a value from an earlier read.
        m_strUrl.Empty();
        m_strThumbnailName.Empty();
        m_strTitle.Empty();
        XmlGetStringAttribute(pProps, "url", m_strUrl);
        XmlGetStringAttribute(pProps, "thumbnail", m_strThumbnailName);
        XmlGetStringAttribute(pProps, "title", m_strTitle);
        bool relative = false;
        XmlGetBoolAttribute(pProps, "relativepath", relative);
        m_bRelativePath = relative;
        CString crc;
        XmlGetStringAttribute(pProps, "crc32", crc);
        m_dwCrc32 = ParseWrappingDecimal(crc);
    } else {
        CString crc;
        crc.Format("%u", (unsigned)m_dwCrc32);
        XmlSetAttribute(pProps, "url", m_strUrl);
        XmlSetAttribute(pProps, "thumbnail", m_strThumbnailName);
        XmlSetAttribute(pProps, "title", m_strTitle);
        XmlSetBoolAttribute(pProps, "relativepath", m_bRelativePath);
        XmlSetAttribute(pProps, "crc32", crc);
    }
}

void COVObj::ExchangeXml(BOOL bRead)
{
    XmlElementRef props = FindProperties();
    // Without a PROPERTIES element nothing is exchanged, and a read leaves the fields as they
    // were.
    if (!props) return;
    ExchangeBaseProperties(props, bRead);
}

BOOL COVObj::CreateXml()
{
    // An existing document is not rebuilt; later field changes reach it through
    // ExchangeXml(FALSE).
    if (m_pDocument) return TRUE;
    IXMLElement* root = nullptr;
    IXMLDocument* doc = XmlCreateDocumentWithRoot("OBJECT", &root);
    if (!doc) return FALSE;
    m_pDocument.reset(doc);
    m_pRoot.reset(root);
    XmlElementRef props(XmlCreateElement(doc, XMLELEMTYPE_ELEMENT, "PROPERTIES"));
    if (!props) return FALSE;
    CString crc;
    crc.Format("%u", (unsigned)m_dwCrc32);
    // The chain stops at the first attribute that fails. Width and height start as "0" because the
    // base exchange does not write them.
    const bool set = XmlSetAttribute(props, "url", m_strUrl) &&
                     XmlSetAttribute(props, "thumbnail", m_strThumbnailName) &&
                     XmlSetAttribute(props, "title", m_strTitle) && XmlSetAttribute(props, "width", "0") &&
                     XmlSetAttribute(props, "height", "0") &&
                     XmlSetBoolAttribute(props, "relativepath", m_bRelativePath) &&
                     XmlSetAttribute(props, "crc32", crc);
    if (set && XmlAddChild(m_pRoot, props, 0)) return TRUE;
    // No half-made document stays behind for the next call to take.
    ReleaseXml();
    return FALSE;
}

// TRUE does not promise a thumbnail, since an empty entry also succeeds; callers that need one ask
// HasThumbnail. A valid thumbnail already held is kept without touching the archive.
BOOL COVObj::LoadThumbnail(CZipArchive& zip)
{
    if (HasThumbnail()) return TRUE;
    HGLOBAL block = nullptr;
    DWORD size = 0;
    if (!ExtractZipEntry(zip, m_strThumbnailName, block, size)) return FALSE;
    // An empty entry stands for an object without a thumbnail.
    if (!block || size == 0) {
        if (block) GlobalFree(block);
        return TRUE;
    }
    auto* thumb = new CPictureInfo;
    const BYTE* p = static_cast<const BYTE*>(GlobalLock(block));
    // The smaller size wins, because GlobalSize may be rounded up: 1000 bytes in a block of 1008
    // give 1000.
    SIZE_T n = size < GlobalSize(block) ? size : GlobalSize(block);
    // A block that is no BMP file leaves the object without a thumbnail.
    bool ok = p && n > sizeof(BITMAPFILEHEADER) && p[0] == 'B' && p[1] == 'M' && thumb->AttachBmpFile(p, (DWORD)n);
    GlobalUnlock(block);
    GlobalFree(block);
    if (ok)
        SetThumbnail(thumb);
    else
        delete thumb;
    return ok;
}

BOOL COVObj::LoadFromXmlMemory(HGLOBAL hMem, DWORD nSize)
{
    XmlDocumentRef doc(XmlLoadFromMemory(hMem, nSize));
    XmlElementRef root(XmlGetRoot(doc));
    // Checked before the old document is released, so data that cannot be parsed leaves the object
    // unchanged.
    if (!root) return FALSE;
    ReleaseXml();
    m_pDocument = std::move(doc);
    m_pRoot = std::move(root);
    ExchangeXml(TRUE);
    return TRUE;
}

BOOL COVObj::Load() { return TRUE; }

void COVObj::Unload() {}

CPictureInfo* COVObj::LoadPictureCopy() { return LoadOwnPicture(0); }

BOOL COVObj::LoadFromScratch(DWORD, DWORD&) { return FALSE; }

BOOL COVObj::SaveToScratch(DWORD&, DWORD&) { return FALSE; }

void COVObj::SerializeFull(CArchive& ar, BOOL) { SerializeContent(ar); }

CString COVObj::GetFilePath() const { return g_pDataManager ? g_pDataManager->GetObjectFilePath(this) : CString(); }

CString COVObj::GetCompanionPath(LPCTSTR lpszExtension) const
{
    CString path = GetFilePath();
    int dot = path.ReverseFind('.');
    int sep = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    // A dot before the last separator belongs to a folder, so "/a.b/pic" gives an empty string.
    // "/a/pic.bmp" with ".txt" gives "/a/pic.txt"; the extension must bring its own dot.
    if (dot < 0 || dot < sep) return CString();
    return path.Left(dot) + lpszExtension;
}

CPictureInfo* COVObj::LoadOwnPicture(int nBitsPerPixel, CPictureInfo** ppAlpha, LPCTSTR lpszFormat) const
{
    // Set before the path is looked up, so the caller finds null here even when there is no path.
    if (ppAlpha) *ppAlpha = nullptr;
    CString path = GetFilePath();
    return path.IsEmpty() ? nullptr : LoadPictureFile(path, nBitsPerPixel, ppAlpha, lpszFormat);
}

void COVObj::StoreThumbnailRecord(CArchive& ar, bool bDashForNone) const
{
    // An invalid thumbnail is stored like a missing one, since the reader would drop it anyway.
    bool has = m_pThumbnail && m_pThumbnail->IsValid();
    if (!has) {
        ar << (DWORD)(bDashForNone ? 0xFFFFFFFFu : 0u);
        return;
    }
    ar << (DWORD)(bDashForNone ? 0u : 1u);
    m_pThumbnail->Serialize(ar);
}

void COVObj::LoadThumbnailRecord(CArchive& ar, bool bDashForNone)
{
    DWORD flag = 0;
    ar >> flag;
    SetThumbnail(nullptr);
    // With bDashForNone only flag 0 announces a picture; without it any other value than 0 does.
    // The old thumbnail is gone by now, so a record without a picture clears it.
    if (bDashForNone ? flag != 0 : flag == 0) return;
    SetThumbnail(ReadSoundPicture(ar));
}

void COVObj::StorePictureRecord(CArchive& ar, const CPictureInfo* p, bool bSkipEmpty)
{
    // Without bSkipEmpty an invalid picture is still written behind flag 1; LoadPictureRecord then
    // reads past it and returns null.
    if (p && (!bSkipEmpty || p->IsValid())) {
        ar << (DWORD)1;
        const_cast<CPictureInfo*>(p)->Serialize(ar);
    } else {
        ar << (DWORD)0;
    }
}

void COVObj::SerializeNamedContent(CArchive& ar, CString& strCategory)
{
    if (ar.IsStoring()) {
        ar << m_strUrl << strCategory << m_strTitle;
        StoreThumbnailRecord(ar, true);
    } else {
        ar >> m_strUrl >> strCategory >> m_strTitle;
        LoadThumbnailRecord(ar, true);
    }
}

// The url is present only behind a flag other than 0, and the thumbnail comes before category and
// title, whereas SerializeNamedContent puts it last. Both branches must keep this order.
void COVObj::SerializeFlaggedContent(CArchive& ar, CString& strCategory, bool bHasPicture)
{
    if (ar.IsStoring()) {
        if (bHasPicture)
            ar << (DWORD)1 << m_strUrl;
        else
            ar << (DWORD)0;
        StoreThumbnailRecord(ar, false);
        ar << strCategory << m_strTitle;
    } else {
        DWORD flag = 0;
        ar >> flag;
        if (flag)
            ar >> m_strUrl;
        else
            m_strUrl.Empty();
        LoadThumbnailRecord(ar, false);
        ar >> strCategory >> m_strTitle;
    }
}

CPictureInfo* COVObj::LoadPictureRecord(CArchive& ar)
{
    DWORD flag = 0;
    ar >> flag;
    // Only flag 1 announces a picture here; on any other value nothing more is read. The caller
    // owns the returned picture.
    return flag == 1 ? ReadSoundPicture(ar) : nullptr;
}
