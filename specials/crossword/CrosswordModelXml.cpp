// The crossword model's XML element "crosswordsobject".
#include "core/XmlHelpers.h"
#include "drawing/TextInfo.h"
#include "specials/crossword/CrosswordModel.h"

#include <algorithm>
#include <string>

namespace {

// Callers cast colours and styles to int32_t first, so a COLORREF of 0xFFFFFFFF is written as
// "-1", which fits the int that the reading functions take it into.
void SetInt(IXMLElement* e, const char* name, long long v) { XmlSetAttribute(e, name, std::to_string(v).c_str()); }

// The new element becomes the last child of pParent. When it cannot be created the reference comes
// back empty, so callers test it before setting attributes.
XmlElementRef AddElement(IXMLDocument* pDoc, IXMLElement* pParent, const char* tag)
{
    XmlElementRef e(XmlCreateElement(pDoc, 0, tag));
    if (e) XmlAddChild(pParent, e, -1);
    return e;
}

// Writes the type and just the value that belongs to it: the colour for type 0, the file path for
// type 1. Picture data is not stored; ReadBackground opens the picture again from its path.
void WriteBackground(IXMLDocument* pDoc, IXMLElement* pParent, const char* tag, const CTableBackground& bg)
{
    XmlElementRef e = AddElement(pDoc, pParent, tag);
    if (!e) return;
    SetInt(e, "type", bg.GetType());
    if (bg.GetType() == 0) SetInt(e, "color", (int32_t)bg.GetColor());
    if (bg.GetType() == 1) XmlSetAttribute(e, "filepath", bg.GetFilePath());
}

// A missing element leaves the background untouched. ReadXml relies on this when it tries two
// element names in turn on the same background.
void ReadBackground(IXMLElement* e, CTableBackground& bg)
{
    if (!e) return;
    // Everything is reset first, so that nothing of the former background survives beside the type
    // read below.
    bg.SetColor(0xFFFFFFFF);
    bg.SetFilePath(CString());
    bg.SetPicture(nullptr);
    int type = 0;
    XmlGetIntAttribute(e, "type", type);
    bg.SetType(type);
    if (type == 0) {
        int color = 0;
        // The cast undoes the signed form in the file: "-1" becomes 0xFFFFFFFF again.
        if (XmlGetIntAttribute(e, "color", color)) bg.SetColor((COLORREF)color);
    } else if (type == 1) {
        CString path;
        XmlGetStringAttribute(e, "filepath", path);
        // LoadPicture takes no argument, so the path has to be stored before the call.
        bg.SetFilePath(path);
        // Opens only regular files, through the data manager's path rules.
        bg.LoadPicture();
    }
}

void WriteFont(IXMLDocument* pDoc, IXMLElement* pParent, const LOGFONT& lf)
{
    CTextInfo::WriteFontXml(lf, pParent, pDoc);
}

// The face name travels apart from the other font fields. It starts as the name lf already has and
// is put back last, so it stands whatever ReadFontXml leaves in lf.
void ReadFont(IXMLElement* pFont, LOGFONT& lf)
{
    if (!pFont) return;
    CString face = CTextInfo::GetFaceName(lf);
    XmlGetStringAttribute(pFont, "lfFaceName", face);
    CTextInfo::ReadFontXml(lf, pFont);
    CTextInfo::SetFaceName(lf, face);
}

// A LOGPEN keeps its width in the x of a POINT and has no use for the y, so x alone is written.
void WritePen(IXMLDocument* pDoc, IXMLElement* pParent, const LOGPEN& pen)
{
    XmlElementRef e = AddElement(pDoc, pParent, "border");
    if (!e) return;
    SetInt(e, "lopnStyle", (int32_t)pen.lopnStyle);
    SetInt(e, "lopnColor", (int32_t)pen.lopnColor);
    SetInt(e, "lopnWidth", pen.lopnWidth.x);
}

// Each field changes only when its attribute could be read, so an incomplete border element keeps
// the rest of the pen.
void ReadPen(IXMLElement* e, LOGPEN& pen)
{
    if (!e) return;
    int v = 0;
    if (XmlGetIntAttribute(e, "lopnStyle", v)) pen.lopnStyle = (UINT)v;
    if (XmlGetIntAttribute(e, "lopnColor", v)) pen.lopnColor = (COLORREF)v;
    if (XmlGetIntAttribute(e, "lopnWidth", v)) pen.lopnWidth.x = v;
}

CString Text(IXMLElement* e, const char* name)
{
    CString s;
    XmlGetStringAttribute(e, name, s);
    return s;
}

// Brings a size into 1..CROSSWORD_MAX_SIZE: 0 and -5 both become 1.
int ClampSize(int n) { return std::clamp(n, 1, CROSSWORD_MAX_SIZE); }

} // namespace

