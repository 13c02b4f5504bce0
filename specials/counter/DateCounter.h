/*
 * Declares a counter whose value is a date and whose step is a number of days, with a start date
 * that Reset copies back over the running one.
 */
#pragma once

#include "platform/mfc/OleDateTime.h"
#include "specials/counter/CounterItem.h"

class CDateCounter : public CCounterItem
{
    DECLARE_SERIAL(CDateCounter)
public:
    // Starts at the moment of construction.
    CDateCounter();
    COleDateTime GetStartDate() const { return m_start; }
    // Leaves the running date alone; it follows only on Reset.
    void SetStartDate(const COleDateTime& date) { m_start = date; }
    COleDateTime GetCurrentDate() const { return m_current; }
    void SetCurrentDate(const COleDateTime& date) { m_current = date; }
    // Days per step.
    int GetStep() const { return m_nStep; }
    void SetStep(int nDays) { m_nStep = nDays; }

    void Serialize(CArchive& ar) override;
    void ReadXml(IXMLElement* pElement) override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, void* pContext) override;
    CCounterItem* Clone() const override { return new CDateCounter(*this); }
    CCounterItem* CopyFrom(const CCounterItem* pOther) override;
    // Whole days; the time of day stays. An invalid date stays invalid.
    void Advance(int nSteps) override;
    void Reset() override { m_current = m_start; }
    CString GetValueText() const override;
    Kind GetKind() const override { return kDate; }

private:
    int m_nStep = 1;
    // Must stay declared before m_current: members are initialised in this order, and the
    // constructor sets m_current from m_start.
    COleDateTime m_start;
    COleDateTime m_current;
};
