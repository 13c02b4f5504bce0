/*
 * Adds the cell colour and the font size to the shared format page, for the clue side of the
 * model. The base class calls the Fill overrides from FillPage and the Apply overrides from
 * OnApply. Both values are written back with care for what the controls cannot show:
 * m_bColorChosen protects a picture background, and m_strSizeShown protects a font height that has
 * no exact size in points.
 */
#include "specials/crossword/DefsTablePropertyPage.h"

#include "drawing/DrawTextRendering.h"
#include "editor/FontPanel.h"
#include "platform/user/DataExchange.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "tables/model/TableBackground.h"

#include <string>

IMPLEMENT_DYNCREATE(CDefsTablePropertyPage, CCrosswordTablePropertyPage)

BEGIN_MESSAGE_MAP(CDefsTablePropertyPage, CCrosswordTablePropertyPage)
    ON_CBN_SELCHANGE(IDC_FP_SIZE, OnSizeChanged)
    ON_CBN_EDITCHANGE(IDC_FP_SIZE, OnSizeChanged)
END_MESSAGE_MAP()

CDefsTablePropertyPage::CDefsTablePropertyPage()
    : CCrosswordTablePropertyPage(IDD_CROSSWORD_DEFS_FORMAT, kPageNumber, false)
{}

void CDefsTablePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CCrosswordTablePropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FP_SIZE, m_sizeList);
    DDX_CBString(pDX, IDC_FP_SIZE, m_strSize);
}

void CDefsTablePropertyPage::OnPickerChosen(int nId)
{
    if (nId == IDC_CW_CELL_COLOR) m_bColorChosen = true;
}

void CDefsTablePropertyPage::FillBackgrounds()
{
    m_bColorChosen = false;
    const CTableBackground* bg = m_pModel->GetDefsBackground();
    // A picture background is shown as no colour and left as it is.
    m_backColor.SetColor(bg && bg->GetType() == 0 ? bg->GetColor() : COLORREF(CTableBackground::kNoColor));
}

void CDefsTablePropertyPage::ApplyBackgrounds()
{
    CTableBackground* bg = m_pModel->GetDefsBackground();
    // A plain colour is written at every Apply, a background of another type only after the user
    // has picked a colour.
    if (!bg || (bg->GetType() != 0 && !m_bColorChosen)) return;
    bg->SetType(0);
    bg->SetPicture(nullptr);
    bg->SetColor(m_backColor.GetColor());
    m_bColorChosen = false;
}

void CDefsTablePropertyPage::ShowSize(int nPoints)
{
    m_strSize = CFontPanel::ShowPoints(m_sizeList, nPoints);
    // Remembering the text just shown lets ApplySize recognise an untouched box, also after an
    // earlier Apply.
    m_strSizeShown = m_strSize;
}

void CDefsTablePropertyPage::FillSize()
{
    CFontPanel::FillSizes(m_sizeList);
    ShowSize(CFontPanel::MeasurePoints(m_pModel->GetDefsFont()));
}

void CDefsTablePropertyPage::ApplySize()
{
    // An untouched size leaves the height as it was (the shown points are rounded).
    if (m_strSize.IsEmpty() || m_strSize == m_strSizeShown) return;
    const int points = TextRendering::LeadingInteger(m_strSize);
    if (points <= 0) return;
    LOGFONT& font = m_pModel->GetDefsFont();
    // Converts points, 72 to the inch, into units of 254 to the inch: 12 points give 42, stored as
    // -42. The minus sign makes it the character height, without internal leading.
    font.lfHeight = -MulDiv(points, 254, 72);
    // A width of 0 lets GDI choose the width that suits the new height.
    font.lfWidth = 0;
    ShowSize(points);
}

void CDefsTablePropertyPage::OnSizeChanged()
{
    if (!m_bReady) return;
    // A chosen entry is in the box's text only after the notification.
    const int sel = m_sizeList.GetCurSel();
    // Typed text has no selection; the exchange in OnApply picks it up.
    if (sel >= 0) m_sizeList.GetLBText(sel, m_strSize);
    NotifyModified();
}
