/*
 * Lays a tree of folders out as a table, with a row for each entry and a column for each level,
 * and draws the cells with icons and connecting lines. The tree and the icons are the object's own
 * data; the table is derived from them by BuildTable and is not stored. Cells point at the icons
 * and the background held here, so the icons are taken out of the cells before they are freed or
 * replaced. When the icons or the angle change, RebuildRotatedIcons must run before BuildTable,
 * which gives the cells the upright or the turned icons.
 */
#include "specials/folderlist/DrawFolderList.h"

#include "core/MaskedPicture.h"
#include "core/RectFunctions.h"
#include "core/RotationGeometry.h"
#include "core/XmlHelpers.h"
#include "drawing/TextInfo.h"
#include "platform/gdi/DC.h"
#include "platform/mfc/Archive.h"
#include "plugins/common/PictureInfo.h"
#include "resources/Mat.h"
#include "specials/ListLimits.h"
#include "specials/folderlist/FolderObject.h"
#include "tables/calendar/DrawWeek.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_SERIAL(CDrawFolderList, CDrawTable, 0)

namespace {

std::string Num(long long n) { return std::to_string(n); }

// A picture that fails to load becomes null, so the icon gets whatever parts exist; its IsValid
// later decides whether it is shown.
void LoadIcon(CMaskedPicture& icon, const char* pszImage, const char* pszMask)
{
    auto* image = new CPictureInfo;
    auto* mask = new CPictureInfo;
    if (!image->LoadFromResource(pszImage, nullptr)) {
        delete image;
        image = nullptr;
    }
    if (!mask->LoadFromResource(pszMask, nullptr)) {
        delete mask;
        mask = nullptr;
    }
    icon.SetParts(image, mask);
}

// Leaves out empty when there is nothing to turn or the turn fails, so that no icon from an
// earlier angle remains.
void Rotate(CMaskedPicture& out, const CMaskedPicture& icon, int nAngle)
{
    out.Clear();
    if (!icon.IsValid()) return;
    const SIZE size{icon.GetImage()->GetWidth(), std::abs(icon.GetImage()->GetHeight())};
    if (!out.Rotate(icon, size, nAngle)) out.Clear();
}

CMaskedPicture* Shown(CMaskedPicture& icon) { return icon.IsValid() ? &icon : nullptr; }

} // namespace

void CDrawFolderList::SetDefaults()
{
    SetRotatable(false);
    // The calendars' cell font: the system font's fields, Arial, a height from the page size.
    m_font = CDrawWeek::DefaultTextFormat(0).font;
    m_font.lfWeight = 400;
}

CDrawFolderList::CDrawFolderList() { SetDefaults(); }

CDrawFolderList::CDrawFolderList(const CRect& position, const int& nRows, const int& nColumns)
    : CDrawTable(position, nRows, nColumns)
{
    SetDefaults();
}

CDrawFolderList::~CDrawFolderList()
{
    // The cells refer to the icons and the background: the model goes first.
    SetTableModel(nullptr);
    delete m_pRoot;
    FreeIcons();
}

void CDrawFolderList::ForgetIcons()
{
    // The cells point at the icons: they are laid out again by the caller.
    if (CTableModel* model = GetTableModel())
        for (int r = 0; r < (int)model->GetRowList().size(); ++r)
            for (int c = 0; c < model->GetColumnCount(); ++c)
                if (CTableCellObject* cell = model->GetCell(r, c)) cell->SetIcon(nullptr);
}

void CDrawFolderList::FreeIcons()
{
    ForgetIcons();
    m_folderIcon.Clear();
    m_fileIcon.Clear();
    m_rotatedFolderIcon.Clear();
    m_rotatedFileIcon.Clear();
}

// The caller takes over the tree and must delete it. Until a new root is set, Clone returns null
// and BuildTable lays out no entries.
CFolderObject* CDrawFolderList::DetachRootFolder()
{
    CFolderObject* p = m_pRoot;
    m_pRoot = nullptr;
    return p;
}

