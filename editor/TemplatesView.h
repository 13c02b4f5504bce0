// The editing view of a project's pages (UI mode 5): the current page of the current project on a
// grey desk at a zoom, with an optional grid and rulers, the ordered list of the selected draw
// objects, the conversions between window pixels, view units (page units moved by the margins)
// and page units, and the invalidation of single objects and of the selection. Mouse and key
// events go to the current drawing tool; every change is recorded through the undo manager.
#pragma once

#include "drawing/DrawObj.h"
#include "platform/mfc/Rect.h"
#include "ui/XMLScrollView.h"

#include <functional>

class CCmdUI;
class CDC;
class CDrawObj;
class COVObj;
class CUndoManager;
class CXmlPage;
class CPrjType;
class CSaveProjectDlg;
class CXmlProject;
struct CRuntimeClass;

class CTemplatesView : public CXMLScrollView
{
    DECLARE_DYNCREATE(CTemplatesView)
public:
    // Save as with the template file type (extended mode): the template file, and with bList its
    // entry in the template list as a single template of an album of the project's category,
    // which needs the file below the type's templates folder. What cannot be done says why and
    // leaves the list, the project and the disk as they were.
    static void SaveAsTemplate(CXmlProject* pProject, CPrjType* pType, const CString& strPath, bool bList);
    // Where the dialog of Save as opens: in the project folder (which must outlive the dialog);
    // in the extended mode on the template type in the type's templates folder, which a template
    // for the template list may not leave.
    static void SetSaveAsFolders(CSaveProjectDlg& dlg, CPrjType* pType, const CString& strProjects);
    // The file types of Save as for the type: its projects, in the extended mode its templates,
    // then the pictures and the HTML page the export writes.
    static CString SaveAsFilter(CPrjType* pType);
    // Save as to a path of the type's project or template extension (strExt, the chosen file's),
    // with the dialog's choices; false for any other extension, which is left to the caller.
    static bool SaveAsProjectOrTemplate(CXmlProject* pProject, CPrjType* pType, const CString& strPath,
                                        const CString& strExt, CSaveProjectDlg& dlg);
    // Save as to pictures or an HTML page: the pages exported at the resolution, and a failure the
    // export did not tell the user itself told.
    static void ExportPagesAs(CXmlProject* pProject, const CString& strPath, int nDpi);
    // Hints of OnUpdate.
    enum { kHintAll = 0, kHintObjects = 2, kHintSelectionArea = 4 };

    CTemplatesView();
    // Empties the selection; the objects stay with their page.
    ~CTemplatesView() override;

    // ---- what the view works on ----
    // The application's current project (through the editor group's shell), or null.
    CXmlProject* GetProject() const;
    // The current page of the current project, or null.
    CXmlPage* GetPage() const;
    // The undo manager every change goes through, or null before there is one.
    CUndoManager* GetUndoManager() const;
    // Marks the current page and the project modified (for changes that record no undo step).
    void SetModified();

    // ---- selection ----
    bool IsSelected(const CDrawObj* pObj) const;
    // Invalidates the selection area, clears the selection first unless bAdd (recorded as
    // deselections, see SelectNone), then appends the object when it is not selected yet.
    void Select(CDrawObj* pObj, bool bAdd = false);
    // Invalidates the object and takes it out of the selection; nothing when it is not selected.
    void Deselect(CDrawObj* pObj);
    // Records the deselection of every selected object (one step of its own when no group is
    // open, else part of the open group; executed at once with bExecuteNow).
    void SelectNone(bool bExecuteNow);
    // Every selected object is a text or a user field (true for an empty selection).
    bool IsTextOnlySelection() const;
    // Selects the page objects that meet the rectangle (window pixels) as one undo step.
    void SelectInRect(const CRect& rcClient, bool bAdd);
    int GetSelectedCount() const { return int(m_selection.GetCount()); }
    CDrawObj* GetFirstSelected() const { return m_selection.IsEmpty() ? nullptr : m_selection.GetHead(); }
    // The reference of commands on several objects: the object selected last.
    CDrawObj* GetLastSelected() const { return m_selection.IsEmpty() ? nullptr : m_selection.GetTail(); }
    // The selected objects in the order they were selected (not owned).
    CDrawObjList& GetSelection() { return m_selection; }
    const CDrawObjList& GetSelection() const { return m_selection; }
    // Whether the first selected object is of that class (or derived from it).
    bool IsFirstSelectedKindOf(const CRuntimeClass* pClass) const;

