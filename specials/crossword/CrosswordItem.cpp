/*
 * Stores an entry as two texts in a scratch record and reads them back in the same order, hint
 * first. The offset passes by reference through each call, so every write or read goes on where
 * the last one ended.
 */
#include "specials/crossword/CrosswordItem.h"

#include "tables/model/TableScratch.h"

IMPLEMENT_DYNAMIC(CCrosswordItem, CObject)

namespace {

bool WriteText(DWORD dwRecord, const CString& str, DWORD& dwOffset)
{
    const int32_t n = (int32_t)str.GetLength();
    return TableScratch::Write(dwRecord, &n, 4, dwOffset) &&
           (n == 0 || TableScratch::Write(dwRecord, str.str().data(), (DWORD)n, dwOffset));
}

bool ReadText(DWORD dwRecord, CString& str, DWORD& dwOffset)
{
    int32_t n = 0;
    if (!TableScratch::Read(dwRecord, &n, 4, dwOffset)) return false;
    // Checked before the buffer is sized, so a damaged length cannot ask for more than the record
    // still holds.
    if (n < 0 || (DWORD)n > TableScratch::Remaining(dwRecord, dwOffset)) return false;
    std::string s((size_t)n, '\0');
    if (n > 0 && !TableScratch::Read(dwRecord, s.data(), (DWORD)n, dwOffset)) return false;
    str = CString(s);
    return true;
}

} // namespace

DWORD CCrosswordItem::GetScratchSize() const
{
    // Four bytes per length: a hint of 3 bytes and a definition of 10 make 21.
    return 8 + (DWORD)m_strHint.GetLength() + (DWORD)m_strDefinition.GetLength();
}

bool CCrosswordItem::WriteScratch(DWORD& dwRecord, DWORD& dwOffset) const
{
    bool bAllocated = false;
    if (!TableScratch::Begin(dwRecord, GetScratchSize(), dwOffset, bAllocated)) return false;
    if (WriteText(dwRecord, m_strHint, dwOffset) && WriteText(dwRecord, m_strDefinition, dwOffset)) return true;
    TableScratch::Abandon(dwRecord, bAllocated);
    return false;
}

bool CCrosswordItem::ReadScratch(DWORD dwRecord, DWORD& dwOffset)
{
    if (!TableScratch::IsReadable(dwRecord)) return false;
    return ReadText(dwRecord, m_strHint, dwOffset) && ReadText(dwRecord, m_strDefinition, dwOffset);
}
