// The picture editor's tools (ids 1 to 9): one static object of each class, registered in the tool
// list by its constructor. The picture editing view hands the current tool its mouse and key
// events; the main window's commands 5501 to 5518 select tools.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/Rect.h"

class CEffProject;
class CPictureView;

class CEffTool
{
public:
    enum : int {
        kPointerTool = 1,
        kQuickHandTool = 2,
        kSelectTool = 3,
        kZoomTool = 4,
        kBrushTool = 5,
        kCloneTool = 6,
        kPipetteTool = 7,
        kHandTool = 8,
        kLightenTool = 9
    };

    explicit CEffTool(int nId);
    virtual ~CEffTool();
    CEffTool(const CEffTool&) = delete;
    CEffTool& operator=(const CEffTool&) = delete;

    int GetId() const { return m_nId; }
    // The first tool with that id from the head of the tool list, or null.
    static CEffTool* FindTool(int nId);
    static int GetCurrentToolId() { return s_nCurrentId; }
    static void SetCurrentToolId(int nId) { s_nCurrentId = nId; }
    // Makes the tool current, activates it and lets the picture group refresh its palette.
    static void SelectTool(int nId);
    // Lets every tool load its cursors (the picture view calls it when it is created).
    static void InitTools();

    // The colour the pipette picks and the brush paints; the colour under the mouse and where.
    static COLORREF GetPickedColor() { return s_crPicked; }
    static void SetPickedColor(COLORREF cr) { s_crPicked = cr; }
    static COLORREF GetPointerColor() { return s_crPointer; }
    static CPoint GetPointerPos() { return s_ptPointer; }

    virtual void InitTool() {}
    // Sets the tool's cursor.
    virtual void Activate();
    virtual HCURSOR GetCursor();
    // Points in view-logical coordinates, except OnLButtonUp's, which is a client point.
    virtual void OnLButtonDown(CPictureView* pView, UINT nFlags, CPoint point);
    virtual void OnMouseMove(CPictureView* pView, UINT nFlags, CPoint point);
    virtual void OnLButtonUp(CPictureView* pView, UINT nFlags, CPoint point);
    virtual void OnKeyDown(CPictureView*, UINT, UINT, UINT) {}
    virtual void OnKeyUp(CPictureView*, UINT, UINT, UINT) {}

protected:
    // The application's picture-editing project as the view finds it, or null.
    static CEffProject* Project(CPictureView* pView);
    // A view-logical point in picture pixels.
    static CPoint ToPicture(CPictureView* pView, CPoint logical);
    // Repaints a square of 10 window pixels round a view-logical point at once.
    static void RepaintSquare(CPictureView* pView, CPoint logical);

private:
    int m_nId;
    static int s_nCurrentId;
    static COLORREF s_crPicked;
    static COLORREF s_crPointer;
    static CPoint s_ptPointer;
};
