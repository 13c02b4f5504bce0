/*
 * Finds which paper in a printer driver's list belongs to a paper name, and remembers the answer.
 * Lookup tries the remembered entries first, then the driver's own names with the help of the
 * synonym groups, and finally the chooser; a new answer is appended to the list this class derives
 * from. Load and Save move that list between memory and the registry and are not called by Lookup,
 * so the caller decides when answers persist. Synonyms have to be loaded before a Lookup that is
 * to use them.
 */
#include "print/PageMapping.h"

#include "core/RegistryUtils.h"
#include "platform/base/WholeFile.h"
#include "platform/print/Winspool.h"
#include "print/PrinterPaperChooser.h"
#include "resources/DataManager.h"

#include <memory>
#include <vector>

namespace {

// Shared by all mappings and not owned: an object set here must stay alive until it is replaced or
// cleared.
IPrinterPaperChooser* g_pChooser = nullptr;

CString Trimmed(CString s)
{
    s.Trim();
    return s;
}

// Save and Load both build their key here, so a change to the path loses sight of answers stored
// earlier.
CString KeyPath(LPCTSTR company, LPCTSTR application)
{
    CString key;
    key.Format("Software\\%s\\%s\\Page Mapping", company, application);
    return key;
}

// The number of papers the printer offers, -1 when it cannot say.
int PaperCount(const PRINTER_INFO_2* p)
{
    if (!p || !p->pPrinterName) return -1;
    // With no output buffer the call copies nothing and just returns the number of names.
    return DeviceCapabilities(p->pPrinterName, p->pPortName, DC_PAPERNAMES, nullptr, p->pDevMode);
}

} // namespace

// The lists hold plain pointers, so both the synonym groups and the entries have to be deleted by
// hand.
CPageMapping::~CPageMapping()
{
    while (!m_synonyms.IsEmpty()) delete m_synonyms.RemoveHead();
    DeleteEntries();
}

void CPageMapping::DeleteEntries()
{
    while (!IsEmpty()) delete RemoveHead();
}

void CPageMapping::SetChooser(IPrinterPaperChooser* pChooser) { g_pChooser = pChooser; }
IPrinterPaperChooser* CPageMapping::GetChooser() { return g_pChooser; }

void CPageMapping::Initialize() { LoadSynonyms(); }

void CPageMapping::LoadSynonyms()
{
    // Without the data manager there is no program folder to look in; the mapping then works
    // without synonyms.
    if (!g_pDataManager) return;
    CString path = g_pDataManager->GetProgramFolder();
    if (!path.IsEmpty() && path.Right(1) != "/" && path.Right(1) != "\\") path += "/";
    path += "Synonymous.dat";
    LoadSynonymsFrom(path);
}

void CPageMapping::LoadSynonymsFrom(const char* path)
{
    std::string text;
    if (ReadWholeFile(path, text, size_t(4) << 20) != 0) return;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        auto* group = new CStringList;
        size_t from = 0;
        // A name counts only when a semicolon follows it: "A4;DIN A4;" gives two names, "A4;DIN
        // A4" just the first. This also drops the carriage return at the end of a line.
        for (size_t semi; (semi = line.find(';', from)) != std::string::npos; from = semi + 1)
            group->AddTail(Trimmed(CString(line.substr(from, semi - from))));
        m_synonyms.AddTail(group);
        at = end + 1;
    }
}

CPageMappingEntry* CPageMapping::FindEntry(const PRINTER_INFO_2* pPrinter, const CString& strPaperName) const
{
    if (!pPrinter) return nullptr;
    // A missing driver name is treated as empty, just as Lookup stores it, so such entries are
    // found again. The paper name is not trimmed here; Lookup does that beforehand.
    const CString driver = pPrinter->pDriverName ? pPrinter->pDriverName : "";
    for (POSITION pos = GetHeadPosition(); pos;) {
        CPageMappingEntry* e = GetNext(pos);
        if (e->m_strDriverName.CompareNoCase(driver) == 0 && e->m_strPaperName.CompareNoCase(strPaperName) == 0)
            return e;
    }
    return nullptr;
}

