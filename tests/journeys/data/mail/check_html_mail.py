#!/usr/bin/python3
"""Reads one received mail with Python's email package and checks that it is an HTML mail whose
pictures are embedded JPEGs referenced by content id.

usage: check_html_mail.py EML TEXT WxH...
The HTML part holds TEXT; it references one "cid:" per WxH, in order; every referenced id names an
image/jpeg part of the message, and that part decodes as a JPEG of width W and height H.
Prints "ok" and one line per picture ("cid W H") on success, else exits with the reason."""
import email, email.policy, io, re, sys

from PIL import Image

eml, text, sizes = sys.argv[1], sys.argv[2], sys.argv[3:]
msg = email.message_from_bytes(open(eml, "rb").read(), policy=email.policy.default)
defects = [d for part in msg.walk() for d in part.defects]
if defects:
    sys.exit("defects: %r" % defects)
if msg.get_content_type() != "multipart/related":
    sys.exit("content type %s, not multipart/related" % msg.get_content_type())
body = msg.get_body(("html",))
if body is None:
    sys.exit("no HTML part")
html = body.get_content()
if text not in html:
    sys.exit("HTML lacks the text %r: %r" % (text, html))
cids = re.findall(r'src\s*=\s*["\']?cid:([^"\'> ]+)', html, re.I)
if len(cids) != len(sizes):
    sys.exit("cids %r for %d pages" % (cids, len(sizes)))
if len(set(cids)) != len(cids):
    sys.exit("a content id is referenced twice: %r" % cids)
parts = {p["Content-ID"].strip().strip("<>"): p for p in msg.walk() if p["Content-ID"]}
lines = []
for cid, size in zip(cids, sizes):
    want = tuple(int(v) for v in size.split("x"))
    part = parts.get(cid)
    if part is None:
        sys.exit("cid %s names no part" % cid)
    if part.get_content_type() != "image/jpeg":
        sys.exit("cid %s is %s" % (cid, part.get_content_type()))
    try:
        picture = Image.open(io.BytesIO(part.get_content()))
        picture.load()
    except Exception as e:
        sys.exit("cid %s does not decode: %s" % (cid, e))
    if picture.format != "JPEG":
        sys.exit("cid %s decodes as %s" % (cid, picture.format))
    if picture.size != want:
        sys.exit("cid %s is %dx%d, the page %dx%d" % (cid, *picture.size, *want))
    lines.append("%s %d %d" % (cid, *picture.size))
print("ok")
print("\n".join(lines))
