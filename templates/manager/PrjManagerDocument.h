// The project-type manager's document: it holds nothing and reads and writes nothing.
#pragma once

#include "platform/user/Document.h"

class CPrjManagerDocument : public CDocument
{
    DECLARE_DYNCREATE(CPrjManagerDocument)
public:
    CPrjManagerDocument() = default;
    BOOL OnNewDocument() override { return TRUE; }
};
