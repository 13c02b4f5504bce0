// String-table texts of the resource model, with the program's German texts as fallback while
// the compiled string table does not hold them.
#pragma once

#include "platform/mfc/String.h"

#define IDS_ARCHIVE_ENTRY_DAMAGED 65509  // "Fehler im Archiv %s die Datei %s ist fehlerhaft."

CString LoadResString(UINT nID);
