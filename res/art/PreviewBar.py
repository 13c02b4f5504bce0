#!/usr/bin/env python3
"""Draws the print preview bar's nine 16 x 15 buttons from Breeze icons on light grey (the
transparent colour): preview-bar.bmp icon-folder.

Print, printable area, rulers, first, previous, next and last sheet, front / back, full screen.
Each 16-pixel icon loses its emptier top or bottom row.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

ICONS = ["document-print", "select-rectangular", "measure", "go-first", "go-previous", "go-next",
         "go-last", "document-swap", "view-fullscreen"]
GREY = (192, 192, 192)


def icon(folder, name, work):
    png = os.path.join(work, name + ".png")
    subprocess.run(["rsvg-convert", "-w", "16", "-h", "16", "-o", png,
                    os.path.join(folder, name + ".svg")], check=True)
    img = Image.open(png).convert("RGBA")
    top = sum(img.getpixel((x, 0))[3] for x in range(16))
    bottom = sum(img.getpixel((x, 15))[3] for x in range(16))
    return img.crop((0, 1, 16, 16)) if top <= bottom else img.crop((0, 0, 16, 15))


def main():
    out, folder = sys.argv[1], sys.argv[2]
    strip = Image.new("RGB", (16 * len(ICONS), 15), GREY)
    with tempfile.TemporaryDirectory() as work:
        for i, name in enumerate(ICONS):
            img = icon(folder, name, work)
            tile = Image.new("RGBA", (16, 15), GREY + (255,))
            tile.alpha_composite(img)
            strip.paste(tile.convert("RGB"), (16 * i, 0))
    strip.save(out, "BMP")


if __name__ == "__main__":
    main()
