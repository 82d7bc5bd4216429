"""Item icons, dice faces and the dice toggle."""
from .common import *  # noqa: F401,F403

OUT = "#050507"


def item_defs():
    return (linear("steel", [(0, "#6a7080", 1), (0.45, "#2e323e", 1), (1, "#12141a", 1)]) +
            linear("steelH", [(0, "#c9ccd6", 1), (1, "#5a5f6e", 1)]) +
            linear("wood", [(0, "#6a3a26", 1), (1, "#2a140c", 1)], 0, 0, 1, 1) +
            linear("brassI", [(0, "#f0dc9c", 1), (0.5, "#b08c44", 1), (1, "#5a4420", 1)], 0, 0, 1, 0) +
            linear("copper", [(0, "#d08a5a", 1), (1, "#6a2e14", 1)], 0, 0, 1, 0) +
            linear("leatherJ", [(0, "#5a4670", 1), (1, "#241a30", 1)], 0, 0, 1, 1) +
            radial("flameG", [(0, "#fffbe8", 1), (0.4, "#f2d690", 1), (0.8, "#c4702a", 0.9), (1, "#c4702a", 0)], cy="65%") +
            radial("glowI", [(0, BONE, 0.25), (1, BONE, 0)]) +
            ink_filter("inkI", 2, 0.08, 5) +
            '<filter id="drop" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="4"/><feOffset dx="0" dy="5"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="0.6"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>\n')


def _icon(body):
    return 256, 256, item_defs(), f'<g filter="url(#drop)"><g filter="url(#inkI)">{body}</g></g>'


def item_gun():
    b = (f'<g stroke="{OUT}" stroke-width="5" stroke-linejoin="round">'
         # barrel and rib
         f'<path d="M96 88 H236 V110 H96 Z" fill="url(#steel)"/>'
         f'<path d="M226 80 H236 V88 H226 Z" fill="url(#steel)"/>'
         f'<path d="M96 110 H196 V122 H96 Z" fill="url(#steel)"/>'
         # frame, cylinder, hammer
         f'<path d="M58 80 L98 80 L106 86 V138 L70 146 L52 120 Z" fill="url(#steel)"/>'
         f'<rect x="84" y="86" width="56" height="46" rx="10" fill="url(#steelH)"/>'
         f'<path d="M52 80 L36 62 L46 56 L66 78 Z" fill="url(#steel)"/>'
         # trigger guard and trigger
         f'<path d="M82 138 C82 168 118 170 122 140" fill="none"/>'
         f'<path d="M96 138 C98 150 104 154 108 150" fill="none" stroke-width="4"/>'
         # grip
         f'<path d="M54 118 L84 140 C70 170 56 200 50 222 C40 230 22 226 18 214 C22 180 34 148 54 118 Z" fill="url(#wood)"/>'
         f'</g>'
         f'<path d="M90 98 H136 M90 110 H136 M90 122 H136" stroke="{OUT}" stroke-width="3"/>'
         f'<path d="M104 94 H230" stroke="{BONE}" stroke-width="3" opacity="0.55"/>'
         f'<circle cx="42" cy="200" r="4" fill="url(#brassI)"/><circle cx="56" cy="160" r="4" fill="url(#brassI)"/>'
         f'<path d="M44 150 L34 196 M52 146 L40 200" stroke="#000" stroke-width="2" opacity="0.4"/>')
    return _icon(b)


def item_bullets():
    out = []
    for i, (x, y, a) in enumerate([(70, 70, -12), (128, 56, 0), (186, 70, 12)]):
        out.append(f'<g transform="rotate({a} {x} 200)" stroke="{OUT}" stroke-width="5" stroke-linejoin="round">'
                   f'<path d="M{x - 22} 110 C{x - 22} {y - 10} {x - 8} {y - 30} {x} {y - 34} C{x + 8} {y - 30} {x + 22} {y - 10} {x + 22} 110 Z" fill="url(#copper)"/>'
                   f'<rect x="{x - 24}" y="108" width="48" height="100" fill="url(#brassI)"/>'
                   f'<rect x="{x - 28}" y="204" width="56" height="14" rx="3" fill="url(#brassI)"/>'
                   f'</g>'
                   f'<path transform="rotate({a} {x} 200)" d="M{x - 12} 116 V196 M{x - 10} {y - 4} C{x - 8} {y - 18} {x - 4} {y - 24} {x} {y - 26}" stroke="{BONE}" stroke-width="3" opacity="0.6" fill="none"/>')
    return _icon("".join(out))


