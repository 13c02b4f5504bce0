// A colour of the colour album: its value and its German name (the title stays empty).
#pragma once

#include "resources/OVObj.h"

class COVColor : public COVObj
{
    DECLARE_SERIAL(COVColor)
public:
    COVColor() = default;
    explicit COVColor(COLORREF cr) : m_crColor(cr) {}

    // The stored form holds url, second name and title; colour and name are not part of it.
    void Serialize(CArchive& ar) override;
    BOOL IsLoaded() override { return TRUE; }
    COVObj* Clone() const override;
    BOOL Load() override { return TRUE; }
    virtual void SerializeColor(CArchive& ar, int nUnused);

    COLORREF GetColor() const { return m_crColor; }
    void SetColor(COLORREF cr) { m_crColor = cr; }
    CString GetName() const { return m_strName; }
    void SetName(const CString& s) { m_strName = s; }
    CString GetSecondName() const { return m_strSecondName; }
    void SetSecondName(const CString& s) { m_strSecondName = s; }

private:
    CString m_strSecondName;
    COLORREF m_crColor = 0;
    CString m_strName;
};
