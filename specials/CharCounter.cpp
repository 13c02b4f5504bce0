#include "specials/CharCounter.h"

IMPLEMENT_DYNAMIC(CCharCounter, CCounterItem)

// Letters wrap after "z" (or "Z"), keeping the case of the current letter.
void CCharCounter::Step(int nSteps)
{
    const int base = (m_current >= 'A' && m_current <= 'Z') ? 'A' : 'a';
    int index = ((m_current - base) + nSteps * m_step) % 26;
    if (index < 0) index += 26;
    m_current = (BYTE)(base + index);
}
