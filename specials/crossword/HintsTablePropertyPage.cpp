/*
 * Moves the backgrounds of the text cells and the locked cells between the model and two sets of
 * controls. Index 0 stands for the text cells and 1 for the locked cells in kGroups, m_strPath,
 * m_nRadio and Background alike. FillBackgrounds reads the model into these members and the
 * pickers, the radio handlers change m_nRadio, and ApplyBackgrounds writes the result back. The
 * path strings follow the edit fields only through UpdateData, so they must be fetched before they
 * are used or overwritten.
 */
#include "specials/crossword/HintsTablePropertyPage.h"

#include "pictures/InsertPictureDlg.h"
#include "platform/user/DataExchange.h"
#include "platform/user/DialogApi.h"
#include "res/resource.h"
#include "specials/crossword/CrosswordModel.h"
#include "tables/model/TableBackground.h"

IMPLEMENT_DYNCREATE(CHintsTablePropertyPage, CCrosswordTablePropertyPage)

namespace {

struct Group
{
    int nColorRadio, nPictureRadio, nPicker, nPath, nBrowse;
};
const Group kGroups[2] = {
    {IDC_CW_TEXT_COLOR_RADIO, IDC_CW_TEXT_PICTURE_RADIO, IDC_CW_CELL_COLOR, IDC_CW_TEXT_PATH, IDC_CW_TEXT_BROWSE},
    {IDC_CW_LOCKED_COLOR_RADIO, IDC_CW_LOCKED_PICTURE_RADIO, IDC_CW_LOCKED_COLOR, IDC_CW_LOCKED_PATH,
     IDC_CW_LOCKED_BROWSE},
};

} // namespace

BEGIN_MESSAGE_MAP(CHintsTablePropertyPage, CCrosswordTablePropertyPage)
    ON_BN_CLICKED(IDC_CW_TEXT_COLOR_RADIO, OnTextColorRadio)
    ON_BN_CLICKED(IDC_CW_TEXT_PICTURE_RADIO, OnTextPictureRadio)
    ON_BN_CLICKED(IDC_CW_LOCKED_COLOR_RADIO, OnLockedColorRadio)
    ON_BN_CLICKED(IDC_CW_LOCKED_PICTURE_RADIO, OnLockedPictureRadio)
    ON_BN_CLICKED(IDC_CW_TEXT_BROWSE, OnTextBrowse)
    ON_BN_CLICKED(IDC_CW_LOCKED_BROWSE, OnLockedBrowse)
    ON_EN_CHANGE(IDC_CW_TEXT_PATH, OnChanged)
    ON_EN_CHANGE(IDC_CW_LOCKED_PATH, OnChanged)
END_MESSAGE_MAP()

CHintsTablePropertyPage::CHintsTablePropertyPage()
    : CCrosswordTablePropertyPage(IDD_CROSSWORD_HINTS_FORMAT, kPageNumber, true)
{
    m_lockedColor.SetDefaultText(CString(MAKEINTRESOURCE(IDS_COLOR_NOFILL)));
}

void CHintsTablePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CCrosswordTablePropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CW_LOCKED_COLOR, m_lockedColor);
    DDX_Text(pDX, IDC_CW_TEXT_PATH, m_strPath[0]);
    DDX_Text(pDX, IDC_CW_LOCKED_PATH, m_strPath[1]);
}

// Needs a model; the result may be null, which both callers check.
CTableBackground* CHintsTablePropertyPage::Background(int nGroup) const
{
    return nGroup == 0 ? m_pModel->GetTextCellBackground() : m_pModel->GetLockedCellBackground();
}

void CHintsTablePropertyPage::EnableGroup(int nGroup)
{
    const Group& g = kGroups[nGroup];
    // With a radio index of -1 neither button is checked and only the colour picker is enabled.
    const bool picture = m_nRadio[nGroup] == 1, color = m_nRadio[nGroup] == 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, g.nPicker), color || m_nRadio[nGroup] < 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, g.nPath), picture);
    ::EnableWindow(::GetDlgItem(m_hWnd, g.nBrowse), picture);
    ::CheckDlgButton(m_hWnd, g.nColorRadio, color ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, g.nPictureRadio, picture ? BST_CHECKED : BST_UNCHECKED);
}

void CHintsTablePropertyPage::FillBackgrounds()
{
    for (int i = 0; i < 2; ++i) {
        CColorPicker& picker = i == 0 ? m_backColor : m_lockedColor;
        const CTableBackground* bg = Background(i);
        // Stays -1 for a missing background or one of another type, which makes ApplyBackgrounds
        // leave it alone.
        m_nRadio[i] = -1;
        if (bg && bg->GetType() == 0) {
            m_nRadio[i] = 0;
            m_strPath[i].Empty();
            picker.SetColor(bg->GetColor());
        } else if (bg && bg->GetType() == 1) {
            m_nRadio[i] = 1;
            // The picker must not keep a colour left from an earlier fill.
            picker.SetColor(CTableBackground::kNoColor);
            m_strPath[i] = bg->GetFilePath();
        }
        EnableGroup(i);
    }
}

void CHintsTablePropertyPage::ApplyBackgrounds()
{
    for (int i = 0; i < 2; ++i) {
        CTableBackground* bg = Background(i);
        // A background of another kind, which the page could not show, stays as it is.
        if (!bg || m_nRadio[i] < 0) continue;
        if (m_nRadio[i] == 0) {
            bg->SetType(0);
            bg->SetColor((i == 0 ? m_backColor : m_lockedColor).GetColor());
            // A colour drops all that belonged to a picture: its path, the loaded picture and the
            // tiling.
            bg->SetFilePath(CString());
            bg->SetPicture(nullptr);
            bg->SetTileHorizontal(false);
            bg->SetTileVertical(false);
        } else {
            bg->SetType(1);
            bg->SetFilePath(m_strPath[i]);
            // The picture loaded from the earlier path goes before the new one is loaded; the
            // tiling stays as it was.
            bg->SetPicture(nullptr);
            bg->LoadPicture();
        }
    }
}

void CHintsTablePropertyPage::ChooseRadio(int nGroup, int nRadio)
{
    UpdateData(TRUE);
    // EnableGroup checks the buttons and enables the fields from this index, so it is set first.
    m_nRadio[nGroup] = nRadio;
    EnableGroup(nGroup);
}

void CHintsTablePropertyPage::OnTextColorRadio() { ChooseRadio(0, 0); }
void CHintsTablePropertyPage::OnTextPictureRadio() { ChooseRadio(0, 1); }
void CHintsTablePropertyPage::OnLockedColorRadio() { ChooseRadio(1, 0); }
void CHintsTablePropertyPage::OnLockedPictureRadio() { ChooseRadio(1, 1); }

void CHintsTablePropertyPage::ChoosePicture(int nGroup)
{
    // The method is public, so the index is checked before it reaches m_strPath.
    if (nGroup < 0 || nGroup > 1) return;
    const CString filter(MAKEINTRESOURCE(IDS_CROSSWORD_PICTURE_FILTER));
    CInsertPictureDlg dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, this);
    if (dlg.DoModal() != IDOK) return;
    // Fetches what was typed in both path fields first: UpdateData(FALSE) writes both, and would
    // otherwise put an old string over the other group's text.
    UpdateData(TRUE);
    m_strPath[nGroup] = dlg.GetPathName();
    UpdateData(FALSE);
    NotifyModified();
}
