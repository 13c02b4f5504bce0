// Base of every album object: title, file path, the names of its two entries in the album
// archive, thumbnail, picture facts, CRC-32 of its file and its own XML document.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/base/GlobalMemory.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"
#include "plugins/common/PictureInfo.h"

class CArchive;
class CZipArchive;

// The name as an album archive keeps it from one opening to the next: bytes that are no UTF-8 and
// control characters (a file name may hold both) become "%XX"; any other name stays as it is.
CString ArchiveEntryName(const CString& strName);

class COVObj : public CObject
{
    DECLARE_SERIAL(COVObj)
public:
    COVObj();
    ~COVObj() override;
    COVObj(const COVObj&) = delete;
    COVObj& operator=(const COVObj&) = delete;

    // Lower-cases the url, then replaces each old part by the new part of the same position.
    // True when something was replaced; false also for lists of different lengths.
    virtual BOOL ReplacePaths(const CStringList& oldParts, const CStringList& newParts);
    virtual BOOL IsLoaded();
    virtual void SerializeContent(CArchive& ar);
    virtual void CopyFrom(const COVObj* pSource);
    // A new object of the concrete class; the base makes none.
    virtual COVObj* Clone() const;
    // bRead: XML -> fields; otherwise fields -> the existing "PROPERTIES" element.
    virtual void ExchangeXml(BOOL bRead);
    // Builds the object's document from the fields unless it already has one.
    virtual BOOL CreateXml();
    virtual BOOL LoadThumbnail(CZipArchive& zip);
    virtual BOOL LoadFromXmlMemory(HGLOBAL hMem, DWORD nSize);
    virtual BOOL Load();
    virtual void Unload();
    // A new holder read from the object's file at the file's own depth, for the caller; null when
    // there is no file to read.
    virtual CPictureInfo* LoadPictureCopy();
    // Picture data swapped to the scratch file and back; objects without such data refuse.
    virtual BOOL LoadFromScratch(DWORD hRecord, DWORD& dwOffset);
    virtual BOOL SaveToScratch(DWORD& hRecord, DWORD& dwOffset);
    // The archive form with the picture bytes (used for copy, paste and undo).
    virtual void SerializeFull(CArchive& ar, BOOL bWithPicture);

    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& s) { m_strTitle = s; }
    CString GetUrl() const { return m_strUrl; }
    void SetUrl(const CString& s) { m_strUrl = s; }
    BOOL IsRelativePath() const { return m_bRelativePath; }
    void SetRelativePath(BOOL b) { m_bRelativePath = b != FALSE; }
    // A reference read from a document whose file the data manager refused: the url and the
    // relative flag are kept as read, and the object has no file to open.
    BOOL IsUnresolved() const { return m_bUnresolved; }
    void SetUnresolved(BOOL b) { m_bUnresolved = b != FALSE; }
    BOOL IsInUse() const { return m_bInUse; }
    // Set while a page uses the object, so that its album cannot be deleted.
    void SetInUse(BOOL b) { m_bInUse = b != FALSE; }
    BOOL IsCacheManaged() const { return m_bCacheManaged; }
    void SetCacheManaged(BOOL b) { m_bCacheManaged = b != FALSE; }
    // Entry names are kept as ArchiveEntryName gives them.
    CString GetThumbnailName() const { return m_strThumbnailName; }
    void SetThumbnailName(const CString& s) { m_strThumbnailName = ArchiveEntryName(s); }
    CString GetEntryName() const { return m_strEntryName; }
    void SetEntryName(const CString& s) { m_strEntryName = ArchiveEntryName(s); }
    CPictureInfo* GetThumbnail() const { return m_pThumbnail; }
    // Takes ownership; the old thumbnail is deleted.
    void SetThumbnail(CPictureInfo* p);
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    CSize GetPictureSize() const { return m_sizePicture; }
    int GetFileSize() const { return m_nFileSize; }
    void SetPictureFacts(int nBitsPerPixel, CSize size, int nFileSize);
    DWORD GetCrc32() const { return m_dwCrc32; }
    void SetCrc32(DWORD dw) { m_dwCrc32 = dw; }
    IXMLDocument* GetDocument() const { return m_pDocument; }
    IXMLElement* GetXmlRoot() const { return m_pRoot; }

    BOOL HasThumbnail() const;
    // The thumbnail as a BMP file image in a new movable block the caller frees; null without one.
    HGLOBAL GetThumbnailBmp(DWORD& nSize) const;

protected:
    // The "PROPERTIES" child of the root, with a reference for the caller; null when absent.
    XmlElementRef FindProperties() const;
    // The common attributes of "PROPERTIES", both directions.
    void ExchangeBaseProperties(IXMLElement* pProps, BOOL bRead);
    void ReleaseXml();
    // The object's file through the data manager's path rules.
    CString GetFilePath() const;
    // The file path with everything from its last "." replaced by the extension (".msk").
    CString GetCompanionPath(LPCTSTR lpszExtension) const;
    CPictureInfo* LoadOwnPicture(int nBitsPerPixel, CPictureInfo** ppAlpha = nullptr,
                                 LPCTSTR lpszFormat = nullptr) const;
    // Thumbnail records of the entry forms: a flag (bDashForNone: -1 / 0 before the size, else
    // 0 / 1), the byte size and the bytes.
    void StoreThumbnailRecord(CArchive& ar, bool bDashForNone) const;
    void LoadThumbnailRecord(CArchive& ar, bool bDashForNone);
    // Picture records of the entry forms: a flag (1: a holder follows) and the holder. With
    // bSkipEmpty a holder without a sound picture is written as none.
    static void StorePictureRecord(CArchive& ar, const CPictureInfo* p, bool bSkipEmpty = true);
    // The record's picture as a new holder; null when none follows or it is no sound picture.
    static CPictureInfo* LoadPictureRecord(CArchive& ar);
    // The relative flag of the archive forms; a reference kept unresolved adds 2, so that a pasted
    // copy opens no more than the original.
    DWORD ArchivedPathFlags() const { return (m_bRelativePath ? 1u : 0u) | (m_bUnresolved ? 2u : 0u); }
    void SetArchivedPathFlags(DWORD dwFlags, bool bAnyRelative = false)
    {
        m_bRelativePath = bAnyRelative ? LONG(dwFlags & ~2u) > 0 : (dwFlags & ~2u) == 1;
        m_bUnresolved = (dwFlags & 2u) != 0;
    }
    // Content records of the entry forms with the object's category: url, category, title and
    // the thumbnail record with a dash for none; or a flag with the url when bHasPicture, the
    // thumbnail record, category and title.
    void SerializeNamedContent(CArchive& ar, CString& strCategory);
    void SerializeFlaggedContent(CArchive& ar, CString& strCategory, bool bHasPicture);

    bool m_bRelativePath = false;
    bool m_bUnresolved = false;
    bool m_bInUse = false;
    bool m_bCacheManaged = true;
    CString m_strTitle;
    CString m_strUrl;
    CString m_strThumbnailName;
    CString m_strEntryName;
    CPictureInfo* m_pThumbnail = nullptr;
    int m_nBitsPerPixel = -1;
    CSize m_sizePicture{0, 0};
    int m_nFileSize = 0;
    DWORD m_dwCrc32 = 0;
    XmlElementRef m_pRoot;
    XmlDocumentRef m_pDocument;
};

// A number attribute as a signed 32-bit decimal that wraps on overflow; 0 when absent or no number.
DWORD ParseWrappingDecimal(const CString& strValue);
