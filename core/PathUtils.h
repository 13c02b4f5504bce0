// Paths as text: "." and ".." steps, separators.
#pragma once

#include "platform/mfc/String.h"

// Collapses "/./" and "\.\" steps, and "/../" and "\..\" steps with the folder before them. A ".."
// that has no folder before it stays, and a relative path stays relative ("b/../c" gives "c").
CString NormalizePath(const CString& strPath);
CString BackslashesToSlashes(const CString& strText);
// A path as messages show it to the user: the file's native path, with the letter case the disk
// gives its existing part.
CString PathForMessage(const CString& strPath);
// The part of a path below a folder ("karten/rot.tcl" for <folder>/karten/rot.tcl), with "/"
// between its names; empty for a path that does not lie below the folder. Separators of either
// kind, "." and ".." steps and letter case do not count.
CString PathBelowFolder(const CString& strFolder, const CString& strPath);
