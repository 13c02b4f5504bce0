// The platform as the system's code sees it: Win32 types and calls and the class library.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/String.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Exception.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Palette.h"
#include "platform/gdi/Rgn.h"
#include "platform/gdi/DC.h"
