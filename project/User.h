// A sender record: the sender's own data as a list of user fields. In the records the program
// builds, the field at list position n has the number n, and fields are looked up by position.
// Numbers 0 to 16 are the private data, 17 to 27 the separate business address.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"
#include "project/UserField.h"

class CZipArchive;
class IXMLDocument;
class IXMLElement;

class CUser : public CObject
{
    DECLARE_SERIAL(CUser)
public:
    // The number of default fields.
    static const int kFieldCount = 28;

    CUser() = default;
    // With bDefaults, the 28 default fields in number order, each holding its sample value.
    explicit CUser(BOOL bDefaults);
    ~CUser() override;
    CUser(const CUser&) = delete;
    CUser& operator=(const CUser&) = delete;

    CUserFieldList& GetFieldList() { return m_fields; }
    const CUserFieldList& GetFieldList() const { return m_fields; }
    // The field at the 0-based list position; null outside the list.
    CUserField* GetFieldAt(int nPosition) const;
    // A copy of that field's value; empty when there is no field at the position.
    CString GetFieldValue(int nPosition) const;
    // The field at the position takes the value; without one, the default field numbered like the
    // position (0 to 27) is appended with the value. Callers fill new records in number order.
    void SetFieldValue(int nPosition, const CString& strValue);
    // Appends a field of that number (0 to 27), with its default name; false for other numbers.
    BOOL AddField(int nId, const CString& strValue);
    // Appends copies of the other record's fields, in order, after the fields already here.
    // False, after telling the user, when memory runs out; the copies made so far stay.
    BOOL CopyFrom(const CUser& other);
    // A new record with copies of every field in order; the caller owns it.
    CUser* Clone() const;

    // The default name of field n ("Nachname", "Vorname", ...); empty outside 0 to 27.
    static CString GetDefaultFieldName(int nId);

    // The field count (32-bit), then each field.
    void Serialize(CArchive& ar) override;
    // A new "user" element with one "field" child per field, in list order; the caller releases
    // it. The archive goes to every field.
    virtual IXMLElement* WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive);
    // Appends one field per child element, whatever its name; nothing without an element.
    virtual void ReadXml(IXMLElement* pElement);

private:
    void DeleteFields();

    CUserFieldList m_fields;
};
