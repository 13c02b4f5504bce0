/*
 * Gives CColorDepth its run-time class data and its destructor.
 */
#include "plugins/common/PicturePlugin.h"

IMPLEMENT_DYNAMIC(CColorDepth, CObject)

CColorDepth::~CColorDepth() = default;
