// Typed reads of a skin element's keys with the value to use when a key is missing.
#pragma once

#include "core/XmlHelpers.h"
#include "platform/mfc/String.h"

inline bool SkinBoolKey(IXMLElement* e, LPCTSTR name, bool def)
{
    bool v = def;
    if (e) XmlGetBoolAttribute(e, name, v);
    return v;
}

inline CString SkinStringKey(IXMLElement* e, LPCTSTR name)
{
    CString v;
    if (e) XmlGetStringAttribute(e, name, v);
    return v;
}
