// Grouping draw objects of a page into a group object. While the group is off the page (undone,
// or never executed) the command owns it, but never its members.
#pragma once

#include "drawing/DrawObj.h"
#include "undo/Command.h"

#include <vector>

class CDrawGroup;
class CXmlPage;

class CGroupObjectsCommand : public CCommand
{
public:
    // The objects in ascending page order; their places are recorded now.
    CGroupObjectsCommand(CXmlPage* pPage, CDrawGroup* pGroup, const CDrawObjList& objects);
    ~CGroupObjectsCommand() override;

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

protected:
    CDrawGroup* m_pGroup;
    CDrawObjList m_objects;
    CXmlPage* m_pPage;
    std::vector<int> m_indexes;
};
