#!/usr/bin/python3
"""Join per-script subsets of one TrueType face back into a single font.

The web packages of Kelly Slab split the face into subsets (latin,
latin-ext, cyrillic). Each subset keeps the glyph ids of the full face and
leaves the glyphs it does not carry empty, under placeholder names
(".notdef#N"). Because the ids line up, the subsets can be joined glyph by
glyph: every id takes the outline, advance and name from the subset that
really carries it; the character maps and the kerning pairs are united.

Usage: merge_subsets.py OUT.ttf FIRST.ttf [MORE.ttf ...]
The first input supplies every table that is not rebuilt here (head, hhea,
OS/2, name, gasp, prep).
"""
import sys

from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable
from fontTools.ttLib.tables._k_e_r_n import KernTable_format_0

PLACEHOLDER = ".notdef#"


def carried(font, gid):
    order = font.getGlyphOrder()
    return gid < len(order) and not order[gid].startswith(PLACEHOLDER)


def merge(out_path, in_paths):
    fonts = [TTFont(p, recalcTimestamp=False) for p in in_paths]
    base = fonts[0]
    count = max(len(f.getGlyphOrder()) for f in fonts)

    # For every glyph id, the subset that carries it (the first one that does).
    owner = []
    for gid in range(count):
        src = next((f for f in fonts if carried(f, gid)), None)
        owner.append(src)

    names, seen = [], set()
    for gid, src in enumerate(owner):
        name = src.getGlyphOrder()[gid] if src else "unused%d" % gid
        if name in seen:
            name = "%s.g%d" % (name, gid)
        seen.add(name)
        names.append(name)

    glyphs, metrics = {}, {}
    for gid, src in enumerate(owner):
        src = src or base
        if gid >= len(src.getGlyphOrder()):
            src = next(f for f in fonts if gid < len(f.getGlyphOrder()))
        old = src.getGlyphOrder()[gid]
        glyph = src["glyf"][old]
        if glyph.isComposite():
            order = src.getGlyphOrder()
            for comp in glyph.components:
                comp.glyphName = names[order.index(comp.glyphName)]
        glyphs[names[gid]] = glyph
        metrics[names[gid]] = src["hmtx"][old]

    # Character map: code point -> glyph id, united over all subsets.
    cmap = {}
    for f in fonts:
        order = {n: i for i, n in enumerate(f.getGlyphOrder())}
        for code, name in f.getBestCmap().items():
            cmap.setdefault(code, names[order[name]])

    # Kerning pairs, by glyph id, united over all subsets. A subset keeps
    # pairs whose glyphs live in another subset (a Latin letter before a
    # Cyrillic one); they are kept when some subset carries both glyphs.
    pairs = {}
    for f in fonts:
        if "kern" not in f:
            continue
        order = {n: i for i, n in enumerate(f.getGlyphOrder())}
        for sub in f["kern"].kernTables:
            for (left, right), value in sub.kernTable.items():
                li, ri = order.get(left, -1), order.get(right, -1)
                if li >= 0 and ri >= 0 and owner[li] and owner[ri]:
                    pairs.setdefault((names[li], names[ri]), value)

    base.setGlyphOrder(names)
    glyf = base["glyf"]
    glyf.glyphOrder = names
    glyf.glyphs = glyphs
    base["hmtx"].metrics = metrics
    if "loca" in base:
        del base["loca"]
        base["loca"] = newTable("loca")

    table = newTable("cmap")
    table.tableVersion = 0
    table.tables = []
    for plat, enc in ((0, 3), (3, 1)):
        sub = CmapSubtable.newSubtable(4)
        sub.platformID, sub.platEncID, sub.language = plat, enc, 0
        sub.cmap = dict(cmap)
        table.tables.append(sub)
    base["cmap"] = table

    if pairs:
        kern = newTable("kern")
        kern.version = 0
        sub = KernTable_format_0()
        sub.version, sub.coverage, sub.format = 0, 1, 0
        sub.tupleIndex = None
        sub.kernTable = pairs
        kern.kernTables = [sub]
        base["kern"] = kern

    post = base["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}

    os2 = base["OS/2"]
    os2.recalcUnicodeRanges(base)
    # Code pages: Latin 1 (bit 0), Latin 2 (bit 1), Cyrillic (bit 2) and
    # whatever the first subset declared already.
    os2.ulCodePageRange1 |= 0b111

    if "FFTM" in base:
        del base["FFTM"]
    base.save(out_path)
    print("%s: %d glyphs, %d code points, %d kerning pairs"
          % (out_path, len(names), len(cmap), len(pairs)))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    merge(sys.argv[1], sys.argv[2:])
