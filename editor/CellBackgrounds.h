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
    // The cells' colours differed and nobody picked one: each colour cell keeps its own.
    bool bColorUndetermined = false;
};

// One cell after OK; a cell without a background gets one.
void ApplyBackgroundEdit(CellBackground& cell, const BackgroundEdit& edit);

// The records of a list of table cells: any cell class with GetBackground (null for none) and
// SetBackground(background, owned), whose background has the table background's accessors.
template <class Cell> std::vector<CellBackground> ReadCellBackgrounds(const std::vector<Cell*>& cells)
{
    std::vector<CellBackground> records;
    for (Cell* cell : cells) {
        CellBackground b;
        if (auto* bg = cell ? cell->GetBackground() : nullptr) {
            b.bPresent = true;
            b.nType = bg->GetType();
            b.color = bg->GetColor();
            b.strPath = bg->GetAltFilePath();
            b.bTileHorizontal = bg->GetTileHorizontal();
            b.bTileVertical = bg->GetTileVertical();
        }
        records.push_back(b);
    }
    return records;
}

// Writes the records back: a cell without a background gets a new one that it owns; a picture
// to reload is dropped and loaded from the new path; a picture background is marked for
// rebuilding its prepared picture.
template <class Background, class Cell>
void WriteCellBackgrounds(const std::vector<Cell*>& cells, const std::vector<CellBackground>& records)
{
    for (size_t i = 0; i < cells.size() && i < records.size(); ++i) {
        Cell* cell = cells[i];
        const CellBackground& r = records[i];
        if (!cell || !r.bPresent) continue;
        auto* bg = cell->GetBackground();
        if (!bg) {
            bg = new Background;
            cell->SetBackground(bg, true);
        }
        bg->SetType(r.nType);
        bg->SetColor(r.color);
        bg->SetTileHorizontal(r.bTileHorizontal);
        bg->SetTileVertical(r.bTileVertical);
        if (r.bReloadPicture) {
            bg->SetFilePath(r.strPath);
            bg->SetPicture(nullptr);
            if (r.nType == 1) bg->LoadPicture();
        }
        if (r.nType == 1) bg->SetDirty(true);
    }
}