// Takes ownership and deletes the former tree. Setting the same pointer again must do nothing, or
// the tree would be deleted while still in use. The table is not rebuilt here; that is left to the
// caller.
void CDrawFolderList::SetRootFolder(CFolderObject* pRoot)
{
    if (pRoot == m_pRoot) return;
    delete m_pRoot;
    m_pRoot = pRoot;
}

void CDrawFolderList::LoadIcons()
{
    ForgetIcons();
    LoadIcon(m_folderIcon, "FOLDER_OBJECT_ICON", "FOLDER_OBJECT_ICON_MASK");
    LoadIcon(m_fileIcon, "FILE_OBJECT_ICON", "FILE_OBJECT_ICON_MASK");
}

void CDrawFolderList::RebuildRotatedIcons()
{
    // The cells showing turned icons get them back at the next layout.
    if (CTableModel* model = GetTableModel())
        for (int r = 0; r < (int)model->GetRowList().size(); ++r)
            for (int c = 0; c < model->GetColumnCount(); ++c)
                if (CTableCellObject* cell = model->GetCell(r, c))
                    if (cell->GetIcon() == &m_rotatedFolderIcon || cell->GetIcon() == &m_rotatedFileIcon)
                        cell->SetIcon(nullptr);
    // Emptied even at angle 0, where no turned copies are kept and BuildTable uses the upright
    // icons.
    m_rotatedFolderIcon.Clear();
    m_rotatedFileIcon.Clear();
    if (m_nAngle == 0) return;
    Rotate(m_rotatedFolderIcon, m_folderIcon, m_nAngle);
    Rotate(m_rotatedFileIcon, m_fileIcon, m_nAngle);
}

void CDrawFolderList::BuildTable()
{
    CDrawTable::BuildTable();
    CTableModel* model = GetTableModel();
    if (!m_pRoot || !model) return;
    const CRect pos = NormalizedRect(m_position);
    // A position no page holds (a damaged paste) is not laid out: its sums would overflow.
    if (!IsPlausiblePosition(pos) || !IsPlausiblePosition(CRect(0, 0, m_nTabSize, 0))) return;
    // Both counts include the root. A root holding two files has 3 entries and a depth of 2; with
    // the root hidden that leaves 2 rows and 1 column.
    int rows = 0, columns = 0;
    m_pRoot->CountEntries(rows);
    m_pRoot->GetDepth(columns);
    if (!(m_dwStyle & kShowRoot)) {
        --rows;
        --columns;
    }
    // The cells are created anew only when the size changed; otherwise they are reused and reset
    // below.
    if (model->GetRowCount() != rows || model->GetColumnCount() != columns || (int)model->GetRowList().size() != rows) {
        model->SetRowCount(rows);
        model->SetColumnCount(columns);
        if (!model->Create()) return;
    }
    if (rows <= 0 || columns <= 0) return;
    // The division rounds down: 100 units over 3 rows give 33 each, 99 in all, and the position is
    // fitted to that at the end.
    const int height = pos.Height() / rows;
    long long used = 0;
    for (int c = 0; c < columns; ++c) {
        // Each column but the last is one tab wide and the last takes the rest: 200 units with a
        // tab of 30 and 3 columns give 30, 30 and 140. The sum is kept in 64 bits, as many wide
        // tabs could exceed an int.
        const int width =
            c + 1 < columns ? m_nTabSize : (int)std::clamp<long long>(pos.Width() - used, INT_MIN, INT_MAX);
        model->SetColumnWidth(c, width);
        used += width;
        model->SetColumnHAlign(c, 0);
    }
    for (int r = 0; r < rows; ++r) {
        model->SetRowHeight(r, height);
        model->SetRowVAlign(r, 4);
        for (int c = 0; c < columns; ++c) {
            CTableCellObject* cell = model->GetCell(r, c);
            if (!cell) continue;
            cell->SetNoWrap(false);
            // A reused cell may still hold text, an icon, line bits or a span from the former
            // tree, so FillTable is given a blank table.
            cell->SetText(CString());
            cell->SetBackground(&m_background, false);
            cell->SetLogFont(&m_font);
            cell->SetFillColor(m_color);
            cell->SetIcon(nullptr);
            cell->SetTag(0);
            cell->SetColumnSpan(1);
        }
    }
    CMaskedPicture *folder = nullptr, *file = nullptr;
    if (m_dwStyle & kShowIcons) {
        // At an angle only the turned icons are used; if turning failed, the entries have no icon.
        folder = Shown(m_nAngle != 0 ? m_rotatedFolderIcon : m_folderIcon);
        file = Shown(m_nAngle != 0 ? m_rotatedFileIcon : m_fileIcon);
    }
    const int flags = ((m_dwStyle & kShowRoot) ? 1 : 0) | ((m_dwStyle & kShowLines) ? 2 : 0);
    int row = 0;
    m_pRoot->FillTable(model, row, 0, folder, file, flags);
    // Every cell shares the one background: a picture is prepared again once, for the new sizes.
    if (m_background.GetType() == 1) m_background.SetDirty(true);
    PrepareBackgrounds(false);
    const CRect fitted(pos.left, pos.top, pos.left + model->GetTotalColumnWidth(),
                       pos.top + model->GetTotalRowHeight());
    // The position shrinks to what the table takes up; a second build with the same tree then
    // finds nothing to change.
    if (fitted != m_position) SetPosition(fitted);
}

