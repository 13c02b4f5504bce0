// The print spooler: printers (every CUPS queue and a built-in "PDF" printer that writes a file),
// their printing preferences (DEVMODE) and capabilities, printer DCs and print documents.
//
// A printer DC draws nothing at once: between StartPage and EndPage it records the page, and
// EndPage plays the recording into raster bands at printer resolution (at most 32 MiB each) that
// go to the printer as images at device pixels. Each StartDoc ... EndDoc is one CUPS job. The
// "PDF" printer writes the same through Qt's PDF output; inside SpoolerBeginJob ... SpoolerEndJob
// all its documents go to one file, whose name is asked for once, written beside the target and
// renamed over it at the end.
#pragma once

#include "platform/base/Win32Types.h"
#include "platform/gdi/Gdi.h"

#include <string>

#define CCHDEVICENAME 32
#define CCHFORMNAME 32

#pragma pack(push, 1)
struct DEVMODE
{
    char dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    char dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
#pragma pack(pop)
static_assert(sizeof(DEVMODE) == 156, "DEVMODE keeps its Windows size");
typedef DEVMODE DEVMODEA;
typedef DEVMODE* LPDEVMODE;

#define DM_ORIENTATION 0x00000001
#define DM_PAPERSIZE 0x00000002
#define DM_PAPERLENGTH 0x00000004
#define DM_PAPERWIDTH 0x00000008
#define DM_COPIES 0x00000100
#define DM_PRINTQUALITY 0x00000400
#define DM_COLOR 0x00000800
#define DM_DUPLEX 0x00001000
#define DM_YRESOLUTION 0x00002000
#define DM_COLLATE 0x00008000
#define DM_FORMNAME 0x00010000
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_A4 9
#define DMDUP_SIMPLEX 1
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

// DocumentProperties modes and answers.
#define DM_OUT_BUFFER 2
#define DM_IN_PROMPT 4
#define DM_IN_BUFFER 8
#define DM_UPDATE 1
#define DM_COPY 2
#define DM_PROMPT 4
#define DM_MODIFY 8

struct PRINTER_INFO_2
{
    LPSTR pServerName;
    LPSTR pPrinterName;
    LPSTR pShareName;
    LPSTR pPortName;
    LPSTR pDriverName;
    LPSTR pComment;
    LPSTR pLocation;
    DEVMODE* pDevMode;
    LPSTR pSepFile;
    LPSTR pPrintProcessor;
    LPSTR pDatatype;
    LPSTR pParameters;
    void* pSecurityDescriptor;
    DWORD Attributes;
    DWORD Priority;
    DWORD DefaultPriority;
    DWORD StartTime;
    DWORD UntilTime;
    DWORD Status;
    DWORD cJobs;
    DWORD AveragePPM;
};
typedef PRINTER_INFO_2 PRINTER_INFO_2A;
typedef PRINTER_INFO_2* LPPRINTER_INFO_2;

#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
#define PRINTER_ATTRIBUTE_HIDDEN 0x20
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040

// DeviceCapabilities queries.
#define DC_PAPERS 2
#define DC_PAPERSIZE 3
#define DC_PAPERNAMES 16
#define DC_ENUMRESOLUTIONS 13

// Enumerates the printers (level 2 only): the CUPS queues in the scheduler's order, then the
// built-in one, "PDF", or "PDF (Datei)" when a queue is called "PDF".
// With buf too small (or null) it fails with ERROR_INSUFFICIENT_BUFFER and *needed says how much.
BOOL EnumPrinters(DWORD flags, LPSTR name, DWORD level, LPBYTE buf, DWORD cbBuf, LPDWORD needed, LPDWORD returned);
#define EnumPrintersA EnumPrinters
BOOL OpenPrinter(LPSTR printerName, HANDLE* phPrinter, void* defaults);
#define OpenPrinterA OpenPrinter
BOOL ClosePrinter(HANDLE hPrinter);
// Mode 0: the size of the printer's DEVMODE (156 bytes plus a driver part holding the full queue
// name). DM_OUT_BUFFER: the printer's defaults, changed by the fields that in's dmFields names
// when DM_IN_BUFFER is given; IDOK. DM_IN_PROMPT first shows "Eigenschaften" (paper,
// orientation, resolution, colour) over hWnd: IDOK with the choice, IDCANCEL leaving out as it
// was. Negative for an unknown printer.
LONG DocumentProperties(HWND hWnd, HANDLE hPrinter, LPSTR deviceName, DEVMODE* out, const DEVMODE* in, DWORD mode);
#define DocumentPropertiesA DocumentProperties
// DC_PAPERS (WORD ids), DC_PAPERSIZE (POINT, tenths of a millimetre), DC_PAPERNAMES (64-byte
// slots) in the queue's page-size order; DC_ENUMRESOLUTIONS (pairs of LONG). The count, or -1.
int DeviceCapabilities(LPCSTR device, LPCSTR port, WORD capability, LPSTR output, const DEVMODE* devMode);
#define DeviceCapabilitiesA DeviceCapabilities

// The system profile: section "windows", entry "device" is "<default printer>,winspool,<port>"
// (the scheduler's default queue, else nothing). Other entries give the default.
DWORD GetProfileString(LPCSTR appName, LPCSTR keyName, LPCSTR defaultText, LPSTR out, DWORD size);
#define GetProfileStringA GetProfileString

#define VER_PLATFORM_WIN32s 0
#define VER_PLATFORM_WIN32_WINDOWS 1
#define VER_PLATFORM_WIN32_NT 2
struct OSVERSIONINFO
{
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    char szCSDVersion[128];
};
typedef OSVERSIONINFO* LPOSVERSIONINFO;
// Always the NT line.
BOOL GetVersionEx(LPOSVERSIONINFO info);
#define GetVersionExA GetVersionEx

struct DOCINFO
{
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput;
    LPCSTR lpszDatatype;
    DWORD fwType;
};
typedef DOCINFO DOCINFOA;
typedef BOOL (*ABORTPROC)(HDC, int);
#define SP_ERROR (-1)
#define SP_APPABORT (-2)

int StartDoc(HDC hdc, const DOCINFO* info);
#define StartDocA StartDoc
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);

// A print job of the program: the "PDF" printer's documents inside it share one file.
void SpoolerBeginJob();
// Ends the job; the PDF file is put in place when ok and every document ended well, else dropped.
// False when the file could not be written.
BOOL SpoolerEndJob(BOOL ok);
// The file the "PDF" printer writes next (tests, batch use); empty: ask the user.
void SpoolerSetPdfTarget(const std::string& path);
// The largest raster band, in bytes (32 MiB unless a test makes it smaller).
void SpoolerSetBandLimit(size_t bytes);
// Forgets the printer list read from the scheduler (after a queue was added or removed).
void SpoolerRefresh();
