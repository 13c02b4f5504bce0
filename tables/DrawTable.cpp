/*
 * Holds a table object of a page, made of a cell model, a background and an optional mat, and
 * turns it into screen, scaled and printed output, archive data and XML. For drawing, GetTableArea
 * finds the space inside the mat, WalkCells adds up line sizes into cell rectangles and moves each
 * about the area's centre, and RenderCell draws text and borders for all three outputs. Angles are
 * in tenths of a degree. Picture backgrounds and the mat are prepared for one size and angle, so a
 * change of either calls for PrepareBackgrounds and FitMat. The table owns model, background and
 * mat and deletes them when they are replaced.
 */
#include "tables/DrawTable.h"

#include "core/Base64.h"
#include "core/RectFunctions.h"
#include "core/XmlHelpers.h"
#include "drawing/ResourceRefXml.h"
#include "core/RotationGeometry.h"
#include "platform/base/CrtRandom.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"
#include "platform/user/WinUser.h"
#include "plugins/common/PictureInfo.h"
#include "print/PrintManager.h"
#include "project/XmlProject.h"
#include "resources/ArchiveVersion.h"
#include "resources/Mat.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableLimits.h"
#include "tables/model/TableModel.h"
#include "tables/model/TableRow.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_SERIAL(CDrawTable, CDrawObj, 0)

namespace {

constexpr double kPi = 3.1415926535;

// Rounds halves up from zero upward: 2.5 gives 3. The cast truncates towards zero, so -2.7 gives
// -2.
int Rnd(double v) { return int(v + 0.5); }

// The DC's clip region is kept, the new region intersected into it, and the kept one selected
// again when the guard ends (no clipping when there was none).
class ClipGuard
{
public:
    // The region passed in stays the caller's: GDI combines a copy of it into the clip. It must be
    // in device units, as clip regions are. A null region adds no limit, and the guard then just
    // restores the clip.
    ClipGuard(HDC hdc, HRGN add) : m_hdc(hdc), m_saved(::CreateRectRgn(0, 0, 0, 0))
    {
        // GetClipRgn copies into a region that must exist already, and returns 1 when the DC has a
        // clip region, 0 when it has none.
        m_bHad = m_saved && ::GetClipRgn(hdc, m_saved) == 1;
        if (!m_bHad) ::SelectClipRgn(hdc, nullptr);
        if (add) ::ExtSelectClipRgn(hdc, add, RGN_AND);
    }
    ~ClipGuard()
    {
        ::SelectClipRgn(m_hdc, m_bHad ? m_saved : nullptr);
        // The DC works on its own copy of a selected clip region, so the handle can go once it has
        // been selected again.
        if (m_saved) ::DeleteObject(m_saved);
    }
    // A copied guard would delete the same region handle a second time.
    ClipGuard(const ClipGuard&) = delete;
    ClipGuard& operator=(const ClipGuard&) = delete;

private:
    HDC m_hdc;
    HRGN m_saved;
    bool m_bHad = false;
};

// A point turned about c by a (radians), distance and results truncated. Worked in doubles: the
// distance of two ints can exceed an int, and cells far out on a damaged table turn to places
// beyond the coordinate range, which stay at its edge.
POINT TurnPoint(POINT p, POINT c, double a)
{
    // The point is split into distance and direction from c, and a is added to the direction.
    // Since y grows downwards, a positive a turns clockwise on the screen. A point 10 to the right
    // of c, turned by the value for 900 tenths (about -1.57), ends 10 above c.
    const double dx = double(p.x) - c.x, dy = double(p.y) - c.y;
    const double r = std::trunc(std::sqrt(dx * dx + dy * dy));
    const double t = std::atan2(dy, dx);
    return POINT{TruncToInt(c.x + std::trunc(r * std::cos(a + t))), TruncToInt(c.y + std::trunc(r * std::sin(a + t)))};
}

// The integer division drops the tenths, so 455 turns by 45 degrees. The minus sign makes positive
// angles run anticlockwise with y growing downwards, which is the direction of a font's
// escapement.
double WholeDegreesRadians(int nAngle) { return -(nAngle / 10) * kPi / 180.0; }

// Rescales the sizes to the target sum, at least 10 each; the remainder goes one unit at a time to
// sizes picked by the C run-time generator.
void RescaleSizes(std::vector<int>& sizes, int nTarget, bool bRound)
{
    long long total = 0;
    for (int s : sizes) total += s;
    // With the total already right, the sizes stay exactly as they are and no random numbers are
    // drawn.
    if (sizes.empty() || total == nTarget) return;
    long long sum = 0;
    for (int& s : sizes) {
        // Each line keeps its share of the total; when all lines are zero they share the target
        // equally. Truncated, 33, 33 and 34 scaled to 50 become 16, 16 and 17, which leaves one
        // unit for the loop below.
        const double exact = total > 0 ? double(nTarget) * (double(s) / double(total)) : double(nTarget) / sizes.size();
        s = std::max(10, bRound ? Rnd(exact) : int(exact));
        sum += s;
    }
    // A target of zero leaves the lines at their minimum of 10.
    if (nTarget == 0) return;
    // Lines never go below one unit while the remainder is taken from them.
    long long room = 0;
    for (int s : sizes) room += s - 1;
    long long d = nTarget - sum;
    // Without this cap the loop below could not end once each line is down to one unit. Three
    // lines at 10 with a target of 2 need -28 but have room for 27, so they end at 1 each and add
    // up to 3.
    if (d < 0 && -d > room) d = -room;
    const int n = int(sizes.size());
    while (d != 0) {
        int& s = sizes[size_t(CrtRand() % n)];
        if (d > 0) {
            ++s;
            --d;
        } else if (s > 1) {
            --s;
            ++d;
        }
    }
}

std::string Num(long long n) { return std::to_string(n); }

void WriteBackgroundXml(IXMLDocument* pDoc, IXMLElement* pParent, const CTableBackground* pBackground)
{
    if (!pBackground) return;
    XmlElementRef e(XmlCreateElement(pDoc, 0, "background"));
    if (!e) return;
    // Type 0 adds the colour and type 1 the file path and tiling; another type is stored as its
    // number alone. The colour is written as a signed int, so one with its top bit set appears
    // negative, and the reader's cast gives the same bits back.
    XmlSetAttribute(e, "type", Num(pBackground->GetType()).c_str());
    if (pBackground->GetType() == 0) XmlSetAttribute(e, "color", Num(int(pBackground->GetColor())).c_str());
    if (pBackground->GetType() == 1) {
        XmlSetAttribute(e, "filepath", pBackground->GetFilePath());
        XmlSetBoolAttribute(e, "tile_h", pBackground->GetTileHorizontal());
        XmlSetBoolAttribute(e, "tile_v", pBackground->GetTileVertical());
    }
    XmlAddChild(pParent, e, -1);
}

// A background record from its element (null when there is none); a picture is loaded later.
CTableBackground* ReadBackgroundXml(IXMLElement* pParent)
{
    // The new record belongs to the caller. Attributes that are missing leave the constructor's
    // values, apart from the type, which then becomes 0.
    XmlElementRef e = XmlFindChild(pParent, "background");
    if (!e) return nullptr;
    auto* bg = new CTableBackground;
    bg->SetType(XmlIntAttribute(e, "type", 0));
    int color = 0;
    if (XmlGetIntAttribute(e, "color", color)) bg->SetColor(COLORREF(color));
    CString path;
    if (XmlGetStringAttribute(e, "filepath", path)) bg->SetFilePath(path);
    bool tile = false;
    if (XmlGetBoolAttribute(e, "tile_h", tile)) bg->SetTileHorizontal(tile);
    tile = false;
    if (XmlGetBoolAttribute(e, "tile_v", tile)) bg->SetTileVertical(tile);
    // The path has to be in the record before the picture is loaded.
    if (bg->GetType() == 1) bg->LoadPicture();
    return bg;
}

bool SameFont(const LOGFONT& a, const LOGFONT& b)
{
    // Comparing the raw structures would also compare the bytes behind the end of the face name,
    // which can differ between equal fonts.
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
           CTextInfo::GetFaceName(a) == CTextInfo::GetFaceName(b);
}

bool SamePen(const LOGPEN& a, const LOGPEN& b)
{
    // GDI uses just the x part of the width, so y is left out.
    return a.lopnStyle == b.lopnStyle && a.lopnWidth.x == b.lopnWidth.x && a.lopnColor == b.lopnColor;
}

// A cell's element holds its text and what differs from a new cell, which is what the reader
// starts from: format, font, pens, background, no-wrap flag and span. Large tables thus cost
// little more than their texts.
void WriteCellXml(IXMLDocument* pDoc, IXMLElement* e, const CTableCellObject& cell, const CTableCellObject& fresh)
{
    const std::string& text = cell.Text().str();
    if (cell.NeedsEncoding()) {
        CString encoded;
        // A movable block has an address while it is locked, so each access sits between lock and
        // unlock. The encoder returns a second block and its length in n; the text is copied out
        // before both blocks are freed.
        if (HGLOBAL src = GlobalAlloc(GMEM_MOVEABLE, text.size())) {
            std::memcpy(GlobalLock(src), text.data(), text.size());
            GlobalUnlock(src);
            DWORD n = 0;
            if (HGLOBAL out = Base64EncodeGlobal(src, DWORD(text.size()), &n, 76)) {
                encoded = CString(std::string(static_cast<const char*>(GlobalLock(out)), n));
                GlobalUnlock(out);
                GlobalFree(out);
            }
            GlobalFree(src);
        }
        XmlSetAttribute(e, "encoding", "base64");
        XmlSetAttribute(e, "text", encoded);
    } else {
        XmlSetAttribute(e, "text", cell.Text());
    }
    // Leaves out what equals a new cell, since the reader starts from one. The defaults of
    // CTableCellObject are thereby part of the file format: changing one would change how cells in
    // existing files are read.
    auto setIf = [&](const char* name, long long value, long long given) {
        if (value != given) XmlSetAttribute(e, name, Num(value).c_str());
    };
    setIf("h_align", cell.GetHAlign(), fresh.GetHAlign());
    setIf("v_align", cell.GetVAlign(), fresh.GetVAlign());
    setIf("text_effect", int(cell.GetTextEffect()), int(fresh.GetTextEffect()));
    setIf("fill_color", int(cell.GetFillColor()), int(fresh.GetFillColor()));
    setIf("outline_color", int(cell.GetOutlineColor()), int(fresh.GetOutlineColor()));
    // The font: its face and the fields that differ (the reader keeps the others).
    const LOGFONT& lf = *cell.GetLogFont();
    const LOGFONT& given = *fresh.GetLogFont();
    // The face name goes out whenever a font element is written, even if just the height differs,
    // while the numeric fields are written one by one where they differ.
    if (!SameFont(lf, given))
        if (XmlElementRef font{XmlCreateElement(pDoc, 0, "font")}) {
            XmlSetAttribute(font, "lfFaceName", CTextInfo::GetFaceName(lf));
            auto field = [&](const char* name, long long value, long long other) {
                if (value != other) XmlSetAttribute(font, name, Num(value).c_str());
            };
            field("lfCharSet", lf.lfCharSet, given.lfCharSet);
            field("lfClipPrecision", lf.lfClipPrecision, given.lfClipPrecision);
            field("lfEscapement", lf.lfEscapement, given.lfEscapement);
            field("lfHeight", lf.lfHeight, given.lfHeight);
            field("lfItalic", lf.lfItalic, given.lfItalic);
            field("lfOrientation", lf.lfOrientation, given.lfOrientation);
            field("lfOutPrecision", lf.lfOutPrecision, given.lfOutPrecision);
            field("lfPitchAndFamily", lf.lfPitchAndFamily, given.lfPitchAndFamily);
            field("lfQuality", lf.lfQuality, given.lfQuality);
            field("lfStrikeOut", lf.lfStrikeOut, given.lfStrikeOut);
            field("lfUnderline", lf.lfUnderline, given.lfUnderline);
            field("lfWeight", lf.lfWeight, given.lfWeight);
            field("lfWidth", lf.lfWidth, given.lfWidth);
            XmlAddChild(e, font, -1);
        }
    if (cell.GetNoWrap()) XmlSetBoolAttribute(e, "nowrap", TRUE);
    // The reader takes a missing span as 1, so that is the value to leave out.
    setIf("span", cell.GetColumnSpan(), 1);
    // Sides count 1 to 4 as left, top, right and bottom, the order in which DrawCellBorders draws
    // them.
    for (int side = 1; side <= 4; ++side) {
        const LOGPEN pen = cell.GetBorderPen(side);
        if (SamePen(pen, fresh.GetBorderPen(side))) continue;
        if (XmlElementRef pe{XmlCreateElement(pDoc, 0, "pen")}) {
            XmlSetAttribute(pe, "side", Num(side).c_str());
            XmlSetAttribute(pe, "style", Num(int(pen.lopnStyle)).c_str());
            XmlSetAttribute(pe, "width", Num(pen.lopnWidth.x).c_str());
            XmlSetAttribute(pe, "color", Num(int(pen.lopnColor)).c_str());
            XmlAddChild(e, pe, -1);
        }
    }
    const CTableBackground* bg = cell.GetBackground();
    // A plain background is compared with a new cell's colour; a picture is written in any case.
    if (bg && (bg->GetType() != 0 || bg->GetColor() != fresh.GetBackground()->GetColor()))
        WriteBackgroundXml(pDoc, e, bg);
}

bool PrintTableObject(CDrawObj* pObj, CDC* pDC, const CRect* pRect, int nOffX, int nOffY, float fScaleX, float fScaleY,
                      const CRect& clip, int nOverfill)
{
    // False tells the caller that the object is no table and that nothing was drawn.
    auto* table = dynamic_cast<CDrawTable*>(pObj);
    if (!table) return false;
    table->PrintTable(pDC, pRect, nOffX, nOffY, fScaleX, fScaleY, clip, nOverfill);
    return true;
}

// The print manager's object pass reaches the tables through this.
const bool g_bTablePrinterSet = (CPrintManager::SetTablePrinter(PrintTableObject), true);

bool TableNeedsPicture(const CDrawObj* pObj)
{
    auto* table = dynamic_cast<const CDrawTable*>(pObj);
    return table && table->HasVisibleBackground();
}

// Printing renders the tables whose backgrounds show into the page picture.
const bool g_bTablePictureTestSet = (CXmlProject::SetTablePictureTest(TableNeedsPicture), true);

// The LOGFONT is taken by value, so the caller's font keeps its escapement. The caller deletes the
// returned font, which is null when GDI cannot create it.
HFONT MakeFont(LOGFONT lf, int nEscapement)
{
    lf.lfEscapement = nEscapement;
    return ::CreateFontIndirect(&lf);
}

} // namespace

