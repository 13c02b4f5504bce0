// The record of one print job: the printer's DC, the page image being printed, the options, the
// paper format, the project, the positions to fill, the sides, copies, overfill and the scale
// from the project's page to a position. Allocated zero-filled by its owner.
#pragma once

#include "platform/base/Win32Types.h"

class CDC;
class CPrnPageMemDC;
class CPaperFormat;
class CXmlProject;

// Printing options in dwFlags.
#define PRINT_MIRROR 0x01
#define PRINT_CONTOUR 0x02
#define PRINT_SERIAL 0x04
#define PRINT_ROTATE 0x10
#define PRINT_COLLATE 0x40

struct PrintInfo
{
    CDC* pDC;
    CPrnPageMemDC* pPageDC; // owned
    DWORD dwFlags;
    CPaperFormat* pPageType; // owned
    CXmlProject* pProject;
    int nFirstPosition; // from 1
    int nLastPosition;  // from 1; nFirstPosition - 1 prints nothing
    int nSides;         // 1 front, 2 back, 3 both
    int nCopies;
    DWORD dwSpare;
    int nOverfill; // percent, -9 to 9
    float fScaleX;
    float fScaleY;
};
