"""The eight section and gallery pictures (1080 wide)."""
from .common import *  # noqa: F401,F403

W, H = 1080, 720


def base_defs(w=W, h=H, seed=1):
    return grain_defs(w, h, seed=seed) + ink_filter("ink", 5, 0.04, seed) + \
        ink_filter("inkS", 2.5, 0.09, seed + 1) + blur_filter("b2", 2) + \
        blur_filter("b6", 6) + blur_filter("b14", 14) + blur_filter("b30", 30) + \
        blur_filter("b60", 60, 80)


def cobbles(y0, y1, w, seed, colour="#1b1d27", vanish_x=540):
    """Rows of wet cobbles in perspective between y0 (far) and y1 (near)."""
    r = rng(seed)
    out = []
    y = y0
    row = 0
    while y < y1:
        t = (y - y0) / (y1 - y0)
        hgt = 4 + 26 * t * t + 3 * t
        cw = 10 + 70 * t
        x = -r.uniform(0, cw)
        while x < w:
            ww = cw * r.uniform(0.75, 1.15)
            shade = r.choice(["#181a23", "#1c1e29", "#15171f", "#20222d"])
            out.append(f'<rect x="{x + 1.5:.1f}" y="{y:.1f}" width="{ww - 3:.1f}" '
                       f'height="{hgt - 2:.1f}" rx="{min(ww, hgt) * 0.35:.1f}" fill="{shade}"/>')
            if r.random() < 0.35:
                out.append(f'<rect x="{x + ww * 0.2:.1f}" y="{y + 1:.1f}" width="{ww * 0.5:.1f}" '
                           f'height="{max(1, hgt * 0.18):.1f}" rx="1" fill="{BONE}" opacity="0.05"/>')
            x += ww
        y += hgt
        row += 1
    return "".join(out)


def windows_grid(x, y, cols, rows, ww, wh, gx, gy, seed, lit=0.2, lit_colour="#c9b97a"):
    r = rng(seed)
    out = []
    for i in range(cols):
        for j in range(rows):
            wx, wy = x + i * (ww + gx), y + j * (wh + gy)
            if r.random() < lit:
                out.append(f'<rect x="{wx}" y="{wy}" width="{ww}" height="{wh}" fill="{lit_colour}" opacity="{r.uniform(0.35, 0.8):.2f}"/>')
            else:
                out.append(f'<rect x="{wx}" y="{wy}" width="{ww}" height="{wh}" fill="#0a0b10"/>')
    return "".join(out)


