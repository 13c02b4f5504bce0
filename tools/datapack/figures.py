"""Cliparts with masks for the default data set: figures drawn here as SVG, each rasterised twice,
as the picture (the figure on white) and as its mask (".msk": white where the figure covers the
page, black where the page shows). The white parts of a figure cover what lies below it, so a
snowman stays white on a blue page. Used by stage.py."""

SIZE = 300

# Every shape has a black outline of width 5 unless it says otherwise; the mask draws each shape
# white with a slightly wider outline, so that the figure's smoothed edge lies inside the mask.
FIGURES = {
    "schneemann": ("Schneemann",
                   '<circle cx="150" cy="225" r="62" fill="#fff"/>'
                   '<circle cx="150" cy="132" r="45" fill="#fff"/>'
                   '<circle cx="150" cy="66" r="32" fill="#fff"/>'
                   '<rect x="118" y="14" width="64" height="24" fill="#222"/>'
                   '<rect x="104" y="34" width="92" height="8" fill="#222"/>'
                   '<circle cx="139" cy="60" r="4" fill="#000"/><circle cx="161" cy="60" r="4" fill="#000"/>'
                   '<polygon points="150,68 186,76 150,78" fill="#f57c00" stroke-width="2"/>'
                   '<circle cx="150" cy="120" r="5" fill="#000"/><circle cx="150" cy="145" r="5" fill="#000"/>'),
    "taube": ("Taube",
              '<path d="M40,170 C80,120 140,110 190,130 C210,100 240,90 262,104 C250,112 244,120 240,132 '
              'C236,180 190,220 120,220 C90,220 60,205 40,170 Z" fill="#fff"/>'
              '<path d="M110,150 C130,80 170,50 220,40 C200,90 180,130 150,160 Z" fill="#fff"/>'
              '<circle cx="236" cy="112" r="4" fill="#000"/>'
              '<polygon points="262,104 288,112 262,118" fill="#ffb300" stroke-width="2"/>'
              '<path d="M268,118 C272,150 262,170 248,186" fill="none" stroke="#2e7d32" stroke-width="6" class="line"/>'
              '<ellipse cx="262" cy="150" rx="9" ry="5" fill="#43a047" stroke-width="2"/>'),
    "schaf": ("Schaf",
              ''.join(f'<circle cx="{x}" cy="{y}" r="34" fill="#fff"/>'
                      for x, y in ((95, 140), (140, 120), (185, 135), (200, 175), (150, 190), (100, 180)))
              + '<rect x="100" y="200" width="16" height="60" fill="#333"/>'
              '<rect x="180" y="200" width="16" height="60" fill="#333"/>'
              '<ellipse cx="235" cy="130" rx="30" ry="22" fill="#333"/>'
              '<circle cx="244" cy="124" r="4" fill="#fff" stroke="none"/>'),
    "gaensebluemchen": ("Gänseblümchen",
                        ''.join(f'<ellipse cx="150" cy="82" rx="22" ry="58" fill="#fff" '
                                f'transform="rotate({a} 150 150)"/>' for a in range(0, 360, 30))
                        + '<circle cx="150" cy="150" r="36" fill="#fdd835"/>'),
    "gespenst": ("Gespenst",
                 '<path d="M70,270 L70,130 C70,60 230,60 230,130 L230,270 L203,245 L177,270 L150,245 L123,270 '
                 'L97,245 Z" fill="#fff"/>'
                 '<ellipse cx="122" cy="135" rx="12" ry="18" fill="#000"/>'
                 '<ellipse cx="178" cy="135" rx="12" ry="18" fill="#000"/>'
                 '<ellipse cx="150" cy="190" rx="18" ry="12" fill="#000"/>'),
}


def add_album(svg, job, folder, albums):
    """Adds the figures' album to the data set: svg(name, w, h, body, bg) writes an SVG file,
    job(src, out, fmt) rasterises it, folder(type folder, name) names a file of the data set."""
    objs = []
    for key, (title, body) in FIGURES.items():
        picture = f'<g stroke="#000" stroke-width="5" stroke-linejoin="round">{body}</g>'
        mask = ('<style>g *{fill:#fff;stroke:#fff;stroke-width:6px} g .line{fill:none;stroke-width:7px}</style>'
                f'<g>{body}</g>')
        job(svg("figuren/" + key, SIZE, SIZE, picture, bg="#fff"), folder("Clipart", key + ".bmp"), "bmp24")
        job(svg("figuren/" + key + "_maske", SIZE, SIZE, mask, bg="#000"), folder("Clipart", key + ".msk"), "bmp1")
        objs.append((key + ".bmp", title))
    albums.append((3, "Figuren", "Gezeichnete Figuren mit Maske", "Clipart", objs))