const CStringList* CPageMapping::FindSynonyms(CString strPaperName) const
{
    // The parameter is a copy, so trimming leaves the caller's string alone. If a name stands in
    // several groups, the first one wins.
    strPaperName.Trim();
    for (POSITION pos = m_synonyms.GetHeadPosition(); pos;) {
        const CStringList* group = m_synonyms.GetNext(pos);
        for (POSITION p = group->GetHeadPosition(); p;)
            if (group->GetNext(p).CompareNoCase(strPaperName) == 0) return group;
    }
    return nullptr;
}

void CPageMapping::RemoveEntry(CPageMappingEntry* pEntry)
{
    // An entry that is not in this list is left alone, so nothing is deleted that the mapping does
    // not own.
    if (POSITION pos = Find(pEntry)) {
        RemoveAt(pos);
        delete pEntry;
    }
}

CPageMappingEntry* CPageMapping::Lookup(const PRINTER_INFO_2* pPrinter, CString strPaperName)
{
    if (!pPrinter || !pPrinter->pPrinterName) return nullptr;
    strPaperName.Trim();
    const int count = PaperCount(pPrinter);
    if (CPageMappingEntry* e = FindEntry(pPrinter, strPaperName)) {
        if (count > 0 && e->m_nPaperIndex < UINT(count)) return e;
        // This deletes the entry, so pointers to it from an earlier Lookup are no longer valid.
        RemoveEntry(e); // the driver's list changed under the remembered answer
    }
    if (count <= 0) return nullptr;
    const CStringList* group = FindSynonyms(strPaperName);
    // The preferences: the printer's own, else the driver's defaults.
    std::vector<BYTE> defaults;
    const DEVMODE* devMode = pPrinter->pDevMode;
    if (!devMode) {
        HANDLE h = nullptr;
        if (!OpenPrinter(pPrinter->pPrinterName, &h, nullptr)) return nullptr;
        // The first call asks for the size, which covers the driver's private data behind DEVMODE
        // and can therefore exceed sizeof(DEVMODE).
        const LONG size = DocumentProperties(nullptr, h, pPrinter->pPrinterName, nullptr, nullptr, 0);
        if (size >= LONG(sizeof(DEVMODE))) {
            // The buffer is declared outside this block because devMode points into it until the
            // paper names have been read.
            defaults.resize(size_t(size));
            auto* dm = reinterpret_cast<DEVMODE*>(defaults.data());
            if (DocumentProperties(nullptr, h, pPrinter->pPrinterName, dm, nullptr, DM_OUT_BUFFER) >= 0) devMode = dm;
        }
        ClosePrinter(h);
        if (!devMode) return nullptr;
    }
    // The driver writes each name into a fixed slot of 64 characters; a name that fills its slot
    // has no terminating zero, which is why the length is counted below.
    std::vector<char> names(size_t(count) * 64);
    const int got =
        DeviceCapabilities(pPrinter->pPrinterName, pPrinter->pPortName, DC_PAPERNAMES, names.data(), devMode);
    if (got <= 0) return nullptr;
    int answer = -1;
    for (int i = 0; i < std::min(got, count) && answer < 0; ++i) {
        const char* slot = &names[size_t(i) * 64];
        size_t n = 0;
        while (n < 64 && slot[n]) ++n;
        const CString name = Trimmed(CString(slot, int(n)));
        // Without a group the name itself must match; with one, any of its names will do. The
        // driver's order decides, not the group's: for "A4" in the group "A4;DIN A4;" and the
        // papers "Letter", "DIN A4", the answer is 1.
        if (!group) {
            if (name.CompareNoCase(strPaperName) == 0) answer = i;
        } else {
            for (POSITION p = group->GetHeadPosition(); p && answer < 0;)
                if (name.CompareNoCase(group->GetNext(p)) == 0) answer = i;
        }
    }
    if (answer < 0) {
        UINT chosen = 0;
        // A refusal or an index outside the list stores nothing, so the next Lookup asks again.
        if (!g_pChooser || !g_pChooser->ChoosePaper(pPrinter, strPaperName, chosen) || chosen >= UINT(count))
            return nullptr;
        answer = int(chosen);
    }
    auto* e = new CPageMappingEntry;
    e->m_nPaperIndex = UINT(answer);
    e->m_strDriverName = pPrinter->pDriverName ? pPrinter->pDriverName : "";
    // Stored under the name that was asked for, not the driver's name for the paper, so that
    // FindEntry hits next time.
    e->m_strPaperName = strPaperName;
    AddTail(e);
    return e;
}

