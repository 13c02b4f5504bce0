// An occasion record: its values by field number 0 to 6 (name, date, contact person, ...). The
// least the user-data fields read; the occasion management brings the rest.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class COVEvent : public CObject
{
public:
    // The value of field n; empty for a negative n or a field never set.
    CString GetField(int n) const { return n >= 0 && n < m_fields.GetSize() ? m_fields[n] : CString(); }
    void SetField(int n, const CString& strValue)
    {
        if (n < 0) return;
        if (n >= m_fields.GetSize()) m_fields.SetSize(n + 1);
        m_fields[n] = strValue;
    }

private:
    CStringArray m_fields;
};
