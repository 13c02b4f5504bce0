// COM task memory, streams on global memory blocks and property variants: what device transfers
// hand their pictures and properties over in.
#pragma once

#include "platform/base/Unknown.h"
#include "platform/base/Win32Types.h"

#ifndef HRESULT_FROM_WIN32
#define HRESULT_FROM_WIN32(x) ((HRESULT)(x) <= 0 ? (HRESULT)(x) : (HRESULT)(((x)&0x0000FFFF) | 0x80070000))
#endif
#define STG_E_INVALIDFUNCTION ((HRESULT)0x80030001L)
#define STG_E_MEDIUMFULL ((HRESULT)0x80030070L)

extern const GUID GUID_NULL;
extern const IID IID_IStream; // {0000000c-0000-0000-c000-000000000046}

// Blocks of the task allocator (malloc underneath); CoTaskMemFree takes null.
LPVOID CoTaskMemAlloc(SIZE_T cb);
LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
void CoTaskMemFree(LPVOID pv);

#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2
#define STATFLAG_NONAME 1

struct STATSTG
{
    ULARGE_INTEGER cbSize;
};

struct IStream : IUnknown
{
    virtual HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) = 0;
    virtual HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) = 0;
    virtual HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) = 0;
    virtual HRESULT SetSize(ULARGE_INTEGER libNewSize) = 0;
    virtual HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) = 0;

protected:
    ~IStream() = default;
};

// A stream over a global memory block (a new, empty one when hGlobal is null) that grows as it is
// written; with fDeleteOnRelease the block goes with the stream's last reference.
HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL fDeleteOnRelease, IStream** ppstm);
// The block under a stream made by CreateStreamOnHGlobal.
HRESULT GetHGlobalFromStream(IStream* pstm, HGLOBAL* phglobal);

// ---- property variants -------------------------------------------------------
typedef unsigned short VARTYPE;
typedef ULONG PROPID;
enum : VARTYPE {
    VT_EMPTY = 0,
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R4 = 4,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_I1 = 16,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_INT = 22,
    VT_UINT = 23,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_CLSID = 72,
};

struct PROPVARIANT
{
    VARTYPE vt = VT_EMPTY;
    union
    {
        CHAR cVal;
        BYTE bVal;
        SHORT iVal;
        USHORT uiVal;
        LONG lVal;
        ULONG ulVal;
        INT intVal;
        UINT uintVal;
        FLOAT fltVal;
        DOUBLE dblVal;
        CLSID* puuid;   // task memory
        LPSTR pszVal;   // task memory
        LPWSTR pwszVal; // task memory, also for VT_BSTR
    };
    PROPVARIANT() : dblVal(0) {}
};

#define PRSPEC_PROPID 1
struct PROPSPEC
{
    ULONG ulKind = PRSPEC_PROPID;
    PROPID propid = 0;
};

// Frees what the variant points to and leaves it empty.
HRESULT PropVariantClear(PROPVARIANT* pvar);
// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" into a GUID; CO_E_CLASSSTRING for anything else.
#define CO_E_CLASSSTRING ((HRESULT)0x800401F3L)
HRESULT CLSIDFromString(LPCWSTR lpsz, CLSID* pclsid);
