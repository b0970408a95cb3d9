#!/usr/bin/env python3
"""Draws the cutting station's pictures into content/art/station/ (the knife's
two pictures, which the knife loads by path, into content/resources/Cooking/Pizza/):
the vegetables whole and as pieces with their end parts, bowls, board, knife,
hand, cut guide, zone, buttons, background, the ribbon and the toppings the
vegetables make on the pizza. Run it again after a change, then tools/check-art.
An optional argument draws into another folder instead (to compare)."""
import math
import os
import sys

import common
from common import INK, svg

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(CONTENT, "art", "station")
RESOURCES = os.path.join(OUT, "resources") if len(sys.argv) > 1 else os.path.join(CONTENT, "resources", "Cooking", "Pizza")


def f(v):
    s = ("%.1f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def save(path, w, h, body, pivot=None, ppu=None):
    # The knife's pictures go where the knife loads them by path, the rest into OUT.
    full = os.path.join(RESOURCES, path[len("resources/"):]) if path.startswith("resources/") else os.path.join(OUT, path)
    common.save(full, svg(w, h, body, pivot, ppu))


def band(a, b, rx, ry, cx=0.0, cy=0.0, top_only=False):
    """The part of an ellipse between x = a and x = b, as a path."""
    def y(x):
        return ry * math.sqrt(max(0.0, 1 - (x / rx) ** 2))
    ya, yb = y(a), y(b)
    p = "M%s %sA%s %s 0 0 1 %s %s" % (f(cx + a), f(cy - ya), f(rx), f(ry), f(cx + b), f(cy - yb))
    if top_only:
        return p + "L%s %sL%s %sZ" % (f(cx + b), f(cy), f(cx + a), f(cy))
    return p + "L%s %sA%s %s 0 0 1 %s %sZ" % (f(cx + b), f(cy + yb), f(rx), f(ry), f(cx + a), f(cy + ya))


# name: (rx, ry, skin, dark, flesh, speck, cuts)
VEG = {
    "tomato": (160, 128, "#e8412c", "#b82a1a", "#ff8a6a", "#ffe0a0", [-160, -80, 0, 80, 160]),
    "onion": (158, 130, "#b565b8", "#7e3f86", "#f6dcf2", "#d9a8d8", [-158, -79, 0, 79, 158]),
    "chilli": (176, 50, "#e8412c", "#b82a1a", "#ff9a7a", "#fff0c0", [-176, -88, 0, 88, 176]),
    "garlic": (150, 118, "#fbf3e6", "#d9c9ad", "#fffdf6", "#efe3cc", [-150, -75, 0, 75, 150]),
    "hotdog": (210, 56, "#d9603b", "#a8432a", "#f08a64", "#f7b08a", [-210, -140, -70, 0, 70, 140, 210]),
}


def veg_whole(name):
    rx, ry, skin, dark, flesh, speck, _ = VEG[name]
    b = ['<ellipse cx="0" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.2"/>' % (f(ry * 0.12), rx, ry, INK),
         '<ellipse cx="0" cy="0" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="7"/>' % (rx, ry, skin, INK)]
    if name == "onion":
        for dx in (-0.55, -0.2, 0.2, 0.55):
            b.append('<path d="M%s %sQ%s 0 %s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'
                     % (f(dx * rx * 0.7), f(-ry * 0.85), f(dx * rx * 1.25), f(dx * rx * 0.7), f(ry * 0.85), dark))
    if name == "garlic":
        for dx in (-0.5, 0, 0.5):
            b.append('<path d="M%s %sQ%s 0 %s %s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
                     % (f(dx * rx * 0.6), f(-ry * 0.9), f(dx * rx * 1.1), f(dx * rx * 0.6), f(ry * 0.9), dark))
    if name == "hotdog":
        b.append('<path d="M%s -12Q0 -30 %s -12" fill="none" stroke="#ffd23f" stroke-width="12" stroke-linecap="round"/>'
                 % (f(-rx * 0.7), f(rx * 0.7)))
    b.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fff" opacity="0.4"/>'
             % (f(-rx * 0.35), f(-ry * 0.5), f(rx * 0.3), f(ry * 0.18)))
    return b