// The order matters: the background over the whole cell, then icon and lines, then the base
// class's text in what is left. The base class is told not to fill again, because that would cover
// the lines.
void CDrawFolderList::DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground)
{
    if (!pDC || !pCell || rect.Width() <= 0 || rect.Height() <= 0) return;
    if (pDrawBackground && *pDrawBackground) DrawCellBackground(pDC, rect, pCell);
    const CRect r = DrawIconAndLines(pDC, rect, pCell, pCell->GetIcon() ? FontHeightOn(pDC->m_hDC) : 0, 5, 1);
    if (r.Width() <= 0) return;
    bool noBackground = false;
    CDrawTable::DrawCell(pDC, r, pCell, &noBackground);
}

// Page images and exports: the cell in device pixels, dScaleX and dScaleY of them per page unit.
void CDrawFolderList::DrawCellScaled(CDC* pDC, const CRect& rect, CTableCellObject* pCell, double dScaleX,
                                     double dScaleY)
{
    if (!pDC || !pCell || rect.Width() <= 0 || rect.Height() <= 0) return;
    DrawCellBackgroundScaled(pDC, rect, pCell, dScaleX, dScaleY);
    // The gap of 5 units and the line width follow the scale: at 2.0 they become 10 and 2 pixels,
    // at 0.4 they are 2 and 1, as the width is held at 1 or more.
    const CRect r = DrawIconAndLines(pDC, rect, pCell, ScaledTextHeight(pCell, dScaleY),
                                     int(5 * dScaleX + 0.5), std::max(1, int(dScaleY + 0.5)));
    if (r.Width() <= 0) return;
    // The background went in first; filling it again would cover the lines.
    DrawCellContentScaled(pDC, r, pCell, dScaleX, dScaleY);
}

// The printer: the cell in printer pixels. Every row has the same height, which gives the scale.
void CDrawFolderList::PrintCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, HRGN hAreaRegion, int nOverfill)
{
    if (!pDC || !pCell || rect.Width() <= 0 || rect.Height() <= 0) return;
    int rowHeight = 0;
    const double f = GetRowHeight(0, &rowHeight) && rowHeight > 0 ? double(rect.Height()) / rowHeight : 1.0;
    const CRect r = DrawIconAndLines(pDC, rect, pCell, ScaledTextHeight(pCell, f), int(5 * f + 0.5),
                                     std::max(1, int(f + 0.5)));
    if (r.Width() <= 0) return;
    CDrawTable::PrintCell(pDC, r, pCell, hAreaRegion, nOverfill);
}

