// The layout and zone functions a skin names by a pair of names ("layoutdll"/"layoutfn",
// "zonedll"/"zonefn"). They are built into the program: a skin picks one by name and never
// brings code of its own.
//
// Every function maps a rectangle drawn for the design size to the new size.
#pragma once

#include "platform/base/Win32Types.h"

using SkinRectFunction = RECT (*)(SIZE designSize, SIZE newSize, RECT designRect);

// The function the pair names (library and function compared without case; the library may be
// given with or without ".dll"). Null for an empty function name, and for an unknown pair, which
// is written to the log once per pair and run.
SkinRectFunction FindSkinFunction(LPCTSTR lpszLibrary, LPCTSTR lpszFunction);

// The function's result, or the design rectangle when the pair names no function.
RECT ApplySkinFunction(LPCTSTR lpszLibrary, LPCTSTR lpszFunction, SIZE designSize, SIZE newSize, RECT designRect);

// Forgets which unknown pairs were logged (tests).
void ResetSkinFunctionLog();
