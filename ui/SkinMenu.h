// The look of the skin's pop-up menus: item and separator heights and the zones of the item
// states (0 normal, 1 selected, 2 separator), from a "menu" element of the resources.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "ui/XMLZoneSet.h"

class CSkinMenu : public CObject, public CXMLZoneSet
{
    DECLARE_DYNAMIC(CSkinMenu)
public:
    CSkinMenu() = default;
    CSkinMenu(LPCTSTR lpszName, int nItemHeight) : m_strName(lpszName), m_nItemHeight(nItemHeight) {}
    ~CSkinMenu() override;

    // "id", "height", "separatorheight" (each kept when missing), then the zones.
    void ReadXml();
    CString GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    int GetItemHeight() const { return m_nItemHeight; }
    int GetSeparatorHeight() const { return m_nSeparatorHeight; }

    // The UI manager's reader of "menu" elements.
    static CObject* FromElement(IXMLElement* pElement);
    static CString NameOf(const CObject* pMenu);

private:
    CString m_strName;
    int m_nItemHeight = 20;
    int m_nSeparatorHeight = 6;
};
