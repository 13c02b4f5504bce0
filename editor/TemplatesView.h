// The editing view of a project's pages (UI mode 5): the current page of the current project on a
// grey desk at a zoom, with an optional grid and rulers, the ordered list of the selected draw
// objects, the conversions between window pixels, view units (page units moved by the margins)
// and page units, and the invalidation of single objects and of the selection. Mouse and key
// events go to the current drawing tool; every change is recorded through the undo manager.
#pragma once

#include "drawing/DrawObj.h"
#include "platform/mfc/Rect.h"
#include "ui/XMLScrollView.h"

class CCmdUI;
class CDC;
class CDrawObj;
class CUndoManager;
class CXmlPage;
class CXmlProject;
struct CRuntimeClass;

class CTemplatesView : public CXMLScrollView
{
    DECLARE_DYNCREATE(CTemplatesView)
public:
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
    // Stacking order of the single selected object.
    void OnBackOneLevel();
    void OnForwardOneLevel();
    void OnSendToBack();
    void OnBringToFront();
    // The context menu for the selection and the object under the screen point.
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
    // Pattern A: the rotation a dialog returned.
    void ApplyDialogRotation(CDrawObj* pObj, int nAngle);
    // Pattern B around a dialog that changes the object while it is open.
    void EditWithPreview(CDrawObj* pObj, class CDialog& dlg);
    bool RecordSelectionChange(class CCommand* pCommand, CDrawObj* pObj);
};