// The height of the object's font in page units, as the screen measures it, times dScale.
int CDrawFolderList::ScaledTextHeight(const CTableCellObject* pCell, double dScale) const
{
    // Only the icon's size depends on this height, so cells without an icon skip the measuring.
    if (!pCell->GetIcon()) return 0;
    HDC screen = ::CreateCompatibleDC(nullptr);
    if (!screen) return 0;
    const int height = FontHeightOn(screen);
    ::DeleteDC(screen);
    return int(height * dScale + 0.5);
}

int CDrawFolderList::FontHeightOn(HDC hDC) const
{
    HFONT font = ::CreateFontIndirect(&m_font);
    HGDIOBJ old = font ? ::SelectObject(hDC, font) : nullptr;
    TEXTMETRIC tm{};
    ::GetTextMetrics(hDC, &tm);
    // A font still selected into a DC must not be deleted, so the old one goes back first.
    if (old) ::SelectObject(hDC, old);
    if (font) ::DeleteObject(font);
    return tm.tmHeight;
}

CRect CDrawFolderList::DrawIconAndLines(CDC* pDC, const CRect& rect, const CTableCellObject* pCell, int nTextHeight,
                                        int nGap, int nPenWidth)
{
    CRect r = rect;
    const CMaskedPicture* icon = pCell->GetIcon();
    if (icon && icon->IsValid()) {
        // The icon is a square no taller than the cell or the text, centred in height: in a cell
        // 30 high with text of 20 it sits 5 below the top, and with a gap of 5 the rest starts 25
        // further right.
        const int s = std::min<int>(r.Height(), nTextHeight);
        const CRect place(r.left, r.top + (r.Height() - s) / 2, r.left + s, r.top + (r.Height() - s) / 2 + s);
        icon->Draw(pDC, place, place, FALSE);
        r.left += s + nGap;
    }
    // The bits are arms of a cross through the centre of the remaining area: 1 from the top, 2 to
    // the right, 4 to the bottom. So 3 draws a corner, 5 a vertical line straight through and 7 a
    // branch.
    if (const int tag = pCell->GetTag()) {
        HPEN pen = ::CreatePen(PS_SOLID, nPenWidth, m_color & 0x00FFFFFF);
        HGDIOBJ old = ::SelectObject(pDC->m_hDC, pen);
        const int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
        if (tag & 1) {
            ::MoveToEx(pDC->m_hDC, cx, r.top, nullptr);
            ::LineTo(pDC->m_hDC, cx, cy);
        }
        if (tag & 2) {
            ::MoveToEx(pDC->m_hDC, cx, cy, nullptr);
            ::LineTo(pDC->m_hDC, r.right, cy);
        }
        if (tag & 4) {
            ::MoveToEx(pDC->m_hDC, cx, cy, nullptr);
            ::LineTo(pDC->m_hDC, cx, r.bottom);
        }
        ::SelectObject(pDC->m_hDC, old);
        ::DeleteObject(pen);
    }
    return r;
}