BOOL CPageMapping::Save(LPCTSTR lpszCompany, LPCTSTR lpszApplication) const
{
    const CString root = KeyPath(lpszCompany, lpszApplication);
    // The old tree goes first; otherwise answers removed from the list would survive in the
    // registry.
    RegDeleteKeyRecursive(HKEY_CURRENT_USER, root);
    for (POSITION pos = GetHeadPosition(); pos;) {
        const CPageMappingEntry* e = GetNext(pos);
        CString sub;
        // One subkey per driver, holding a value per paper name with the index as its number.
        // Creating a key that exists opens it, so entries of one driver collect in the same
        // subkey.
        sub.Format("%s\\%s", root.GetString(), e->m_strDriverName.GetString());
        HKEY key = nullptr;
        if (RegCreateKeyEx(HKEY_CURRENT_USER, sub, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
            continue;
        const DWORD index = e->m_nPaperIndex;
        RegSetValueEx(key, e->m_strPaperName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&index), sizeof index);
        RegCloseKey(key);
    }
    return TRUE;
}

// Appends to the list without clearing it. Entries already present come first and FindEntry
// returns the first match, so they take precedence over loaded ones.
BOOL CPageMapping::Load(LPCTSTR lpszCompany, LPCTSTR lpszApplication)
{
    HKEY root = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, KeyPath(lpszCompany, lpszApplication), 0, KEY_READ, &root) != ERROR_SUCCESS)
        return FALSE;
    DWORD subKeys = 0, longest = 0;
    if (RegQueryInfoKey(root, nullptr, nullptr, nullptr, &subKeys, &longest, nullptr, nullptr, nullptr, nullptr,
                        nullptr, nullptr) != ERROR_SUCCESS) {
        RegCloseKey(root);
        return FALSE;
    }
    for (DWORD i = 0; i < subKeys; ++i) {
        // The reported longest length leaves out the terminating zero, so the buffer needs extra
        // room.
        std::vector<char> name(longest + 2);
        DWORD len = DWORD(name.size());
        if (RegEnumKeyEx(root, i, name.data(), &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) continue;
        const CString driver(name.data(), int(len));
        HKEY key = nullptr;
        if (RegOpenKeyEx(root, driver, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        DWORD values = 0, longestName = 0, longestData = 0;
        if (RegQueryInfoKey(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, &longestName,
                            &longestData, nullptr, nullptr) == ERROR_SUCCESS) {
            for (DWORD v = 0; v < values; ++v) {
                std::vector<char> valueName(longestName + 2);
                std::vector<BYTE> data(std::max<DWORD>(longestData, 4) + 4);
                // The lengths go in as buffer sizes and come back as actual sizes, so they must be
                // set afresh for each value.
                DWORD nameLen = DWORD(valueName.size()), dataLen = DWORD(data.size()), type = 0;
                if (RegEnumValue(key, v, valueName.data(), &nameLen, nullptr, &type, data.data(), &dataLen) !=
                    ERROR_SUCCESS)
                    continue;
                // Only numbers are answers.
                if (type != REG_DWORD || dataLen < 4) continue;
                auto* e = new CPageMappingEntry;
                e->m_strDriverName = driver;
                e->m_strPaperName = CString(valueName.data(), int(nameLen));
                // The index is taken as stored; Lookup checks it against the printer's current
                // list before using it.
                std::memcpy(&e->m_nPaperIndex, data.data(), 4);
                AddTail(e);
            }
        }
        RegCloseKey(key);
    }
    RegCloseKey(root);
    return TRUE;
}