def item_journal():
    b = (f'<g stroke="{OUT}" stroke-width="5" stroke-linejoin="round">'
         f'<path d="M58 40 H196 Q214 40 214 58 V206 Q214 222 198 222 H58 Z" fill="#cfc3a6"/>'
         f'<path d="M50 34 H190 Q206 34 206 50 V204 Q206 218 190 218 H50 Z" fill="url(#leatherJ)"/>'
         f'<path d="M50 34 V218" stroke-width="7"/>'
         f'<path d="M160 30 V100 L172 90 L184 100 V30" fill="{BLOOD}" stroke-width="3"/>'
         f'<path d="M196 110 H226 Q234 110 234 118 V142 Q234 150 226 150 H196" fill="#3a2d48"/>'
         f'<circle cx="222" cy="130" r="7" fill="url(#brassI)" stroke-width="3"/>'
         f'</g>'
         f'<path d="M208 56 V206 M212 62 V204" stroke="#8a806a" stroke-width="1.5"/>'
         f'<path d="M64 46 H184 Q196 46 196 58 V198 Q196 208 184 208 H64 Z" fill="none" stroke="{LINK}" stroke-width="2" opacity="0.45"/>'
         # the sign on the cover: an eye with beams
         f'<path d="M92 128 Q128 96 164 128 Q128 160 92 128 Z" fill="none" stroke="{LINK}" stroke-width="4"/>'
         f'<circle cx="128" cy="128" r="11" fill="{BILE}"/><circle cx="128" cy="128" r="4" fill="{OUT}"/>'
         f'<path d="M128 84 V98 M128 158 V172 M84 128 H96 M160 128 H172" stroke="{LINK}" stroke-width="3"/>')
    return _icon(b)


def item_knife():
    b = (f'<g transform="rotate(-40 128 128)" stroke="{OUT}" stroke-width="5" stroke-linejoin="round">'
         f'<path d="M112 108 H218 C236 108 246 114 250 124 C238 136 224 142 206 144 H112 Z" fill="url(#steelH)"/>'
         f'<path d="M92 98 H114 V154 H92 Z" fill="url(#brassI)"/>'
         f'<path d="M14 110 Q10 128 14 146 H94 V110 Z" fill="url(#wood)"/>'
         f'</g>'
         f'<g transform="rotate(-40 128 128)">'
         f'<path d="M118 114 H216 C230 114 238 118 242 124" stroke="{BONE}" stroke-width="3" fill="none" opacity="0.8"/>'
         f'<path d="M118 132 H200" stroke="#5a5f6e" stroke-width="2"/>'
         f'<circle cx="36" cy="128" r="4" fill="url(#brassI)"/><circle cx="68" cy="128" r="4" fill="url(#brassI)"/>'
         f'<path d="M230 126 C236 132 240 140 238 150 C234 144 228 140 226 134 Z" fill="{BLOOD}"/>'
         f'</g>')
    return _icon(b)


def item_lighter():
    b = ('<circle cx="128" cy="80" r="70" fill="url(#glowI)"/>'
         f'<g stroke="{OUT}" stroke-width="5" stroke-linejoin="round">'
         f'<rect x="78" y="124" width="100" height="112" rx="12" fill="url(#steel)"/>'
         f'<path d="M78 124 H178" />'
         f'<path d="M78 124 L62 72 Q60 62 70 62 L104 62 L112 124 Z" fill="url(#steel)"/>'
         f'<rect x="110" y="92" width="50" height="34" rx="4" fill="#3a3f4e"/>'
         f'<rect x="148" y="100" width="26" height="26" rx="13" fill="url(#steelH)" stroke-width="4"/>'
         f'</g>'
         f'<path d="M120 98 H152 M120 106 H152 M120 114 H152" stroke="{OUT}" stroke-width="2"/>'
         f'<path d="M86 134 V226" stroke="{BONE}" stroke-width="4" opacity="0.45"/>'
         f'<path d="M134 92 C112 70 118 46 134 20 C138 40 156 50 150 74 C148 84 142 90 134 92 Z" fill="url(#flameG)"/>'
         f'<path d="M134 90 C126 80 128 66 134 56 C140 68 142 80 134 90 Z" fill="{BILE}" opacity="0.7"/>')
    return _icon(b)


