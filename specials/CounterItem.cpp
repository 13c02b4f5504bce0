/*
 * Supplies the run-time class information of the abstract counter base.
 */
#include "specials/CounterItem.h"

IMPLEMENT_DYNAMIC(CCounterItem, CObject)
