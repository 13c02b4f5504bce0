// The program's one top-level window: a skinned window from the skin's class "mainwnd". It owns
// one group of skinned windows per UI mode and shows the group of the mode the UI manager holds,
// carries the five mode buttons, and takes every menu and button command of the program.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/Rect.h"
#include "ui/XMLDibWnd.h"

class CCategory;
class CDrawObj;
class CEffect;
class CPictureInfo;
class CEditTplProjGroupWnd;
class COVAlbum;
class CPicture;
class CTemplatesView;
class CListCtrl;
class CPictureView;
class CPrjType;
class CResType;
class CTplAlbum;
class CXMLGroupWnd;
class CXmlTplFamily;
class CXmlProject;
class CSelectTypeView;
class CSelectTplView;
class CSelectFamilyView;
class CSelWizardGroupWnd;
class CShapedMenuButton;
class CXMLToolbar;

class CMainWnd : public CXMLDibWnd
{
    DECLARE_DYNAMIC(CMainWnd)
public:
    CMainWnd();
    ~CMainWnd() override;
    // The UI manager's maker of the main window (registered at start).
    static CXMLDibWnd* MakeForSkin(SIZE minTrackSize);

    // Ids of the skin buttons with a fixed meaning.
    enum {
        kCloseButton = 1001,
        kMaximizeButton = 1002,
        kMinimizeButton = 1003,
        kModeTypesButton = 1008,
        kModeTemplatesButton = 1009,
        kModeFamiliesButton = 1010,
        kModeDesignButton = 1011,
        kModeEditButton = 1012,
        kMasterMenuButton = 1201,
        // The editing toolbar of the default skin, which holds the round "Neu" button.
        kMainToolbar = 305,
        kNewButtonSize = 32,
    };
    // The timer that moves the album list off a picture source after an import.
    static const UINT kAlbumTimer = 100;

    // ---- state other parts read and set ----
    CPrjType* GetCurrentPrjType() const { return m_pCurrentPrjType; }
    void SetCurrentPrjType(CPrjType* pType) { m_pCurrentPrjType = pType; }
    CCategory* GetCurrentCategory() const { return m_pCurrentCategory; }
    void SetCurrentCategory(CCategory* pCategory) { m_pCurrentCategory = pCategory; }
    CResType* GetCategorySelection() const { return m_pSelectedResType; }
    void SetCategorySelection(CResType* pType) { m_pSelectedResType = pType; }
    CTplAlbum* GetSelectedTplAlbum() const { return m_pSelectedTplAlbum; }
    void SetSelectedTplAlbum(CTplAlbum* pAlbum) { m_pSelectedTplAlbum = pAlbum; }
    CXmlTplFamily* GetCurrentFamily() const { return m_pCurrentFamily; }
    void SetCurrentFamily(CXmlTplFamily* pFamily) { m_pCurrentFamily = pFamily; }
    bool IsVersoSide() const { return m_bVersoSide; }
    void SetVersoSide(bool bVerso) { m_bVersoSide = bVerso; }
    bool IsShowBlankoPaper() const { return m_bShowBlankoPaper; }
    bool IsShowDesignPaper() const { return m_bShowDesignPaper; }
    bool IsFirstCategory() const { return m_bFirstCategory; }
    bool GetBlankPaperFirst() const { return m_bBlankPaperFirst; }
    // A changed order rebuilds the template selection's display.
    void SetBlankPaperFirst(bool bFirst);

    void SetMinTrackSize(int nWidth, int nHeight) { m_minTrackSize = CSize(nWidth, nHeight); }
    CSize GetMinTrackSize() const { return m_minTrackSize; }

    // ---- the mode groups ----
    // The group of a mode 1 to 6; null when the skin has none.
    CXMLGroupWnd* GetGroup(int nMode) const;
    CXMLGroupWnd* GetSelTplGroup() const { return GetGroup(2); }
    CXMLGroupWnd* GetSelFamilyGroup() const { return GetGroup(3); }
    CXMLGroupWnd* GetSelWizardGroup() const { return GetGroup(4); }
    // The project-editing group, or null while there is none.
    CEditTplProjGroupWnd* GetEditTplProjGroup() const;
    CXMLGroupWnd* GetEditPictureGroup() const { return GetGroup(6); }
    // The group that gets the idle update in a mode (2, 3, 5 and 6), or null.
    CXMLGroupWnd* GetIdleGroup(int nMode) const;
    // The start wizard's views and the design generator's group, or null.
    CSelectTypeView* typeView() const;
    CSelectTplView* tplView() const;
    CSelectFamilyView* familyView() const;
    CSelWizardGroupWnd* wizardGroup() const;

