#!/usr/bin/env python3
"""Writes each category's paper-format file of the default data set.

Every category of data/types.xml gets Templates/<key>/Papierformate/<id>.txt: the hand-made lines
of data/paperformats/<key>.txt that name the category ("<id>|<line>"), one A4 sheet with the page
in its middle where the page fits (for a folded card its folding sheet instead), and the producer
formats made from glabels' templates whose label matches the category: its size within 1 mm of
the page and its kind the category's shape (rectangles for plain pages, round and CD labels for
round pages, with a CD ring's diameter and hole within the template's waste, ellipses for oval
pages). Formats of one producer with the same description get their article number. Templates
that join no category are listed in the report file. Lines follow the paper-format file: 20 fields each followed by ";",
lengths in centimetres with "." and at most six significant digits, CR LF line ends.

Usage: make_paper_formats.py TYPES_XML HANDMADE_DIR GLABELS_TEMPLATES OUT_TEMPLATES_DIR REPORT
"""
import glob
import os
import sys
import xml.etree.ElementTree as ET

TYPES, HANDMADE, GLABELS, OUT, REPORT = sys.argv[1:6]

UNITS = {"pt": 1.0, "mm": 72 / 25.4, "cm": 720 / 25.4, "in": 72.0, "pc": 12.0}


def points(text):
    """A glabels length in points; a bare number is points."""
    text = (text or "0").strip()
    for unit, factor in UNITS.items():
        if text.endswith(unit):
            return float(text[: -len(unit)]) * factor
    return float(text)


def mm(text):
    return points(text) * 25.4 / 72


def number(cm):
    """%lg of the paper-format writer, from lengths kept to a hundredth of a millimetre."""
    return "%g" % float("%.6g" % (round(cm * 1000) / 1000))


def line(fields):
    return "".join(f + ";" for f in fields)


# ---- glabels' paper sizes and templates ----

papers = {}
for p in ET.parse(os.path.join(GLABELS, "paper-sizes.xml")).getroot().iter("Paper-size"):
    papers[p.get("id")] = (p.get("_name") or p.get("name"), mm(p.get("width")), mm(p.get("height")))

templates = {}  # (brand, part) -> element
order = []
for path in sorted(glob.glob(os.path.join(GLABELS, "*-templates.xml"))):
    for t in ET.parse(path).getroot().iter("Template"):
        key = (t.get("brand"), t.get("part"))
        templates[key] = t
        order.append(key)


def geometry(t, seen=()):
    """The template's label element and paper, following equiv to the template named."""
    equiv = t.get("equiv")
    if equiv:
        base = templates.get((t.get("brand"), equiv))
        if base is None or base in seen:
            return None
        return geometry(base, seen + (base,))
    labels = [c for c in t if c.tag.startswith("Label-")]
    return (labels[0], t) if len(labels) == 1 else None


class Label:
    pass


def describe(key):
    t = templates[key]
    g = geometry(t)
    if g is None:
        return None, "no single label"
    label, base = g
    layouts = label.findall("Layout")
    if len(layouts) != 1:
        return None, "%d layouts" % len(layouts)
    size = base.get("size")
    if size not in papers:
        return None, "paper %s" % size
    paper_name, paper_w, paper_h = papers[size]
    lay = layouts[0]
    l = Label()
    l.kind = label.tag[6:]
    if l.kind == "rectangle":
        l.w, l.h = mm(label.get("width")), mm(label.get("height"))
        l.hole = 0.0
    elif l.kind == "round":
        l.w = l.h = 2 * mm(label.get("radius"))
        l.hole = 0.0
    elif l.kind == "ellipse":
        l.w, l.h = mm(label.get("width")), mm(label.get("height"))
        l.hole = 0.0
    elif l.kind == "cd":
        l.w = l.h = 2 * mm(label.get("radius"))
        l.hole = 2 * mm(label.get("hole"))
    else:
        return None, "kind %s" % l.kind
    l.waste = mm(label.get("waste") or label.get("x_waste") or "0")
    l.nx, l.ny = int(lay.get("nx", "1")), int(lay.get("ny", "1"))
    l.x0, l.y0 = mm(lay.get("x0")), mm(lay.get("y0"))
    l.gap_x = mm(lay.get("dx")) - l.w if l.nx > 1 else 0.0
    l.gap_y = mm(lay.get("dy")) - l.h if l.ny > 1 else 0.0
    l.paper, l.paper_w, l.paper_h = paper_name, paper_w, paper_h
    l.brand, l.part = key
    return l, None


# ---- categories ----

def categories():
    for t in ET.parse(TYPES).getroot().iter("type"):
        for group in ("blanko", "dp"):
            g = t.find(group)
            if g is None:
                continue
            for c in g.iter("category"):
                yield t, c


def shape_of(c):
    if c.get("round") == "true":
        return "round"
    if c.get("oval") == "true":
        return "oval"
    return "rect"


def fits(c, l):
    w, h = int(c.get("w")) / 10, int(c.get("h")) / 10
    shape = shape_of(c)
    if shape == "rect" and l.kind != "rectangle":
        return False
    if shape == "oval" and l.kind != "ellipse":
        return False
    if shape == "round":
        if l.kind == "round":
            return abs(l.w - w) <= 1 and int(c.get("hole", "0")) == 0
        if l.kind != "cd":
            return False
        hole = int(c.get("hole", "0")) / 10
        tolerance = max(l.waste, 1.0)
        return abs(l.w - w) <= tolerance and abs(l.hole - hole) <= tolerance
    return abs(l.w - w) <= 1 and abs(l.h - h) <= 1


