// Small questions to a printer driver shared by the print dialog, the paper-format editor and
// its preview: the printer's device mode, a capability list, and the paper index the page
// mapping gives for a paper name.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"
#include "platform/print/Winspool.h"

#include <algorithm>
#include <vector>

// The record's device mode, or a temporary one from the driver kept in temp (null on failure).
DEVMODE* PrinterDevMode(PRINTER_INFO_2* pPrinter, std::vector<BYTE>& temp);

// The driver's list for a capability (elements of T); empty when it gives none.
template <class T> std::vector<T> PrinterCapability(const PRINTER_INFO_2* p, WORD cap, const DEVMODE* dm)
{
    const int n = DeviceCapabilities(p->pPrinterName, p->pPortName, cap, nullptr, dm);
    if (n <= 0) return {};
    std::vector<T> out(static_cast<size_t>(n));
    const int got = DeviceCapabilities(p->pPrinterName, p->pPortName, cap, reinterpret_cast<LPSTR>(out.data()), dm);
    if (got <= 0) return {};
    out.resize(size_t(std::min(got, n)));
    return out;
}

// The paper index the print manager's page mapping gives for the paper name on this printer
// (it may ask the user), or -1. An index at or beyond nCount papers drops the mapping's entry,
// so that the next look-up asks again.
int MappedPaperIndex(const PRINTER_INFO_2* pPrinter, const CString& strPaperName, int nCount);
