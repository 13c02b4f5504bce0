// What the background page of table cells reads and writes: one record per cell, the common
// choice shown when the page opens (mixed values undetermined), and the choice applied to a cell
// on OK, where whatever stayed undetermined keeps each cell's own value.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <vector>

// "No colour".
constexpr COLORREF kNoBackgroundColor = 0xFF000000;

struct CellBackground
{
    bool bPresent = false; // the cell has a background record
    int nType = 0;         // 0 colour, 1 picture
    COLORREF color = kNoBackgroundColor;
    CString strPath; // the path the page shows and sets
    bool bTileHorizontal = false;
    bool bTileVertical = false;
    // Set by ApplyBackgroundChoice: the held picture is dropped and loaded anew from the path.
    bool bReloadPicture = false;
};

// The page's values: type -1 when the cells differ, tiles 0 off, 1 on, 2 undetermined.
struct BackgroundChoice
{
    int nType = -1;
    COLORREF color = kNoBackgroundColor;
    CString strPath;
    int nTileHorizontal = 2;
    int nTileVertical = 2;
};

// The common values of the cells that have a background, starting from the first cell.
BackgroundChoice MergeCellBackgrounds(const std::vector<CellBackground>& cells);

// What the user settled on the page: the mode (0 colour, 1 picture), whether the type stayed
// undetermined (mixed at opening and no mode, path or file chosen) and whether the path did
// (the cells' paths differed and nobody touched the field).
struct BackgroundEdit
{
    int nMode = 1;
    COLORREF color = kNoBackgroundColor;
    CString strPath;
    int nTileHorizontal = 2;
    int nTileVertical = 2;
    bool bTypeUndetermined = false;
    bool bPathUndetermined = false;
};

// One cell after OK; a cell without a background gets one.
void ApplyBackgroundEdit(CellBackground& cell, const BackgroundEdit& edit);