    // ---- invalidation ----
    // The window area of one object (and of its handles when selected), snapped to the zoom's
    // pixel period; nothing for null.
    void InvalidateObject(CDrawObj* pObj);
    // Invalidates each selected object.
    void InvalidateSelection();
    // Hint 0: the whole window; 2: each object of the list (of the selection without one);
    // 4: the union of the selected objects' positions, erased.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    // ---- coordinates ----
    // View units to window pixels (a rectangle normalised afterwards) and back.
    void LogicalToClient(CPoint& pt);
    void LogicalToClient(CRect& rc);
    void ClientToLogical(CPoint& pt);
    void ClientToLogical(CRect& rc);
    // The space around the page in view units; left and top are the page's offset.
    CRect GetMargins() const { return m_margins; }
    void SetMargins(const CRect& rc) { m_margins = rc; }
    CPoint GetPageOffset() const { return CPoint(m_margins.left, m_margins.top); }

    int GetZoom() const { return m_nZoom; }
    // Stores the zoom and shows it in the editor group's zoom box; the scroll range and the
    // picture are the caller's.
    void SetZoom(int nZoom);

    // ---- tool state ----
    bool IsRotating() const { return m_bRotating; }
    void SetRotating(bool bRotating) { m_bRotating = bRotating; }
    // The draw objects' name for the rotating flag.
    bool IsTracking() const { return m_bRotating; }
    void SetTracking(bool bTracking) { m_bRotating = bTracking; }
    int GetSelectMode() const { return m_nSelectMode; }
    void SetSelectMode(int nMode) { m_nSelectMode = nMode; }
    // Reset to (-1000, -1000) at every left-button press; the first move of a handle drag fills it.
    CPoint& DragStart() { return m_ptDragStart; }
    void ResetDragStart() { m_ptDragStart = CPoint(-1000, -1000); }