// Even an empty table gets a model: Clone copies into it, and Serialize does nothing without one.
CDrawTable::CDrawTable() : m_pBackground(new CTableBackground), m_pModel(new CTableModel(0, 0)) { m_pModel->Create(); }

CDrawTable::CDrawTable(const CRect& position)
    : CDrawObj(position), m_pBackground(new CTableBackground), m_pModel(new CTableModel(0, 0))
{
    m_pModel->Create();
}

CDrawTable::CDrawTable(const CRect& position, const int& nRows, const int& nColumns)
    : CDrawObj(position), m_pBackground(new CTableBackground), m_pModel(new CTableModel(nRows, nColumns))
{
    m_pModel->Create();
}

CDrawTable::~CDrawTable() { DeleteContents(); }

// The pointers are cleared after deletion, so a second call finds nothing left to delete.
void CDrawTable::DeleteContents()
{
    delete m_pModel;
    m_pModel = nullptr;
    delete m_pBackground;
    m_pBackground = nullptr;
    delete m_pMat;
    m_pMat = nullptr;
}

// ---- members -----------------------------------------------------------------------------------

CTableModel* CDrawTable::DetachTableModel()
{
    // The caller now owns the model. Until SetTableModel supplies another, the row and column
    // operations return false and drawing finds no cells.
    CTableModel* p = m_pModel;
    m_pModel = nullptr;
    return p;
}

void CDrawTable::SetTableModel(CTableModel* pModel)
{
    // Setting the model already held must not delete it. Picture backgrounds in the new model are
    // not rendered here; that takes a call of PrepareBackgrounds.
    if (pModel == m_pModel) return;
    delete m_pModel;
    m_pModel = pModel;
}

void CDrawTable::SetBackground(CTableBackground* pBackground)
{
    // Null is allowed and leaves the table without a background.
    if (pBackground == m_pBackground) return;
    delete m_pBackground;
    m_pBackground = pBackground;
}

CMat* CDrawTable::DetachMat()
{
    CMat* p = m_pMat;
    m_pMat = nullptr;
    return p;
}

void CDrawTable::SetMat(CMat* pMat)
{
    // Passing the present mat again keeps it and just fits it anew.
    if (pMat != m_pMat) delete m_pMat;
    m_pMat = pMat;
    if (m_pMat) FitMat();
}

void CDrawTable::DeleteFrame()
{
    delete m_pMat;
    m_pMat = nullptr;
}

void CDrawTable::FitMat()
{
    // The mat is fitted to the whole object rectangle, not to the table area inside it, and with
    // the present angle. Position and angle therefore have to be up to date before this call.
    if (m_pMat) m_pMat->PrepareScaled(NormalizedRect(m_position), m_nAngle);
}

bool CDrawTable::GetRowCount(int* pCount) const
{
    // On false the caller's variable is left as it was.
    if (!m_pModel || !pCount) return false;
    *pCount = m_pModel->GetRowCount();
    return true;
}

bool CDrawTable::GetColumnCount(int* pCount) const
{
    if (!m_pModel || !pCount) return false;
    *pCount = m_pModel->GetColumnCount();
    return true;
}

bool CDrawTable::CanAddRow() const
{
    // The long long constant makes the sum 64 bits wide, so even a count of INT_MAX can be raised
    // by one and compared with the limits.
    return m_pModel && TableLimits::Fits(m_pModel->GetRowCount() + 1LL, m_pModel->GetColumnCount());
}

bool CDrawTable::CanAddColumn() const
{
    return m_pModel && TableLimits::Fits(m_pModel->GetRowCount(), m_pModel->GetColumnCount() + 1LL);
}

bool CDrawTable::InsertRow(int nIndex, const CTableRow* pTemplate)
{
    // The size limit is tested first, so the model is not asked to grow beyond it.
    return CanAddRow() && m_pModel->InsertRow(nIndex, pTemplate);
}

bool CDrawTable::AppendRow(const CTableRow* pTemplate) { return CanAddRow() && m_pModel->AppendRow(pTemplate); }
bool CDrawTable::DeleteRow(int nIndex) { return m_pModel && m_pModel->RemoveRow(nIndex); }
bool CDrawTable::InsertColumn(int nIndex) { return CanAddColumn() && m_pModel->InsertColumn(nIndex); }
bool CDrawTable::AppendColumn() { return CanAddColumn() && m_pModel->AppendColumn(); }
bool CDrawTable::DeleteColumn(int nIndex) { return m_pModel && m_pModel->RemoveColumn(nIndex); }

bool CDrawTable::SetRowHeight(int nRow, const int& nHeight)
{
    if (!m_pModel) return false;
    const bool ok = m_pModel->SetRowHeight(nRow, nHeight);
    // Pictures prepared for the old height no longer fit. Those of this row are marked dirty, and
    // PrepareBackgrounds without force then renders what is marked, not the pictures of the entire
    // table.
    for (int c = 0; c < m_pModel->GetColumnCount(); ++c)
        if (CTableCellObject* cell = m_pModel->GetCell(nRow, c))
            if (CTableBackground* bg = cell->GetBackground(); bg && bg->GetType() == 1) bg->SetDirty(true);
    PrepareBackgrounds(false);
    return ok;
}

