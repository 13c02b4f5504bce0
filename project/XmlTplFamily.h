// A template family: the templates of one design in several variants, one of them the master,
// listed in a family file; or, as a single-template entry, one template file alone. Paths are
// relative to the type folder and stored without extension.
#pragma once

#include "platform/mfc/List.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Rect.h"
#include "platform/mfc/String.h"

class CCategory;
class CDC;
class CPrjType;
class CTplAlbum;
class CUser;

class CXmlTplFamily : public CObject
{
    DECLARE_DYNCREATE(CXmlTplFamily)
public:
    CXmlTplFamily() = default;
    CXmlTplFamily(const CString& strPath, CTplAlbum* pAlbum, BOOL bSingle);
    ~CXmlTplFamily() override = default;
    CXmlTplFamily(const CXmlTplFamily&) = delete;
    CXmlTplFamily& operator=(const CXmlTplFamily&) = delete;

    // Reads the entry; with bHeaderOnly a family file gives only its folder and name. False
    // without album, category or project type; true also when the file could not be read.
    BOOL Load(BOOL bHeaderOnly);
    // Rewrites the family file; false without album, category or type, or when the write failed
    // (a read-only file is kept as it is). A failed write is reported unless bReport is false.
    BOOL Save(BOOL bReport = TRUE);
    CString GetFamilyFile() const { return FamilyWriteFile(); }

    BOOL AddTemplate(const CString& strPath, BOOL bSave);
    BOOL RemoveTemplate(const CString& strPath, BOOL bSave);
    // A template path "folder\tplN" that no template file of the data folders takes yet; empty
    // without album, category or type, or for a folder that would lead out of the type folder.
    CString MakeNewTemplatePath() const;
    // Sorts the paths by text for mode 1 (others keep the order), then rewrites the family file.
    BOOL SortTemplates(int nMode, BOOL bAscending);
    BOOL MoveTemplateToTop(const CString& strPath);
    BOOL MoveTemplateUp(const CString& strPath);
    BOOL MoveTemplateDown(const CString& strPath);
    BOOL MoveTemplateToBottom(const CString& strPath);
    int CompareTemplatePositions(const CString& a, const CString& b) const;

    // The master template's page drawn as a preview into the rectangle, with a copy of the user's
    // data (none when no user is given). Nothing without a master or a type.
    void DrawMasterPreview(int nPageIndex, CDC* pDC, const CRect& rect, const CUser* pUser) const;

    int GetTemplateCount() const { return (int)m_templates.GetCount(); }
    // The held paths, or while there are none the entries of the family file.
    int CountTemplates() const;
    CSize GetPreviewSize() const;

    CString GetPath() const { return m_strPath; }
    void SetPath(LPCTSTR s) { m_strPath = s; }
    CString GetFolder() const { return m_strFolder; }
    void SetFolder(LPCTSTR s) { m_strFolder = s; }
    CString GetName() const { return m_strName; }
    void SetName(LPCTSTR s) { m_strName = s; }
    CString GetMasterPath() const { return m_strMasterPath; }
    void SetMasterPath(LPCTSTR s) { m_strMasterPath = s; }
    CStringList& GetTemplateList() { return m_templates; }
    const CStringList& GetTemplateList() const { return m_templates; }
    CTplAlbum* GetAlbum() const { return m_pAlbum; }
    BOOL IsSingleTemplate() const { return m_bSingle; }
    // A single-template entry becomes a family of its template, listed in a family file of the
    // same path, and back.
    void SetSingleTemplate(BOOL bSingle) { m_bSingle = bSingle ? TRUE : FALSE; }

private:
    CCategory* GetCategory() const;
    CPrjType* GetPrjType() const;
    // The family file: where it is found, or where it is written.
    CString FindFamilyFile() const;
    CString FamilyWriteFile() const;
    BOOL SaveUnlessSingle() { return m_bSingle ? TRUE : Save(); }
    BOOL MoveTemplate(const CString& strPath, int nMove);

    CTplAlbum* m_pAlbum = nullptr; // not owned
    CString m_strPath;
    CString m_strFolder;
    CString m_strName;
    CString m_strMasterPath;
    BYTE m_bSingle = FALSE;
    CStringList m_templates;
};
