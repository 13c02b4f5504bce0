/*
 * Moves the date by nSteps times the days per step.
 */
#include "specials/DateCounter.h"

IMPLEMENT_DYNAMIC(CDateCounter, CCounterItem)

void CDateCounter::Step(int nSteps) { m_current = COleDateTime((DATE)m_current + (double)nSteps * m_nStep); }