bool CDrawTable::GetRowHeight(int nRow, int* pHeight) const
{
    return m_pModel && m_pModel->GetRowHeight(nRow, pHeight);
}

bool CDrawTable::SetColumnWidth(int nColumn, const int& nWidth)
{
    if (!m_pModel) return false;
    const bool ok = m_pModel->SetColumnWidth(nColumn, nWidth);
    // As with a row height, the pictures in the changed column are marked and then rendered again.
    for (int r = 0; r < int(m_pModel->GetRowList().size()); ++r)
        if (CTableCellObject* cell = m_pModel->GetCell(r, nColumn))
            if (CTableBackground* bg = cell->GetBackground(); bg && bg->GetType() == 1) bg->SetDirty(true);
    PrepareBackgrounds(false);
    return ok;
}

bool CDrawTable::GetColumnWidth(int nColumn, int* pWidth) const
{
    return m_pModel && m_pModel->GetColumnWidth(nColumn, pWidth);
}

// ---- layout --------------------------------------------------------------------------------------

CRect CDrawTable::GetTableArea() const { return GetTableArea(NormalizedRect(m_position)); }

CRect CDrawTable::GetTableArea(const CRect& rect) const
{
    // Scales the mat's opening from frame units to the rectangle, starting one unit early so that
    // the table reaches under the mat's edge. With a rectangle 400 wide, a frame 200 wide and an
    // opening at 20 that is 160 wide, the scale is 2: the left edge moves by 19 * 2 = 38 and the
    // width is 161 * 2 = 322. Without a loaded mat the whole rectangle is the table area.
    CRect area = rect;
    if (!m_pMat || !m_pMat->IsLoaded()) return area;
    const int fw = m_pMat->GetFrameWidth(), fh = m_pMat->GetFrameHeight();
    if (fw <= 0 || fh <= 0) return area;
    const float sx = float(area.Width()) / float(fw), sy = float(area.Height()) / float(fh);
    const int il = m_pMat->GetInnerLeft(), it = m_pMat->GetInnerTop();
    area.left += il > 1 ? int((il - 1) * sx) : int(il * sx);
    area.right = area.left + int((m_pMat->GetInnerWidth() + 1) * sx);
    area.top += it > 1 ? int((it - 1) * sy) : int(it * sy);
    area.bottom = area.top + int((m_pMat->GetInnerHeight() + 1) * sy);
    return area;
}

CRect CDrawTable::TurnCellRect(const CRect& area, const CRect& cell, int nAngle)
{
    // Moves the cell without turning its shape: the centre goes round the area's centre and the
    // rectangle keeps its size. Code that draws a cell turns its content about the cell's own
    // centre afterwards. In an area of 0 to 100 both ways, a cell at (0,0)-(20,20) turned by 900
    // has its centre go from (10,10) to (11,89), one unit off through truncation, and comes back
    // as (1,79)-(21,99).
    if (nAngle == 0) return cell;
    const POINT c{Rnd(area.left + area.Width() / 2.0), Rnd(area.top + area.Height() / 2.0)};
    const POINT p{Rnd(cell.left + cell.Width() / 2.0), Rnd(cell.top + cell.Height() / 2.0)};
    const POINT q = TurnPoint(p, c, WholeDegreesRadians(nAngle));
    const double dx = double(q.x) - p.x, dy = double(q.y) - p.y;
    return CRect(TruncToInt(cell.left + dx), TruncToInt(cell.top + dy), TruncToInt(cell.right + dx),
                 TruncToInt(cell.bottom + dy));
}

// Visits the cells row by row and hands f each cell with its moved rectangle. The height and width
// functions convert model sizes to output sizes, so one walk serves preparation, screen, scaled
// drawing and printer. With bSpans a cell takes the width of its span and the columns it covers
// are passed over; without it each column's own cell is visited. The counts are read before the
// loops, so f must not add or remove lines.
template <class Height, class Width, class F>
void CDrawTable::WalkCells(const CRect& area, Height height, Width width, bool bSpans, F f,
                           const CRect* pVisible) const
{
    if (!m_pModel) return;
    // Sizes from a damaged file can add up beyond the coordinate range: the walk ends there.
    auto fits = [](long long v) { return v >= INT_MIN && v <= INT_MAX; };
    // With a visible area only the cells that show are visited: an upright table passes over the
    // rows outside it at once. A no-wrap text may run on beyond its cell, so such a cell counts
    // when its row shows.
    auto shows = [&](const CTableCellObject* cell, const CRect& rect) {
        if (!pVisible) return true;
        const CRect b = GetRotatedBounds(rect);
        const bool rows = b.bottom > pVisible->top && b.top < pVisible->bottom;
        if (cell->GetNoWrap() && m_nAngle == 0) return rows;
        return rows && b.right > pVisible->left && b.left < pVisible->right;
    };
    // The sums are 64 bits wide, so that they can be tested before they are cast to int
    // coordinates.
    long long y = area.top;
    const int rows = int(m_pModel->GetRowList().size()), columns = m_pModel->GetColumnCount();
    for (int r = 0; r < rows; ++r) {
        int h = 0;
        if (!m_pModel->GetRowHeight(r, &h)) continue;
        h = height(h);
        if (!fits(y + h)) return;
        // Turned rows can lie anywhere, so this shortcut is for upright tables. Touching does not
        // count as visible: a row from 100 to 120 is skipped when the visible area begins at 120.
        // The height is still added, or later rows would move up.
        if (pVisible && m_nAngle == 0 && h >= 0 && (y + h <= pVisible->top || y >= pVisible->bottom)) {
            y += h;
            continue;
        }
        long long x = area.left;
        for (int c = 0; c < columns;) {
            CTableCellObject* cell = m_pModel->GetCell(r, c);
            int w = 0, step = 1;
            if (bSpans && cell) {
                // A span reaching past the last column is cut to the columns left: in 5 columns, a
                // span of 4 at column 3 becomes 2. The step is at least 1, so the loop moves on.
                step = std::clamp(cell->GetColumnSpan(), 1, columns - c);
                if (!m_pModel->GetCellSpanWidth(r, c, &w)) {
                    c += step;
                    continue;
                }
            } else if (!m_pModel->GetColumnWidth(c, &w)) {
                ++c;
                continue;
            }
            w = width(w);
            // Just this row ends here; the next one starts again at the left edge.
            if (!fits(x + w)) break;
            if (cell) {
                const CRect rect = TurnCellRect(area, CRect(int(x), int(y), int(x + w), int(y + h)), m_nAngle);
                if (shows(cell, rect)) f(cell, rect);
            }
            // Positions are sums of sizes already rounded, so neighbouring cells share an edge and
            // no gaps open at odd scales.
            x += w;
            c += step;
        }
        y += h;
    }
}

// Builds the outline of the rectangle turned about its own centre; the caller deletes the region.
// The angle a lies between the vertical and the diagonal, 450 for a square, and the four values of
// t lead to the upper left, upper right, lower right and lower left corners, so the polygon runs
// round without crossing itself. A rectangle without height takes 900 and avoids the division by
// zero.
HRGN CDrawTable::CreateAreaRegion(CDC* pDC, const CRect& rect, bool bToDevice) const
{
    const double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
    const double hw = rect.Width() / 2.0, hh = rect.Height() / 2.0;
    const double radius = std::sqrt(hw * hw + hh * hh);
    const double a = hh != 0 ? std::atan(hw / hh) * 1800 / kPi : 900.0;
    const double t[4] = {1800 + a + m_nAngle, 1800 - a + m_nAngle, a + m_nAngle, 3600 - a + m_nAngle};
    POINT pts[5];
    for (int k = 0; k < 4; ++k)
        pts[k] = POINT{int(std::sin(t[k] * kPi / 1800) * radius + cx + 0.5),
                       int(std::cos(t[k] * kPi / 1800) * radius + cy + 0.5)};
    pts[4] = pts[0];
    // Clip regions are in device units, so logical corners are converted first; the printer calls
    // pass false and use their coordinates as they are. A mapping mode can reverse an axis, which
    // the minimum and maximum below put in order again.
    if (bToDevice && pDC) ::LPtoDP(pDC->GetSafeHdc(), pts, 5);
    // Upright, the polygon is its rectangle, which a rectangle region holds at far less cost.
    if (m_nAngle == 0)
        return ::CreateRectRgn(std::min(pts[0].x, pts[2].x), std::min(pts[0].y, pts[2].y), std::max(pts[0].x, pts[2].x),
                               std::max(pts[0].y, pts[2].y));
    return ::CreatePolygonRgn(pts, 5, ALTERNATE);
}

CRect CDrawTable::GetRotatedBounds(const CRect& rect) const
{
    if (m_nAngle == 0) return rect;
    return CRect(RotatedBoundingRect(rect, m_nAngle));
}

void CDrawTable::PrepareBackgrounds(bool bForce)
{
    // Renders picture backgrounds for their present rectangles and angle. Without force just the
    // dirty ones are done, which suits a changed line; a new angle or a newly read model concerns
    // all pictures and needs force. An empty table area leaves the pictures as they were.
    if (!m_pModel) return;
    const CRect area = GetTableArea();
    if (area.IsRectEmpty()) return;
    auto prepare = [&](CTableBackground* bg, const CRect& rect) {
        if (bg && bg->GetType() == 1 && (bg->IsDirty() || bForce) && bg->GetPicture()) bg->Render(rect, m_nAngle);
    };
    prepare(m_pBackground, area);
    // Spans are off here, so cells covered by a span are visited too, and each picture is rendered
    // at its own column's width.
    WalkCells(
        area, [](int h) { return h; }, [](int w) { return w; }, false,
        [&](CTableCellObject* cell, const CRect& rect) { prepare(cell->GetBackground(), rect); });
}