# --------------------------------------------------------------------- 01
def doorway():
    d = base_defs(seed=11)
    d += linear("wall", [(0, "#1d1b28", 1), (1, "#0e0f15", 1)])
    d += linear("street", [(0, "#2a2838", 1), (0.6, "#1a1a25", 1), (1, "#0d0f14", 1)])
    d += radial("lampG", [(0, "#f1f0d8", 1), (0.08, "#cfe0b0", 0.9), (0.3, BILE, 0.35), (1, BILE, 0)])
    d += radial("pool", [(0, BILE, 0.45), (1, BILE, 0)])
    d += radial("crackG", [(0, "#cfe6b4", 0.9), (0.4, BILE, 0.45), (1, BILE, 0)])
    d += linear("spill", [(0, BILE, 0.42), (1, BILE, 0)], 0, 0, 1, 0.3)
    d += fog_filter("fogA", W, H, 0.0035, 0.012, 21, gain=2.6, bias=-0.95)
    d += fog_filter("fogB", W, H, 0.006, 0.02, 4, gain=2.2, bias=-0.9)
    d += linear("fogFill", [(0, BONE, 0), (0.5, "#b7b3c4", 0.12), (0.8, "#b7b3c4", 0.4), (1, "#b7b3c4", 0.3)])
    vd, vb = vignette(W, H, 0.8)
    d += vd
    r = rng(101)
    b = [f'<rect width="{W}" height="{H}" fill="{INK}"/>']
    # far street on the right: sky, receding houses in fog
    b.append(f'<rect x="700" y="0" width="380" height="720" fill="url(#street)"/>')
    far = []
    for i, (x, top, wd) in enumerate([(760, 300, 90), (840, 330, 70), (900, 350, 60), (950, 365, 50),
                                      (990, 372, 40), (1020, 380, 60)]):
        shade = ["#1c1b27", "#222130", "#282737", "#2e2d3d", "#333243", "#373646"][i]
        far.append(f'<path d="M{x} 620 L{x} {top} L{x + wd / 2} {top - 40 + i * 4} L{x + wd} {top} L{x + wd} 620 Z" fill="{shade}"/>')
        far.append(windows_grid(x + 10, top + 20, 2, 4, 8, 14, wd / 2 - 14, 22, 300 + i, lit=0.15, lit_colour="#a9b88e"))
    b.append("".join(far))
    b.append(f'<rect x="700" y="250" width="380" height="420" fill="url(#fogFill)" filter="url(#fogB)" opacity="0.8"/>')
    # the facade of the house on the left
    b.append(f'<path d="M0 0 H770 V640 H0 Z" fill="url(#wall)"/>')
    courses = []
    for j in range(0, 640, 34):
        courses.append(f'M0 {j}H770')
        off = (j // 34) % 2 * 40
        for x in range(off, 770, 80):
            courses.append(f'M{x + r.randint(-4, 4)} {j}v34')
    b.append(f'<path d="{"".join(courses)}" stroke="#000" stroke-width="2" opacity="0.35" filter="url(#inkS)"/>')
    b.append(f'<rect x="770" y="0" width="14" height="640" fill="#0a0a0f"/>')
    # stone door surround with an arch
    b.append('<path d="M250 640 V260 A210 170 0 0 1 670 260 V640 Z" fill="#24212e" filter="url(#ink)"/>')
    b.append('<path d="M290 640 V275 A170 140 0 0 1 630 275 V640 Z" fill="#07070b"/>')
    # keystone and voussoir lines
    vous = []
    for k in range(9):
        import math
        a = math.pi * (k + 0.5) / 9
        cx, cy = 460, 275
        vous.append(f'M{cx - 170 * math.cos(a):.1f} {cy - 140 * math.sin(a):.1f}L{cx - 210 * math.cos(a):.1f} {cy - 175 * math.sin(a):.1f}')
    b.append(f'<path d="{"".join(vous)}" stroke="#0a0a10" stroke-width="3"/>')
    b.append('<path d="M440 88 L480 88 L488 140 L432 140 Z" fill="#2e2b3c"/>')
    b.append('<path d="M630 275 V640 H670 V260 Q668 230 660 210 Z" fill="#7FA36B" opacity="0.12"/>')
    # the door leaf, ajar, and the green light of the gap
    b.append('<path d="M470 628 L470 200 Q515 180 560 210 L565 612 Z" fill="url(#crackG)" opacity="0.8" filter="url(#b6)"/>')
    b.append('<path d="M292 640 V276 Q330 200 470 172 L470 628 Z" fill="#14131c"/>')
    panels = '<path d="M320 600 V420 H440 V600 Z M320 390 V280 Q360 230 440 215 V390 Z" fill="none" stroke="#07070b" stroke-width="8"/>'
    b.append(panels)
    b.append('<circle cx="452" cy="440" r="7" fill="#3a3424"/><circle cx="450" cy="438" r="2.5" fill="#b9a97a"/>')
    b.append('<path d="M470 172 Q520 160 560 200 L562 630 L470 628 Z" fill="#050507"/>')
    b.append('<path d="M470 175 L476 175 L490 628 L470 628 Z" fill="#dff0c8" opacity="0.9" filter="url(#b2)"/>')
    b.append('<path d="M470 300 L478 300 L488 628 L470 628 Z" fill="#f6fbe9" opacity="0.9"/>')
    # the light spilling out over the steps
    b.append('<path d="M478 628 L420 720 L760 720 L560 628 Z" fill="url(#spill)" opacity="0.8" filter="url(#b14)"/>')
    # steps
    b.append('<path d="M230 640 H690 V664 H230 Z" fill="#2a2735"/><path d="M200 664 H720 V692 H200 Z" fill="#221f2c"/>')
    b.append('<path d="M230 640 H690 V645 H230 Z M200 664 H720 V668 H200 Z" fill="#4a4658" opacity="0.6"/>')
    # the slumped sleeper, back to the jamb, knees drawn up
    fig = ('<g fill="__C__" stroke="__C__">'
           '<path d="M318 520 C306 560 306 600 312 642 L448 644 C452 630 446 622 436 618 '
           'L428 572 C426 548 414 538 400 540 C388 542 380 548 372 556 C368 532 358 516 348 508 Z" stroke="none"/>'
           '<ellipse cx="352" cy="498" rx="25" ry="29" transform="rotate(24 352 498)" stroke="none"/>'
           '<path d="M350 546 C372 566 392 582 420 580" fill="none" stroke-width="18" stroke-linecap="round"/>'
           '<path d="M412 580 C428 600 430 620 446 640" fill="none" stroke-width="12" stroke-linecap="round"/>'
           '<path d="M440 640 C452 644 470 646 478 642" fill="none" stroke-width="9" stroke-linecap="round"/>'
           '</g>')
    b.append(f'<g filter="url(#inkS)">{rim(fig, -3, 1, "#bfe0a0")}</g>')
    # the street lamp
    b.append(f'<rect x="0" y="640" width="{W}" height="80" fill="{INK}"/>')
    b.append(cobbles(692, 720, 1080, 5))
    b.append(f'<path d="M690 640 L1080 640 L1080 720 L720 720 L720 692 L690 692 Z" fill="#15161e"/>')
    b.append(cobbles(646, 700, 380, 6).replace('<rect x="', '<rect transform="translate(700 0)" x="'))
    b.append('<ellipse cx="880" cy="690" rx="210" ry="34" fill="url(#pool)"/>')
    b.append('<path d="M872 650 L868 720 M884 650 L892 720" stroke="#cfe0b0" stroke-width="6" opacity="0.18" filter="url(#b6)"/>')
    b.append('<circle cx="880" cy="230" r="260" fill="url(#lampG)" opacity="0.55"/>')
    b.append(f'<path d="M874 660 V260 H886 V660 Z M860 668 H900 L894 652 H866 Z" fill="{DEEP}"/>')
    b.append(f'<path d="M880 260 Q880 240 905 236" stroke="{DEEP}" stroke-width="6" fill="none"/>')
    b.append(f'<path d="M852 212 L908 212 L900 258 L860 258 Z" fill="#e9efcf" opacity="0.9"/>')
    b.append(f'<path d="M846 212 L914 212 L880 184 Z M856 258 H904 V266 H856 Z M878 212 V258" fill="{DEEP}" stroke="{DEEP}" stroke-width="3"/>')
    b.append('<circle cx="880" cy="236" r="70" fill="url(#lampG)"/>')
    # fog banks over everything
    b.append(f'<rect width="{W}" height="{H}" fill="url(#fogFill)" filter="url(#fogA)" opacity="0.5"/>')
    b.append(rain(W, H, 9, 220, 0.09))
    b.append(vb)
    b.append(grain(W, H, 0.15))
    return W, H, d, "\n".join(b)


# --------------------------------------------------------------------- 02
def case():
    d = base_defs(seed=22)
    d += linear("wallC", [(0, "#1a1724", 1), (1, "#0f1016", 1)])
    d += linear("tableC", [(0, "#2a1e1c", 1), (1, "#120d0d", 1)])
    d += linear("cone", [(0, "#efe6c8", 0.35), (1, "#efe6c8", 0)])
    d += radial("poolC", [(0, "#e8dcb8", 0.55), (0.5, "#c9b98f", 0.2), (1, "#c9b98f", 0)])
    d += radial("bulb", [(0, "#fffbe8", 1), (0.2, "#f1e3b5", 0.8), (1, "#f1e3b5", 0)])
    d += linear("leather", [(0, "#5a2a1e", 1), (0.5, "#3a1a14", 1), (1, "#1c0c0a", 1)])
    d += linear("lid", [(0, "#6d3626", 1), (1, "#3e1d15", 1)])
    d += linear("brass", [(0, "#e4cf8e", 1), (1, "#6e5a2a", 1)])
    d += radial("seam", [(0, "#d9f2b8", 1), (0.3, BILE, 0.7), (1, BILE, 0)])
    d += linear("winC", [(0, "#4d4760", 1), (1, "#25222f", 1)])
    d += fog_filter("fogW", W, H, 0.01, 0.02, 8, gain=2.2, bias=-0.7)
    d += fog_filter("wash", W, H, 0.004, 0.006, 31, gain=1.6, bias=-0.6)
    vd, vb = vignette(W, H, 0.85)
    d += vd
    r = rng(202)
    b = [f'<rect width="{W}" height="{H}" fill="url(#wallC)"/>']
    # faint damask stripes on the wallpaper
    st = "".join(f'<rect x="{x}" y="0" width="22" height="520" fill="#000" opacity="0.18"/>'
                 for x in range(0, W, 64))
    b.append(st)
    b.append(f'<rect width="{W}" height="520" fill="{BRUISE}" filter="url(#wash)" opacity="0.35"/>')
    # window at the left with fog outside
    b.append('<rect x="70" y="70" width="230" height="330" fill="url(#winC)"/>')
    b.append(f'<rect x="70" y="70" width="230" height="330" fill="{BONE}" filter="url(#fogW)" opacity="0.35"/>')
    b.append(f'<path d="M60 60 H310 V410 H60 Z M78 78 V392 H292 V78 Z M176 78 H192 V392 H176 Z M78 226 H292 V242 H78 Z" fill="{DEEP}" fill-rule="evenodd"/>')
    b.append(f'<path d="M300 400 L700 520 L300 520 Z M70 400 L0 520 L0 400Z" fill="{BONE}" opacity="0.04" filter="url(#b14)"/>')
    # a picture frame, crooked
    b.append(f'<g transform="rotate(-4 860 200)"><rect x="780" y="120" width="160" height="200" fill="#0b0b10" stroke="#2d2634" stroke-width="10"/>'
             f'<path d="M860 170 C830 200 835 260 860 280 C885 260 890 200 860 170Z" fill="#241f2d"/></g>')
    # table
    b.append('<path d="M90 520 H990 L1080 720 H0 Z" fill="url(#tableC)"/>')
    grainlines = []
    for i in range(18):
        y = 525 + i * 11 + r.uniform(-3, 3)
        grainlines.append(f'M{90 - (y - 520) * 0.45:.0f} {y:.0f} C300 {y + r.uniform(-4, 4):.0f} 700 {y + r.uniform(-4, 4):.0f} {990 + (y - 520) * 0.45:.0f} {y:.0f}')
    b.append(f'<path d="{"".join(grainlines)}" stroke="#000" stroke-width="1.5" fill="none" opacity="0.35"/>')
    b.append('<path d="M90 520 H990 V526 H90 Z" fill="#4a3430" opacity="0.8"/>')
    # lamp and its cone
    b.append(f'<path d="M560 0 V110" stroke="{DEEP}" stroke-width="4"/>')
    b.append('<path d="M500 180 L300 560 H820 L620 180 Z" fill="url(#cone)" filter="url(#b14)"/>')
    b.append('<ellipse cx="560" cy="585" rx="330" ry="70" fill="url(#poolC)"/>')
    b.append(f'<path d="M520 110 H600 L640 182 H480 Z" fill="#13130f"/><path d="M480 182 H640 L636 188 H484 Z" fill="#6b5c3a"/>')
    b.append('<circle cx="560" cy="190" r="60" fill="url(#bulb)"/>')
    # shadow beneath the case
    b.append('<ellipse cx="565" cy="600" rx="250" ry="26" fill="#000" opacity="0.75" filter="url(#b6)"/>')
    # the case: body, lid, seam, hardware
    b.append('<path d="M330 420 Q330 404 346 404 H784 Q800 404 800 420 V586 Q800 602 784 602 H346 Q330 602 330 586 Z" fill="url(#leather)"/>')
    b.append('<path d="M322 392 Q322 372 342 370 H788 Q808 372 808 392 V440 H322 Z" fill="url(#lid)"/>')
    b.append('<path d="M330 440 H800 L798 446 H332 Z" fill="url(#seam)" opacity="0.9"/>')
    b.append('<ellipse cx="565" cy="443" rx="260" ry="10" fill="url(#seam)" opacity="0.9" filter="url(#b6)"/>')
    b.append('<ellipse cx="565" cy="443" rx="200" ry="40" fill="#9fc98a" opacity="0.10" filter="url(#b14)"/>')
    # stitching and scuffs
    b.append(f'<path d="M340 386 H790 M346 590 H784 M342 452 H788" stroke="{BONE}" stroke-width="1.5" stroke-dasharray="6 6" opacity="0.25"/>')
    b.append(f'<rect x="322" y="370" width="486" height="232" rx="16" fill="{BRUISE}" filter="url(#wash)" opacity="0.35"/>')
    # corners
    for cx, cy, sx, sy in [(330, 404, 1, 1), (800, 404, -1, 1), (330, 602, 1, -1), (800, 602, -1, -1)]:
        b.append(f'<path d="M{cx} {cy + sy * 38} V{cy + sy * 10} Q{cx} {cy} {cx + sx * 10} {cy} H{cx + sx * 38}" stroke="url(#brass)" stroke-width="9" fill="none"/>')
    # handle
    b.append('<path d="M500 372 V346 Q500 322 524 322 H606 Q630 322 630 346 V372" fill="none" stroke="#1d0e0a" stroke-width="20"/>')
    b.append('<path d="M500 372 V346 Q500 322 524 322 H606 Q630 322 630 346 V372" fill="none" stroke="#6d3626" stroke-width="8" opacity="0.7"/>')
    for x in (480, 630):
        b.append(f'<rect x="{x}" y="360" width="20" height="18" rx="3" fill="url(#brass)"/>')
    # latches
    for x in (400, 690):
        b.append(f'<rect x="{x}" y="418" width="40" height="50" rx="5" fill="url(#brass)"/>'
                 f'<rect x="{x + 12}" y="432" width="16" height="22" rx="3" fill="#3e321a"/>'
                 f'<circle cx="{x + 20}" cy="443" r="3" fill="#0b0906"/>')
    # the tag, hanging on its string, with a sign drawn on it
    b.append(f'<path d="M624 372 C650 400 668 450 660 500" stroke="{MUTED}" stroke-width="2" fill="none"/>')
    b.append(f'<g transform="rotate(12 660 520)"><path d="M640 500 H690 V560 L665 576 L640 560 Z" fill="#cfc3a6"/>'
             f'<circle cx="665" cy="512" r="4" fill="#2a2418"/>'
             f'<path d="M665 528 V556 M652 542 H678 M655 532 L675 552 M675 532 L655 552" stroke="{BLOOD}" stroke-width="2.5"/>'
             f'<circle cx="665" cy="542" r="10" fill="none" stroke="{BLOOD}" stroke-width="2"/></g>')
    # things on the table: a key, a candle stub, a folded letter
    b.append(f'<g transform="rotate(-18 230 640)"><circle cx="200" cy="640" r="16" fill="none" stroke="url(#brass)" stroke-width="6"/>'
             f'<path d="M216 640 H290 M276 640 V654 M262 640 V650" stroke="url(#brass)" stroke-width="6"/></g>')
    b.append('<path d="M860 600 L990 585 L1010 640 L880 660 Z" fill="#cfc3a6" opacity="0.8"/><path d="M870 630 L1000 612" stroke="#8a806a" stroke-width="2"/>')
    b.append('<path d="M878 610 L960 600 M882 620 L980 607" stroke="#6a604e" stroke-width="1.5"/>')
    b.append(f'<rect x="128" y="470" width="26" height="62" fill="#d9d0b8"/><ellipse cx="141" cy="532" rx="30" ry="8" fill="#3a3026"/>'
             f'<path d="M141 470 V458" stroke="{DEEP}" stroke-width="2"/>')
    b.append(vb)
    b.append(grain(W, H, 0.15))
    return W, H, d, "\n".join(b)


# --------------------------------------------------------------------- 03
def attack_bar():
    d = base_defs(seed=33)
    d += linear("mirror", [(0, "#1f2a22", 1), (0.5, "#3b5538", 1), (1, "#1a241c", 1)], 0, 0, 1, 0)
    d += radial("backglow", [(0, "#b8d49a", 0.75), (0.4, BILE, 0.35), (1, BILE, 0)])
    d += radial("lampB", [(0, "#fff4d6", 1), (0.15, "#e8d6a8", 0.7), (1, "#e8d6a8", 0)])
    d += linear("counter", [(0, "#3b221c", 1), (0.1, "#24140f", 1), (1, "#0b0707", 1)])
    d += linear("floorB", [(0, "#14121a", 1), (1, "#07070a", 1)])
    d += fog_filter("smoke", W, H, 0.006, 0.01, 17, gain=2.2, bias=-1.0)
    vd, vb = vignette(W, H, 0.85)
    d += vd
    r = rng(303)
    b = [f'<rect width="{W}" height="{H}" fill="#0c0d12"/>']
    # mirror behind the bar with shelves and bottles in silhouette
    b.append('<rect x="60" y="80" width="960" height="300" fill="url(#mirror)"/>')
    b.append('<ellipse cx="560" cy="250" rx="520" ry="220" fill="url(#backglow)"/>')
    shelves = []
    for sy in (190, 300):
        shelves.append(f'<rect x="40" y="{sy}" width="1000" height="10" fill="{DEEP}"/>')
        x = 70
        while x < 1010:
            bw = r.uniform(16, 30)
            bh = r.uniform(50, 95)
            neck = r.uniform(0.25, 0.45) * bh
            nw = bw * 0.32
            shelves.append(f'<path d="M{x:.0f} {sy} V{sy - bh + neck + 8:.0f} Q{x:.0f} {sy - bh + neck:.0f} {x + bw / 2 - nw / 2:.0f} {sy - bh + neck - 6:.0f} V{sy - bh:.0f} H{x + bw / 2 + nw / 2:.0f} V{sy - bh + neck - 6:.0f} Q{x + bw:.0f} {sy - bh + neck:.0f} {x + bw:.0f} {sy - bh + neck + 8:.0f} V{sy} Z" fill="{DEEP}"/>')
            if r.random() < 0.3:
                shelves.append(f'<rect x="{x + 3:.0f}" y="{sy - bh + neck + 10:.0f}" width="{bw * 0.15:.0f}" height="{bh * 0.4:.0f}" fill="{BONE}" opacity="0.12"/>')
            x += bw + r.uniform(4, 18)
    b.append("".join(shelves))
    b.append(f'<rect x="0" y="0" width="{W}" height="70" fill="{DEEP}"/><rect x="40" y="60" width="1000" height="20" fill="#120f0e"/>')
    # floor and counter (the counter runs along the back)
    b.append('<rect x="0" y="380" width="1080" height="340" fill="url(#floorB)"/>')
    b.append('<path d="M0 420 H1080 V470 H0 Z" fill="url(#counter)"/><path d="M0 470 H1080 V600 H0 Z" fill="#0d0909"/>')
    b.append('<path d="M0 420 H1080 V426 H0 Z" fill="#c9b98f" opacity="0.25"/>')
    panels = "".join(f'<rect x="{x}" y="486" width="150" height="96" fill="none" stroke="#1c1210" stroke-width="6"/>' for x in range(20, 1080, 180))
    b.append(panels)
    # swinging lamp (tilted on its cord)
    b.append(f'<path d="M560 0 L600 120" stroke="{DEEP}" stroke-width="3"/>')
    b.append('<circle cx="606" cy="150" r="180" fill="url(#lampB)" opacity="0.55"/>')
    b.append(f'<g transform="rotate(-18 600 120)"><path d="M580 120 H620 L650 160 H550 Z" fill="{DEEP}"/></g>')
    # a stool kicked over
    b.append(f'<g transform="rotate(38 200 640)" fill="{DEEP}"><ellipse cx="200" cy="560" rx="46" ry="12"/>'
             f'<path d="M168 566 L150 680 M232 566 L250 680 M200 570 V690" stroke="{DEEP}" stroke-width="9"/></g>')
    # the man falling back, arm up to shield his face
    man = ('<g stroke="__C__" fill="__C__">'
           '<path d="M226 326 C206 370 206 430 222 500 L330 520 C338 440 330 380 306 334 C290 320 250 314 226 326 Z" stroke="none"/>'
           '<path d="M222 500 L204 560 L270 540 L330 560 L330 520 Z" stroke="none"/>'
           '<path d="M236 318 C250 330 276 332 292 318 L300 340 L226 346 Z" stroke="none"/>'
           '<circle cx="252" cy="290" r="31" stroke="none"/>'
           + curve_limb("M292 350 C330 340 352 318 362 278", 22, "__C__")
           + curve_limb("M362 278 L376 250", 14, "__C__")
           + curve_limb("M242 360 C210 390 190 420 176 440", 20, "__C__")
           + curve_limb("M262 460 C300 520 330 560 360 600", 30, "__C__")
           + curve_limb("M360 600 L420 650", 22, "__C__")
           + curve_limb("M290 466 C280 540 270 600 250 680", 30, "__C__")
           + curve_limb("M250 680 L296 696", 18, "__C__")
           + '</g>')
    b.append(f'<g filter="url(#inkS)">{rim(man, -3, 2, "#d8e8b8", light_opacity=0.7)}</g>')
    # the thing: gaunt, hunched, arms too long, lunging from the right
    beast = ('<g stroke="__C__" fill="__C__">'
             '<path d="M560 300 C600 250 700 240 760 280 C800 310 810 380 790 440 L700 450 C660 410 600 360 560 330 Z" stroke="none"/>'
             '<ellipse cx="540" cy="300" rx="34" ry="42" transform="rotate(-30 540 300)" stroke="none"/>'
             + curve_limb("M600 300 C560 260 500 250 430 262", 22, "__C__")
             + curve_limb("M430 262 L392 252", 12, "__C__")
             + curve_limb("M392 252 L364 236 M392 252 L358 252 M392 252 L366 270 M392 252 L372 282", 5, "__C__")
             + curve_limb("M640 330 C600 370 540 380 470 360", 22, "__C__")
             + curve_limb("M470 360 L430 350", 12, "__C__")
             + curve_limb("M430 350 L400 330 M430 350 L396 350 M430 350 L402 372", 5, "__C__")
             + curve_limb("M770 420 C820 500 840 560 860 620", 32, "__C__")
             + curve_limb("M860 620 L820 700 L860 704", 20, "__C__")
             + curve_limb("M720 440 C700 520 660 580 620 640", 30, "__C__")
             + curve_limb("M620 640 L640 708 L676 708", 18, "__C__")
             + curve_limb("M540 262 C560 230 600 220 640 236 M520 276 C520 240 540 214 566 206", 4, "__C__")
             + '</g>')
    b.append(f'<g filter="url(#ink)">{rim(beast, 3, 3, "#d8e8b8", light_opacity=0.7)}</g>')
    b.append('<circle cx="524" cy="304" r="4" fill="#e8f6c6"/><circle cx="510" cy="312" r="3" fill="#e8f6c6"/>')
    # glass flying apart, a spilled glass, drops of blood
    shards = []
    for _ in range(26):
        cx, cy = r.uniform(330, 520), r.uniform(200, 420)
        s = r.uniform(4, 12)
        a = r.uniform(0, 360)
        shards.append(f'<path transform="rotate({a:.0f} {cx:.0f} {cy:.0f})" d="M{cx:.0f} {cy - s:.0f} L{cx + s * 0.4:.0f} {cy + s * 0.6:.0f} L{cx - s * 0.5:.0f} {cy + s * 0.3:.0f} Z" fill="{BONE}" opacity="{r.uniform(0.35, 0.9):.2f}"/>')
    b.append("".join(shards))
    drops = "".join(f'<circle cx="{r.uniform(300, 460):.0f}" cy="{r.uniform(260, 400):.0f}" r="{r.uniform(2, 7):.1f}" fill="{BLOOD}"/>' for _ in range(16))
    b.append(drops)
    b.append(f'<path d="M320 700 C360 690 420 692 470 704 C430 712 360 714 320 700Z" fill="{BLOOD}" opacity="0.8" filter="url(#inkS)"/>')
    b.append(f'<rect width="{W}" height="{H}" fill="#b7b3c4" filter="url(#smoke)" opacity="0.16"/>')
    b.append(vb)
    b.append(grain(W, H, 0.15))
    return W, H, d, "\n".join(b)


# --------------------------------------------------------------------- 04
def explosives():
    d = base_defs(seed=44)
    d += linear("wallE", [(0, "#17161f", 1), (1, "#0c0c11", 1)])
    d += linear("bench", [(0, "#3a2a20", 1), (1, "#120c09", 1)])
    d += radial("lantern", [(0, "#fff2cc", 1), (0.12, "#e5c98a", 0.75), (0.45, "#8a5a2a", 0.25), (1, "#8a5a2a", 0)])
    d += linear("stick", [(0, "#b5362a", 1), (0.45, BLOOD, 1), (1, "#3a0a06", 1)], 0, 0, 0, 1)
    d += linear("plank", [(0, "#2b2018", 1), (1, "#1a130e", 1)])
    d += fog_filter("dust", W, H, 0.012, 0.02, 5, gain=2.0, bias=-0.9)
    vd, vb = vignette(W, H, 0.85)
    d += vd
    r = rng(404)
    b = [f'<rect width="{W}" height="{H}" fill="url(#wallE)"/>']
    # plank wall
    pl = "".join(f'<rect x="{x}" y="0" width="118" height="470" fill="url(#plank)" opacity="{r.uniform(0.6, 1):.2f}"/>'
                 f'<path d="M{x + 118} 0 V470" stroke="#050406" stroke-width="4"/>' for x in range(0, W, 120))
    b.append(pl)
    # tools hanging on nails
    b.append(f'<g fill="{DEEP}"><path d="M700 90 L720 90 L722 300 L698 300 Z"/><path d="M680 70 H740 L736 96 H684 Z"/>'
             f'<path d="M820 80 L980 80 L980 120 L840 200 Z"/><rect x="960" y="70" width="40" height="60" rx="8"/>'
             f'<path d="M600 100 C560 140 560 220 600 260 C590 220 590 150 612 110 Z"/><rect x="598" y="92" width="14" height="200"/></g>')
    b.append(f'<path d="M760 150 C820 170 860 220 850 300" stroke="#111" stroke-width="10" fill="none"/>')
    # bench
    b.append('<path d="M0 470 H1080 V720 H0 Z" fill="url(#bench)"/><path d="M0 470 H1080 V478 H0Z" fill="#6b5440" opacity="0.6"/>')
    b.append(f'<path d="{"".join(f"M0 {y}H1080" for y in range(500, 720, 38))}" stroke="#000" stroke-width="2" opacity="0.35"/>')
    # lantern on the left, the main light
    b.append('<circle cx="180" cy="330" r="340" fill="url(#lantern)" opacity="0.9"/>')
    b.append(f'<g><rect x="140" y="300" width="80" height="150" rx="8" fill="#ffe6b0" opacity="0.35"/>'
             f'<path d="M150 310 V440 M210 310 V440 M180 300 V450" stroke="{DEEP}" stroke-width="5"/>'
             f'<path d="M128 450 H232 V474 H128 Z M136 280 H224 L212 300 H148 Z" fill="{DEEP}"/>'
             f'<path d="M150 280 Q180 220 210 280" stroke="{DEEP}" stroke-width="6" fill="none"/>'
             f'<path d="M180 410 C170 392 176 372 180 360 C186 374 192 392 180 410 Z" fill="#fff7dc"/></g>')
    # bundle of sticks tied with cord
    sticks = []
    for i, (x, y) in enumerate([(420, 420), (420, 470), (420, 520), (440, 445), (440, 495)]):
        sticks.append(f'<rect x="{x}" y="{y}" width="360" height="50" rx="12" fill="url(#stick)" stroke="#1a0503" stroke-width="3"/>')
        sticks.append(f'<ellipse cx="{x + 360}" cy="{y + 25}" rx="10" ry="24" fill="#2b0804"/>')
    b.append(f'<g filter="url(#inkS)">{"".join(sticks)}</g>')
    b.append('<ellipse cx="620" cy="590" rx="260" ry="20" fill="#000" opacity="0.6" filter="url(#b6)"/>')
    for x in (500, 690):
        b.append(f'<rect x="{x}" y="414" width="26" height="160" fill="#8c7b5a"/>'
                 f'<path d="M{x} {y} " />'.replace(f'M{x} {y} ', "M0 0") +
                 f'<path d="{"".join(f"M{x} {yy}h26" for yy in range(420, 574, 9))}" stroke="#4a3f2c" stroke-width="2"/>')
    b.append(f'<rect x="420" y="420" width="360" height="150" fill="#e8d6a8" opacity="0.07"/>')
    # the fuse: from the sticks to a plunger box at the right
    b.append(f'<path d="M790 470 C860 470 870 560 820 600 C780 640 860 680 920 640" stroke="#1c1712" stroke-width="7" fill="none"/>'
             f'<path d="M790 470 C860 470 870 560 820 600 C780 640 860 680 920 640" stroke="#7a6a4c" stroke-width="2" fill="none"/>')
    b.append(f'<g><rect x="900" y="560" width="140" height="110" rx="6" fill="#2a2319" stroke="{DEEP}" stroke-width="5"/>'
             f'<rect x="962" y="470" width="16" height="92" fill="#6e6252"/><rect x="920" y="458" width="100" height="18" rx="6" fill="{DEEP}"/>'
             f'<circle cx="922" cy="642" r="6" fill="#8c7b5a"/><circle cx="1018" cy="642" r="6" fill="#8c7b5a"/>'
             f'<path d="M935 590 L970 580 L952 612 Z" fill="{BLOOD}" opacity="0.8"/></g>')
    # a second fuse burning: sparks near the cut end
    b.append(f'<path d="M420 470 C360 460 330 420 350 380 C362 356 340 330 320 340" stroke="#1c1712" stroke-width="6" fill="none"/>')
    b.append('<circle cx="320" cy="340" r="36" fill="url(#lantern)"/>')
    sp = "".join(f'<path d="M320 340 l{r.uniform(-40, 40):.0f} {r.uniform(-46, 20):.0f}" stroke="#fff0c0" stroke-width="{r.uniform(1, 2.5):.1f}" opacity="{r.uniform(0.4, 1):.2f}"/>' for _ in range(22))
    b.append(sp)
    b.append('<circle cx="320" cy="340" r="6" fill="#fffbea"/>')
    b.append(f'<rect width="{W}" height="{H}" fill="#d9c8a0" filter="url(#dust)" opacity="0.1"/>')
    b.append(vb)
    b.append(grain(W, H, 0.15))
    return W, H, d, "\n".join(b)


def house(x, base, w, h, roof, seed, shade="#0b0c12", lit=0.25):
    """A crooked gabled house, front on, with a few lit windows."""
    r = rng(seed)
    lean = r.uniform(-6, 6)
    out = [f'<path d="M{x} {base} V{base - h} L{x + w / 2 + lean:.0f} {base - h - roof} L{x + w} {base - h} V{base} Z" fill="{shade}"/>']
    if r.random() < 0.5:
        out.append(f'<rect x="{x + w * 0.7:.0f}" y="{base - h - roof * 0.8:.0f}" width="{w * 0.1:.0f}" height="{roof * 0.6:.0f}" fill="{shade}"/>')
    cols = max(1, int(w // 26))
    for i in range(cols):
        for j in range(max(1, int(h // 34))):
            wx = x + 8 + i * (w - 16) / cols
            wy = base - h + 10 + j * 32
            if r.random() < lit:
                out.append(f'<rect x="{wx:.0f}" y="{wy:.0f}" width="8" height="12" fill="#c9d49a" opacity="{r.uniform(0.5, 0.95):.2f}"/>')
    return "".join(out)


# --------------------------------------------------------------------- 05
def town():
    d = base_defs(seed=55)
    d += linear("skyT", [(0, "#07080c", 1), (0.55, "#1f1a2c", 1), (1, "#3a3148", 1)])
    d += linear("seaT", [(0, "#2a2536", 1), (1, "#07080c", 1)])
    d += radial("moon", [(0, "#e8e1d3", 0.9), (0.1, "#d4cdc0", 0.5), (0.4, "#8a7f98", 0.15), (1, "#8a7f98", 0)])
    d += linear("beamL", [(0, "#e6f0c8", 0.55), (1, "#e6f0c8", 0)], 1, 0, 0, 0)
    d += linear("beamR", [(0, "#e6f0c8", 0.45), (1, "#e6f0c8", 0)], 0, 0, 1, 0)
    d += radial("lamp", [(0, "#ffffff", 1), (0.1, "#e9f5cf", 0.8), (0.4, BILE, 0.3), (1, BILE, 0)])
    d += fog_filter("fogT", W, H, 0.003, 0.014, 12, gain=2.6, bias=-1.0)
    d += fog_filter("fogT2", W, H, 0.005, 0.03, 40, gain=2.4, bias=-1.0)
    d += fog_filter("cloud", W, H, 0.002, 0.006, 3, gain=2.0, bias=-0.8)
    d += linear("fogLow", [(0, "#b9b2c6", 0), (0.55, "#b9b2c6", 0.1), (0.8, "#b9b2c6", 0.5), (1, "#b9b2c6", 0.2)])
    vd, vb = vignette(W, H, 0.8)
    d += vd
    r = rng(505)
    b = [f'<rect width="{W}" height="{H}" fill="url(#skyT)"/>']
    b.append('<circle cx="300" cy="150" r="260" fill="url(#moon)"/>')
    b.append(f'<rect width="{W}" height="420" fill="#0d0f14" filter="url(#cloud)" opacity="0.7"/>')
    # what waits in the fog: a vast shape over the sea, barely there
    b.append(f'<path d="M560 470 C560 330 610 230 700 210 C790 190 850 260 860 360 C870 420 880 450 900 470 Z" fill="#2a2437" opacity="0.55" filter="url(#b6)"/>')
    b.append(f'<path d="M640 300 C650 290 664 292 670 302 M740 296 C750 286 764 288 770 298" stroke="{BILE}" stroke-width="4" opacity="0.45" fill="none" filter="url(#b2)"/>')
    for x0, x1, up in [(560, 500, 380), (590, 520, 330), (880, 940, 360), (860, 980, 300)]:
        b.append(f'<path d="M{x0} 470 C{x0} 420 {(x0 + x1) / 2:.0f} {up} {x1} {up - 30} C{x1 + 10} {up} {x0 + 20} 430 {x0 + 24} 470 Z" fill="#2a2437" opacity="0.45" filter="url(#b6)"/>')
    b.append(f'<rect y="250" width="{W}" height="260" fill="#b9b2c6" filter="url(#fogT2)" opacity="0.22"/>')
    # the sea
    b.append(f'<rect y="470" width="{W}" height="250" fill="url(#seaT)"/>')
    waves = []
    for i in range(46):
        y = 474 + (i ** 1.45) * 1.6
        for _ in range(3):
            x = r.uniform(-50, W)
            waves.append(f'M{x:.0f} {y:.0f}h{r.uniform(30, 140):.0f}')
    b.append(f'<path d="{"".join(waves)}" stroke="{BONE}" stroke-width="1.3" opacity="0.14"/>')
    b.append(f'<path d="M300 480 L260 720 H340 Z" fill="{BONE}" opacity="0.06" filter="url(#b14)"/>')
    # rings in the bay where something has gone under
    for cx, cy, s in [(620, 560, 1), (700, 600, 1.4)]:
        b.append(f'<ellipse cx="{cx}" cy="{cy}" rx="{40 * s}" ry="{6 * s}" fill="none" stroke="{BONE}" stroke-width="1.5" opacity="0.25"/>'
                 f'<ellipse cx="{cx}" cy="{cy}" rx="{70 * s}" ry="{11 * s}" fill="none" stroke="{BONE}" stroke-width="1.2" opacity="0.15"/>')
    # headland and the lighthouse at the right
    b.append(f'<path d="M760 480 C820 430 880 400 940 392 C1000 386 1050 380 1080 382 V720 H700 C760 640 740 540 760 480 Z" fill="#08090d"/>')
    b.append(f'<path d="M1080 0 V0" />')
    b.append('<path d="M960 236 L-100 110 L-100 360 Z" fill="url(#beamL)" opacity="0.7" filter="url(#b6)"/>')
    b.append('<path d="M960 236 L1180 200 L1180 280 Z" fill="url(#beamR)" opacity="0.5" filter="url(#b6)"/>')
    b.append(f'<path d="M940 392 L948 250 H972 L980 392 Z" fill="{DEEP}"/>'
             f'<path d="M942 350 H978 L976 330 H944 Z M945 300 H975 L974 282 H946 Z" fill="{BLOOD}" opacity="0.7"/>'
             f'<rect x="944" y="224" width="32" height="26" fill="#eef6d6"/>'
             f'<path d="M938 224 H982 L960 204 Z M936 250 H984 V256 H936 Z M958 200 V190" fill="{DEEP}" stroke="{DEEP}" stroke-width="3"/>')
    b.append('<circle cx="960" cy="236" r="90" fill="url(#lamp)"/>')
    # the town on the hillside at the left
    b.append(f'<path d="M0 330 C120 330 200 360 300 380 C380 396 460 430 520 470 H0 Z" fill="#0f1017"/>')
    houses = []
    spots = [(10, 380, 60, 70, 40), (70, 392, 50, 60, 34), (120, 400, 70, 80, 44), (190, 410, 46, 56, 30),
             (236, 420, 64, 64, 40), (300, 436, 56, 54, 32), (356, 448, 60, 48, 30), (416, 462, 52, 40, 26),
             (40, 450, 70, 70, 40), (130, 470, 60, 60, 36), (220, 478, 80, 64, 40), (320, 482, 60, 44, 30)]
    for i, (x, base, w, h, roof) in enumerate(spots):
        houses.append(house(x, base, w, h, roof, 600 + i, shade=["#0b0c12", "#0e0f16", "#090a0f"][i % 3]))
    b.append("".join(houses))
    # the church with its spire
    b.append(f'<path d="M150 300 V230 L166 120 L182 230 V300 Z M130 300 H210 V350 H130 Z" fill="#0a0b10"/>'
             f'<rect x="160" y="246" width="12" height="18" fill="#c9d49a" opacity="0.45"/>')
    # the harbour wall and moored boats
    b.append(f'<path d="M0 486 H460 V498 H0 Z" fill="{DEEP}"/>')
    for x, h in [(60, 90), (140, 70), (250, 100), (380, 60)]:
        b.append(f'<path d="M{x - 30} 500 H{x + 40} L{x + 30} 512 H{x - 22} Z M{x} 500 V{500 - h}" fill="{DEEP}" stroke="{DEEP}" stroke-width="3"/>'
                 f'<path d="M{x} {500 - h} L{x + 30} 490" stroke="{DEEP}" stroke-width="1.2"/>')
    refl = "".join(f'<rect x="{r.uniform(0, 460):.0f}" y="{r.uniform(506, 600):.0f}" width="{r.uniform(2, 5):.0f}" height="{r.uniform(6, 30):.0f}" fill="#c9d49a" opacity="{r.uniform(0.08, 0.25):.2f}"/>' for _ in range(40))
    b.append(refl)
    b.append(f'<rect width="{W}" height="{H}" fill="url(#fogLow)" filter="url(#fogT)" opacity="0.7"/>')
    b.append(vb)
    b.append(grain(W, H, 0.15))
    return W, H, d, "\n".join(b)


# --------------------------------------------------------------------- 06
def car():
    d = base_defs(seed=66)
    d += linear("skyC", [(0, "#08090d", 1), (0.7, "#1d1928", 1), (1, "#2a2436", 1)])
    d += linear("head", [(0, "#f4f1da", 0.7), (0.4, "#e1e6c4", 0.25), (1, "#e1e6c4", 0)], 1, 0, 0, 0)
    d += radial("hl", [(0, "#ffffff", 1), (0.2, "#f4f1da", 0.7), (1, "#f4f1da", 0)])
    d += radial("tl", [(0, "#ff8a7a", 1), (0.2, BLOOD, 0.7), (1, BLOOD, 0)])
    d += linear("road", [(0, "#24212e", 1), (1, "#0b0b10", 1)])
    d += linear("body", [(0, "#2b2a36", 1), (0.5, "#14141b", 1), (1, "#07070a", 1)])
    d += fog_filter("fogC", W, H, 0.004, 0.016, 77, gain=2.6, bias=-1.0)
    d += linear("fogLowC", [(0, "#b9b2c6", 0), (0.5, "#b9b2c6", 0.2), (0.85, "#b9b2c6", 0.45), (1, "#b9b2c6", 0.2)])
    vd, vb = vignette(W, H, 0.85)
    d += vd
    r = rng(606)
    b = [f'<rect width="{W}" height="{H}" fill="url(#skyC)"/>']
    # distant lighthouse on the far headland
    b.append(f'<path d="M0 420 C200 400 320 380 420 390 L1080 400 V480 H0 Z" fill="#14131b"/>')
    b.append(f'<path d="M120 404 L124 350 H132 L136 404 Z" fill="{DEEP}"/><circle cx="128" cy="348" r="16" fill="url(#hl)" opacity="0.7"/>')
    b.append('<path d="M128 348 L600 300 L600 330 Z" fill="#e6f0c8" opacity="0.07" filter="url(#b6)"/>')
    # windbent trees on the verge
    trees = []
    for i, (x, s) in enumerate([(760, 1.0), (880, 1.3), (1000, 0.9), (60, 0.8)]):
        trees.append(f'<g transform="translate({x} 470) scale({s})" fill="{DEEP}" stroke="{DEEP}">'
                     f'<path d="M0 0 C-4 -60 10 -120 -30 -190" fill="none" stroke-width="12"/>'
                     f'<path d="M-8 -90 C-40 -110 -80 -120 -110 -150 M-20 -150 C-60 -170 -90 -200 -120 -210 M-28 -185 C-60 -200 -80 -226 -100 -250 M-12 -120 C10 -140 30 -150 40 -170" fill="none" stroke-width="5"/>'
                     f'<path d="M-40 -170 C-90 -200 -150 -190 -160 -160 C-120 -140 -80 -130 -40 -150 Z M-30 -230 C-70 -260 -120 -250 -130 -230 C-100 -210 -60 -206 -30 -214Z" stroke="none" opacity="0.9"/></g>')
    b.append("".join(trees))
    # road
    b.append('<path d="M0 470 H1080 V720 H0 Z" fill="url(#road)"/>')
    b.append(f'<path d="{"".join(f"M{x} 560h60" for x in range(-20, 1080, 140))}" stroke="{MUTED}" stroke-width="5" opacity="0.3"/>')
    b.append(f'<path d="{"".join(f"M{x} 476v26" for x in range(10, 1080, 90))}" stroke="#1e1d27" stroke-width="8"/><path d="M0 482 H1080" stroke="#1e1d27" stroke-width="5"/>')
    # headlight beams, to the left through the fog
    b.append('<path d="M330 545 L-60 440 L-60 700 Z" fill="url(#head)" filter="url(#b14)"/>')
    b.append('<ellipse cx="140" cy="620" rx="220" ry="40" fill="#f4f1da" opacity="0.12" filter="url(#b14)"/>')
    # someone standing on the road in the light, far ahead
    fig = ('<g fill="__C__" stroke="__C__"><ellipse cx="110" cy="462" rx="9" ry="11" stroke="none"/>'
           '<path d="M100 474 C96 500 94 530 96 560 L124 560 C126 530 124 500 120 474 Z" stroke="none"/>'
           + curve_limb("M102 560 L100 600 M118 560 L122 600", 8, "__C__") + curve_limb("M100 480 L90 540 M120 480 L132 540", 6, "__C__") + '</g>')
    b.append(f'<g filter="url(#inkS)">{fig.replace("__C__", "#050507")}</g>')
    b.append(f'<ellipse cx="112" cy="602" rx="30" ry="4" fill="#000" opacity="0.6"/>')
    # the car, side on, nose to the left
    carp = ('M330 560 C326 530 340 506 380 498 L450 490 C490 440 530 420 600 418 L720 418 C770 420 800 446 830 486 '
            'L900 496 C940 502 960 520 962 560 L962 578 H330 Z')
    b.append(f'<ellipse cx="640" cy="612" rx="340" ry="22" fill="#000" opacity="0.7" filter="url(#b6)"/>')
    b.append(f'<path d="{carp}" fill="url(#body)" filter="url(#inkS)"/>')
    b.append(f'<path d="M470 490 C500 450 530 434 590 432 L640 432 L640 490 Z M656 432 L720 432 C755 434 780 456 806 490 L656 490 Z" fill="#2d3040"/>')
    b.append(f'<path d="M470 490 C500 450 530 434 590 432 L600 432 L560 490 Z" fill="{BONE}" opacity="0.08"/>')
    b.append(f'<path d="M548 462 C556 452 566 448 578 450 C584 460 582 474 574 484 C562 484 552 478 548 462Z" fill="{DEEP}"/>')
    b.append(f'<path d="M340 520 C380 506 420 502 460 500 M880 500 C920 506 950 520 958 540" stroke="{BONE}" stroke-width="2" opacity="0.25" fill="none"/>')
    b.append(f'<path d="M330 540 H962" stroke="#3a3c4a" stroke-width="3"/><path d="M640 492 V574" stroke="#050507" stroke-width="2"/>')
    for cx in (430, 850):
        b.append(f'<circle cx="{cx}" cy="578" r="46" fill="#050507"/><circle cx="{cx}" cy="578" r="26" fill="#23242e"/><circle cx="{cx}" cy="578" r="8" fill="#3a3c4a"/>')
        b.append(f'<path d="M{cx - 62} 560 C{cx - 50} 520 {cx + 50} 520 {cx + 62} 560" fill="none" stroke="#050507" stroke-width="10"/>')
    b.append('<circle cx="338" cy="528" r="44" fill="url(#hl)"/><circle cx="338" cy="528" r="8" fill="#ffffff"/>')
    b.append('<circle cx="956" cy="532" r="24" fill="url(#tl)"/>')
    b.append(f'<path d="M956 560 C1000 566 1040 540 1080 530" stroke="#4a4458" stroke-width="14" opacity="0.25" fill="none" filter="url(#b14)"/>')
    b.append(f'<rect width="{W}" height="{H}" fill="url(#fogLowC)" filter="url(#fogC)" opacity="0.75"/>')
    b.append(rain(W, H, 66, 200, 0.08, slant=-0.2))
    b.append(vb)
    b.append(grain(W, H, 0.15))
    return W, H, d, "\n".join(b)


# --------------------------------------------------------------------- 07
def sonya():
    S = 1080
    d = base_defs(S, S, seed=77)
    d += linear("winS", [(0, "#3b3450", 1), (0.6, "#5a5470", 1), (1, "#2a2438", 1)])
    d += radial("haloS", [(0, "#e8e1d3", 0.7), (0.3, "#b9b2c6", 0.35), (1, "#b9b2c6", 0)])
    d += linear("beamS", [(0, "#e6f0c8", 0.35), (1, "#e6f0c8", 0)], 1, 0, 0, 1)
    d += fog_filter("fogS", S, S, 0.004, 0.01, 70, gain=2.4, bias=-0.9)
    d += radial("bokeh", [(0, "#c9d49a", 0.8), (1, "#c9d49a", 0)])
    vd, vb = vignette(S, S, 0.9)
    d += vd
    r = rng(707)
    b = [f'<rect width="{S}" height="{S}" fill="#0b0c11"/>']
    # the window behind her: fog, a beam sweeping, drops on the glass
    b.append('<rect x="150" y="90" width="820" height="880" fill="url(#winS)"/>')
    b.append(f'<rect x="150" y="90" width="820" height="880" fill="{BONE}" filter="url(#fogS)" opacity="0.35"/>')
    b.append('<path d="M980 160 L150 380 L150 620 Z" fill="url(#beamS)" filter="url(#b14)"/>')
    for _ in range(14):
        x, y = r.uniform(180, 940), r.uniform(120, 700)
        b.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r.uniform(8, 26):.0f}" fill="url(#bokeh)" opacity="{r.uniform(0.15, 0.45):.2f}"/>')
    drops = []
    for _ in range(120):
        x, y = r.uniform(160, 960), r.uniform(100, 960)
        rr = r.uniform(1.5, 4.5)
        drops.append(f'<ellipse cx="{x:.0f}" cy="{y:.0f}" rx="{rr:.1f}" ry="{rr * 1.3:.1f}" fill="{BONE}" opacity="{r.uniform(0.15, 0.4):.2f}"/>')
        if r.random() < 0.2:
            drops.append(f'<path d="M{x:.0f} {y:.0f} q{r.uniform(-4, 4):.0f} {r.uniform(20, 60):.0f} {r.uniform(-3, 3):.0f} {r.uniform(40, 90):.0f}" stroke="{BONE}" stroke-width="1.2" opacity="0.2" fill="none"/>')
    b.append("".join(drops))
    b.append(f'<path d="M130 70 H990 V990 H130 Z M160 100 V960 H960 V100 Z M545 100 H575 V960 H545 Z M160 510 H960 V534 H160 Z" fill="{DEEP}" fill-rule="evenodd"/>')
    b.append('<ellipse cx="560" cy="460" rx="330" ry="380" fill="url(#haloS)"/>')
    # her profile, facing right, lit from the window side by a thin rim
    head = ('M470 255 C545 250 610 285 626 352 C630 372 636 386 632 398 C628 410 630 420 640 436 '
            'C650 452 664 466 668 474 C670 482 660 488 648 488 C642 490 640 496 644 502 '
            'C650 508 648 514 640 516 C646 520 648 528 640 534 C632 540 630 546 634 556 '
            'C640 570 636 588 618 596 C600 604 586 606 576 612 C574 640 578 670 590 700 '
            'L640 680 C700 720 760 780 800 860 C830 920 850 1000 860 1080 L240 1080 '
            'C250 960 290 860 400 790 C450 760 466 700 470 640 C462 600 446 566 432 548 '
            'C396 548 354 530 344 490 C334 450 350 414 380 404 C382 330 414 262 470 255 Z')
    b.append(f'<g filter="url(#inkS)"><path d="{head}" fill="#dcebc0" opacity="0.85"/>'
             f'<path d="{head}" fill="#050507" transform="translate(-6 3)"/></g>')
    # the turned-up collar and the scarf, picked out by the faint light
    b.append(f'<path d="M590 700 L640 680 C620 730 600 760 560 790 C580 750 588 730 590 700 Z" fill="#1a1a22"/>')
    b.append(f'<path d="M440 700 C480 740 540 760 600 760 C640 780 700 790 760 830" stroke="#3a3448" stroke-width="4" fill="none" opacity="0.8"/>')
    # loose hair over the bun, backlit
    hair = "".join(f'<path d="M{372 + i * 4} {420 + r.uniform(-40, 40):.0f} C{346 - r.uniform(0, 14):.0f} {420 + r.uniform(-20, 40):.0f} {340 - r.uniform(0, 14):.0f} {470 + r.uniform(0, 40):.0f} {350 - r.uniform(0, 16):.0f} {520 + r.uniform(0, 50):.0f}" stroke="#c9b8a0" stroke-width="1" fill="none" opacity="{r.uniform(0.25, 0.6):.2f}"/>' for i in range(14))
    b.append(hair)
    b.append(f'<path d="M600 372 C612 378 620 388 620 398" stroke="#a9b88e" stroke-width="2" fill="none" opacity="0.5"/>')
    b.append(f'<path d="M598 404 C604 400 612 400 616 404" stroke="#cfe0b0" stroke-width="1.5" fill="none" opacity="0.6"/>')
    # an earring that catches the light
    b.append(f'<circle cx="478" cy="520" r="5" fill="{BONE}" opacity="0.8"/><circle cx="478" cy="534" r="3" fill="{BLOOD}"/>')
    b.append(vb)
    b.append(grain(S, S, 0.07))
    return S, S, d, "\n".join(b)


# --------------------------------------------------------------------- 08
def runner(x, y, s, phase, coat=False):
    """A figure running to the left, leaning into the stride (colour __C__)."""
    if phase:
        front = "M0 -10 L-46 26 L-58 84 L-76 86"
        back = "M0 -10 L24 38 L70 30 L78 18"
        arm_f = "M-18 -118 L-52 -96 L-66 -122"
        arm_b = "M-14 -118 L8 -84 L34 -70"
    else:
        front = "M0 -10 L-30 34 L-20 88 L-38 90"
        back = "M0 -10 L34 28 L80 50 L86 38"
        arm_f = "M-18 -118 L-38 -80 L-62 -74"
        arm_b = "M-14 -118 L14 -100 L30 -124"
    parts = [f'<g transform="translate({x} {y}) scale({s:.2f})" fill="__C__" stroke="__C__">',
             '<ellipse cx="-36" cy="-150" rx="15" ry="17" stroke="none"/>',
             curve_limb("M-28 -124 L-2 -14", 34, "__C__"),
             curve_limb("M-34 -136 L-30 -124", 14, "__C__")]
    if coat:
        parts.append('<path d="M-24 -120 C10 -90 40 -50 70 -6 L50 4 C30 -10 14 -20 2 -20 Z" stroke="none"/>')
    parts += [curve_limb(back, 17, "__C__"), curve_limb(front, 18, "__C__"),
              curve_limb(arm_b, 11, "__C__"), curve_limb(arm_f, 11, "__C__"), '</g>']
    return "".join(parts)


def chase_explosives():
    d = base_defs(seed=88)
    d += linear("skyX", [(0, "#07070a", 1), (0.6, "#2a1420", 1), (1, "#4a1c18", 1)])
    d += radial("fire", [(0, "#fffbea", 1), (0.12, "#f3e2b0", 0.95), (0.3, "#d06a3a", 0.8), (0.55, BLOOD, 0.6), (1, BLOOD, 0)])
    d += radial("glowX", [(0, "#d06a3a", 0.55), (0.5, BLOOD, 0.25), (1, BLOOD, 0)])
    d += linear("dock", [(0, "#2a1a1c", 1), (1, "#08080b", 1)])
    d += fog_filter("smokeX", W, H, 0.006, 0.01, 9, gain=2.6, bias=-0.9)
    d += (f'<filter id="flame" x="-30%" y="-30%" width="160%" height="160%">'
          f'<feTurbulence type="turbulence" baseFrequency="0.018" numOctaves="3" seed="4" result="t"/>'
          f'<feDisplacementMap in="SourceGraphic" in2="t" scale="40" xChannelSelector="R" yChannelSelector="G"/>'
          f'<feGaussianBlur stdDeviation="2"/></filter>\n')
    d += radial("core", [(0, "#fff8e4", 1), (0.5, "#f2c27a", 1), (1, "#c4502a", 1)])
    d += linear("smokeFade", [(0, "#1a1014", 1), (0.45, "#1a1014", 0.8), (0.7, "#1a1014", 0)])
    vd, vb = vignette(W, H, 0.8)
    d += vd
    r = rng(808)
    b = [f'<rect width="{W}" height="{H}" fill="url(#skyX)"/>']
    # warehouses on the quay, one of them going up
    b.append(f'<path d="M0 430 V330 L80 290 L160 330 V430 Z M170 430 V350 H300 V430 Z M900 430 V320 L990 280 L1080 320 V430 Z" fill="#0a090d"/>')
    b.append(f'<path d="M480 430 V360 L520 340 L540 372 L580 330 L620 366 L650 350 L690 430 Z" fill="#0a090d"/>')
    b.append('<circle cx="620" cy="300" r="420" fill="url(#glowX)"/>')
    # the fireball: billows of smoke round a white-hot heart, torn by displacement
    puffs = []
    for layer, (n, rad, spread, fill, op) in enumerate([
            (26, (50, 110), (250, 170), "#1c0a0b", 0.95),
            (22, (40, 90), (190, 130), "url(#fire)", 0.9),
            (16, (30, 70), (120, 80), "url(#core)", 0.95)]):
        for _ in range(n):
            cx = 620 + r.gauss(0, spread[0] * 0.45)
            cy = 310 + r.gauss(0, spread[1] * 0.45) - layer * 10
            puffs.append(f'<circle cx="{cx:.0f}" cy="{cy:.0f}" r="{r.uniform(*rad):.0f}" fill="{fill}" opacity="{op}"/>')
    b.append(f'<g filter="url(#flame)">{"".join(puffs)}</g>')
    b.append('<circle cx="610" cy="320" r="90" fill="#fffbea" opacity="0.5" filter="url(#b30)"/>')
    b.append(f'<rect width="{W}" height="{H}" fill="url(#smokeFade)" filter="url(#smokeX)" opacity="0.7"/>')
    # debris thrown out
    deb = []
    for _ in range(40):
        a = r.uniform(-3.0, -0.1)
        import math
        dist = r.uniform(180, 520)
        cx, cy = 620 + math.cos(a) * dist, 320 + math.sin(a) * dist * 0.8
        s = r.uniform(4, 16)
        deb.append(f'<rect x="{cx:.0f}" y="{cy:.0f}" width="{s * 2:.0f}" height="{s * 0.6:.0f}" transform="rotate({r.uniform(0, 180):.0f} {cx:.0f} {cy:.0f})" fill="{DEEP}"/>')
    for _ in range(50):
        deb.append(f'<circle cx="{r.uniform(300, 960):.0f}" cy="{r.uniform(80, 460):.0f}" r="{r.uniform(1, 3):.1f}" fill="#f3e2b0" opacity="{r.uniform(0.3, 1):.2f}"/>')
    b.append("".join(deb))
    # the quay, wet and catching the fire
    b.append('<path d="M0 430 H1080 V720 H0 Z" fill="url(#dock)"/>')
    b.append('<ellipse cx="620" cy="450" rx="420" ry="50" fill="#d06a3a" opacity="0.35" filter="url(#b14)"/>')
    b.append(f'<path d="{"".join(f"M{540 - (x - 540) * 0.0 + x * 0:.0f} 430" for x in [0])}"/>')
    planks = "".join(f'<path d="M{620 + (x - 620) * 0.35:.0f} 430 L{x:.0f} 720" stroke="#000" stroke-width="2" opacity="0.4"/>' for x in range(-600, 1800, 120))
    b.append(planks)
    # bollards and a coil of rope
    b.append(f'<path d="M120 560 h40 v70 h-40 Z M100 630 h80 v14 h-80 Z M920 540 h34 v60 h-34 Z" fill="{DEEP}"/>')
    # the runners, backlit, long shadows toward us
    for x, y, s, ph, c in [(300, 600, 1.5, True, True), (520, 560, 1.2, False, False)]:
        b.append(f'<path d="M{x - 40} {y + 80 * s} L{x - 200} 740 L{x + 20} 740 L{x + 40} {y + 80 * s} Z" fill="#000" opacity="0.5" filter="url(#b6)"/>')
        body = runner(x, y, s, ph, c)
        b.append(f'<g filter="url(#inkS)">{rim(body, -4, 1, "#f3c08a", light_opacity=0.9)}</g>')
    # the thing in the fire, standing up tall behind them
    b.append(f'<path d="M760 430 C752 360 760 300 780 270 C790 250 810 250 820 270 C840 300 846 360 836 430 Z M780 290 C740 320 720 360 700 400 M820 290 C860 330 880 370 900 410" fill="#120708" stroke="#120708" stroke-width="8" opacity="0.85" filter="url(#ink)"/>')
    b.append(f'<circle cx="794" cy="282" r="3" fill="{BILE}"/><circle cx="808" cy="282" r="3" fill="{BILE}"/>')
    b.append(vb)
    b.append(grain(W, H, 0.15))
    return W, H, d, "\n".join(b)
