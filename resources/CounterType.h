// A counter preset: names one kind of running counter and makes the counter item of that kind.
#pragma once

#include "resources/OVObj.h"

class CCounterType : public COVObj
{
    DECLARE_SERIAL(CCounterType)
public:
    CCounterType() = default;
    CCounterType(int nKind, const CString& strText) : m_strText(strText), m_nKind(nKind) {}

    void Serialize(CArchive& ar) override;
    COVObj* Clone() const override { return new CCounterType(m_nKind, m_strText); }
    BOOL LoadThumbnail(CZipArchive&) override { return TRUE; }

    // A new counter item of the kind (number, decimal, date, letter); null for other kinds or
    // while the counter class is not part of the program.
    CObject* CreateCounter() const;
    int GetKind() const { return m_nKind; }
    CString GetText() const { return m_strText; }

private:
    CString m_strText;
    int m_nKind = -1;
};