bool CDrawTable::HasVisibleBackground() const
{
    // Tells whether the backgrounds would show on white paper: white and colours marked as absent
    // do not count. The table's own picture counts by its type alone, a cell's picture when it is
    // loaded.
    if (!m_pModel) return false;
    if (m_pBackground) {
        const COLORREF c = m_pBackground->GetColor();
        if (m_pBackground->GetType() == 1 || (m_pBackground->GetType() == 0 && (c >> 24) == 0 && c != 0xFFFFFF))
            return true;
    }
    for (int r = 0; r < int(m_pModel->GetRowList().size()); ++r) {
        for (int c = 0; c < m_pModel->GetColumnCount(); ++c) {
            const CTableCellObject* cell = m_pModel->GetCell(r, c);
            const CTableBackground* bg = cell ? cell->GetBackground() : nullptr;
            if (!bg) continue;
            if (bg->GetType() == 1 && bg->GetPicture()) return true;
            if (bg->GetType() == 0 && bg->GetColor() != CTableBackground::kNoColor && bg->GetColor() != 0xFFFFFF)
                return true;
        }
    }
    return false;
}

// ---- object operations ------------------------------------------------------------------------

bool CDrawTable::SetAngle(int nAngle)
{
    // Both steps below depend on the angle, so they follow the base class and are skipped when it
    // refuses the angle.
    if (!CDrawObj::SetAngle(nAngle)) return false;
    PrepareBackgrounds(true);
    FitMat();
    return true;
}

void CDrawTable::CommitAngle()
{
    // Committing an angle turns the prepared pictures and the mat out of date as setting one does,
    // so both are renewed after the base class has done its part.
    CDrawObj::CommitAngle();
    PrepareBackgrounds(true);
    FitMat();
}

namespace {

// Scales the sizes by the factor, at least 10 each; the remainder to the scaled total goes one
// unit at a time to sizes picked at random (never below one unit).
void ScaleSizes(std::vector<int>& sizes, double dScale, bool bRound)
{
    // Works like RescaleSizes, but the target comes from the sizes' own total. Two lines of 100
    // scaled by 1.005 give a target of 201; truncated they stay at 100 each, and the missing unit
    // goes to one of them at random.
    long long total = 0;
    for (int s : sizes) total += s;
    // The shares are divided by the total, so a total of zero has no meaningful scaling.
    if (sizes.empty() || total <= 0) return;
    const long long target = (long long)(total * dScale + 0.5);
    if (target == total) return;
    long long sum = 0, room = 0;
    for (int& s : sizes) {
        const double exact = double(target) * (double(s) / double(total));
        s = std::max(10, bRound ? int(exact + 0.5) : int(exact));
        sum += s;
        room += s - 1;
    }
    if (target == 0) return;
    long long d = target - sum;
    // The cap lets the loop end when the target is smaller than one unit per line.
    if (d < 0 && -d > room) d = -room;
    const int n = int(sizes.size());
    while (d != 0) {
        int& s = sizes[size_t(CrtRand() % n)];
        if (d > 0) {
            ++s;
            --d;
        } else if (s > 1) {
            --s;
            ++d;
        }
    }
}

} // namespace

void CDrawTable::ScaleLines(double dScaleX, double dScaleY)
{
    // Reads the sizes first, scales them as two lists, and writes them straight into the model.
    // The table's own SetColumnWidth and SetRowHeight would prepare pictures after each line. No
    // background is prepared here, so that remains for the caller.
    if (!m_pModel) return;
    std::vector<int> widths, heights;
    for (int c = 0; c < m_pModel->GetColumnCount(); ++c) {
        int w = 0;
        m_pModel->GetColumnWidth(c, &w);
        widths.push_back(w);
    }
    for (int r = 0; r < int(m_pModel->GetRowList().size()); ++r) {
        int h = 0;
        m_pModel->GetRowHeight(r, &h);
        heights.push_back(h);
    }
    // Widths are truncated and heights rounded, as in CommitTrackRect; the loops in ScaleSizes
    // make up the difference to the total.
    ScaleSizes(widths, dScaleX, false);
    ScaleSizes(heights, dScaleY, true);
    for (size_t c = 0; c < widths.size(); ++c) m_pModel->SetColumnWidth(int(c), widths[c]);
    for (size_t r = 0; r < heights.size(); ++r) m_pModel->SetRowHeight(int(r), heights[r]);
}

void CDrawTable::CommitTrackRect()
{
    // A rectangle dragged past its opposite side has its edges swapped; put in order, it gives the
    // widths and heights below a target that is not negative.
    const CRect r = NormalizedRect(m_trackRect);
    if (m_pModel) {
        std::vector<int> widths, heights;
        for (int c = 0; c < m_pModel->GetColumnCount(); ++c) {
            int w = 0;
            m_pModel->GetColumnWidth(c, &w);
            widths.push_back(w);
        }
        for (int i = 0; i < int(m_pModel->GetRowList().size()); ++i) {
            int h = 0;
            m_pModel->GetRowHeight(i, &h);
            heights.push_back(h);
        }
        // The columns are made to add up to the new width and the rows to the new height, within
        // the limits RescaleSizes sets for small targets.
        RescaleSizes(widths, r.Width(), false);
        RescaleSizes(heights, r.Height(), true);
        for (size_t c = 0; c < widths.size(); ++c) m_pModel->SetColumnWidth(int(c), widths[c]);
        for (size_t i = 0; i < heights.size(); ++i) m_pModel->SetRowHeight(int(i), heights[i]);
    }
    // The base class gets the rectangle with its sides in order.
    m_trackRect = r;
    PrepareBackgrounds(true);
    CDrawObj::CommitTrackRect();
}

bool CDrawTable::LoadResources()
{
    // The result tells whether there is a model, not whether the mat's pictures arrived;
    // GetTableArea and DrawMat ask IsLoaded for that.
    if (!m_pModel) return false;
    PrepareBackgrounds(true);
    if (m_pMat) {
        m_pMat->Load();
        FitMat();
    }
    return true;
}

void CDrawTable::Serialize(CArchive& ar)
{
    // The order in the archive is base class, mat flag and mat, background flag and background,
    // then the model. Both branches must keep it, as the stream has nothing else to tell the parts
    // apart.
    if (!m_pModel) return;
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << BYTE(m_pMat ? 1 : 0);
        if (m_pMat) m_pMat->Serialize(ar);
        ar << BYTE(m_pBackground ? 1 : 0);
        if (m_pBackground) m_pBackground->Serialize(ar);
        m_pModel->Serialize(ar);
        return;
    }
    BYTE flag = 0;
    ar >> flag;
    DeleteFrame();
    if (flag) {
        m_pMat = new CMat;
        m_pMat->Serialize(ar);
        FitMat();
    }
    ar >> flag;
    // The old background goes even when the archive holds none, so that the table ends up as it
    // was stored.
    SetBackground(nullptr);
    if (flag) {
        m_pBackground = new CTableBackground;
        m_pBackground->Serialize(ar);
        PrepareBackgrounds(false);
    }
    m_pModel->Serialize(ar);
    // The cells and their pictures have just been read, so each needs rendering, whether marked
    // dirty or not.
    PrepareBackgrounds(true);
}

// Puts the frame reference into the given properties element, or into a new one added to the
// object when none is given. Without a mat nothing is written.
void CDrawTable::WriteFrameXml(IXMLDocument* pDoc, IXMLElement* pObject, IXMLElement* pProperties)
{
    if (!m_pMat) return;
    if (pProperties) {
        WriteResourceRef(pDoc, pProperties, "frame", m_pMat);
        return;
    }
    if (XmlElementRef props{XmlCreateElement(pDoc, 0, "properties")}) {
        WriteResourceRef(pDoc, props, "frame", m_pMat);
        XmlAddChild(pObject, props, -1);
    }
}

void CDrawTable::ReadFrameXml(IXMLElement* pProperties)
{
    if (!pProperties) return;
    // The resource read here belongs to this method until SetMat takes it. One of another class is
    // deleted, or it would leak.
    if (COVObj* frame = ReadResourceRef(pProperties, "frame", ResTypeId::Mat)) {
        if (auto* mat = dynamic_cast<CMat*>(frame))
            SetMat(mat);
        else
            delete frame;
    }
}

void CDrawTable::SerializeFrame(CArchive& ar)
{
    // Archives below 4.1 have no frame flag. Writing and reading share this test, because a flag
    // written for an older version would shift the data after it.
    if (!ArchiveVersionAtLeast(ar, "4.1")) return;
    if (ar.IsStoring()) {
        ar << BYTE(m_pMat ? 1 : 0);
        if (m_pMat) m_pMat->Serialize(ar);
        return;
    }
    BYTE flag = 0;
    ar >> flag;
    DeleteFrame();
    if (flag) {
        // The mat stays in a local variable until it has been read in full, so an exception on the
        // way leaves the table without a frame and not with a half-read one.
        auto* mat = new CMat;
        try {
            mat->Serialize(ar);
        } catch (...) {
            delete mat;
            throw;
        }
        m_pMat = mat;
    }
}

void CDrawTable::LoadFrame()
{
    if (!m_pMat) return;
    // Loading is done once, but fitting on each call, since position and angle may have changed
    // since the last one.
    if (!m_pMat->IsLoaded()) m_pMat->Load();
    FitMat();
}

CDrawObj* CDrawTable::Clone()
{
    if (!m_pModel) return nullptr;
    auto* copy = new CDrawTable;
    copy->SetPosition(m_position);
    copy->m_pModel->CopyFrom(m_pModel);
    copy->SetAngle(m_nAngle);
    // Assigned directly and not through SetMat, so the copy's mat is not fitted here. DrawMat uses
    // the full-size pictures where scaled ones are lacking.
    copy->m_pMat = m_pMat ? static_cast<CMat*>(m_pMat->Clone()) : nullptr;
    copy->SetBackground(m_pBackground ? m_pBackground->Clone() : nullptr);
    return copy;
}

