// Files that reach the resource browsers: the paths of a desktop drop and their import into an
// album.
#pragma once

#include "platform/mfc/String.h"

#include <vector>

class COleDataObject;
class COVAlbum;
class COVObj;
class CResType;

// The dropped-file list of the data object, in drop order; empty when it has none.
std::vector<CString> DroppedFilePaths(COleDataObject* pDataObject);
// Makes an object of the type from the file, titled "kein Titel", and adds it to the album. The
// object when the album took it; bMade is false when the file gave no object at all.
COVObj* ImportFileIntoAlbum(CResType* pType, COVAlbum* pAlbum, const CString& strPath, bool& bMade);
