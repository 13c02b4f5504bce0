// The project editor's drawing tools: one long-lived object per tool id (1 to 18) in one global
// list, and the id of the current tool. Every mouse and key event of the editing view goes to the
// current tool; the view passes itself with each call, so no tool holds a view. The base class
// carries the state the tools share (press point, last point, drag handle and point) and the
// editing keys every tool inherits.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Rect.h"
#include "platform/user/WinUser.h"

class CDrawObj;
class CTemplatesView;

class CDrawTool
{
public:
    enum {
        kSelectTool = 1,
        kLineTool = 2,
        kRectTool = 3,
        kRoundRectTool = 4,
        kEllipseTool = 5,
        kPolyTool = 6,
        kTextTool = 7,
        kTableTool = 8,
        kRoundTextTool = 9,
        kFillColorTool = 10,
        kEraserTool = 11,
        kPipetteTool = 12,
        kHandTool = 13,
        kZoomTool = 14,
        kPlayListTool = 15,
        kFolderListTool = 16,
        kMonthTool = 17,
        kWeekTool = 18,
    };
    // Key flags of the mouse messages.
    enum { kFlagShift = 0x0004, kFlagControl = 0x0008 };

    // A tool enters the list when it is made and leaves it when it is destroyed.
    explicit CDrawTool(int nId);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    virtual void LoadCursors() {}
    // The standard arrow.
    virtual void ApplyCursor();
    // The standard cross.
    virtual HCURSOR GetCursor();
    // Captures the mouse; stores the flags and the point (view units) as press and last point.
    virtual void OnLButtonDown(CTemplatesView* pView, UINT nFlags, const CPoint& point);
    // The point in window pixels.
    virtual void OnLButtonDblClk(CTemplatesView* pView, UINT nFlags, const CPoint& point);
    // Releases the capture; a click without movement, or any release of the text tool, returns
    // to the select tool.
    virtual void OnLButtonUp(CTemplatesView* pView, UINT nFlags, const CPoint& point);
    // Stores the last point and shows the arrow.
    virtual void OnMouseMove(CTemplatesView* pView, UINT nFlags, const CPoint& point);
    virtual void OnProperties(CTemplatesView*) {}
    // Returns to the select tool.
    virtual void OnCancel();
    // Another tool becomes current.
    virtual void OnDeactivate() {}
    // The gesture this tool's press began ends before its release (a command, a key, the capture
    // taken away): what it did is kept as its release keeps it, without the dialogs a release
    // opens. The base releases the capture.
    virtual void EndGesture(CTemplatesView* pView);
    // Work the tool carries on over several presses (a polygon being drawn).
    virtual bool IsGestureOpen() const { return false; }
    // The editing keys: Escape, Space, arrows, Insert, Delete, Ctrl+A/C/V/X/Y/Z, Ctrl+plus/minus, F2.
    virtual void OnKeyDown(CTemplatesView* pView, UINT nChar, UINT nRepCnt, UINT nFlags);
    // Space ends the hand tool; an arrow key commits the selection's track rectangles.
    virtual void OnKeyUp(CTemplatesView* pView, UINT nChar, UINT nRepCnt, UINT nFlags);

    int GetId() const { return m_nId; }
    // The first tool with that id in the list, or null.
    static CDrawTool* FindTool(int nId);
    // Takes a tool out of the list or puts it back (at the end).
    static void RemoveTool(CDrawTool* pTool);
    static void AddTool(CDrawTool* pTool);
    // The id of the tool the user works with (1, the selection, at start).
    static int GetCurrentToolId();
    // A new id is stored and the main window's draw-tool buttons follow; an equal id changes
    // nothing.
    static void SetCurrentToolId(int nId);
    // Who shows the current tool (the main window's draw-tool buttons).
    using ToolChangedHook = void (*)();
    // Returns the hook set before.
    static ToolChangedHook SetToolChangedHook(ToolChangedHook fn);
    static void NotifyToolChanged();
    // The tools with cursors of their own load them (once, when the editing view is made).
    static void LoadAllCursors();
    // The cursor of a program cursor resource, by number or by name.
    static HCURSOR LoadProgramCursor(LPCSTR lpszName);

    // ---- state the tools share ----
    static CPoint s_pressPoint;
    static UINT s_nPressFlags;
    static CPoint s_lastPoint;
    static int s_nDragHandle;
    static CPoint s_dragPoint;

    // Commits the track rectangles of the selection moved by arrow keys: one undo step.
    static void CommitKeyTracks(CTemplatesView* pView);
    // Moves (or with bResize, widens at the right and bottom edge) every unlocked selected
    // object's track rectangle.
    static void TrackSelectionBy(CTemplatesView* pView, int dx, int dy, bool bResize);

protected:
    static bool IsKeyHeld(int nVirtKey);

    int m_nId;
};

// The fill-colour tool's class, which the draw objects ask for their default brush colour.
#include "editor/FillColorTool.h"
