// The editing view of a project's pages (UI mode 5). So far it holds the selection of draw
// objects that the align tool window reads.
#pragma once

#include "ui/XMLScrollView.h"

#include <vector>

class CDrawObj;
struct CRuntimeClass;

class CTemplatesView : public CXMLScrollView {
    DECLARE_DYNCREATE(CTemplatesView)
public:
    CTemplatesView();
    ~CTemplatesView() override;

    // Adds the object to the selection, or makes it the only selected one; null clears the
    // selection.
    void Select(CDrawObj* pObj, bool bAdd = false);
    int GetSelectedCount() const { return int(m_selection.size()); }
    // Whether the first selected object is of that class (or derived from it).
    bool IsFirstSelectedKindOf(const CRuntimeClass* pClass) const;

protected:
    std::vector<CDrawObj*> m_selection;  // not owned
};
