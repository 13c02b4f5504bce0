// The skinned panel with two lists that the mode groups of the main window use for their first
// two levels of choice: categories and template albums (mode 2), resource kinds and albums of
// the design (mode 4), resource types and albums (mode 5), effects (mode 6).
#pragma once

#include "ui/XMLDibWnd.h"

class CCategory;
class COVAlbum;
class CResType;
class CEditPictureGroupWnd;
class CEffect;
class CXMLListCtrl;
class CXMLProgressCtrl;

class CCategWnd : public CXMLDibWnd
{
    DECLARE_DYNAMIC(CCategWnd)
public:
    CCategWnd() = default;
    ~CCategWnd() override;

    enum { kFirstList = 1053, kSecondList = 1054, kFillSecondList = WM_USER + 223, kSourcesListed = WM_USER + 224 };

    bool FillCategoryList(CCategory* pCurrent);
    bool FillResTypeList(CResType* pCurrent);
    bool FillProjectResTypeList();
    bool FillEffectList();
    CXMLListCtrl* GetFirstList() const { return m_pFirstList; }
    CXMLListCtrl* GetSecondList() const { return m_pSecondList; }
    CXMLProgressCtrl* FindProgressCtrl() const;

    // The type chosen last in mode 5, which the next FillResTypeList selects again, and the
    // album chosen there.
    CResType* GetRememberedResType() const { return m_pRememberedType; }
    COVAlbum* GetChosenAlbum() const { return m_pChosenAlbum; }

    // The category window among a group's members, or null.
    static CCategWnd* OfGroup(class CXMLGroupWnd* pGroup);
    // Refills the category window of the mode's group as the main window switches to the mode.
    static void RefillForMode(class CMainWnd* pMain, int nMode);

    // Advances the progress control given as callback data by one step.
    static void StepProgress(LPARAM param, LPCTSTR);
    // Mode 6: the effect chosen in the first list becomes the picture group's current one.
    void ChooseEffect(CEditPictureGroupWnd* pGroup, CEffect* pEffect);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnFirstListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSecondListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnFillSecondList(WPARAM, LPARAM);
    afx_msg LRESULT OnSourcesListed(WPARAM, LPARAM);
    afx_msg void OnFrontSide();
    afx_msg void OnBackSide();
    afx_msg void OnBlankPaperFirst();
    afx_msg void OnDesignPaperFirst();
    afx_msg void OnCommitEffect();
    afx_msg void OnBackToProject();
    afx_msg void OnGenerate();
    afx_msg void OnScan();
    DECLARE_MESSAGE_MAP()

    // The scan button is shown outside the extended mode once the TWAIN sources are known to
    // hold one.
    void updateScanButton();
    void deleteResTypeRecords();
    void clearList(CXMLListCtrl* pList);
    static void selectRow(CXMLListCtrl* pList, int nRow);
    void fillWizardAlbums(CObject* pData);
    // Shows the chosen album of mode 5 in the editing group's album frame and keeps it in the
    // selected row's record.
    void showEditAlbum(COVAlbum* pAlbum);

    CXMLListCtrl* m_pFirstList = nullptr;
    CXMLListCtrl* m_pSecondList = nullptr;
    CResType* m_pRememberedType = nullptr;
    COVAlbum* m_pChosenAlbum = nullptr;
};
