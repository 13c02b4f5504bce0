// String-table texts of the resource model, with the program's German texts as fallback while
// the compiled string table does not hold them.
#pragma once

#include "platform/mfc/String.h"

#define IDS_ARCHIVE_ENTRY_DAMAGED 65509  // "Fehler im Archiv %s die Datei %s ist fehlerhaft."

#define IDS_COMPRESSED_BITMAP 31210      // "Komprimierte Bitmaps können nicht geöffnet werden !"
#define IDS_OUTLINE_FILLS_CHANGE 62006   // areas change on resizing: go on?
#define IDS_OUTLINE_TOO_MANY_AREAS 62016 // the outline's bitmap has more areas than it can hold

CString LoadResString(UINT nID);
