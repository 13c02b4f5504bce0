#!/usr/bin/python3
"""Reads a received mail with Python's email package and checks it.

usage: check_mail.py EML html|text TEXT FILE...
html: the HTML part decodes to a text holding TEXT, and the "cid:" references name, in order,
image/jpeg parts with that Content-ID whose bytes equal the FILEs.
text: the text part decodes to a text holding TEXT, and the attachments' bytes equal the FILEs."""
import email, email.policy, re, sys

eml, kind, text, files = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
msg = email.message_from_bytes(open(eml, "rb").read(), policy=email.policy.default)
defects = [d for part in msg.walk() for d in part.defects]
if defects:
    sys.exit("defects: %r" % defects)
want = [open(f, "rb").read() for f in files]
if kind == "html":
    body = msg.get_body(("html",))
    if body is None:
        sys.exit("no HTML part")
    html = body.get_content()
    if text not in html:
        sys.exit("HTML lacks the text: %r" % html)
    cids = re.findall(r'cid:([^"\'> ]+)', html)
    if len(cids) != len(want):
        sys.exit("cids %r for %d files" % (cids, len(want)))
    parts = {p["Content-ID"].strip("<>"): p for p in msg.walk() if p["Content-ID"]}
    for cid, data in zip(cids, want):
        part = parts.get(cid)
        if part is None or part.get_content_type() != "image/jpeg":
            sys.exit("cid %s names no image/jpeg part" % cid)
        if part.get_content() != data:
            sys.exit("picture %s differs" % cid)
else:
    body = msg.get_body(("plain",))
    if body is None or text not in body.get_content():
        sys.exit("text part lacks the text")
    got = [p.get_content() for p in msg.iter_attachments() if p.get_content_maintype() != "text"]
    if got != want:
        sys.exit("attachments differ: %d of %d" % (len(got), len(want)))
print("ok")
