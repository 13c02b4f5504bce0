// A store that keeps nothing: records cannot be made in it.
#pragma once

#include "core/ScratchStore.h"

class CScratchMemoryStore : public CScratchStore
{
    DECLARE_DYNAMIC(CScratchMemoryStore)
public:
    BOOL Read(ScratchKey, void*, DWORD, DWORD) override { return TRUE; }
    BOOL Write(ScratchKey, const void*, DWORD, DWORD) override { return FALSE; }
    void Close() override {}
    void CloseFile() override {}
    BOOL Create() override { return TRUE; }
    ScratchKey Allocate(DWORD) override { return 0; }
    void Free(ScratchKey) override {}
};
