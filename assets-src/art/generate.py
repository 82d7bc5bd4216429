#!/usr/bin/env python3
"""Writes the SVG sources of every Gloamreach picture under assets-src/art/svg/.

Run it after changing a drawing in artlib/, then run render.sh. The SVG tree
mirrors the asset tree: svg/Sprites/Gallery/05_town.svg becomes
assets/Sprites/Gallery/05_town.png.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import common, gallery, items, ui  # noqa: E402

LANGUAGES = ("English", "French", "Bulgarian")

PICTURES = {
    "Sprites/Gallery/01_doorway": gallery.doorway,
    "Sprites/Gallery/02_case": gallery.case,
    "Sprites/Gallery/03_attack_bar": gallery.attack_bar,
    "Sprites/Gallery/04_explosives": gallery.explosives,
    "Sprites/Gallery/05_town": gallery.town,
    "Sprites/Gallery/06_car": gallery.car,
    "Sprites/Gallery/07_sonya": gallery.sonya,
    "Sprites/Gallery/08_chase_explosives": gallery.chase_explosives,
    "Sprites/item_gun": items.item_gun,
    "Sprites/item_bullets": items.item_bullets,
    "Sprites/item_journal": items.item_journal,
    "Sprites/item_knife": items.item_knife,
    "Sprites/item_lighter": items.item_lighter,
}
for n in range(1, 7):
    PICTURES[f"Sprites/Dice/die{n}"] = items.die(n)
for lang, word in (("English", "Roll"), ("French", "Lancer"), ("Bulgarian", "Хвърли")):
    PICTURES[f"Sprites/btn_dice_normal_{lang}"] = items.dice_button(word)
PICTURES["Sprites/btn_dice_hover"] = items.dice_button(variant="hover")
PICTURES["Sprites/btn_dice_hover_alt"] = items.dice_button(variant="hover_alt")
PICTURES["Sprites/btn_link_disabled"] = ui.btn_link(disabled=True)
PICTURES["Sprites/UI/btn_link"] = ui.btn_link()
for lang in LANGUAGES:
    PICTURES[f"Sprites/fig_1_main_stats_{lang}"] = ui.fig_stats(lang)
    PICTURES[f"Sprites/figure_2_hp_psych_{lang}"] = ui.fig_gauges(lang)
PICTURES["Sprites/logo_English"] = ui.logo()
PICTURES["Sprites/logo_French"] = ui.logo("Le livre-jeu")
PICTURES["Sprites/logo_Bulgarian"] = ui.logo("Книга-игра")
PICTURES["Sprites/Sets/separator_0"] = ui.separator
for kind in ("menu", "book", "panel"):
    PICTURES[f"Sprites/UI/bg_{kind}"] = ui.bg(kind)
PICTURES["Sprites/UI/dialog_frame"] = ui.dialog_frame
PICTURES["Sprites/UI/blood_splat"] = ui.blood_splat
PICTURES["Sprites/UI/control_bar"] = ui.control_bar
for kind in ("menu", "sheet", "book", "help", "settings"):
    PICTURES[f"Sprites/UI/icon_{kind}"] = ui.glyph(kind)
PICTURES["Sprites/UI/switch_on"] = ui.switch(True)
PICTURES["Sprites/UI/switch_off"] = ui.switch(False)
PICTURES["Sprites/UI/arrow_left"] = ui.arrow("left")
PICTURES["Sprites/UI/arrow_right"] = ui.arrow("right")
for part in ("track", "fill", "handle"):
    PICTURES[f"Sprites/UI/slider_{part}"] = ui.slider(part)
PICTURES["Sprites/UI/scroll_handle"] = ui.slider("scroll")
PICTURES["Sprites/UI/gallery_frame"] = ui.gallery_frame(False)
PICTURES["Sprites/UI/gallery_locked"] = ui.gallery_frame(True)
PICTURES["Sprites/UI/share_twitter"] = ui.share("twitter")
PICTURES["Sprites/UI/share_facebook"] = ui.share("facebook")
PICTURES["Sprites/UI/share"] = ui.share("generic")
PICTURES["Sprites/UI/card"] = ui.card
PICTURES["Sprites/UI/focus_ring"] = ui.focus_ring
PICTURES["Sprites/UI/button"] = ui.button
PICTURES["Sprites/UI/button_danger"] = ui.button_danger
# one drawing, rendered by render.sh at every size the platforms ask for
PICTURES["Icons/icon"] = ui.app_icon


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
