#!/usr/bin/env python3
"""Draws the oven step's pictures (content/art/oven/): the oven of each theme
with its door, the knob, the baked pizza and its baked top layer for each
shape, the bite, the box, its lid and closed lid, the cutter, the steam puff
and the box button. Run it after changing a colour or a size."""
import functools
import math
import os
import re
import sys

from common import INK, picture

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "oven")
draw = functools.partial(picture, OUT)

# Oven colours per theme: body, body shade, trim, glow inside.
THEMES = {
    "Halloween": {"body": "#6a3d9a", "shade": "#4b2a70", "trim": "#ff8c1a", "accent": "#7ed957"},
    "Candy": {"body": "#ff7eb9", "shade": "#e0589a", "trim": "#5ec8f2", "accent": "#ffd23f"},
    "UniCorn": {"body": "#b99cf2", "shade": "#9277d6", "trim": "#fff6a8", "accent": "#69db7c"},
    "Italian": {"body": "#d7321f", "shade": "#a82416", "trim": "#f2f2f2", "accent": "#3aa655"},
}


def f1(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def pts(points):
    return " ".join("%s %s" % (f1(x), f1(y)) for x, y in points)


# --- the baked pizzas follow the topping step's pictures exactly (same
# canvas, same outlines), so the cross-fade from the raw base lines up.
TOPPING_ART = os.environ.get("TOPPING_ART", os.path.join(os.path.dirname(OUT), "toppings"))
SHAPES = ["circle", "square", "heart", "star"]


def read_paths(path):
    text = open(path).read()
    size = int(re.search(r'width="(\d+)"', text).group(1))
    return size, re.findall(r'<path d="([^"]+)"', text)


def points_of(d):
    nums = [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", d)]
    return list(zip(nums[0::2], nums[1::2]))


def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        (xi, yi), (xj, yj) = poly[i], poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def baked(shape):
    size, paths = read_paths(os.path.join(TOPPING_ART, "base_%s.svg" % shape))
    outer, top, shine = paths[0], paths[1], paths[2]
    c = size / 2
    body = """
<defs>
<radialGradient id="crust" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">
<stop offset="0.75" stop-color="#e89a40"/>
<stop offset="1" stop-color="#b8601c"/>
</radialGradient>
</defs>
<path d="%s" fill="#a8541a" stroke="%s" stroke-width="7" stroke-linejoin="round"/>
<path d="%s" fill="url(#crust)"/>
<path d="%s" fill="#f6c36e" opacity="0.55"/>
""" % (f1(c), f1(c), f1(c * 0.95), outer, INK, top, shine)
    # toasted spots along the crust: points of its top outline, a little inwards
    ring = points_of(top)
    step = max(1, len(ring) // 16)
    for i in range(0, len(ring), step):
        x, y = ring[i]
        x, y = c + (x - c) * 0.95, c + (y - c) * 0.95
        body += '<ellipse cx="%s" cy="%s" rx="10" ry="6" fill="#8a4315" opacity="0.4"/>\n' % (f1(x), f1(y))
    draw("baked_%s" % shape, size, size, body)


def baked_top(shape):
    """Drawn over the toppings: a warm golden glaze with bubbles of melted
    cheese and a shine, so whatever the child put on looks baked."""
    size, paths = read_paths(os.path.join(TOPPING_ART, "Candy", "sauce_%s.svg" % shape))
    inner = paths[0]
    poly = points_of(inner)
    c = size / 2
    body = """
<path d="%s" fill="#ff9f2e" opacity="0.2"/>
<path d="%s" fill="none" stroke="#b8601c" stroke-width="12" opacity="0.3" stroke-linejoin="round"/>
""" % (inner, inner)
    bubbles = [(-90, -70, 18), (70, -100, 14), (105, 40, 20), (-50, 80, 16), (15, 5, 12), (-120, 15, 13),
               (50, 110, 14), (-15, -130, 11), (120, -40, 10), (-95, 115, 10)]
    for dx, dy, r in bubbles:
        x, y = c + dx, c + dy
        if not inside(poly, x, y) or not inside(poly, x + r, y) or not inside(poly, x - r, y):
            continue
        body += '<circle cx="%s" cy="%s" r="%s" fill="#fff3b0" opacity="0.6"/>\n' % (f1(x), f1(y), r)
        body += '<circle cx="%s" cy="%s" r="%s" fill="#c9772c" opacity="0.35"/>\n' % (
            f1(x + r * 0.3), f1(y + r * 0.3), f1(r * 0.35))
    body += '<path d="M%s %sQ%s %s %s %s" fill="none" stroke="#fff" stroke-width="14" stroke-linecap="round" opacity="0.3"/>\n' % (
        f1(c - 130), f1(c - 40), f1(c - 110), f1(c - 120), f1(c - 40), f1(c - 140))
    draw("bakedTop_%s" % shape, size, size, body)


# --- the oven: 520 x 500 px; the cavity's centre is the oven's pivot, so the
# pizza sits in the middle of it whatever the oven's place.
OW, OH = 560, 640
CAV = (65, 150, 495, 580)  # x0, y0, x1, y1 of the baking chamber


def oven(theme, c):
    x0, y0, x1, y1 = CAV
    cx = (x0 + x1) / 2
    cy = (y0 + y1) / 2
    w = x1 - x0
    body = """
<defs>
<linearGradient id="glow" gradientUnits="userSpaceOnUse" x1="0" y1="%d" x2="0" y2="%d">
<stop offset="0" stop-color="#3a1f12"/>
<stop offset="1" stop-color="#8a3410"/>
</linearGradient>
</defs>
<rect x="50" y="596" width="90" height="38" rx="12" fill="%s" stroke="%s" stroke-width="7"/>
<rect x="420" y="596" width="90" height="38" rx="12" fill="%s" stroke="%s" stroke-width="7"/>
<rect x="10" y="26" width="540" height="584" rx="50" fill="%s" stroke="%s" stroke-width="8"/>
<rect x="10" y="26" width="540" height="106" rx="46" fill="%s" stroke="%s" stroke-width="8"/>
<rect x="40" y="40" width="300" height="22" rx="11" fill="#fff" opacity="0.35"/>
<circle cx="100" cy="80" r="18" fill="%s" stroke="%s" stroke-width="5"/>
<circle cx="160" cy="80" r="18" fill="%s" stroke="%s" stroke-width="5"/>
<circle cx="470" cy="80" r="40" fill="%s" stroke="%s" stroke-width="6"/>
<rect x="%d" y="%d" width="%d" height="%d" rx="36" fill="url(#glow)" stroke="%s" stroke-width="8"/>
<path d="M%d %dq26 -20 52 0t52 0t52 0t52 0t52 0t52 0t52 0t52 0" fill="none" stroke="#ff6a1a" stroke-width="10" stroke-linecap="round"/>
<path d="M%d %dq26 20 52 0t52 0t52 0t52 0t52 0t52 0t52 0t52 0" fill="none" stroke="#ff6a1a" stroke-width="10" stroke-linecap="round" opacity="0.85"/>
<rect x="%d" y="%d" width="%d" height="16" rx="8" fill="#9a9a9a" stroke="%s" stroke-width="4"/>
""" % (y0, y1,
       c["shade"], INK, c["shade"], INK,
       c["body"], INK,
       c["shade"], INK,
       c["trim"], INK, c["accent"], INK,
       c["trim"], INK,
       x0, y0, w, y1 - y0, INK,
       x0 + 7, y0 + 30, x0 + 7, y1 - 28,
       x0 + 22, int(cy) + 120, w - 44, INK)
    # the pivot is the middle of the chamber, so the pizza sits in it
    draw("oven%s" % theme, OW, OH, body, "%.4f %.4f" % (cx / OW, 1 - cy / OH))


def rounded(x, y, w, h, r):
    """A rounded rectangle as a path, so a frame can be cut out of another."""
    return ("M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sZ" % (
        f1(x + r), f1(y), f1(x + w - r), r, r, f1(x + w), f1(y + r), f1(y + h - r), r, r, f1(x + w - r), f1(y + h),
        f1(x + r), r, r, f1(x), f1(y + h - r), f1(y + r), r, r, f1(x + r), f1(y)))


def door(theme, c):
    """The door that covers the chamber; its hinge (the pivot) is its bottom
    edge, so turning it about x folds it down in front of the oven. Its glass
    lets the pizza show while it bakes."""
    x0, y0, x1, y1 = CAV
    w = x1 - x0 + 36
    h = y1 - y0 + 36
    body = """
<path d="%s%s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="8"/>
<rect x="46" y="70" width="%d" height="%d" rx="30" fill="#ffb45a" fill-opacity="0.22" stroke="%s" stroke-width="7"/>
<path d="M80 130L150 96M80 190L210 120" stroke="#fff" stroke-width="13" stroke-linecap="round" opacity="0.45"/>
<rect x="%d" y="20" width="220" height="32" rx="16" fill="%s" stroke="%s" stroke-width="7"/>
""" % (rounded(6, 6, w - 12, h - 12, 40), rounded(46, 70, w - 92, h - 116, 30), c["shade"], INK, w - 92, h - 116,
       INK, (w - 220) // 2, c["trim"], INK)
    draw("ovenDoor%s" % theme, w, h, body, "0.5 0")


def knob():
    body = """
<circle cx="40" cy="43" r="32" fill="#6b6b6b" stroke="%s" stroke-width="6"/>
<circle cx="40" cy="39" r="32" fill="#d9d9d9" stroke="%s" stroke-width="6"/>
<rect x="34" y="10" width="12" height="34" rx="6" fill="%s"/>
<ellipse cx="30" cy="26" rx="10" ry="5" fill="#fff" opacity="0.5"/>
""" % (INK, INK, INK)
    draw("ovenKnob", 80, 80, body)


def bite():
    """A bite: the mask's shape, a round cut-out whose rim is scalloped by
    small teeth (a ring of little discs just outside a disc); and the crumbs
    it drops, each a picture of its own so the oven can keep every crumb on
    the pizza (tools/scenes/oven.py places them)."""
    cx, cy, r, teeth = 60, 60, 40, 16
    bumps = []
    for i in range(teeth):
        a = (i + 0.5) * 2 * math.pi / teeth
        bumps.append((cx + (r + 2) * math.cos(a), cy + (r + 2) * math.sin(a)))
    circles = "".join('<circle cx="%s" cy="%s" r="9"/>' % (f1(x), f1(y)) for x, y in bumps)
    draw("biteMask", 120, 120, '<g fill="#fff">%s<circle cx="%d" cy="%d" r="%d"/></g>' % (circles, cx, cy, r))
    # Lumps of baked crust: a knobbly outline round the middle of a small
    # canvas, a light top where the oven browned it less, a dark fleck.
    lumps = [(11.5, [1.0, 0.78, 0.95, 0.7, 1.0, 0.82, 0.9]), (9.5, [0.9, 1.0, 0.72, 0.95, 0.8]),
             (7.5, [1.0, 0.75, 0.95, 0.85, 0.7, 0.95])]
    for n, (size, bumps) in enumerate(lumps):
        k = len(bumps)
        ring = [(15 + size * b * math.cos(2 * math.pi * i / k + n), 15 + size * b * math.sin(2 * math.pi * i / k + n))
                for i, b in enumerate(bumps)]
        # A closed smooth curve through the ring's points (quadratic
        # segments through the midpoints, the points as their controls).
        mids = [((ring[i][0] + ring[(i + 1) % k][0]) / 2, (ring[i][1] + ring[(i + 1) % k][1]) / 2) for i in range(k)]
        d = "M%s %s" % (f1(mids[-1][0]), f1(mids[-1][1])) + "".join(
            "Q%s %s %s %s" % (f1(ring[i][0]), f1(ring[i][1]), f1(mids[i][0]), f1(mids[i][1])) for i in range(k)) + "Z"
        body = """
<path d="%s" fill="#e3a04c" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>
<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#f6c36e"/>
<circle cx="%s" cy="%s" r="%s" fill="#a8541a"/>
""" % (d, INK, f1(15 - size * 0.15), f1(15 - size * 0.25), f1(size * 0.38), f1(size * 0.25),
           f1(15 + size * 0.3), f1(15 + size * 0.25), f1(size * 0.14))
        draw("crumb%d" % n, 30, 30, body)


# --- the box: base 460 x 440; the lid stands open behind it, then closes.
BW, BH = 520, 500


def box():
    body = """
<rect x="8" y="8" width="%d" height="%d" rx="26" fill="#d9a066" stroke="%s" stroke-width="8"/>
<rect x="34" y="34" width="%d" height="%d" rx="16" fill="#f3d3a1" stroke="%s" stroke-width="5"/>
<path d="M8 60H%d" stroke="#b9793e" stroke-width="6" opacity="0.6"/>
""" % (BW - 16, BH - 16, INK, BW - 68, BH - 68, INK, BW - 8)
    draw("pizzaBox", BW, BH, body)


def lid_open():
    """The lid standing open behind the box: its inside, seen from the front."""
    w, h = BW, 180
    body = """
<path d="M8 %dL40 12H%dL%d %dZ" fill="#c98e55" stroke="%s" stroke-width="8" stroke-linejoin="round"/>
<path d="M60 40H%d" stroke="#fff" stroke-width="10" stroke-linecap="round" opacity="0.35"/>
""" % (h - 8, w - 40, w - 8, h - 8, INK, w - 60)
    draw("pizzaBoxLidOpen", w, h, body, "0.5 0")


def lid_closed(theme, c):
    """The closed box seen from above, printed in the theme's colours with a
    smiling pizza slice."""
    w, h = BW + 20, BH + 20
    body = """
<rect x="8" y="8" width="%d" height="%d" rx="30" fill="#d9a066" stroke="%s" stroke-width="8"/>
<rect x="8" y="8" width="%d" height="60" rx="28" fill="%s" stroke="%s" stroke-width="6"/>
<rect x="8" y="%d" width="%d" height="60" rx="28" fill="%s" stroke="%s" stroke-width="6"/>
<circle cx="%d" cy="%d" r="118" fill="%s" stroke="%s" stroke-width="8"/>
<path d="M%d %dL%d %dQ%d %d %d %dZ" fill="#ffd23f" stroke="%s" stroke-width="7" stroke-linejoin="round"/>
<path d="M%d %dQ%d %d %d %d" fill="none" stroke="#d98c3a" stroke-width="16" stroke-linecap="round"/>
<circle cx="%d" cy="%d" r="13" fill="#e8412c" stroke="%s" stroke-width="4"/>
<circle cx="%d" cy="%d" r="11" fill="#e8412c" stroke="%s" stroke-width="4"/>
<circle cx="%d" cy="%d" r="5" fill="%s"/>
<circle cx="%d" cy="%d" r="5" fill="%s"/>
<path d="M%d %dq10 10 20 0" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>
<rect x="40" y="80" width="160" height="14" rx="7" fill="#fff" opacity="0.35"/>
""" % (w - 16, h - 16, INK,
       w - 16, c["body"], INK,
       h - 68, w - 16, c["body"], INK,
       w // 2, h // 2, c["trim"], INK,
       w // 2 - 70, h // 2 - 60, w // 2 + 70, h // 2 - 60, w // 2, h // 2 + 140, w // 2 - 70, h // 2 - 60, INK,
       w // 2 - 70, h // 2 - 60, w // 2, h // 2 - 80, w // 2 + 70, h // 2 - 60,
       w // 2 - 25, h // 2 - 25, INK, w // 2 + 22, h // 2 + 25, INK,
       w // 2 - 14, h // 2 - 4, INK, w // 2 + 14, h // 2 - 4, INK,
       w // 2 - 10, h // 2 + 8, INK)
    # Shown on the lid's object, which sits on the box's top edge: the pivot
    # puts the closed box right over the open one.
    draw("pizzaBoxClosed%s" % theme, w, h, body, "0.5 %.3f" % ((h / 2 + BH / 2) / h))


def cutter():
    """A pizza wheel; its pivot is the wheel's middle, where the cut is drawn."""
    w, h = 150, 300
    body = """
<rect x="56" y="8" width="38" height="150" rx="19" fill="#e8412c" stroke="%s" stroke-width="7"/>
<rect x="64" y="20" width="10" height="90" rx="5" fill="#fff" opacity="0.4"/>
<rect x="68" y="150" width="14" height="80" fill="#a8a29a" stroke="%s" stroke-width="5"/>
<circle cx="75" cy="225" r="68" fill="#e6e6e6" stroke="%s" stroke-width="8"/>
<circle cx="75" cy="225" r="50" fill="none" stroke="#bdbdbd" stroke-width="6"/>
<circle cx="75" cy="225" r="14" fill="#a8a29a" stroke="%s" stroke-width="5"/>
<path d="M40 190A50 50 0 0 1 75 175" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" opacity="0.7"/>
""" % (INK, INK, INK, INK)
    draw("pizzaCutter", w, h, body, "0.5 %.3f" % (1 - 225 / h))


def steam():
    body = """
<circle cx="30" cy="30" r="24" fill="#fff" opacity="0.8"/>
<circle cx="22" cy="22" r="8" fill="#fff"/>
"""
    draw("steam", 60, 60, body)


def box_button():
    """Screen button: gold face with a closed pizza box on it."""
    body = """
<circle cx="80" cy="85" r="68" fill="#e07b00" stroke="%s" stroke-width="7"/>
<circle cx="80" cy="76" r="68" fill="#ffb020" stroke="%s" stroke-width="7"/>
<ellipse cx="80" cy="40" rx="40" ry="14" fill="#fff" opacity="0.35"/>
<path d="M40 70L80 54L120 70L80 86Z" fill="#f3d3a1" stroke="%s" stroke-width="6" stroke-linejoin="round"/>
<path d="M40 70V104L80 120V86Z" fill="#d9a066" stroke="%s" stroke-width="6" stroke-linejoin="round"/>
<path d="M120 70V104L80 120V86Z" fill="#c98e55" stroke="%s" stroke-width="6" stroke-linejoin="round"/>
<path d="M64 66L80 60L96 66L80 72Z" fill="#e8412c"/>
""" % (INK, INK, INK, INK, INK)
    draw("buttonBox", 160, 160, body)


for s in SHAPES:
    baked(s)
    baked_top(s)
for t, c in THEMES.items():
    oven(t, c)
    door(t, c)
    lid_closed(t, c)
knob()
bite()
box()
lid_open()
cutter()
steam()
box_button()