void CDrawTable::CopyFrom(const CDrawTable* pOther)
{
    // Copies position, angle, cells and background into the existing records. The mat stays as it
    // is, and the angle is set without SetAngle, so no pictures are rendered; a caller that draws
    // pictures has to prepare them afterwards.
    if (!pOther) return;
    SetPosition(pOther->m_position);
    m_nAngle = pOther->m_nAngle;
    m_nTrackAngle = pOther->m_nAngle;
    if (m_pModel && pOther->m_pModel) m_pModel->CopyFrom(pOther->m_pModel);
    if (pOther->m_pBackground) {
        if (!m_pBackground) m_pBackground = new CTableBackground;
        m_pBackground->CopyFrom(pOther->m_pBackground);
    } else {
        SetBackground(nullptr);
    }
}

IXMLElement* CDrawTable::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    // Just a plain CDrawTable writes its cells. For a derived class the element comes back with
    // the base data alone, and the class adds its own form.
    if (!obj || GetRuntimeClass() != RUNTIME_CLASS(CDrawTable)) return obj;
    XmlSetAttribute(obj, "type", "plaintable");
    if (!m_pModel) return obj;
    if (XmlElementRef table{m_pModel->WriteXml(pDoc)}) XmlAddChild(obj, table, -1);
    if (XmlElementRef columns{XmlCreateElement(pDoc, 0, "columns")}) {
        for (int c = 0; c < m_pModel->GetColumnCount(); ++c) {
            int w = 0;
            m_pModel->GetColumnWidth(c, &w);
            if (XmlElementRef column{XmlCreateElement(pDoc, 0, "column")}) {
                XmlSetAttribute(column, "width", Num(w).c_str());
                XmlAddChild(columns, column, -1);
            }
        }
        XmlAddChild(obj, columns, -1);
    }
    if (XmlElementRef rows{XmlCreateElement(pDoc, 0, "rows")}) {
        // One new cell serves as the measure for the whole table and spares creating one per cell.
        const CTableCellObject fresh;
        for (int r = 0; r < int(m_pModel->GetRowList().size()); ++r) {
            XmlElementRef row(XmlCreateElement(pDoc, 0, "row"));
            if (!row) continue;
            int h = 0;
            m_pModel->GetRowHeight(r, &h);
            XmlSetAttribute(row, "height", Num(h).c_str());
            for (int c = 0; c < m_pModel->GetColumnCount(); ++c) {
                CTableCellObject* cell = m_pModel->GetCell(r, c);
                XmlElementRef e(cell ? XmlCreateElement(pDoc, 0, "cell") : nullptr);
                if (!e) continue;
                WriteCellXml(pDoc, e, *cell, fresh);
                XmlAddChild(row, e, -1);
            }
            XmlAddChild(rows, row, -1);
        }
        XmlAddChild(obj, rows, -1);
    }
    if (XmlElementRef props{XmlCreateElement(pDoc, 0, "properties")}) {
        WriteBackgroundXml(pDoc, props, m_pBackground);
        WriteResourceRef(pDoc, props, "frame", m_pMat);
        XmlAddChild(obj, props, -1);
    }
    return obj;
}

void CDrawTable::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    // Matches WriteXml: a derived class gets the base data here and reads its own form itself.
    if (GetRuntimeClass() != RUNTIME_CLASS(CDrawTable) || !m_pModel) return;
    XmlElementRef table = XmlFindChild(pElement, "table");
    if (!table) return;
    // The new model is filled on the side and takes the old one's place after the cells are read,
    // so an element with unusable counts leaves the present table standing.
    auto* model = new CTableModel;
    model->ReadXml(table);
    const int rows = model->GetRowCount(), columns = model->GetColumnCount();
    // The counts come from the file and are tested before Create builds rows and cells for them.
    if (!TableLimits::Fits(rows, columns) || !model->Create()) {
        delete model;
        return;
    }
    int c = 0;
    XmlForEachChild(XmlFindChild(pElement, "columns").get(), [&](IXMLElement* column) {
        int w = 0;
        // Column elements beyond the count are ignored, and a width below 1 becomes 1.
        if (c < columns && XmlGetIntAttribute(column, "width", w)) model->SetColumnWidth(c, std::max(1, w));
        ++c;
    });
    int r = 0;
    XmlForEachChild(XmlFindChild(pElement, "rows").get(), [&](IXMLElement* row) {
        if (r >= rows) return;
        int h = 0;
        if (XmlGetIntAttribute(row, "height", h)) model->SetRowHeight(r, std::max(1, h));
        int column = 0;
        XmlForEachChild(row, [&](IXMLElement* e) {
            CTableCellObject* cell = column < columns ? model->GetCell(r, column) : nullptr;
            ++column;
            if (!cell) return;
            cell->ReadXml(e);
            bool noWrap = false;
            if (XmlGetBoolAttribute(e, "nowrap", noWrap)) cell->SetNoWrap(noWrap);
            // The counter already points to the next column, hence the added 1: in 5 columns, the
            // cell at index 3 sees a counter of 4 and may span 2.
            cell->SetColumnSpan(std::clamp(XmlIntAttribute(e, "span", 1), 1, columns - column + 1));
            XmlForEachChild(e, [&](IXMLElement* pe) {
                // All child elements come through here. Font and background elements have no side,
                // read as 0, and are passed over.
                const int side = XmlIntAttribute(pe, "side", 0);
                if (side < 1 || side > 4) return;
                LOGPEN pen = cell->GetBorderPen(side);
                pen.lopnStyle = UINT(XmlIntAttribute(pe, "style", int(pen.lopnStyle)));
                // DrawCellBorders draws one line per unit of width, so this range also bounds its
                // loop for widths read from a file.
                pen.lopnWidth.x = std::clamp(XmlIntAttribute(pe, "width", pen.lopnWidth.x), 0, 1000);
                pen.lopnColor = COLORREF(XmlIntAttribute(pe, "color", int(pen.lopnColor)));
                cell->SetBorderPen(side, pen);
            });
            if (CTableBackground* bg = ReadBackgroundXml(e)) cell->SetBackground(bg, true);
        });
        ++r;
    });
    SetTableModel(model);
    if (XmlElementRef props = XmlFindChild(pElement, "properties")) {
        // Properties without a background element leave the table with none, since the reader then
        // returns null.
        SetBackground(ReadBackgroundXml(props));
        if (COVObj* frame = ReadResourceRef(props, "frame", ResTypeId::Mat)) {
            if (auto* mat = dynamic_cast<CMat*>(frame))
                SetMat(mat);
            else
                delete frame;
        }
    }
}

CDrawTable* CDrawTable::CloneToPage(CXmlPage* pPage)
{
    auto* copy = dynamic_cast<CDrawTable*>(Clone());
    if (copy) copy->SetPage(pPage);
    return copy;
}

// ---- drawing -----------------------------------------------------------------------------------

CRect CDrawTable::VisibleArea(CDC* pDC, const CRect& rect)
{
    // Narrows the rectangle to the DC's clip box, for WalkCells to skip hidden cells. With no DC,
    // an error or an empty clip it returns the rectangle unchanged: cells are then visited
    // needlessly but not missed. A clip box that does not meet the rectangle gives an empty one.
    CRect box;
    const int kind = pDC ? pDC->GetClipBox(&box) : ERROR;
    if (kind != SIMPLEREGION && kind != COMPLEXREGION) return rect;
    CRect meet;
    return RectsIntersect(rect, box, meet) ? meet : CRect(0, 0, 0, 0);
}

bool CDrawTable::Draw(const CRect& clip, CDC* pDC)
{
    DrawContent(pDC, clip, 0);
    return true;
}

void CDrawTable::DrawMat(CDC* pDC, const CRect& rect)
{
    // The mask is combined by OR and the frame by AND, in this order: white mask pixels clear the
    // ground so that the frame's colours appear there, and where the mask is black and the frame
    // white, the table below stays. If either scaled picture is missing, both are taken at full
    // size, so that they match each other.
    if (!m_pMat || !m_pMat->IsLoaded()) return;
    const CPictureInfo* frame = m_pMat->GetScaledFrame();
    const CPictureInfo* mask = m_pMat->GetScaledMask();
    if (!frame || !mask) {
        frame = m_pMat->GetFramePicture();
        mask = m_pMat->GetMaskPicture();
    }
    if (mask) mask->Draw(pDC, rect, SRCPAINT, FALSE);
    if (frame) frame->Draw(pDC, rect, SRCAND, FALSE);
}

void CDrawTable::DrawContent(CDC* pDC, const CRect& rcInvalid, int)
{
    if (!pDC) return;
    CRect meet;
    if (!RectsIntersect(GetBoundingRect(), rcInvalid, meet)) return;
    const CRect area = GetTableArea();
    if (area.IsRectEmpty()) return;
    {
        HRGN region = CreateAreaRegion(pDC, area, true);
        // The block ends the guard before DrawMat, because the mat lies outside the table area and
        // would otherwise be clipped away.
        ClipGuard clip(pDC->GetSafeHdc(), region);
        DrawTableBackground(pDC, area);
        // The cells are collected first so that all backgrounds are down before the first text. A
        // no-wrap text may run into the next cell, whose background would cover it if the cells
        // were drawn one by one.
        std::vector<std::pair<CTableCellObject*, CRect>> cells;
        const CRect visible = VisibleArea(pDC, rcInvalid);
        WalkCells(
            area, [](int h) { return h; }, [](int w) { return w; }, true,
            [&](CTableCellObject* cell, const CRect& rect) { cells.emplace_back(cell, rect); }, &visible);
        for (auto& [cell, rect] : cells) DrawCellBackground(pDC, rect, cell);
        for (auto& [cell, rect] : cells) {
            // The backgrounds were painted in the loop above, so DrawCell is told to leave them
            // out.
            bool drawBackground = false;
            DrawCell(pDC, rect, cell, &drawBackground);
        }
        if (region) ::DeleteObject(region);
    }
    // The mat comes last and covers the table's edge, which reaches a little under it. It is drawn
    // into the bounds of the turned object.
    DrawMat(pDC, NormalizedRect(GetRotatedPositionRect()));
}

