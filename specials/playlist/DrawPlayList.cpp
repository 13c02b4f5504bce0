/*
 * Lays a playlist out as a table and saves, loads and copies it. The object owns its title record,
 * while the cells merely refer to that record's background, so the model is dropped before a
 * record is deleted on loading or destruction. BuildTable turns the record and the style into
 * rows, columns, widths and texts; loading, cloning and the first resource load put the record in
 * place and then call it. The cells are not stored: archive and XML hold the style, the record and
 * the frame, and the table is computed from them again.
 */
#include "specials/playlist/DrawPlayList.h"

#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"
#include "platform/user/WinUser.h"
#include "resources/Mat.h"
#include "specials/ListLimits.h"
#include "specials/playlist/CdTitleObject.h"
#include "specials/playlist/CdTrack.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "tables/model/TableRow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_SERIAL(CDrawPlayList, CDrawTable, 0)

namespace {

// A pen that draws nothing; it takes away the lines between cells that should look like one.
LOGPEN NullPen()
{
    LOGPEN pen;
    std::memset(&pen, 0, sizeof pen);
    pen.lopnStyle = PS_NULL;
    return pen;
}

CString NumberText(int n) { return CString((std::to_string(n) + ".").c_str()); }

// The widest single-line extent of the texts in the font, on the screen (a page unit a pixel).
int WidestText(const LOGFONT& lf, const std::vector<CString>& texts)
{
    if (texts.empty()) return 0;
    HDC dc = ::GetDC(nullptr);
    if (!dc) return 0;
    HFONT font = ::CreateFontIndirect(&lf);
    // Without a font nothing is selected and the texts are measured in the context's default font.
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    int widest = 0;
    for (const CString& s : texts) {
        SIZE size{0, 0};
        if (::GetTextExtentPoint32(dc, s.GetString(), s.GetLength(), &size)) widest = std::max(widest, (int)size.cx);
    }
    // A font still selected into a context must not be deleted, so the old one goes back first.
    if (old) ::SelectObject(dc, old);
    if (font) ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
    return widest;
}

} // namespace

CDrawPlayList::CDrawPlayList() { SetRotatable(false); }

CDrawPlayList::CDrawPlayList(const CRect& position, const int& nRows, const int& nColumns)
    : CDrawTable(position, nRows, nColumns)
{
    SetRotatable(false);
}

CDrawPlayList::~CDrawPlayList()
{
    // The cells share the record's background: the model goes first.
    SetTableModel(nullptr);
    delete m_pCdTitle;
}

// The caller owns the result. Cells laid out earlier still refer to its background, so it must
// outlive them or the table must be built again with another record.
CCdTitleObject* CDrawPlayList::DetachCdTitle()
{
    CCdTitleObject* p = m_pCdTitle;
    m_pCdTitle = nullptr;
    return p;
}

void CDrawPlayList::SetCdTitle(CCdTitleObject* pCdTitle)
{
    // Setting the record already held must not delete it and keep a dangling pointer.
    if (pCdTitle == m_pCdTitle) return;
    delete m_pCdTitle;
    m_pCdTitle = pCdTitle;
}

