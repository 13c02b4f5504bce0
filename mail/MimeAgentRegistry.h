// The process-wide list of MIME content agents; the four standard agents are registered once,
// when the registry is built.
#pragma once

#include "mail/MimeContentAgent.h"

#include <mutex>
#include <vector>

class CMimeAgentRegistry
{
public:
    CMimeAgentRegistry();
    virtual ~CMimeAgentRegistry();
    CMimeAgentRegistry(const CMimeAgentRegistry&) = delete;
    CMimeAgentRegistry& operator=(const CMimeAgentRegistry&) = delete;

    // The registry owns the agent from now on; null is ignored.
    void Register(CMimeContentAgent* pAgent);
    // The first agent registered for the type, or null.
    CMimeContentAgent* FindAgent(int nType);
    int GetAgentCount();

private:
    std::mutex m_lock;
    std::vector<CMimeContentAgent*> m_agents;
};

extern CMimeAgentRegistry g_mimeAgentRegistry;
