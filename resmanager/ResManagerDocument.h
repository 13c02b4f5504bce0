// The document the resource manager's frame and views are made with; it holds no data.
#pragma once

#include "platform/user/Document.h"

class CResManagerDocument : public CDocument
{
    DECLARE_DYNCREATE(CResManagerDocument)
public:
    CResManagerDocument() = default;
    void Serialize(CArchive&) override {}
};
