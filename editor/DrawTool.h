// The editor's drawing tools, kept in one global list and found by id. So far the list holds
// the fill-colour tool (id 10), whose colour a new draw object takes as its brush colour.
#pragma once

#include "platform/base/Win32Types.h"

class CDrawTool
{
public:
    enum { kFillColorTool = 10 };

    // A tool enters the list when it is made and leaves it when it is destroyed.
    explicit CDrawTool(int nId);
    virtual ~CDrawTool();
    CDrawTool(const CDrawTool&) = delete;
    CDrawTool& operator=(const CDrawTool&) = delete;

    int GetId() const { return m_nId; }
    // The tool with that id in the list, or null.
    static CDrawTool* FindTool(int nId);
    // Takes a tool out of the list or puts it back (at the end).
    static void RemoveTool(CDrawTool* pTool);
    static void AddTool(CDrawTool* pTool);
    // The id of the tool the user works with (1, the selection, at start).
    static int GetCurrentToolId();
    static void SetCurrentToolId(int nId);

protected:
    int m_nId;
};

class CFillColorTool : public CDrawTool
{
public:
    CFillColorTool() : CDrawTool(kFillColorTool) {}
    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF color) { m_crColor = color; }

private:
    COLORREF m_crColor = 255; // red until the user picks a fill colour
};

// The program's fill-colour tool, in the list from start-up.
CFillColorTool& TheFillColorTool();
