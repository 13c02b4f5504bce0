// Dissolving a group object of a page into its members. While done the command owns the (then
// empty) group.
#pragma once

#include "drawing/DrawObj.h"
#include "undo/Command.h"

class CDrawGroup;
class CXmlPage;

class CUngroupObjectsCommand : public CCommand
{
public:
    // Records the group's members and its place now.
    CUngroupObjectsCommand(CXmlPage* pPage, CDrawGroup* pGroup);
    ~CUngroupObjectsCommand() override;

    CString GetName() override;
    CString GetDescription() override { return CString(); }
    bool Undo() override;
    bool Execute() override;

protected:
    CDrawObjList m_members;
    CDrawGroup* m_pGroup;
    CXmlPage* m_pPage;
    int m_nIndex;
};
