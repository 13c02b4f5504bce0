/*
 * Holds one table cell: the text part in the base class, plus pens, a flag, spans and a background
 * that is owned or shared according to m_bOwnsBackground. Cloning, archiving and scratch storage
 * take the text part first and then the cell's own fields, and paired readers and writers must
 * keep one order. Saving to scratch drops the background and leaves a null pointer, which code
 * using the cell must expect; reading the record back attaches a new one. A shared background is
 * not deleted here, so its owner must outlive the cells that use it.
 */
#include "tables/model/TableCellObject.h"

#include "platform/mfc/Archive.h"
#include "tables/model/CellPool.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableScratch.h"

#include <cstring>
#include <string>
#include <utility>

IMPLEMENT_SERIAL(CTableCellObject, CTextObject, 0)

namespace {

CCellPool& Pool()
{
    static CCellPool& pool = *new CCellPool(sizeof(CTableCellObject)); // never destroyed: blocks may be freed at exit
    return pool;
}

} // namespace

void* CTableCellObject::operator new(size_t nSize) { return Pool().Allocate(nSize); }

void CTableCellObject::operator delete(void* p, size_t nSize) { Pool().Free(p, nSize); }

namespace {

LOGPEN NullPen()
{
    LOGPEN pen;
    // Clears the second width member and the colour too, since pens are later written out as raw
    // bytes.
    std::memset(&pen, 0, sizeof pen);
    pen.lopnStyle = PS_NULL;
    pen.lopnWidth.x = 1;
    return pen;
}

// The text part in the text object's scratch layout (font, effect, alignments, colours, length,
// characters), through the table records' batched writes and reads.
bool WriteTextPart(const CTableCellObject& cell, DWORD h, DWORD& at)
{
    const CString& text = cell.Text();
    const DWORD n = DWORD(text.GetLength());
    const DWORD fields[6] = {cell.GetTextEffect(),   DWORD(cell.GetHAlign()), DWORD(cell.GetVAlign()),
                             cell.GetOutlineColor(), cell.GetFillColor(),     n};
    BYTE head[sizeof(LOGFONT) + sizeof fields];
    std::memcpy(head, cell.GetLogFont(), sizeof(LOGFONT));
    std::memcpy(head + sizeof(LOGFONT), fields, sizeof fields);
    return TableScratch::Write(h, head, sizeof head, at) && TableScratch::Write(h, text.GetString(), n, at);
}

bool ReadTextPart(CTableCellObject& cell, DWORD h, DWORD& at)
{
    BYTE head[sizeof(LOGFONT) + 6 * sizeof(DWORD)];
    if (!TableScratch::Read(h, head, sizeof head, at)) return false;
    LOGFONT font;
    DWORD fields[6];
    std::memcpy(&font, head, sizeof font);
    std::memcpy(fields, head + sizeof font, sizeof fields);
    // The face name comes from raw bytes, so its terminator is forced before the font is handed
    // on.
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    const DWORD n = fields[5];
    // A length beyond the rest of the record is refused before memory is taken for it.
    if (n > TableScratch::Remaining(h, at)) return false;
    std::string text(n, '\0');
    if (!TableScratch::Read(h, text.data(), n, at)) return false;
    // The cell is touched only from here on, after all reads have worked, so a failed read leaves
    // its text part as it was.
    cell.SetLogFont(&font);
    cell.SetTextEffect(fields[0]);
    cell.SetHAlign(int(fields[1]));
    cell.SetVAlign(int(fields[2]));
    cell.SetOutlineColor(fields[3]);
    cell.SetFillColor(fields[4]);
    text.resize(std::strlen(text.c_str())); // the text ends at a zero byte, as the text object reads it
    cell.SetText(CString(std::move(text)));
    return true;
}

} // namespace

CTableCellObject::CTableCellObject() : m_fifthPen(NullPen()), m_pBackground(new CTableBackground)
{
    for (LOGPEN& pen : m_pens) pen = NullPen();
}

CTableCellObject::CTableCellObject(const CString& strText)
    : CTextObject(strText), m_fifthPen(NullPen()), m_pBackground(new CTableBackground)
{
    for (LOGPEN& pen : m_pens) pen = NullPen();
}

CTableCellObject::CTableCellObject(CString&& strText)
    : CTextObject(CString()), m_fifthPen(NullPen()), m_pBackground(new CTableBackground)
{
    SetText(std::move(strText));
    for (LOGPEN& pen : m_pens) pen = NullPen();
}

// Starts without a background because ReadScratch attaches the stored one; a default made here
// would only be thrown away.
CTableCellObject::CTableCellObject(Unfilled) : CTextObject(CString()), m_fifthPen(NullPen()), m_pBackground(nullptr)
{
    for (LOGPEN& pen : m_pens) pen = NullPen();
}

CTableCellObject::~CTableCellObject()
{
    // A shared background belongs to someone else and stays.
    if (m_bOwnsBackground) delete m_pBackground;
}

