#!/usr/bin/python3
"""Writes COUNT JPEG photos of WxH pixels into OUTDIR as "foto_NNN.jpg".

usage: make_photos.py OUTDIR COUNT W H
Each picture has a photo's make-up (smooth colour fields under fine grain), so that its file size and
decoding time are those of a camera picture, and its own colour and number, so that no two are equal."""
import multiprocessing, os, sys

from PIL import Image, ImageChops, ImageDraw

outdir, count, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])


def base(seed):
    # A sky-to-ground gradient with a warm field, and grain over it.
    sky = Image.linear_gradient("L").resize((w, h))
    r = sky.point(lambda v: (v * (seed % 7 + 3)) // 10 + 40)
    g = sky.point(lambda v: 200 - v // 2)
    b = Image.radial_gradient("L").resize((w, h)).point(lambda v: 255 - (v * (seed % 5 + 4)) // 10)
    picture = Image.merge("RGB", (r, g, b))
    grain = Image.effect_noise((w, h), 28).convert("RGB")
    return ImageChops.add(picture, grain, 1.0, -128)


def make(i):
    picture = base(i)
    d = ImageDraw.Draw(picture)
    x = (i * 97) % (w // 2)
    y = (i * 53) % (h // 2)
    d.ellipse([x, y, x + w // 3, y + h // 3], fill=((i * 37) % 256, (i * 91) % 256, (i * 17) % 256))
    d.text((w // 20, h // 20), "Foto %d" % (i + 1), fill=(255, 255, 255))
    picture.save(os.path.join(outdir, "foto_%03d.jpg" % (i + 1)), "JPEG", quality=90)


if __name__ == "__main__":
    os.makedirs(outdir, exist_ok=True)
    with multiprocessing.Pool(min(6, os.cpu_count() or 1)) as pool:
        pool.map(make, range(count))
