// Files that reach the resource browsers: the paths of a desktop drop and their import into an
// album.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/mfc/String.h"

#include <functional>
#include <vector>

class COleDataObject;
class COVAlbum;
class COVObj;
class CResType;

// The dropped-file list of the data object, in drop order; empty when it has none.
std::vector<CString> DroppedFilePaths(COleDataObject* pDataObject);
// Makes objects of the type from the files, titled "kein Titel", and adds them to the album as
// one batch. hFrame receives RMM_PROGRESS_ADVANCE for each file that gave an object; added is
// called for each object the album took, in the files' order.
void ImportFilesIntoAlbum(CResType* pType, COVAlbum* pAlbum, const std::vector<CString>& paths, HWND hFrame,
                          const std::function<void(COVObj*)>& added);
