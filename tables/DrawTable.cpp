#include "tables/DrawTable.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/mfc/Archive.h"
#include "core/RectFunctions.h"
#include "resources/Mat.h"
#include "tables/model/TableBackground.h"
#include "tables/model/TableCellObject.h"
#include "tables/model/TableModel.h"
#include "tables/model/TableRow.h"

IMPLEMENT_DYNAMIC(CDrawTable, CDrawObj)

CDrawTable::CDrawTable() : m_pModel(new CTableModel(0, 0)), m_pBackground(new CTableBackground) { m_pModel->Create(); }

CDrawTable::CDrawTable(const CRect& position)
    : CDrawObj(position), m_pModel(new CTableModel(0, 0)), m_pBackground(new CTableBackground)
{
    m_pModel->Create();
}

CDrawTable::CDrawTable(const CRect& position, const int& nRows, const int& nColumns)
    : CDrawObj(position), m_pModel(new CTableModel(nRows, nColumns)), m_pBackground(new CTableBackground)
{
    m_pModel->Create();
}

CDrawTable::~CDrawTable()
{
    delete m_pModel;
    delete m_pBackground;
    delete m_pMat;
}

void CDrawTable::Serialize(CArchive& ar)
{
    CDrawObj::Serialize(ar);
    if (!m_pModel) m_pModel = new CTableModel;
    m_pModel->Serialize(ar);
}

CTableModel* CDrawTable::DetachTableModel()
{
    CTableModel* p = m_pModel;
    m_pModel = nullptr;
    return p;
}

void CDrawTable::SetTableModel(CTableModel* pModel)
{
    if (pModel == m_pModel) return;
    delete m_pModel;
    m_pModel = pModel;
}

void CDrawTable::SetBackground(CTableBackground* pBackground)
{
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
    if (pMat == m_pMat) return;
    delete m_pMat;
    m_pMat = pMat;
}

bool CDrawTable::GetRowCount(int* pCount) const
{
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

void CDrawTable::RenderBackgrounds(bool bAll)
{
    auto render = [&](CTableBackground* bg, const CRect& rect) {
        if (bg && bg->GetType() == 1 && bg->GetPicture() && (bAll || bg->IsDirty())) bg->Render(rect, m_nAngle);
    };
    const CRect pos = NormalizedRect(m_position);
    render(m_pBackground, pos);
    if (!m_pModel) return;
    // The cells' rectangles from the widths and heights, row by row from the top left.
    int top = pos.top;
    for (int r = 0; r < (int)m_pModel->GetRowList().size(); ++r) {
        int height = 0, left = pos.left;
        m_pModel->GetRowHeight(r, &height);
        for (int c = 0; c < m_pModel->GetColumnCount(); ++c) {
            int width = 0, spanWidth = 0;
            m_pModel->GetColumnWidth(c, &width);
            if (CTableCellObject* cell = m_pModel->GetCell(r, c)) {
                m_pModel->GetCellSpanWidth(r, c, &spanWidth);
                render(cell->GetBackground(), CRect(left, top, left + spanWidth, top + height));
            }
            left += width;
        }
        top += height;
    }
}

void CDrawTable::DrawCellBackground(CDC* pDC, const CRect& rect, const CTableCellObject* pCell)
{
    const CTableBackground* pBackground = pCell ? pCell->GetBackground() : nullptr;
    if (!pDC || !pBackground || pBackground->GetType() != 0 || pBackground->GetColor() == CTableBackground::kNoColor)
        return;
    HBRUSH brush = ::CreateSolidBrush(pBackground->GetColor());
    if (!brush) return;
    RECT rc = rect;
    ::FillRect(pDC->GetSafeHdc(), &rc, brush);
    ::DeleteObject(brush);
}

void CDrawTable::DrawCell(CDC* pDC, const CRect& rect, CTableCellObject* pCell, bool* pDrawBackground)
{
    if (pDrawBackground && *pDrawBackground) DrawCellBackground(pDC, rect, pCell);
}
