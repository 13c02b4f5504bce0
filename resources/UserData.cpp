#include "resources/UserData.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"

#include <cstring>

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

void CUserData::DrawPreview(HDC hDC, const RECT& rcCell) const
{
    LOGFONT lf{};
    GetObject(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
    std::strncpy(lf.lfFaceName, "Arial", sizeof lf.lfFaceName - 1);
    lf.lfHeight = -11;
    lf.lfWidth = 0;
    lf.lfWeight = 400;
    HFONT font = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = font ? SelectObject(hDC, font) : nullptr;
    int oldMode = SetBkMode(hDC, TRANSPARENT);
    CString text = CString("\n") + m_strName;
    RECT rc = rcCell;
    DrawText(hDC, text.GetString(), -1, &rc, DT_CENTER | DT_WORDBREAK);
    SetBkMode(hDC, oldMode);
    if (oldFont) SelectObject(hDC, oldFont);
    if (font) DeleteObject(font);
}
