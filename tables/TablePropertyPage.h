// The steps the property pages of the table-like objects (calendars, playlists, folder lists)
// share: the sheet hears of each change and of Apply by the page's number, a page without an
// object to edit closes the whole sheet as cancelled, and the line-style picker's choice reaches
// the page once the picker has taken the click.
#pragma once

#include "platform/user/PropertyPage.h"

class CColorPicker;
class CLineStylePicker;

class CTablePropertyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CTablePropertyPage)
public:
    // Tells the sheet, then applies as the class library does; pages write their changes first.
    BOOL OnApply() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A click on the line-style picker, after the picker has made its choice.
    virtual void OnLineStyleClicked() {}

protected:
    CTablePropertyPage(UINT nIDTemplate, int nPageNumber, CLineStylePicker* pLineStyle = nullptr);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Nothing to edit: the sheet (or the page on its own) ends as with Cancel.
    void CloseAsCancelled();
    // Tells the sheet of a change and marks the page modified.
    void Changed();
    // The pen on the picker and its colour on the colour button; the picker's cell counts as taken.
    void ShowBorderPen(const LOGPEN& pen, CColorPicker& color);
    // Whether the picker's cell is another than the one taken last (and takes it).
    bool LineStyleCellChanged();

    // The controls hold the object's values; handlers act only from then on.
    bool m_bReady = false;

private:
    int m_nPageNumber;
    CLineStylePicker* m_pLineStyle;
    int m_nAppliedCell = -1;
};
