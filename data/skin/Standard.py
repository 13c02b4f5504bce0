"""The default skin "Standard": its window classes, dialogs, main window and art.

tools/skinpack/skinpack.py runs build(skin); every picture is drawn here as SVG (icons from the
Breeze theme) and becomes a 24-bit BMP entry of the archive. Design size of the main window:
1024 x 768; it can be shrunk to 800 x 600.
"""
import xml.etree.ElementTree as ET

LAYOUT = "skinlayout"

# Colours of the look.
HEADER_TOP = HEADER_BOTTOM = "#26303c"
HEADER_HOVER, HEADER_PRESSED = "#354252", "#1a222b"
CLOSE_HOVER, CLOSE_PRESSED = "#d9434a", "#b5363c"
ACCENT = ["#3b82f6", "#f59e0b"]  # zone set 0 (choosing), zone set 1 (editing)
BODY = "#eceff3"
PANEL, PANEL_BORDER = "#ffffff", "#d3d9e1"
BAR, BAR_BORDER = "#f7f9fb", "#d3d9e1"
STATUS = "#e3e8ee"
HOVER, HOVER_BORDER = "#e2ebfb", "#a9c4f3"
PRESSED, PRESSED_BORDER = "#c7daf8", "#7fa6ec"
TEXT, TEXT_LIGHT, TEXT_MUTED = "#1f2933", "#eef2f6", "#8a96a3"
ICON, ICON_LIGHT = "#334155", "#e6ebf1"
FONT = "font-family:'DejaVu Sans','Liberation Sans',sans-serif"
# The header's gradient, filled in with url(#g).
HEADER_GRADIENT = (f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                   f'<stop offset="0" stop-color="{HEADER_TOP}"/><stop offset="1" stop-color="{HEADER_BOTTOM}"/>'
                   f'</linearGradient></defs>')

W, H = 1024, 768
HEADER_H = 64
MENU_Y, MENU_H = 64, 28
TOOL_Y, TOOL_H = 92, 40
STATUS_H = 26
CONTENT_Y = 140
LEFT_W = 248


def colorref(hex_color):
    """The decimal COLORREF value (red in the low byte) of #rrggbb."""
    r, g, b = int(hex_color[1:3], 16), int(hex_color[3:5], 16), int(hex_color[5:7], 16)
    return str(r | (g << 8) | (b << 16))


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


# ---- element helpers -------------------------------------------------------------------------

def el(parent, tag, **attrs):
    e = ET.SubElement(parent, tag)
    for k, v in attrs.items():
        if v is not None:
            e.set(k.rstrip("_"), str(v))
    return e


def rect(x, y, w, h):
    return {"left": x, "top": y, "width": w, "height": h}


def place(parent, tag, x, y, w, h, layout=None, **attrs):
    e = el(parent, tag, **rect(x, y, w, h), **attrs)
    if layout:
        e.set("layoutdll", LAYOUT)
        e.set("layoutfn", layout)
    return e


def zones(e, states):
    """states: one list of units per zone state; a unit is a tuple
    ("pic", src, x, y, w, h, fn) / ("color", hex, x, y, w, h, fn) / ("res", id, ...) /
    ("border", hotspot, x, y, w, h, fn)."""
    z = el(e, "ZONES")
    for i, units in enumerate(states):
        s = el(z, f"state{i}")
        for kind, src, x, y, w, h, fn in units:
            if kind == "border":
                el(s, "borderunit", **rect(x, y, w, h), hotspot=src, zonedll=LAYOUT, zonefn=fn)
            elif kind == "color":
                el(s, "unit", type_="color", src=colorref(src), **rect(x, y, w, h), zonedll=LAYOUT, zonefn=fn)
            elif kind == "res":
                el(s, "unit", type_="resource", src=src, **rect(x, y, w, h), zonedll=LAYOUT, zonefn=fn)
            else:
                el(s, "unit", src=src, **rect(x, y, w, h), zonedll=LAYOUT, zonefn=fn)
    return z


