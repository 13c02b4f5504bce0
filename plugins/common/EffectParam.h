// One parameter of a picture effect: its id (1 for the first), its current value and the values it
// allows. Two allowed values are the minimum and maximum of a range; more are the only values
// allowed, each with the name shown for it. A range's names are the texts shown at its two ends.
#pragma once

#include "platform/mfc/Collections.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/String.h"

class CEffectParam : public CObject
{
    DECLARE_DYNAMIC(CEffectParam)
public:
    CEffectParam() = default;
    CEffectParam(int nId, int nValue) : m_nId(nId), m_nValue(nValue) {}
    ~CEffectParam() override;
    CEffectParam(const CEffectParam&) = delete;
    CEffectParam& operator=(const CEffectParam&) = delete;

    CEffectParam* Clone() const;
    void AddChoice(int nValue, const CString& strName);

    int GetId() const { return m_nId; }
    int GetValue() const { return m_nValue; }
    void SetValue(int nValue) { m_nValue = nValue; }
    // Fewer than three allowed values: a range (also when it has none).
    BOOL IsRange() const { return m_Values.GetCount() < 3; }

    // Fields in this order; both sides of the plug-in boundary read them.
    int m_nId = 0;
    int m_nValue = 0;
    CList<int, int> m_Values; // allowed values
    CStringList m_Names;      // parallel to m_Values
};
