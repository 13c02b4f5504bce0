/*
 * Folds the backgrounds of several cells into one set of page values, and turns the edited page
 * values back into a cell's record. Merging marks what differs as undetermined; applying handles
 * one cell per call and looks at the record's old type before overwriting it, since that decides
 * what the cell may keep.
 */
#include "editor/CellBackgrounds.h"

BackgroundChoice MergeCellBackgrounds(const std::vector<CellBackground>& cells)
{
    BackgroundChoice c;
    if (cells.empty()) return c;
    const CellBackground& first = cells.front();
    if (first.bPresent) {
        c.nType = first.nType;
        c.color = first.color;
        c.strPath = first.strPath;
        c.nTileHorizontal = first.bTileHorizontal ? 1 : 0;
        c.nTileVertical = first.bTileVertical ? 1 : 0;
    }
    // A value that has become undetermined stays so: types 1, 1, 0, 0 give 1, 1, -1, -1, because
    // neither 0 nor 1 equals -1. When the first cell has no background, the defaults stay
    // undetermined in the same way.
    for (size_t i = 1; i < cells.size(); ++i) {
        const CellBackground& b = cells[i];
        if (!b.bPresent) continue;
        if (b.nType != c.nType) c.nType = -1;
        if (b.color != c.color) c.color = kNoBackgroundColor;
        if (b.strPath != c.strPath) c.strPath.Empty();
        if ((b.bTileHorizontal ? 1 : 0) != c.nTileHorizontal) c.nTileHorizontal = 2;
        if ((b.bTileVertical ? 1 : 0) != c.nTileVertical) c.nTileVertical = 2;
    }
    return c;
}

void ApplyBackgroundEdit(CellBackground& cell, const BackgroundEdit& edit)
{
    const bool fresh = !cell.bPresent;
    cell.bPresent = true;
    cell.bReloadPicture = false;
    auto applyTiles = [&] {
        if (edit.nTileHorizontal != 2) cell.bTileHorizontal = edit.nTileHorizontal == 1;
        if (edit.nTileVertical != 2) cell.bTileVertical = edit.nTileVertical == 1;
    };
    if (edit.bTypeUndetermined && !fresh) {
        // Mixed kinds the user left alone: each cell keeps its type, colour, picture and path.
        if (cell.nType == 1) applyTiles();
        return;
    }
    if (edit.nMode == 0) {
        // Tested before nType is overwritten: only a cell that already was a colour cell can keep
        // its own colour.
        if (!(edit.bColorUndetermined && !fresh && cell.nType == 0)) cell.color = edit.color;
        cell.nType = 0;
        cell.strPath.Empty();
        cell.bTileHorizontal = cell.bTileVertical = false;
        cell.bReloadPicture = true; // no picture stays
        return;
    }
    const bool keepPath = edit.bPathUndetermined && !fresh && cell.nType == 1;
    cell.nType = 1;
    if (!keepPath) {
        cell.strPath = edit.strPath;
        cell.bReloadPicture = true;
    }
    applyTiles();
}
