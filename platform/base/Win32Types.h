// Fixed-size Windows types, handles, structures and macros.
// Structures that cross files, archives or the plug-in boundary keep their Windows size and field order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// ---- basic types -----------------------------------------------------------
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
// Not the C++ long, which has 8 bytes on 64-bit Unix systems and would change the size of every
// structure using LONG.
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t INT;
typedef int32_t BOOL;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
// Text is narrow throughout, so TCHAR strings and char strings are the same type and _T and TEXT
// leave literals unchanged.
typedef char TCHAR;
typedef unsigned char UCHAR;
// Always 16 bits. It is a different type from wchar_t, so L"" literals cannot be passed as
// LPCWSTR.
typedef uint16_t WCHAR;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef uint64_t DWORDLONG;
typedef int64_t __int64;
typedef float FLOAT;
typedef double DOUBLE;
typedef DWORD COLORREF;
typedef LONG HRESULT;
typedef BYTE BOOLEAN;

// The types in this group are as wide as a pointer, so WPARAM, LPARAM and LRESULT can carry one.
// Storing them in a DWORD or LONG would cut it on a 64-bit build.
typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef LONG_PTR SSIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef WORD ATOM;

typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef LONG* LPLONG;
typedef LONG* PLONG;
typedef UINT* PUINT;
typedef UINT* LPUINT;
typedef BOOL* LPBOOL;
typedef int* LPINT;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef char* PSTR;
typedef const char* PCSTR;
typedef char* PTSTR;
typedef const char* PCTSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef COLORREF* LPCOLORREF;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
// <cstddef> already defines NULL, so this normally has no effect.
#define NULL nullptr
#endif

#define _T(x) x
#define TEXT(x) x
#define CONST const
#define WINAPI
#define CALLBACK
#define APIENTRY
#define PASCAL
#define FAR
#define NEAR
#define afx_msg
#define AFX_EXT_CLASS
#define AFX_API_EXPORT
#define UNREFERENCED_PARAMETER(x) (void)(x)
#ifndef ASSERT
// The argument is discarded unevaluated, so an expression with a needed side effect must go in
// VERIFY, which still runs it.
#define ASSERT(x) ((void)0)
#endif
#define VERIFY(x) ((void)(x))
#define ASSERT_VALID(x) ((void)0)
#define TRACE(...) ((void)0)
// Valid for true arrays only. For a pointer, such as an array parameter, it divides the pointer's
// size by the element's.
#define _countof(a) (sizeof(a) / sizeof((a)[0]))

static_assert(sizeof(BYTE) == 1 && sizeof(WORD) == 2 && sizeof(DWORD) == 4);
static_assert(sizeof(LONG) == 4 && sizeof(BOOL) == 4 && sizeof(COLORREF) == 4 && sizeof(UINT) == 4);

// ---- handles ---------------------------------------------------------------
typedef void* HANDLE;
typedef HANDLE* PHANDLE;
// Each handle becomes a pointer to its own incomplete structure, so the compiler rejects an HPEN
// where an HBRUSH is expected.
#define DECLARE_HANDLE(name)                                                                                           \
    struct name##__;                                                                                                   \
    typedef struct name##__* name
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HGDIOBJ__UNUSED);
// As void*, it accepts any of the drawing object handles without a cast; going back to a specific
// type needs one.
typedef void* HGDIOBJ;
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HACCEL);
DECLARE_HANDLE(HMETAFILE);
DECLARE_HANDLE(HENHMETAFILE);
DECLARE_HANDLE(HIMAGELIST);
DECLARE_HANDLE(HTREEITEM);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HDROP);
// The same type as HICON, so functions cannot be overloaded on the two.
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
typedef HKEY* PHKEY;
typedef int HFILE;

// All bits are set, so this value is not null and a plain null test does not catch it.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define HFILE_ERROR ((HFILE)-1)