void CTableCellObject::SetBorderPen(int nSide, const LOGPEN& pen)
{
    // Sides count from 1 and the array from 0: side 3, the right one, is m_pens[2].
    if (nSide >= 1 && nSide <= 4) m_pens[nSide - 1] = pen;
}

LOGPEN CTableCellObject::GetBorderPen(int nSide) const
{
    if (nSide >= 1 && nSide <= 4) return m_pens[nSide - 1];
    LOGPEN pen;
    std::memset(&pen, 0, sizeof pen);
    return pen;
}

void CTableCellObject::SetBackground(CTableBackground* pBackground, const bool& bOwns)
{
    // Setting the same pointer again does not delete it, so a call can change the ownership alone.
    if (m_bOwnsBackground && m_pBackground && m_pBackground != pBackground) delete m_pBackground;
    m_pBackground = pBackground;
    m_bOwnsBackground = bOwns;
}

CTableCellObject* CTableCellObject::CloneCell() const
{
    // The constructor gives the clone a default background, which SetBackground deletes when it
    // installs another; if this cell has none, the clone keeps the default.
    auto* p = new CTableCellObject(Text());
    p->SetLogFont(GetLogFont());
    p->SetFillColor(GetFillColor());
    p->SetOutlineColor(GetOutlineColor());
    p->SetHAlign(GetHAlign());
    p->SetVAlign(GetVAlign());
    p->SetTextEffect(GetTextEffect());
    std::memcpy(p->m_pens, m_pens, sizeof m_pens);
    p->m_fifthPen = m_fifthPen;
    p->m_bNoWrap = m_bNoWrap;
    // An owned background is cloned. A shared one is shared again, so the clone too depends on the
    // lifetime of its owner.
    if (m_pBackground) {
        if (m_bOwnsBackground)
            p->SetBackground(m_pBackground->Clone(), true);
        else
            p->SetBackground(m_pBackground, false);
    }
    p->m_nColumnSpan = m_nColumnSpan;
    p->m_nRowSpan = m_nRowSpan;
    return p;
}

CTextInfo* CTableCellObject::Clone() { return CloneCell(); }

void CTableCellObject::CopyFrom(const CTextObject* pOther)
{
    CTextObject::CopyFrom(pOther);
    const auto* pSource = dynamic_cast<const CTableCellObject*>(pOther);
    // For a plain text object the cast gives null, and only the text part has been copied.
    if (!pSource || pSource == this) return;
    std::memcpy(m_pens, pSource->m_pens, sizeof m_pens);
    m_fifthPen = pSource->m_fifthPen;
    m_bNoWrap = pSource->m_bNoWrap;
    // A background already here is filled rather than replaced, so its ownership does not change;
    // a cell that lost its background to scratch gets a new one first.
    if (!m_pBackground) SetBackground(new CTableBackground, true);
    if (pSource->m_pBackground) m_pBackground->CopyFrom(pSource->m_pBackground);
    m_nColumnSpan = pSource->m_nColumnSpan;
    m_nRowSpan = pSource->m_nRowSpan;
}

void CTableCellObject::Serialize(CArchive& ar)
{
    CTextObject::Serialize(ar);
    // Needed in both directions: the background is serialized unconditionally at the end, and the
    // archive has no flag for a missing one.
    if (!m_pBackground) SetBackground(new CTableBackground, true);
    if (ar.IsStoring()) {
        for (const LOGPEN& pen : m_pens) ar.Write(&pen, sizeof pen);
        ar.Write(&m_fifthPen, sizeof m_fifthPen);
        ar << BYTE(m_bNoWrap ? 1 : 0) << m_nColumnSpan << m_nRowSpan;
    } else {
        // Five pens of 16 bytes, the flag byte and two spans: 89 bytes must be left before the raw
        // reads begin.
        ar.CheckAvailable(kMinArchiveBytes);
        for (LOGPEN& pen : m_pens) ar.Read(&pen, sizeof pen);
        ar.Read(&m_fifthPen, sizeof m_fifthPen);
        BYTE noWrap = 0;
        ar >> noWrap >> m_nColumnSpan >> m_nRowSpan;
        m_bNoWrap = noWrap != 0;
        // Whatever the stored cell shared, the loaded one has a background of its own.
        if (!m_bOwnsBackground) SetBackground(new CTableBackground, true);
    }
    m_pBackground->Serialize(ar);
}

DWORD CTableCellObject::GetScratchSize() const
{
    // Must agree with WriteScratch: 80 bytes for five pens of 16, 4 for the marker that a
    // background follows, the background itself, then 1 + 4 + 4 for no-wrap and the spans.
    return CTextObject::GetScratchSize() + 80 + 4 + (m_pBackground ? m_pBackground->GetScratchSize() : 0) + 1 + 4 + 4;
}

