// CWaitCursor: the wait cursor for as long as the object lives.
#pragma once

class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    void Restore();
};
