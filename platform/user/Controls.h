// The standard and common controls (StandardControls.h, CommonControls.h).
#pragma once

#include "platform/user/CommonControls.h"
#include "platform/user/StandardControls.h"
