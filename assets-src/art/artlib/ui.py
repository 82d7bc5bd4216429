"""Screen furniture, figures with words, logos and the application icon."""
import math

from .common import *  # noqa: F401,F403
from .items import button_defs, die_glyph


# ------------------------------------------------------------ link button
def btn_link(disabled=False):
    def make():
        w, h, rx = 1016, 128, 12
        d = (f'<pattern id="hatch" width="14" height="14" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
             f'<rect width="5" height="14" fill="{BONE}" opacity="0.05"/></pattern>' +
             canvas_filter("wash", w, h, '<feTurbulence type="fractalNoise" baseFrequency="0.01 0.05" numOctaves="3" seed="4"/>'
                           '<feColorMatrix type="matrix" values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1.4 0 0 0 -0.6"/>') +
             f'<clipPath id="lc"><rect x="0.5" y="0.5" width="{w - 1}" height="{h - 1}" rx="{rx}"/></clipPath>')
        if disabled:
            b = [f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{rx}" fill="{SURFACE}"/>',
                 f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{rx}" fill="url(#hatch)"/>',
                 f'<g clip-path="url(#lc)"><rect width="{w}" height="{h}" filter="url(#wash)" opacity="0.25"/></g>',
                 f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{rx}" fill="none" stroke="#262a36" stroke-width="2" stroke-dasharray="10 8"/>',
                 f'<path d="M{w - 60} {h / 2 - 16} L{w - 44} {h / 2} L{w - 60} {h / 2 + 16}" fill="none" stroke="#4a4a52" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>']
        else:
            d += linear("lf", [(0, "#262b3a", 1), (1, "#1f2431", 1)])
            b = [f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{rx}" fill="url(#lf)"/>',
                 f'<g clip-path="url(#lc)"><rect width="{w}" height="{h}" filter="url(#wash)" opacity="0.2"/></g>',
                 f'<path d="M{rx} 3 H{w - rx}" stroke="{BONE}" stroke-width="1.5" opacity="0.08"/>',
                 f'<rect x="1" y="1" width="{w - 2}" height="{h - 2}" rx="{rx}" fill="none" stroke="{HAIRLINE}" stroke-width="2"/>',
                 f'<path d="M{w - 60} {h / 2 - 16} L{w - 44} {h / 2} L{w - 60} {h / 2 + 16}" fill="none" stroke="{MUTED}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round" opacity="0.8"/>']
        return w, h, d, "\n".join(b)
    return make


# ------------------------------------------------------------ figures
STATS = {
    "English": [("Strength", "Forcing doors, fighting hand to hand, enduring pain."),
                ("Agility", "Dodging, running, aiming a shot, acting first."),
                ("Will", "Keeping your nerve when the impossible looks back.")],
    "French": [("Force", "Forcer une porte, se battre à mains nues, endurer."),
               ("Agilité", "Esquiver, courir, viser juste, agir le premier."),
               ("Volonté", "Garder son sang-froid face à l’impossible.")],
    "Bulgarian": [("Сила", "Да разбиеш врата, да се биеш, да издържиш болка."),
                  ("Ловкост", "Да избегнеш, да бягаш, да се прицелиш пръв."),
                  ("Воля", "Да запазиш разсъдъка си пред невъзможното.")],
}

GAUGES = {
    "English": [("HP", "Lost to wounds, falls and gunshots.", "At 0 your body gives out: death."),
                ("Psych", "Lost to horror, visions and dread.", "At 0 your mind breaks: death.")],
    "French": [("PV", "Perdus par les blessures, les chutes, les balles.", "À 0, le corps lâche\u00a0: la mort."),
               ("Psyché", "Perdue face à l’horreur, aux visions, à l’effroi.", "À 0, l’esprit se brise\u00a0: la mort.")],
    "Bulgarian": [("Живот", "Губи се от рани, падания и изстрели.", "При 0 тялото отказва: смърт."),
                  ("Психика", "Губи се от ужас, видения и страх.", "При 0 разсъдъкът рухва: смърт.")],
}


def panel_base(w, h):
    d = (linear("pf", [(0, "#1b1f29", 1), (1, "#13161d", 1)]) +
         canvas_filter("pwash", w, h, '<feTurbulence type="fractalNoise" baseFrequency="0.006 0.012" numOctaves="4" seed="12"/>'
                       f'<feColorMatrix type="matrix" values="0 0 0 0 0.29 0 0 0 0 0.23 0 0 0 0 0.35 2 0 0 0 -0.85"/>') +
         f'<clipPath id="pc"><rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="24"/></clipPath>')
    b = [f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="24" fill="url(#pf)"/>',
         f'<g clip-path="url(#pc)"><rect width="{w}" height="{h}" filter="url(#pwash)" opacity="0.6"/></g>',
         f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="24" fill="none" stroke="{HAIRLINE}" stroke-width="2"/>']
    return d, b


def emblem(kind, cx, cy):
    ring = (f'<circle cx="{cx}" cy="{cy}" r="58" fill="{RAISED}" stroke="{HAIRLINE}" stroke-width="2"/>'
            f'<circle cx="{cx}" cy="{cy}" r="50" fill="none" stroke="{MUTED}" stroke-width="1.5" opacity="0.5"/>')
    if kind == 0:   # a clenched fist
        g = (f'<g transform="translate({cx - 30} {cy - 30})" fill="{BONE}">'
             f'<rect x="4" y="14" width="14" height="22" rx="6"/><rect x="18" y="10" width="14" height="26" rx="6"/>'
             f'<rect x="32" y="12" width="14" height="24" rx="6"/><rect x="46" y="16" width="12" height="20" rx="6"/>'
             f'<path d="M4 30 H58 V44 Q58 62 40 62 H18 Q4 62 4 48 Z"/>'
             f'<path d="M18 14 V34 M32 12 V34 M46 16 V34" stroke="{INK}" stroke-width="2.5"/>'
             f'<path d="M4 40 Q22 34 36 42 Q38 48 32 50 Q18 50 8 52" fill="{BONE}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
             f'<rect x="14" y="62" width="32" height="10" rx="3" fill="{MUTED}"/></g>')
    elif kind == 1:  # a running stride: three speed strokes and a feather
        g = (f'<g transform="translate({cx} {cy}) rotate(-35)">'
             f'<path d="M0 -40 C22 -20 22 20 0 40 C-22 20 -22 -20 0 -40 Z" fill="{BONE}"/>'
             f'<path d="M0 -40 V46" stroke="{INK}" stroke-width="3"/>'
             f'<path d="M0 -20 L12 -28 M0 -6 L14 -14 M0 8 L14 0 M0 -20 L-12 -28 M0 -6 L-14 -14 M0 8 L-14 0" stroke="{INK}" stroke-width="2"/></g>')
    else:            # an eye that does not blink
        g = (f'<path d="M{cx - 40} {cy} Q{cx} {cy - 36} {cx + 40} {cy} Q{cx} {cy + 36} {cx - 40} {cy} Z" fill="{BONE}"/>'
             f'<circle cx="{cx}" cy="{cy}" r="14" fill="{BILE}"/><circle cx="{cx}" cy="{cy}" r="6" fill="{INK}"/>'
             f'<path d="M{cx} {cy - 44} V{cy - 32} M{cx - 30} {cy - 34} L{cx - 24} {cy - 24} M{cx + 30} {cy - 34} L{cx + 24} {cy - 24}" stroke="{BONE}" stroke-width="3" stroke-linecap="round"/>')
    return ring + g


def fig_stats(lang):
    def make():
        w, h = 1000, 600
        d, b = panel_base(w, h)
        for i, (name, line) in enumerate(STATS[lang]):
            cy = 110 + i * 190
            b.append(emblem(i, 110, cy))
            b.append(text(200, cy - 8, name, 50, SERIF, "bold", BONE))
            b.append(text(200, cy + 40, line, 29, SANS, "normal", MUTED))
            if i < 2:
                b.append(f'<path d="M200 {cy + 95} H940" stroke="{HAIRLINE}" stroke-width="2"/>'
                         f'<circle cx="570" cy="{cy + 95}" r="4" fill="{BRUISE}"/>')
        return w, h, d, "\n".join(b)
    return make


def fig_gauges(lang):
    def make():
        w, h = 1000, 600
        d, b = panel_base(w, h)
        d += linear("hpF", [(0, "#5a0f0a", 1), (1, "#b5362a", 1)], 0, 0, 1, 0)
        d += linear("psF", [(0, "#3a5230", 1), (1, "#9cc086", 1)], 0, 0, 1, 0)
        for i, (name, lost, zero) in enumerate(GAUGES[lang]):
            y = 60 + i * 280
            fill, frac, col = ("url(#hpF)", 0.72, BLOOD) if i == 0 else ("url(#psF)", 0.46, BILE)
            b.append(text(60, y + 52, name, 56, SERIF, "bold", BONE))
            gx, gw = 380, 560
            b.append(f'<rect x="{gx}" y="{y + 14}" width="{gw}" height="48" rx="24" fill="#0b0d12" stroke="{HAIRLINE}" stroke-width="2"/>')
            b.append(f'<rect x="{gx + 6}" y="{y + 20}" width="{(gw - 12) * frac:.0f}" height="36" rx="18" fill="{fill}"/>')
            b.append(f'<rect x="{gx + 14}" y="{y + 24}" width="{(gw - 12) * frac - 20:.0f}" height="8" rx="4" fill="{BONE}" opacity="0.18"/>')
            ticks = "".join(f'M{gx + 6 + (gw - 12) * k / 10:.0f} {y + 66}v10' for k in range(11))
            b.append(f'<path d="{ticks}" stroke="{MUTED}" stroke-width="2" opacity="0.6"/>')
            b.append(text(gx + 6, y + 104, "0", 26, SANS, "bold", col))
            # a falling drop (wounds) or a crack (the mind) beside the explanation
            if i == 0:
                b.append(f'<path d="M86 {y + 110} C76 {y + 128} 70 {y + 138} 70 {y + 148} A16 16 0 0 0 102 {y + 148} C102 {y + 138} 96 {y + 128} 86 {y + 110} Z" fill="{BLOOD}"/>')
            else:
                b.append(f'<circle cx="86" cy="{y + 140}" r="22" fill="none" stroke="{BILE}" stroke-width="4"/>'
                         f'<path d="M86 {y + 118} L80 {y + 134} L92 {y + 142} L84 {y + 162}" stroke="{BILE}" stroke-width="3" fill="none"/>')
            b.append(text(130, y + 150, lost, 30, SANS, "normal", BONE))
            b.append(f'<path d="M70 {y + 184} l12 -10 l12 10 l-12 10 Z" fill="{col}"/>')
            b.append(text(130, y + 194, zero, 30, SANS, "bold", MUTED))
        b.append(f'<path d="M60 300 H940" stroke="{HAIRLINE}" stroke-width="2"/>')
        return w, h, d, "\n".join(b)
    return make


# ------------------------------------------------------------ logos
def logo(subtitle=None):
    def make():
        w, h = 900, 360
        d = ('<filter id="bleed" x="-5%" y="-20%" width="110%" height="140%">'
             '<feTurbulence type="fractalNoise" baseFrequency="0.05" numOctaves="3" seed="8" result="n"/>'
             '<feDisplacementMap in="SourceGraphic" in2="n" scale="5" xChannelSelector="R" yChannelSelector="G" result="r"/>'
             '<feMorphology in="r" operator="dilate" radius="1.5" result="fat"/>'
             '<feGaussianBlur in="fat" stdDeviation="3.5" result="soft"/>'
             f'<feFlood flood-color="{BLOOD}" flood-opacity="0.7"/><feComposite in2="soft" operator="in" result="halo"/>'
             '<feMerge><feMergeNode in="halo"/><feMergeNode in="r"/></feMerge></filter>\n'
             '<filter id="grit" x="0" y="0" width="100%" height="100%">'
             '<feTurbulence type="fractalNoise" baseFrequency="0.5" numOctaves="2" seed="3"/>'
             '<feColorMatrix type="matrix" values="0 0 0 0 0.05 0 0 0 0 0.06 0 0 0 0 0.08 6 0 0 0 -3.7"/>'
             '<feComposite in2="SourceGraphic" operator="in"/></filter>\n' +
             linear("titleF", [(0, "#f4efe4", 1), (0.6, BONE, 1), (1, "#b9ad95", 1)]) +
             radial("glint", [(0, "#ffffff", 1), (0.12, "#eef7d8", 0.9), (0.4, BILE, 0.35), (1, BILE, 0)]) +
             linear("beam", [(0, "#eef7d8", 0), (0.5, "#eef7d8", 0.55), (1, "#eef7d8", 0)], 0, 0, 1, 0))
        ty = 200 if subtitle else 220
        title = text(450, ty, "Gloamreach", 128, SERIF, "bold", "url(#titleF)", "middle",
                     extra=' letter-spacing="2"')
        # the glint of a lighthouse lamp in the "o", its beam sweeping behind the word
        gx, gy = 240, ty - 31
        b = [f'<path d="M{gx} {gy - 3} L880 {gy - 26} L880 {gy + 18} L{gx} {gy + 3} Z" fill="url(#beam)" opacity="0.45"/>',
             f'<path d="M{gx} {gy - 3} L20 {gy - 16} L20 {gy + 12} L{gx} {gy + 3} Z" fill="url(#beam)" opacity="0.35"/>',
             f'<g filter="url(#bleed)">{title}</g>',
             f'<g filter="url(#grit)" opacity="0.3">{title.replace("url(#titleF)", "#000")}</g>']
        b.append(f'<circle cx="{gx}" cy="{gy}" r="46" fill="url(#glint)"/>')
        b.append(f'<path d="M{gx} {gy - 30} L{gx + 4} {gy - 4} L{gx + 44} {gy} L{gx + 4} {gy + 4} L{gx} {gy + 24} L{gx - 4} {gy + 4} L{gx - 44} {gy} L{gx - 4} {gy - 4} Z" fill="#ffffff" opacity="0.95"/>')
        # the rule beneath, with a small lighthouse at its middle
        ry = ty + 44
        b.append(f'<path d="M120 {ry} H400 M500 {ry} H780" stroke="{MUTED}" stroke-width="2" stroke-linecap="round"/>'
                 f'<path d="M440 {ry + 10} L444 {ry - 22} H456 L460 {ry + 10} Z M438 {ry - 22} H462 L450 {ry - 34} Z" fill="{MUTED}"/>'
                 f'<rect x="445" y="{ry - 20}" width="10" height="6" fill="{BILE}"/>')
        if subtitle:
            b.append(text(450, ry + 62, subtitle, 40, SERIF, "normal", LINK, "middle", style="italic",
                          extra=' letter-spacing="3"'))
        return w, h, d, "\n".join(b)
    return make


# ------------------------------------------------------------ separator
def separator():
    w, h = 600, 48
    d = linear("sepL", [(0, MUTED, 0), (1, MUTED, 0.9)], 0, 0, 1, 0) + linear("sepR", [(0, MUTED, 0.9), (1, MUTED, 0)], 0, 0, 1, 0)
    b = [f'<path d="M20 24 H262" stroke="url(#sepL)" stroke-width="2"/>',
         f'<path d="M338 24 H580" stroke="url(#sepR)" stroke-width="2"/>',
         f'<path d="M60 28 H240 M360 28 H540" stroke="{MUTED}" stroke-width="1" opacity="0.35"/>',
         f'<path d="M270 24 Q300 6 330 24 Q300 42 270 24 Z" fill="none" stroke="{MUTED}" stroke-width="2"/>',
         f'<circle cx="300" cy="24" r="6" fill="{MUTED}"/>',
         f'<path d="M250 24 l6 -6 l6 6 l-6 6 Z M338 24 l6 -6 l6 6 l-6 6 Z" fill="{MUTED}"/>']
    return w, h, d, "\n".join(b)


# ------------------------------------------------------------ backgrounds
def bg(kind):
    def make():
        w, h = 1080, 1920
        d = grain_defs(w, h, seed=60 + len(kind))
        d += fog_filter("wash", w, h, 0.0025, 0.004, 40 + len(kind), gain=1.8, bias=-0.75)
        d += fog_filter("fogM", w, h, 0.003, 0.012, 17, gain=2.4, bias=-1.0)
        vd, vb = vignette(w, h, 0.7)
        d += vd
        b = []
        if kind == "menu":
            d += linear("skyM", [(0, "#07080b", 1), (0.55, "#12121b", 1), (0.8, "#221c2e", 1), (1, "#0d0f14", 1)])
            d += radial("lampM", [(0, "#ffffff", 0.9), (0.1, "#e6f0c8", 0.6), (0.4, BILE, 0.2), (1, BILE, 0)])
            d += linear("beamM", [(0, "#e6f0c8", 0.18), (1, "#e6f0c8", 0)], 1, 0, 0, 0)
            d += linear("fogLowM", [(0, "#b9b2c6", 0), (0.6, "#b9b2c6", 0.06), (0.85, "#b9b2c6", 0.3), (1, "#b9b2c6", 0.1)])
            b.append(f'<rect width="{w}" height="{h}" fill="url(#skyM)"/>')
            b.append(f'<rect width="{w}" height="{h}" fill="{BRUISE}" filter="url(#wash)" opacity="0.3"/>')
            # headland, lighthouse and the sea at the foot of the screen
            b.append(f'<path d="M0 1560 H1080 V1920 H0 Z" fill="#0a0b10"/>')
            b.append(f'<path d="{"".join(f"M{(i * 137) % 1080} {1570 + (i * i * 7) % 300}h{60 + (i * 53) % 120}" for i in range(60))}" stroke="{BONE}" stroke-width="1.2" opacity="0.08"/>')
            b.append(f'<path d="M620 1560 C700 1500 800 1470 880 1464 C960 1460 1030 1470 1080 1480 V1920 H560 C600 1800 580 1640 620 1560 Z" fill="#06070a"/>')
            b.append('<path d="M860 1300 L-200 1130 L-200 1420 Z" fill="url(#beamM)"/>')
            b.append(f'<path d="M842 1466 L850 1290 H872 L880 1466 Z" fill="#06070a"/><rect x="846" y="1264" width="30" height="26" fill="#dfe9c4" opacity="0.85"/>'
                     f'<path d="M840 1264 H882 L861 1244 Z M838 1290 H884 V1296 H838 Z" fill="#06070a"/>')
            b.append('<circle cx="861" cy="1277" r="90" fill="url(#lampM)"/>')
            b.append(f'<rect width="{w}" height="{h}" fill="url(#fogLowM)" filter="url(#fogM)" opacity="0.8"/>')
        elif kind == "book":
            d += linear("paperB", [(0, "#0f1118", 1), (1, "#0b0d12", 1)])
            b.append(f'<rect width="{w}" height="{h}" fill="url(#paperB)"/>')
            b.append(f'<rect width="{w}" height="{h}" fill="{BRUISE}" filter="url(#wash)" opacity="0.18"/>')
            fib = rng(91)
            b.append('<path d="' + "".join(f"M{fib.uniform(0, w):.0f} {fib.uniform(0, h):.0f}l{fib.uniform(-30, 30):.0f} {fib.uniform(-4, 4):.0f}" for _ in range(500)) +
                     f'" stroke="{BONE}" stroke-width="1" opacity="0.025"/>')
        else:
            d += linear("panelB", [(0, "#181b24", 1), (1, "#13151c", 1)])
            b.append(f'<rect width="{w}" height="{h}" fill="url(#panelB)"/>')
            b.append(f'<rect width="{w}" height="{h}" fill="{BRUISE}" filter="url(#wash)" opacity="0.22"/>')
            b.append(f'<path d="M64 96 H1016 M64 1872 H1016" stroke="{HAIRLINE}" stroke-width="2" opacity="0.5"/>')
        b.append(vb)
        # no film grain here: the wash and fibres carry the texture, and the file stays small
        return w, h, d, "\n".join(b)
    return make


def dialog_frame():
    w, h = 920, 640
    d, b = panel_base(w, h)
    d = d.replace("#1b1f29", "#272c3b").replace("#13161d", "#1d212c")
    d += ('<filter id="dsh" x="-5%" y="-5%" width="110%" height="115%"><feGaussianBlur in="SourceAlpha" stdDeviation="6"/>'
          '<feOffset dy="6"/><feComponentTransfer><feFuncA type="linear" slope="0.7"/></feComponentTransfer>'
          '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>')
    b[0] = f'<g filter="url(#dsh)"><rect x="14" y="10" width="{w - 28}" height="{h - 30}" rx="24" fill="url(#pf)"/></g>'
    b[1] = b[1].replace('x="2" y="2"', 'x="14" y="10"')
    b[2] = f'<rect x="14" y="10" width="{w - 28}" height="{h - 30}" rx="24" fill="none" stroke="{HAIRLINE}" stroke-width="2"/>'
    d = d.replace(f'<rect x="2" y="2" width="{w - 4}" height="{h - 4}" rx="24"/>', f'<rect x="14" y="10" width="{w - 28}" height="{h - 30}" rx="24"/>')
    b.append(f'<rect x="30" y="26" width="{w - 60}" height="{h - 62}" rx="16" fill="none" stroke="{MUTED}" stroke-width="1.2" opacity="0.25"/>')
    for cx, cy, sx, sy in [(44, 40, 1, 1), (w - 44, 40, -1, 1), (44, h - 50, 1, -1), (w - 44, h - 50, -1, -1)]:
        b.append(f'<path d="M{cx} {cy + sy * 36} V{cy} H{cx + sx * 36} M{cx + sx * 8} {cy + sy * 8} l{sx * 8} {sy * 8}" stroke="{LINK}" stroke-width="2" fill="none" opacity="0.5"/>')
    return w, h, d, "\n".join(b)


def blood_splat():
    w = h = 600
    r = rng(1313)
    d = (ink_filter("splatInk", 22, 0.025, 6) + ink_filter("splatFine", 6, 0.08, 2) + blur_filter("splatB", 10) +
         radial("splatF", [(0, "#4a0a06", 1), (0.55, "#6e140d", 1), (1, BLOOD, 1)]))
    body = []
    # the heart of the splat: overlapping lobes around a slightly off-centre point
    for _ in range(14):
        body.append(f'<circle cx="{300 + r.gauss(0, 38):.0f}" cy="{300 + r.gauss(0, 34):.0f}" r="{r.uniform(40, 88):.0f}" fill="{BLOOD}"/>')
    # uneven arms thrown out by the impact, heavier to the lower right
    for _ in range(11):
        a = r.uniform(0, 2 * math.pi)
        bias = 1.0 + 0.35 * math.cos(a - 0.8)
        ln = r.uniform(140, 250) * bias
        ln = min(ln, 250)
        wd = r.uniform(14, 36)
        x1, y1 = 300 + math.cos(a) * ln, 300 + math.sin(a) * ln
        nx, ny = -math.sin(a) * wd, math.cos(a) * wd
        body.append(f'<path d="M{300 + nx:.0f} {300 + ny:.0f} L{x1 + nx * 0.25:.0f} {y1 + ny * 0.25:.0f} L{x1 - nx * 0.25:.0f} {y1 - ny * 0.25:.0f} L{300 - nx:.0f} {300 - ny:.0f} Z" fill="{BLOOD}"/>')
        body.append(f'<circle cx="{x1:.0f}" cy="{y1:.0f}" r="{wd * 0.5:.0f}" fill="{BLOOD}"/>')
        for k in range(r.randint(0, 3)):
            t = ln + 18 + k * r.uniform(12, 22)
            if t < 285:
                body.append(f'<circle cx="{300 + math.cos(a) * t:.0f}" cy="{300 + math.sin(a) * t:.0f}" r="{max(2, wd * 0.3 - k * 3):.0f}" fill="{BLOOD}"/>')
    drops = []
    for _ in range(34):
        a = r.uniform(0, 2 * math.pi)
        ln = r.uniform(170, 280)
        drops.append(f'<circle cx="{300 + math.cos(a) * ln:.0f}" cy="{300 + math.sin(a) * ln:.0f}" r="{r.uniform(2, 9):.0f}" fill="{BLOOD}"/>')
    b = (f'<g filter="url(#splatInk)">{"".join(body)}</g>'
         f'<g filter="url(#splatFine)">{"".join(drops)}</g>'
         f'<g filter="url(#splatB)" opacity="0.5"><ellipse cx="296" cy="304" rx="70" ry="58" fill="url(#splatF)"/></g>')
    return w, h, d, b


def control_bar():
    w, h = 1080, 150
    d = (linear("cbF", [(0, "#1d212c", 1), (1, SURFACE, 1)]) + linear("cbS", [(0, "#000", 0.6), (1, "#000", 0)]) +
         canvas_filter("cbW", w, h, '<feTurbulence type="fractalNoise" baseFrequency="0.004 0.03" numOctaves="3" seed="5"/>'
                       f'<feColorMatrix type="matrix" values="0 0 0 0 0.29 0 0 0 0 0.23 0 0 0 0 0.35 1.8 0 0 0 -0.8"/>'))
    b = [f'<rect width="{w}" height="136" fill="url(#cbF)"/>',
         f'<rect width="{w}" height="136" filter="url(#cbW)" opacity="0.5"/>',
         f'<rect y="136" width="{w}" height="14" fill="url(#cbS)"/>',
         f'<path d="M0 135 H{w}" stroke="{HAIRLINE}" stroke-width="2"/>',
         f'<path d="M270 30 V106 M540 30 V106 M810 30 V106" stroke="{HAIRLINE}" stroke-width="2" opacity="0.6"/>']
    return w, h, d, "\n".join(b)


# ------------------------------------------------------------ glyph icons (128)
def glyph(kind):
    def make():
        s = 128
        st = f'stroke="{BONE}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round" fill="none"'
        if kind == "menu":
            g = f'<path d="M28 40 H100 M28 64 H100 M28 88 H100" {st}/>'
        elif kind == "sheet":
            g = (f'<path d="M34 18 H82 L98 34 V110 H34 Z" {st}/><path d="M82 18 V34 H98" stroke="{BONE}" stroke-width="6" fill="none" stroke-linejoin="round"/>'
                 f'<circle cx="66" cy="54" r="11" fill="{BONE}"/><path d="M46 86 Q66 62 86 86 Z" fill="{BONE}"/>'
                 f'<path d="M48 98 H84" stroke="{BONE}" stroke-width="5" stroke-linecap="round"/>')
        elif kind == "book":
            g = (f'<path d="M64 38 C50 28 30 26 14 30 V98 C30 94 50 96 64 106 C78 96 98 94 114 98 V30 C98 26 78 28 64 38 Z" {st}/>'
                 f'<path d="M64 38 V104" stroke="{BONE}" stroke-width="6"/>'
                 f'<path d="M26 48 C36 46 46 48 54 52 M26 64 C36 62 46 64 54 68 M74 52 C82 48 92 46 102 48" stroke="{BONE}" stroke-width="3.5" stroke-linecap="round" fill="none" opacity="0.7"/>')
        elif kind == "help":
            g = (f'<circle cx="64" cy="64" r="48" {st}/>' +
                 text(64, 88, "?", 72, SERIF, "bold", BONE, "middle"))
        else:  # settings: a cog
            teeth = []
            for k in range(8):
                a = math.radians(k * 45)
                teeth.append(f'<rect x="56" y="14" width="16" height="22" rx="3" fill="{BONE}" transform="rotate({k * 45} 64 64)"/>')
            g = "".join(teeth) + (f'<circle cx="64" cy="64" r="34" fill="{BONE}"/><circle cx="64" cy="64" r="14" fill="#000" '
                                  f'opacity="1"/>')
            g = f'<mask id="cogM"><rect width="128" height="128" fill="#fff"/><circle cx="64" cy="64" r="14" fill="#000"/></mask><g mask="url(#cogM)">{g}</g>'
        return s, s, "", g
    return make


def switch(on):
    def make():
        w, h = 160, 80
        d = linear("swOn", [(0, "#5f7f4f", 1), (1, BILE, 1)], 0, 0, 1, 0) + radial("knob", [(0, "#fbf7ee", 1), (1, "#b9ad95", 1)], cx="40%", cy="35%")
        track = "url(#swOn)" if on else "#12141b"
        kx = 120 if on else 40
        b = [f'<rect x="4" y="8" width="152" height="64" rx="32" fill="{track}" stroke="{HAIRLINE}" stroke-width="2"/>',
             f'<rect x="8" y="12" width="144" height="10" rx="5" fill="#000" opacity="0.2"/>',
             f'<circle cx="{kx}" cy="42" r="27" fill="#000" opacity="0.4"/>',
             f'<circle cx="{kx}" cy="40" r="26" fill="url(#knob)"/>']
        if not on:
            b[3] = f'<circle cx="{kx}" cy="40" r="26" fill="{MUTED}"/>'
            b.append(f'<circle cx="118" cy="40" r="9" fill="none" stroke="{MUTED}" stroke-width="3" opacity="0.5"/>')
        else:
            b.append(f'<path d="M34 40 H50" stroke="{INK}" stroke-width="4" stroke-linecap="round" opacity="0.6"/>')
        return w, h, d, "\n".join(b)
    return make


def arrow(direction):
    def make():
        s = 96
        d = linear("arF", [(0, "#2c3244", 1), (1, "#1a1e2a", 1)])
        pts = "56 28 36 48 56 68" if direction == "left" else "40 28 60 48 40 68"
        b = [f'<circle cx="48" cy="48" r="44" fill="url(#arF)" stroke="{HAIRLINE}" stroke-width="2"/>',
             f'<polyline points="{pts}" fill="none" stroke="{BONE}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>']
        return s, s, d, "\n".join(b)
    return make


def slider(part):
    def make():
        if part == "track":
            return 600, 24, "", (f'<rect x="1" y="4" width="598" height="16" rx="8" fill="#0b0d12" stroke="{HAIRLINE}" stroke-width="2"/>'
                                 f'<rect x="4" y="6" width="592" height="4" rx="2" fill="#000" opacity="0.5"/>')
        if part == "fill":
            d = linear("slF", [(0, BRUISE, 1), (1, LINK, 1)], 0, 0, 1, 0)
            return 600, 24, d, (f'<rect x="1" y="4" width="598" height="16" rx="8" fill="url(#slF)"/>'
                                f'<rect x="8" y="7" width="584" height="4" rx="2" fill="{BONE}" opacity="0.25"/>')
        if part == "handle":
            d = radial("slH", [(0, "#fbf7ee", 1), (1, "#b9ad95", 1)], cx="40%", cy="35%")
            return 64, 64, d, (f'<circle cx="32" cy="34" r="26" fill="#000" opacity="0.45"/>'
                               f'<circle cx="32" cy="32" r="25" fill="url(#slH)" stroke="{INK}" stroke-width="2"/>'
                               f'<circle cx="32" cy="32" r="8" fill="{BRUISE}"/>')
        return 8, 64, "", f'<rect x="0" y="0" width="8" height="64" rx="4" fill="{MUTED}" opacity="0.8"/>'
    return make


def gallery_frame(locked):
    def make():
        w, h = 320, 240
        d = (linear("gfB", [(0, LINK, 1), (0.5, "#7d735f", 1), (1, LINK, 1)], 0, 0, 1, 1) +
             fog_filter("veil", w, h, 0.012, 0.02, 3, gain=2.0, bias=-0.5) +
             f'<mask id="gfM"><rect width="{w}" height="{h}" rx="12" fill="#fff"/><rect x="14" y="14" width="{w - 28}" height="{h - 28}" rx="6" fill="#000"/></mask>')
        b = []
        if locked:
            b.append(f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="10" fill="#0d0f14"/>')
            b.append(f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="10" fill="{BRUISE}" filter="url(#veil)" opacity="0.7"/>')
            b.append(f'<g transform="translate(160 124)"><path d="M-22 -10 V-28 A22 22 0 0 1 22 -28 V-10" fill="none" stroke="{MUTED}" stroke-width="9"/>'
                     f'<rect x="-34" y="-12" width="68" height="54" rx="8" fill="{MUTED}"/>'
                     f'<circle cx="0" cy="10" r="7" fill="{INK}"/><rect x="-3" y="12" width="6" height="16" fill="{INK}"/></g>')
        b.append(f'<g mask="url(#gfM)"><rect width="{w}" height="{h}" rx="12" fill="{RAISED}"/>'
                 f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="10" fill="none" stroke="url(#gfB)" stroke-width="{2 if locked else 3}" opacity="{0.35 if locked else 0.85}"/>'
                 f'<rect x="12" y="12" width="{w - 24}" height="{h - 24}" rx="7" fill="none" stroke="#000" stroke-width="3"/></g>')
        if not locked:
            for cx, cy in [(8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)]:
                b.append(f'<path d="M{cx} {cy - 6} L{cx + 6} {cy} L{cx} {cy + 6} L{cx - 6} {cy} Z" fill="{LINK}"/>')
        return w, h, d, "\n".join(b)
    return make


def share(kind):
    def make():
        s = 128
        d = linear("shF", [(0, "#2c3244", 1), (1, "#1a1e2a", 1)])
        b = [f'<circle cx="64" cy="64" r="60" fill="url(#shF)" stroke="{HAIRLINE}" stroke-width="2"/>']
        st = f'stroke="{BONE}" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" fill="none"'
        if kind == "twitter":   # a short post: a speech balloon with a quill stroke
            b.append(f'<path d="M30 40 Q30 32 38 32 H90 Q98 32 98 40 V74 Q98 82 90 82 H58 L42 96 V82 H38 Q30 82 30 74 Z" {st}/>'
                     f'<path d="M44 66 C56 62 66 52 82 44" {st}/><path d="M46 54 H62" stroke="{BONE}" stroke-width="5" stroke-linecap="round"/>')
        elif kind == "facebook":  # share to a page: a page with an arrow leaving it
            b.append(f'<path d="M36 30 H70 L82 42 V98 H36 Z" {st}/><path d="M46 56 H64 M46 70 H60 M46 84 H64" stroke="{BONE}" stroke-width="4" stroke-linecap="round"/>'
                     f'<path d="M66 74 C76 60 86 54 100 54 M90 44 L100 54 L90 64" {st}/>')
        else:                     # generic share: three joined points
            b.append(f'<path d="M84 40 L44 64 L84 88" {st}/>'
                     f'<circle cx="86" cy="38" r="12" fill="{BONE}"/><circle cx="42" cy="64" r="12" fill="{BONE}"/><circle cx="86" cy="90" r="12" fill="{BONE}"/>')
        return s, s, d, "\n".join(b)
    return make


def card():
    s = 256
    b = (f'<rect x="1" y="1" width="254" height="254" rx="24" fill="{SURFACE}"/>'
         f'<rect x="1" y="1" width="254" height="254" rx="24" fill="none" stroke="#262a36" stroke-width="2"/>'
         f'<path d="M24 3 H232" stroke="{BONE}" stroke-width="1.5" opacity="0.06"/>')
    return s, s, "", b


def focus_ring():
    """The keyboard focus: a 4-pixel ring in white (the game tints it) whose outer corner follows
    a 12-unit control corner 6 units outside it; drawn in nine parts with 24-pixel corners."""
    s = 64
    b = '<rect x="2" y="2" width="60" height="60" rx="20" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
    return s, s, "", b


def button():
    """The raised surface of buttons: 12-pixel corners and a hairline border 8% lighter, drawn
    by the game in nine parts so the corners keep their size."""
    s = 96
    b = (f'<rect x="1" y="1" width="94" height="94" rx="12" fill="{RAISED}"/>'
         f'<rect x="1" y="1" width="94" height="94" rx="12" fill="none" stroke="#353a48" stroke-width="2"/>'
         f'<path d="M12 3 H84" stroke="{BONE}" stroke-width="1.5" opacity="0.08"/>')
    return s, s, "", b


def button_danger():
    """The button of an action that destroys progress: the same shape in accent blood, its
    hairline the blood lightened by 8%."""
    s = 96
    b = (f'<rect x="1" y="1" width="94" height="94" rx="12" fill="{BLOOD}"/>'
         f'<rect x="1" y="1" width="94" height="94" rx="12" fill="none" stroke="#a0352c" stroke-width="2"/>'
         f'<path d="M12 3 H84" stroke="{BONE}" stroke-width="1.5" opacity="0.12"/>')
    return s, s, "", b


# ------------------------------------------------------------ app icon
def app_icon():
    s = 512
    d = (linear("icBg", [(0, "#1a1626", 1), (0.6, INK, 1), (1, "#07080b", 1)]) +
         radial("icLamp", [(0, "#ffffff", 1), (0.15, "#e6f0c8", 0.85), (0.5, BILE, 0.3), (1, BILE, 0)]) +
         linear("icBeamL", [(0, "#e6f0c8", 0), (1, "#e6f0c8", 0.55)], 0, 0, 1, 0) +
         linear("icBeamR", [(0, "#e6f0c8", 0.55), (1, "#e6f0c8", 0)], 0, 0, 1, 0) +
         linear("icFog", [(0, "#b9b2c6", 0), (1, "#b9b2c6", 0.5)]) +
         blur_filter("icB", 10))
    b = [f'<rect width="{s}" height="{s}" rx="96" fill="url(#icBg)"/>',
         '<path d="M256 170 L20 120 L20 230 Z" fill="url(#icBeamL)" opacity="0.8" filter="url(#icB)"/>',
         '<path d="M256 170 L492 120 L492 230 Z" fill="url(#icBeamR)" opacity="0.8" filter="url(#icB)"/>',
         f'<path d="M0 420 C120 380 200 372 256 372 C312 372 392 380 512 420 V416 A96 96 0 0 1 416 512 H96 A96 96 0 0 1 0 416 Z" fill="#06070a"/>',
         f'<path d="M206 392 L222 214 H290 L306 392 Z" fill="#06070a"/>',
         f'<path d="M212 330 H300 L296 300 H216 Z" fill="{BLOOD}"/>',
         f'<path d="M198 214 H314 V226 H198 Z M206 134 H306 L256 92 Z" fill="#06070a"/>',
         f'<rect x="214" y="134" width="84" height="80" fill="#0b0c10"/>',
         '<circle cx="256" cy="174" r="120" fill="url(#icLamp)" opacity="0.8"/>',
         # the lamp is an eye
         f'<path d="M206 174 Q256 132 306 174 Q256 216 206 174 Z" fill="{BONE}"/>',
         f'<circle cx="256" cy="174" r="22" fill="{BILE}"/><circle cx="256" cy="174" r="10" fill="{INK}"/>',
         f'<circle cx="262" cy="168" r="4" fill="#fff"/>',
         f'<path d="M0 380 H512 V440 H0 Z" fill="url(#icFog)" opacity="0.5"/>']
    return s, s, d, "\n".join(b)
