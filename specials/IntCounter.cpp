/*
 * Adds nSteps times the step to the current whole number.
 */
#include "specials/IntCounter.h"

IMPLEMENT_DYNAMIC(CIntCounter, CCounterItem)

void CIntCounter::Step(int nSteps) { m_current += nSteps * m_step; }
