// The "Cells Layout" page the month and week calendars share: the list of cell formats and the
// font, colour, alignment, style and effect controls of the chosen one, written into the
// calendar at once. The calendars' pages say what the formats are called.
#pragma once

#include "platform/user/ComboBox.h"
#include "platform/user/ListBox.h"
#include "tables/TablePropertyPage.h"
#include "tables/calendar/TextFormat.h"
#include "ui/ColorPicker.h"

class CDrawCalendar;

class CCalendarCellsPropertyPage : public CTablePropertyPage
{
    DECLARE_DYNAMIC(CCalendarCellsPropertyPage)
public:
    CCalendarCellsPropertyPage(UINT nIDTemplate, int nPageNumber);

    BOOL OnInitDialog() override;
    CListBox& GetFormatList() { return m_formatList; }
    CComboBox& GetSizeList() { return m_sizeList; }
    CComboBox& GetFaceList() { return m_faceList; }

protected:
    // The calendar whose formats the page edits: null ends the page.
    void SetCalendar(CDrawCalendar* pCalendar) { m_pCalendar = pCalendar; }
    // The name of a format in the list.
    virtual UINT GetSlotNameId(int nSlot) const = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnSelectFormat();
    afx_msg void OnSelectFace();
    afx_msg void OnSelectSize();
    afx_msg void OnEditSize();
    afx_msg void OnHAlign();
    afx_msg void OnVAlign();
    afx_msg void OnBold();
    afx_msg void OnItalic();
    afx_msg void OnUnderline();
    afx_msg void OnEffect(UINT nId);
    afx_msg LRESULT OnColorSelected(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CDrawCalendar* m_pCalendar = nullptr;
    void ShowFormat();
    // Inserts the size before the first larger entry (not past the last) and selects it.
    void ShowSize(int nPoints);
    // Applies a change to the selected slot's format, then tells the sheet.
    template <class Change> void Edit(bool bReadBack, Change change);
    void ApplySize(int nPoints);

    CColorPicker m_textColor;
    CColorPicker m_backColor;
    CComboBox m_vAlignList;
    CComboBox m_hAlignList;
    CString m_strSize;
    CComboBox m_sizeList;
    CString m_strFace;
    CComboBox m_faceList;
    int m_nBold = 0;
    int m_nItalic = 0;
    int m_nUnderline = 0;
    CListBox m_formatList;
};
