/*
 * Stores a counter preset as kind and text, and turns the kind into a counter object through the
 * runtime class table.
 */
#include "resources/CounterType.h"

#include "platform/mfc/Archive.h"

IMPLEMENT_SERIAL(CCounterType, COVObj, 0)

void CCounterType::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << (int)m_nKind << m_strText;
    else
        ar >> m_nKind >> m_strText;
}

CObject* CCounterType::CreateCounter() const
{
    // The position is the kind, so the order is fixed by stored presets: kind 2 gives
    // "CDateCounter".
    static const char* const kClasses[] = {"CIntCounter", "CDoubleCounter", "CDateCounter", "CCharCounter"};
    if (m_nKind < 0 || m_nKind > 3) return nullptr;
    return CRuntimeClass::CreateObject(kClasses[m_nKind], RUNTIME_CLASS(CObject));
}
