/*
 * Stores, copies and draws a user-data field. The component pointer refers either to a table of
 * the caller's or, after loading, to the field's own vector, so code that replaces or copies the
 * vector must set the pointer again.
 */
#include "resources/UserData.h"

#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"

#include <cstring>

IMPLEMENT_SERIAL(CUserData, COVObj, 0)

CUserData::CUserData(int nFieldId, const CString& strName, const int* pComponents, int nComponents)
    : m_strName(strName), m_nFieldId(nFieldId), m_pComponents(pComponents), m_nComponents(nComponents)
{}

// The store's fields combine at most three items.
constexpr int kMaxComponents = 3;

void CUserData::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        int count = m_pComponents ? m_nComponents : 0;
        ar << m_nFieldId << m_strName << count;
        for (int i = 0; i < count; ++i) ar << m_pComponents[i];
        return;
    }
    // Everything is read into locals first, so an archive exception leaves the field as it was.
    int id = -1, count = 0;
    CString name;
    ar >> id >> name >> count;
    // The count is checked before it sizes the vector, so a damaged archive cannot ask for a huge
    // table.
    if (count < 0 || count > kMaxComponents) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    std::vector<int> table((size_t)count);
    for (int& v : table) ar >> v;
    m_nFieldId = id;
    m_strName = name;
    m_loadedComponents = std::move(table);
    m_pComponents = count ? m_loadedComponents.data() : nullptr;
    m_nComponents = count;
}

COVObj* CUserData::Clone() const
{
    auto* copy = new CUserData(m_nFieldId, m_strName, m_pComponents, m_nComponents);
    if (!m_loadedComponents.empty()) {
        copy->m_loadedComponents = m_loadedComponents;
        // The copy must point into its own vector, or it would dangle once this field is gone. A
        // caller's table is simply shared.
        copy->m_pComponents = copy->m_loadedComponents.data();
    }
    return copy;
}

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
    // The font has to leave the device context before it is deleted.
    if (oldFont) SelectObject(hDC, oldFont);
    if (font) DeleteObject(font);
}
