/*
 * Passes the angle and size changes of a crossword's table on to that crossword. The base class
 * handles each change first; the table then asks the crossword which of its tables this one is,
 * and updates the matching angle in the model or has the grid refitted. The role is not stored
 * here: the crossword's own pointers decide it. Without a crossword, the changes stop at the base
 * class.
 */
#include "tables/crossword/DrawCrosswordsTable.h"

#include "core/XmlHelpers.h"
#include "drawing/ResourceRefXml.h"
#include "platform/mfc/Archive.h"
#include "resources/Mat.h"
#include "specials/crossword/CrosswordModel.h"
#include "specials/crossword/DrawCrosswords.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableModel.h"

#include <new>
#include <string>

IMPLEMENT_SERIAL(CDrawCrosswordsTable, CDrawTable, 0)

CDrawCrosswordsTable::~CDrawCrosswordsTable()
{
    if (m_pCrosswords) m_pCrosswords->ForgetTable(this);
}

// A true result also proves that m_pCrosswords is not null, which CommitTrackRect relies on.
bool CDrawCrosswordsTable::IsHintsTable() const { return m_pCrosswords && m_pCrosswords->GetHintsTable() == this; }

bool CDrawCrosswordsTable::IsDefsTable() const { return m_pCrosswords && m_pCrosswords->GetDefsTable() == this; }

void CDrawCrosswordsTable::CopyFrom(const CDrawCrosswordsTable* pOther)
{
    if (!pOther) return;
    CDrawTable::CopyFrom(pOther);
    // Only this side of the link is copied, so both role tests stay false for the copy until the
    // crossword itself points at it.
    m_pCrosswords = pOther->m_pCrosswords;
}

void CDrawCrosswordsTable::Serialize(CArchive& ar) { CDrawTable::Serialize(ar); }

CDrawObj* CDrawCrosswordsTable::Clone()
{
    if (!GetTableModel()) return nullptr;
    auto* copy = new (std::nothrow) CDrawCrosswordsTable;
    if (!copy) return nullptr;
    copy->SetPosition(m_position);
    copy->GetTableModel()->CopyFrom(GetTableModel());
    copy->SetAngle(m_nAngle);
    if (CMat* mat = const_cast<CDrawCrosswordsTable*>(this)->GetFrame()) copy->SetMat(static_cast<CMat*>(mat->Clone()));
    return copy;
}

// The model gets the angle as passed in, whereas CommitAngle sends the m_nAngle that the base
// class leaves. If the base refuses the angle, the model is not touched.
bool CDrawCrosswordsTable::SetAngle(int nAngle)
{
    const int requested = nAngle;
    if (!CDrawTable::SetAngle(nAngle)) return false;
    if (!m_pCrosswords) return true;
    CCrosswordModel* model = m_pCrosswords->GetModel();
    if (IsHintsTable()) {
        if (model) model->SetHintsAngle(requested);
        return true;
    }
    if (IsDefsTable()) {
        if (model) model->SetDefsAngle(requested);
        return true;
    }
    return false;
}

void CDrawCrosswordsTable::CommitAngle()
{
    CDrawTable::CommitAngle();
    CCrosswordModel* model = m_pCrosswords ? m_pCrosswords->GetModel() : nullptr;
    if (!model) return;
    if (IsHintsTable())
        model->SetHintsAngle(m_nAngle);
    else if (IsDefsTable())
        model->SetDefsAngle(m_nAngle);
}

void CDrawCrosswordsTable::CommitTrackRect()
{
    // The base commits the rectangle first, so that the refit follows the finished resize.
    CDrawTable::CommitTrackRect();
    if (IsHintsTable()) m_pCrosswords->RefitGrid();
}

IXMLElement* CDrawCrosswordsTable::WriteXml(IXMLDocument* pDoc, CZipArchive* pArchive)
{
    // Calls CDrawObj's version directly, passing over CDrawTable, and adds the table parts below.
    IXMLElement* obj = CDrawObj::WriteXml(pDoc, pArchive);
    if (!obj) return nullptr;
    XmlSetAttribute(obj, "type", "tableobject");
    if (CTableModel* model = GetTableModel())
        if (XmlElementRef table{model->WriteXml(pDoc)}) XmlAddChild(obj, table, 0);
    XmlElementRef props(XmlCreateElement(pDoc, 0, "properties"));
    if (!props) return obj;
    if (const CTableBackground* bg = GetBackground()) {
        if (XmlElementRef e{XmlCreateElement(pDoc, 0, "background")}) {
            XmlSetAttribute(e, "type", std::to_string(bg->GetType()).c_str());
            // Type 0 carries a colour and type 1 a path; other types are written as the number
            // alone.
            if (bg->GetType() == 0) XmlSetAttribute(e, "color", std::to_string(int(bg->GetColor())).c_str());
            if (bg->GetType() == 1) XmlSetAttribute(e, "filepath", bg->GetFilePath());
            XmlAddChild(props, e, 0);
        }
    }
    WriteResourceRef(pDoc, props, "frame", const_cast<CDrawCrosswordsTable*>(this)->GetFrame());
    XmlAddChild(obj, props, 0);
    return obj;
}