GERMAN = {"Business Cards": "Visitenkarten", "Address Labels": "Adressetiketten", "CD/DVD Labels": "CD-Etiketten",
          "CD Labels": "CD-Etiketten", "Name Badge Labels": "Namensschilder", "Round Labels": "Runde Etiketten",
          "Oval Labels": "Ovale Etiketten", "Filing Labels": "Ordneretiketten", "Shipping Labels": "Versandetiketten",
          "Mini Labels": "Mini-Etiketten", "Multipurpose Labels": "Universaletiketten"}


def description(t, l, kind):
    n = l.nx * l.ny
    text = GERMAN.get(templates[(l.brand, l.part)].get("_description") or "", kind)
    if l.kind in ("round", "cd"):
        return "%d %s %s mm" % (n, text, ("%g" % round(l.w, 1)).replace(".", ","))
    return "%d %s %s × %s mm" % (n, text, ("%g" % round(l.w, 1)).replace(".", ","), ("%g" % round(l.h, 1)).replace(".", ","))


def glabels_line(t, c, l):
    shape = "Rechteck" if l.kind == "rectangle" else "Ellipse"
    portrait = l.paper_h >= l.paper_w
    return line([t.get("name"), l.brand, l.part, l.paper, "Hoch" if portrait else "Quer", str(l.nx), str(l.ny),
                 number(l.y0 / 10), number(l.x0 / 10), number(l.gap_x / 10), number(l.gap_y / 10),
                 number(l.w / 10), number(l.h / 10), "0", "0", shape, "Nein" if shape == "Rechteck" else "Ja",
                 "glabels", l.paper, description(t, l, t.get("name"))])


SHEETS = {"A4": (210, 297), "A5": (148, 210)}


def folded_line(t, c):
    """A folded card: the sheet lies landscape and folds once down its middle. The front (the
    project's first page) is centred on the right half; the back pass places its page mirrored, on
    the left half of the turned sheet, so the inside lies behind the front."""
    w, h = int(c.get("w")) / 10, int(c.get("h")) / 10
    paper = c.get("fold")
    ph, pw = SHEETS[paper]
    if w > pw / 2 or h > ph:
        raise SystemExit("%s does not fit half a sheet %s" % (c.get("name"), paper))
    return line([t.get("name"), "Orvik", "%s-%s" % (paper, c.get("id")), paper, "Quer", "1", "1",
                 number((ph - h) / 20), number((pw / 2 + (pw / 2 - w) / 2) / 10), "0", "0", number(w / 10),
                 number(h / 10), "0", "0", "Rechteck", "Nein", "File", paper,
                 "%s quer, in der Mitte zur Karte gefaltet" % paper])


def sheet_line(t, c):
    """One position in the middle of an A4 sheet, portrait or landscape, when the page fits."""
    if c.get("fold"):
        return folded_line(t, c)
    w, h = int(c.get("w")) / 10, int(c.get("h")) / 10
    for portrait, pw, ph in ((True, 210, 297), (False, 297, 210)):
        if w <= pw and h <= ph:
            shape = "Rechteck" if shape_of(c) == "rect" else "Ellipse"
            return line([t.get("name"), "Orvik", "A4-%s" % c.get("id"), "A4", "Hoch" if portrait else "Quer", "1", "1",
                         number((ph - h) / 20), number((pw - w) / 20), "0", "0", number(w / 10), number(h / 10),
                         "0", "0", shape, "Nein" if shape == "Rechteck" else "Ja", "File", "A4",
                         "Einzelblatt A4, %s in der Mitte" % c.get("name")])
    return None


labels = {}
rejected = []
for key in order:
    l, why = describe(key)
    if l is None:
        rejected.append("%s %s: %s" % (key[0], key[1], why))
    else:
        labels[key] = l

used = set()
count = 0
for t, c in categories():
    lines = []
    hand = os.path.join(HANDMADE, t.get("key") + ".txt")
    if os.path.exists(hand):
        with open(hand, encoding="utf-8") as f:
            for raw in f:
                raw = raw.rstrip("\r\n")
                if raw and not raw.startswith("#") and raw.split("|", 1)[0] == c.get("id"):
                    lines.append(raw.split("|", 1)[1])
    sheet = sheet_line(t, c)
    if sheet:
        lines.append(sheet)
    for key, l in labels.items():
        if fits(c, l):
            lines.append(glabels_line(t, c, l))
            used.add(key)
    # Formats of one producer that the print dialog would list under the same name carry their
    # article number.
    fields = [text.split(";") for text in lines]
    names = [(f[1], f[19]) for f in fields]
    for f in fields:
        if names.count((f[1], f[19])) > 1:
            f[19] = "%s (Nr. %s)" % (f[19], f[2])
    lines = [";".join(f) for f in fields]
    folder = os.path.join(OUT, t.get("key"), "Papierformate")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, c.get("id") + ".txt"), "w", encoding="utf-8", newline="") as f:
        for text in lines:
            f.write(text + "\r\n")
    count += len(lines)

with open(REPORT, "w", encoding="utf-8") as f:
    f.write("%d lines written; glabels templates in no category:\n" % count)
    for key in order:
        if key not in used:
            f.write("%s %s\n" % key)
    for r in rejected:
        f.write("not convertible: %s\n" % r)
