// Turns a path as the system gives it into the path to open on this disk.
#pragma once

#include "platform/base/Win32Types.h"

#include <string>
#include <string_view>

// Backslashes become "/". When the path does not exist as written, each component is matched
// against the disk without regard to letter case, from the left; the first component that matches
// nothing ends the search, and it and the rest are kept as given (so a new file keeps its name).
std::string ResolvePath(std::string_view path);

// The path with "\" turned into "/", nothing else changed.
std::string ToNativeSeparators(std::string_view path);

// True when the path names an existing file or folder (after resolving).
BOOL PathFileExists(LPCTSTR pszPath);
// True when the path names an existing folder (after resolving).
BOOL PathIsDirectory(LPCTSTR pszPath);