# The piece groups that the station scales up (so that their pieces sit in the
# middle of their bowls at the station's fixed places) have their pieces drawn
# at more pixels a unit, so they keep their size on the board.
# The chilli's pieces are drawn at as many more pixels a unit as its piece
# group is scaled (tools/scenes/station.py), so they keep their size on the board.
PIECE_PPU = {"chilli": 55}


def veg_piece(name, i):
    rx, ry, skin, dark, flesh, speck, cuts = VEG[name]
    a, c = cuts[i], cuts[i + 1]
    b = ['<path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (band(a, c, rx, ry), skin, INK)]
    ia, ic = max(a + 9, -rx + 14), min(c - 9, rx - 14)
    if ic > ia:
        b.append('<path d="%s" fill="%s"/>' % (band(ia, ic, rx - 12, ry - 12), flesh))
        mid = (ia + ic) / 2
        for k, yy in enumerate((-0.45, 0, 0.45)):
            b.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>'
                     % (f(mid + (k - 1) * 6), f(yy * (ry - 20)), f(max(3, (ic - ia) * 0.12)), f(max(3, ry * 0.07)), speck))
    return b, a, c, ry


def tomato_crown():
    pts = []
    for k in range(10):
        ang = math.pi * k / 5 - math.pi / 2
        r = 62 if k % 2 == 0 else 22
        pts.append("%s %s" % (f(r * math.cos(ang) * 1.2), f(r * math.sin(ang) * 0.55)))
    return ['<path d="M%sZ" fill="#43a83f" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % ("L".join(pts), INK),
            '<path d="M0 -6Q6 -30 -4 -44" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % INK,
            '<path d="M0 -6Q6 -30 -4 -44" fill="none" stroke="#2e7d32" stroke-width="7" stroke-linecap="round"/>']


