// The platform as the system's code sees it: Win32 types and calls and the class library.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/MessageBox.h"
#include "platform/mfc/String.h"
#include "platform/mfc/Object.h"
#include "platform/mfc/Exception.h"
#include "platform/xml/XMLError.h"
#include "platform/xml/XMLDocument.h"
#include "platform/xml/XMLElement.h"
#include "platform/xml/XMLElementCollection.h"
