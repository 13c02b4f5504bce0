// A project: its pages and what they share. So far the numbering of its draw objects.
#pragma once

class CXmlProject {
public:
    CXmlProject() = default;
    virtual ~CXmlProject() = default;

    // The next draw-object number; the counter moves on.
    int NextObjectId() { return m_nNextObjectId++; }

protected:
    int m_nNextObjectId = 1;
};
