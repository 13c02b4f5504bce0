// The picture side of the plug-in interface, for the plug-ins and their host: the colour depths,
// the export table and the list the depths travel in.
#pragma once

#include "platform/mfc/Collections.h"
#include "plugins/common/ColorDepth.h"
#include "plugins/common/PluginExports.h"

typedef CTypedPtrList<CObList, CColorDepth*> CColorDepthList;
