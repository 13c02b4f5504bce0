/*
 * Checks table sizes and tells the user about a refusal, with the message filled from the same
 * constants that the test uses.
 */
#include "tables/model/TableLimits.h"

#include "platform/base/MessageBox.h"
#include "platform/mfc/String.h"
#include "res/resource.h"

namespace TableLimits {

void Report()
{
    CString format, text;
    format.LoadString(IDS_TABLE_TOO_LARGE);
    text.Format(format.GetString(), kMaxRows, kMaxColumns, int(kMaxCells));
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool Check(long long nRows, long long nColumns)
{
    if (Fits(nRows, nColumns)) return true;
    Report();
    return false;
}

} // namespace TableLimits
