// Shared by the printing tests: a private CUPS scheduler started once for the program (cupsd -f
// with its own configuration, a Unix socket, file: devices allowed), queues on files, and pages
// read back from PDF files with poppler at 300 dpi.
#pragma once

#include "support/PdfRaster.h"

#include <cstdint>
#include <string>
#include <vector>

namespace printkit {

// True when the program's scheduler runs; else why not.
bool SchedulerRunning(std::string* why = nullptr);
// Adds (or replaces) a queue writing to outFile with the given PPD; true on success.
bool AddQueue(const std::string& name, const std::string& outFile, const std::string& ppd);
bool SetDefaultQueue(const std::string& name);
// The Generic PDF Printer PPD of cups-filters, and a copy whose page sizes carry PWG names only.
std::string GenericPdfPpd();
std::string PwgNamedPpd();
// A folder for the program's files, removed at the end.
std::string WorkFolder();
// Waits until the file exists with content that no longer grows (a spooled job done).
bool WaitForFile(const std::string& path, int timeoutMs = 20000);
// The exit status of a shell command; its standard output into out when given.
int Run(const std::string& command, std::string* out = nullptr);

// One page of a PDF rasterised by pdftoppm at dpi (RGB).
struct Raster : PdfRaster
{
    uint32_t at(int x, int y) const; // 0xRRGGBB, 0xFFFFFFFF outside
    bool dark(int x, int y) const { return (at(x, y) & 0xFF000000u) == 0 && (at(x, y) & 0xFFFFFF) < 0x404040; }
    bool white(int x, int y) const { return at(x, y) == 0xFFFFFF; }
    // Pixel of a position in millimetres from the page's top-left corner.
    int px(double mm, int dpi = 300) const { return int(mm * dpi / 25.4); }
};
Raster RasterPage(const std::string& pdf, int page, int dpi = 300);
int PdfPageCount(const std::string& pdf);

} // namespace printkit
