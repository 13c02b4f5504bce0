// JPEG files with restart markers, as cameras write them, made with libjpeg directly.
#pragma once

#include "platform/imaging/ImageBasics.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

// b (8-bit grey or 24-bit) at the given quality and sampling of the first component (1 or 2 each
// way); a restart marker every `interval` MCUs, or every `rows` MCU rows when interval is 0.
// Empty when libjpeg fails.
inline std::vector<BYTE> RestartMarkedJpeg(const ToolkitBitmap& b, int quality, int hSamp, int vSamp, unsigned interval,
                                           int rows = 0)
{
    struct Err
    {
        jpeg_error_mgr pub;
        jmp_buf jump;
    } err;
    jpeg_compress_struct c;
    c.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = [](j_common_ptr p) { longjmp(reinterpret_cast<Err*>(p->err)->jump, 1); };
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&c);
        std::free(out);
        return {};
    }
    jpeg_create_compress(&c);
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = (JDIMENSION)b.width;
    c.image_height = (JDIMENSION)b.height;
    c.input_components = b.bitsPerPixel == 24 ? 3 : 1;
    c.in_color_space = b.bitsPerPixel == 24 ? JCS_EXT_BGR : JCS_GRAYSCALE;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    c.comp_info[0].h_samp_factor = hSamp;
    c.comp_info[0].v_samp_factor = vSamp;
    c.restart_interval = interval;
    c.restart_in_rows = rows;
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(b.LineFromTop((LONG)c.next_scanline));
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<BYTE> file(out, out + size);
    std::free(out);
    return file;
}
