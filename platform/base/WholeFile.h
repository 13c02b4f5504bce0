// Whole-file reads and replacing writes for the files that matter to the user. Results are 0 or an errno value.
#pragma once

#include <cstddef>
#include <string>

// ENOENT when there is no such file, EISDIR for a folder, EFBIG when longer than maxBytes.
int ReadWholeFile(const char* path, std::string& bytes, size_t maxBytes);

// Writes the bytes to a new file in the same folder and renames it over path, so that a failed
// write leaves an existing file whole. The new file keeps the old one's permissions and is
// writable by its owner; a symbolic link at path is followed, not replaced. With userOnly the file
// is readable and writable by its owner alone, from the moment it is created.
int ReplaceFileContents(const char* path, const void* data, size_t size, bool userOnly = false);
