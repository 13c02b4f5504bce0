#include "tables/DrawTable.h"

#include "resources/Mat.h"
#include "tables/TableModel.h"

IMPLEMENT_DYNAMIC(CDrawTable, CDrawObj)

CDrawTable::~CDrawTable()
{
    delete m_pModel;
    delete m_pMat;
}

CTableModel* CDrawTable::DetachTableModel()
{
    CTableModel* p = m_pModel;
    m_pModel = nullptr;
    return p;
}

void CDrawTable::SetTableModel(CTableModel* pModel)
{
    if (pModel == m_pModel) return;
    delete m_pModel;
    m_pModel = pModel;
}

CMat* CDrawTable::DetachMat()
{
    CMat* p = m_pMat;
    m_pMat = nullptr;
    return p;
}

void CDrawTable::SetMat(CMat* pMat)
{
    if (pMat == m_pMat) return;
    delete m_pMat;
    m_pMat = pMat;
}
