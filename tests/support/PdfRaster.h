// A page of a PDF read back by poppler's pdftoppm, in RGB.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

struct PdfRaster
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    bool ok() const { return width > 0; }
    const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// The page (from 1) at dpi, written by pdftoppm to base + ".ppm"; empty when it cannot be read.
inline PdfRaster ReadPdfRaster(const std::string& pdf, int page, int dpi, const std::string& base)
{
    PdfRaster r;
    const std::string cmd = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                            std::to_string(page) + " -singlefile '" + pdf + "' '" + base + "'";
    if (std::system(cmd.c_str()) != 0) return r;
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> r.width >> r.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || r.width <= 0 || r.height <= 0) return PdfRaster{};
    r.rgb.resize(size_t(r.width) * r.height * 3);
    in.read(reinterpret_cast<char*>(r.rgb.data()), std::streamsize(r.rgb.size()));
    return r;
}
