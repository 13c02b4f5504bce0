// The platform as the system's code sees it: Win32 types and calls and the class library.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/String.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Exception.h"
#include "platform/imaging/ToolkitBitmap.h"
#include "platform/imaging/ImageBasics.h"
#include "platform/imaging/ImageColour.h"
#include "platform/imaging/ImageFiles.h"
#include "platform/imaging/ImageGeometry.h"