// The order and width of the fields are the stored format, so the storing and the loading half
// must stay in step.
void CDrawFolderList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Calls CDrawObj's part and not CDrawTable's: the cells are not stored but rebuilt from
        // the tree.
        CDrawObj::Serialize(ar);
        ar << (DWORD)m_nLevel << (int)m_dwStyle;
        m_background.Serialize(ar);
        ar.Write(&m_font, sizeof m_font);
        ar << (int)m_color << m_dwEffect << (DWORD)m_nTabSize;
        ar << (BYTE)(m_pRoot ? 1 : 0);
        if (m_pRoot) m_pRoot->Serialize(ar);
        ar << (BYTE)(m_folderIcon.IsValid() ? 1 : 0);
        if (m_folderIcon.IsValid()) m_folderIcon.Serialize(ar);
        ar << (BYTE)(m_fileIcon.IsValid() ? 1 : 0);
        if (m_fileIcon.IsValid()) m_fileIcon.Serialize(ar);
        SerializeFrame(ar);
        return;
    }
    // The old cells go first, as they point at the icons that are freed below.
    SetTableModel(new CTableModel);
    SetRootFolder(nullptr);
    FreeIcons();
    CDrawObj::Serialize(ar);
    DWORD level = 0, tab = 0;
    int style = 0, color = 0;
    ar >> level >> style;
    m_nLevel = (int)level;
    m_dwStyle = (DWORD)style;
    m_background.Serialize(ar);
    ar.CheckAvailable(sizeof m_font);
    ar.Read(&m_font, sizeof m_font);
    // Read as raw bytes, the face name may lack its end and the size may be out of range; both are
    // settled here before a font is created from them.
    m_font.lfFaceName[LF_FACESIZE - 1] = '\0';
    ClampFontSize(m_font);
    ar >> color >> m_dwEffect >> tab;
    m_color = (COLORREF)color;
    m_nTabSize = (int)tab;
    BYTE has = 0;
    ar >> has;
    if (has) {
        auto* root = new CFolderObject;
        // Attached before it is read, so the object owns the tree and frees it if reading throws.
        SetRootFolder(root);
        root->Serialize(ar);
    }
    ar >> has;
    if (has) m_folderIcon.Serialize(ar);
    ar >> has;
    if (has) m_fileIcon.Serialize(ar);
    SerializeFrame(ar);
    // The turned icons are not stored. They are made from the upright ones and the angle read
    // above, before BuildTable hands them to the cells.
    RebuildRotatedIcons();
    BuildTable();
}

CDrawObj* CDrawFolderList::Clone()
{
    if (!m_pRoot) return nullptr;
    auto* p = new CDrawFolderList;
    p->m_nLevel = m_nLevel;
    p->m_dwStyle = m_dwStyle;
    p->m_background.SetType(m_background.GetType());
    p->m_background.SetColor(m_background.GetColor());
    p->m_font = m_font;
    p->m_color = m_color;
    p->m_dwEffect = m_dwEffect;
    p->m_nTabSize = m_nTabSize;
    p->m_folderIcon.Copy(m_folderIcon);
    p->m_fileIcon.Copy(m_fileIcon);
    p->m_rotatedFolderIcon.Copy(m_rotatedFolderIcon);
    p->m_rotatedFileIcon.Copy(m_rotatedFileIcon);
    p->SetPosition(m_position);
    // Goes past this class's own SetAngle, which would turn icons that are copied already and
    // build a table before the tree is there.
    p->CDrawObj::SetAngle(m_nAngle);
    if (CMat* mat = GetFrame()) p->SetMat(static_cast<CMat*>(mat->Clone()));
    p->SetRootFolder(m_pRoot->Clone());
    p->BuildTable();
    return p;
}

IXMLElement* CDrawFolderList::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "folderlist");
    XmlSetAttribute(obj, "level", Num(m_nLevel).c_str());
    XmlSetAttribute(obj, "tab_size", Num(m_nTabSize).c_str());
    XmlSetAttribute(obj, "style", Num((int)m_dwStyle).c_str());
    XmlSetAttribute(obj, "effect", Num((int)m_dwEffect).c_str());
    // Written as a signed number and cast back in ReadXml: 0xFFFFFFFF becomes -1 and comes back
    // unchanged.
    XmlSetAttribute(obj, "color", Num((int)m_color).c_str());
    CTextInfo::WriteFontXml(m_font, obj, pDoc);
    if (XmlElementRef bg{XmlCreateElement(pDoc, 0, "background")}) {
        const int type = m_background.GetType();
        XmlSetAttribute(bg, "type", Num(type).c_str());
        if (type == 0) XmlSetAttribute(bg, "color", Num((int)m_background.GetColor()).c_str());
        if (type == 1) XmlSetAttribute(bg, "filepath", m_background.GetFilePath());
        XmlAddChild(obj, bg, -1);
    }
    // The icons are not written; ReadXml loads them from the resources if the object has none.
    if (m_pRoot)
        if (XmlElementRef root{m_pRoot->WriteXml(pDoc)}) XmlAddChild(obj, root, -1);
    WriteFrameXml(pDoc, obj, nullptr);
    return obj;
}

