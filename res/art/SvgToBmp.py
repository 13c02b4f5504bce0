#!/usr/bin/env python3
"""Writes a PNG (as rsvg-convert renders an SVG) as a 24-bit BMP: png bmp."""
import sys

from PIL import Image

Image.open(sys.argv[1]).convert("RGB").save(sys.argv[2], "BMP")