    // Brings the windows in line with the UI manager's mode; it never changes the mode.
    void SwitchMode();
    // The current sender record changed: the template selection redraws its previews.
    void OnUserDataChanged();

    // ---- the skin's children only the main window has ----
    CWnd* CreateCustomChild(IXMLElement* pElement) override;
    void CreateGroup(IXMLElement* pElement) override;

    // Selects the first album of the list that is no picture source; none when all are.
    static void SelectFirstOrdinaryAlbum(CListCtrl* pList);
    // True for the titles of the built-in picture-source albums (without case).
    static bool IsSourceAlbumTitle(const CString& strTitle);

    // The tutorial videos dialog, modal, without parent (key F2 in the editing view).
    void ShowVideoTips();
    // " aus dem Internet": the web address of the profile in the desktop's browser; 31307 when it
    // is no http or https address or does not open.
    void OpenWebSource();

    // The filter of the open dialog: in mode 1 every project type and a last entry with all their
    // patterns, in the other modes the current project type's entries.
    CString MakeOpenFilter(int nMode) const;
    // The category action: the reaction to a new choice in the category window and to a change
    // of side (the parts whose windows exist).
    void ApplyCategorySelection();
    // The picture tool of a button 5501 to 5518 (0 for none).
    static int PictureToolOfButton(UINT nId);

