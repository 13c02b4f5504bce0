#include "editor/DrawTool.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<CDrawTool*>& toolList()
{
    static std::vector<CDrawTool*> list;
    return list;
}

} // namespace

CDrawTool::CDrawTool(int nId) : m_nId(nId) { toolList().push_back(this); }

CDrawTool::~CDrawTool() { RemoveTool(this); }

void CDrawTool::RemoveTool(CDrawTool* pTool)
{
    auto& list = toolList();
    list.erase(std::remove(list.begin(), list.end(), pTool), list.end());
}

void CDrawTool::AddTool(CDrawTool* pTool)
{
    RemoveTool(pTool);
    toolList().push_back(pTool);
}

CDrawTool* CDrawTool::FindTool(int nId)
{
    for (CDrawTool* tool : toolList())
        if (tool->GetId() == nId) return tool;
    return nullptr;
}

namespace {

CFillColorTool g_fillColorTool;

} // namespace

CFillColorTool& TheFillColorTool() { return g_fillColorTool; }

namespace {
int g_nCurrentToolId = 1;
} // namespace

int CDrawTool::GetCurrentToolId() { return g_nCurrentToolId; }

void CDrawTool::SetCurrentToolId(int nId) { g_nCurrentToolId = nId; }
