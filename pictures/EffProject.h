// A picture-editing project: the picture being edited and its effect steps. This is the least the
// application shell holds of it; the picture editor brings the class.
#pragma once

#include "platform/mfc/Object.h"

class CEffProject : public CObject
{
public:
    CEffProject() = default;
    ~CEffProject() override = default;
    CEffProject(const CEffProject&) = delete;
    CEffProject& operator=(const CEffProject&) = delete;
};
