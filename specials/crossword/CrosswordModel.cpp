/*
 * Keeps a crossword's entries, finished grids and table formats, and copies or stores them.
 * Entries live in two lists: m_items, and m_setAside, which holds those already placed while a
 * generation runs; RestoreSetAside joins them again. Grids belong to the model once added, and an
 * index picks the current one, -1 for none. The scratch functions stream entries and formats
 * through one running offset, so the size, the write and the read must keep the same layout; grids
 * are not part of it.
 */
#include "specials/crossword/CrosswordModel.h"

#include "core/ScratchFileManager.h"
#include "drawing/TextInfo.h"
#include "platform/base/CrtRandom.h"
#include "platform/gdi/Gdi.h"
#include "tables/model/TableScratch.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CCrosswordModel, CObject)

static_assert(sizeof(LOGFONT) == 60 && sizeof(LOGPEN) == 16, "scratch form widths");

// The three backgrounds exist from here on, so the other methods use them without a null test.
CCrosswordModel::CCrosswordModel()
    : m_pDefsBackground(std::make_unique<CTableBackground>()),
      m_pLockedCellBackground(std::make_unique<CTableBackground>()),
      m_pTextCellBackground(std::make_unique<CTableBackground>())
{
    DefaultFont(m_hints.font);
    DefaultFont(m_defs.font);
    m_defs.borderPen.lopnStyle = PS_NULL;
    m_hints.borderPen.lopnStyle = PS_SOLID;
    m_hints.borderPen.lopnWidth.x = 3;
    m_hints.borderPen.lopnColor = RGB(136, 136, 136);
    m_pLockedCellBackground->SetType(0);
    m_pLockedCellBackground->SetColor(0);
    // Clone runs this constructor too, so making a copy also restarts the random sequence.
    CrtSrand(32767);
}

CCrosswordModel::~CCrosswordModel()
{
    m_grids.DeleteAll();
    m_items.DeleteAll();
    m_setAside.DeleteAll();
}

// Starts from the system stock font, or from zeros if there is none, then forces face, height and
// width. A negative height asks GDI for a character height rather than a cell height, and width 0
// lets it choose the width.
void CCrosswordModel::DefaultFont(LOGFONT& lf)
{
    std::memset(&lf, 0, sizeof lf);
    if (HGDIOBJ system = ::GetStockObject(SYSTEM_FONT)) ::GetObject(system, sizeof lf, &lf);
    CTextInfo::SetFaceName(lf, "Arial");
    lf.lfHeight = -67;
    lf.lfWidth = 0;
}

// A group that nAdd touches is cleared whole before the new bits go in, so an old choice of that
// group cannot mix with the new one; groups it leaves out keep their bits, less those in nRemove.
int CCrosswordModel::ModifyEffect(int nValue, int nRemove, int nAdd)
{
    int v = nValue & ~nRemove;
    for (int group : {TEXT_EFFECT_MASK, TEXT_POSITION_MASK, TEXT_STRIKE_MASK})
        if (nAdd & group) v &= ~group;
    return v | nAdd;
}

CCrosswordGrid* CCrosswordModel::CreateEmptyGrid()
{
    if (m_nRows <= 0) {
        m_nLastError = CROSSWORD_ERROR_NO_ROWS;
        return nullptr;
    }
    if (m_nColumns <= 0) {
        m_nLastError = CROSSWORD_ERROR_NO_COLUMNS;
        return nullptr;
    }
    // The caller owns the result until it is added to m_grids.
    auto* grid = new CCrosswordGrid;
    for (int r = 0; r < m_nRows; ++r) {
        auto* row = new CCrosswordRow;
        for (int c = 0; c < m_nColumns; ++c) row->Add(new CCrosswordCell);
        grid->Add(row);
    }
    return grid;
}

CCrosswordGrid* CCrosswordModel::GetGrid(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_grids.GetSize() ? m_grids.GetAt(nIndex) : nullptr;
}

void CCrosswordModel::AddGrid(CCrosswordGrid* pGrid)
{
    if (pGrid) m_grids.Add(pGrid);
}

bool CCrosswordModel::DeleteGrid(int nIndex)
{
    CCrosswordGrid* grid = GetGrid(nIndex);
    if (!grid) return false;
    // Removed from the list first, so no freed grid stays reachable through an index.
    m_grids.RemoveAt(nIndex);
    delete grid;
    return true;
}

