// "Zähler-Eigenschaften": a counter object's fixed text with the place of its running value (the
// marker "<Zähler>"), its font controls as in the font dialog, and its counter item's format, start
// value and step. Every change reaches the object at once; undo steps and putting the object back
// on Cancel are the opener's business.
#pragma once

#include "editor/TextAttributesDlg.h"
#include "platform/user/DateTimeCtrl.h"
#include "ui/FilteredEdit.h"

class CDrawCounter;
struct NMHDR;

class CCounterInfoDlg : public CTextAttributesDlg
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

protected:
    CTextInfo* Attributes() const override;
    void SetJustified(bool bJustified) override;
    // The counter item's controls, laid out for its kind, and the text with the marker.
    void InitOwnControls() override;
    void ExchangeOwnFields(CDataExchange* pDX) override;

    void OnChangeText();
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
    bool Ready() const { return m_bReady && m_pCounter; }
    void FillFormats(Kind kind);
    void ArrangeCounterControls(Kind kind);
    void ShowStepAndStart(Kind kind);
    void LayOut(Kind kind);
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
    CString m_strText;
    CDateTimeCtrl m_datePicker;
    CDrawCounter* m_pCounter = nullptr;
};
