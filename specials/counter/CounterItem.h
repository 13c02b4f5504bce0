// The running value of a counter object: a whole number, decimal, letter or date that advances by
// its step. The subclasses hold the value; the base holds the format type.
#pragma once

#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class IXMLDocument;
class IXMLElement;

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

    void Serialize(CArchive& ar) override;
    // Reads the attributes of a "counter" element and restarts at the start value.
    virtual void ReadXml(IXMLElement* pElement);
    // A new "counter" element, not yet attached.
    virtual IXMLElement* WriteXml(IXMLDocument* pDoc, void* pContext);
    // A copy of the same kind with the same values; null for the base.
    virtual CCounterItem* Clone() const { return nullptr; }
    // The format type always; the values only from an item of the same class.
    virtual CCounterItem* CopyFrom(const CCounterItem* pOther);
    // The current value moves by n steps (n may be negative).
    virtual void Advance(int nSteps);
    // The current value returns to the start value.
    virtual void Reset() {}
    // The current value as text in the format type; empty for an unknown format type.
    virtual CString GetValueText() const { return CString(); }

protected:
    int m_nFormatType = 0;
};
