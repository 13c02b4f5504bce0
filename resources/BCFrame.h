// A page's border frame: a clipart drawn over the page, written into the page as "bcframe".
#pragma once

#include "resources/Clipart.h"

class CBCFrame : public CClipart
{
    DECLARE_SERIAL(CBCFrame)
public:
    CBCFrame() = default;
    explicit CBCFrame(LPCTSTR lpszPath) : CClipart(lpszPath) {}

    void Serialize(CArchive& ar) override;
    COVObj* Clone() const override;
    void SerializeFull(CArchive& ar, BOOL bWithPicture) override;
    // A new "bcframe" element of the document with "path" and "relpath"; the caller owns it.
    IXMLElement* CreateXmlElement(IXMLDocument* pDoc) const;
};
