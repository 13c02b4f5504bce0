/*
 * Counts through single-byte character codes with a start value, a running value and a signed
 * step. Reset copies the start over the running value, and Clone copies the whole object, the
 * running value included.
 */
#pragma once

#include "platform/base/Win32Types.h"
#include "specials/counter/CounterItem.h"

class CCharCounter : public CCounterItem
{
    DECLARE_SERIAL(CCharCounter)
public:
    BYTE GetStartValue() const { return m_start; }
    // The running value stays as it is, so a new start shows only after Reset or SetCurrentValue.
    void SetStartValue(BYTE value) { m_start = value; }
    BYTE GetCurrentValue() const { return m_current; }
    void SetCurrentValue(BYTE value) { m_current = value; }
    int GetStep() const { return m_step; }
    void SetStep(int step) { m_step = step; }

    void Serialize(CArchive& ar) override;
    void ReadXml(IXMLElement* pElement) override;
    IXMLElement* WriteXml(IXMLDocument* pDoc, void* pContext) override;
    CCounterItem* Clone() const override { return new CCharCounter(*this); }
    CCounterItem* CopyFrom(const CCounterItem* pOther) override;
    // a to z run round modulo 26 both ways; other codes step modulo 256 and fold into a to z
    // above "z".
    void Advance(int nSteps) override;
    void Reset() override { m_current = m_start; }
    CString GetValueText() const override;
    Kind GetKind() const override { return kLetter; }

private:
    BYTE m_start = 'a';
    BYTE m_current = 'a';
    int m_step = 1;
};