# ------------------------------------------------------------------ dice
PIPS = {1: [(1, 1)], 2: [(0, 0), (2, 2)], 3: [(0, 0), (1, 1), (2, 2)],
        4: [(0, 0), (2, 0), (0, 2), (2, 2)], 5: [(0, 0), (2, 0), (1, 1), (0, 2), (2, 2)],
        6: [(0, 0), (2, 0), (0, 1), (2, 1), (0, 2), (2, 2)]}


def die(n):
    def make():
        d = (radial("dieFace", [(0, "#f3eee2", 1), (0.7, BONE, 1), (1, "#bfb5a0", 1)], cx="40%", cy="35%", r="75%") +
             radial("pip", [(0, "#000", 1), (0.7, "#1a1212", 1), (1, "#3a2e2a", 1)], cx="45%", cy="40%") +
             f'<clipPath id="dieClip"><rect x="16" y="16" width="224" height="224" rx="40"/></clipPath>'
             + canvas_filter("wear", 256, 256,
                             f'<feTurbulence type="fractalNoise" baseFrequency="0.035" numOctaves="4" seed="{30 + n}"/>'
                             '<feColorMatrix type="matrix" values="0 0 0 0 0.42 0 0 0 0 0.36 0 0 0 0 0.28 2.2 0 0 0 -1.25"/>')
             + canvas_filter("speck", 256, 256,
                             f'<feTurbulence type="fractalNoise" baseFrequency="0.6" numOctaves="2" seed="{50 + n}"/>'
                             '<feColorMatrix type="matrix" values="0 0 0 0 0.3 0 0 0 0 0.25 0 0 0 0 0.2 6 0 0 0 -3.6"/>')
             + '<filter id="dieShadow" x="-20%" y="-20%" width="140%" height="140%">'
               '<feGaussianBlur in="SourceAlpha" stdDeviation="5"/><feOffset dy="5"/>'
               '<feComponentTransfer><feFuncA type="linear" slope="0.55"/></feComponentTransfer>'
               '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>\n')
        pos = {0: 68, 1: 128, 2: 188}
        pips = "".join(
            f'<circle cx="{pos[i]}" cy="{pos[j] + 2}" r="21" fill="{BONE}" opacity="0.9"/>'
            f'<circle cx="{pos[i]}" cy="{pos[j]}" r="20" fill="url(#pip)"/>'
            for i, j in PIPS[n])
        if n == 1:
            pips = (f'<circle cx="128" cy="130" r="29" fill="{BONE}" opacity="0.9"/>'
                    f'<circle cx="128" cy="128" r="28" fill="{BLOOD}"/>'
                    f'<circle cx="128" cy="128" r="28" fill="url(#pip)" opacity="0.45"/>')
        body = (f'<g filter="url(#dieShadow)"><rect x="16" y="16" width="224" height="224" rx="40" fill="url(#dieFace)"/></g>'
                f'<g clip-path="url(#dieClip)"><rect width="256" height="256" filter="url(#wear)" opacity="0.3"/>'
                f'<rect width="256" height="256" filter="url(#speck)" opacity="0.6"/></g>'
                f'<rect x="18" y="18" width="220" height="220" rx="38" fill="none" stroke="#fff" stroke-width="3" opacity="0.5"/>'
                f'<rect x="16" y="16" width="224" height="224" rx="40" fill="none" stroke="#8a806a" stroke-width="2"/>'
                + pips)
        return 256, 256, d, body
    return make