bool CTableCellObject::WriteScratch(DWORD dwRecord, DWORD& dwOffset)
{
    if (!WriteTextPart(*this, dwRecord, dwOffset)) return false;
    // The four pens, the fifth and whether a background follows.
    BYTE pens[sizeof m_pens + sizeof m_fifthPen + 4];
    const DWORD present = m_pBackground ? 1 : 0;
    std::memcpy(pens, m_pens, sizeof m_pens);
    std::memcpy(pens + sizeof m_pens, &m_fifthPen, sizeof m_fifthPen);
    std::memcpy(pens + sizeof m_pens + sizeof m_fifthPen, &present, 4);
    if (!TableScratch::Write(dwRecord, pens, sizeof pens, dwOffset)) return false;
    if (m_pBackground && !m_pBackground->WriteScratch(dwRecord, dwOffset)) return false;
    // No-wrap at offset 0, the column span at 1 and the row span at 5, copied as bytes because the
    // spans are not aligned in this buffer.
    BYTE tail[9] = {BYTE(m_bNoWrap ? 1 : 0)};
    std::memcpy(tail + 1, &m_nColumnSpan, 4);
    std::memcpy(tail + 5, &m_nRowSpan, 4);
    return TableScratch::Write(dwRecord, tail, sizeof tail, dwOffset);
}

void CTableCellObject::ReleaseScratch()
{
    // A shared background is only let go. The pointer is cleared in both cases, so the destructor
    // does not delete it a second time.
    if (m_pBackground && m_bOwnsBackground) delete m_pBackground;
    m_pBackground = nullptr;
}

bool CTableCellObject::SaveToScratch(DWORD& dwRecord, DWORD& dwOffset)
{
    bool bAllocated = false;
    const DWORD size = GetScratchSize();
    if (!TableScratch::Begin(dwRecord, size, dwOffset, bAllocated)) return false;
    TableScratch::WriteBatch batch(dwRecord, dwOffset);
    if (!WriteScratch(dwRecord, dwOffset) || !batch.Commit()) {
        TableScratch::Abandon(dwRecord, bAllocated);
        return false;
    }
    // The background is kept until the commit has succeeded, so a failed save leaves the cell
    // whole.
    ReleaseScratch();
    return true;
}

bool CTableCellObject::LoadFromScratch(DWORD dwRecord, DWORD& dwOffset)
{
    if (!TableScratch::IsReadable(dwRecord)) return false;
    TableScratch::ReadBatch batch(dwRecord, dwOffset);
    return ReadScratch(dwRecord, dwOffset);
}

CTableCellObject* CTableCellObject::ReadNewScratch(DWORD dwRecord, DWORD& dwOffset)
{
    // On failure the half-filled cell is deleted as a whole, so ReadScratch need not undo what it
    // has already set.
    auto* pCell = new CTableCellObject(Unfilled());
    if (pCell->ReadScratch(dwRecord, dwOffset)) return pCell;
    delete pCell;
    return nullptr;
}

bool CTableCellObject::ReadScratch(DWORD dwRecord, DWORD& dwOffset)
{
    if (!ReadTextPart(*this, dwRecord, dwOffset)) return false;
    BYTE pens[sizeof m_pens + sizeof m_fifthPen + 4];
    if (!TableScratch::Read(dwRecord, pens, sizeof pens, dwOffset)) return false;
    std::memcpy(m_pens, pens, sizeof m_pens);
    std::memcpy(&m_fifthPen, pens + sizeof m_pens, sizeof m_fifthPen);
    DWORD present = 0;
    std::memcpy(&present, pens + sizeof m_pens + sizeof m_fifthPen, 4);
    if (present == 0) {
        SetBackground(nullptr, true);
    } else {
        // Attached to the cell only when complete; until then it must be deleted here on failure.
        auto* pBackground = new CTableBackground;
        if (!pBackground->ReadScratch(dwRecord, dwOffset)) {
            delete pBackground;
            return false;
        }
        // The record does not tell whether the background was shared, so a shared one comes back
        // as the cell's own copy.
        SetBackground(pBackground, true);
    }
    BYTE tail[9];
    if (!TableScratch::Read(dwRecord, tail, sizeof tail, dwOffset)) return false;
    m_bNoWrap = tail[0] != 0;
    std::memcpy(&m_nColumnSpan, tail + 1, 4);
    std::memcpy(&m_nRowSpan, tail + 5, 4);
    return true;
}

CString CTableCellObject::CellTextOf(CString strText)
{
    const std::string& in = strText.str();
    if (!std::memchr(in.data(), '\r', in.size()) && !std::memchr(in.data(), '\n', in.size())) return strText;
    std::string out;
    out.reserve(in.size() + 8);
    for (size_t i = 0; i < in.size(); ++i) {
        const char ch = in[i];
        if (ch == '\r' || ch == '\n') {
            // The LF of a CR LF pair is skipped so that the pair counts once: CR LF LF becomes CR
            // LF CR LF, which keeps the blank line.
            if (ch == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
            out += "\r\n";
        } else {
            out += ch;
        }
    }
    return CString(out.c_str());
}