// Returns an element that is not yet attached to the document tree, or null when the root could
// not be made. The caller owns the reference and has to add the element to a parent. The cells go
// out as one flat list, row after row, with no mark between rows; ReadXml cuts that list by the
// "columns" attribute.
IXMLElement* CCrosswordModel::WriteXml(IXMLDocument* pDoc) const
{
    XmlElementRef root(XmlCreateElement(pDoc, 0, "crosswordsobject"));
    if (!root) return nullptr;
    SetInt(root, "rows", m_nRows);
    SetInt(root, "columns", m_nColumns);
    // Children are appended in order, so that entries keep their order from save to save.
    if (XmlElementRef list = AddElement(pDoc, root, "itemlist"))
        for (POSITION pos = m_items.GetHeadPosition(); pos;) {
            const CCrosswordItem* item = m_items.GetNext(pos);
            if (XmlElementRef e = AddElement(pDoc, list, "item")) {
                XmlSetAttribute(e, "hint", item->GetHint());
                XmlSetAttribute(e, "definition", item->GetDefinition());
            }
        }
    // Only the current grid is written, and without one there is no "table" element.
    if (const CCrosswordGrid* grid = GetCurrentGrid())
        if (XmlElementRef table = AddElement(pDoc, root, "table"))
            for (INT_PTR r = 0; r < grid->GetSize(); ++r) {
                const CCrosswordRow* row = grid->GetAt(r);
                for (INT_PTR c = 0; c < row->GetSize(); ++c) {
                    const CCrosswordCell* cell = row->GetAt(c);
                    XmlElementRef e = AddElement(pDoc, table, "cell");
                    if (!e) continue;
                    SetInt(e, "col", cell->m_bCol);
                    SetInt(e, "col_head", cell->m_bColHead);
                    SetInt(e, "head", cell->m_bHead);
                    SetInt(e, "row", cell->m_bRow);
                    SetInt(e, "row_head", cell->m_bRowHead);
                    XmlSetAttribute(e, "col_word", cell->m_strColWord);
                    XmlSetAttribute(e, "row_word", cell->m_strRowWord);
                    XmlSetAttribute(e, "string", cell->m_strString);
                    const CCrosswordItem* item = cell->GetItem();
                    // A cell without an item writes two empty strings. ReadXml gives every cell an
                    // item, so such a cell comes back with an empty one.
                    XmlSetAttribute(e, "item_hint", item ? item->GetHint() : CString());
                    XmlSetAttribute(e, "item_definition", item ? item->GetDefinition() : CString());
                }
            }
    // Writes the part that both sides share and returns the element, because the backgrounds added
    // below differ: two for the grid side, one for the clue side.
    auto writeFormat = [&](const char* tag, const TableFormat& f) -> XmlElementRef {
        XmlElementRef e = AddElement(pDoc, root, tag);
        if (!e) return e;
        SetInt(e, "angle", f.nAngle);
        SetInt(e, "halign", f.nHAlign);
        SetInt(e, "valign", f.nVAlign);
        SetInt(e, "effect", f.nEffect);
        SetInt(e, "text_color", (int32_t)f.textColor);
        WriteFont(pDoc, e, f.font);
        WritePen(pDoc, e, f.borderPen);
        return e;
    };
    if (XmlElementRef hints = writeFormat("hints_properties", m_hints)) {
        WriteBackground(pDoc, hints, "text_cell_background", *m_pTextCellBackground);
        WriteBackground(pDoc, hints, "locked_cell_background", *m_pLockedCellBackground);
    }
    if (XmlElementRef defs = writeFormat("defs_properties", m_defs))
        WriteBackground(pDoc, defs, "background", *m_pDefsBackground);
    return root.release();
}

