#!/usr/bin/env python3
"""Lays out the sources of the default data set for the packer.

Writes the art of the data set as SVG, rasterises it with rsvg-convert (PIL turns the results
into BMP and JPEG where the readers want those), copies the chosen cliparts from
Debian's openclipart-svg, and writes "albums.xml", the list of albums and objects that the
packer turns into album archives. Usage: stage.py SOURCE_DATA_DIR STAGE_DIR
"""
import math
import os
import random
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET
from concurrent.futures import ThreadPoolExecutor
from xml.sax.saxutils import escape

from PIL import Image

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import figures  # noqa: E402

SRC, STAGE = sys.argv[1], sys.argv[2]
DATA = os.path.join(STAGE, "Ostravel", "Papyrel CD-Label", "Data")
OPENCLIPART = "/usr/share/openclipart/svg"
SVGDIR = os.path.join(STAGE, "svg")
jobs = []       # (function, args)
albums = []     # (type id, title, description, [(file, title)] or [(None, title, text)])


def svg(name, w, h, body, bg=None):
    path = os.path.join(SVGDIR, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    back = f'<rect width="{w}" height="{h}" fill="{bg}"/>' if bg else ""
    with open(path, "w", encoding="utf-8") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?>\n<svg xmlns="http://www.w3.org/2000/svg" '
                f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">{back}{body}</svg>\n')
    return path


def run(*cmd):
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


def raster(src, out, fmt, w=None, h=None):
    """fmt: png (keeps alpha), jpg, bmp24, bmp1."""
    os.makedirs(os.path.dirname(out), exist_ok=True)
    size = []
    if w: size += ["-w", str(w)]
    if h: size += ["-h", str(h)]
    if w and h: size += ["-a"]
    if fmt == "png":
        run("rsvg-convert", *size, src, "-o", out)
        return
    tmp = out + ".tmp.png"
    run("rsvg-convert", *size, "-b", "white", src, "-o", tmp)
    with Image.open(tmp) as img:
        flat = Image.new("RGB", img.size, "white")
        flat.paste(img, mask=img.getchannel("A") if img.mode == "RGBA" else None)
    if fmt == "jpg":
        flat.save(out, "JPEG", quality=88)
    elif fmt == "bmp24":
        flat.save(out, "BMP")
    elif fmt == "bmp1":
        flat.convert("L").point(lambda v: 255 if v > 153 else 0).convert("1").save(out, "BMP")
    os.remove(tmp)


def job(src, out, fmt, w=None, h=None):
    jobs.append((src, out, fmt, w, h))


def folder(type_folder, name):
    return os.path.join(DATA, type_folder, name)


# --- Fotos: landscapes drawn from simple shapes -------------------------------------------
def photos():
    objs = []
    scenes = {
        "sonnenuntergang": ("Sonnenuntergang am Meer", "#ff7e5f", "#feb47b", "#1e3c72"),
        "berge": ("Berge im Morgenlicht", "#a1c4fd", "#c2e9fb", "#3b5d50"),
        "wiese": ("Blumenwiese", "#89f7fe", "#66a6ff", "#4caf50"),
        "nacht": ("Sternennacht", "#0f2027", "#203a43", "#2c5364"),
        "wueste": ("Dünen", "#f6d365", "#fda085", "#c68642"),
        "see": ("Bergsee", "#74ebd5", "#acb6e5", "#1f4e79"),
    }
    rnd = random.Random(7)
    for key, (title, top, mid, ground) in scenes.items():
        body = (f'<defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
                f'<stop offset="1" stop-color="{mid}"/></linearGradient></defs><rect width="800" height="600" fill="url(#s)"/>')
        if key == "nacht":
            body += "".join(f'<circle cx="{rnd.randint(0,800)}" cy="{rnd.randint(0,380)}" r="{rnd.choice([1,1.5,2])}" fill="#fff"/>' for _ in range(120))
            body += '<circle cx="620" cy="120" r="46" fill="#fdf6c3"/>'
        else:
            body += f'<circle cx="{rnd.randint(150,650)}" cy="{rnd.randint(90,220)}" r="60" fill="#fff6b0" opacity="0.9"/>'
        for layer in range(3):
            pts = [(x, 360 + layer * 60 - rnd.randint(0, 140 - layer * 40)) for x in range(0, 801, 80)]
            d = "M0,600 " + " ".join(f"L{x},{y}" for x, y in pts) + " L800,600 Z"
            body += f'<path d="{d}" fill="{ground}" opacity="{0.55 + layer * 0.2:.2f}"/>'
        if key == "wiese":
            body += "".join(f'<circle cx="{rnd.randint(0,800)}" cy="{rnd.randint(470,600)}" r="6" fill="{rnd.choice(["#e91e63","#ffeb3b","#fff","#9c27b0"])}"/>' for _ in range(90))
        job(svg("fotos/" + key, 800, 600, body), folder("Fotos", key + ".jpg"), "jpg")
        objs.append((key + ".jpg", title))
    albums.append((0, "Landschaften", "Landschaftsbilder zum Ausprobieren", "Fotos", objs))


# --- Hintergründe: tiling patterns ------------------------------------------------------
PATTERNS = {
    "streifen": ("Streifen", lambda c1, c2: f'<rect width="256" height="256" fill="{c1}"/>' + "".join(
        f'<rect x="{x}" width="16" height="256" fill="{c2}"/>' for x in range(0, 256, 32))),
    "punkte": ("Punkte", lambda c1, c2: f'<rect width="256" height="256" fill="{c1}"/>' + "".join(
        f'<circle cx="{x + (16 if (y // 32) % 2 else 0)}" cy="{y}" r="7" fill="{c2}"/>' for x in range(0, 257, 32) for y in range(0, 257, 32))),
    "karo": ("Karo", lambda c1, c2: f'<rect width="256" height="256" fill="{c1}"/>' + "".join(
        f'<rect x="{x}" y="{y}" width="32" height="32" fill="{c2}"/>' for x in range(0, 256, 32) for y in range(0, 256, 32) if (x + y) // 32 % 2)),
    "wellen": ("Wellen", lambda c1, c2: f'<rect width="256" height="256" fill="{c1}"/>' + "".join(
        f'<path d="M0,{y} q32,-16 64,0 t64,0 t64,0 t64,0" fill="none" stroke="{c2}" stroke-width="6"/>' for y in range(16, 256, 32))),
    "herzen": ("Herzen", lambda c1, c2: f'<rect width="256" height="256" fill="{c1}"/>' + "".join(
        f'<path transform="translate({x},{y}) scale(0.6)" d="M20,35 C-10,15 5,-5 20,8 C35,-5 50,15 20,35 Z" fill="{c2}"/>' for x in range(8, 256, 64) for y in range(8, 256, 64))),
    "sterne": ("Sterne", lambda c1, c2: f'<rect width="256" height="256" fill="{c1}"/>' + "".join(
        f'<polygon transform="translate({x},{y})" points="{star(0, 0, 14, 6)}" fill="{c2}"/>' for x in range(24, 256, 64) for y in range(24, 256, 64))),
    "rosen": ("Rosen", lambda c1, c2: f'<rect width="256" height="256" fill="{c1}"/>' + "".join(
        f'<g transform="translate({x},{y})"><circle r="18" fill="{c2}"/><circle r="11" fill="{c1}" opacity="0.5"/><circle r="5" fill="{c2}"/></g>' for x in range(32, 256, 64) for y in range(32, 256, 64))),
    "marmor": ("Marmor", lambda c1, c2: f'<rect width="256" height="256" fill="{c1}"/>' + "".join(
        f'<path d="M0,{y} C60,{y - 30} 120,{y + 40} 256,{y - 10}" fill="none" stroke="{c2}" stroke-width="2" opacity="0.6"/>' for y in range(10, 270, 28))),
}
COLOURS = [("#fdf2e9", "#e59866"), ("#eaf2f8", "#5dade2"), ("#e9f7ef", "#58d68d"), ("#fdedec", "#ec7063"),
           ("#f4ecf7", "#af7ac5"), ("#fef9e7", "#f4d03f"), ("#f2f3f4", "#aab7b8"), ("#fdf2f8", "#d98cb3")]


def star(cx, cy, ro, ri, n=5):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = math.pi * i / n - math.pi / 2
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)


def backgrounds():
    objs = []
    for i, (key, (title, fn)) in enumerate(PATTERNS.items()):
        c1, c2 = COLOURS[i % len(COLOURS)]
        job(svg("hintergruende/" + key, 256, 256, fn(c1, c2)), folder("Hintergruende", key + ".jpg"), "jpg", 512, 512)
        objs.append((key + ".jpg", title))
    albums.append((6, "Muster", "Kachelbare Muster für Seitenhintergründe", "Hintergruende", objs))


# --- Design-paper backgrounds: one album per design-paper category ------------------------
# "DPB_Info.txt" holds one line per paper: thirteen product fields each ended by ";", a free
# field, then folder, file name and extension as the object's path has them.
def dpbackgrounds(types):
    info = []
    for t in types:
        for cat in t.findall("dp/category"):
            paper = cat.get("paper")
            title, fn = PATTERNS[paper]
            w, h = int(cat.get("w")) * 4 // 10, int(cat.get("h")) * 4 // 10   # 4 pixels per millimetre
            c1, c2 = COLOURS[list(PATTERNS).index(paper) % len(COLOURS)]
            body = f'<defs><pattern id="p" width="256" height="256" patternUnits="userSpaceOnUse">{fn(c1, c2)}</pattern></defs>' \
                   f'<rect width="{w}" height="{h}" fill="url(#p)"/>'
            name = f'{t.get("key")}_{cat.get("id")}'
            job(svg("designpapier/" + name, w, h, body), folder("Designpapier", name + ".jpg"), "jpg")
            albums.append((11, cat.get("name"), "Hintergrund des Designpapiers", "Designpapier",
                           [(name + ".jpg", title)]))
            landscape = "ja" if int(cat.get("w")) >= int(cat.get("h")) else "nein"
            portrait = "ja" if int(cat.get("h")) >= int(cat.get("w")) else "nein"
            fields = ["Orvik", "2026", f'DP-{cat.get("id")}', t.get("name", t.get("key")), title,
                      f'{t.get("key")}-{cat.get("id")}', cat.get("name"), cat.get("name"),
                      f'{int(cat.get("w")) / 10:g} x {int(cat.get("h")) / 10:g} mm',
                      f'Designpapier „{title}“ für {cat.get("name")}.', landscape, portrait, "1"]
            info.append("".join(f + ";" for f in fields) + ";" + ";" + name + ";jpg")
    os.makedirs(os.path.join(DATA, "DPBackgrounds"), exist_ok=True)
    with open(os.path.join(DATA, "DPBackgrounds", "DPB_Info.txt"), "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(info) + "\n")


# --- Passepartouts (stencils): soft white shapes on black ---------------------------------
STENCILS = {
    "herz": ("Herz", '<path d="M200,350 C40,240 40,90 130,70 C170,62 195,90 200,120 C205,90 230,62 270,70 C360,90 360,240 200,350 Z" fill="#fff"/>'),
    "stern": ("Stern", f'<polygon points="{star(200, 210, 180, 80)}" fill="#fff"/>'),
    "oval": ("Oval", '<ellipse cx="200" cy="200" rx="150" ry="185" fill="#fff"/>'),
    "kreis": ("Kreis", '<circle cx="200" cy="200" r="180" fill="#fff"/>'),
    "wolke": ("Wolke", '<g fill="#fff"><circle cx="130" cy="220" r="80"/><circle cx="210" cy="170" r="100"/><circle cx="290" cy="230" r="75"/><rect x="120" y="220" width="180" height="80"/></g>'),
    "rechteck": ("Abgerundetes Rechteck", '<rect x="30" y="60" width="340" height="280" rx="40" fill="#fff"/>'),
}


def stencils():
    objs = []
    for key, (title, shape) in STENCILS.items():
        body = f'<defs><filter id="b"><feGaussianBlur stdDeviation="8"/></filter></defs><g filter="url(#b)">{shape}</g>'
        job(svg("passepartouts/" + key, 400, 400, body, bg="#000"), folder("Passepartouts", key + ".bmp"), "bmp24")
        objs.append((key + ".bmp", title))
    albums.append((1, "Formen", "Weiche Formen für Fotos", "Passepartouts", objs))


# --- Fotorahmen (mats): frame picture, mask and frame definition --------------------------
MATS = {
    "holz": ("Holzrahmen", "#8d5524", "rect"),
    "gold": ("Goldrahmen oval", "#c9a227", "ellipse"),
    "weiss": ("Passepartout weiß", "#f5f5f0", "rect"),
    "blau": ("Blauer Rahmen", "#2e86c1", "rect"),
}


def mats():
    objs = []
    w, h, b = 400, 500, 50
    for key, (title, colour, shape) in MATS.items():
        window = (f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - b}" ry="{h / 2 - b}"' if shape == "ellipse"
                  else f'<rect x="{b}" y="{b}" width="{w - 2 * b}" height="{h - 2 * b}"')
        frame = f'<rect width="{w}" height="{h}" fill="{colour}"/><rect x="8" y="8" width="{w - 16}" height="{h - 16}" fill="none" stroke="#000" stroke-opacity="0.25" stroke-width="4"/>{window} fill="#fff"/>'
        mask = f'<rect width="{w}" height="{h}" fill="#fff"/>{window} fill="#000"/>'
        job(svg("fotorahmen/" + key, w, h, frame), folder("Fotorahmen", key + ".bmp"), "bmp24")
        job(svg("fotorahmen/" + key + "_maske", w, h, mask), folder("Fotorahmen", key + ".msk"), "bmp24")
        os.makedirs(os.path.join(DATA, "Fotorahmen"), exist_ok=True)
        with open(folder("Fotorahmen", key + ".frm"), "w", newline="\r\n") as f:
            f.write(f"{w}\n{h}\n{b}\n{b}\n{w - b - 1}\n{h - b - 1}\n{'ellipse' if shape == 'ellipse' else 'rectangle'}\n")
        objs.append((key + ".bmp", title))
    albums.append((2, "Rahmen", "Fotorahmen und Passepartouts", "Fotorahmen", objs))


# --- Umrisszeichnungen (outlines): black lines on white, 1 bit per pixel ------------------
OUTLINES = {
    "blume": ("Blume", "".join(f'<ellipse cx="200" cy="110" rx="40" ry="80" transform="rotate({a} 200 190)"/>' for a in range(0, 360, 60)) + '<circle cx="200" cy="190" r="40"/><path d="M200,230 L200,390"/>'),
    "haus": ("Haus", '<path d="M60,200 L200,70 L340,200 Z"/><rect x="90" y="200" width="220" height="170"/><rect x="170" y="270" width="60" height="100"/><rect x="110" y="230" width="45" height="45"/><rect x="245" y="230" width="45" height="45"/>'),
    "sonne": ("Sonne", '<circle cx="200" cy="200" r="80"/>' + "".join(f'<path d="M{200 + 100 * math.cos(a):.0f},{200 + 100 * math.sin(a):.0f} L{200 + 170 * math.cos(a):.0f},{200 + 170 * math.sin(a):.0f}"/>' for a in [i * math.pi / 6 for i in range(12)])),
    "fisch": ("Fisch", '<path d="M60,200 C120,100 260,100 310,200 C260,300 120,300 60,200 Z"/><path d="M310,200 L380,140 L380,260 Z"/><circle cx="120" cy="185" r="12"/>'),
    "baum": ("Baum", '<circle cx="200" cy="140" r="100"/><rect x="180" y="240" width="40" height="140"/>'),
    "stern": ("Stern", f'<polygon points="{star(200, 210, 180, 75)}"/>'),
}


def outlines():
    objs = []
    for key, (title, body) in OUTLINES.items():
        g = f'<g fill="none" stroke="#000" stroke-width="6" stroke-linejoin="round">{body}</g>'
        job(svg("umrisse/" + key, 400, 400, g, bg="#fff"), folder("Umrisse", key + ".bmp"), "bmp1")
        objs.append((key + ".bmp", title))
    albums.append((8, "Zum Ausmalen", "Umrisszeichnungen zum Ausmalen am PC", "Umrisse", objs))


# --- Umrandungen (border frames): frames with a transparent middle -----------------------
def bcframes():
    objs = []
    w, h = 600, 400
    frames = {
        "doppellinie": ("Doppellinie", f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" fill="none" stroke="#1a5276" stroke-width="8"/><rect x="30" y="30" width="{w - 60}" height="{h - 60}" fill="none" stroke="#1a5276" stroke-width="3"/>'),
        "punkte": ("Punkte", "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#c0392b"/>' for x in range(20, w, 28) for y in (20, h - 20)) + "".join(f'<circle cx="{x}" cy="{y}" r="7" fill="#c0392b"/>' for y in range(48, h - 30, 28) for x in (20, w - 20))),
        "ecken": ("Verzierte Ecken", "".join(f'<path transform="translate({x},{y}) scale({sx},{sy})" d="M0,0 L90,0 L90,12 L12,12 L12,90 L0,90 Z M24,24 L60,24 L24,60 Z" fill="#7d6608"/>' for x, y, sx, sy in ((10, 10, 1, 1), (w - 10, 10, -1, 1), (10, h - 10, 1, -1), (w - 10, h - 10, -1, -1)))),
        "sterne": ("Sternenrand", "".join(f'<polygon points="{star(x, y, 14, 6)}" fill="#f1c40f" stroke="#b7950b"/>' for x in range(24, w, 44) for y in (24, h - 24))),
    }
    for key, (title, body) in frames.items():
        job(svg("umrandungen/" + key, w, h, body), folder("Umrandungen", key + ".png"), "png")
        objs.append((key + ".png", title))
    albums.append((7, "Ränder", "Umrandungen für ganze Seiten", "Umrandungen", objs))


# --- Cliparts from openclipart -----------------------------------------------------------
def cliparts():
    current = None
    names = set()
    with open(os.path.join(SRC, "cliparts.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("["):
                current = (3, line[1:-1], "Cliparts aus Openclipart (gemeinfrei)", "Clipart", [])
                albums.append(current)
                continue
            path, title = (part.strip() for part in line.split("|", 1))
            src = os.path.join(OPENCLIPART, path)
            name = os.path.splitext(os.path.basename(path))[0].lower() + ".png"
            if name in names:
                sys.exit(f"stage.py: clipart file name {name} twice")
            names.add(name)
            job(src, folder("Clipart", name), "png", 300, 300)
            current[4].append((name, title))


# --- Previews of the project types ---------------------------------------------------------
def previews(types):
    for t in types:
        key, colour, name = t.get("key"), t.get("colour"), t.get("name")
        # A long name gets a smaller font so that it fits inside the frame (bold DejaVu Sans runs
        # about 0.66 of its size per character).
        size = min(19, int(216 / (0.66 * max(1, len(name)))))
        body = (f'<rect width="238" height="76" fill="{colour}"/><rect x="4" y="4" width="230" height="68" fill="none" stroke="#fff" stroke-opacity="0.6" stroke-width="2"/>'
                f'<text x="119" y="{40 + size // 2 - 2}" font-family="DejaVu Sans" font-size="{size}" font-weight="bold" fill="#fff" text-anchor="middle">{escape(name)}</text>')
        job(svg("typen/" + key, 238, 76, body), os.path.join(STAGE, "previews", key + ".bmp"), "bmp24")


# --- Textbausteine ----------------------------------------------------------------------
def texts():
    tree = ET.parse(os.path.join(SRC, "texts.xml"))
    for album in tree.getroot():
        albums.append((12, album.get("title"), album.get("description", ""), "Textbausteine",
                       [(None, t.get("title"), (t.text or "").strip()) for t in album]))


def write_manifest():
    root = ET.Element("albums")
    for type_id, title, description, type_folder, objs in albums:
        a = ET.SubElement(root, "album", type=str(type_id), title=title, description=description, producer="OV")
        for o in objs:
            if o[0] is None:
                ET.SubElement(a, "text", title=o[1], text=o[2])
            else:
                ET.SubElement(a, "object", file=os.path.join(DATA, type_folder, o[0]), title=o[1])
    ET.ElementTree(root).write(os.path.join(STAGE, "albums.xml"), encoding="utf-8", xml_declaration=True)


def main():
    shutil.rmtree(STAGE, ignore_errors=True)
    os.makedirs(DATA)
    types = ET.parse(os.path.join(SRC, "types.xml")).getroot().findall("type")
    photos(); backgrounds(); dpbackgrounds(types); stencils(); mats(); outlines(); bcframes(); cliparts()
    figures.add_album(svg, job, folder, albums)
    previews(types); texts()
    shutil.copy(os.path.join(SRC, "holiday.dat"), os.path.join(DATA, "holiday.dat"))  # the holiday regions
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 1)) as pool:
        for f in [pool.submit(raster, *j) for j in jobs]:
            f.result()
    write_manifest()


main()