    // Isotropic mapping of the zoom (y grows downward), scrolled by the view's scroll position.
    void OnPrepareDC(CDC* pDC, void* pInfo = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Scrolling by the wheel marks the rulers' strips as the scroll bars do.
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;
    // The clip box widened by 3 units, drawn through DrawPage.
    void OnDraw(CDC* pDC) override;

    // ---- painting ----
    // Everything inside the rectangle (view units): desk, paper, frame, page content within the
    // category's shape, handles, contour, grid and rulers. bBuffered draws through a memory
    // bitmap of the rectangle's pixels that is copied in one block.
    void DrawPage(CDC* pDC, const CRect& rcView, bool bBuffered = true);
    void DrawGrid(CDC* pDC);
    void DrawRulers(CDC* pDC);
    bool IsGridShown() const { return m_bShowGrid; }
    bool AreRulersShown() const { return m_bShowRulers; }
    void OnToggleGrid();
    void OnToggleRulers();

    // ---- placing an album object ----
    // Kinds of album object placed at the next button release.
    enum {
        kInsertUserData = 1,
        kInsertClipart = 3,
        kInsertPicture = 4,
        kInsertOutline = 7,
        kInsertCounter = 8,
        kInsertText = 9
    };
    // Captures the mouse and shows an outline of twice the half size under it until the release.
    void BeginInsertObject(int nKind, int nHalfWidth, int nHalfHeight);
    void EndInsertObject();
    int GetInsertKind() const { return m_nInsertKind; }
    // Where the view finds the album window's selected object (the editor group sets it); no
    // lookup counts as no selected object.
    static void SetAlbumSelectionLookup(COVObj* (*fn)());

    // ---- zoom and scrolling ----
    // The zoom message: wParam 1 to 16 an entry of the zoom list, 0 with the percentage in lParam.
    LRESULT OnZoomMessage(WPARAM wParam, LPARAM lParam);
    void ZoomIn();
    void ZoomOut();
    // Sets the zoom and lays the page out again; nothing without a project.
    void ApplyZoom(int nZoom);
    // Margins, frame rulers and scroll range from the page size and the zoom.
    void UpdateScrollSizes();
    static CSize GetPageExtent(int nWidth, int nHeight) { return CSize(nWidth + 200, nHeight + 200); }
    // The scroll range in pixels for a content size in view units.
    void SetContentSize(int cx, int cy);
    // The mouse markers of the rulers inside the view follow the point (window pixels).
    void UpdateRulerMarkers(CPoint ptClient);

    // ---- tools ----
    // The main window's draw-tool buttons (2501 to 2517) choose the tool.
    void SelectToolByCommand(UINT nCommand);
    // The drawing tool of a tool button 2501 to 2517; 0 for none (2514 is the fill colour).
    static int ToolOfCommand(UINT nCommand);
    // The button of a drawing tool; 0 for the tools without one (hand, month).
    static UINT CommandOfTool(int nTool);
    void SelectSelectTool();
    // Space pressed (a repeat changes nothing) and released: the hand tool comes and goes.
    void BeginHandTool(UINT nRepeat = 1);
    void EndHandTool();
    // The object properties command of the selection.
    void RunObjectProperties();
    // A gesture is in progress from a tool's press to its release, while a tool carries work over
    // several presses (a polygon being drawn), and while an album object is dragged to its place.
    bool IsGestureInProgress() const;
    // Ends the gesture in progress, keeping what it did as its release would; nothing without
    // one. Every command that changes the page or the project calls it first, and so does the
    // loss of the mouse capture; the release that follows then does nothing.
    void EndGesture();

    // ---- clipboard, delete, undo ----
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    // One undo step that deselects and deletes every selected object.
    void DeleteSelectionForCut();
    void OnEditDelete();
    // What the remove dialogs are asked and answer: first is the background (page) or the
    // passepartout (picture), second the card border (page) or the frame; a choice counts when
    // above 0.
    enum { kRemovePage, kRemovePicture, kRemoveClipart, kRemoveOutline, kRemoveText, kRemoveTable, kRemoveUserData };
    struct RemoveRequest
    {
        int kind = kRemovePage;
        bool first = false;
        bool second = false;
    };
    struct RemoveChoices
    {
        int first = 0;
        int second = 0;
        int object = 0;
    };
    // Shows the remove dialog of the request's kind; false for Cancel.
    using RemoveChoiceHandler = bool (*)(const RemoveRequest&, RemoveChoices&, CWnd* pParent);
    static void SetRemoveChoiceHandler(RemoveChoiceHandler fn);
    // The remove dialog's choices for one selected object of a kind that offers them.
    void RemoveObjectWithDialog(CDrawObj* pObj);
    void Undo();
    void Redo();
    // The history window's moves: every step above the target undone, or the steps up to it redone.
    void UndoUntil(class CCommand* pTarget);
    void RedoUntil(class CCommand* pTarget);
    void OnDuplicate();
    void OnFlipHorizontal();
    void OnFlipVertical();
    void OnContourOnly();
    void OnFixPosition();
    void OnResetEffects();
    void GroupSelection();
    void UngroupSelection();
    void SelectAll();
    // The same height, width or both as the object selected last, one undo step.
    void MakeSameHeight();
    void MakeSameWidth();
    void MakeSameSize();
    void ShowFrontPage();
    void ShowBackPage();
    void OnGridSpacing();

    // ---- files ----
    void Save();
    void SaveAs();
    void Open();
    void NewProject();
    // The application-wide publish mode: Save as offers only the HTML export.
    static void SetPublishMode(bool bPublish);
    static bool IsPublishMode();

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnZoomMsg(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateToggleGrid(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSave(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSaveAs(CCmdUI* pCmdUI);
    afx_msg void OnUpdateCopyCut(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePaste(CCmdUI* pCmdUI);
    afx_msg void OnUpdateContourOnly(CCmdUI* pCmdUI);
    afx_msg void OnPhotoEffects();
    afx_msg void OnResetBackgroundEffects();
    DECLARE_MESSAGE_MAP()

    // The placement at a release (window point) of an album object of the waiting kind.
    void placeInsertObject(int nKind, CPoint ptClient);
    // The outline of the object waiting to be placed, inverted around the view point.
    void drawInsertOutline(CPoint ptView);
    // The shared question before Open and New; false when the command ends.
    bool askSaveFirst(UINT nQuestion);
    bool askRemoveChoices(const RemoveRequest& request, RemoveChoices& choice);
    CString projectFilter() const;

protected:
    CRect m_margins{100, 100, 100, 100};
    CPoint m_ptDragStart{-1000, -1000};
    bool m_bRotating = false;
    int m_nInsertKind = 0;
    CSize m_insertSize{0, 0};
    int m_nZoom = 40;
    bool m_bShowGrid = false;
    bool m_bShowRulers = false;
    int m_nSelectMode = 0;
    CDrawObjList m_selection{10}; // not owned
    // True while the view replays history (undo, redo): selections then change without new steps.
    bool m_bReplaying = false;
    // The tool whose press began the gesture in progress, until its release or EndGesture.
    class CDrawTool* m_pGestureTool = nullptr;
    bool m_bEndingGesture = false;
    // Depth of calls into the tools: a capture they give up themselves ends nothing.
    int m_nToolCalls = 0;
    // The pressed button's gesture ends; a polygon being drawn goes on.
    void endButtonGesture();

public:
    // ---- selection commands
    // Edge alignments to the turned bounds of the object selected last (alignment tool window
    // buttons 3504, 3505, 3508, 3509 and the "Ausrichten" menu); fewer than two objects beep.
    void AlignLeft();
    void AlignRight();
    void AlignTop();
    void AlignBottom();
    // Centring the unlocked selected objects on the page: the tool window's buttons record every
    // object, the menu commands only the ones that move.
    void CenterOnPageHorz();
    void CenterOnPageVert();
    void OnCenterHorizontally();
    void OnCenterVertically();
    void OnCenterBoth();
    // The font of the object selected last for every selected text, user field and counter.
    void OnSameFontSize();
    // The height (width) of photos, cliparts and outlines from their picture's aspect ratio.
    void OnKeepWidth();
    void OnKeepHeight();
    // The position dialog for the object selected last.
    void OnObjectPosition();
    // The properties editor of the first selected object; one undo step for what it changed.
    void OnObjectProperties();
    void OnUpdateObjectProperties(CCmdUI* pCmdUI);
    // The pattern-C result of the shape properties dialog, recorded as one step.
    struct ShapeProperties
    {
        int nRotation = 0;
        bool bNoFill = false;
        COLORREF fillColor = 0;
        int nBorderWidth = 0;
        COLORREF lineColor = 0;
        int nEffectType = 0;
        COLORREF effectColor1 = 0, effectColor2 = 0;
    };
    void ApplyShapeProperties(CDrawObj* pObj, const ShapeProperties& props);
    // Records what the dialog of a user field, round text or counter changed (the object holds
    // the state from before, pAfter the edited one) into the open group; the number of commands
    // added. Plain texts go through EditTextProperties.
    int AddTextChanges(CDrawObj* pObj, CDrawObj* pAfter);
    // ---- format commands on texts, round texts, user fields and groups of them
    // Every selected object is a text, a user field or a group holding only these (at any
    // depth); false for an empty selection.
    bool IsFormatSelection() const;
    enum FormatStyle { kStyleBold, kStyleItalic, kStyleUnderline };
    // The style holds for every selected object (for a group: for all its texts and fields).
    bool IsSelectionAll(FormatStyle style) const;
    // Bold, italic and underline switch off when every selected object has them, else on.
    void OnFormatBold();
    void OnFormatItalic();
    void OnFormatUnderline();
    // The face, size and colour choosers; a cancelled chooser changes nothing.
    void OnFormatFace();
    void OnFormatSize();
    void OnFormatColor();
    // ID_FORMAT_ALIGN_LEFT to ID_FORMAT_ALIGN_BOTTOM.
    void OnFormatAlign(UINT nID);
    // Stacking order of the single selected object.
    void OnBackOneLevel();
    void OnForwardOneLevel();
    void OnSendToBack();
    void OnBringToFront();
    // The context menu for the selection and the object under the screen point; from the keyboard
    // (the point (-1, -1)) the selection's menu at the selection.
    void OnContextMenu(CWnd* pWnd, CPoint point);
    // The menu resource for one object under the pointer.
    static int ContextMenuFor(CDrawObj* pObj);
    void OnContextCut();
    void OnContextCopy();
    void OnContextDelete();
    void OnBackgroundEffects();
    // Selection queries of the album windows and the size commands.
    bool IsSinglePictureSelected() const;
    bool SelectionHasPolygon() const;
    bool SelectionHasGroup() const;
    // Changes of the first selected object from the album windows, each one undo step; the
    // album object passes to the command (the text is deleted).
    bool ChangeSelectedPicture(class CPicture* pPicture);
    bool ApplyFrameToSelection(class CMat* pFrame);
    bool ApplyStencilToSelection(class CStencil* pStencil);
    bool ChangeSelectedClipart(class CClipart* pClipart);
    bool ChangeSelectedOutline(class COutline* pOutline);
    bool ApplyCounterTypeToSelection();
    bool ApplyUserFieldToSelection();
    bool ChangeSelectedText(class COVText* pText);
    // The start page of the crossword sheet: by the selected table (0 other, 1 hints, 2
    // definitions) once the puzzle holds more than the one sample item.
    static int CrosswordStartPage(int nTotalItems, int nTable, const CString* pFirstHint, const CString* pFirstDef);

    // Routes the commands above and WM_CONTEXTMENU before the view's own map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void AlignEdges(int nEdge);
    void CentreOnPage(bool bHorizontal, bool bVertical, bool bRecordUnchanged);
    void KeepAspect(bool bKeepWidth);
    void MoveInStack(int nMove);
    // Where a context menu asked for from the keyboard opens: the middle of the visible part of
    // the selection, else of the view, in screen coordinates.
    CPoint SelectionMenuPoint();
    // Pattern A: the rotation a dialog returned.
    void ApplyDialogRotation(CDrawObj* pObj, int nAngle);
    // Pattern B around a dialog that changes the object while it is open.
    void EditWithPreview(CDrawObj* pObj, class CDialog& dlg);
    bool RecordSelectionChange(class CCommand* pCommand, CDrawObj* pObj);
    // Calls the format form on each selected object and records what changed in its texts and
    // user fields as one undo step; the objects are redrawn.
    void ApplyFormat(const std::function<void(CDrawObj*)>& form);
    void ToggleStyle(FormatStyle style);
    // Enables the "Format" submenu of a context menu for the selection and checks its styles.
    void PrepareFormatMenu(class CMenu* pPopup);
};
