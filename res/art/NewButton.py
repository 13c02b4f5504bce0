#!/usr/bin/env python3
"""Draws the main toolbar's round "Neu" button, 32 x 32 in 24 bits, in its four looks from the
Breeze icon "document-new": newbutton.bmp out-folder icon-folder.

Writes newbutton_u.bmp (normal), newbutton_d.bmp (pressed), newbutton_f.bmp (focus) and
newbutton_x.bmp (disabled). Outside the circle lies the toolbar's colour; the window region cuts
it off anyway.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw

SIZE = 32
BAR = (0xf7, 0xf9, 0xfb)
LOOKS = {  # suffix: (fill, ring, icon opacity)
    "u": ((0xe2, 0xeb, 0xfb), (0x3b, 0x82, 0xf6), 1.0),
    "d": ((0xc7, 0xda, 0xf8), (0x1d, 0x4e, 0xd8), 1.0),
    "f": ((0xe2, 0xeb, 0xfb), (0xf5, 0x9e, 0x0b), 1.0),
    "x": ((0xee, 0xf0, 0xf3), (0xb8, 0xbf, 0xc8), 0.35),
}


def main():
    out, folder = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        png = os.path.join(work, "icon.png")
        subprocess.run(["rsvg-convert", "-w", "20", "-h", "20", "-o", png,
                        os.path.join(folder, "document-new.svg")], check=True)
        icon = Image.open(png).convert("RGBA")
    for suffix, (fill, ring, opacity) in LOOKS.items():
        # Drawn four times larger and scaled down, so that the circle's edge is smooth.
        big = Image.new("RGBA", (SIZE * 4, SIZE * 4), BAR + (255,))
        d = ImageDraw.Draw(big)
        d.ellipse((2, 2, SIZE * 4 - 3, SIZE * 4 - 3), fill=ring + (255,))
        d.ellipse((10, 10, SIZE * 4 - 11, SIZE * 4 - 11), fill=fill + (255,))
        img = big.resize((SIZE, SIZE), Image.LANCZOS)
        glyph = icon.copy()
        if opacity < 1.0:
            glyph.putalpha(glyph.getchannel("A").point(lambda a: int(a * opacity)))
        img.alpha_composite(glyph, (6, 6))
        img.convert("RGB").save(os.path.join(out, f"newbutton_{suffix}.bmp"), "BMP")


if __name__ == "__main__":
    main()
