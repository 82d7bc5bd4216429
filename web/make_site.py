#!/usr/bin/env python3
"""Writes the static site of the browser build.

    make_site.py BUILD_DIR ASSETS_DIR WEB_DIR OUT_DIR

The page (index.html, host.js, the manifest, the icons, site.json, sw.js) keeps its names. The
game's code and every asset are stored under files/, named by their content, so a new build
changes the names of the files that changed and nothing else, and any host may let browsers
keep them for ever. A file that gzip makes smaller by a tenth or more is stored gzipped and
unpacked in the page (DecompressionStream), whatever the host; pictures, sounds and other
packed formats are stored as they are. site.json lists every file with its size on the wire
and unpacked, a picture's width and height (so the game lays it out before it has come), and
the assets that come with the code (first-assets.txt: "start" ones before the game starts,
"first" ones right after the code).
"""
import fnmatch
import gzip
import hashlib
import json
import shutil
import struct
import sys
from pathlib import Path

SHELL = ["index.html", "tab_lock.js", "host.js", "manifest.webmanifest"]
# Not the game's to read in the page: the page has its own icons, and the notes are for people.
LEFT_OUT = ["Icons/*", "*.md"]


def picture_size(data):
    """Width and height of a PNG or WebP picture from its header, or None."""
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return list(struct.unpack(">II", data[16:24]))
    if data[:4] == b"RIFF" and data[8:12] == b"WEBP":
        kind = data[12:16]
        if kind == b"VP8 " and data[23:26] == b"\x9d\x01\x2a":
            w, h = struct.unpack("<HH", data[26:30])
            return [w & 0x3FFF, h & 0x3FFF]
        if kind == b"VP8L" and data[20] == 0x2F:
            bits = int.from_bytes(data[21:25], "little")
            return [(bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1]
        if kind == b"VP8X":
            return [int.from_bytes(data[24:27], "little") + 1, int.from_bytes(data[27:30], "little") + 1]
    return None


def store(data, out, extension, stored):
    """The entry of one file, written under files/ once per content."""
    digest = hashlib.sha256(data).hexdigest()[:20]
    if digest not in stored:
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        zipped = len(packed) <= len(data) * 0.9
        url = f"files/{digest}{extension}"
        (out / url).write_bytes(packed if zipped else data)
        stored[digest] = {"url": url, "bytes": len(packed) if zipped else len(data), "size": len(data)}
        if zipped:
            stored[digest]["z"] = True
    return dict(stored[digest])


def patterns(path):
    """(part, pattern) for each pattern of first-assets.txt, part being "start" or "first"."""
    out = []
    part = None
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line in ("[start]", "[first]"):
            part = line[1:-1]
        elif part is None:
            sys.exit(f"make_site.py: {path}:{number}: a pattern before [start] or [first]")
        else:
            out.append((part, line))
    return out


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    build, assets, web, out = (Path(a) for a in sys.argv[1:])
    shutil.rmtree(out, ignore_errors=True)
    (out / "files").mkdir(parents=True)
    (out / "icons").mkdir()
    for name in SHELL:
        shutil.copy(web / name, out / name)
    for icon in sorted((assets / "Icons").glob("icon_*.png")):
        shutil.copy(icon, out / "icons" / icon.name)

    first = patterns(web / "first-assets.txt")
    stored = {}
    game = {name: store((build / f"gloamreach.{name}").read_bytes(), out, f".{name}", stored)
            for name in ("js", "wasm")}
    listed = {}
    matched = set()
    for file in sorted(p for p in assets.rglob("*") if p.is_file()):
        relative = file.relative_to(assets).as_posix()
        if any(fnmatch.fnmatchcase(relative, p) for p in LEFT_OUT):
            continue
        data = file.read_bytes()
        entry = store(data, out, file.suffix, stored)
        size = picture_size(data)
        if size:
            entry["picture"] = size
        hits = [(part, p) for part, p in first if fnmatch.fnmatchcase(relative, p)]
        if hits:
            entry[hits[0][0]] = True
            matched.update(hits)
        listed[relative] = entry
    for part, pattern in first:
        if (part, pattern) not in matched:
            sys.exit(f"make_site.py: first-assets.txt: '{pattern}' matches no asset")

    # The page is kept as "./", the address it is opened at.
    # The page names the files it starts with, so the browser asks for them while host.js loads.
    preload = "".join(f'<link rel="preload" href="{url}" as="fetch" crossorigin="anonymous">\n'
                      for url in ["site.json", game["wasm"]["url"], game["js"]["url"]])
    page = (out / "index.html").read_text(encoding="utf-8")
    if "<!-- preload -->" not in page:
        sys.exit("make_site.py: index.html has no <!-- preload --> mark")
    (out / "index.html").write_text(page.replace("<!-- preload -->\n", preload), encoding="utf-8")

    shell = ["./"] + SHELL[1:] + sorted(f"icons/{p.name}" for p in (out / "icons").iterdir())
    site = {"game": game, "assets": listed, "shell": shell + ["site.json"]}
    version = hashlib.sha256(json.dumps(site, sort_keys=True).encode()
                             + b"".join((out / n).read_bytes() for n in SHELL)
                             + (web / "sw.js").read_bytes()).hexdigest()[:16]
    site = {"version": version, **site}
    (out / "site.json").write_text(json.dumps(site, indent=1, sort_keys=True) + "\n", encoding="utf-8")
    worker = (web / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@VERSION@", version).replace("@SHELL@", json.dumps(site["shell"]))
    (out / "sw.js").write_text(worker, encoding="utf-8")


if __name__ == "__main__":
    main()
