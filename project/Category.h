// A category of a project type: one product format on plain or design paper with its page size,
// sides, print-format file, contour and printable shape, and its template albums.
#pragma once

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

class CDC;
class CMetafile;
class CPictureInfo;
class CPrjType;
class CShapeMetafile;
class CTplAlbum;
class CXmlProject;
class IXMLDocument;
class IXMLElement;

typedef CTypedPtrList<CObList, CTplAlbum*> CTplAlbumList;

class CCategory : public CObject
{
    DECLARE_DYNCREATE(CCategory)
public:
    CCategory() = default;
    ~CCategory() override;
    CCategory(const CCategory&) = delete;
    CCategory& operator=(const CCategory&) = delete;

    // A new project bound to this category, or without a category.
    virtual CXmlProject* CreateProject();
    virtual CXmlProject* CreateEmptyProject();
    // The category element with its albums and their entries; the caller releases it. Null when
    // the element cannot be made.
    virtual IXMLElement* WriteXml(IXMLDocument* pDoc) const;
    virtual void ReadXml(IXMLElement* pElement);
    // Texts, size, sides, id and project type, and an empty album of each name; no picture,
    // contour or shape.
    virtual CCategory* Clone() const;

    // After reading: the contour, shape and picture paths below the type folder.
    void ResolvePaths();
    // The shape metafile, when the shape path names a file; false when there is none.
    BOOL LoadShape();
    // The category picture; false (with an empty holder) when it cannot be read.
    BOOL LoadPicture();
    // The contour metafile, once.
    BOOL LoadContour();

    // Albums. The save flag rewrites the category file of the list that holds this category.
    BOOL AddAlbum(const CString& strName, BOOL bSave);
    BOOL AttachAlbum(CTplAlbum* pAlbum, BOOL bSave);
    // Deletes the album. False when it is not in this category (nothing removed); else true, or
    // the rewrite's result.
    BOOL RemoveAlbum(CTplAlbum* pAlbum, BOOL bSave);
    // Refused (false) when any album of the category, this one included, has the name.
    BOOL RenameAlbum(CTplAlbum* pAlbum, const CString& strName, BOOL bSave);
    CTplAlbum* FindAlbum(const CString& strName) const;
    BOOL IsAlbumNameUnique(const CString& strName) const;
    CString MakeUniqueAlbumName(const CString& strName) const;
    // Sorts by name for mode 1 (other modes keep the order), then rewrites the file.
    BOOL SortAlbums(int nMode, BOOL bAscending);
    BOOL MoveAlbumToTop(CTplAlbum* pAlbum);
    BOOL MoveAlbumUp(CTplAlbum* pAlbum);
    BOOL MoveAlbumDown(CTplAlbum* pAlbum);
    BOOL MoveAlbumToBottom(CTplAlbum* pAlbum);
    int CompareAlbumPositions(const CTplAlbum* a, const CTplAlbum* b) const;
    int CountTemplates() const;

    // Rewrites the category file of the list holding this category: true when written or when it
    // is in no list of its type.
    BOOL SaveHoldingList();

    // The page size scaled into the application's preview box; 0 x 0 for an empty size.
    CSize GetPreviewSize() const;
    // The application's preview box in pixels, 250 x 250 until the application sets its own.
    static CSize GetPreviewBox();
    static void SetPreviewBox(const CSize& box);
    void DrawContour(CDC* pDC, const RECT& rect);
    // The shape's region cache; callers test GetShape first.
    BOOL RenderShape(SIZE size, COLORREF crBackground);
    BOOL HasShapeBitmap(SIZE size) const;
    CShapeMetafile* GetShape() const { return m_pShape; }

    CString GetVersion() const { return m_strVersion; }
    void SetVersion(LPCTSTR s) { m_strVersion = s; }
    CString GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    int GetId() const { return m_nId; }
    void SetId(int nId) { m_nId = nId; }
    CSize GetSize() const { return m_size; }
    void SetSize(CSize size) { m_size = size; }
    CString GetPrintFile() const { return m_strPrintFile; }
    void SetPrintFile(LPCTSTR s) { m_strPrintFile = s; }
    CString GetContourFile() const { return m_strContourFile; }
    void SetContourFile(LPCTSTR s) { m_strContourFile = s; }
    CString GetShapeFile() const { return m_strShapeFile; }
    void SetShapeFile(LPCTSTR s) { m_strShapeFile = s; }
    CString GetPictureFile() const { return m_strPictureFile; }
    CString GetContourPath() const { return m_strContourPath; }
    CString GetShapePath() const { return m_strShapePath; }
    CString GetPicturePath() const { return m_strPicturePath; }
    CString GetPreviewExt() const { return m_strPreviewExt; }
    void SetPreviewExt(LPCTSTR s) { m_strPreviewExt = s; }
    int GetSides() const { return m_nSides; }
    BOOL IsVerso() const { return m_nSides == 2; }
    void SetVerso(BOOL bVerso) { m_nSides = bVerso ? 2 : 1; }
    CPrjType* GetPrjType() const { return m_pPrjType; }
    void SetPrjType(CPrjType* pType) { m_pPrjType = pType; }
    CTplAlbumList& GetAlbumList() { return m_albums; }
    const CTplAlbumList& GetAlbumList() const { return m_albums; }
    CPictureInfo* GetPicture() const { return m_pPicture; }
    CMetafile* GetContour() const { return m_pContour; }

private:
    BOOL SaveIf(BOOL bSave) { return bSave ? SaveHoldingList() : TRUE; }
    BOOL MoveAlbum(CTplAlbum* pAlbum, int nMove);

    CTplAlbumList m_albums;
    CString m_strVersion;
    CString m_strName;
    CSize m_size{0, 0};
    CString m_strPrintFile;
    CString m_strPictureFile;
    CString m_strPicturePath;
    CString m_strContourFile;
    CString m_strContourPath;
    CString m_strShapeFile;
    CString m_strShapePath;
    CString m_strPreviewExt;
    int m_nSides = 1;
    CPrjType* m_pPrjType = nullptr; // not owned
    CPictureInfo* m_pPicture = nullptr;
    CMetafile* m_pContour = nullptr;
    int m_nId = 0;
    CShapeMetafile* m_pShape = nullptr;
};
