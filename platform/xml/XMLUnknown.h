// Reference counting shared by the XML document object's interfaces. An object starts with one
// reference, which belongs to whoever asked for it; Release deletes it at zero.
#pragma once

#include "platform/base/Win32Types.h"

#include <atomic>

class IXMLUnknown
{
public:
    IXMLUnknown(const IXMLUnknown&) = delete;
    IXMLUnknown& operator=(const IXMLUnknown&) = delete;

    ULONG AddRef() { return ++m_refs; }
    ULONG Release()
    {
        ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

protected:
    IXMLUnknown() = default;
    virtual ~IXMLUnknown() = default;

private:
    std::atomic<ULONG> m_refs{1};
};
