/*
 * Edits the backgrounds of several cells as one choice. OnInitDialog merges the cell records into
 * the controls and notes which parts differ; the handlers clear those notes as the user decides.
 * OnOK packs controls and notes into one BackgroundEdit, applies it to each record and then
 * notifies the sheet. Because writing to the path field raises a change notification, m_bReady is
 * off while the page itself fills the controls.
 */
#include "editor/BackgroundPropertyPage.h"

#include "pictures/InsertPictureDlg.h"

#include "platform/user/DataExchange.h"
#include "platform/user/FileDialog.h"
#include "platform/user/PropertySheet.h"
#include "platform/user/StandardControls.h"
#include "res/resource.h"

IMPLEMENT_DYNAMIC(CBackgroundPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CBackgroundPropertyPage, CPropertyPage)
    ON_MESSAGE(WM_CP_SELENDOK, OnColorSelected)
    ON_BN_CLICKED(IDC_BG_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_BG_TILE_HORIZONTAL, OnTileClicked)
    ON_BN_CLICKED(IDC_BG_TILE_VERTICAL, OnTileClicked)
    ON_EN_CHANGE(IDC_BG_PATH, OnChangePath)
    ON_BN_CLICKED(IDC_BG_COLOR_MODE, OnColorMode)
    ON_BN_CLICKED(IDC_BG_PICTURE_MODE, OnPictureMode)
END_MESSAGE_MAP()

namespace {

const char kPictureFilter[] = "Bilddateien (*.bmp,*.gif,*.jpg,*.png)|*.bmp;*.gif;*.jpg;*.png| BMP Dateien "
                              "(*.bmp)|*.bmp|GIF Dateien (*.gif)|*.gif|JPEG Dateien (*.jpg)|*.jpg|PNG Dateien "
                              "(*.png)|*.png||";

} // namespace

CBackgroundPropertyPage::CBackgroundPropertyPage() : CPropertyPage(IDD_CELL_BACKGROUND) {}

CBackgroundPropertyPage::~CBackgroundPropertyPage() = default;

void CBackgroundPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    // UpdateData runs this list in both directions, so a handler must read the controls before it
    // changes a member and writes back. The colour is not transferred here; OnOK asks the picker
    // for it.
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BG_COLOR, m_colorPicker);
    DDX_Control(pDX, IDC_BG_TILE_HORIZONTAL, m_tileHorizontal);
    DDX_Control(pDX, IDC_BG_TILE_VERTICAL, m_tileVertical);
    DDX_Check(pDX, IDC_BG_TILE_HORIZONTAL, m_nTileHorizontal);
    DDX_Check(pDX, IDC_BG_TILE_VERTICAL, m_nTileVertical);
    DDX_Text(pDX, IDC_BG_PATH, m_strPath);
    DDX_Radio(pDX, IDC_BG_COLOR_MODE, m_nMode);
}

void CBackgroundPropertyPage::EnableTiles(BOOL bEnable)
{
    m_tileHorizontal.EnableWindow(bEnable);
    m_tileVertical.EnableWindow(bEnable);
}

BOOL CBackgroundPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_cells.empty()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    CString noFill;
    noFill.LoadString(IDS_COLOR_NOFILL);
    m_colorPicker.SetDefaultText(noFill);
    const BackgroundChoice c = MergeCellBackgrounds(m_cells);
    m_strPath = c.strPath;
    m_nTileHorizontal = c.nTileHorizontal;
    m_nTileVertical = c.nTileVertical;
    m_bTypeUndetermined = c.nType == -1;
    // An empty path is normal for a pure colour group; for pictures or mixed types it counts as
    // undetermined.
    m_bPathUndetermined = c.strPath.IsEmpty() && c.nType != 0;
    m_bColorUndetermined = false;
    // Two cells with different colours cannot both equal the merged one, so at least one of them
    // sets the flag.
    for (const CellBackground& b : m_cells)
        if (b.bPresent && b.nType == 0 && b.color != c.color) m_bColorUndetermined = true;
    // A box whose value is known needs no third state.
    if (m_nTileHorizontal != 2) m_tileHorizontal.SetButtonStyle(BS_AUTOCHECKBOX, TRUE);
    if (m_nTileVertical != 2) m_tileVertical.SetButtonStyle(BS_AUTOCHECKBOX, TRUE);
    if (c.nType == 0) {
        m_nMode = 0;
        m_strPath.Empty();
        m_colorPicker.SetColor(c.color);
        m_nTileHorizontal = m_nTileVertical = 0;
        EnableTiles(FALSE);
        GetDlgItem(IDC_BG_PATH)->EnableWindow(FALSE);
        GetDlgItem(IDC_BG_BROWSE)->EnableWindow(FALSE);
    } else {
        // Mixed types also land in picture mode, but the colour picker is disabled only when the
        // merged type is 1.
        m_nMode = 1;
        if (c.nType == 1) {
            m_colorPicker.EnableWindow(FALSE);
            m_colorPicker.SetColor(kNoBackgroundColor);
        }
    }
    UpdateData(FALSE);
    // Set after UpdateData, so that filling the path field does not reach OnChangePath as if the
    // user had typed, which would clear the undetermined flags.
    m_bReady = true;
    return TRUE;
}

