// "Hintergrund": the background of a group of table cells at once, a colour or a picture file
// stretched or tiled. The cell sheet gives it one record per cell; the page shows what the
// cells share, leaves what differs undetermined, and on OK writes its choice into every record
// (keeping each cell's own value where the choice stayed undetermined), then tells the sheet
// with WM_USER + 1 to apply the cells to the table.
#pragma once

#include "editor/CellBackgrounds.h"
#include "platform/user/Button.h"
#include "platform/user/PropertyPage.h"
#include "ui/ColorPicker.h"

#include <vector>

class CBackgroundPropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CBackgroundPropertyPage)
public:
    CBackgroundPropertyPage();
    ~CBackgroundPropertyPage() override;

    // The cells' backgrounds before the page opens; after OK they hold the result.
    void SetCells(const std::vector<CellBackground>& cells) { m_cells = cells; }
    const std::vector<CellBackground>& GetCells() const { return m_cells; }

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBrowse();
    afx_msg void OnTileClicked();
    afx_msg void OnChangePath();
    afx_msg void OnColorMode();
    afx_msg void OnPictureMode();
    DECLARE_MESSAGE_MAP()

    void EnableTiles(BOOL bEnable);

    std::vector<CellBackground> m_cells;
    int m_nMode = 1;
    CString m_strPath;
    int m_nTileHorizontal = 2;
    int m_nTileVertical = 2;
    // What stayed undetermined since the page opened.
    bool m_bTypeUndetermined = false;
    bool m_bPathUndetermined = false;
    bool m_bColorUndetermined = false;
    bool m_bReady = false;
    CColorPicker m_colorPicker;
    CButton m_tileHorizontal;
    CButton m_tileVertical;
};
