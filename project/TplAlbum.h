// A template album of a category: an ordered list of template families and single templates.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CCategory;
class CXmlTplFamily;
class IXMLDocument;
class IXMLElement;

typedef CTypedPtrList<CObList, CXmlTplFamily*> CXmlTplFamilyList;

class CTplAlbum : public CObject
{
    DECLARE_DYNCREATE(CTplAlbum)
public:
    CTplAlbum() = default;
    ~CTplAlbum() override;
    CTplAlbum(const CTplAlbum&) = delete;
    CTplAlbum& operator=(const CTplAlbum&) = delete;

    // "name", then one entry per child ("path", "tpl").
    void ReadXml(IXMLElement* pElement);
    // The "album" element; the caller releases it.
    IXMLElement* WriteXml(IXMLDocument* pDoc) const;

    // A new entry with its header read, appended; nothing is saved.
    CXmlTplFamily* AddFamily(const CString& strPath, BOOL bSingle);
    // Refused (false) when a family of the album, this one included, has the name; else true, or
    // the family file's write result when asked to save a family file.
    BOOL RenameFamily(CXmlTplFamily* pFamily, const CString& strName, BOOL bSave);
    // Deletes the family and clears the caller's reference; true, or the rewrite's result.
    BOOL RemoveFamily(CXmlTplFamily*& pFamily, BOOL bSave);
    BOOL IsFamilyNameUnique(const CString& strName) const;
    BOOL IsFamilyPathUnique(const CString& strPath) const;
    int GetFamilyCount() const { return (int)m_families.GetCount(); }
    // Sorts by family name for mode 1 (others keep the order), then rewrites the category file.
    // False when the album has no category or type, or the write failed.
    BOOL SortFamilies(int nMode, BOOL bAscending);
    BOOL MoveFamilyToTop(CXmlTplFamily* pFamily);
    BOOL MoveFamilyUp(CXmlTplFamily* pFamily);
    BOOL MoveFamilyDown(CXmlTplFamily* pFamily);
    BOOL MoveFamilyToBottom(CXmlTplFamily* pFamily);
    int CompareFamilyPositions(const CXmlTplFamily* a, const CXmlTplFamily* b) const;
    int CountTemplates() const;

    CString GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    CCategory* GetCategory() const { return m_pCategory; }
    void SetCategory(CCategory* pCategory) { m_pCategory = pCategory; }
    CXmlTplFamilyList& GetFamilyList() { return m_families; }
    const CXmlTplFamilyList& GetFamilyList() const { return m_families; }

private:
    BOOL HasPrjType() const;
    BOOL MoveFamily(CXmlTplFamily* pFamily, int nMove);

    CXmlTplFamilyList m_families;
    CCategory* m_pCategory = nullptr; // not owned
    CString m_strName;
};
