// Maps the paper names of paper formats to the papers of printer drivers: by remembered answers,
// by name (trimmed, without regard to case), by groups of synonymous names read from
// "Synonymous.dat", and else by asking the user. Answers are kept per driver, in memory and in
// the registry.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/TypedPtr.h"
#include "print/PageMappingEntry.h"

#include <string>

class IPrinterPaperChooser;
struct PRINTER_INFO_2;

class CPageMapping : public CTypedPtrList<CPtrList, CPageMappingEntry*>
{
public:
    CPageMapping() = default;
    ~CPageMapping();
    CPageMapping(const CPageMapping&) = delete;
    CPageMapping& operator=(const CPageMapping&) = delete;

    // Loads the synonyms from the program folder.
    void Initialize();
    void LoadSynonyms();
    // Appends the groups of the file (one per line, each name followed by ";").
    void LoadSynonymsFrom(const char* path);

    // The entry for the printer's driver and the paper name (owned by the mapping), or null when
    // the printer has no papers or nobody chose one. A remembered index beyond the driver's
    // current paper list is dropped and the paper looked up again.
    CPageMappingEntry* Lookup(const PRINTER_INFO_2* pPrinter, CString strPaperName);
    CPageMappingEntry* FindEntry(const PRINTER_INFO_2* pPrinter, const CString& strPaperName) const;
    const CStringList* FindSynonyms(CString strPaperName) const;
    void RemoveEntry(CPageMappingEntry* pEntry);
    void DeleteEntries();

    BOOL Save(LPCTSTR lpszCompany, LPCTSTR lpszApplication) const;
    BOOL Load(LPCTSTR lpszCompany, LPCTSTR lpszApplication);

    // Who is asked when no paper name matches (not owned); none: nobody is asked.
    static void SetChooser(IPrinterPaperChooser* pChooser);
    static IPrinterPaperChooser* GetChooser();

private:
    CTypedPtrList<CPtrList, CStringList*> m_synonyms;
};
