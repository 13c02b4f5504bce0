// A name and a value, kept with a project as its information record.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CNameValueItem : public CObject
{
    DECLARE_DYNCREATE(CNameValueItem)
public:
    CNameValueItem() = default;
    CNameValueItem(LPCTSTR lpszName, LPCTSTR lpszValue) : m_strName(lpszName), m_strValue(lpszValue) {}

    CString GetName() const { return m_strName; }
    void SetName(LPCTSTR lpszName) { m_strName = lpszName; }
    CString GetValue() const { return m_strValue; }
    void SetValue(LPCTSTR lpszValue) { m_strValue = lpszValue; }
    // A new item with copies of both texts; the caller owns it.
    CNameValueItem* Clone() const { return new CNameValueItem(m_strName, m_strValue); }
    // The name, then the value, each as an archived string.
    void Serialize(CArchive& ar) override;

private:
    CString m_strName;
    CString m_strValue;
};
