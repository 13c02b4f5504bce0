// How the page mapping asks the user for a printer paper when no name matches: the printer-paper
// choice dialog answers through this interface.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

struct PRINTER_INFO_2;

class IPrinterPaperChooser
{
public:
    virtual ~IPrinterPaperChooser() = default;
    // True with the chosen paper's position in the driver's list, false when the user gave none.
    virtual bool ChoosePaper(const PRINTER_INFO_2* pPrinter, const CString& strPaperName, UINT& nPaperIndex) = 0;
};
