// The sender's data, as a record of field values by number (the positions the private and business
// field descriptions name). The least the user-data fields read; the user settings bring the rest.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CUser : public CObject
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

    // A new record with the same values; the caller owns it.
    CUser* Clone() const
    {
        auto* p = new CUser;
        p->m_fields.Copy(m_fields);
        return p;
    }

private:
    CStringArray m_fields;
};
