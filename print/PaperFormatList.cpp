/*
 * Keeps paper-format choices in memory and carries them to and from a registry key under
 * HKEY_CURRENT_USER. Save writes a Count and then four numbered values per record, and Load reads
 * the same names back, so the helpers that build the key path and the value names fix the stored
 * layout for both. The list owns its records: Load creates them and the destructor deletes them.
 */
#include "print/PaperFormatList.h"

#include "core/RegistryUtils.h"

#include <algorithm>
#include <vector>

namespace {

CString KeyPath(const CString& publisher, const CString& application)
{
    CString key;
    key.Format("Software\\%s\\%s\\Paper Format", publisher.GetString(), application.GetString());
    return key;
}

// Numbers start at 0 and follow the base name directly, so the second record's producer is stored
// as Producer1.
CString Name(const char* base, int n)
{
    CString s;
    s.Format("%s%d", base, n);
    return s;
}

bool ReadDword(HKEY key, const CString& name, int& out)
{
    DWORD v = 0, size = sizeof v, type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size) != ERROR_SUCCESS ||
        size != sizeof v)
        return false;
    out = int(v);
    return true;
}

// The text up to the first zero byte or the end of the data.
bool ReadText(HKEY key, const CString& name, CString& out)
{
    DWORD size = 0, type = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    // The spare zero byte ends text stored without a terminator, and it keeps data() a real buffer
    // when the value is empty; with a null pointer the second query would ask for the size alone.
    std::vector<BYTE> data(size + 1, 0);
    if (RegQueryValueEx(key, name, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) return false;
    size_t n = 0;
    while (n < size && data[n]) ++n;
    out = CString(reinterpret_cast<const char*>(data.data()), int(n));
    return true;
}

} // namespace

CPaperFormatList::~CPaperFormatList()
{
    while (!IsEmpty()) delete RemoveHead();
}

// The first match wins, so among duplicates the record nearest the head is returned. It stays the
// list's property.
CPaperFormatChoice* CPaperFormatList::Find(const int& nProjectTypeId, const int& nCategoryId) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        CPaperFormatChoice* c = GetNext(pos);
        if (c->GetProjectTypeId() == nProjectTypeId && c->GetCategoryId() == nCategoryId) return c;
    }
    return nullptr;
}

BOOL CPaperFormatList::Save(const CString& strPublisher, const CString& strApplication) const
{
    const CString path = KeyPath(strPublisher, strApplication);
    // The old key goes first; otherwise a shorter list would leave the higher-numbered values of a
    // longer one behind.
    RegDeleteKeyRecursive(HKEY_CURRENT_USER, path);
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return FALSE;
    const DWORD count = DWORD(GetCount());
    RegSetValueEx(key, "Count", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
    int n = 0;
    for (POSITION pos = GetHeadPosition(); pos; ++n) {
        const CPaperFormatChoice* c = GetNext(pos);
        const DWORD type = DWORD(c->GetProjectTypeId()), category = DWORD(c->GetCategoryId());
        RegSetValueEx(key, Name("ProjectTypeId", n), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&type), 4);
        RegSetValueEx(key, Name("CategoryId", n), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&category), 4);
        const CString producer = c->GetProducer(), format = c->GetFormat();
        RegSetValueEx(key, Name("Producer", n), 0, REG_SZ, reinterpret_cast<const BYTE*>(producer.GetString()),
                      DWORD(producer.GetLength()));
        RegSetValueEx(key, Name("Format", n), 0, REG_SZ, reinterpret_cast<const BYTE*>(format.GetString()),
                      DWORD(format.GetLength()));
    }
    RegCloseKey(key);
    return TRUE;
}

BOOL CPaperFormatList::Load(const CString& strPublisher, const CString& strApplication)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, KeyPath(strPublisher, strApplication), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return FALSE;
    int count = 0;
    if (!ReadDword(key, "Count", count)) {
        RegCloseKey(key);
        return FALSE;
    }
    // A damaged count reads no further than the values the key can hold.
    DWORD values = 0;
    RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr, nullptr,
                    nullptr);
    // Each record takes four values beside the one Count: three records make 13 values, and 13 / 4
    // gives 3. A negative count passes the minimum unchanged, and the loop below does not run.
    count = std::min<int>(count, int(std::min<DWORD>(values / 4, INT32_MAX)));
    for (int n = 0; n < count; ++n) {
        int type = 0, category = 0;
        CString producer, format;
        // A record lacking one of its four values is skipped, and reading goes on with the next
        // number.
        if (!ReadDword(key, Name("ProjectTypeId", n), type) || !ReadDword(key, Name("CategoryId", n), category) ||
            !ReadText(key, Name("Producer", n), producer) || !ReadText(key, Name("Format", n), format))
            continue;
        auto* c = new CPaperFormatChoice;
        c->SetProjectTypeId(type);
        c->SetCategoryId(category);
        c->SetProducer(producer);
        c->SetFormat(format);
        AddTail(c);
    }
    RegCloseKey(key);
    return TRUE;
}