void CCrosswordModel::DeleteAllGrids()
{
    m_grids.DeleteAll();
    m_nCurrentGrid = -1;
}

bool CCrosswordModel::SetCurrentGridIndex(int nIndex)
{
    if (nIndex >= GetGridCount()) return false;
    // A negative index is stored as -1, for which GetGrid returns null.
    m_nCurrentGrid = nIndex < 0 ? -1 : nIndex;
    return true;
}

// Empties m_setAside from its tail, so entries return in reverse: A, B, C set aside in that order
// are appended as C, B, A.
void CCrosswordModel::RestoreSetAside()
{
    while (!m_setAside.IsEmpty()) m_items.AddTail(m_setAside.RemoveTail());
}

CCrosswordItemList& CCrosswordModel::GetItemList(bool bRestore)
{
    if (bRestore) RestoreSetAside();
    return m_items;
}

void CCrosswordModel::AddItem(const CString& strHint, const CString& strDefinition)
{
    m_items.AddTail(new CCrosswordItem(strHint, strDefinition));
}

CCrosswordModel* CCrosswordModel::Clone() const
{
    auto* p = new CCrosswordModel;
    p->CopyFrom(this);
    return p;
}

// Null and self are ignored; the self test matters, as the grids are deleted before they are
// copied. Entries the other model has set aside join m_items here, so a copy taken during a
// generation still gets them.
void CCrosswordModel::CopyFrom(const CCrosswordModel* pOther)
{
    if (!pOther || pOther == this) return;
    m_nRows = pOther->m_nRows;
    m_nColumns = pOther->m_nColumns;
    m_items.CopyFrom(pOther->m_items);
    for (POSITION pos = pOther->m_setAside.GetHeadPosition(); pos;)
        m_items.AddTail(pOther->m_setAside.GetNext(pos)->Clone());
    m_hints = pOther->m_hints;
    m_defs = pOther->m_defs;
    m_pTextCellBackground->CopyFrom(pOther->m_pTextCellBackground.get());
    m_pLockedCellBackground->CopyFrom(pOther->m_pLockedCellBackground.get());
    m_pDefsBackground->CopyFrom(pOther->m_pDefsBackground.get());
    m_grids.DeleteAll();
    for (INT_PTR i = 0; i < pOther->m_grids.GetSize(); ++i) m_grids.Add(pOther->m_grids.GetAt(i)->Clone());
    m_nCurrentGrid = pOther->m_nCurrentGrid;
}

DWORD CCrosswordModel::GetScratchSize() const
{
    // 12 bytes for the three head values, then two formats of 96: pen 16, font 60 and five 4-byte
    // numbers.
    DWORD n = 12 + 2 * 96;
    for (POSITION pos = m_items.GetHeadPosition(); pos;) n += m_items.GetNext(pos)->GetScratchSize();
    return n + m_pTextCellBackground->GetScratchSize() + m_pLockedCellBackground->GetScratchSize() +
           m_pDefsBackground->GetScratchSize();
}

namespace {

bool WriteFormat(DWORD dwRecord, const LOGPEN& pen, const LOGFONT& font, COLORREF color, int hAlign, int vAlign,
                 int effect, int angle, DWORD& dwOffset)
{
    const int32_t tail[5] = {(int32_t)color, hAlign, vAlign, effect, angle};
    return TableScratch::Write(dwRecord, &pen, sizeof pen, dwOffset) &&
           TableScratch::Write(dwRecord, &font, sizeof font, dwOffset) &&
           TableScratch::Write(dwRecord, tail, sizeof tail, dwOffset);
}

bool ReadFormat(DWORD dwRecord, LOGPEN& pen, LOGFONT& font, COLORREF& color, int& hAlign, int& vAlign, int& effect,
                int& angle, DWORD& dwOffset)
{
    int32_t tail[5] = {};
    if (!TableScratch::Read(dwRecord, &pen, sizeof pen, dwOffset) ||
        !TableScratch::Read(dwRecord, &font, sizeof font, dwOffset) ||
        !TableScratch::Read(dwRecord, tail, sizeof tail, dwOffset))
        return false;
    // A stored face name might lack its terminator; this bounds it.
    font.lfFaceName[LF_FACESIZE - 1] = 0;
    color = (COLORREF)tail[0];
    hAlign = tail[1];
    vAlign = tail[2];
    effect = tail[3];
    angle = tail[4];
    return true;
}

} // namespace