def die_glyph(cx, cy, size, angle=0, pips=5, colour=BONE, pip=INK):
    h = size / 2
    p = size * 0.27
    spots = {5: [(-p, -p), (p, -p), (0, 0), (-p, p), (p, p)], 3: [(-p, -p), (0, 0), (p, p)]}[pips]
    dots = "".join(f'<circle cx="{cx + x:.1f}" cy="{cy + y:.1f}" r="{size * 0.09:.1f}" fill="{pip}"/>' for x, y in spots)
    return (f'<g transform="rotate({angle} {cx} {cy})"><rect x="{cx - h}" y="{cy - h}" width="{size}" '
            f'height="{size}" rx="{size * 0.2:.1f}" fill="{colour}"/>{dots}</g>')


def button_defs(w, h, rx):
    return (linear("btnFace", [(0, "#2c3244", 1), (0.5, RAISED, 1), (1, "#1a1e2a", 1)]) +
            linear("btnHover", [(0, "#5a4670", 1), (0.5, BRUISE, 1), (1, "#2e2238", 1)]) +
            radial("btnGlow", [(0, BILE, 0.55), (1, BILE, 0)]) +
            radial("btnBlood", [(0, "#c0392b", 0.6), (1, BLOOD, 0)]) +
            canvas_filter("btnWash", w, h,
                          '<feTurbulence type="fractalNoise" baseFrequency="0.02 0.06" numOctaves="3" seed="9"/>'
                          '<feColorMatrix type="matrix" values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1.6 0 0 0 -0.7"/>') +
            f'<clipPath id="btnClip"><rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="{rx}"/></clipPath>'
            '<filter id="btnShadow" x="-10%" y="-20%" width="120%" height="150%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="3"/><feOffset dy="3"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="0.6"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>\n')


def dice_button(word=None, variant="normal"):
    def make():
        w, h, rx = 360, 140, 30
        d = button_defs(w, h, rx)
        face = "url(#btnHover)" if variant != "normal" else "url(#btnFace)"
        b = [f'<g filter="url(#btnShadow)"><rect x="4" y="4" width="{w - 8}" height="{h - 12}" rx="{rx}" fill="{face}"/></g>',
             f'<g clip-path="url(#btnClip)"><rect width="{w}" height="{h}" filter="url(#btnWash)" opacity="0.35"/></g>',
             f'<rect x="5" y="5" width="{w - 10}" height="{h - 14}" rx="{rx - 1}" fill="none" stroke="{HAIRLINE if variant == "normal" else "#7a6690"}" stroke-width="2"/>',
             f'<path d="M{rx} 7 H{w - rx}" stroke="{BONE}" stroke-width="1.5" opacity="0.18"/>']
        if variant == "normal":
            b.append(die_glyph(74, 64, 56, -12))
            b.append(text(w / 2 + 36, 82, word, 50 if len(word) < 6 else 44, SERIF, "bold", BONE, "middle"))
        elif variant == "hover":
            b.append(f'<g clip-path="url(#btnClip)"><ellipse cx="{w / 2}" cy="64" rx="170" ry="70" fill="url(#btnGlow)"/></g>')
            for k, (dx, ang) in enumerate([(-70, -24), (0, 10), (70, 38)]):
                b.append(die_glyph(w / 2 + dx, 64, 50, ang, 5 if k != 1 else 3))
            b.append(f'<path d="M96 30 A90 40 0 0 1 264 30 M96 98 A90 40 0 0 0 264 98" stroke="{BONE}" stroke-width="3" fill="none" opacity="0.35" stroke-dasharray="12 10"/>')
        else:
            b.append(f'<g clip-path="url(#btnClip)"><ellipse cx="{w / 2}" cy="64" rx="170" ry="70" fill="url(#btnBlood)"/></g>')
            b.append(f'<circle cx="{w / 2}" cy="64" r="40" fill="none" stroke="{BONE}" stroke-width="3" opacity="0.4" stroke-dasharray="40 22"/>')
            b.append(die_glyph(w / 2, 64, 52, 45))
            for dx in (-110, -86, 86, 110):
                b.append(f'<circle cx="{w / 2 + dx}" cy="64" r="{7 if abs(dx) < 100 else 5}" fill="{BONE}" opacity="{0.8 if abs(dx) < 100 else 0.45}"/>')
        return w, h, d, "\n".join(b)
    return make
