/*
 * Keeps an integer counter as a start value, a current value and a step, each set on its own: a
 * new start leaves the current value alone until Reset copies it over. All three begin at 1. A
 * clone is a new object that takes the current value along, not only the settings.
 */
#pragma once

#include "specials/counter/CounterItem.h"

class CIntCounter : public CCounterItem
{
    DECLARE_SERIAL(CIntCounter)
public:
    int GetStartValue() const { return m_start; }
    void SetStartValue(int value) { m_start = value; }
    int GetCurrentValue() const { return m_current; }
    void SetCurrentValue(int value) { m_current = value; }
    int GetStep() const { return m_step; }
    void SetStep(int step) { m_step = step; }

    void Serialize(CArchive& ar) override;
    void ReadXml(IXMLElement* pElement) override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, void* pContext) override;
    CCounterItem* Clone() const override { return new CIntCounter(*this); }
    CCounterItem* CopyFrom(const CCounterItem* pOther) override;
    // Wraps around in 32 bits.
    void Advance(int nSteps) override;
    void Reset() override { m_current = m_start; }
    CString GetValueText() const override;
    Kind GetKind() const override { return kInteger; }

    // Roman numerals without an upper limit; empty below 1.
    static CString ToRoman(int nValue);

private:
    int m_start = 1;
    int m_current = 1;
    int m_step = 1;
};
