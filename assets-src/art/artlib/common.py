"""Shared palette, filters and helpers for the Gloamreach picture sources.

Every picture is plain SVG 1.1 with filter primitives that rsvg-convert renders
(feTurbulence, feDisplacementMap, feGaussianBlur, feColorMatrix, feComposite).
All randomness is seeded, so the written SVG files are the same on every run.
"""
import random

INK = "#0D0F14"
SURFACE = "#171A22"
RAISED = "#222735"
HAIRLINE = "#363B4A"      # the raised surface lightened by about 8 %
BONE = "#E8E1D3"
MUTED = "#A89F8E"
LINK = "#D9C8A0"
BLOOD = "#8C1C13"
BILE = "#7FA36B"
BRUISE = "#4B3A5A"
DEEP = "#06070A"          # silhouettes

SERIF = "PT Serif"
SANS = "PT Sans"


def rng(seed):
    return random.Random(seed)


def svg(w, h, body, defs=""):
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" '
            f'xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>\n{defs}\n</defs>\n{body}\n</svg>\n')


def canvas_filter(fid, w, h, inner):
    return (f'<filter id="{fid}" filterUnits="userSpaceOnUse" x="0" y="0" '
            f'width="{w}" height="{h}" color-interpolation-filters="sRGB">'
            f'{inner}</filter>\n')


def grain_defs(w, h, seed=7, freq=0.9):
    """Two noise filters: light specks and dark specks (film grain)."""
    light = (f'<feTurbulence type="fractalNoise" baseFrequency="{freq}" numOctaves="2" '
             f'seed="{seed}" stitchTiles="stitch"/>'
             f'<feColorMatrix type="matrix" values="0 0 0 0 0.91 0 0 0 0 0.88 0 0 0 0 0.83 '
             f'5 0 0 0 -2.9"/>')
    dark = (f'<feTurbulence type="fractalNoise" baseFrequency="{freq}" numOctaves="2" '
            f'seed="{seed + 11}" stitchTiles="stitch"/>'
            f'<feColorMatrix type="matrix" values="0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 '
            f'5 0 0 0 -2.6"/>')
    return canvas_filter("grainL", w, h, light) + canvas_filter("grainD", w, h, dark)


def grain(w, h, amount=0.35):
    return (f'<rect width="{w}" height="{h}" filter="url(#grainL)" opacity="{amount * 0.6:.3f}"/>'
            f'<rect width="{w}" height="{h}" filter="url(#grainD)" opacity="{amount:.3f}"/>')


def fog_filter(fid, w, h, fx, fy, seed, octaves=4, gain=2.4, bias=-1.0):
    """Turbulent alpha that keeps the colour and opacity of the element it is put on."""
    inner = (f'<feTurbulence type="fractalNoise" baseFrequency="{fx} {fy}" '
             f'numOctaves="{octaves}" seed="{seed}" result="t"/>'
             f'<feColorMatrix in="t" type="matrix" values="0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 '
             f'{gain} 0 0 0 {bias}" result="a"/>'
             f'<feComposite in="SourceGraphic" in2="a" operator="in"/>')
    return canvas_filter(fid, w, h, inner)


def ink_filter(fid, scale=5, freq=0.035, seed=3, blur=0):
    """Rough, bled edges for silhouettes and brush shapes."""
    b = f'<feGaussianBlur stdDeviation="{blur}"/>' if blur else ''
    return (f'<filter id="{fid}" x="-10%" y="-10%" width="120%" height="120%">'
            f'<feTurbulence type="turbulence" baseFrequency="{freq}" numOctaves="2" '
            f'seed="{seed}" result="t"/>'
            f'<feDisplacementMap in="SourceGraphic" in2="t" scale="{scale}" '
            f'xChannelSelector="R" yChannelSelector="G"/>{b}</filter>\n')


def blur_filter(fid, sd, pad=50):
    return (f'<filter id="{fid}" x="-{pad}%" y="-{pad}%" width="{100 + 2 * pad}%" '
            f'height="{100 + 2 * pad}%"><feGaussianBlur stdDeviation="{sd}"/></filter>\n')


def radial(gid, stops, cx="50%", cy="50%", r="50%", fx=None, fy=None, units=None):
    extra = ""
    if fx is not None:
        extra += f' fx="{fx}" fy="{fy}"'
    if units:
        extra += f' gradientUnits="{units}"'
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{extra}>{s}</radialGradient>\n'


def linear(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    u = f' gradientUnits="{units}"' if units else ''
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}"{u}>'
            f'{s}</linearGradient>\n')


def vignette(w, h, strength=0.75, gid="vig"):
    d = radial(gid, [(0, "#000", 0), (0.55, "#000", 0), (1, "#000", strength)],
               r="75%")
    return d, f'<rect width="{w}" height="{h}" fill="url(#{gid})"/>'


def rain(w, h, seed, n=160, alpha=0.10, slant=0.12, colour=BONE):
    r = rng(seed)
    out = []
    for _ in range(n):
        x = r.uniform(-40, w)
        y = r.uniform(-40, h)
        ln = r.uniform(18, 46)
        out.append(f'M{x:.1f} {y:.1f}l{ln * slant:.1f} {ln:.1f}')
    return (f'<path d="{"".join(out)}" stroke="{colour}" stroke-width="1.1" '
            f'stroke-linecap="round" opacity="{alpha}"/>')


def limb(points, width, colour=DEEP, extra=""):
    """A limb drawn as a thick stroked polyline with round caps and joins."""
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in points)
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def curve_limb(d, width, colour=DEEP):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def rim(body, dx, dy, light, dark=DEEP, light_opacity=0.9):
    """Draw a silhouette group twice: the light copy peeks out on one side as a rim."""
    return (f'<g opacity="{light_opacity}">{body.replace("__C__", light)}</g>'
            f'<g transform="translate({dx} {dy})">{body.replace("__C__", dark)}</g>')


def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, family=SERIF, weight="normal", fill=BONE, anchor="start",
         style="normal", extra=""):
    return (f'<text x="{x}" y="{y}" font-family="{family}" font-size="{size}" '
            f'font-weight="{weight}" font-style="{style}" fill="{fill}" '
            f'text-anchor="{anchor}"{extra}>{esc(s)}</text>')