// Of the two entry lists only m_items is written. The order is head, entries, text and locked cell
// backgrounds, hints format, clue background, clue format; ReadScratch relies on it.
bool CCrosswordModel::WriteScratch(DWORD& dwRecord, DWORD& dwOffset)
{
    bool bAllocated = false;
    const DWORD size = GetScratchSize();
    if (!TableScratch::Begin(dwRecord, size, dwOffset, bAllocated)) return false;
    const int32_t head[3] = {m_nRows, m_nColumns, (int32_t)m_items.GetCount()};
    bool ok = TableScratch::Write(dwRecord, head, sizeof head, dwOffset);
    for (POSITION pos = m_items.GetHeadPosition(); ok && pos;)
        ok = m_items.GetNext(pos)->WriteScratch(dwRecord, dwOffset);
    ok = ok && m_pTextCellBackground->WriteScratch(dwRecord, dwOffset) &&
         m_pLockedCellBackground->WriteScratch(dwRecord, dwOffset) &&
         WriteFormat(dwRecord, m_hints.borderPen, m_hints.font, m_hints.textColor, m_hints.nHAlign, m_hints.nVAlign,
                     m_hints.nEffect, m_hints.nAngle, dwOffset) &&
         m_pDefsBackground->WriteScratch(dwRecord, dwOffset) &&
         WriteFormat(dwRecord, m_defs.borderPen, m_defs.font, m_defs.textColor, m_defs.nHAlign, m_defs.nVAlign,
                     m_defs.nEffect, m_defs.nAngle, dwOffset);
    if (!ok) {
        // The entries stay: nothing of them is lost when the record could not be written.
        TableScratch::Abandon(dwRecord, bAllocated);
        return false;
    }
    m_items.DeleteAll();
    return true;
}

bool CCrosswordModel::ReadScratch(DWORD dwRecord, DWORD& dwOffset)
{
    if (!TableScratch::IsReadable(dwRecord)) return false;
    int32_t head[3] = {};
    if (!TableScratch::Read(dwRecord, head, sizeof head, dwOffset)) return false;
    // Each entry takes at least 8 bytes, which bounds a damaged count.
    if (head[2] < 0 || (DWORD)head[2] > TableScratch::Remaining(dwRecord, dwOffset) / 8) return false;
    for (int32_t i = 0; i < head[2]; ++i) {
        // The unique_ptr frees an entry whose read fails; earlier ones stay appended.
        auto item = std::make_unique<CCrosswordItem>();
        if (!item->ReadScratch(dwRecord, dwOffset)) return false;
        m_items.AddTail(item.release());
    }
    return m_pTextCellBackground->LoadFromScratch(dwRecord, dwOffset) &&
           m_pLockedCellBackground->LoadFromScratch(dwRecord, dwOffset) &&
           ReadFormat(dwRecord, m_hints.borderPen, m_hints.font, m_hints.textColor, m_hints.nHAlign, m_hints.nVAlign,
                      m_hints.nEffect, m_hints.nAngle, dwOffset) &&
           m_pDefsBackground->LoadFromScratch(dwRecord, dwOffset) &&
           ReadFormat(dwRecord, m_defs.borderPen, m_defs.font, m_defs.textColor, m_defs.nHAlign, m_defs.nVAlign,
                      m_defs.nEffect, m_defs.nAngle, dwOffset);
}

bool CCrosswordModel::WriteToScratch(DWORD* phRecord, DWORD* pError)
{
    // Cleared first, so a caller that passed a pointer finds 0 after a failure. The error is
    // filled in only when the write itself fails.
    if (phRecord) *phRecord = 0;
    if (!g_pScratchFileManager || !phRecord) return false;
    DWORD record = 0, offset = 0;
    if (!WriteScratch(record, offset)) {
        if (pError) *pError = g_pScratchFileManager->GetLastError();
        return false;
    }
    *phRecord = record;
    return true;
}

bool CCrosswordModel::ReadFromScratch(DWORD hRecord)
{
    DWORD offset = 0;
    return ReadScratch(hRecord, offset);
}