    // The album the category window chose last (mode 5), not owned.
    void SetCurrentAlbum(COVAlbum* pAlbum) { m_pCurrentAlbum = pAlbum; }
    COVAlbum* GetCurrentAlbum() const { return m_pCurrentAlbum; }
    // An imported picture's size on a page: half the page width or height, whichever binds
    // first, aspect kept; (0, 0) for a picture or page without size.
    static CSize ImportedPictureSize(CSize picture, CSize page);
    // Places a picture that came in as a new object on the current page through the undo
    // manager; with the checks it replaces the picture of a selected photo instead, and a
    // picture that cannot be shown is refused. False when the import ends here at once.
    bool InsertImportedPicture(CPicture* pPicture, bool bChecks);
    // The picture sources; false when a placing failed and the import ends at once (no timer).
    bool ImportFromFile(CResType* pType);
    bool ImportFromTwain(CResType* pType);
    bool ImportFromDrive(CResType* pType);
    bool ImportFromWia(CResType* pType);
    void UpdateDrawToolButtons();
    // The align-tool window's buttons follow the editing view's selection.
    void UpdateAlignToolButtons();
    // Leaving picture editing with Yes: the edited picture becomes its source object's display
    // picture as one CEffectsCommand through the undo manager; false without a source.
    bool ApplyPictureEffects();
    // An effect chosen in the effect list: group 6's effect, the slider's range and position,
    // and the picture-effects window's samples for the current picture.
    void ApplyListEffect(CEffect* pEffect);
    // Mode 6 on a copy of the object's picture, with its effects as the history.
    void OpenPictureEditor(CDrawObj* pSource, const CPictureInfo* pPicture, const CArray<CEffect*, CEffect*>& effects);
    // Command 32823: the current page's background loses its picture effects, as one undo step.
    void RemoveBackgroundEffects();
    void ShowPage(int nPage);
    // The editing view's zoom in percent in mode 5, 100 in every other mode.
    int GetEditZoom() const;
    int GetCategoryActionCount() const { return m_nCategoryActions; }
    // Mode 3: the selected template saved as a new template of the current family, or made its
    // master template (31318 without a selection); nothing in other modes.
    void DuplicateTemplate();
    void MakeMasterTemplate();
    int GetDrawToolUpdateCount() const { return m_nDrawToolUpdates; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- mode buttons ----
    void OnModeTypes();
    void OnModeTemplates();
    void OnModeFamilies();
    void OnModeDesignGenerator();
    void OnModeEdit();

protected:
    // The album list of the editing group's category window; null until that window exists.
    virtual CListCtrl* GetAlbumList();
    // Asks to save a modified current project before it is left or replaced (string 31406);
    // false when the user cancels or the save fails, and the mode then stays.
    virtual bool SaveBeforeModeChange();
    bool LeaveEditMode();
    // Runs the save dialog of the current project type; false on Cancel. The chosen path comes
    // back in strPath.
    virtual bool AskProjectSavePath(CString& strPath);

    void SwitchToMode(int nMode);
    // The message 31318 and the button of the mode pressed again; always false.
    bool RefuseWithoutSelection(int nButton);
    // The template a family opens (its master, or a single template's file) loaded as a project
    // with the resources of its pages and the current sender; null for an empty single template.
    CXmlTplFamily* ChosenTemplateFamily();
    CXmlProject* PrepareTemplate(CXmlTplFamily* pFamily);
    // The new master template of the album from the dialog's folder and name: its family, its
    // first template saved as the master, the album's new entry; false after Cancel.
    bool CreateNewMaster(CTplAlbum* pAlbum);
    // The family view shows the current family's templates anew for the side shown.
    void ReloadFamilyView();
    void AddNewButton(CXMLToolbar* pToolbar);
    // Clears the editing view's selection when the editor or the design generator is left.
    void ClearEditSelection(int nModeLeft);
    void ReselectButton(int nId);
    void SelectButton(int nId);
    void EnableButton(int nId, bool bEnable);
    void SetToolText(int nId, const CString& strText);

    // A menu entry, button or accelerator ends the editing view's gesture before it runs.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnNcDestroy();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChildListNotify(UINT nId, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose();

    // Commands.
    afx_msg void OnExit();
    afx_msg void OnSettings();
    afx_msg void OnMyData();
    afx_msg void OnGrid();
    afx_msg void OnRuler();
    afx_msg void OnGridSpacing();
    afx_msg void OnSendMail();
    afx_msg void OnResManager();
    afx_msg void OnTitleManager();
    afx_msg void OnHelpFile();
    afx_msg void OnNewProject();
    afx_msg void OnBackgroundEffects();
    afx_msg void OnCloseButton();
    afx_msg void OnMaximizeButton();
    afx_msg void OnMinimizeButton();
    afx_msg void OnOpenProject();
    afx_msg void OnToggleSide();
    afx_msg void OnAnalyseTemplates();
    afx_msg void OnMasterMenu();
    afx_msg void OnDesignPaperInfo();
    afx_msg void OnAbout();
    afx_msg void OnUndo();
    afx_msg void OnRedo();
    afx_msg void OnCut();
    afx_msg void OnDrawToolWnd();
    afx_msg void OnAlignToolWnd();
    afx_msg void OnCopy();
    afx_msg void OnPaste();
    afx_msg void OnDelete();
    afx_msg void OnPrint();
    afx_msg void OnPictureToolWnd();
    afx_msg void OnHistoryWnd();
    afx_msg void OnPhotoEffects();
    afx_msg void OnDrawingTool(UINT nId);
    afx_msg void OnSave();
    afx_msg void OnSaveAs();
    afx_msg void OnFrontSide();
    afx_msg void OnBackSide();
    afx_msg void OnArrange(UINT nId);
    afx_msg void OnPublish();
    afx_msg void OnPictureTool(UINT nId);
    DECLARE_MESSAGE_MAP()

    // The file dialog of a picture source for the type, opening in the folder when one is given.
    virtual bool ChooseImportFile(CResType* pType, const CString& strFolder, CString& strPath);

private:
    // The view that gets the keys the main window hears in the current mode, or null.
    CWnd* KeyView() const;
    // The picture view of the picture-editing group, or null.
    CPictureView* pictureView() const;
    void setCurrentProject(CXmlProject* pProject);
    CTemplatesView* EditingView() const;
    void RepaintEditingView();
    void StartAlbumTimer();
    // The category action of mode 5: the chosen album's picture source.
    void ApplySourceAlbum();
    bool ImportOutline(CResType* pType, const CString& strPath);
    // A background picture file as the current page's background, undoable; with bAskTile the
    // user chooses tiling. False when it does not load.
    bool PlaceBackgroundFile(CResType* pType, const CString& strPath, bool bAskTile);

    COVAlbum* m_pCurrentAlbum = nullptr;
    int m_nCategoryActions = 0;
    CShapedMenuButton* m_pNewButton = nullptr; // a child of the main toolbar, deleted with it
    int m_nDrawToolUpdates = 0;

    CResType* m_pSelectedResType = nullptr;
    CPrjType* m_pCurrentPrjType = nullptr;
    CCategory* m_pCurrentCategory = nullptr;
    CTplAlbum* m_pSelectedTplAlbum = nullptr;
    CXmlTplFamily* m_pCurrentFamily = nullptr;
    bool m_bShowBlankoPaper = true;
    bool m_bShowDesignPaper = true;
    bool m_bVersoSide = false;
    bool m_bFirstCategory = false;
    bool m_bBlankPaperFirst = true;
    CSize m_minTrackSize{300, 600};
    HACCEL m_hAccel = nullptr; // the menus' shortcuts
    CXMLGroupWnd* m_groups[6] = {};
};
