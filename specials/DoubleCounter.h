/*
 * Declares the decimal counter, with start and current value both 1.0 at first. With a step of
 * 0.5, Step(3) takes 1.0 to 2.5. A new start value takes effect on the current one only at Reset.
 */
#pragma once

#include "specials/CounterItem.h"

class CDoubleCounter : public CCounterItem
{
    DECLARE_DYNAMIC(CDoubleCounter)
public:
    double GetStartValue() const { return m_start; }
    void SetStartValue(double value) { m_start = value; }
    double GetCurrentValue() const { return m_current; }
    void SetCurrentValue(double value) { m_current = value; }
    double GetStep() const { return m_step; }
    void SetStep(double step) { m_step = step; }

    void Step(int nSteps) override;
    void Reset() override { m_current = m_start; }
    Kind GetKind() const override { return kDecimal; }
    CCounterItem* Clone() const override { return new CDoubleCounter(*this); }

private:
    double m_start = 1.0;
    double m_current = 1.0;
    double m_step = 1;
};
