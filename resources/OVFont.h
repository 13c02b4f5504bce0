// A font face of the font album; its title is the face name.
#pragma once

#include "resources/OVObj.h"

class COVFont : public COVObj
{
    DECLARE_SERIAL(COVFont)
public:
    COVFont() = default;
    explicit COVFont(const CString& strUrl) { m_strUrl = strUrl; }

    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override { return TRUE; }
    COVObj* Clone() const override;
    BOOL Load() override { return TRUE; }
    virtual void SerializeFont(CArchive& ar, int nUnused);

    CString GetSecondName() const { return m_strSecondName; }
    void SetSecondName(const CString& s) { m_strSecondName = s; }

private:
    CString m_strSecondName;
};
