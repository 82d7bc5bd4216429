#!/usr/bin/env python3
"""Writes the SVG sources of every Gloamreach picture under assets-src/art/svg/.

Run it after changing a drawing in artlib/, then run render.sh. The SVG tree
mirrors the asset tree: svg/Sprites/Gallery/05_town.svg becomes
assets/Sprites/Gallery/05_town.png.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import common, gallery  # noqa: E402

PICTURES = {
    "Sprites/Gallery/01_doorway": gallery.doorway,
    "Sprites/Gallery/02_case": gallery.case,
    "Sprites/Gallery/03_attack_bar": gallery.attack_bar,
    "Sprites/Gallery/04_explosives": gallery.explosives,
    "Sprites/Gallery/05_town": gallery.town,
    "Sprites/Gallery/06_car": gallery.car,
    "Sprites/Gallery/07_sonya": gallery.sonya,
    "Sprites/Gallery/08_chase_explosives": gallery.chase_explosives,
}


def main(argv):
    out_root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "svg")
    only = set(argv[1:])
    for name, make in PICTURES.items():
        if only and name not in only:
            continue
        w, h, defs, body = make()
        path = os.path.join(out_root, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(common.svg(w, h, body, defs))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