class Builder:
    def __init__(self, skin):
        self.skin = skin

    # ---- pictures ----

    def frame_svg(self, w, h, fill, border=None, radius=4, inset=1):
        stroke = f' stroke="{border}" stroke-width="1"' if border else ""
        return (f'<rect x="{inset - 0.5 if border else 0}" y="{inset - 0.5 if border else 0}" '
                f'width="{w - (2 * inset - 1 if border else 0)}" height="{h - (2 * inset - 1 if border else 0)}" '
                f'rx="{radius}" fill="{fill}"{stroke}/>')

    def icon_button(self, theme, icon, w, h, label=None):
        """Four state pictures (normal, highlighted, pressed, disabled; for radio buttons the
        fourth is the pressed look under the mouse) of an icon button. Returns their names."""
        names = []
        bg = {"bar": BAR, "panel": PANEL, "dark": HEADER_BOTTOM}[theme]
        size = 22 if min(w, h) >= 28 else 16
        for state in range(4):
            if theme == "dark":
                fills = [None, CLOSE_HOVER if icon == "window-close" else HEADER_HOVER,
                         CLOSE_PRESSED if icon == "window-close" else HEADER_PRESSED, None]
                body = f'<rect width="{w}" height="{h}" fill="{HEADER_BOTTOM}"/>'
                if fills[state]:
                    body += f'<rect width="{w}" height="{h}" fill="{fills[state]}"/>'
                color, opacity = ICON_LIGHT, 0.4 if state == 3 else 1.0
            else:
                looks = [(None, None), (HOVER, HOVER_BORDER), (PRESSED, PRESSED_BORDER),
                         (PRESSED, PRESSED_BORDER) if label == "radio" else (None, None)]
                fill, border = looks[state]
                body = self.frame_svg(w, h, fill, border, 4, 2) if fill else ""
                color, opacity = ICON, 0.35 if state == 3 and label != "radio" else 1.0
            ix, iy = (w - size) // 2, (h - size) // 2
            body += self.skin.icon(icon, ix, iy, size, color, opacity)
            name = f"{theme}_{icon}_{w}x{h}_{'UHDX'[state]}.bmp".replace("-", "_")
            if label == "radio":
                name = name.replace(f"{theme}_", f"{theme}r_")
            names.append(self.skin.picture(name, w, h, body, bg))
        return names

    def text_button(self, name, w, h, text):
        """Four state pictures of a push button with a caption (dialogs)."""
        names = []
        looks = [(PANEL, PANEL_BORDER, TEXT), (HOVER, HOVER_BORDER, TEXT), (PRESSED, PRESSED_BORDER, TEXT),
                 (PANEL, PANEL_BORDER, TEXT_MUTED)]
        for state, (fill, border, color) in enumerate(looks):
            body = self.frame_svg(w, h, fill, border, 5, 1)
            body += (f'<text x="{w / 2}" y="{h / 2 + 5}" text-anchor="middle" font-size="13" '
                     f'style="{FONT}" fill="{color}">{esc(text)}</text>')
            names.append(self.skin.picture(f"{name}_{'UHDX'[state]}.bmp", w, h, body, BODY))
        return names

    # ---- controls ----

    def button(self, parent, bid, x, y, w, h, icon, tooltip, theme="bar", layout="Keep", tag="bmpbutton"):
        pics = self.icon_button(theme, icon, w, h, "radio" if tag == "radiobutton" else None)
        e = place(parent, tag, x, y, w, h, layout, id=bid, tooltip=tooltip)
        zones(e, [[("pic", p, 0, 0, w, h, "Stretch")] for p in pics])
        # The skin preview draws a button's up picture, "<imagebase>U.<imagetype>".
        e.set("imagebase", pics[0][:-len("U.bmp")])
        e.set("imagetype", "bmp")
        return e

    def menu_button(self, parent, bid, x, y, text, menu, layout="Keep", w=None):
        w = w or 14 + 8 * len(text)
        e = place(parent, "menubutton", x, y, w, MENU_H - 4, layout, id=bid, title=text, menuid=menu,
                  menures="STANDARD", textcolor=colorref(TEXT), fontsize=-13, fontname="DejaVu Sans",
                  textminsize=w - 12)
        looks = [(BAR, None), (HOVER, HOVER_BORDER), (PRESSED, PRESSED_BORDER), (BAR, None)]
        states = []
        for fill, border in looks:
            units = [("color", fill, 0, 0, w, MENU_H - 4, "Stretch")]
            if border:
                units = [("color", border, 0, 0, w, MENU_H - 4, "Stretch"),
                         ("color", fill, 1, 1, w - 2, MENU_H - 6, "Stretch")]
            states.append(units)
        zones(e, states)
        return e

    def scrollbar(self, parent, x, y, length, vertical, layout):
        thick = 14
        w, h = (thick, length) if vertical else (length, thick)
        e = place(parent, "scrollbar", x, y, w, h, layout, id=1 if vertical else 2,
                  orientation="true" if vertical else "false")
        zones(e, [[("color", "#edf0f4", 0, 0, w, h, "Stretch")]])
        arrows = ("go-up", "go-down") if vertical else ("go-previous", "go-next")
        for bid, icon, at_end in ((1001, arrows[0], False), (1002, arrows[1], True)):
            pics = []
            for state in range(4):
                fill = [None, "#d5dce5", "#b9c3cf", None][state]
                body = f'<rect width="{thick}" height="{thick}" fill="{fill}"/>' if fill else ""
                body += self.skin.icon(arrows[0 if bid == 1001 else 1], 1, 1, 12, "#5b6776",
                                       0.4 if state == 3 else 1.0)
                pics.append(self.skin.picture(f"sb_{icon.replace('-', '_')}_{'UHDX'[state]}.bmp",
                                              thick, thick, body, "#edf0f4"))
            bx, by = ((0, length - thick) if vertical else (length - thick, 0)) if at_end else (0, 0)
            b = place(e, "timerbmpbutton", bx, by, thick, thick,
                      ("AnchorBottom" if vertical else "AnchorRight") if at_end else "Keep", id=bid)
            zones(b, [[("pic", p, 0, 0, thick, thick, "Stretch")] for p in pics])
        tw, th = (thick, 40) if vertical else (40, thick)
        t = place(e, "sliderbutton", 0, thick if vertical else 0, tw, th, None, id=1003)
        if not vertical:
            t.set("left", str(thick))
        states = []
        for fill in ("#c3cbd6", "#a6b1bf", "#8a97a8", "#dde2e8"):
            inner = (3, 1, thick - 6, th - 2) if vertical else (1, 3, tw - 2, thick - 6)
            states.append([("color", "#edf0f4", 0, 0, tw, th, "Stretch"),
                           ("color", fill, *inner, "Stretch")])
        zones(t, states)
        return e

    def slider(self, parent, sid, x, y, length, layout, tooltip):
        """A horizontal slider ("sliderwnd") with a groove and a thumb that the user drags."""
        thick, tw = 18, 12
        e = place(parent, "sliderwnd", x, y, length, thick, layout, id=sid, orientation="false", tooltip=tooltip)
        zones(e, [[("color", PANEL, 0, 0, length, thick, "Stretch"),
                   ("color", "#c3cbd6", 0, thick // 2 - 2, length, 4, "Stretch")]])
        t = place(e, "sliderbutton", 0, 0, tw, thick, None, id=1000, title="Btn")
        states = []
        for fill in (ACCENT[0], "#5a9be8", "#2d6fc0", "#dde2e8"):
            states.append([("color", PANEL, 0, 0, tw, thick, "Stretch"),
                           ("color", fill, 2, 1, tw - 4, thick - 2, "Stretch")])
        zones(t, states)
        return e

    def ruler(self, parent, vertical, x, y, length, layout):
        w, h = (20, length) if vertical else (length, 20)
        e = place(parent, "rulerwnd", x, y, w, h, layout, id=3 if vertical else 4,
                  orientation="true" if vertical else "false", fontname="DejaVu Sans", fontsize=-9)
        zones(e, [[("color", "#f4f6f9", 0, 0, w, h, "Stretch")]])
        return e

    def panel(self, e, w, h, title=None, fn="Stretch"):
        """A white panel with a thin border and, with a title, a title strip."""
        units = [("color", PANEL_BORDER, 0, 0, w, h, fn), ("color", PANEL, 1, 1, w - 2, h - 2, fn)]
        if title:
            pic = self.skin.picture(f"title_{title_key(title)}.bmp", 240, 24,
                                    f'<rect width="240" height="24" fill="#f3f6f9"/>'
                                    f'<rect y="23" width="240" height="1" fill="{PANEL_BORDER}"/>'
                                    f'<text x="10" y="16.5" font-size="12" font-weight="bold" style="{FONT}" '
                                    f'fill="{TEXT}">{esc(title)}</text>', "#f3f6f9")
            units.append(("color", "#f3f6f9", 1, 1, w - 2, 24, "StretchWidth"))
            units.append(("pic", pic, 1, 1, min(240, w - 2), 24, "Keep"))
            units.append(("color", PANEL_BORDER, 1, 25, w - 2, 1, "StretchWidth"))
        zones(e, [units])

    def tool_window(self, parent, cls, w, h, title):
        """A floating tool window with a dark title strip; any point of it drags it."""
        e = el(parent, "wnd", **{"class": cls}, type="custom", width=w, height=h)
        strip = self.skin.picture(f"tw_{cls}.bmp", w, 22,
                                  f'<rect width="{w}" height="22" fill="{HEADER_BOTTOM}"/>'
                                  f'<rect y="20" width="{w}" height="2" fill="{ACCENT[1]}"/>'
                                  f'<text x="8" y="15" font-size="11.5" font-weight="bold" style="{FONT}" '
                                  f'fill="{TEXT_LIGHT}">{esc(title)}</text>', HEADER_BOTTOM)
        zones(e, [[("color", "#1b232c", 0, 0, w, h, "Stretch"), ("color", BAR, 1, 1, w - 2, h - 2, "Stretch"),
                   ("pic", strip, 0, 0, w, 22, "StretchWidth")]])
        return e


def title_key(title):
    table = str.maketrans({"ä": "ae", "ö": "oe", "ü": "ue", "ß": "ss", " ": "_", "-": "_", ".": ""})
    return title.lower().translate(table)


# ---- the main window -----------------------------------------------------------------------

MODES = [  # id, label, tooltip, icon
    (1008, "Projekttyp", "Projekttyp wählen", "view-list-icons"),
    (1009, "Vorlagen", "Vorlage wählen", "view-preview"),
    (1010, "Varianten", "Vorlagen-Varianten", "view-pages-overview"),
    (1011, "Generator", "Design-Generator", "tools-wizard"),
    (1012, "Bearbeiten", "Projekt bearbeiten", "document-edit"),
]
MODE_W, MODE_H, MODE_X, MODE_FRAMES = 96, 52, 164, 4


def mode_pictures(b, base, label, icon, accent):
    skin = b.skin

    def draw(highlight, underline, text_color, icon_color):
        body = f'<rect width="{MODE_W}" height="{MODE_H}" fill="{HEADER_BOTTOM}"/>'
        if highlight:
            body += f'<rect x="2" y="2" width="{MODE_W - 4}" height="{MODE_H - 4}" rx="6" fill="{highlight}"/>'
        if underline:
            uw = (MODE_W - 24) * underline
            body += f'<rect x="{(MODE_W - uw) / 2}" y="{MODE_H - 5}" width="{uw}" height="3" rx="1.5" fill="{accent}"/>'
        body += skin.icon(icon, (MODE_W - 22) // 2, 6, 22, icon_color)
        body += (f'<text x="{MODE_W / 2}" y="{MODE_H - 10}" text-anchor="middle" font-size="11.5" '
                 f'style="{FONT}" fill="{text_color}">{esc(label)}</text>')
        return body

    for i in range(MODE_FRAMES):
        t = i / (MODE_FRAMES - 1)
        skin.picture(f"{base}{i:02d}.bmp", MODE_W, MODE_H,
                     draw(HEADER_HOVER if i else None, t if i else 0, TEXT_LIGHT if i else "#b8c2ce",
                          ICON_LIGHT if i else "#b8c2ce"), HEADER_BOTTOM)
    skin.picture(f"{base}H.bmp", MODE_W, MODE_H, draw(HEADER_HOVER, 0, TEXT_LIGHT, ICON_LIGHT), HEADER_BOTTOM)
    skin.picture(f"{base}D.bmp", MODE_W, MODE_H, draw("#3a4a5e", 1, "#ffffff", "#ffffff"), HEADER_BOTTOM)


def main_zones(b, e):
    skin = b.skin
    header = skin.picture("main_header.bmp", 16, HEADER_H,
                          HEADER_GRADIENT + f'<rect width="16" height="{HEADER_H}" fill="url(#g)"/>')
    logo = skin.picture("main_logo.bmp", 160, HEADER_H,
                        HEADER_GRADIENT + f'<rect width="160" height="{HEADER_H}" fill="url(#g)"/>'
                        + skin.art("logo.svg").replace("<svg ", '<svg x="16" y="14" width="36" height="36" ', 1) +
                        f'<text x="60" y="40" font-size="22" font-weight="bold" style="{FONT}" '
                        f'fill="#ffffff">Orvik</text>', HEADER_TOP)
    menubar = skin.picture("main_menubar.bmp", 16, MENU_H,
                           f'<rect width="16" height="{MENU_H}" fill="{BAR}"/>'
                           f'<rect y="{MENU_H - 1}" width="16" height="1" fill="{BAR_BORDER}"/>', BAR)
    status = skin.picture("main_status.bmp", 16, STATUS_H,
                          f'<rect width="16" height="{STATUS_H}" fill="{STATUS}"/>'
                          f'<rect width="16" height="1" fill="{BAR_BORDER}"/>', STATUS)
    grip = skin.picture("main_grip.bmp", 16, 16,
                        "".join(f'<circle cx="{cx}" cy="{cy}" r="1.2" fill="#8a96a3"/>'
                                for cx, cy in ((12, 4), (8, 8), (12, 8), (4, 12), (8, 12), (12, 12))), STATUS)
    states = []
    for accent in ACCENT:
        states.append([
            ("color", BODY, 0, 0, W, H, "Stretch"),
            ("pic", header, 0, 0, W, HEADER_H, "StretchWidth"),
            ("pic", logo, 0, 0, 160, HEADER_H, "Keep"),
            ("color", accent, 0, HEADER_H - 3, W, 3, "StretchWidth"),
            ("pic", menubar, 0, MENU_Y, W, MENU_H, "StretchWidth"),
            ("pic", status, 0, H - STATUS_H, W, STATUS_H, "StretchWidthAnchorBottom"),
            ("pic", grip, W - 18, H - 18, 16, 16, "AnchorRightBottom"),
            ("color", "#161d25", 0, 0, 1, H, "StretchHeight"),
            ("color", "#161d25", W - 1, 0, 1, H, "StretchHeightAnchorRight"),
            ("color", "#161d25", 0, H - 1, W, 1, "StretchWidthAnchorBottom"),
            ("border", 8, 0, H - 4, W - 20, 4, "StretchWidthAnchorBottom"),
            ("border", 9, W - 20, H - 20, 20, 20, "AnchorRightBottom"),
        ])
    z = zones(e, states)
    # The preview draws the first picture of each zone state.
    for s in z:
        s.set("src", header)
        for k, v in rect(0, 0, W, HEADER_H).items():
            s.set(k, str(v))


MENUS = {  # menu resource -> German caption
    "FILE_TYPE": "Datei", "FILE_TPL": "Datei", "FILE": "Datei", "FILE_PICTURE": "Datei",
    "EDIT": "Bearbeiten", "SETTINGS": "Einstellungen", "SETTINGS_TPL": "Einstellungen",
    "WINDOW": "Fenster", "WINDOW_PICTURE": "Fenster", "HELP": "Hilfe",
}

TOOLBARS = {  # mode -> buttons (id, icon, tooltip); None is a gap
    # Toolbar 1046 of the start wizard's template and variant steps; its sides are toolbar 1047.
    2: [(3001, "document-open", "Öffnen..."), (3007, "document-print", "Drucken..."),
        (3006, "mail-send", "E-Mail senden..."), None, (777, "user-identity", "Meine Daten"), None,
        (2012, "edit-delete", "Löschen")],
    3: [(3001, "document-open", "Öffnen..."), (3007, "document-print", "Drucken..."),
        (3006, "mail-send", "E-Mail senden..."), None, (777, "user-identity", "Meine Daten"), None,
        (2012, "edit-delete", "Löschen")],
    # The editing toolbar's first slot is the program's own round "Neu" button.
    5: [("newbutton",), (3001, "document-open", "Öffnen..."), (3002, "document-save", "Speichern"),
        (3003, "document-save-as", "Speichern als..."), (3007, "document-print", "Drucken..."),
        (3006, "mail-send", "E-Mail senden..."), None,
        (3004, "edit-undo", "Rückgängig"), (3005, "edit-redo", "Wiederholen"), None,
        (2006, "edit-cut", "Ausschneiden"), (2010, "edit-copy", "Kopieren"), (2011, "edit-paste", "Einfügen"),
        (2012, "edit-delete", "Löschen"), None,
        (1060, "object-flip-horizontal", "Vorder- und Rückseite wechseln"),
        (2008, "draw-freehand", "Zeichnen"), (2009, "align-horizontal-center", "Ausrichten"),
        (2017, "view-history", "Verlauf"), None,
        (782, "view-grid", "Gitternetz"), (1218, "configure", "Gitternetzabstand (rechte Maustaste)"),
        (783, "measure", "Lineal"), None, ("zoom", 1003, 110),
        (2031, "edit-image", "Foto-Effekte"), (805, "games-config-background", "Hintergrund-Effekte"),
        (1063, "view-statistics", "Vorlagen-Analyse")],
    6: [(3002, "document-save", "Speichern"), (3003, "document-save-as", "Speichern als..."), None,
        (3004, "edit-undo", "Rückgängig"), (3005, "edit-redo", "Wiederholen"), None,
        (2016, "edit-select", "Auswahl"), (2031, "edit-image", "Foto-Effekte"), None,
        (782, "view-grid", "Gitternetz"), (1218, "configure", "Gitternetzabstand (rechte Maustaste)"),
        (783, "measure", "Lineal"), None, ("zoom", 1003, 110)],
}

# Buttons beside a mode's toolbar that are the main window's own children, so that the mode's group
# can show or hide them: the template analysis of the template step, for the extended mode only.
MAIN_TOOL_BUTTONS = {2: [(1063, "view-statistics", "Vorlagen-Analyse")]}

SIDE_TOOLBARS = {  # mode -> the side toolbar's buttons (id, icon, tooltip, element)
    2: [(3009, "go-previous-view-page", "Vorderseite", "radiobutton"),
        (3010, "go-next-view-page", "Rückseite", "radiobutton")],
    3: [(3009, "go-previous-view-page", "Vorderseite", "radiobutton"),
        (3010, "go-next-view-page", "Rückseite", "radiobutton")],
    5: [(3009, "go-previous-view-page", "Erste Seite", "radiobutton"),
        (3010, "go-next-view-page", "Zweite Seite", "radiobutton"),
        (1250, "documentinfo", "Hintergrund-Details", "bmpbutton")],
}

GROUPS = {  # mode -> (menus, view class, left column: (categwnd?, lower window class), progress?)
    1: (["FILE_TYPE", "SETTINGS"], "selecttype", None, False),
    2: (["FILE_TPL", "SETTINGS"], "selecttpl", ("categwnd", None), True),
    3: (["FILE_TPL", "SETTINGS"], "selectfamily", None, False),
    4: (["FILE_TPL", "SETTINGS"], "selectwizard", ("categwnd", "objListWnd"), True),
    5: (["FILE", "EDIT", "SETTINGS_TPL", "WINDOW"], "templatesview", ("categwnd", "objListWnd"), True),
    6: (["FILE_PICTURE", "EDIT", "SETTINGS_TPL", "WINDOW_PICTURE"], "pictureview", ("categwnd", "pictureefflistwnd"), True),
}

LEFT_TITLES = {"categwnd": "Kategorien", "objListWnd": "Objekte", "pictureefflistwnd": "Vorschau"}


def custom_window(b, parent, cls, wid, x, y, w, h, layout, title=None):
    e = place(parent, "window", x, y, w, h, layout, id=wid, type="custom", **{"class": cls})
    if title:
        e.set("title", title)
    return e


CATEGORY_BUTTONS = {  # mode -> the skin buttons of its category window (id, icon, tooltip)
    2: [(3011, "document-new", "Blanko-Papier zuerst"), (3012, "games-config-background", "Design-Papier zuerst")],
    4: [(1062, "tools-wizard", "Vorschläge erzeugen")],
    5: [(2501, "go-previous-view-page", "Vorderseite"), (2502, "go-next-view-page", "Rückseite"),
        (2562, "document-scan", "Bild scannen")],
    6: [(1305, "dialog-ok-apply", "Effekt übernehmen"), (1306, "go-previous", "Zurück zum Projekt")],
}


def skin_list(b, parent, lid, x, y, w, h):
    l = place(parent, "list", x, y, w, h, None, id=lid, rowheight=22, clrtextnormal=colorref(TEXT),
              clrtexthighlight=colorref("#ffffff"), clrbkhighlight=colorref(ACCENT[0]))
    zones(l, [[("color", PANEL, 0, 0, w, h, "Stretch")]])
    b.scrollbar(l, w - 14, 0, h, True, "StretchHeightAnchorRight")
    return l


def category_lists(b, c, mode, w, h):
    """The category window's two lists (the second only where a mode uses it) and its buttons."""
    buttons = CATEGORY_BUTTONS.get(mode, [])
    top, bottom = 27, h - (36 if buttons else 2)
    if mode == 6:
        # The effect list, and below it the slider that sets the chosen effect's level.
        skin_list(b, c, 1053, 2, top, w - 4, bottom - top - 28)
        b.slider(c, 1091, 6, bottom - 22, w - 12, "StretchWidthAnchorBottom", "Stärke des Effekts")
    else:
        half = (bottom - top - 6) // 2
        skin_list(b, c, 1053, 2, top, w - 4, half)
        units = c.find("ZONES")[0]
        units.append(ET.Element("unit", {**{k: str(v) for k, v in rect(1, top + half + 2, w - 2, 1).items()}, "type": "color",
                                         "src": colorref(PANEL_BORDER), "zonedll": LAYOUT, "zonefn": "StretchWidth"}))
        skin_list(b, c, 1054, 2, top + half + 6, w - 4, bottom - top - half - 6)
    for i, (bid, icon, tip) in enumerate(buttons):
        b.button(c, bid, 6 + i * 34, h - 34, 32, 32, icon, tip, "panel", "AnchorBottom")
    # The window's own progress control, shown while an album or an effect is at work.
    px = 6 + len(buttons) * 34 + 4
    pc = place(c, "progressctrl", px, h - 24, max(20, w - px - 8), 10, "StretchWidthAnchorBottom", id=1500)
    zones(pc, [[("color", "#d8dee6", 0, 0, max(20, w - px - 8), 10, "Stretch")],
               [("color", ACCENT[0], 0, 0, max(20, w - px - 8), 10, "Stretch")]])


def page_frame(b, o, cls, w, h):
    """The paging buttons and the container of the album-object and effect-sample frames."""
    container = "containerobjlist" if cls == "objListWnd" else "containerefflist"
    if cls == "objListWnd":
        t = place(o, "window", 2, 27, w - 4, h - 63, "Stretch", id=1101, type="custom", **{"class": "containertextlist"})
        zones(t, [[("color", "#8395a4", 0, 0, w - 4, h - 63, "Stretch")]])
    c = place(o, "window", 2, 27, w - 4, h - 63, "Stretch", id=1100, type="custom", **{"class": container})
    zones(c, [[("color", PANEL, 0, 0, w - 4, h - 63, "Stretch")]])
    pages = [(3001, "go-first", "Erste Seite"), (3002, "go-previous", "Vorige Seite"), (3003, "go-next", "Nächste Seite"),
             (3004, "go-last", "Letzte Seite")]
    if cls == "objListWnd":
        pages.append((3007, "documentinfo", "Details"))
    for i, (bid, icon, tip) in enumerate(pages):
        b.button(o, bid, 6 + i * 34, h - 34, 32, 32, icon, tip, "panel", "AnchorBottom")


def view_frame(b, g, mode, view, x, y, w, h, menu_ids):
    f = custom_window(b, g, "scrollviewframe", 100 + mode, x, y, w, h, "Stretch")
    b.panel(f, w, h)
    editing = mode in (5, 6)
    if editing:
        b.ruler(f, False, 1, 1, w - 2, "StretchWidth")
        b.ruler(f, True, 1, 1, h - 2, "StretchHeight")
        b.scrollbar(f, 1, h - 15, w - 16, False, "StretchWidthAnchorBottom")
    b.scrollbar(f, w - 15, 1, h - (16 if editing else 2), True, "StretchHeightAnchorRight")
    v = place(f, "scrollview", 1, 1, w - 16, h - (16 if editing else 2), "Stretch", id=200 + mode, **{"class": view})
    # The view takes the frame's size as its design; its ground covers all of it, so that the
    # place of a hidden scroll bar shows the ground too.
    zones(v, [[("color", "#ffffff" if editing else "#f9fafb", 0, 0, w, h, "Stretch")]])
    return f


def build_group(b, main, mode):
    menus, view, left, progress = GROUPS[mode]
    g = el(main, "wndgroup", id=mode)
    x = 6
    for i, menu in enumerate(menus):
        m = b.menu_button(g, 1100 + mode * 10 + i, x, MENU_Y + 2, MENUS[menu], menu)
        x += int(m.get("width")) + 2
    top = CONTENT_Y
    if mode in TOOLBARS:
        t = custom_window(b, g, "toolbar", 1046 if mode in (2, 3) else 300 + mode, 0, TOOL_Y, W, TOOL_H, "StretchWidth")
        zones(t, [[("color", BAR, 0, 0, W, TOOL_H, "Stretch"), ("color", BAR_BORDER, 0, TOOL_H - 1, W, 1, "StretchWidth")]])
        bx = 8
        for item in TOOLBARS[mode]:
            if item is None:
                t.find("ZONES")[0].append(ET.Element("unit", {**{k: str(v) for k, v in rect(bx + 3, 9, 1, 22).items()},
                                                             "type": "color", "src": colorref(BAR_BORDER),
                                                             "zonedll": LAYOUT, "zonefn": "Keep"}))
                bx += 8
                continue
            if item[0] == "newbutton":
                bx += 34
                continue
            if item[0] == "zoom":
                _, cid, cw = item
                place(t, "combobox", bx, 9, cw, 22, None, id=cid, **{"class": "zoomcombobox"},
                      fontname="DejaVu Sans", fontsize=-12, clrtextnormal=colorref(TEXT))
                bx += cw + 4
                continue
            bid, icon, tip = item
            b.button(t, bid, bx, 4, 32, 32, icon, tip)
            bx += 34
        for i, (bid, icon, tip) in enumerate(MAIN_TOOL_BUTTONS.get(mode, [])):
            if i == 0:
                t.find("ZONES")[0].append(ET.Element("unit", {**{k: str(v) for k, v in rect(bx + 3, 9, 1, 22).items()},
                                                             "type": "color", "src": colorref(BAR_BORDER),
                                                             "zonedll": LAYOUT, "zonefn": "Keep"}))
                bx += 8
            b.button(g, bid, bx, TOOL_Y + 4, 32, 32, icon, tip)
            bx += 34
        assert bx <= W - (8 + 34 * len(SIDE_TOOLBARS.get(mode, []))), "the toolbar runs into the side toolbar"
        if mode in SIDE_TOOLBARS:
            items = SIDE_TOOLBARS[mode]
            sw = 8 + 34 * len(items)
            side = custom_window(b, g, "toolbar", 1047, W - sw, TOOL_Y, sw, TOOL_H, "AnchorRight")
            zones(side, [[("color", BAR, 0, 0, sw, TOOL_H, "Stretch"),
                          ("color", BAR_BORDER, 0, TOOL_H - 1, sw, 1, "StretchWidth")]])
            radios = el(side, "radiowndgroup")
            for i, (bid, icon, tip, tag) in enumerate(items):
                b.button(radios if tag == "radiobutton" else side, bid, 4 + i * 34, 4, 32, 32, icon, tip, tag=tag)
    elif mode == 4:
        # The design generator's master-template button sits where the others have their toolbar.
        t = custom_window(b, g, "toolbar", 300 + mode, 0, TOOL_Y, W, TOOL_H, "StretchWidth")
        zones(t, [[("color", BAR, 0, 0, W, TOOL_H, "Stretch"), ("color", BAR_BORDER, 0, TOOL_H - 1, W, 1, "StretchWidth")]])
        b.button(t, 1201, 8, 4, 32, 32, "document-save-as-template", "Als Master-Vorlage definieren")
    else:
        top = TOOL_Y + 8
    bottom = H - STATUS_H - 8
    vx = 8
    if left:
        upper, lower = left
        lh = bottom - top
        uh = lh if not lower else (lh * 5) // 9
        c = custom_window(b, g, upper, 400 + mode, 8, top, LEFT_W - 8, uh, "StretchHeight" if not lower else "Keep")
        b.panel(c, LEFT_W - 8, uh, "Effekte" if mode == 6 else LEFT_TITLES[upper])
        category_lists(b, c, mode, LEFT_W - 8, uh)
        if lower:
            ly = top + uh + 8
            o = custom_window(b, g, lower, 500 + mode, 8, ly, LEFT_W - 8, bottom - ly, "StretchHeight")
            b.panel(o, LEFT_W - 8, bottom - ly, LEFT_TITLES[lower])
            page_frame(b, o, lower, LEFT_W - 8, bottom - ly)
        vx = LEFT_W + 8
    view_frame(b, g, mode, view, vx, top, W - 8 - vx, bottom - top, None)
    if progress:
        p = place(g, "window", W - 240, H - STATUS_H + 7, 200, 12, "AnchorRightBottom", id=600 + mode)
        zones(p, [[("color", "#c9d1db", 0, 0, 200, 12, "Stretch")]])
        pc = place(p, "progressctrl", 0, 0, 200, 12, None, id=700 + mode)
        zones(pc, [[("color", "#d8dee6", 0, 0, 200, 12, "Stretch")], [("color", ACCENT[0], 0, 0, 200, 12, "Stretch")]])
    return g


def build_main(b, root):
    main = el(root, "window", **{"class": "mainwnd"}, title="Orvik", width=W, height=H, minX=800, minY=600)
    main_zones(b, main)
    # Window buttons at the top right.
    for i, (bid, icon, tip) in enumerate([(1003, "window-minimize", "Minimieren"),
                                          (1002, "window-maximize", "Maximieren"),
                                          (1001, "window-close", "Schließen")]):
        b.button(main, bid, W - 3 * 46 + i * 46, 0, 46, 32, icon, tip, "dark", "AnchorRight")
    # Mode buttons.
    rg = el(main, "radiowndgroup")
    for i, (bid, label, tip, icon) in enumerate(MODES):
        base = f"mode{i + 1}_"
        mode_pictures(b, base, label, icon, ACCENT[1] if bid == 1012 else ACCENT[0])
        place(rg, "aniradiobutton", MODE_X + i * (MODE_W + 2), 6, MODE_W, MODE_H, None, id=bid, title=label,
              tooltip=tip, imagebase=base, imagecount=MODE_FRAMES, timer=40)
    b.menu_button(main, 1199, W - 80, MENU_Y + 2, "Hilfe", "HELP", "AnchorRight", w=72)
    for mode in range(1, 7):
        build_group(b, main, mode)
    return main


# ---- dialogs and tool windows --------------------------------------------------------------

ALIGN = [  # id, icon, tooltip
    (3501, "zoom-fit-height", "Gleiche Höhe"), (3502, "zoom-fit-width", "Gleiche Breite"),
    (3503, "zoom-fit-best", "Gleiche Größe"), (3504, "align-horizontal-left", "Links ausrichten"),
    (3505, "align-horizontal-right", "Rechts ausrichten"), (3506, "align-horizontal-center", "Horizontal zentrieren"),
    (3507, "align-vertical-center", "Vertikal zentrieren"), (3508, "align-vertical-top", "Oben ausrichten"),
    (3509, "align-vertical-bottom", "Unten ausrichten"), (3510, "object-order-back", "In den Hintergrund"),
    (3511, "object-order-lower", "Eine Ebene nach hinten"), (3512, "object-order-raise", "Eine Ebene nach vorne"),
    (3513, "object-order-front", "In den Vordergrund"), (3514, "object-group", "Gruppieren"),
    (3515, "object-ungroup", "Gruppierung aufheben"),
]

DRAW_TOOLS = [  # id, icon, tooltip
    (2501, "edit-select", "Auswählen"), (2508, "draw-line", "Linie"), (2502, "draw-rectangle", "Rechteck"),
    (2504, "draw-rectangle-rounded", "Abgerundetes Rechteck"), (2503, "draw-ellipse", "Ellipse"),
    (2505, "draw-polygon", "Vieleck"), (2506, "draw-text", "Text"), (2513, "draw-circle", "Text im Kreis"),
    (2507, "insert-table", "Tabelle"), (2515, "view-media-playlist", "Titelliste"),
    (2516, "folder-open", "Ordnerliste"), (2517, "view-calendar-week", "Wochenkalender"),
    (2511, "color-fill", "Füllfarbe"), (2509, "edit-clear", "Farbe entfernen"),
    (2510, "color-picker", "Farbe aufnehmen"), (2512, "zoom-in", "Zoom"),
]

PICTURE_TOOLS = [
    (5511, "transform-move", "Zeiger"), (5501, "edit-select-all", "Ganzes Bild"),
    (5502, "select-rectangular", "Rechteckige Auswahl"), (5503, "draw-ellipse", "Elliptische Auswahl"),
    (5512, "zoom-in", "Zoom"), (5514, "draw-brush", "Pinsel"), (5513, "edit-clone", "Kopierstempel"),
    (5516, "color-picker", "Farbe aufnehmen"), (5517, "transform-browse", "Verschieben der Ansicht"),
    (5518, "brightness-high", "Aufhellen"),
]


def grid_tool_window(b, classes, cls, title, tools, cols, radio, color_id=None):
    cell = 30
    rows = (len(tools) + cols - 1) // cols + (1 if color_id else 0)
    w, h = cols * cell + 12, 22 + rows * cell + 10
    e = b.tool_window(classes, cls, w, h, title)
    parent = el(e, "radiowndgroup") if radio else e
    for i, (bid, icon, tip) in enumerate(tools):
        b.button(parent, bid, 6 + (i % cols) * cell, 28 + (i // cols) * cell, 28, 28, icon, tip,
                 "bar", "Keep", "radiobutton" if radio and bid not in (2514, 5515) else "bmpbutton")
    if color_id:
        y = 28 + (rows - 1) * cell
        cw = cols * cell - 2
        pics = b.icon_button("bar", "format-fill-color", 28, 28)
        e2 = place(e, "colorbmpbutton", 6, y, cw, 28, "Keep", id=color_id, tooltip="Farbe wählen")
        zones(e2, [[("pic", p, 0, 0, 28, 28, "Keep"), ("color", PANEL_BORDER, 30, 4, cw - 34, 20, "Keep")]
                   for p in pics])
        cz = el(e2, "COLORZONES")
        for _ in range(4):
            s = el(cz, "state")
            el(s, "unit", type_="color", src="0", **rect(31, 5, cw - 36, 18), zonedll=LAYOUT, zonefn="Keep")
    return e


def build_classes(b, root):
    classes = el(root, "wndclasses")
    grid_tool_window(b, classes, "aligntoolwnd", "Ausrichten", ALIGN, 5, False)
    grid_tool_window(b, classes, "drawtoolwnd", "Zeichnen", DRAW_TOOLS, 4, True, 2514)
    grid_tool_window(b, classes, "drawtoolpicturewnd", "Auswahl", PICTURE_TOOLS, 4, True, 5515)
    build_history(b, classes)
    ov = el(classes, "wnd", **{"class": "ovobjwnd"}, type="custom", width=63, height=63,
            innerleft=4, innertop=4, innerwidth=55, innerheight=55)
    zones(ov, [[("color", PANEL_BORDER, 0, 0, 63, 63, "Stretch"), ("color", "#ffffff", 1, 1, 61, 61, "Stretch")],
               [("color", ACCENT[0], 0, 0, 63, 63, "Stretch"), ("color", "#dbe7fd", 2, 2, 59, 59, "Stretch")]])
    fx = el(classes, "wnd", **{"class": "pictureeffwnd"}, type="custom", width=63, height=63,
            innerleft=4, innertop=4, innerwidth=55, innerheight=55)
    zones(fx, [[("color", PANEL_BORDER, 0, 0, 63, 63, "Stretch"), ("color", PANEL, 1, 1, 61, 61, "Stretch")],
               [("color", ACCENT[0], 0, 0, 63, 63, "Stretch"), ("color", PANEL, 2, 2, 59, 59, "Stretch")]])
    build_about(b, classes)
    build_splash(b, classes)
    return classes


def build_history(b, classes):
    """The history window: a dark frame 10 pixels wide at the sides and 11 at the top and bottom
    around the step list; any point of the frame drags the window, and a grip in the top band
    shows where to take it."""
    w, h = 220, 300
    e = el(classes, "wnd", **{"class": "historywnd"}, type="custom", width=w, height=h, title="Verlauf")
    grip = b.skin.picture("tw_historywnd_grip.bmp", 40, 11,
                          f'<rect width="40" height="11" fill="{HEADER_BOTTOM}"/>'
                          + "".join(f'<rect x="{4 + 6 * i}" y="4" width="3" height="3" fill="{TEXT_MUTED}"/>'
                                    for i in range(6)), HEADER_BOTTOM)
    zones(e, [[("color", "#1b232c", 0, 0, w, h, "Stretch"), ("color", HEADER_BOTTOM, 1, 1, w - 2, h - 2, "Stretch"),
               ("color", ACCENT[1], 1, 1, w - 2, 2, "StretchWidth"),
               ("pic", grip, (w - 40) // 2, 0, 40, 11, "Keep")]])
    return e


def card(w, h, band, inner):
    """A window's picture: the body, the header band in the header's gradient, what it shows, a
    thin dark border."""
    return (HEADER_GRADIENT + f'<rect width="{w}" height="{h}" fill="{BODY}"/><rect width="{w}" height="{band}" fill="url(#g)"/>'
            + inner + f'<rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" fill="none" stroke="#161d25"/>')


def build_about(b, classes):
    w, h = 440, 280
    d = el(classes, "dlg", CLASS="DLG_ABOUT", type="custom", caption="Über Orvik", width=w, height=h)
    skin = b.skin
    body = card(w, h, 110,
            f'<rect y="107" width="{w}" height="3" fill="{ACCENT[0]}"/>'
            + skin.art("logo.svg").replace("<svg ", '<svg x="28" y="25" width="60" height="60" ', 1) +
            f'<text x="104" y="62" font-size="30" font-weight="bold" style="{FONT}" fill="#ffffff">Orvik</text>'
            f'<text x="106" y="84" font-size="12" style="{FONT}" fill="#b8c2ce">Karten, Etiketten und CD-Hüllen gestalten</text>'
            f'<text x="28" y="148" font-size="12.5" style="{FONT}" fill="{TEXT}">Version 1.0</text>'
            f'<text x="28" y="172" font-size="12" style="{FONT}" fill="#4b5663">Grußkarten, Visitenkarten, Etiketten, CD-Hüllen,</text>'
            f'<text x="28" y="190" font-size="12" style="{FONT}" fill="#4b5663">Kalender, Kreuzworträtsel und mehr – entwerfen und drucken.</text>'
            f'<text x="28" y="226" font-size="10.5" style="{FONT}" fill="{TEXT_MUTED}">Symbole: Breeze (LGPL-3.0-or-later), KDE</text>')
    about = skin.picture("about.bmp", w, h, body, BODY)
    zones(d, [[("pic", about, 0, 0, w, h, "Stretch")]])
    pics = b.text_button("about_ok", 96, 28, "OK")
    ok = el(d, "bmpbutton", **rect(w - 96 - 20, h - 28 - 18, 96, 28), id=1, tooltip="Schließen")
    zones(ok, [[("pic", p, 0, 0, 96, 28, "Stretch")] for p in pics])


def build_splash(b, classes):
    """The window start-up shows, centred, while the program loads."""
    w, h = 480, 300
    e = el(classes, "wnd", **{"class": "splashwnd"}, type="custom", width=w, height=h)
    skin = b.skin
    body = card(w, h, 190,
            f'<rect y="187" width="{w * 2 // 3}" height="3" fill="{ACCENT[0]}"/>'
            f'<rect x="{w * 2 // 3}" y="187" width="{w - w * 2 // 3}" height="3" fill="{ACCENT[1]}"/>'
            + skin.art("logo.svg").replace("<svg ", '<svg x="40" y="48" width="96" height="96" ', 1) +
            f'<text x="156" y="108" font-size="48" font-weight="bold" style="{FONT}" fill="#ffffff">Orvik</text>'
            f'<text x="159" y="136" font-size="13" style="{FONT}" fill="#b8c2ce">Karten, Etiketten und CD-Hüllen gestalten</text>'
            f'<text x="40" y="236" font-size="13.5" style="{FONT}" fill="{TEXT}">Das Programm wird gestartet …</text>'
            f'<text x="40" y="270" font-size="10.5" style="{FONT}" fill="{TEXT_MUTED}">Version 1.0</text>')
    splash = skin.picture("splash.bmp", w, h, body, BODY)
    zones(e, [[("pic", splash, 0, 0, w, h, "Stretch")]])
    return e


def build_resources(b, root):
    res = el(root, "resources")
    m = el(res, "menu", id="STANDARD", height=24, separatorheight=9)
    zones(m, [[("color", PANEL, 0, 0, 88, 24, "Stretch")],
              [("color", "#dbe7fd", 0, 0, 88, 24, "Stretch"), ("color", ACCENT[0], 0, 0, 3, 24, "StretchHeight")],
              [("color", PANEL, 0, 0, 88, 9, "Stretch"), ("color", PANEL_BORDER, 6, 4, 76, 1, "StretchWidth")]])
    return res


def build(skin):
    b = Builder(skin)
    root = skin.root
    build_classes(b, root)
    build_main(b, root)
    build_resources(b, root)
