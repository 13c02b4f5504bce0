/*
 * Declares the whole-number counter, which starts at 1 with a step of 1. With a step of 5, Step(2)
 * takes 1 to 11, and Reset brings back the start value, which stepping does not touch.
 */
#pragma once

#include "specials/CounterItem.h"

class CIntCounter : public CCounterItem
{
    DECLARE_DYNAMIC(CIntCounter)
public:
    int GetStartValue() const { return m_start; }
    void SetStartValue(int value) { m_start = value; }
    int GetCurrentValue() const { return m_current; }
    void SetCurrentValue(int value) { m_current = value; }
    int GetStep() const { return m_step; }
    void SetStep(int step) { m_step = step; }

    void Step(int nSteps) override;
    void Reset() override { m_current = m_start; }
    Kind GetKind() const override { return kInteger; }
    CCounterItem* Clone() const override { return new CIntCounter(*this); }

private:
    int m_start = 1;
    int m_current = 1;
    int m_step = 1;
};
