/*
 * Keeps a sender record as an owned list of fields and copies, stores and loads that list. Lookups
 * go by list position, while each field carries its own number, so the two agree only as long as
 * fields are added in number order without gaps. CopyFrom, ReadXml and loading through Serialize
 * all append, so a record that should hold just the loaded data must start empty.
 */
#include "project/User.h"

#include "core/XmlHelpers.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/Exception.h"

#include <new>

IMPLEMENT_SERIAL(CUser, CObject, 1)

namespace {

// The name labels default fields and those made by AddField; the sample value is used only by the
// constructor with defaults.
struct DefaultField
{
    const char* name;
    const char* sample;
};

// Positions equal the field numbers.
const DefaultField kDefaults[CUser::kFieldCount] = {
    {"Nachname", "Mustermann"},
    {"Vorname", "Erika"},
    {"Initialien", "EM"},
    {"Beruf", "Bürokauffrau"},
    {"Straße", "Lindenweg 12"},
    {"PLZ", "12345"},
    {"Ort", "Neustadt"},
    {"Telefon", "0000 / 111 111 111"},
    {"Fax", "0000 / 222 222 222"},
    {"Mobil", "0000 / 333 333 333"},
    {"Homepage", "www.erika-mustermann.example"},
    {"E-Mail", "erika@mustermann.example"},
    {"Land", "Deutschland"},
    {"Bundesland", "Niedersachsen"},
    {"Firma", "Papier & Karten AG"},
    {"Slogan", "Karten, Etiketten und mehr..."},
    {"Titel", "Dr."},
    {"B_Straße", "Am Markt 7"},
    {"B_PLZ", "54321"},
    {"B_Ort", "Musterstadt"},
    {"B_Telefon", "0000 / 444 444 444"},
    {"B_Fax", "0000 / 555 555 555"},
    {"B_Mobil", "0000 / 666 666 666"},
    {"B_HomePage", "www.papier-karten.example"},
    {"B_E_Mail", "info@papier-karten.example"},
    {"B_Land", "Deutschland"},
    {"B_Postfach", "Postfach 10 20 30"},
    {"B_Bundesland", "Rheinland-Pfalz"},
};

} // namespace

CUser::CUser(BOOL bDefaults)
{
    if (!bDefaults) return;
    for (int n = 0; n < kFieldCount; ++n) m_fields.AddTail(new CUserField(n, kDefaults[n].name, kDefaults[n].sample));
}

CUser::~CUser() { DeleteFields(); }

void CUser::DeleteFields() { DeleteUserFields(m_fields); }

CString CUser::GetDefaultFieldName(int nId)
{
    return nId >= 0 && nId < kFieldCount ? CString(kDefaults[nId].name) : CString();
}

CUserField* CUser::GetFieldAt(int nPosition) const { return UserFieldAt(m_fields, nPosition); }

CString CUser::GetFieldValue(int nPosition) const
{
    const CUserField* field = GetFieldAt(nPosition);
    return field ? field->GetValue() : CString();
}

// A new field goes to the end of the list, not to the requested position. On an empty record,
// setting position 5 appends field 5 at position 0, and reading position 5 still gives empty text.
// Positions outside 0 to 27 that hold no field are ignored, since AddField refuses them.
void CUser::SetFieldValue(int nPosition, const CString& strValue)
{
    if (CUserField* field = GetFieldAt(nPosition))
        field->SetValue(strValue);
    else
        AddField(nPosition, strValue);
}

BOOL CUser::AddField(int nId, const CString& strValue)
{
    if (nId < 0 || nId >= kFieldCount) return FALSE;
    m_fields.AddTail(new CUserField(nId, kDefaults[nId].name, strValue));
    return TRUE;
}

BOOL CUser::CopyFrom(const CUser& other)
{
    try {
        for (POSITION pos = other.m_fields.GetHeadPosition(); pos;) {
            const CUserField* field = other.m_fields.GetNext(pos);
            // Null entries are copied as null, so the fields behind them keep their distance from
            // the first copy.
            m_fields.AddTail(field ? field->Clone() : nullptr);
        }
    } catch (const std::bad_alloc&) {
        CMemoryException().ReportError();
        return FALSE;
    } catch (CException* e) {
        e->ReportError();
        // A framework exception caught by pointer is released through its own Delete.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

CUser* CUser::Clone() const
{
    auto* copy = new CUser;
    for (POSITION pos = m_fields.GetHeadPosition(); pos;) {
        const CUserField* field = m_fields.GetNext(pos);
        copy->m_fields.AddTail(field ? field->Clone() : nullptr);
    }
    return copy;
}

void CUser::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Null entries are not stored, so they must be left out of the count too, or loading would
        // expect more fields than were written. A list of A, null, B is stored as 2, A, B, and B
        // moves from position 2 to 1.
        int count = 0;
        for (POSITION pos = m_fields.GetHeadPosition(); pos;)
            if (m_fields.GetNext(pos)) ++count;
        ar << count;
        for (POSITION pos = m_fields.GetHeadPosition(); pos;)
            if (CUserField* field = m_fields.GetNext(pos)) field->Serialize(ar);
        return;
    }
    // A field takes at least six bytes: its id and two empty texts.
    const int count = ReadRecordCount(ar, 6);
    for (int i = 0; i < count; ++i) {
        auto* field = new CUserField;
        try {
            field->Serialize(ar);
        } catch (...) {
            // The field joins the list only after it is read completely, so until then nothing
            // else would free it. Fields read earlier stay in the record.
            delete field;
            throw;
        }
        m_fields.AddTail(field);
    }
}

IXMLElement* CUser::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* user = XmlCreateElement(pDoc, 0, "user");
    if (!user) return nullptr;
    LONG at = 0;
    for (POSITION pos = m_fields.GetHeadPosition(); pos;) {
        CUserField* field = m_fields.GetNext(pos);
        if (!field) continue;
        // The index advances only for a child that was really added, so a field that yields no
        // element leaves no gap.
        if (XmlElementRef e{field->WriteXml(pDoc, pArchive)})
            if (XmlAddChild(user, e, at)) ++at;
    }
    return user;
}

void CUser::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    // The order of the children sets the positions, whatever their "id" says: a first child with
    // id 5 lands at position 0 of an empty record.
    XmlForEachChild(pElement, [this](IXMLElement* child) {
        auto* field = new CUserField;
        field->ReadXml(child);
        m_fields.AddTail(field);
    });
}
