// The one limit on the size of a plain table, kept by every way a table is made or read: the text
// import, inserting and appending rows and columns, pasting and the project file. What a user can
// build thus saves and reads back whole. The cells set the cost: a table of 90,000 cells with
// texts writes and reads its project XML within about 200 MiB. Every table that files of earlier
// versions could hold (4,096 lines, 65,536 cells) is within it.
#pragma once

namespace TableLimits {

constexpr int kMaxRows = 5000;
constexpr int kMaxColumns = 4096;
constexpr long long kMaxCells = 90000;

// Whether a table of that many rows and columns is within the limit (negative counts are not).
constexpr bool Fits(long long nRows, long long nColumns)
{
    return nRows >= 0 && nColumns >= 0 && nRows <= kMaxRows && nColumns <= kMaxColumns &&
           nRows * nColumns <= kMaxCells;
}

// Tells the user the limit (a German message box).
void Report();
// Fits, or reports the limit and returns false.
bool Check(long long nRows, long long nColumns);

} // namespace TableLimits
