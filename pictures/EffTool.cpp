#include "pictures/EffTool.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<CEffTool*>& toolList()
{
    static std::vector<CEffTool*> tools; // not owned: each tool leaves the list when it goes
    return tools;
}
} // namespace

int CEffTool::s_nCurrentId = 1;

CEffTool::CEffTool(int nId) : m_nId(nId) { toolList().push_back(this); }

CEffTool::~CEffTool()
{
    auto& tools = toolList();
    tools.erase(std::remove(tools.begin(), tools.end(), this), tools.end());
}

CEffTool* CEffTool::FindTool(int nId)
{
    for (CEffTool* t : toolList())
        if (t->m_nId == nId) return t;
    return nullptr;
}

void CEffTool::InitTools()
{
    for (CEffTool* t : toolList()) t->InitTool();
}