LRESULT CBackgroundPropertyPage::OnColorSelected(WPARAM, LPARAM)
{
    m_bColorUndetermined = false;
    SetModified();
    return 0;
}

void CBackgroundPropertyPage::OnBrowse()
{
    CInsertPictureDlg dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kPictureFilter, this);
    if (dlg.DoModal() != IDOK) return;
    // Fetches the current mode and tile ticks first; otherwise the write-back below would reset
    // them to older member values.
    UpdateData(TRUE);
    m_strPath = dlg.GetPathName();
    m_bPathUndetermined = false;
    m_bTypeUndetermined = false;
    m_bReady = false; // the field's change notification is ours
    UpdateData(FALSE);
    m_bReady = true;
    EnableTiles(TRUE);
    SetModified();
}

// The ticks are not read here; OnOK fetches them through UpdateData.
void CBackgroundPropertyPage::OnTileClicked() { SetModified(); }

void CBackgroundPropertyPage::OnChangePath()
{
    if (!m_bReady) return;
    UpdateData(TRUE);
    m_bPathUndetermined = false;
    m_bTypeUndetermined = false;
    // Without a picture there is nothing to tile, so the ticks are cleared as well as disabled.
    // The write-back touches the path field again, hence the guard around it.
    if (m_strPath.IsEmpty()) {
        m_nTileHorizontal = m_nTileVertical = 0;
        EnableTiles(FALSE);
        m_bReady = false;
        UpdateData(FALSE);
        m_bReady = true;
    }
    SetModified();
}

void CBackgroundPropertyPage::OnColorMode()
{
    UpdateData(TRUE);
    m_bTypeUndetermined = false;
    // Disabling the picture controls leaves the path in place, so switching back to picture mode
    // finds it again.
    EnableTiles(FALSE);
    GetDlgItem(IDC_BG_PATH)->EnableWindow(FALSE);
    GetDlgItem(IDC_BG_BROWSE)->EnableWindow(FALSE);
    m_colorPicker.EnableWindow(TRUE);
}

void CBackgroundPropertyPage::OnPictureMode()
{
    UpdateData(TRUE);
    m_bTypeUndetermined = false;
    m_colorPicker.EnableWindow(FALSE);
    // Tiling becomes available again only if there is a path to tile.
    if (!m_strPath.IsEmpty()) EnableTiles(TRUE);
    GetDlgItem(IDC_BG_PATH)->EnableWindow(TRUE);
    GetDlgItem(IDC_BG_BROWSE)->EnableWindow(TRUE);
}

void CBackgroundPropertyPage::OnOK()
{
    UpdateData(TRUE);
    BackgroundEdit edit;
    // DDX_Radio reports -1 when neither button is checked; that counts as picture mode.
    edit.nMode = m_nMode < 0 ? 1 : m_nMode;
    edit.color = m_colorPicker.GetColor();
    edit.strPath = m_strPath;
    edit.nTileHorizontal = m_nTileHorizontal;
    edit.nTileVertical = m_nTileVertical;
    edit.bTypeUndetermined = m_bTypeUndetermined;
    edit.bPathUndetermined = m_bPathUndetermined;
    edit.bColorUndetermined = m_bColorUndetermined;
    // The records must be complete before the message below: SendMessage returns only after the
    // sheet has handled it, and GetCells hands out these same records.
    for (CellBackground& cell : m_cells) ApplyBackgroundEdit(cell, edit);
    CWnd* sheet = m_pSheet ? static_cast<CWnd*>(m_pSheet) : GetParent();
    if (sheet) sheet->SendMessage(WM_USER + 1, 0, 0);
    CPropertyPage::OnOK();
}
