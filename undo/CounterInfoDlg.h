// "Zähler-Eigenschaften": a counter object's fixed text with the place of its running value (the
// marker "<Zähler>"), its font controls as in the font dialog, and its counter item's format, start
// value and step. Every change reaches the object at once; undo steps and putting the object back
// on Cancel are the opener's business.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/DateTimeCtrl.h"
#include "platform/user/Dialog.h"
#include "platform/user/Edit.h"
#include "platform/user/SpinButtonCtrl.h"
#include "ui/ColorDialogHost.h"
#include "ui/ColorPicker.h"
#include "ui/FilteredEdit.h"

class CDrawCounter;
class CTemplatesView;
struct NMHDR;

class CCounterInfoDlg : public CDialog, public CColorDialogHost
{
    DECLARE_DYNCREATE(CCounterInfoDlg)
public:
    // The text that stands for the running value in the text edit.
    static const char* const kMarker;
    // The counter kinds the dialog tells apart.
    enum class Kind { None, Integer, Decimal, Letter, Date };

    CCounterInfoDlg();
    CCounterInfoDlg(CDrawCounter* pObject, CTemplatesView* pView);
    ~CCounterInfoDlg() override;

    Kind GetKind() const;
    // Set by the colour button for the time its own colour dialog is open; OK waits meanwhile.
    void SetColorDialogOpen(BOOL bOpen) override { m_bColorDialogOpen = bOpen ? 1 : 0; }
    int GetRotation() const { return m_nRotation; }
    const LOGFONT& GetInitialLogFont() const { return m_initialFont; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnChangeText();
    void OnEffectButton(UINT nId);
    void OnBold();
    void OnItalic();
    void OnUnderline();
    void OnSelchangeFace();
    void OnSelchangeSize();
    void OnEditchangeSize();
    void OnSelchangeHAlign();
    void OnSelchangeVAlign();
    LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    void OnPreview();
    void OnChangeRotation();
    void OnJustified();
    void OnSelchangeFormat();
    void OnChangeStart();
    void OnSelchangeLetter();
    void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnChangeStep();
    void OnUpdateStep();
    void OnDeltaposStep(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaposStart(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void Redraw();
    bool Ready() const { return m_bReady && m_pObject; }
    void FillFormats(Kind kind);
    void ArrangeCounterControls(Kind kind);
    void ShowStepAndStart(Kind kind);
    void LayOut(Kind kind);
    void ApplySizeText(const CString& strSize);
    // The decimals of a decimal counter's format: 1, 2 or 3.
    int Decimals() const;
    // A decimal spin about to move: the edit shows its new position in the format's decimals.
    void ShowSpinStep(CSpinButtonCtrl& spin, int nEditId, NMHDR* pNMHDR);

    CComboBox m_letterBox;
    CSpinButtonCtrl m_startSpin;
    CFilteredEdit m_textEdit;
    CEdit m_startEdit;
    CEdit m_stepEdit;
    CSpinButtonCtrl m_stepSpin;
    CComboBox m_formatBox;
    CEdit m_rotationBox;
    CSpinButtonCtrl m_rotationSpin;
    CComboBox m_vAlignBox;
    CComboBox m_hAlignBox;
    CColorPicker m_colorPicker;
    CComboBox m_sizeBox;
    CComboBox m_faceBox;
    CString m_strText;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
    int m_nPreview = 1;
    CString m_strSize;
    int m_nRotation = 0;
    int m_nJustified = 0;
    CDateTimeCtrl m_datePicker;
    CDrawCounter* m_pObject = nullptr;
    CTemplatesView* m_pView = nullptr;
    LOGFONT m_initialFont{};
    int m_nVAlign = 0;
    int m_nHAlign = 0;
    bool m_bReady = false;
    BYTE m_bColorDialogOpen = 0;
};
