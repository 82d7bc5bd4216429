#!/usr/bin/python3
"""Cuts a face down to the characters the game's three languages need and
adds the Bulgarian accented "ѝ" (U+045D) and "Ѝ" (U+040D) where the face
lacks them, composed from "и"/"И" and the face's own grave accent (and the
no-break space, as the face's space).

Usage: subset_fonts.py FAMILY IN.ttf OUT.ttf TEXT.xml...
The face is renamed FAMILY: the licences of PT Serif, PT Sans (ParaType Free
Font License) and Kelly Slab (SIL OFL, Reserved Font Names) let a modified
face ship only under a name of its own. Copyright and licence names stay.
The characters kept are the fixed set below (Latin with French's letters,
Bulgarian Cyrillic with its neighbours, punctuation and common signs) and
every character of the TEXT files, so a text that ships is always covered.
Layout tables (kerning, marks) and hinting are kept, so text draws as with
the full face. The output is byte-identical for the same input.
"""
import logging
import sys

from fontTools import subset
from fontTools.pens.boundsPen import ControlBoundsPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent

RANGES = (
    (0x0020, 0x007E),  # Basic Latin
    (0x00A0, 0x00FF),  # Latin-1: French letters, « », no-break space, ·, ×
    (0x0152, 0x0153),  # Œ œ
    (0x0178, 0x0178),  # Ÿ
    (0x02C6, 0x02DD),  # spacing accents
    (0x0300, 0x036F),  # combining accents (stress marks)
    (0x0400, 0x045F),  # Cyrillic: Bulgarian with Ѝ ѝ and the neighbouring alphabets
    (0x2000, 0x206F),  # General Punctuation: dashes, quotes „ “ ‘ ’, …, ‹ ›, spaces
    (0x20AC, 0x20AC),  # €
    (0x2116, 0x2116),  # №
    (0x2122, 0x2122),  # ™
    (0x2190, 0x2193),  # arrows
    (0x2212, 0x2212),  # minus
    (0x25CC, 0x25CC),  # dotted circle (shown under a lone combining mark)
    (0xFFFD, 0xFFFD),  # replacement character
)

# (new character, base character, a character that shows the same accent on a
# base of the same height: its accent's placement is copied)
COMPOSED = (
    (0x045D, 0x0438, 0x00E8),  # ѝ = и + grave, placed as in è
    (0x040D, 0x0418, 0x00C8),  # Ѝ = И + grave, placed as in È
)


def bounds(font, name):
    pen = ControlBoundsPen(font.getGlyphSet())
    font.getGlyphSet()[name].draw(pen)
    return pen.bounds  # (xMin, yMin, xMax, yMax) or None


def centre(box):
    return (box[0] + box[2]) / 2


def accent_of(font, model, model_base):
    """The accent glyph of a model letter and its offset from where it would
    sit centred over the model's base."""
    glyf = font["glyf"]
    glyph = glyf[model]
    if glyph.isComposite():
        base, accent = glyph.components[0], glyph.components[-1]
        box = bounds(font, accent.glyphName)
        base_box = bounds(font, base.glyphName)
        dx = accent.x + centre(box) - centre(base_box)
        return accent.glyphName, dx, accent.y
    # A drawn letter: take the spacing grave, lifted to the model's top.
    accent = font.getBestCmap()[0x0060]
    box = bounds(font, accent)
    model_box = bounds(font, model)
    return accent, centre(model_box) - centre(bounds(font, model_base)), model_box[3] - box[3]


def compose(font):
    cmap = font.getBestCmap()
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    if 0x00A0 not in cmap:  # French's no-break space, drawn as the face's space
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[0x00A0] = cmap[0x0020]
    for code, base_code, model_code in COMPOSED:
        if code in cmap:
            continue
        base = cmap[base_code]
        model = cmap[model_code]
        model_base = cmap[ord("e") if model_code == 0x00E8 else ord("E")]
        accent, dx, dy = accent_of(font, model, model_base)
        accent_box = bounds(font, accent)
        x = round(centre(bounds(font, base)) + dx - centre(accent_box))
        glyph = Glyph()
        glyph.numberOfContours = -1
        glyph.components = []
        for name, gx, gy in ((base, 0, 0), (accent, x, round(dy))):
            component = GlyphComponent()
            component.glyphName = name
            component.x, component.y = gx, gy
            component.flags = 0x0004 if name == base else 0  # ROUND_XY_TO_GRID
            glyph.components.append(component)
        glyph.components[0].flags |= 0x0200  # USE_MY_METRICS: the base's advance
        name = "uni%04X" % code
        order = font.getGlyphOrder() + [name]
        font.setGlyphOrder(order)
        glyf.glyphOrder = order
        glyf[name] = glyph
        glyph.recalcBounds(glyf)
        hmtx[name] = (hmtx[base][0], glyph.xMin)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[code] = name
        if "hdmx" in font:
            del font["hdmx"]  # device widths are per glyph; the face works without them


def rename(font, family):
    names = font["name"]
    original = (names.getDebugName(16) or names.getDebugName(1)).strip()
    for record in names.names:
        if record.nameID not in (1, 3, 4, 6, 16, 18, 21):
            continue
        text = record.toUnicode()
        if record.nameID == 6:
            text = text.replace(original.replace(" ", ""), family.replace(" ", ""))
        else:
            text = text.replace(original, family)
        record.string = text


def wanted(texts):
    codes = set()
    for low, high in RANGES:
        codes.update(range(low, high + 1))
    for path in texts:
        with open(path, encoding="utf-8") as f:
            codes.update(ord(c) for c in f.read() if ord(c) >= 0x20)
    return codes


def main(args):
    if len(args) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    family, source, target, texts = args[0], args[1], args[2], args[3:]
    # ParaType's old kern table overstates its length; the reader copes, quietly.
    logging.getLogger("fontTools.ttLib.tables._k_e_r_n").setLevel(logging.ERROR)
    font = TTFont(source, recalcTimestamp=False)
    compose(font)
    rename(font, family)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.glyph_names = False
    options.hinting = True
    # The faces with GPOS kern there; the old kern table is kept only where it is the only one.
    options.legacy_kern = False
    options.recalc_timestamp = False
    options.drop_tables += ["DSIG", "LTSH", "hdmx"]
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(wanted(texts)))
    cutter.subset(font)
    font.save(target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
