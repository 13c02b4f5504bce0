#pragma once

#include "specials/counter/CounterItem.h"

class CDoubleCounter : public CCounterItem
{
    DECLARE_SERIAL(CDoubleCounter)
public:
    CDoubleCounter() = default;
    double GetStartValue() const { return m_start; }
    void SetStartValue(double value) { m_start = value; }
    double GetCurrentValue() const { return m_current; }
    void SetCurrentValue(double value) { m_current = value; }
    double GetStep() const { return m_step; }
    void SetStep(double step) { m_step = step; }

    void Serialize(CArchive& ar) override;
    void ReadXml(IXMLElement* pElement) override;
    // Step and start value as thousandths, held to the 32-bit range.
    IXMLElement* WriteXml(IXMLDocument* pDoc, void* pContext) override;
    CCounterItem* Clone() const override { return new CDoubleCounter(*this); }
    CCounterItem* CopyFrom(const CCounterItem* pOther) override;
    void Advance(int nSteps) override { m_current += double(nSteps) * m_step; }
    void Reset() override { m_current = m_start; }
    CString GetValueText() const override;
    Kind GetKind() const override { return kDecimal; }

    // The value times 1000, truncated toward zero and clamped to the 32-bit range (NaN gives 0).
    static int ToThousandths(double value);

private:
    double m_step = 1.0;
    double m_start = 0.0;
    double m_current = 0.0;
};