// Meant for a newly made model: entries and the grid are added to what the lists already hold. The
// size is read before the table, since m_nColumns decides where a row ends.
void CCrosswordModel::ReadXml(IXMLElement* pElement)
{
    if (!pElement) return;
    // A size out of range would leave the cells without rows to cut them into.
    int n = 0;
    if (XmlGetIntAttribute(pElement, "rows", n)) m_nRows = ClampSize(n);
    if (XmlGetIntAttribute(pElement, "columns", n)) m_nColumns = ClampSize(n);
    // The members are clamped again for the case of a missing attribute, where they still hold
    // their earlier values.
    m_nColumns = ClampSize(m_nColumns);
    m_nRows = ClampSize(m_nRows);
    XmlForEachChild(XmlFindChild(pElement, "itemlist").get(), [this](IXMLElement* e) {
        m_items.AddTail(new CCrosswordItem(Text(e, "hint"), Text(e, "definition")));
    });
    if (XmlElementRef table = XmlFindChild(pElement, "table")) {
        auto* grid = new CCrosswordGrid;
        CCrosswordRow* row = nullptr;
        XmlForEachChild(table.get(), [&](IXMLElement* e) {
            // A new row starts when the last one is full. With 3 columns, 7 cells give rows of 3,
            // 3 and 1, so the last row may be short.
            if (!row || row->GetSize() >= m_nColumns) {
                // With the grid full, row still points to the full last row, so this test drops
                // all the remaining cells as well.
                if (grid->GetSize() >= CROSSWORD_MAX_SIZE) return;
                row = new CCrosswordRow;
                grid->Add(row);
            }
            auto* cell = new CCrosswordCell;
            auto flag = [e](const char* name) {
                int v = 0;
                XmlGetIntAttribute(e, name, v);
                // Just the low byte is kept: 257 reads as 1 and 256 as 0.
                return (BYTE)(v & 0xFF);
            };
            cell->m_bCol = flag("col");
            cell->m_bColHead = flag("col_head");
            cell->m_bHead = flag("head");
            cell->m_bRow = flag("row");
            cell->m_bRowHead = flag("row_head");
            cell->m_strColWord = Text(e, "col_word");
            cell->m_strRowWord = Text(e, "row_word");
            cell->m_strString = Text(e, "string");
            // Each cell gets an item of its own, holding the texts from the cell element; it is
            // not linked to the entry in m_items.
            cell->SetItem(new CCrosswordItem(Text(e, "item_hint"), Text(e, "item_definition")));
            row->Add(cell);
        });
        m_grids.Add(grid);
        m_nCurrentGrid = 0;
    }
    auto readFormat = [](IXMLElement* e, TableFormat& f) {
        XmlGetIntAttribute(e, "angle", f.nAngle);
        XmlGetIntAttribute(e, "halign", f.nHAlign);
        XmlGetIntAttribute(e, "valign", f.nVAlign);
        XmlGetIntAttribute(e, "effect", f.nEffect);
        int color = 0;
        if (XmlGetIntAttribute(e, "text_color", color)) f.textColor = (COLORREF)color;
        ReadFont(XmlFindChild(e, "font").get(), f.font);
        ReadPen(XmlFindChild(e, "border").get(), f.borderPen);
    };
    // Without this element the grid side keeps the formatting and backgrounds the model already
    // has.
    if (XmlElementRef hints = XmlFindChild(pElement, "hints_properties")) {
        readFormat(hints, m_hints);
        ReadBackground(XmlFindChild(hints, "text_cell_background").get(), *m_pTextCellBackground);
        ReadBackground(XmlFindChild(hints, "locked_cell_background").get(), *m_pLockedCellBackground);
    }
    if (XmlElementRef defs = XmlFindChild(pElement, "defs_properties")) {
        readFormat(defs, m_defs);
        // Older files name the clue background "defs_background".
        ReadBackground(XmlFindChild(defs, "defs_background").get(), *m_pDefsBackground);
        // The current name is read last, so it wins when a file has both.
        ReadBackground(XmlFindChild(defs, "background").get(), *m_pDefsBackground);
    }
}
