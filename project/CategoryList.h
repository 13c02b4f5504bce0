// The categories of one category file of a project type, in file order. The list owns them.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "project/Category.h"

class CCategoryList : public CObject
{
    DECLARE_DYNCREATE(CCategoryList)
public:
    CCategoryList() = default;
    ~CCategoryList() override;
    CCategoryList(const CCategoryList&) = delete;
    CCategoryList& operator=(const CCategoryList&) = delete;

    CTypedPtrList<CObList, CCategory*>& GetList() { return m_list; }
    const CTypedPtrList<CObList, CCategory*>& GetList() const { return m_list; }
    INT_PTR GetCount() const { return m_list.GetCount(); }
    BOOL IsEmpty() const { return m_list.IsEmpty(); }
    POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
    CCategory* GetNext(POSITION& pos) const { return m_list.GetNext(pos); }
    CCategory* GetHead() const { return m_list.GetHead(); }
    POSITION AddTail(CCategory* pCategory) { return m_list.AddTail(pCategory); }
    // Deletes every category.
    void RemoveAll();
    bool Contains(const CCategory* pCategory) const;
    CCategory* FindById(int nId) const;
    CCategory* FindByName(const CString& strName) const;

    // Sorts by mode (1 name, 2 landscape first, 3 two-sided first; ascending false reverses the
    // rule; others keep the order), then rewrites the file that holds the first category. An
    // empty list writes nothing. False when the write failed.
    BOOL SortCategories(int nMode, BOOL bAscending);
    // False when the category is not in the list or cannot move that way; else the rewrite's
    // result.
    BOOL MoveCategoryToTop(CCategory* pCategory);
    BOOL MoveCategoryUp(CCategory* pCategory);
    BOOL MoveCategoryDown(CCategory* pCategory);
    BOOL MoveCategoryToBottom(CCategory* pCategory);
    // 0 when a is not in the list, -1 when b comes after a, else 1.
    int CompareCategoryPositions(const CCategory* a, const CCategory* b) const;
    int CountTemplates() const;

private:
    BOOL Move(CCategory* pCategory, int nMove);

    CTypedPtrList<CObList, CCategory*> m_list;
};