// ---- geometry --------------------------------------------------------------
struct RECT
{
    // By Win32 convention right and bottom lie just outside the area, so the width is right - left
    // with no 1 added.
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct POINT
{
    LONG x;
    LONG y;
};
struct SIZE
{
    LONG cx;
    LONG cy;
};
struct POINTS
{
    SHORT x;
    SHORT y;
};
// Laid out like RECT but a separate type, so the two do not convert implicitly; the same holds for
// POINTL and SIZEL.
struct RECTL
{
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct POINTL
{
    LONG x;
    LONG y;
};
struct SIZEL
{
    LONG cx;
    LONG cy;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef RECT* PRECT;
typedef POINT* LPPOINT;
typedef POINT* PPOINT;
typedef SIZE* LPSIZE;
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8 && sizeof(SIZE) == 8);

// ---- colours ---------------------------------------------------------------
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
// Red is the lowest byte: RGB(1, 2, 3) is 0x00030201.
#define GetRValue(rgb) ((BYTE)(rgb))
#define GetGValue(rgb) ((BYTE)(((WORD)(rgb)) >> 8))
#define GetBValue(rgb) ((BYTE)((rgb) >> 16))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
#define PALETTEINDEX(i) ((COLORREF)(0x01000000 | (DWORD)(WORD)(i)))
#define CLR_INVALID 0xFFFFFFFF
// The same value as CLR_INVALID, so only the context tells "no colour" from an error.
#define CLR_NONE 0xFFFFFFFFL
#define CLR_DEFAULT 0xFF000000L

#pragma pack(push, 1)
// Blue comes first, the reverse of COLORREF. Copying one over the other swaps red and blue.
struct RGBQUAD
{
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
struct RGBTRIPLE
{
    BYTE rgbtBlue;
    BYTE rgbtGreen;
    BYTE rgbtRed;
};
// Red comes first here, unlike RGBQUAD, so palette entries and colour table entries must be
// converted field by field.
struct PALETTEENTRY
{
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE
{
    WORD palVersion;
    WORD palNumEntries;
    // The array stands for palNumEntries entries, and the block must be allocated to fit. With 256
    // entries that is 8 + 255 * 4 = 1028 bytes.
    PALETTEENTRY palPalEntry[1];
};

// ---- bitmaps ---------------------------------------------------------------
struct BITMAPFILEHEADER
{
    // Packing matters here: with normal alignment two padding bytes would follow bfType, making 16
    // bytes instead of the 14 found in files.
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
struct BITMAPCOREHEADER
{
    // The leading size field tells the header kinds apart: 12 for this one, 40, 108 or 124 for the
    // later ones.
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};
struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    // A positive height means the rows are stored from the bottom up, a negative one from the top
    // down. Code that needs the number of rows must take the absolute value.
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    // Zero means the full table for the bit depth, for example 256 colours at 8 bits, not an empty
    // one.
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct CIEXYZ
{
    LONG ciexyzX;
    LONG ciexyzY;
    LONG ciexyzZ;
};
struct CIEXYZTRIPLE
{
    CIEXYZ ciexyzRed;
    CIEXYZ ciexyzGreen;
    CIEXYZ ciexyzBlue;
};
// The first 40 bytes match BITMAPINFOHEADER field for field, so the common part can be read
// through either type.
struct BITMAPV4HEADER
{
    DWORD bV4Size;
    LONG bV4Width;
    LONG bV4Height;
    WORD bV4Planes;
    WORD bV4BitCount;
    DWORD bV4V4Compression;
    DWORD bV4SizeImage;
    LONG bV4XPelsPerMeter;
    LONG bV4YPelsPerMeter;
    DWORD bV4ClrUsed;
    DWORD bV4ClrImportant;
    DWORD bV4RedMask;
    DWORD bV4GreenMask;
    DWORD bV4BlueMask;
    DWORD bV4AlphaMask;
    DWORD bV4CSType;
    CIEXYZTRIPLE bV4Endpoints;
    DWORD bV4GammaRed;
    DWORD bV4GammaGreen;
    DWORD bV4GammaBlue;
};
// Extends BITMAPV4HEADER with four DWORDs at the end, 108 + 16 = 124 bytes.
struct BITMAPV5HEADER
{
    DWORD bV5Size;
    LONG bV5Width;
    LONG bV5Height;
    WORD bV5Planes;
    WORD bV5BitCount;
    DWORD bV5Compression;
    DWORD bV5SizeImage;
    LONG bV5XPelsPerMeter;
    LONG bV5YPelsPerMeter;
    DWORD bV5ClrUsed;
    DWORD bV5ClrImportant;
    DWORD bV5RedMask;
    DWORD bV5GreenMask;
    DWORD bV5BlueMask;
    DWORD bV5AlphaMask;
    DWORD bV5CSType;
    CIEXYZTRIPLE bV5Endpoints;
    DWORD bV5GammaRed;
    DWORD bV5GammaGreen;
    DWORD bV5GammaBlue;
    DWORD bV5Intent;
    DWORD bV5ProfileData;
    DWORD bV5ProfileSize;
    DWORD bV5Reserved;
};
struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    // Only the first entry is declared; a longer colour table follows it in memory, so
    // sizeof(BITMAPINFO) does not cover the whole header.
    RGBQUAD bmiColors[1];
};
struct BITMAPCOREINFO
{
    BITMAPCOREHEADER bmciHeader;
    RGBTRIPLE bmciColors[1];
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14 && sizeof(BITMAPINFOHEADER) == 40 && sizeof(BITMAPCOREHEADER) == 12);
static_assert(sizeof(BITMAPV4HEADER) == 108 && sizeof(BITMAPV5HEADER) == 124);

// Declared outside the packed region and holding a pointer, so its size follows the build's
// pointer width. It describes a bitmap in memory and is no file format.
struct BITMAP
{
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};
struct DIBSECTION
{
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3];
    HANDLE dshSection;
    DWORD dsOffset;
};

typedef BITMAPINFOHEADER* LPBITMAPINFOHEADER;
typedef BITMAPINFOHEADER* PBITMAPINFOHEADER;
typedef BITMAPINFO* LPBITMAPINFO;
typedef BITMAPINFO* PBITMAPINFO;
typedef BITMAPFILEHEADER* LPBITMAPFILEHEADER;
typedef BITMAPCOREHEADER* LPBITMAPCOREHEADER;
typedef RGBQUAD* LPRGBQUAD;

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define BI_JPEG 4
#define BI_PNG 5
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1
#define CBM_INIT 0x04
// Equals 0x4D42, which a little-endian machine stores as the bytes 'B', 'M'.
#define DIB_HEADER_MARKER ((WORD)('M' << 8) | 'B')

// The header of a picture of w x h pixels without a colour table whose rows run from the top, as
// the program's own pixel blocks lie (at 32 bits one 0x00RRGGBB DWORD a pixel, row y at y * w).
inline BITMAPINFO TopDownBitmapInfo(LONG w, LONG h, WORD bitCount = 32)
{
    // Zeroing leaves biSizeImage and biClrUsed at 0, which is valid for uncompressed pixels.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    // The minus sign makes the rows run from the top: a height of 480 is stored as -480. Callers
    // pass h as a positive number.
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = bitCount;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

// ---- GDI object records ----------------------------------------------------
#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64
struct LOGFONT
{
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    // Holds at most 31 characters and the closing null.
    CHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONT LOGFONTA;
typedef LOGFONT* LPLOGFONT;
typedef LOGFONT* PLOGFONT;
struct LOGPEN
{
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};
struct LOGBRUSH
{
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};
typedef LOGPEN* LPLOGPEN;
typedef LOGBRUSH* LPLOGBRUSH;
// LOGFONT is five LONGs, eight BYTEs and the 32-byte name: 20 + 8 + 32 = 60.
static_assert(sizeof(LOGFONT) == 60 && sizeof(LOGPEN) == 16);
// LOGBRUSH is 12 bytes on Windows; the hatch field is pointer-sized here, so files store the three
// 32-bit fields explicitly through LOGBRUSH32.
struct LOGBRUSH32
{
    UINT lbStyle;
    COLORREF lbColor;
    ULONG lbHatch;
};
static_assert(sizeof(LOGBRUSH32) == 12);

// ---- time ------------------------------------------------------------------
struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;
    // The weekday sits between month and day, so an initialiser written in order must include it.
    // Sunday is 0.
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
// Two DWORDs need only 4-byte alignment, so the halves should be combined by shifting rather than
// by casting the address to a ULONGLONG pointer.
struct FILETIME
{
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
typedef SYSTEMTIME* LPSYSTEMTIME;
typedef FILETIME* LPFILETIME;
typedef FILETIME* PFILETIME;
typedef double DATE; // OLE date: days since 30 December 1899, the fraction the time of day
static_assert(sizeof(SYSTEMTIME) == 16 && sizeof(FILETIME) == 8);

// Accepted and ignored wherever it is passed.
struct SECURITY_ATTRIBUTES
{
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
typedef SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

// The low half comes first, so u and QuadPart agree on little-endian machines: QuadPart
// 0x100000002 reads as LowPart 2 and HighPart 1. HighPart is signed and carries the sign of the
// whole number.
union LARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        LONG HighPart;
    } u;
    LONGLONG QuadPart;
};
union ULARGE_INTEGER
{
    struct
    {
        DWORD LowPart;
        DWORD HighPart;
    } u;
    ULONGLONG QuadPart;
};

// The fields fill 16 bytes without padding, so two GUIDs can be compared with memcmp.
struct GUID
{
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

// The header of every WM_NOTIFY message.
#define WM_NOTIFY 0x004E
// Notifications with more data put this structure first, so the receiver reads code before casting
// to the larger type.
struct NMHDR
{
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;
typedef GUID CLSID;
typedef GUID IID;

// ---- word macros -----------------------------------------------------------
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// Takes bits 16 to 31 and ignores anything above them: 0x12345678 gives 0x1234.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// The first argument is the low word: MAKELONG(0x5678, 0x1234) is 0x12345678.
#define MAKELONG(a, b)                                                                                                 \
    ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
// MAKELONG is signed, and a high word of 0x8000 or more makes it negative. Passing through DWORD
// keeps the sign from filling the upper half of a 64-bit parameter.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The step through short restores the sign, so 0xFFFB becomes -5. Plain LOWORD would give 65531
// for a point left of the origin.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
// Stores a 16-bit number in a string pointer. Such a value must be recognised with IS_INTRESOURCE
// before it is read as text; that test is also true for a null pointer.
#define MAKEINTRESOURCE(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

#ifndef max
// The two arguments may differ in type and the result has their common type. Mixing signed and
// unsigned follows the usual conversions, so max(-1, 1u) is 4294967295.
template <class A, class B> constexpr auto max(A a, B b) { return a > b ? a : b; }
template <class A, class B> constexpr auto min(A a, B b) { return a < b ? a : b; }
#endif

inline int MulDiv(int number, int numerator, int denominator)
{
    // -1 marks both a zero denominator and a result that does not fit, so it cannot be told from a
    // true quotient of -1.
    if (denominator == 0) return -1;
    // The product of two 32-bit numbers fits in 64 bits, so only the final quotient needs a range
    // check.
    long long v = (long long)number * numerator;
    // Rounds half away from zero, as the system does.
    long long half = (denominator < 0 ? -denominator : denominator) / 2;
    // Half the divisor is added away from zero before the truncating division: 5 * 1 / 2 becomes
    // (5 + 1) / 2 = 3, and -5 * 1 / 2 becomes (-5 - 1) / 2 = -3.
    long long q = ((v < 0) != (denominator < 0)) ? (v - ((v < 0) ? half : -half)) / denominator
                                                 : (v + ((v < 0) ? -half : half)) / denominator;
    if (q > 2147483647LL || q < -2147483647LL - 1) return -1;
    return (int)q;
}

// ---- constants -------------------------------------------------------------
#define MAX_PATH 260
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
// The same bits as WAIT_FAILED, but this one is a timeout passed in and the other a result handed
// back.
#define INFINITE 0xFFFFFFFF
// A wait on several handles adds the index of the handle to this value, so its result should be
// compared as a range.
#define WAIT_OBJECT_0 0
#define WAIT_TIMEOUT 258
#define WAIT_FAILED 0xFFFFFFFF
#define WAIT_ABANDONED 0x80

#define S_OK ((HRESULT)0)
// A success code although it is not zero, so compare through SUCCEEDED rather than with S_OK when
// either will do.
#define S_FALSE ((HRESULT)1)
// The cast makes the value a negative 32-bit number, which FAILED relies on. As a 64-bit long the
// bare constant would be positive.
#define E_FAIL ((HRESULT)0x80004005L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
// Built from a system error code: 0x80070000 plus 0x57, which is ERROR_INVALID_PARAMETER (87).
// E_OUTOFMEMORY holds 14 in the same way.
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_POINTER ((HRESULT)0x80004003L)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// These codes are small positive numbers, not HRESULTs: FAILED(ERROR_ACCESS_DENIED) is false.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_HANDLE_DISK_FULL 39L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_DIRECTORY 267L
#define ERROR_CANCELLED 1223L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_KEY_DELETED 1018L

// The attributes are separate bits and may be combined, so test them with & rather than ==.
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100
// Every bit is set, so each attribute test on it succeeds. Check for this value first, or a failed
// query looks like a directory.
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
