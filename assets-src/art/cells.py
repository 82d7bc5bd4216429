#!/usr/bin/python3
"""Writes the mean colour of each 24 x 24 pixel cell of a picture as a small PNG.

Usage: cells.py PICTURE.png OUT.png
Each pixel of OUT is one cell (the last row and column take what is left): the mean of the
colour weighted by its alpha (what the picture shows over black) and the mean alpha, each
rounded to 0..255. The picture-fidelity test compares the shipped pictures with these.
"""
import sys

from PIL import Image

CELL = 24


def main(source, target):
    picture = Image.open(source).convert("RGBA")
    width, height = picture.size
    pixels = picture.load()
    columns, rows = -(-width // CELL), -(-height // CELL)
    out = Image.new("RGBA", (columns, rows))
    for row in range(rows):
        for column in range(columns):
            sums = [0, 0, 0, 0]
            count = 0
            for y in range(row * CELL, min(height, (row + 1) * CELL)):
                for x in range(column * CELL, min(width, (column + 1) * CELL)):
                    r, g, b, a = pixels[x, y]
                    sums[0] += r * a / 255
                    sums[1] += g * a / 255
                    sums[2] += b * a / 255
                    sums[3] += a
                    count += 1
            out.putpixel((column, row), tuple(round(s / count) for s in sums))
    out.save(target, optimize=True)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
