// One entry of a folder list's tree: a folder (type 1) or a file (type 2) with the text shown for
// it and its children in display order. An entry owns its children.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/List.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CArchive;
class CFolderObject;
class CMaskedPicture;
class CTableModel;
class IXMLDocument;
class IXMLElement;

// The children of an entry; deletes them with itself.
class CFolderObjectList : public CList<CFolderObject*, CFolderObject*>
{
public:
    ~CFolderObjectList() override;
};

class CFolderObject : public CObject
{
    DECLARE_SERIAL(CFolderObject)
public:
    enum { kUnset = 0, kFolder = 1, kFile = 2 };
    // Deeper trees are refused when read (archive and XML).
    enum { kMaxNesting = 256 };

    CFolderObject() = default;
    ~CFolderObject() override;
    CFolderObject(const CFolderObject&) = delete;
    CFolderObject& operator=(const CFolderObject&) = delete;

    void SetType(const int& n) { m_nType = n; }
    int GetType() const { return m_nType; }
    void SetSize(const int& n) { m_nSize = n; }
    int GetSize() const { return m_nSize; }
    void SetPath(const CString& s) { m_strPath = s; }
    CString GetPath() const { return m_strPath; }
    // Deletes the current children, then keeps the list (null allowed).
    void SetChildren(CFolderObjectList* pChildren);
    CFolderObjectList* GetChildren() const { return m_pChildren; }
    int GetChildCount() const { return m_pChildren ? (int)m_pChildren->GetCount() : 0; }
    // Appends a child, making the list when there is none.
    void AddChild(CFolderObject* pChild);

    // Adds this entry and every entry below it to n.
    void CountEntries(int& n) const;
    // Adds the levels of the subtree to n: 1 without children, else 1 + the deepest child's.
    void GetDepth(int& n) const;
    void Clear();
    CFolderObject* Clone() const;
    // Whether an entry below this one (not this one) has the type.
    bool HasDescendantOfType(int nType) const;
    // The path, then each child's, contains one of the words (any case).
    virtual bool ContainsText(CStringList& texts) const;

    // The undo commands swap nothing: the tree stays in memory.
    virtual bool LoadFromScratch(DWORD hRecord, DWORD& dwOffset);
    virtual bool SaveToScratch(DWORD& hRecord, DWORD& dwOffset);
    bool WriteToScratch(DWORD* phRecord, DWORD* pError);
    bool ReadFromScratch(DWORD hRecord);

    void Serialize(CArchive& ar) override;
    IXMLElement* WriteXml(IXMLDocument* pDoc) const;
    virtual void ReadXml(IXMLElement* pElement);

    // Fill flags: 1 the entry has a row, 2 tree lines, 4 a line up to the parent, 8 a sibling
    // follows.
    void FillTable(CTableModel* pTable, int& nRow, int nColumn, CMaskedPicture* pFolderIcon, CMaskedPicture* pFileIcon,
                   int nFlags) const;

private:
    void Load(CArchive& ar, int nNesting);
    void Fill(CTableModel* pTable, int& nRow, int nColumn, CMaskedPicture* pFolderIcon, CMaskedPicture* pFileIcon,
              int nFlags, void* pThrough) const;
    void ReadXml(IXMLElement* pElement, int nNesting);

    int m_nType = 0;
    CString m_strPath;
    int m_nSize = 0;
    CFolderObjectList* m_pChildren = nullptr;
};
