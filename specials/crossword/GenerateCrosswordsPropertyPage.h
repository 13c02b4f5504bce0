// The page "Kreuzworträtsel erzeugen" of the crossword sheet: generates crosswords from the
// entries, lists those made so far, deletes them, and previews the chosen one as letters on white
// and black squares. The chosen crossword becomes the model's current grid.
#pragma once

#include "platform/grid/GridCtrl.h"
#include "platform/user/ComboBox.h"
#include "platform/user/PropertyPage.h"

class CCrosswordModel;

class CGenerateCrosswordsPropertyPage : public CPropertyPage
{
    DECLARE_DYNCREATE(CGenerateCrosswordsPropertyPage)
public:
    enum { kPageNumber = 1 };

    CGenerateCrosswordsPropertyPage();
    ~CGenerateCrosswordsPropertyPage() override;

    // The model being edited; not owned.
    void SetModel(CCrosswordModel* pModel) { m_pModel = pModel; }

    BOOL OnInitDialog() override;
    BOOL OnApply() override;
    BOOL OnSetActive() override;

    // Lists the model's crosswords and lays the preview out for the model's size; false without
    // a model.
    BOOL FillPage();
    // Makes the crossword current and shows it; -1 shows black squares.
    void ShowCrossword(int nIndex);
    void NotifyModified();

    CComboBox& GetCrosswordList() { return m_crosswords; }
    CGridCtrl& GetPreview() { return m_preview; }

    afx_msg void OnSelChangeCrosswords();
    afx_msg void OnNew();
    afx_msg void OnDelete();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_crosswords;
    CGridCtrl m_preview;
    CCrosswordModel* m_pModel = nullptr;
};