void CDrawPlayList::BuildTable()
{
    CDrawTable::BuildTable();
    CTableModel* model = GetTableModel();
    CCdTitleObject* rec = m_pCdTitle;
    if (!rec || !model) return;
    const bool titleRow = (m_dwStyle & kTitleRow) != 0, subtitleRow = (m_dwStyle & kSubtitleRow) != 0;
    const bool numbers = (m_dwStyle & kNumberColumn) != 0, times = (m_dwStyle & kTimeColumn) != 0;
    const int tracks = rec->GetTrackCount();
    // With both title rows, numbers and times (style 15), 12 tracks give 14 rows and 3 columns.
    const int rows = tracks + (titleRow ? 1 : 0) + (subtitleRow ? 1 : 0);
    const int columns = 1 + (numbers ? 1 : 0) + (times ? 1 : 0);
    // A model of the right size is reused; otherwise the cells are created anew, and a failure
    // there leaves the layout undone.
    if (model->GetRowCount() != rows || model->GetColumnCount() != columns || (int)model->GetRowList().size() != rows) {
        model->SetRowCount(rows);
        model->SetColumnCount(columns);
        if (!model->Create()) return;
    }
    // No rows would mean a division by zero for the row height.
    if (rows == 0) return;

    const CRect pos = NormalizedRect(m_position);
    // A position no page holds (a damaged paste) is not laid out: its sums would overflow.
    if (!IsPlausiblePosition(pos)) return;
    // Whole units only: a height of 100 over 14 rows gives 7 a row, and the rectangle is fitted to
    // the model's total at the end.
    const int rowHeight = pos.Height() / rows;
    const LOGFONT font = rec->GetFont();
    std::vector<CString> numberTexts, timeTexts;
    int n = 1;
    for (POSITION p = rec->GetHeadPosition(); p; ++n) {
        const CCdTrack* t = rec->GetNext(p);
        if (numbers) numberTexts.push_back(NumberText(n));
        if (times) timeTexts.push_back(t->GetLength());
    }
    const int numberWidth = numbers && tracks > 0 ? WidestText(font, numberTexts) + 10 : 0;
    const int timeWidth = times && tracks > 0 ? WidestText(font, timeTexts) + 10 : 0;
    // The title takes what the measured columns leave, so 300 with 25 and 40 gives 235, but at
    // least 10; a very narrow table can therefore grow.
    const int titleWidth = std::max(10, pos.Width() - numberWidth - timeWidth);
    int column = 0;
    if (numbers) model->SetColumnWidth(column++, numberWidth);
    // 0 or 1, depending on the number column; the time column follows directly after.
    const int titleColumn = column;
    model->SetColumnWidth(column++, titleWidth);
    if (times) model->SetColumnWidth(column, timeWidth);

    // Every cell, covered ones included, refers to the record's background and no other: a
    // reused cell never keeps the background of a record that has since been deleted.
    const LOGPEN border = rec->GetBorder(), none = NullPen();
    for (int r = 0; r < rows; ++r) {
        model->SetRowHeight(r, rowHeight);
        for (int c = 0; c < columns; ++c) {
            CTableCellObject* cell = model->GetCell(r, c);
            if (!cell) continue;
            cell->SetBackground(rec->GetBackground(), false);
            for (int side = 1; side <= 4; ++side) cell->SetBorderPen(side, border);
            cell->SetLogFont(&font);
            cell->SetFillColor(rec->GetTextColor());
            cell->SetVAlign(rec->GetVAlign());
            cell->SetTextEffect((DWORD)rec->GetEffect());
            cell->SetHAlign(rec->GetHAlign());
            // A reused cell may still carry the span, wrapping or text of an earlier style, so
            // these are reset before the rows are filled.
            cell->SetColumnSpan(1);
            cell->SetNoWrap(false);
            cell->SetText(CString());
        }
    }
    int row = 0;
    if (titleRow) {
        if (CTableCellObject* cell = model->GetCell(row, 0)) {
            cell->SetColumnSpan(columns);
            cell->SetHAlign(0);
            cell->SetNoWrap(true);
            cell->SetText(rec->GetTitle());
            cell->SetBorderPen(CTableCellObject::kRight, none);
        }
        ++row;
    }
    // This row is not merged: its cells lose the borders between them instead. With three columns
    // the first loses its right line, the middle both, the last its left.
    if (subtitleRow) {
        for (int c = 0; c < columns; ++c) {
            CTableCellObject* cell = model->GetCell(row, c);
            if (!cell) continue;
            cell->SetHAlign(0);
            if (c == 0) {
                cell->SetNoWrap(true);
                cell->SetText(rec->GetSubtitle());
                cell->SetBorderPen(CTableCellObject::kRight, none);
            }
            if (c == columns - 1 && c != 0) cell->SetBorderPen(CTableCellObject::kLeft, none);
            if (c != 0 && c != columns - 1) {
                cell->SetBorderPen(CTableCellObject::kLeft, none);
                cell->SetBorderPen(CTableCellObject::kRight, none);
            }
        }
        ++row;
    }
    n = 1;
    for (POSITION p = rec->GetHeadPosition(); p; ++n, ++row) {
        const CCdTrack* t = rec->GetNext(p);
        if (numbers)
            if (CTableCellObject* cell = model->GetCell(row, 0)) cell->SetText(NumberText(n));
        if (CTableCellObject* cell = model->GetCell(row, titleColumn)) {
            CString text;
            // Type 0 shows the title alone; type 1 shows "artist - title", or the title alone
            // without an artist; other types leave the cell empty.
            if (rec->GetType() == 0)
                text = t->GetTitle();
            else if (rec->GetType() == 1)
                text = t->GetArtist().IsEmpty() ? t->GetTitle() : t->GetArtist() + " - " + t->GetTitle();
            cell->SetText(text);
        }
        if (times)
            if (CTableCellObject* cell = model->GetCell(row, titleColumn + 1)) cell->SetText(t->GetLength());
    }
    // Every cell shares the record's background: a picture is prepared again once, for the new
    // sizes.
    if (rec->GetBackground()->GetType() == 1) rec->GetBackground()->SetDirty(true);
    PrepareBackgrounds(false);
    const CRect fitted(pos.left, pos.top, pos.left + model->GetTotalColumnWidth(),
                       pos.top + model->GetTotalRowHeight());
    // Skipped when nothing changed; otherwise the top left corner stays and the right and bottom
    // edges move.
    if (fitted != m_position) SetPosition(fitted);
}