void CDrawTable::DrawScaled(CDC* pDC, float fScaleX, float fScaleY)
{
    if (!pDC) return;
    // The position is scaled first and the mat's opening worked out from the result, so area and
    // cells are in output units. The conversion functions then scale each line by the same
    // factors.
    const CRect pos = NormalizedRect(m_position);
    const CRect scaled(Rnd(pos.left * fScaleX), Rnd(pos.top * fScaleY), Rnd(pos.right * fScaleX),
                       Rnd(pos.bottom * fScaleY));
    const CRect area = GetTableArea(scaled);
    if (area.IsRectEmpty()) return;
    const CRect visible = VisibleArea(pDC, GetRotatedBounds(area));
    WalkCells(
        area, [&](int h) { return Rnd(h * fScaleY); }, [&](int w) { return Rnd(w * fScaleX); }, true,
        [&](CTableCellObject* cell, const CRect& rect) { DrawCellScaled(pDC, rect, cell, fScaleX, fScaleY); },
        &visible);
    // The bounds are turned at the original size and scaled afterwards, because unequal factors
    // would otherwise distort the angle.
    const CRect turned = NormalizedRect(GetRotatedPositionRect());
    DrawMat(pDC, CRect(Rnd(turned.left * fScaleX), Rnd(turned.top * fScaleY), Rnd(turned.right * fScaleX),
                       Rnd(turned.bottom * fScaleY)));
}

// Draws a picture over the area, tiled or stretched, each piece clipped to its visible part.
// Upright tables use the original picture; turned ones use the one Render prepared, as a single
// piece without tiling. With bTurnTiles the pieces are first moved about the area's centre, for
// callers whose rectangle has not been moved yet.
void CDrawTable::PaintPicture(CDC* pDC, const CRect& area, const CTableBackground* pBackground, double dScaleX,
                              double dScaleY, bool bTurnTiles)
{
    const CPictureInfo* original = pBackground->GetPicture();
    const CPictureInfo* source = m_nAngle == 0 ? original : pBackground->GetPreparedPicture();
    if (!source || !original || !source->IsValid() || !original->IsValid()) return;
    const int px = Rnd(original->GetWidth() * dScaleX), py = Rnd(std::abs(original->GetHeight()) * dScaleY);
    const int W = area.Width(), H = area.Height();
    // A tile below one unit is drawn as one stretched tile.
    const bool tileX = m_nAngle == 0 && pBackground->GetTileHorizontal() && px >= 1;
    const bool tileY = m_nAngle == 0 && pBackground->GetTileVertical() && py >= 1;
    // One tile more than fits covers the remainder. An area of 100 with tiles of 30 takes 4, the
    // last cut to 10; an area of 90 also counts 4, and the last is empty and skipped below.
    const int nx = tileX ? W / px + 1 : 1, ny = tileY ? H / py + 1 : 1;
    const int tw = tileX ? px : W, th = tileY ? py : H;
    // A DIB stored from top to bottom has a negative height, while the drawing call needs the
    // number of lines.
    const int sw = source->GetWidth(), sh = std::abs(source->GetHeight());
    HDC hdc = pDC->GetSafeHdc();
    // This mode drops surplus lines when a picture shrinks, where the default mode combines them
    // and spoils colours.
    const int oldMode = ::SetStretchBltMode(hdc, COLORONCOLOR);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const int x = area.left + i * tw, y = area.top + j * th;
            CRect cut(x, y, x + std::min(W - i * tw, tw), y + std::min(H - j * th, th));
            CRect full(x, y, x + tw, y + th);
            if (cut.IsRectEmpty()) continue;
            if (bTurnTiles && m_nAngle != 0) {
                cut = TurnCellRect(area, cut, m_nAngle);
                full = TurnCellRect(area, full, m_nAngle);
            }
            HRGN region = CreateAreaRegion(pDC, cut, true);
            {
                ClipGuard clip(hdc, region);
                // A prepared picture fills the bounds of the turned piece, and the clip region
                // cuts it to the turned outline.
                const CRect dest = GetRotatedBounds(full);
                ::StretchDIBits(hdc, dest.left, dest.top, dest.Width(), dest.Height(), 0, 0, sw, sh, source->GetBits(),
                                reinterpret_cast<const BITMAPINFO*>(source->GetHeader()), DIB_RGB_COLORS, SRCCOPY);
            }
            if (region) ::DeleteObject(region);
        }
    ::SetStretchBltMode(hdc, oldMode);
}

void CDrawTable::DrawTableBackground(CDC* pDC, const CRect& area)
{
    if (!pDC || !m_pBackground) return;
    if (m_pBackground->GetType() == 0) {
        const COLORREF c = m_pBackground->GetColor();
        // A set top byte marks the absence of a colour, and what lies below stays visible.
        if ((c >> 24) != 0) return;
        HRGN region = CreateAreaRegion(pDC, area, true);
        {
            ClipGuard clip(pDC->GetSafeHdc(), region);
            if (HBRUSH brush = ::CreateSolidBrush(c)) {
                // FillRect knows upright rectangles only, so the bounds are filled and the clip
                // region leaves the turned shape.
                const RECT bounds = GetRotatedBounds(area);
                ::FillRect(pDC->GetSafeHdc(), &bounds, brush);
                ::DeleteObject(brush);
            }
        }
        if (region) ::DeleteObject(region);
    } else if (m_pBackground->GetType() == 1) {
        PaintPicture(pDC, area, m_pBackground, 1.0, 1.0, true);
    }
}

void CDrawTable::DrawCellBackground(CDC* pDC, const CRect& rect, const CTableCellObject* pCell)
{
    DrawCellBackgroundScaled(pDC, rect, pCell, 1.0, 1.0);
}

void CDrawTable::DrawCellBackgroundScaled(CDC* pDC, const CRect& rect, const CTableCellObject* pCell, double dScaleX,
                                          double dScaleY)
{
    const CTableBackground* bg = pCell ? pCell->GetBackground() : nullptr;
    if (!pDC || !bg) return;
    if (bg->GetType() == 0) {
        if ((bg->GetColor() >> 24) != 0) return; // no colour: nothing to paint
        HRGN region = CreateAreaRegion(pDC, rect, true);
        {
            ClipGuard clip(pDC->GetSafeHdc(), region);
            if ((bg->GetColor() >> 24) == 0)
                if (HBRUSH brush = ::CreateSolidBrush(bg->GetColor())) {
                    const RECT target = GetRotatedBounds(rect);
                    ::FillRect(pDC->GetSafeHdc(), &target, brush);
                    ::DeleteObject(brush);
                }
        }
        if (region) ::DeleteObject(region);
    } else if (bg->GetType() == 1) {
        // WalkCells has already moved the rectangle, so it must not be moved again; hence the
        // false at the end.
        PaintPicture(pDC, rect, bg, dScaleX, dScaleY, false);
    }
}

void CDrawTable::PrintTable(CDC* pDC, const CRect* pRect, int, int, float fScaleX, float fScaleY, CRect clip,
                            int nOverfill)
{
    // Without a rectangle or with an empty position there is nothing to fill, and the output would
    // have no size to follow.
    if (!pDC || !pRect || pRect->IsRectEmpty() || NormalizedRect(m_position).IsRectEmpty()) return;
    const int dpiX = pDC->GetDeviceCaps(LOGPIXELSX), dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    // The object's printer rectangle already holds the page-to-paper scale and the label's
    // origin; the cells take the same scale so that they fill it.
    const CRect area = NormalizedRect(*pRect);
    // Model sizes run 254 to the inch: at 600 dpi and scale 1, a column of 127 becomes 300 printer
    // pixels. A scale of zero or below counts as 1.
    const double fx = (fScaleX > 0 ? fScaleX : 1.0) * dpiX / 254.0, fy = (fScaleY > 0 ? fScaleY : 1.0) * dpiY / 254.0;
    HDC hdc = pDC->GetSafeHdc();
    HRGN areaRegion = CreateAreaRegion(pDC, area, false);
    // An empty clip rectangle stands for no extra limit, not for clipping everything.
    HRGN clipRegion = clip.IsRectEmpty() ? nullptr : ::CreateRectRgn(clip.left, clip.top, clip.right, clip.bottom);
    {
        ClipGuard guard(hdc, clipRegion);
        // The table area is cut into the clip under the same guard, so both limits end together.
        if (areaRegion) ::ExtSelectClipRgn(hdc, areaRegion, RGN_AND);
        // An overfilled text reaches beyond its cell by the percentage of the cell's size.
        CRect visible = VisibleArea(pDC, GetRotatedBounds(area));
        if (nOverfill != 0) {
            auto reach = [&](int extent) {
                // Half the percentage falls on each side: an extent of 1000 with 10 percent gives
                // 50, plus 1 for rounding. The 64-bit product and the cap keep the inflated
                // rectangle from overflowing.
                return int(std::min<long long>(INT_MAX / 4, std::llabs((long long)extent * nOverfill / 200) + 1));
            };
            visible.InflateRect(reach(area.Width()), reach(area.Height()));
        }
        WalkCells(
            area, [&](int h) { return Rnd(h * fy); }, [&](int w) { return Rnd(w * fx); }, true,
            [&](CTableCellObject* cell, const CRect& rect) { PrintCell(pDC, rect, cell, areaRegion, nOverfill); },
            &visible);
    }
    if (areaRegion) ::DeleteObject(areaRegion);
    if (clipRegion) ::DeleteObject(clipRegion);
}

// ---- cells ---------------------------------------------------------------------------------------

void CDrawTable::DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground)
{
    if (!pDC || !pCell) return;
    // A null pointer counts as false, so the background is painted on request alone.
    if (pDrawBackground && *pDrawBackground) DrawCellBackground(pDC, rect, pCell);
    RenderCell(pDC, rect, pCell, Output::screen, 1.0, 1.0, nullptr, 0);
}

void CDrawTable::DrawCellScaled(CDC* pDC, const CRect& rect, CTableCellObject* pCell, double dScaleX, double dScaleY)
{
    if (!pDC || !pCell) return;
    DrawCellBackgroundScaled(pDC, rect, pCell, dScaleX, dScaleY);
    DrawCellContentScaled(pDC, rect, pCell, dScaleX, dScaleY);
}

