/*
 * Asks the driver for a default device mode when the printer record has none, and checks
 * remembered paper indexes against the number of papers. Neither function keeps anything between
 * calls; the print manager's mapping holds the remembered answers.
 */
#include "print/PrinterQueries.h"

#include "print/PageMapping.h"
#include "print/PrintManager.h"

DEVMODE* PrinterDevMode(PRINTER_INFO_2* p, std::vector<BYTE>& temp)
{
    if (!p) return nullptr;
    // The record's own mode leaves temp untouched. A temporary one is valid only as long as temp
    // is neither changed nor destroyed.
    if (p->pDevMode) return p->pDevMode;
    HANDLE h = nullptr;
    if (!OpenPrinter(p->pPrinterName, &h, nullptr)) return nullptr;
    const LONG size = DocumentProperties(nullptr, h, p->pDriverName, nullptr, nullptr, 0);
    DEVMODE* dm = nullptr;
    if (size >= 1) {
        // A driver may answer with less than the fixed part; the buffer always holds it.
        temp.assign(std::max(size_t(size), sizeof(DEVMODE)), 0);
        dm = reinterpret_cast<DEVMODE*>(temp.data());
        if (DocumentProperties(nullptr, h, p->pDriverName, dm, nullptr, DM_OUT_BUFFER) < 0 ||
            DocumentProperties(nullptr, h, p->pDriverName, dm, dm, DM_IN_BUFFER | DM_OUT_BUFFER) < 0)
            dm = nullptr;
    }
    ClosePrinter(h);
    return dm;
}

int MappedPaperIndex(const PRINTER_INFO_2* pPrinter, const CString& strPaperName, int nCount)
{
    if (!g_pPrintManager || !pPrinter) return -1;
    CPageMapping* mapping = g_pPrintManager->GetPageMapping();
    CPageMappingEntry* e = mapping->Lookup(pPrinter, strPaperName);
    if (!e) return -1;
    // With nCount 12, index 11 is accepted and 12 is dropped; a negative nCount turns the check
    // off.
    if (nCount >= 0 && e->m_nPaperIndex >= UINT(nCount)) {
        mapping->RemoveEntry(e);
        return -1;
    }
    return int(e->m_nPaperIndex);
}
