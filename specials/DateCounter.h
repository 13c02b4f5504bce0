/*
 * Declares the date counter, whose step is a whole number of days. With a step of 7, Step(2) moves
 * the current date 14 days on and Step(-1) 7 days back. Reset returns to the start date, which
 * stepping leaves unchanged.
 */
#pragma once

#include "platform/mfc/OleDateTime.h"
#include "specials/CounterItem.h"

class CDateCounter : public CCounterItem
{
    DECLARE_DYNAMIC(CDateCounter)
public:
    COleDateTime GetStartDate() const { return m_start; }
    void SetStartDate(const COleDateTime& date) { m_start = date; }
    COleDateTime GetCurrentDate() const { return m_current; }
    void SetCurrentDate(const COleDateTime& date) { m_current = date; }
    // Days per step.
    int GetStep() const { return m_nStep; }
    void SetStep(int nDays) { m_nStep = nDays; }

    void Step(int nSteps) override;
    void Reset() override { m_current = m_start; }
    Kind GetKind() const override { return kDate; }
    CCounterItem* Clone() const override { return new CDateCounter(*this); }

private:
    COleDateTime m_start;
    COleDateTime m_current;
    int m_nStep = 1;
};
