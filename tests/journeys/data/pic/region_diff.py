#!/usr/bin/python3
"""The mean absolute difference per colour channel (0 to 255) of one region in two screenshots.

usage: region_diff.py A.png B.png X Y W H
Prints the difference; a region that lies outside either picture exits with the reason."""
import sys

from PIL import Image, ImageChops, ImageStat

a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
x, y, w, h = (int(v) for v in sys.argv[3:7])
box = (x, y, x + w, y + h)
if w <= 0 or h <= 0 or x < 0 or y < 0 or box[2] > min(a.width, b.width) or box[3] > min(a.height, b.height):
    sys.exit("region %r outside the screenshots" % (box,))
diff = ImageChops.difference(a.crop(box), b.crop(box))
print("%.3f" % (sum(ImageStat.Stat(diff).mean) / 3))
