// The grids of replacement pairs on the change path and change texts pages.
#pragma once

#include "platform/grid/GridCtrl.h"
#include "platform/mfc/List.h"

// Two columns of 210 pixels, a fixed header row ("from" text, "Replace with") and 20 rows of
// pairs, edited in place.
void SetUpPairGrid(CGridCtrl& grid, LPCTSTR lpszFrom);
// The pairs from row 1 down to the first row with an empty cell; rows without cells are passed
// over. bLower lowers both texts.
void CollectGridPairs(CGridCtrl& grid, CStringList& from, CStringList& to, bool bLower);
