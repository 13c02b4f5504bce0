#include "specials/folderlist/DrawFolderList.h"

#include "specials/folderlist/FolderObject.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CDrawFolderList, CDrawTable)

CDrawFolderList::CDrawFolderList() { std::memset(&m_font, 0, sizeof(m_font)); }

CDrawFolderList::~CDrawFolderList() { delete m_pRoot; }

CFolderObject* CDrawFolderList::DetachRootFolder()
{
    CFolderObject* p = m_pRoot;
    m_pRoot = nullptr;
    return p;
}

void CDrawFolderList::SetRootFolder(CFolderObject* pRoot)
{
    if (pRoot == m_pRoot) return;
    delete m_pRoot;
    m_pRoot = pRoot;
}