def onion_sprout():
    return ['<path d="M-10 10Q-30 -40 -14 -70Q0 -40 4 8ZM6 10Q20 -30 38 -56Q30 -20 16 12Z" fill="#7ccf6a" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % INK]


def chilli_stalk():
    return ['<path d="M20 0Q-10 -4 -26 -30Q-34 -44 -22 -52" fill="none" stroke="%s" stroke-width="22" stroke-linecap="round"/>' % INK,
            '<path d="M20 0Q-10 -4 -26 -30Q-34 -44 -22 -52" fill="none" stroke="#43a83f" stroke-width="12" stroke-linecap="round"/>',
            '<ellipse cx="14" cy="0" rx="16" ry="26" fill="#43a83f" stroke="%s" stroke-width="5"/>' % INK]


def garlic_tip():
    return ['<path d="M-30 18Q-8 -10 -4 -46Q8 -10 30 18Z" fill="#fbf3e6" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % INK]


def group(body, dx, dy):
    return ['<g transform="translate(%s %s)">' % (f(dx), f(dy))] + body + ["</g>"]


def draw_vegetables():
    for name in VEG:
        rx, ry = VEG[name][0], VEG[name][1]
        extra, ex, ey = [], 0, 0
        if name == "tomato":
            extra, ex, ey = tomato_crown(), 0, -ry + 8
        elif name == "onion":
            extra, ex, ey = ['<g transform="rotate(-90)">'] + onion_sprout() + ["</g>"], -rx + 6, 0
        elif name == "chilli":
            extra, ex, ey = chilli_stalk(), -rx - 6, 0
        elif name == "garlic":
            extra, ex, ey = garlic_tip(), 0, -ry + 4
        pad = 80
        w, h = 2 * rx + 2 * pad, 2 * ry + 2 * pad
        body = veg_whole(name)
        if name in ("chilli", "onion"):
            body = group(extra, ex, ey) + body  # the stalk sits behind the pod's end
        elif extra:
            body = body + group(extra, ex, ey)
        save("%s.svg" % name, w, h, group(body, w / 2, h / 2))
        if extra:
            save("%sTop.svg" % name, 160, 160, group(extra, 80, 80))
        for i in range(len(VEG[name][6]) - 1):
            pb, a, c, _ = veg_piece(name, i)
            pw, ph = (c - a) + 16, 2 * ry + 16
            save("%sPiece%d.svg" % (name, i), int(math.ceil(pw)), int(math.ceil(ph)),
                 group(pb, pw / 2 - (a + c) / 2, ph / 2), ppu=PIECE_PPU.get(name))


def draw_mushroom():
    rx, ry, stem = 160, 112, 52
    cap, capd, st = "#b77a4a", "#8a5630", "#f6e6cc"
    w, h = 2 * rx + 40, 2 * ry + 40
    cx, cy = w / 2, h / 2
    body = ['<rect x="%s" y="%s" width="%s" height="%s" rx="30" fill="%s" stroke="%s" stroke-width="7"/>'
            % (f(cx - stem), f(cy - 20), f(2 * stem), f(ry + 10), st, INK),
            '<path d="%s" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (band(-rx, rx - 0.01, rx, ry, cx, cy, True), cap, INK),
            '<ellipse cx="%s" cy="%s" rx="40" ry="14" fill="#fff" opacity="0.4"/>' % (f(cx - 55), f(cy - 70)),
            '<circle cx="%s" cy="%s" r="14" fill="#f6e6cc" opacity="0.8"/>' % (f(cx + 40), f(cy - 55)),
            '<circle cx="%s" cy="%s" r="10" fill="#f6e6cc" opacity="0.8"/>' % (f(cx - 10), f(cy - 30))]
    save("mushroom.svg", int(w), int(h), body)
    cuts = [-rx, -80, 0, 80, rx]
    for i in range(4):
        a, c = cuts[i], cuts[i + 1]
        pw, ph = (c - a) + 16, 2 * ry + 16
        ox, oy = pw / 2 - (a + c) / 2, ph / 2
        b = []
        sa, sc = max(a, -stem), min(c, stem)
        if sc > sa:
            b.append('<rect x="%s" y="%s" width="%s" height="%s" rx="10" fill="%s" stroke="%s" stroke-width="6"/>'
                     % (f(ox + sa), f(oy - 20), f(sc - sa), f(ry + 10), st, INK))
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
                 % (band(a + (0.01 if a == -rx else 0), c - (0.01 if c == rx else 0), rx, ry, ox, oy, True), cap, INK))
        ia, ic = max(a + 9, -rx + 20), min(c - 9, rx - 20)
        if ic > ia:
            b.append('<path d="%s" fill="#f3dcc0"/>' % band(ia, ic, rx - 14, ry - 14, ox, oy - 6, True))
        save("mushroomPiece%d.svg" % i, int(math.ceil(pw)), int(math.ceil(ph)), b)


# The cut bowls of the chilli and the garlic, drawn around where their pieces
# settle: the station puts those pieces at fixed places of their bowl, left of
# its pivot, so these bowls are drawn that far left (and the garlic's a little
# lower) of it, in world units (the pivot is the bowl's middle otherwise).
# Their objects are scaled by CUT_BOWL_SCALE (tools/scenes/station.py), so
# they are drawn at as many fewer pixels a unit to keep every bowl one size.
SHIFTED_CUT_BOWLS = {"Chilli": (0.31, 0.035), "Garlic": (0.375, 0.06)}
CUT_BOWL_SCALE = {"Chilli": 0.5, "Garlic": 0.5}


def draw_bowls():
    for name, face, rim in (("bowl", "#5ec8f2", "#2f8fc0"), ("cutBowl", "#4cc44a", "#2f9a38")):
        w, h = 320, 180
        back = ['<ellipse cx="160" cy="52" rx="150" ry="40" fill="%s" stroke="%s" stroke-width="7"/>' % (rim, INK),
                '<ellipse cx="160" cy="56" rx="128" ry="26" fill="%s" opacity="0.35"/>' % INK,
                '<path d="M12 58Q20 172 160 172Q300 172 308 58Z" fill="%s" opacity="0"/>' % face]
        front = ['<path d="M10 56Q16 174 160 174Q304 174 310 56Q240 92 160 92Q80 92 10 56Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (face, INK),
                 '<path d="M52 104Q74 140 120 150" fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round" opacity="0.45"/>',
                 '<path d="M40 80Q160 122 280 80" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" opacity="0.5"/>' % rim]
        save("%sBack.svg" % name, w, h, back)
        save("%sFront.svg" % name, w, h, front)
        if name == "cutBowl":
            for vege, (dx, dy) in SHIFTED_CUT_BOWLS.items():
                pivot = "%s %s" % (round(0.5 + dx * 100 / w, 4), round(0.5 + dy * 100 / h, 4))
                ppu = "%g" % (100 * CUT_BOWL_SCALE[vege])
                save("%sBack%s.svg" % (name, vege), w, h, back, pivot=pivot, ppu=ppu)
                save("%sFront%s.svg" % (name, vege), w, h, front, pivot=pivot, ppu=ppu)
    save("bowlGlow.svg", 420, 240, ['<ellipse cx="210" cy="120" rx="196" ry="104" fill="#fff7a8" opacity="0.45" stroke="#fff" stroke-width="14" stroke-opacity="0.9"/>'])


def draw_board():
    w, h = 580, 330
    b = ['<rect x="14" y="26" width="552" height="296" rx="46" fill="%s" opacity="0.22"/>' % INK,
         '<rect x="8" y="8" width="552" height="296" rx="46" fill="#e0a66a" stroke="%s" stroke-width="8"/>' % INK,
         '<rect x="34" y="32" width="500" height="248" rx="30" fill="#eab77e"/>',
         '<path d="M70 90Q200 70 330 96T500 88M80 170Q220 150 360 178T510 170M90 240Q230 226 380 246" fill="none" stroke="#c9824a" stroke-width="5" stroke-linecap="round" opacity="0.7"/>',
         '<circle cx="515" cy="58" r="16" fill="#c9824a" stroke="%s" stroke-width="6"/>' % INK,
         '<ellipse cx="140" cy="50" rx="80" ry="10" fill="#fff" opacity="0.35"/>']
    save("board.svg", w, h, b, pivot="0.5 0")


def draw_knife(path, tilt):
    w, h = 220, 620
    blade = ['<path d="M110 600Q70 560 66 470L66 300L154 300L154 520Q150 570 110 600Z" fill="#e9eef2" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % INK,
             '<path d="M86 320L86 480Q88 540 108 570" fill="none" stroke="#fff" stroke-width="12" stroke-linecap="round" opacity="0.8"/>',
             '<path d="M136 320L136 500" fill="none" stroke="#b7c2cc" stroke-width="8" stroke-linecap="round"/>',
             '<rect x="52" y="270" width="116" height="40" rx="16" fill="#a8a29a" stroke="%s" stroke-width="7"/>' % INK,
             '<rect x="70" y="40" width="80" height="236" rx="36" fill="#e8412c" stroke="%s" stroke-width="8"/>' % INK,
             '<rect x="84" y="60" width="20" height="150" rx="10" fill="#fff" opacity="0.4"/>',
             '<circle cx="110" cy="120" r="9" fill="#ffd23f" stroke="%s" stroke-width="4"/>' % INK,
             '<circle cx="110" cy="200" r="9" fill="#ffd23f" stroke="%s" stroke-width="4"/>' % INK]
    if tilt:
        blade = ['<g transform="rotate(%s 110 600)">' % tilt] + blade + ["</g>",
                 '<path d="M18 520L46 500M14 570L44 560M196 520L170 500" stroke="#ffd23f" stroke-width="9" stroke-linecap="round"/>']
    save(path, w, h, blade, pivot="0.5 0.032")


def draw_hand():
    w, h = 150, 190
    hand = ('M52 14Q70 6 76 24L80 84Q96 74 108 86Q124 80 132 96Q146 94 146 116L140 150Q130 184 94 184'
            'L70 184Q44 180 32 150L14 110Q8 92 24 90Q36 90 46 110L46 26Q46 18 52 14Z')
    save("hand.svg", w, h, ['<path d="%s" fill="#ffd8b0" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (hand, INK),
                            '<path d="M80 84L82 118M108 86L108 120M132 96L130 124" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" opacity="0.6"/>' % INK,
                            '<path d="M56 22Q64 18 66 28" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>'],
         pivot="0.41 0.95")


def draw_guide():
    w, h = 70, 330
    segs = "".join("M35 %dV%d" % (y, y + 24) for y in range(60, 300, 40))
    save("cutGuide.svg", w, h, ['<path d="%s" stroke="#fff" stroke-width="14" stroke-linecap="round"/>' % segs,
                                '<path d="%s" stroke="%s" stroke-width="6" stroke-linecap="round" opacity="0.5"/>' % (segs, INK),
                                '<path d="M12 10L35 44L58 10Z" fill="#ffd23f" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % INK])


def draw_zone():
    save("zone.svg", 380, 280, ['<ellipse cx="190" cy="140" rx="176" ry="126" fill="#fff7a8" opacity="0.5"/>',
                                '<ellipse cx="190" cy="140" rx="176" ry="126" fill="none" stroke="#fff" stroke-width="12"/>',
                                '<ellipse cx="190" cy="140" rx="150" ry="102" fill="none" stroke="#ffd23f" stroke-width="6" opacity="0.8"/>'])


def round_button(path, face, rim, icon):
    b = ['<circle cx="110" cy="116.7" r="94.6" fill="%s" stroke="%s" stroke-width="7"/>' % (rim, INK),
         '<circle cx="110" cy="104.6" r="94.6" fill="%s" stroke="%s" stroke-width="7"/>' % (face, INK),
         '<ellipse cx="110" cy="58" rx="56.8" ry="20.8" fill="#fff" opacity="0.35"/>'] + icon
    save(path, 220, 220, b)


def arrow(x, y):
    d = "M%s %sh34v-18l32 30-32 30v-18h-34z" % (f(x), f(y))
    return ['<path d="%s" fill="#fff" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (d, INK)]


def draw_buttons():
    pizza = ['<path d="M48 70L126 96L60 150Z" fill="#ffd23f" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK,
             '<path d="M48 70L126 96" stroke="#d98c3a" stroke-width="14" stroke-linecap="round"/>',
             '<circle cx="76" cy="100" r="9" fill="#e8412c"/>', '<circle cx="70" cy="126" r="7" fill="#e8412c"/>',
             '<circle cx="98" cy="108" r="6" fill="#43a83f"/>'] + arrow(118, 122)
    round_button("buttonNextPizza.svg", "#ffb020", "#e07b00", pizza)
    dog = ['<rect x="36" y="84" width="110" height="40" rx="20" fill="#d9603b" stroke="%s" stroke-width="7"/>' % INK,
           '<path d="M40 116Q90 142 142 116L142 128Q90 156 40 128Z" fill="#f2b65a" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % INK,
           '<path d="M54 96Q90 84 128 96" fill="none" stroke="#ffd23f" stroke-width="7" stroke-linecap="round"/>'] + arrow(116, 124)
    round_button("buttonNextBurger.svg", "#ffb020", "#e07b00", dog)
    station = ['<g transform="translate(92 122) scale(0.36)">'] + veg_whole("tomato") + group(tomato_crown(), 0, -120) + ["</g>",
               '<g transform="rotate(35 150 60) translate(4 14)">',
               '<rect x="136" y="20" width="28" height="62" rx="12" fill="#e8412c" stroke="%s" stroke-width="6"/>' % INK,
               '<path d="M136 82H164V150Q150 172 136 150Z" fill="#e9eef2" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % INK,
               "</g>"]
    round_button("buttonCuttingStation.svg", "#4cc44a", "#2f9a38", station)


def draw_background():
    w, h = 1800, 1600
    counter = 850  # world y 0.3 with the picture's pivot at world y 4.62
    b = ['<defs><linearGradient id="wall" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="850">'
         '<stop offset="0" stop-color="#fff6e2"/><stop offset="1" stop-color="#ffe6b8"/></linearGradient></defs>',
         '<rect width="1800" height="1600" fill="url(#wall)"/>',
         '<rect x="0" y="600" width="1800" height="250" fill="#b6e3bd"/>']
    grid = "".join("M%d 600V850" % x for x in range(0, 1801, 75)) + "M0 683H1800M0 766H1800"
    b.append('<path d="%s" stroke="#8fcf99" stroke-width="4"/>' % grid)
    # window with a sunny garden, top right
    b += ['<rect x="1130" y="150" width="420" height="300" rx="26" fill="#9be0ff" stroke="%s" stroke-width="8"/>' % INK,
          '<path d="M1134 370Q1240 320 1340 360Q1440 330 1546 356V446H1134Z" fill="#7ccf6a"/>',
          '<circle cx="1460" cy="220" r="34" fill="#ffd23f"/>',
          '<path d="M1340 154V446M1134 300H1546" stroke="#fff" stroke-width="16"/>',
          '<rect x="1130" y="150" width="420" height="300" rx="26" fill="none" stroke="%s" stroke-width="8"/>' % INK,
          '<rect x="1110" y="440" width="460" height="28" rx="12" fill="#fff" stroke="%s" stroke-width="7"/>' % INK]
    # a shelf with jars, top left
    b += ['<rect x="200" y="380" width="460" height="24" rx="10" fill="#c9824a" stroke="%s" stroke-width="7"/>' % INK]
    for x, col, hgt in ((250, "#e8412c", 110), (350, "#ffd23f", 140), (460, "#43a83f", 100), (560, "#ff7eb9", 124)):
        b += ['<rect x="%d" y="%d" width="80" height="%d" rx="18" fill="%s" stroke="%s" stroke-width="6"/>' % (x, 380 - hgt, hgt, col, INK),
              '<rect x="%d" y="%d" width="64" height="22" rx="8" fill="#fff6e5" stroke="%s" stroke-width="5"/>' % (x + 8, 380 - hgt - 16, INK),
              '<rect x="%d" y="%d" width="12" height="%d" rx="6" fill="#fff" opacity="0.45"/>' % (x + 14, 380 - hgt + 14, hgt - 34)]
    # hanging utensils in the middle
    b += ['<path d="M760 150H1010" stroke="%s" stroke-width="10" stroke-linecap="round"/>' % INK]
    for x in (800, 880, 960):
        b += ['<path d="M%d 150V200" stroke="%s" stroke-width="6"/>' % (x, INK),
              '<ellipse cx="%d" cy="250" rx="30" ry="46" fill="#ffb020" stroke="%s" stroke-width="6"/>' % (x, INK)]
    # the counter: a wooden top and cupboards below it
    b += ['<rect x="0" y="%d" width="1800" height="60" fill="#c9824a" stroke="%s" stroke-width="7"/>' % (counter, INK),
          '<rect x="0" y="%d" width="1800" height="10" fill="#fff" opacity="0.3"/>' % (counter + 8),
          '<rect x="0" y="%d" width="1800" height="%d" fill="#f2b65a"/>' % (counter + 60, h - counter - 60)]
    for x in range(30, 1800, 360):
        b += ['<rect x="%d" y="%d" width="330" height="560" rx="24" fill="#f6c878" stroke="%s" stroke-width="7"/>' % (x, counter + 90, INK),
              '<rect x="%d" y="%d" width="60" height="18" rx="9" fill="#fff6e5" stroke="%s" stroke-width="5"/>' % (x + 135, counter + 130, INK)]
    save("stationBackground.svg", w, h, b, pivot="0.5 0.739")


def draw_station_line():
    # a confetti-like star for the celebration
    pts = []
    for k in range(10):
        ang = math.pi * k / 5 - math.pi / 2
        r = 40 if k % 2 == 0 else 17
        pts.append("%s %s" % (f(45 + r * math.cos(ang)), f(45 + r * math.sin(ang))))
    save("star.svg", 90, 90, ['<path d="M%sZ" fill="#ffd23f" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % ("L".join(pts), INK)])
    save("juice.svg", 40, 40, ['<circle cx="20" cy="20" r="14" fill="#fff" stroke="%s" stroke-width="4"/>' % INK])
    save("ribbon.svg", 1000, 260, ['<path d="M40 90H180L150 150L180 210H40L80 150Z" fill="#d7321f" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % INK,
                                   '<path d="M960 90H820L850 150L820 210H960L920 150Z" fill="#d7321f" stroke="%s" stroke-width="8" stroke-linejoin="round"/>' % INK,
                                   '<rect x="140" y="40" width="720" height="150" rx="40" fill="#e8412c" stroke="%s" stroke-width="8"/>' % INK,
                                   '<rect x="180" y="58" width="640" height="24" rx="12" fill="#fff" opacity="0.35"/>'])


def draw_toppings():
    """The four cut vegetables as pizza toppings (90 x 90, like the themes' toppings)."""
    seeds = "".join('<ellipse cx="%s" cy="%s" rx="4" ry="6" fill="#ffe0a0" transform="rotate(%d %s %s)"/>'
                    % (f(45 + 17 * math.cos(a)), f(45 + 17 * math.sin(a)), int(math.degrees(a)) + 90,
                       f(45 + 17 * math.cos(a)), f(45 + 17 * math.sin(a)))
                    for a in [k * math.pi / 3 for k in range(6)])
    save("toppingTomato.svg", 90, 90, ['<circle cx="45" cy="45" r="38" fill="#e8412c" stroke="%s" stroke-width="6"/>' % INK,
                                       '<circle cx="45" cy="45" r="28" fill="#ff8a6a"/>', seeds,
                                       '<circle cx="45" cy="45" r="7" fill="#ffb39a"/>'])
    save("toppingOnion.svg", 90, 90, ['<circle cx="45" cy="45" r="38" fill="none" stroke="%s" stroke-width="18"/>' % INK,
                                      '<circle cx="45" cy="45" r="38" fill="none" stroke="#b565b8" stroke-width="8"/>',
                                      '<circle cx="45" cy="45" r="22" fill="none" stroke="%s" stroke-width="14"/>' % INK,
                                      '<circle cx="45" cy="45" r="22" fill="none" stroke="#f6dcf2" stroke-width="5"/>'])
    save("toppingChilli.svg", 90, 90, ['<circle cx="45" cy="45" r="26" fill="#e8412c" stroke="%s" stroke-width="6"/>' % INK,
                                       '<circle cx="45" cy="45" r="15" fill="#ff9a7a"/>',
                                       '<circle cx="40" cy="42" r="3.5" fill="#fff0c0"/>',
                                       '<circle cx="50" cy="44" r="3.5" fill="#fff0c0"/>',
                                       '<circle cx="45" cy="52" r="3.5" fill="#fff0c0"/>'])
    save("toppingGarlic.svg", 90, 90, ['<path d="M45 10Q76 30 72 58Q66 80 45 80Q24 80 18 58Q14 30 45 10Z" fill="#fbf3e6" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % INK,
                                       '<path d="M45 24Q62 38 60 58Q56 70 45 70Q34 70 30 58Q28 38 45 24Z" fill="#fffdf6"/>'])


draw_toppings()
draw_vegetables()
draw_mushroom()
draw_bowls()
draw_board()
draw_knife("resources/UpKnife.svg", 0)
draw_knife("resources/DownKnife.svg", -10)
draw_hand()
draw_guide()
draw_zone()
draw_buttons()
draw_background()
draw_station_line()