void CDrawTable::DrawCellContentScaled(CDC* pDC, const CRect& rect, CTableCellObject* pCell, double dScaleX,
                                       double dScaleY)
{
    if (!pDC || !pCell) return;
    RenderCell(pDC, rect, pCell, Output::scaled, dScaleX, dScaleY, nullptr, 0);
}

// Draws text and borders but no background.
void CDrawTable::PrintCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, HRGN hAreaRegion, int nOverfill)
{
    if (!pDC || !pCell) return;
    RenderCell(pDC, rect, pCell, Output::print, 1.0, 1.0, hAreaRegion, nOverfill);
}

std::vector<CString> CDrawTable::SplitCellLines(CDC* pDC, const CString& strText, int nWidth, bool bNoWrap)
{
    // Cuts the text at line feeds and each paragraph into pieces that fit the width, character by
    // character without regard to words. The measuring uses the font selected in the DC, so the
    // caller selects it first. An empty paragraph gives a blank line if it held a carriage return:
    // CR LF pairs keep their blank lines, while two bare line feeds in a row leave none.
    std::vector<CString> lines;
    if (strText.IsEmpty()) return lines;
    if (bNoWrap) {
        lines.push_back(strText);
        return lines;
    }
    const std::string text(strText.GetString());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string para = text.substr(start, end - start);
        start = end + 1;
        if (para.empty()) continue;
        const bool hadCr = para.find('\r') != std::string::npos;
        para.erase(std::remove(para.begin(), para.end(), '\r'), para.end());
        if (para.empty()) {
            if (hadCr) lines.emplace_back("");
            continue;
        }
        while (!para.empty()) {
            int fit = 0;
            SIZE size{};
            // When not even one character fits, the rest of the paragraph is dropped; without this
            // exit the loop would go on forever.
            if (!pDC || !pDC->GetTextExtentExPoint(para.c_str(), int(para.size()), nWidth, &fit, nullptr, &size) ||
                fit <= 0)
                break;
            lines.emplace_back(para.substr(0, size_t(fit)).c_str());
            para.erase(0, size_t(fit));
        }
    }
    return lines;
}

