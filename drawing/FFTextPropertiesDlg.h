// The properties of a round text: text, face, size, style, colour, rotation and orientation.
// Every change reaches the object at once; with "Vorschau" ticked the view repaints it. Undo
// and putting the object back on Cancel are the caller's business.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"
#include "ui/ColorPicker.h"

class CDrawRoundText;
class CTemplatesView;

class CFFTextPropertiesDlg : public CDialog
{
    DECLARE_DYNCREATE(CFFTextPropertiesDlg)
public:
    CFFTextPropertiesDlg();
    CFFTextPropertiesDlg(CDrawRoundText* pObject, CTemplatesView* pView);
    ~CFFTextPropertiesDlg() override;

    int GetRotation() const { return m_nRotation; }
    void GetInitialLogFont(LOGFONT* pFont) const { *pFont = m_initialFont; }
    CString GetText() const { return m_strText; }

    // The sizes offered, in this order.
    void FillFontSizes();
    static int CALLBACK EnumFontFamProc(const LOGFONT* pFont, const TEXTMETRIC* pMetric, DWORD dwType, LPARAM lParam);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnChangeText();
    void OnBold();
    void OnItalic();
    void OnUnderline();
    void OnOrientation();
    void OnSelchangeFontName();
    void OnSelchangeFontSize();
    void OnEditchangeFontSize();
    void OnChangeRotation();
    void OnColorButton();
    LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    void OnPreview();
    DECLARE_MESSAGE_MAP()

private:
    // Asks the view to repaint the object while the preview is on.
    void Redraw();
    void ApplySizeText(const CString& strSize);
    // Handlers act once the controls hold the object's values (filling them notifies too).
    bool Active() const { return m_pObject && m_bReady; }

    CColorPicker m_colorPicker;
    CEdit m_rotationBox;
    CSpinButtonCtrl m_rotationSpin;
    CComboBox m_sizeBox;
    CComboBox m_faceList;
    CString m_strText;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nPreview = 1;
    CString m_strSize;
    int m_nRotation = 0;
    int m_nOrientation = 0;
    CDrawRoundText* m_pObject = nullptr;
    CTemplatesView* m_pView = nullptr;
    LOGFONT m_initialFont{};
    int m_nUnderline = 0;
    bool m_bReady = false;
};
