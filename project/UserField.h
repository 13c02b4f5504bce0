// One item of the sender's data: a numbered, named text value. Sender records, occasions and
// participants keep their values as lists of these.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CZipArchive;
class IXMLDocument;
class IXMLElement;

class CUserField : public CObject
{
    DECLARE_SERIAL(CUserField)
public:
    CUserField() = default;
    CUserField(int nId, const CString& strName, const CString& strValue);

    CString GetValue() const { return m_strValue; }
    void SetValue(const CString& strValue) { m_strValue = strValue; }
    CString GetName() const { return m_strName; }
    int GetId() const { return m_nId; }
    // A new field with the same id, name and value; the caller owns it.
    CUserField* Clone() const;

    // Id (32-bit), name, value.
    void Serialize(CArchive& ar) override;
    // "id" (0 when missing or no number), "name" and "value" (empty when missing); nothing
    // without an element.
    virtual void ReadXml(IXMLElement* pElement);
    // A new "field" element with "name", "id" and "value", the caller's to release; the archive
    // is not used.
    virtual IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive);

private:
    CString m_strValue;
    CString m_strName;
    int m_nId = 0;
};

typedef CTypedPtrList<CObList, CUserField*> CUserFieldList;
