// Messages about names and paths that cannot be kept or read.
#pragma once

#define IDS_FL_NOT_LISTED 31702
#define IDS_FL_NOT_LISTED_MORE 31703
#define IDS_PATH_NOT_STORABLE 31704
