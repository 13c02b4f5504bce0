// Base of every resource album: a zip archive holding "index.xml", one XML entry and one BMP
// thumbnail entry per object. Every operation opens the archive, does its work and closes it;
// changes reach the disk as a whole when the archive is closed, or not at all.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"
#include "resources/ListOrder.h"
#include "resources/OVObj.h"

#include <functional>
#include <vector>

class CZipArchive;

typedef CTypedPtrList<CObList, COVObj*> COVObjList;
// Progress callbacks get the caller's context and a text.
typedef void (*AlbumProgressFn)(LPARAM context, LPCTSTR text);

class COVAlbum : public CObject
{
    DECLARE_DYNCREATE(COVAlbum)
public:
    COVAlbum();
    ~COVAlbum() override;
    COVAlbum(const COVAlbum&) = delete;
    COVAlbum& operator=(const COVAlbum&) = delete;

    // Reads the index and every object. An album that is already loaded stays as it is.
    virtual BOOL Load(AlbumProgressFn pfnProgress, LPARAM context);
    virtual BOOL Unload();
    virtual void ExchangeProperties(BOOL bRead);
    virtual void RebuildObjectsElement(BOOL bSkip);
    virtual BOOL CreateIndexDocument();
    // Only the descriptive data and the number of objects; the album stays unloaded.
    virtual BOOL LoadInfo(int& nCount);
    virtual BOOL IsLoaded();
    virtual BOOL SortObjects(int nKey, BOOL bAscending);
    virtual COVObj* NewObject();
    virtual void LoadThumbnails(AlbumProgressFn pfnProgress, LPARAM context);

    // Stores a new object in the archive and appends it; the album owns it on success.
    BOOL AddObject(COVObj* pObj);
    // Removes the object's entries and index element and deletes the object.
    BOOL RemoveObject(COVObj* pObj);
    // Stores the object's current XML document again.
    BOOL UpdateObject(COVObj* pObj);
    BOOL SaveIndex();
    CString MakeUniqueTitle(const CString& strTitle) const;
    BOOL MoveObjectToTop(COVObj* pObj);
    BOOL MoveObjectUp(COVObj* pObj);
    BOOL MoveObjectDown(COVObj* pObj);
    BOOL MoveObjectToBottom(COVObj* pObj);
    int CompareObjectOrder(COVObj* a, COVObj* b) const;
    BOOL ContainsBaseObjects();
    // No object is in use by a page (loaded or not).
    BOOL IsUnused() const;

    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& s) { m_strTitle = s; }
    CString GetProducer() const { return m_strProducer; }
    void SetProducer(const CString& s) { m_strProducer = s; }
    CString GetDescription() const { return m_strDescription; }
    void SetDescription(const CString& s) { m_strDescription = s; }
    CString GetFileName() const { return m_strFileName; }
    void SetFileName(const CString& s) { m_strFileName = s; }
    IXMLDocument* GetDocument() const { return m_pIndexDoc; }

    COVObjList& GetObjectList() { return m_objects; }
    const COVObjList& GetObjectList() const { return m_objects; }
    int GetObjectCount() const { return (int)m_objects.GetCount(); }
    COVObj* GetHeadObject(POSITION& pos) const;
    COVObj* GetNextObject(POSITION& pos) const;
    POSITION FindObject(COVObj* pObj) const;
    int GetObjectIndex(COVObj* pObj) const;
    COVObj* GetFirstObject() const;
    COVObj* GetLastObject() const;
    COVObj* GetObjectAfter(COVObj* pObj) const;
    COVObj* GetObjectBefore(COVObj* pObj) const;

    // The archive's full path, as the data manager forms it.
    CString GetArchivePath() const;

protected:
    // Writes many new objects at once, as AddObject would one by one.
    friend class CAlbumBatch;

    // Entry names of a new object that no other object of the album uses.
    void MakeUniqueEntryNames(COVObj* pObj);
    bool IsEntryNameUsed(const CString& strName, const COVObj* pExcept) const;
    // A child of the index root by name, with a reference for the caller.
    XmlElementRef FindIndexChild(LPCTSTR lpszName) const;
    void ReleaseIndex();
    // Writes the held index as "index.xml" into an open archive; throws on zip failures.
    bool WriteIndexEntry(CZipArchive& zip);
    // The list in the given order, and the index rebuilt to it (used to undo a failed reorder).
    void RestoreOrder(const std::vector<COVObj*>& order);
    // A new order of the list, rebuilt into the index and saved; the old order comes back when
    // the index cannot be saved.
    BOOL ApplyOrder(const std::vector<COVObj*>& order);
    std::vector<COVObj*> CurrentOrder() const;
    BOOL MoveObject(COVObj* pObj, OrderMove move);
    // Runs a change on the archive opened for update. When the work or the closing write fails,
    // nothing of it reaches the disk; zip failures are reported to the user.
    bool ChangeArchive(const std::function<bool(CZipArchive&)>& work);

    CString m_strTitle;
    CString m_strProducer;
    CString m_strFileName;
    CString m_strDescription;
    COVObjList m_objects;
    XmlElementRef m_pIndexRoot;
    XmlDocumentRef m_pIndexDoc;
    // Index references whose entries could not be read: kept in the index when it is rebuilt.
    CStringList m_damagedRefs;
};

// Reads an attribute under its name or under the name with a capital first letter, as older
// albums write some of them ("Title", "Producer", "HREF").
bool ReadIndexAttribute(IXMLElement* pElem, LPCTSTR lpszName, CString& strValue);

typedef CTypedPtrList<CObList, COVAlbum*> COVAlbumList;
