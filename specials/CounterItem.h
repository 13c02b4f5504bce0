// The running value of a counter object: a whole number, decimal, letter or date that advances by
// its step. The subclasses hold the value; the base holds the format type.
#pragma once

#include "platform/mfc/Object.h"

class CCounterItem : public CObject
{
    DECLARE_DYNAMIC(CCounterItem)
public:
    CCounterItem() = default;
    ~CCounterItem() override = default;

    enum Kind { kInteger, kDecimal, kLetter, kDate };
    virtual Kind GetKind() const = 0;

    int GetFormatType() const { return m_nFormatType; }
    void SetFormatType(int nType) { m_nFormatType = nType; }

    // The current value advances by the given number of steps.
    virtual void Step(int nSteps) = 0;
    // The current value returns to the start value.
    virtual void Reset() = 0;
    // A copy of the same kind with the same values.
    virtual CCounterItem* Clone() const = 0;

protected:
    int m_nFormatType = 0;
};
