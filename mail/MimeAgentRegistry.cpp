#include "mail/MimeAgentRegistry.h"

#include "mail/MimeJpegAgent.h"
#include "mail/MimeOctetStreamAgent.h"
#include "mail/MimeTextPart.h"

CMimeAgentRegistry g_mimeAgentRegistry;

CMimeAgentRegistry::CMimeAgentRegistry()
{
    Register(new CMimeTextPart(0, 76));
    Register(new CMimeOctetStreamAgent);
    Register(new CMimeJpegAgent);
    Register(new CMimeTextPart(1, 76));
}

CMimeAgentRegistry::~CMimeAgentRegistry()
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (CMimeContentAgent* agent : m_agents) delete agent;
    m_agents.clear();
}

void CMimeAgentRegistry::Register(CMimeContentAgent* pAgent)
{
    if (!pAgent) return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_agents.push_back(pAgent);
}

CMimeContentAgent* CMimeAgentRegistry::FindAgent(int nType)
{
    std::lock_guard<std::mutex> guard(m_lock);
    for (CMimeContentAgent* agent : m_agents)
        if (agent->HandlesType(nType)) return agent;
    return nullptr;
}

int CMimeAgentRegistry::GetAgentCount()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return int(m_agents.size());
}