void CDrawTable::DrawRotatedTextLine(CDC* pDC, CRect lineRect, const CRect& cellRect, double dAngle, CString strText,
                                     UINT nFormat, HFONT hRotatedFont)
{
    if (!pDC || !hRotatedFont || strText.IsEmpty()) return;
    std::string text(strText.GetString());
    // Tabs become spaces up to the next multiple of eight: one at index 3 becomes 5 spaces. This
    // is done by hand because the DrawText call below is not asked to expand tabs.
    for (size_t p = text.find('\t'); p != std::string::npos; p = text.find('\t', p))
        text.replace(p, 1, std::string(8 - p % 8, ' '));
    HDC hdc = pDC->GetSafeHdc();
    // Measured with the font selected by the caller, the horizontal one, since the line is first
    // placed as if upright.
    SIZE ext{};
    ::GetTextExtentPoint32(hdc, text.c_str(), int(text.size()), &ext);
    int left = lineRect.left, top = lineRect.top;
    // The low bits are the DrawText flags for centre (1) and right (2), further down for vertical
    // centre (4) and bottom (8).
    if ((nFormat & 3) == 1)
        left += int((lineRect.Width() - ext.cx) / 2.0 + 0.5);
    else if ((nFormat & 3) == 2)
        left = lineRect.right - ext.cx;
    if ((nFormat & 0xC) == 4)
        top += int((lineRect.Height() - ext.cy) / 2.0 + 0.5);
    else if ((nFormat & 0xC) == 8)
        top = lineRect.bottom - ext.cy;
    const POINT p{int(left + ext.cx / 2.0 + 0.5), int(top + ext.cy / 2.0 + 0.5)};
    const POINT c{int(cellRect.left + cellRect.Width() / 2.0 + 0.5), int(cellRect.top + cellRect.Height() / 2.0 + 0.5)};
    // The tenths of a degree are kept here, as they are in the font's escapement.
    const double a = -(dAngle / 10.0) * kPi / 180;
    const POINT q = TurnPoint(p, c, a);
    HGDIOBJ old = ::SelectObject(hdc, hRotatedFont);
    SIZE ext2{};
    ::GetTextExtentPoint32(hdc, text.c_str(), int(text.size()), &ext2);
    // From the turned centre of the line it steps back by half the diagonal, turned by the same
    // angle, and so finds the line's turned upper left corner, where text with an escapement
    // starts. Text of 80 by 60 has a half diagonal of 50. A width of zero takes a right angle and
    // avoids the division.
    const double t0 = ext2.cx != 0 ? std::atan(double(ext2.cy) / ext2.cx) : kPi / 2;
    const int half = int(std::sqrt((ext2.cx / 2.0) * (ext2.cx / 2.0) + (ext2.cy / 2.0) * (ext2.cy / 2.0)));
    const int bx = q.x - int(half * std::cos(a + t0)), by = q.y - int(half * std::sin(a + t0));
    RECT box{bx, by, bx + ext.cx, by + ext.cy};
    ::DrawText(hdc, text.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    ::SelectObject(hdc, old);
}

// Draws the text and borders of one cell in these steps: font for the output, splitting into
// lines, text effect, then each line with its style and strikeout. The rectangle has been moved by
// WalkCells but not turned, so with an angle everything is turned about its centre. The font must
// be selected before the lines are split, and the borders come after the text.
void CDrawTable::RenderCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, Output output, double dScaleX,
                            double dScaleY, HRGN hAreaRegion, int nOverfill)
{
    HDC hdc = pDC->GetSafeHdc();
    const LOGFONT stored = *pCell->GetLogFont();
    LOGFONT lf = stored;
    // A width of zero lets GDI choose the one that suits the height.
    lf.lfWidth = 0;
    if (output == Output::scaled) {
        // The probe font gives the average character width at the original size, so that height
        // and width can follow their own factors when these differ.
        if (HFONT probe = ::CreateFontIndirect(&lf)) {
            HGDIOBJ old = ::SelectObject(hdc, probe);
            TEXTMETRIC tm{};
            ::GetTextMetrics(hdc, &tm);
            ::SelectObject(hdc, old);
            ::DeleteObject(probe);
            lf.lfHeight = int(stored.lfHeight * dScaleY);
            lf.lfWidth = int(tm.tmAveCharWidth * dScaleX);
        }
    } else if (output == Output::print) {
        // The stored height belongs to the screen, so the font is measured there, turned into
        // whole points and then into printer pixels. Characters 35 units high give 10 points,
        // which at 600 dpi is a height of -83. The negative sign asks for character height without
        // internal leading, the same measure as taken from the screen.
        HWND desktop = ::GetDesktopWindow();
        HDC screen = ::GetDC(desktop);
        if (HFONT probe = screen ? ::CreateFontIndirect(&lf) : nullptr) {
            HGDIOBJ old = ::SelectObject(screen, probe);
            TEXTMETRIC tm{};
            ::GetTextMetrics(screen, &tm);
            ::SelectObject(screen, old);
            ::DeleteObject(probe);
            const int points = MulDiv(tm.tmHeight - tm.tmInternalLeading, 72, 254);
            lf.lfHeight = -MulDiv(points, pDC->GetDeviceCaps(LOGPIXELSY), 72);
            lf.lfWidth = 0;
        }
        if (screen) ::ReleaseDC(desktop, screen);
    }
    // An upright table draws with the horizontal font alone.
    HFONT rotated = m_nAngle != 0 ? MakeFont(lf, m_nAngle) : nullptr, horizontal = MakeFont(lf, 0);
    // Without its fonts the cell is left out altogether, borders included.
    if ((m_nAngle != 0 && !rotated) || !horizontal) {
        if (rotated) ::DeleteObject(rotated);
        if (horizontal) ::DeleteObject(horizontal);
        return;
    }
    // The horizontal font serves for measuring even in a turned table, as the lines are laid out
    // upright.
    HGDIOBJ oldFont = ::SelectObject(hdc, horizontal);
    const COLORREF fill = pCell->GetFillColor();
    ::SetTextColor(hdc, fill);
    const int oldBk = ::SetBkMode(hdc, TRANSPARENT);

    const bool noWrap = pCell->GetNoWrap();
    const std::vector<CString> lines = SplitCellLines(pDC, pCell->GetText(), rect.Width(), noWrap);
    TEXTMETRIC tm{};
    ::GetTextMetrics(hdc, &tm);
    // Taken before an effect halves the font, so that raised and lowered lines keep the line
    // distance of full-size text.
    const int pitch = tm.tmHeight;
    {
        // No-wrap text may run beyond its cell and so gets no region of its own. Printer
        // rectangles are already in device units.
        HRGN cellRegion = noWrap || lines.empty() ? nullptr : CreateAreaRegion(pDC, rect, output != Output::print);
        // The clip found is kept and comes back after the cell (for the printer too, so that a
        // clip rectangle of the label stays in force).
        ClipGuard clip(hdc, cellRegion);
        (void)hAreaRegion;

        const DWORD effect = pCell->GetTextEffect();
        // These two bits stand for half-height text in the upper (0x10) or lower (0x20) half of
        // the line. The old font is selected back first, because a font must not be deleted while
        // a DC holds it.
        if (effect & 0x30) {
            ::SelectObject(hdc, oldFont);
            if (rotated) ::DeleteObject(rotated);
            ::DeleteObject(horizontal);
            lf.lfHeight = lf.lfHeight / 2;
            rotated = m_nAngle != 0 ? MakeFont(lf, m_nAngle) : nullptr;
            horizontal = MakeFont(lf, 0);
            ::SelectObject(hdc, horizontal ? horizontal : ::GetStockObject(SYSTEM_FONT));
        }
        // Cleared first, because GetOutlineTextMetrics fails for fonts without outlines; the
        // strikeout sizes are then zero.
        OUTLINETEXTMETRIC otm{};
        ::GetOutlineTextMetrics(hdc, sizeof otm, &otm);

        const int hAlign = pCell->GetHAlign(), vAlign = pCell->GetVAlign();
        const UINT format = UINT(hAlign | vAlign);
        const int e = m_nAngle != 0 ? 2 : 1;
        const int py = pDC->GetDeviceCaps(LOGPIXELSY);
        // The shadow distance grows with the font's point size. At 96 dpi a height of 16 gives a p
        // of -11 and a distance of 1, a height of 48 gives -35 and a distance of 2.
        const int p = py > 0 ? int(-std::abs(stored.lfHeight) * 72.0 / py + 0.5) : 0;
        const int d = int(std::abs(p) * 0.0555 + 1.0);
        const int n = int(lines.size());
        const int H = rect.Height();

        // The offset is applied before the line is turned, so a shadow keeps its place relative to
        // the letters at any angle.
        auto drawCopy = [&](const CString& line, CRect r, int dx, int dy, COLORREF color) {
            ::SetTextColor(hdc, color);
            r.OffsetRect(dx, dy);
            if (m_nAngle == 0) {
                RECT rc = r;
                ::DrawText(hdc, line.GetString(), -1, &rc,
                           format | DT_EXPANDTABS | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            } else {
                DrawRotatedTextLine(pDC, r, rect, m_nAngle, line, format, rotated);
            }
        };
        auto drawLine = [&](const CString& line, CRect r) {
            if (output == Output::print && nOverfill != 0)
                r.InflateRect(int(r.Width() * nOverfill / 200.0 + 0.5), int(r.Height() * nOverfill / 200.0 + 0.5));
            const int shift = int(r.Height() / 2.0 + 0.5);
            if ((effect & 0x30) == 0x10)
                r.bottom -= shift;
            else if ((effect & 0x30) == 0x20)
                r.top += shift;
            // Each style is made of shifted copies, and the last one lies on top. Style 1 has a
            // grey shadow, 2 a white text between two coloured copies that form its outline, 4 a
            // light edge at the upper left and a dark one at the lower right, and 8 the same edges
            // exchanged.
            switch (effect & 0x0F) {
            case 1:
                drawCopy(line, r, d, d, RGB(192, 192, 192));
                drawCopy(line, r, 0, 0, fill);
                break;
            case 2:
                drawCopy(line, r, -e, -e, fill);
                drawCopy(line, r, e, e, fill);
                drawCopy(line, r, 0, 0, RGB(255, 255, 255));
                ::SetTextColor(hdc, fill);
                break;
            case 4:
                drawCopy(line, r, -e, -e, RGB(255, 255, 255));
                drawCopy(line, r, e, e, RGB(154, 156, 154));
                drawCopy(line, r, 0, 0, fill);
                break;
            case 8:
                drawCopy(line, r, -e, -e, RGB(154, 156, 154));
                drawCopy(line, r, e, e, RGB(255, 255, 255));
                drawCopy(line, r, 0, 0, fill);
                break;
            default: drawCopy(line, r, 0, 0, fill); break;
            }
            // 0x40 gives one bar and 0x80 two; with both bits set or none, no bar is drawn.
            const DWORD strike = effect & 0xC0;
            if (strike != 0x40 && strike != 0x80) return;
            const int t = int(otm.otmsUnderscoreSize / 2.0 + 0.5);
            const int w = pDC->GetTextExtent(line).cx;
            int x0 = r.left;
            // DrawText does not report where it placed the text, so the horizontal alignment is
            // worked out again for the bar.
            if ((hAlign & 3) == 1)
                x0 = r.left + int((r.Width() - w) / 2.0 + 0.5);
            else if ((hAlign & 3) == 2)
                x0 = r.left + r.Width() - w;
            // Top plus ascent is the baseline, and the font gives the strikeout's height above it.
            const int y = r.top + otm.otmTextMetrics.tmAscent - otm.otmsStrikeoutPosition;
            auto bar = [&](int yb) {
                if (m_nAngle == 0) {
                    pDC->FillSolidRect(x0, yb, w, t, fill);
                    return;
                }
                // A turned bar cannot be a filled rectangle, so its two ends are turned about the
                // cell's centre and joined by a pen of the bar's thickness.
                const POINT c{int(rect.left + rect.Width() / 2.0 + 0.5), int(rect.top + rect.Height() / 2.0 + 0.5)};
                const double a = WholeDegreesRadians(m_nAngle);
                const POINT p0 = TurnPoint(POINT{x0, yb}, c, a), p1 = TurnPoint(POINT{x0 + w, yb}, c, a);
                if (HPEN pen = ::CreatePen(PS_SOLID, t, fill)) {
                    HGDIOBJ oldPen = ::SelectObject(hdc, pen);
                    ::MoveToEx(hdc, p0.x, p0.y, nullptr);
                    ::LineTo(hdc, p1.x, p1.y);
                    ::SelectObject(hdc, oldPen);
                    ::DeleteObject(pen);
                }
            };
            // Two thicknesses up leaves a gap of one thickness between the bars.
            if (strike == 0x80) bar(y - 2 * t);
            bar(y);
        };

        if (noWrap) {
            // The single line gets the whole cell, and the format's vertical flag places it.
            if (n > 0) drawLine(lines[0], rect);
        } else if ((vAlign & 0xC) == 8) {
            // Lines are set from the bottom upwards: with 3 lines of 20 and a bottom of 100, the
            // last takes 80 to 100 and the first 40 to 60.
            for (int k = n - 1; k >= 0; --k)
                drawLine(lines[size_t(k)], CRect(rect.left, rect.bottom - (n - k) * pitch, rect.right,
                                                 rect.bottom - (n - 1 - k) * pitch));
        } else {
            // In the middle, half the free height goes above the lines: 3 lines of 20 in a cell of
            // 100 start at 20. With more lines than fit the offset turns negative, and lines that
            // miss the cell are skipped below.
            const int offset = (vAlign & 0xC) == 4 ? (H - n * pitch) / 2 : 0;
            for (int k = 0; k < n; ++k) {
                const CRect r(rect.left, rect.top + k * pitch + offset, rect.right,
                              rect.top + (k + 1) * pitch + offset);
                CRect m;
                if (offset != 0 && !RectsIntersect(r, rect, m)) continue;
                drawLine(lines[size_t(k)], r);
            }
        }
        ::SelectObject(hdc, oldFont);
        if (rotated) ::DeleteObject(rotated);
        if (horizontal) ::DeleteObject(horizontal);
        if (cellRegion) ::DeleteObject(cellRegion);
    }
    // The cell's clip has ended by now, so the borders are not cut by it. The background mode is
    // still transparent, which keeps the gaps of dashed borders see-through; it is restored
    // afterwards.
    DrawCellBorders(pDC, rect, pCell, output, dScaleX, dScaleY);
    ::SetBkMode(hdc, oldBk);
}

void CDrawTable::DrawCellBorders(CDC* pDC, const CRect& rect, const CTableCellObject* pCell, Output output,
                                 double dScaleX, double dScaleY)
{
    HDC hdc = pDC->GetSafeHdc();
    // Upright, right and bottom lie outside the rectangle by GDI custom, so those lines move in by
    // one: a cell from 0 to 100 has its right border at 99.
    POINT tl{rect.left, rect.top}, tr{rect.right - 1, rect.top}, bl{rect.left, rect.bottom - 1},
        br{rect.right - 1, rect.bottom - 1};
    if (m_nAngle != 0) {
        const POINT c{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
        const double a = WholeDegreesRadians(m_nAngle);
        tl = TurnPoint(POINT{rect.left, rect.top}, c, a);
        tr = TurnPoint(POINT{rect.right, rect.top}, c, a);
        bl = TurnPoint(POINT{rect.left, rect.bottom}, c, a);
        br = TurnPoint(POINT{rect.right, rect.bottom}, c, a);
    }
    // A side runs from a to b, and (dx, dy) is the step by which further lines move into the cell.
    // The vertical flag selects the horizontal scale or resolution, because the thickness of an
    // upright line runs across.
    struct Side
    {
        POINT a, b;
        int dx, dy;
        bool vertical;
    };
    // The order fits the pen numbers 1 to 4, which are also those stored in the XML.
    const Side sides[4] = {{tl, bl, 1, 0, true}, {tl, tr, 0, 1, false}, {tr, br, -1, 0, true}, {bl, br, 0, -1, false}};
    for (int s = 0; s < 4; ++s) {
        const LOGPEN pen = pCell->GetBorderPen(s + 1);
        if (pen.lopnStyle == PS_NULL || pen.lopnWidth.x <= 0) continue;
        // n lines of a one-unit pen, each at least a pixel wide, so that a thin border shows at every
        // size; a width that scales below one line still draws one.
        int n = pen.lopnWidth.x;
        // A width of 3 scaled by 0.5 gives 2 lines; printed at 600 dpi, 3 * 600 / 254 gives 7.
        if (output == Output::scaled)
            n = int(pen.lopnWidth.x * (sides[s].vertical ? dScaleX : dScaleY) + 0.5);
        else if (output == Output::print)
            n = MulDiv(pen.lopnWidth.x, pDC->GetDeviceCaps(sides[s].vertical ? LOGPIXELSX : LOGPIXELSY), 254);
        n = std::max(n, 1);
        // CreatePen keeps dashed and dotted styles for a width of one only, so a thick border of
        // such a style has to be built from thin lines.
        HPEN line = ::CreatePen(int(pen.lopnStyle), 1, pen.lopnColor);
        if (!line) continue;
        HGDIOBJ old = ::SelectObject(hdc, line);
        for (int i = 0; i < n; ++i) {
            ::MoveToEx(hdc, sides[s].a.x + i * sides[s].dx, sides[s].a.y + i * sides[s].dy, nullptr);
            ::LineTo(hdc, sides[s].b.x + i * sides[s].dx, sides[s].b.y + i * sides[s].dy);
        }
        ::SelectObject(hdc, old);
        ::DeleteObject(line);
    }
}
