/*
 * Supplies the runtime class data and the destructor of CColorDepth.
 */
#include "plugins/common/ColorDepth.h"

IMPLEMENT_DYNAMIC(CColorDepth, CObject)

CColorDepth::~CColorDepth() = default;