void CDrawFolderList::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    CDrawObj::ReadXml(pElement);
    int v = 0;
    XmlGetIntAttribute(pElement, "level", m_nLevel);
    XmlGetIntAttribute(pElement, "tab_size", m_nTabSize);
    if (XmlGetIntAttribute(pElement, "style", v)) m_dwStyle = (DWORD)v;
    if (XmlGetIntAttribute(pElement, "effect", v)) m_dwEffect = (DWORD)v;
    if (XmlGetIntAttribute(pElement, "color", v)) m_color = (COLORREF)v;
    if (XmlElementRef font = XmlFindChild(pElement, "font")) {
        CTextInfo::ReadFontXml(m_font, font);
        ClampFontSize(m_font);
    }
    if (XmlElementRef bg = XmlFindChild(pElement, "background")) {
        // Reset first, so that no colour or picture of the former background remains when an
        // attribute is missing.
        m_background.SetColor((COLORREF)-1);
        m_background.SetFilePath(CString());
        m_background.SetPicture(nullptr);
        if (XmlGetIntAttribute(bg, "type", v)) m_background.SetType(v);
        if (m_background.GetType() == 0 && XmlGetIntAttribute(bg, "color", v)) m_background.SetColor((COLORREF)v);
        if (m_background.GetType() == 1) {
            CString path;
            XmlGetStringAttribute(bg, "filepath", path);
            m_background.SetFilePath(path);
            m_background.LoadPicture();
        }
    }
    if (XmlElementRef root = XmlFindChild(pElement, "folderobject")) {
        SetTableModel(new CTableModel);
        auto* tree = new CFolderObject;
        SetRootFolder(tree);
        tree->ReadXml(root);
    }
    if (XmlElementRef props = XmlFindChild(pElement, "properties")) ReadFrameXml(props);
    ForgetIcons();
    if (!m_folderIcon.IsValid()) LoadIcon(m_folderIcon, "FOLDER_OBJECT_ICON", "FOLDER_OBJECT_ICON_MASK");
    if (!m_fileIcon.IsValid()) LoadIcon(m_fileIcon, "FILE_OBJECT_ICON", "FILE_OBJECT_ICON_MASK");
    RebuildRotatedIcons();
    BuildTable();
}

bool CDrawFolderList::LoadResources()
{
    LoadFrame();
    // An object that has a tree keeps it with its icons and table; only one without gets an empty
    // root and the icons from the resources.
    if (m_pRoot) return true;
    if (!CDrawTable::LoadResources()) return false;
    SetRootFolder(new CFolderObject);
    LoadIcons();
    BuildTable();
    return true;
}

bool CDrawFolderList::SetAngle(int nAngle)
{
    // The table's turn (frame and backgrounds), then the cells with the icons for the new angle,
    // as the page file gives them when it is read.
    if (!CDrawTable::SetAngle(nAngle)) return false;
    RebuildRotatedIcons();
    BuildTable();
    return true;
}

void CDrawFolderList::CommitAngle()
{
    if (m_nTrackAngle == m_nAngle) return;
    CDrawTable::CommitAngle();
    RebuildRotatedIcons();
    BuildTable();
}

// Searches the tree and not the table cells; without a tree the answer is false.
bool CDrawFolderList::ContainsText(CStringList& texts) { return m_pRoot && m_pRoot->ContainsText(texts); }
