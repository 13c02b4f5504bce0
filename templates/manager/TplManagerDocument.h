// The template manager's document: it holds nothing and reads and writes nothing; the views show
// the data manager's project-type hierarchy.
#pragma once

#include "platform/user/Document.h"

class CTplManagerDocument : public CDocument
{
    DECLARE_DYNCREATE(CTplManagerDocument)
public:
    CTplManagerDocument() = default;
    BOOL OnNewDocument() override { return TRUE; }
};
