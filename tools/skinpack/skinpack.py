#!/usr/bin/env python3
"""Builds a skin archive from its description script.

The description (a Python file beside its art) defines build(skin); it adds pictures as SVG
text and writes the element tree of "index.xml". This tool rasterises every picture with
rsvg-convert, flattens it into a 24-bit BMP and packs the BMPs with "index.xml" into one zip.

usage: skinpack.py DESCRIPTION.py OUTPUT.zip WORKDIR [--icons FOLDER]
"""
import argparse
import concurrent.futures
import importlib.util
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
import zipfile

from PIL import Image


class Skin:
    """What a description script works with."""

    def __init__(self, icon_dir, source_dir):
        self.icon_dir = icon_dir
        self.source_dir = source_dir
        self.pictures = {}  # entry name -> (svg text, width, height)
        self.root = ET.Element("skin")

    def picture(self, name, width, height, body, background="#ffffff"):
        """Adds the BMP entry NAME drawn by the SVG elements BODY on BACKGROUND."""
        key = name.lower()
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
               f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
               f'<rect width="{width}" height="{height}" fill="{background}"/>{body}</svg>')
        old = self.pictures.get(key)
        if old and old[:3] != (svg, width, height):
            raise SystemExit(f"skinpack: picture {name} is drawn twice, differently")
        self.pictures[key] = (svg, width, height, name)
        return name

    def icon(self, name, x, y, size, color, opacity=1.0):
        """An icon of the theme as SVG elements placed at x, y with the given size and colour."""
        for folder in ("actions", "places", "apps", "devices", "mimetypes", "status", "categories"):
            for variant in ("22", "32", "24", "16"):
                path = os.path.join(self.icon_dir, folder, variant, name + ".svg")
                if os.path.exists(path):
                    return self._inline(path, x, y, size, color, opacity)
        raise SystemExit(f"skinpack: icon {name} is not in {self.icon_dir}")

    def art(self, name):
        """The inner elements of an SVG file of the skin's own art."""
        with open(os.path.join(self.source_dir, "art", name), encoding="utf-8") as f:
            text = f.read()
        return text

    def _inline(self, path, x, y, size, color, opacity):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        text = re.sub(r"<\?xml[^>]*\?>", "", text)
        text = re.sub(r"<!DOCTYPE[^>]*>", "", text)
        # The theme colours its shapes through a style sheet; the skin colours them itself.
        text = re.sub(r"<style[^>]*>.*?</style>", "", text, flags=re.S)
        m = re.search(r"<svg\b([^>]*)>", text)
        attrs = m.group(1)
        vb = re.search(r'viewBox="([^"]*)"', attrs)
        if vb:
            viewbox = vb.group(1)
        else:
            w = re.search(r'width="([\d.]+)', attrs).group(1)
            h = re.search(r'height="([\d.]+)', attrs).group(1)
            viewbox = f"0 0 {w} {h}"
        inner = text[m.end():text.rindex("</svg>")]
        return (f'<svg x="{x}" y="{y}" width="{size}" height="{size}" viewBox="{viewbox}" '
                f'style="color:{color}" opacity="{opacity}">{inner}</svg>')


def render(item, work):
    key, (svg, width, height, name) = item
    svg_path = os.path.join(work, key + ".svg")
    png_path = os.path.join(work, key + ".png")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg)
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", png_path, svg_path], check=True)
    with Image.open(png_path) as img:
        img = img.convert("RGBA")
        flat = Image.new("RGB", img.size, (255, 255, 255))
        flat.paste(img, mask=img.split()[3])
    bmp_path = os.path.join(work, key)
    flat.save(bmp_path, format="BMP")
    return name, bmp_path


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("description")
    ap.add_argument("output")
    ap.add_argument("work")
    ap.add_argument("--icons", default="/usr/share/icons/breeze")
    args = ap.parse_args()

    spec = importlib.util.spec_from_file_location("skin_description", args.description)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    skin = Skin(args.icons, os.path.dirname(os.path.abspath(args.description)))
    module.build(skin)

    os.makedirs(args.work, exist_ok=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        done = list(pool.map(lambda item: render(item, args.work), sorted(skin.pictures.items())))

    ET.indent(skin.root, space="  ")
    index = ('<?xml version="1.0" encoding="UTF-8"?>\n' + ET.tostring(skin.root, encoding="unicode") + "\n").encode("utf-8")
    tmp = args.output + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        z.writestr("index.xml", index)
        for name, path in done:
            z.write(path, name)
    os.replace(tmp, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
