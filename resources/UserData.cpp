#include "resources/UserData.h"

#include "platform/mfc/Archive.h"

IMPLEMENT_SERIAL(CUserData, COVObj, 0)

CUserData::CUserData(int nFieldId, const CString& strName, const int* pComponents, int nComponents)
    : m_strName(strName), m_nFieldId(nFieldId), m_pComponents(pComponents), m_nComponents(nComponents)
{
}

void CUserData::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_nFieldId << m_strName << m_nComponents;
    else
        ar >> m_nFieldId >> m_strName >> m_nComponents;
}

COVObj* CUserData::Clone() const { return new CUserData(m_nFieldId, m_strName, m_pComponents, m_nComponents); }
