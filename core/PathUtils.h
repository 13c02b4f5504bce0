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
// "\" turned into "/", "//" into "/", and "." and ".." steps removed; used to compare paths.
CString ComparablePath(const CString& strPath);
// The part of a path below a folder ("karten/rot.tcl" for <folder>/karten/rot.tcl), with "/"
// between its names; empty for a path that does not lie below the folder or that climbs out of it
// again with a ".." left after normalising. Separators of either kind, doubled separators, "."
// and ".." steps and letter case (of any UTF-8 letter) do not count.
CString PathBelowFolder(const CString& strFolder, const CString& strPath);
// Data files separate folders with "\", so a path with a "\" inside a name would be read back as
// another file. True when the path has none; otherwise the user is told, the file named, and the
// answer is false.
bool CheckStorablePath(const CString& strPath);
