/*
 * Unpacks one archive entry into an in-memory file and copies it to a global block; the outputs
 * are filled only after every step has succeeded.
 */
#include "core/ZipEntry.h"

#include "platform/mfc/Exception.h"
#include "platform/zip/ZipArchive.h"

#include <cstring>

bool ExtractZipEntry(CZipArchive& zip, const CString& strName, HGLOBAL& hBlock, DWORD& nSize)
{
    hBlock = nullptr;
    nSize = 0;
    if (strName.IsEmpty() || zip.IsClosed()) return false;
    try {
        ZIP_INDEX_TYPE index = zip.FindFile(strName);
        if (index == ZIP_FILE_INDEX_NOT_FOUND) return false;
        CZipMemFile mf;
        if (!zip.ExtractFile(index, mf)) return false;
        size_t size = (size_t)mf.GetLength();
        // An empty entry still gets a one-byte block, so success with nSize 0 also returns a
        // handle to free.
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size ? size : 1);
        if (!block) return false;
        if (size) {
            void* p = GlobalLock(block);
            std::memcpy(p, mf.GetData(), size);
            GlobalUnlock(block);
        }
        hBlock = block;
        nSize = (DWORD)size;
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}
