#!/usr/bin/python3
"""Checks that each font maps, with a real outline, every character the
three languages of the game need: English, French (accents, ligatures,
guillemets) and Bulgarian (the Cyrillic alphabet).

Usage: check_coverage.py FONT.ttf [...]; exits 1 when a character is missing.
"""
import sys

from fontTools.ttLib import TTFont

NEEDED = (
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
    ".,;:!?'\"()-–—…’“”"
    "éèêëàâîïôöùûüÿçœæÉÈÊËÀÂÎÏÔÙÛÜŸÇŒÆ«»"
    + "".join(chr(c) for c in range(0x0410, 0x0450))  # А..я
    + "Ёё№ѝЍ„«»"
)


def missing(path):
    font = TTFont(path)
    cmap = font.getBestCmap()
    glyf = font["glyf"] if "glyf" in font else None
    gaps = []
    for ch in NEEDED:
        name = cmap.get(ord(ch))
        if name is None or (glyf is not None and glyf[name].numberOfContours == 0):
            gaps.append(ch)
    return gaps


def main(paths):
    bad = False
    for path in paths:
        gaps = missing(path)
        print("%s: %s" % (path, "ok" if not gaps else "missing " + "".join(gaps)))
        bad = bad or bool(gaps)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
