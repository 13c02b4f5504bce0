// The class library's lists, arrays and maps.
#pragma once

#include "platform/mfc/Array.h"
#include "platform/mfc/List.h"
#include "platform/mfc/Map.h"
#include "platform/mfc/TypedPtr.h"
