// The picture editor's tools (ids 1 to 9; 3 selection, 4 zoom): the picture editing view hands
// them its mouse and key events. This is the least the view calls; the picture editor registers
// the tools themselves.
#pragma once

#include "platform/mfc/Rect.h"

class CPictureView;

class CEffTool
{
public:
    explicit CEffTool(int nId);
    virtual ~CEffTool();
    CEffTool(const CEffTool&) = delete;
    CEffTool& operator=(const CEffTool&) = delete;

    int GetId() const { return m_nId; }
    // The tool with that id from the tool list, or null.
    static CEffTool* FindTool(int nId);
    static int GetCurrentToolId() { return s_nCurrentId; }
    static void SetCurrentToolId(int nId) { s_nCurrentId = nId; }
    // Lets every tool load its cursors.
    static void InitTools();

    virtual void InitTool() {}
    // Points in view-logical coordinates, except OnLButtonUp's, which is a client point.
    virtual void OnLButtonDown(CPictureView*, UINT, CPoint) {}
    virtual void OnMouseMove(CPictureView*, UINT, CPoint) {}
    virtual void OnLButtonUp(CPictureView*, UINT, CPoint) {}
    virtual void OnKeyDown(CPictureView*, UINT, UINT, UINT) {}
    virtual void OnKeyUp(CPictureView*, UINT, UINT, UINT) {}

private:
    int m_nId;
    static int s_nCurrentId;
};