void CDrawPlayList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        CDrawObj::Serialize(ar);
        ar << m_dwStyle << (BYTE)(m_pCdTitle ? 1 : 0);
        if (m_pCdTitle) m_pCdTitle->Serialize(ar);
        SerializeFrame(ar);
        return;
    }
    // The cells may share the old record's background: they are laid out again below.
    SetTableModel(new CTableModel);
    SetCdTitle(nullptr);
    CDrawObj::Serialize(ar);
    BYTE hasRecord = 0;
    ar >> m_dwStyle >> hasRecord;
    if (hasRecord) {
        auto* rec = new CCdTitleObject;
        // Attached before reading, so the object already owns it should the read throw.
        SetCdTitle(rec);
        rec->Serialize(ar);
    }
    SerializeFrame(ar);
    BuildTable();
}

CDrawObj* CDrawPlayList::Clone()
{
    // Without a record there is no copy, and the property sheet then does not open.
    if (!m_pCdTitle) return nullptr;
    auto* p = new CDrawPlayList;
    p->SetPosition(m_position);
    p->SetAngle(m_nAngle);
    p->m_dwStyle = m_dwStyle;
    if (CMat* mat = GetFrame()) p->SetMat(static_cast<CMat*>(mat->Clone()));
    p->SetCdTitle(m_pCdTitle->Clone());
    // BuildTable reads position, style and record, so all three have to be set by now.
    p->BuildTable();
    return p;
}

IXMLElement* CDrawPlayList::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "playlist");
    XmlSetAttribute(obj, "style", std::to_string((int)m_dwStyle).c_str());
    if (m_pCdTitle)
        if (XmlElementRef rec{m_pCdTitle->WriteXml(pDoc)}) XmlAddChild(obj, rec, -1);
    WriteFrameXml(pDoc, obj, nullptr);
    return obj;
}

void CDrawPlayList::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    int style = (int)m_dwStyle;
    // When the attribute cannot be read the current style stays; it must be settled before
    // BuildTable runs below.
    if (XmlGetIntAttribute(pElement, "style", style)) m_dwStyle = (DWORD)style;
    if (XmlElementRef child = XmlFindChild(pElement, "cdtitleobject")) {
        // A fresh model first, since the old cells refer to the record that SetCdTitle deletes.
        SetTableModel(new CTableModel);
        auto* rec = new CCdTitleObject;
        SetCdTitle(rec);
        rec->ReadXml(child);
        BuildTable();
    }
    if (XmlElementRef props = XmlFindChild(pElement, "properties")) ReadFrameXml(props);
}

bool CDrawPlayList::LoadResources()
{
    LoadFrame();
    // The frame is loaded either way; only a playlist without a record gets an empty one and is
    // laid out here.
    if (m_pCdTitle) return true;
    if (!CDrawTable::LoadResources()) return false;
    SetCdTitle(new CCdTitleObject);
    BuildTable();
    return true;
}

bool CDrawPlayList::ContainsText(CStringList& texts) { return m_pCdTitle && m_pCdTitle->ContainsText(texts); }
