/*
 * Declares the letter counter, which keeps start, current value and step apart. Setting the start
 * leaves the current value alone until Reset copies it over. Step wraps within 26 letters: from
 * 'y', three steps of 1 give 'b'.
 */
#pragma once

#include "platform/base/Win32Types.h"
#include "specials/CounterItem.h"

class CCharCounter : public CCounterItem
{
    DECLARE_DYNAMIC(CCharCounter)
public:
    BYTE GetStartValue() const { return m_start; }
    void SetStartValue(BYTE value) { m_start = value; }
    BYTE GetCurrentValue() const { return m_current; }
    void SetCurrentValue(BYTE value) { m_current = value; }
    int GetStep() const { return m_step; }
    void SetStep(int step) { m_step = step; }

    void Step(int nSteps) override;
    void Reset() override { m_current = m_start; }
    Kind GetKind() const override { return kLetter; }
    CCounterItem* Clone() const override { return new CCharCounter(*this); }

private:
    BYTE m_start = 'a';
    BYTE m_current = 'a';
    int m_step = 1;
};
