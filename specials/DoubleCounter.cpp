/*
 * Adds nSteps times the step to the current decimal value.
 */
#include "specials/DoubleCounter.h"

IMPLEMENT_DYNAMIC(CDoubleCounter, CCounterItem)

void CDoubleCounter::Step(int nSteps) { m_current += nSteps * m_step; }
