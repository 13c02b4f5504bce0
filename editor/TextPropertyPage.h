// "Text": the text attributes of the selected table cells. It shows what all cells share and
// leaves the rest open (empty, no selection, indeterminate); Apply writes into every record
// only what the user changed, so untouched values stay each cell's own.
#pragma once

#include "platform/user/Button.h"
#include "platform/user/ComboBox.h"
#include "platform/user/PropertyPage.h"
#include "ui/ColorPicker.h"

#include <vector>

class CTextInfo;

class CTextPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CTextPropertyPage)
public:
    // The message the page sends its sheet after Apply, both parameters 0.
    enum { kAppliedMessage = WM_USER + 1 };
    // Markers of a value the records do not share.
    static constexpr COLORREF kMixedColor = 0xFF000000;
    enum { kMixedAlign = 0x10, kMixedCheck = 2 };

    CTextPropertyPage();
    ~CTextPropertyPage() override;

    // The records to edit, neither the list nor the records owned.
    void SetTextInfoList(std::vector<CTextInfo*>* pList) { m_pRecords = pList; }

    BOOL OnApply() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnChangeFace();
    void OnChangeSize();
    void OnChangeHAlign();
    void OnChangeVAlign();
    void OnBold();
    void OnItalic();
    void OnUnderline();
    void OnEffectButton(UINT nId);
    LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Puts the size before the first larger entry unless it is listed or above all of them.
    void InsertSize(const CString& strSize);
    void Touch(bool& bFlag);
    // The value of the group's checked button, -1 when none is checked.
    long CheckedEffect(DWORD dwMask);

    CColorPicker m_colorPicker;
    CComboBox m_vAlignBox;
    CComboBox m_hAlignBox;
    CString m_strSize;
    CComboBox m_sizeBox;
    CString m_strFace;
    CComboBox m_faceBox;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
    std::vector<CTextInfo*>* m_pRecords = nullptr;
    BYTE m_bColorChosen = 0;

    COLORREF m_color = 0;
    int m_nHAlign = 0;
    int m_nVAlign = 0;
    long m_effects[3] = {0, 0, 0};
    bool m_bReady = false;
    // What the user touched since the page was filled.
    bool m_bFaceTouched = false, m_bSizeTouched = false, m_bHAlignTouched = false, m_bVAlignTouched = false;
    bool m_bBoldTouched = false, m_bItalicTouched = false, m_bUnderlineTouched = false;
    bool m_effectTouched[3] = {false, false, false};
};
