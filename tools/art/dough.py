#!/usr/bin/env python3
"""Draws the dough step's pictures into content/art/dough/: the bowl and what
grows in it, the ingredients with their containers, caps, contents and
streams, the whisk, the hint hand, the board, the dough in its kneading
stages, and for each pizza shape its button, cutter, outline, cut base and
the leftover dough with the shape's hole.

The shapes are made from a few numbers (the heart and the star especially),
so they are drawn by code; run it again after a change and look at the
result with tools/check-art. Follows content/MEDIA.md: 100 pixels a unit,
brown 7 px outlines, round joins, white shines, nothing nanosvg cannot draw."""
import functools
import math
import os

from common import INK, picture

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "dough")
# Every picture of the step at 100 pixels a unit, said in the file.
draw = functools.partial(picture, OUT, ppu=100)
CRUST, CRUST_DARK, CRUST_LIGHT = "#f2b65a", "#d98c3a", "#f8d38e"
SHINE = 'fill="#fff" opacity="0.45"'


def r1(v):
    v = round(v, 1)
    return ("%g" % v) if v != int(v) else str(int(v))


def pts(points):
    return " ".join("%s %s" % (r1(x), r1(y)) for x, y in points)


def poly_path(points):
    return "M" + "L".join("%s %s" % (r1(x), r1(y)) for x, y in points) + "Z"


def stroke(w=7, join=True):
    s = 'stroke="%s" stroke-width="%s"' % (INK, w)
    if join:
        s += ' stroke-linejoin="round" stroke-linecap="round"'
    return s


# ------------------------------------------------------------------ shapes
# Each shape is a closed list of points around (0, 0), about `size` across.

def circle_pts(r, n=72):
    return [(r * math.cos(2 * math.pi * i / n), r * math.sin(2 * math.pi * i / n)) for i in range(n)]


def square_pts(half, corner, n=10):
    out = []
    for cx, cy, a0 in ((half - corner, half - corner, 0), (-(half - corner), half - corner, 90),
                       (-(half - corner), -(half - corner), 180), (half - corner, -(half - corner), 270)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            out.append((cx + corner * math.cos(a), cy + corner * math.sin(a)))
    return out


def heart_pts(size, n=96):
    raw = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        raw.append((x, -y))  # SVG y points down
    xs, ys = [p[0] for p in raw], [p[1] for p in raw]
    scale = size / (max(xs) - min(xs))
    cy = (max(ys) + min(ys)) / 2
    return [(x * scale, (y - cy) * scale) for x, y in raw]


def star_pts(outer, inner, points=5):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(-90 + 180 * i / points)
        out.append((r * math.cos(a), r * math.sin(a)))
    # Centred on its box, so the star sits in the middle of the dough.
    ys = [p[1] for p in out]
    cy = (max(ys) + min(ys)) / 2
    return [(x, y - cy) for x, y in out]


SHAPES = {
    "Circle": lambda s: circle_pts(s / 2),
    "Square": lambda s: square_pts(s / 2 * 0.92, s * 0.14),
    "Heart": lambda s: heart_pts(s * 1.04),
    "Star": lambda s: star_pts(s * 0.56, s * 0.26),
}
SHAPE_ORDER = ["Circle", "Square", "Heart", "Star"]


def moved(points, dx, dy, k=1.0):
    return [(dx + x * k, dy + y * k) for x, y in points]


def dashes(points, dash=18, gap=14):
    """Short segments along a closed outline (nanosvg has no dash arrays)."""
    segs, closed = [], points + [points[0]]
    lengths = [math.dist(closed[i], closed[i + 1]) for i in range(len(points))]
    total, pos, on, cur = sum(lengths), 0.0, True, []

    def at(d):
        d %= total
        for i, L in enumerate(lengths):
            if d <= L:
                a, b = closed[i], closed[i + 1]
                t = d / L if L else 0
                return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)
            d -= L
        return closed[-1]

    while pos < total - 1:
        end = min(pos + dash, total)
        steps = max(2, int((end - pos) / 4))
        segs.append([at(pos + (end - pos) * i / steps) for i in range(steps + 1)])
        pos = end + gap
    return "M" + "M".join("L".join("%s %s" % (r1(x), r1(y)) for x, y in s) for s in segs)


# ------------------------------------------------------------------ bowl

def bowl():
    # The rim ellipse is centred 90 px above the front's centre (0.9 units):
    # the back sits there, and what grows in the bowl stands on the front's top edge.
    draw("bowlFront", 460, 260, [
        '<path d="M10 40A220 36 0 0 0 450 40C450 170 352 252 230 252C108 252 10 170 10 40Z" fill="#fff" %s/>'
        % stroke(),
        '<path d="M40 116C70 196 150 232 230 234C310 232 390 196 420 116" fill="none" stroke="%s" '
        'stroke-width="6" opacity="0.18" stroke-linecap="round"/>' % INK,
        '<path d="M46 74C58 120 86 150 120 170" fill="none" stroke="#fff" stroke-width="16" opacity="0.6" '
        'stroke-linecap="round"/>',
        '<path d="M10 40A220 36 0 0 0 450 40" fill="none" %s/>' % stroke(12),
        '<path d="M10 40A220 36 0 0 0 450 40" fill="none" stroke="#fff" stroke-width="5" opacity="0.7"/>',
    ])
    draw("bowlBack", 460, 90, [
        '<ellipse cx="230" cy="45" rx="220" ry="36" fill="#e9dccb" %s/>' % stroke(),
        '<path d="M24 52A206 28 0 0 1 436 52" fill="none" stroke="%s" stroke-width="10" opacity="0.15"/>' % INK,
    ])


def pile():
    # A soft mound of something poured; tinted per ingredient. Pivot at its foot.
    draw("pile", 200, 110, [
        '<path d="M8 104C14 70 40 52 62 46C72 22 98 8 118 18C140 10 170 34 170 58C186 66 194 86 192 104Z" '
        'fill="#fff" %s/>' % stroke(6),
        '<path d="M70 50C80 32 98 24 112 28" fill="none" stroke="#fff" stroke-width="10" opacity="0.8" '
        'stroke-linecap="round"/>',
        '<circle cx="60" cy="82" r="5" fill="%s" opacity="0.2"/>' % INK,
        '<circle cx="120" cy="70" r="5" fill="%s" opacity="0.2"/>' % INK,
        '<circle cx="150" cy="90" r="5" fill="%s" opacity="0.2"/>' % INK,
    ], pivot="0.5 0")


def pool():
    # Liquid lying in the bowl (water, oil); tinted. Pivot at its bottom.
    draw("pool", 380, 70, [
        '<ellipse cx="190" cy="35" rx="184" ry="30" fill="#fff" %s/>' % stroke(5),
        '<ellipse cx="130" cy="28" rx="70" ry="9" %s/>' % SHINE,
        '<ellipse cx="270" cy="40" rx="30" ry="5" %s/>' % SHINE,
    ], pivot="0.5 0")


def stream():
    # A falling stream of something liquid (oil, water, milk), pivot at its
    # top: it grows downwards on Y. Tinted; a little wave down its length and
    # a splash of drops at its foot.
    draw("stream", 60, 260, [
        '<path d="M16 4C12 60 22 110 18 160C15 200 20 226 22 238C24 252 38 252 40 238C42 226 46 200 43 160'
        'C40 110 48 60 44 4Z" fill="#fff" %s/>' % stroke(5),
        '<path d="M26 18C24 70 30 120 27 170C26 196 28 214 29 226" fill="none" stroke="#fff" stroke-width="5" '
        'opacity="0.9" stroke-linecap="round"/>',
        '<circle cx="10" cy="246" r="5" fill="#fff" %s/>' % stroke(3),
        '<circle cx="51" cy="244" r="4" fill="#fff" %s/>' % stroke(3),
    ], pivot="0.5 1")


def grains():
    # Dry grains falling in a loose column (flour, sugar, salt, yeast), pivot
    # at its top like the stream's; a few wander wider further down. Tinted.
    dots = []
    rnd = __import__("random").Random(7)
    y = 10
    while y < 248:
        spread = 9 + 16 * (y / 260.0)
        for _ in range(2):
            x = 30 + rnd.uniform(-spread, spread)
            r = rnd.uniform(3.2, 5)
            dots.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fff" %s/>'
                        % (r1(x), r1(y + rnd.uniform(-4, 4)), r1(r), r1(r * 1.25), stroke(2.5)))
        y += 14
    draw("grains", 60, 260, dots, pivot="0.5 1")


def grain():
    # One grain of a pour's falling dust (its particles). Tinted.
    draw("grain", 14, 16, ['<ellipse cx="7" cy="8" rx="4.5" ry="5.5" fill="#fff" %s/>' % stroke(2.5)])


def bubbles():
    draw("bubbles", 240, 60, [
        '<circle cx="40" cy="36" r="14" fill="#fff" fill-opacity="0.55" %s/>' % stroke(4),
        '<circle cx="110" cy="24" r="18" fill="#fff" fill-opacity="0.55" %s/>' % stroke(4),
        '<circle cx="190" cy="38" r="12" fill="#fff" fill-opacity="0.55" %s/>' % stroke(4),
        '<circle cx="104" cy="18" r="5" fill="#fff"/>',
    ], pivot="0.5 0")


def glow():
    # Shown on the bowl while an ingredient is held: "put it here". A ring of
    # round dashes inside a soft halo with four twinkles, not a filled disc
    # (that read as soup); white, so the scene tints it in the theme's colour,
    # with the ink under the dashes so it shows on every bowl.
    cx, cy, rx, ry = 210, 60, 180, 38
    stars = []
    for x, y, k in ((22, 22, 1), (398, 24, 0.85), (54, 104, 0.75), (368, 102, 0.9)):
        a, b = 20 * k, 6 * k
        stars.append('<path d="M%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sZ" fill="#fff" %s/>' % (
            r1(x), r1(y - a), r1(x + b), r1(y - b), r1(x + a), r1(y), r1(x + b), r1(y + b), r1(x), r1(y + a),
            r1(x - b), r1(y + b), r1(x - a), r1(y), r1(x - b), r1(y - b), stroke(3)))
    dash = 'stroke-dasharray="26 20" stroke-linecap="round"'
    draw("dropGlow", 420, 120, [
        '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="#fff" stroke-width="30" opacity="0.3"/>'
        % (cx, cy, rx + 6, ry + 6),
        '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="17" %s/>'
        % (cx, cy, rx, ry, INK, dash),
        '<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="none" stroke="#fff" stroke-width="10" %s/>'
        % (cx, cy, rx, ry, dash),
    ] + stars)


def dust():
    draw("dust", 40, 40, ['<circle cx="20" cy="20" r="16" fill="#fff"/>'])


# ------------------------------------------------------------------ containers
# Every container is its body plus the contents that empty out of it (pivot
# at the contents' foot, so they sink to the bottom as they shrink on Y).

def flour():
    draw("flourBag", 190, 250, [
        '<path d="M22 40L168 40L178 232C178 240 172 244 164 244L26 244C18 244 12 240 12 232Z" fill="#fff6e5" %s/>'
        % stroke(),
        '<path d="M22 40L40 26L150 26L168 40" fill="#f1e2c4" %s/>' % stroke(6),
        '<rect x="30" y="118" width="130" height="56" rx="14" fill="#5ec8f2" %s/>' % stroke(5),
        '<path d="M95 210L95 130M95 150L80 138M95 150L110 138M95 170L80 158M95 170L110 158M95 190L80 178M95 190L110 178"'
        ' fill="none" stroke="#ffd23f" stroke-width="7" stroke-linecap="round"/>',
        '<path d="M36 60L34 104" stroke="#fff" stroke-width="10" opacity="0.8" stroke-linecap="round"/>',
    ])
    draw("flourFill", 130, 40, [
        '<path d="M6 36C14 14 40 6 66 8C92 6 118 14 124 36Z" fill="#fff" %s/>' % stroke(5),
    ], pivot="0.5 0")


def glass_jar(name, lid, fill_color, body_w=150, body_h=170, neck=110):
    w, h = body_w + 20, body_h + 20
    x0, x1 = 10, 10 + body_w
    draw(name + "Jar", w, h, [
        '<rect x="%d" y="10" width="%d" height="%d" rx="28" fill="#dff4ff" fill-opacity="0.35" %s/>'
        % (x0, body_w, body_h, stroke()),
        '<path d="M%d 40L%d 140" stroke="#fff" stroke-width="12" opacity="0.7" stroke-linecap="round"/>'
        % (x0 + 22, x0 + 22),
    ])
    draw(name + "Fill", body_w - 22, body_h - 40, [
        '<rect x="4" y="4" width="%d" height="%d" rx="18" fill="%s" %s/>'
        % (body_w - 30, body_h - 48, fill_color, stroke(4)),
        '<circle cx="30" cy="30" r="5" fill="%s" opacity="0.25"/>' % INK,
        '<circle cx="70" cy="60" r="5" fill="%s" opacity="0.25"/>' % INK,
        '<circle cx="50" cy="90" r="5" fill="%s" opacity="0.25"/>' % INK,
    ], pivot="0.5 0")
    draw(name + "Lid", body_w + 10, 52, [
        '<rect x="6" y="8" width="%d" height="38" rx="14" fill="%s" %s/>' % (body_w - 2, lid, stroke()),
        '<rect x="22" y="14" width="%d" height="8" rx="4" %s/>' % (body_w - 40, SHINE),
    ])


def shaker():
    draw("saltShaker", 130, 200, [
        '<path d="M20 50L110 50L118 180C118 190 110 194 100 194L30 194C20 194 12 190 12 180Z" fill="#dff4ff" '
        'fill-opacity="0.35" %s/>' % stroke(),
        '<path d="M34 70L32 160" stroke="#fff" stroke-width="10" opacity="0.7" stroke-linecap="round"/>',
    ])
    draw("saltFill", 96, 120, [
        '<path d="M6 6L90 6L94 106C94 112 90 114 84 114L12 114C6 114 2 112 2 106Z" fill="#f4f4f4" %s/>' % stroke(4),
    ], pivot="0.5 0")
    draw("saltCap", 120, 70, [
        '<path d="M14 62L18 24C20 12 30 6 60 6C90 6 100 12 102 24L106 62Z" fill="#c9ccd6" %s/>' % stroke(),
        '<circle cx="44" cy="30" r="5" fill="%s"/>' % INK,
        '<circle cx="60" cy="22" r="5" fill="%s"/>' % INK,
        '<circle cx="76" cy="30" r="5" fill="%s"/>' % INK,
        '<path d="M30 48L90 48" stroke="#fff" stroke-width="6" opacity="0.6" stroke-linecap="round"/>',
    ])


def bottle():
    draw("oilBottle", 130, 280, [
        '<path d="M46 20L84 20L84 80C84 96 118 108 118 140L118 258C118 268 110 274 100 274L30 274C20 274 12 268 12 '
        '258L12 140C12 108 46 96 46 80Z" fill="#fff8d0" fill-opacity="0.35" %s/>' % stroke(),
        '<path d="M30 150L30 240" stroke="#fff" stroke-width="10" opacity="0.7" stroke-linecap="round"/>',
    ])
    draw("oilFill", 100, 150, [
        '<path d="M4 6L96 6L96 132C96 140 90 144 82 144L18 144C10 144 4 140 4 132Z" fill="#ffc928" %s/>' % stroke(4),
        '<ellipse cx="34" cy="40" rx="10" ry="22" %s/>' % SHINE,
    ], pivot="0.5 0")
    draw("oilCap", 60, 50, [
        '<rect x="6" y="6" width="48" height="38" rx="10" fill="#43a83f" %s/>' % stroke(),
        '<rect x="14" y="12" width="26" height="7" rx="3" %s/>' % SHINE,
    ])


def jug():
    # Spout to the left: that is the side that tips over the bowl.
    draw("waterJug", 240, 250, [
        '<path d="M180 70C230 70 236 170 186 186" fill="none" %s/>' % stroke(30),
        '<path d="M180 70C230 70 236 170 186 186" fill="none" stroke="#b6e6ff" stroke-width="16" '
        'stroke-linecap="round"/>',
        '<path d="M22 30L60 50L184 42L178 222C178 234 170 242 158 242L80 242C68 242 60 234 60 222L52 90Z" '
        'fill="#dff4ff" fill-opacity="0.4" %s/>' % stroke(),
        '<path d="M80 70L78 200" stroke="#fff" stroke-width="12" opacity="0.7" stroke-linecap="round"/>',
    ])
    draw("waterFill", 120, 150, [
        '<path d="M4 6L116 6L112 134C112 142 106 146 98 146L22 146C14 146 8 142 8 134Z" fill="#5ec8f2" '
        '%s/>' % stroke(4),
        '<path d="M16 16C40 8 80 24 104 14" fill="none" stroke="#fff" stroke-width="5" opacity="0.8" '
        'stroke-linecap="round"/>',
    ], pivot="0.5 0")


# ------------------------------------------------------------------ mixing

def whisk():
    loops = []
    for k in (1.0, 0.66, 0.33):
        rx = 62 * k
        loops.append('<path d="M%s 160C%s 250 %s 330 90 330C%s 330 %s 250 %s 160" fill="none" stroke="%s" '
                     'stroke-width="12" stroke-linecap="round"/>'
                     % (r1(90 - rx * 0.35), r1(90 - rx), r1(90 - rx), r1(90 + rx), r1(90 + rx),
                        r1(90 + rx * 0.35), INK))
        loops.append('<path d="M%s 160C%s 250 %s 330 90 330C%s 330 %s 250 %s 160" fill="none" stroke="#dfe3ea" '
                     'stroke-width="5" stroke-linecap="round"/>'
                     % (r1(90 - rx * 0.35), r1(90 - rx), r1(90 - rx), r1(90 + rx), r1(90 + rx),
                        r1(90 + rx * 0.35)))
    draw("whisk", 180, 344, loops + [
        '<rect x="64" y="10" width="52" height="160" rx="26" fill="#ff7eb9" %s/>' % stroke(),
        '<rect x="76" y="24" width="12" height="100" rx="6" %s/>' % SHINE,
        '<rect x="58" y="150" width="64" height="24" rx="10" fill="#c9ccd6" %s/>' % stroke(6),
    ])


def mixes():
    draw("mixUnmixed", 380, 120, [
        '<path d="M10 112C20 80 60 70 90 74C110 40 150 30 180 46C210 20 260 28 280 56C320 52 366 76 370 112Z" '
        'fill="#fff6e5" %s/>' % stroke(6),
        '<ellipse cx="120" cy="96" rx="46" ry="12" fill="#ffc928" opacity="0.9"/>',
        '<ellipse cx="250" cy="98" rx="60" ry="12" fill="#5ec8f2" opacity="0.7"/>',
        '<path d="M150 60C170 50 200 50 214 64" fill="none" stroke="#d9b98c" stroke-width="10" '
        'stroke-linecap="round"/>',
        '<circle cx="300" cy="74" r="8" fill="#d9b98c"/>',
        '<circle cx="70" cy="90" r="6" fill="#d9b98c"/>',
        '<circle cx="200" cy="84" r="5" fill="#fff"/>',
        '<circle cx="330" cy="94" r="5" fill="#fff"/>',
    ], pivot="0.5 0")
    draw("doughMixed", 360, 140, [
        '<path d="M12 132C16 70 90 24 180 24C270 24 344 70 348 132Z" fill="%s" %s/>' % (CRUST, stroke()),
        '<path d="M80 64C110 44 150 38 180 40" fill="none" stroke="#fff" stroke-width="14" opacity="0.5" '
        'stroke-linecap="round"/>',
        '<path d="M60 110C90 100 120 104 140 112M210 96C240 90 270 96 290 108" fill="none" stroke="%s" '
        'stroke-width="6" opacity="0.7" stroke-linecap="round"/>' % CRUST_DARK,
    ], pivot="0.5 0")


def hand():
    # A pointing hand; the fingertip is the pivot, so it points at its position.
    draw("hand", 150, 190, [
        '<path d="M52 22C52 8 74 8 74 22L74 84C80 74 100 74 102 88C110 80 128 84 128 100C136 96 148 104 146 '
        '118L142 150C140 172 120 184 98 184L72 184C52 184 38 172 32 156L14 112C8 98 24 88 36 98L52 118Z" '
        'fill="#fff" %s/>' % stroke(),
        '<path d="M74 84L74 120M102 88L102 122M128 100L128 126" fill="none" stroke="%s" stroke-width="5" '
        'stroke-linecap="round" opacity="0.6"/>' % INK,
        '<path d="M60 30L60 70" stroke="#ffd0e4" stroke-width="8" stroke-linecap="round"/>',
    ], pivot="0.42 0.95")


# ------------------------------------------------------------------ board and dough

def board():
    grain = ('<path d="M60 110C200 96 360 124 560 104M50 190C220 178 380 206 580 186M60 270C210 258 400 286 '
             '570 266M70 340C230 330 390 352 560 340" fill="none" stroke="%s" stroke-width="5" opacity="0.18" '
             'stroke-linecap="round"/>' % INK)
    draw("board", 640, 430, [
        '<rect x="10" y="22" width="620" height="400" rx="48" fill="#a9652f" %s/>' % stroke(),
        '<rect x="10" y="10" width="620" height="396" rx="48" fill="#d9955a" %s/>' % stroke(),
        grain,
        '<path d="M52 60C160 44 300 40 420 46" fill="none" stroke="#fff" stroke-width="12" opacity="0.35" '
        'stroke-linecap="round"/>',
        '<circle cx="588" cy="60" r="16" fill="#a9652f" %s/>' % stroke(6),
    ])


def lumpy(cx, cy, rx, ry, bumps, wobble, seed):
    out = []
    n = 48
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + wobble * math.sin(bumps * a + seed) * math.cos(2 * a + seed * 0.7)
        out.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    return out


def smooth_path(points):
    """Closed Catmull-Rom curve through the points as cubic Béziers."""
    n = len(points)
    d = "M%s %s" % (r1(points[0][0]), r1(points[0][1]))
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += "C%s %s %s %s %s %s" % (r1(c1[0]), r1(c1[1]), r1(c2[0]), r1(c2[1]), r1(p2[0]), r1(p2[1]))
    return d + "Z"


DOUGH_W, DOUGH_H = 440, 330


def dough_stages():
    # Stage 0 sits in the bowl; 1 to 4 are the kneading pictures, from a
    # lumpy ball to the smooth flat sheet the shape is cut from. All share
    # one canvas so the dough stays put as its picture changes.
    cx, cy = DOUGH_W / 2, DOUGH_H / 2
    looks = [
        ("doughKnead0", 150, 100, 5, 0.13, 1.0, [(140, 150), (280, 170), (210, 120)]),
        ("doughKnead1", 160, 112, 5, 0.11, 2.0, [(150, 160), (270, 150)]),
        ("doughKnead2", 172, 118, 3, 0.06, 3.0, [(170, 170)]),
        ("doughKnead3", 190, 128, 2, 0.03, 4.0, []),
        ("doughKnead4", 206, 150, 2, 0.012, 5.0, []),
    ]
    for name, rx, ry, bumps, wobble, seed, dents in looks:
        shape = lumpy(cx, cy + 8, rx, ry, bumps, wobble, seed)
        body = [
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.25"/>'
            % (r1(cx), r1(cy + 22), r1(rx * 0.96), r1(ry * 0.9), INK),
            '<path d="%s" fill="%s" %s/>' % (smooth_path(shape), CRUST, stroke()),
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.6"/>'
            % (r1(cx), r1(cy + 14), r1(rx * 0.78), r1(ry * 0.66), CRUST_LIGHT),
            '<path d="M%s %sC%s %s %s %s %s %s" fill="none" stroke="#fff" stroke-width="14" opacity="0.5" '
            'stroke-linecap="round"/>' % (r1(cx - rx * 0.6), r1(cy - ry * 0.3), r1(cx - rx * 0.4), r1(cy - ry * 0.7),
                                          r1(cx - rx * 0.1), r1(cy - ry * 0.8), r1(cx + rx * 0.15),
                                          r1(cy - ry * 0.78)),
        ]
        for x, y in dents:
            body.append('<path d="M%s %sC%s %s %s %s %s %s" fill="none" stroke="%s" stroke-width="6" '
                        'stroke-linecap="round"/>' % (r1(x - 26), r1(y), r1(x - 10), r1(y + 12), r1(x + 10),
                                                      r1(y + 12), r1(x + 26), r1(y), CRUST_DARK))
        draw(name, DOUGH_W, DOUGH_H, body)


# ------------------------------------------------------------------ shapes

def shape_art():
    size = 230
    for name in SHAPE_ORDER:
        p = SHAPES[name](size)
        # Button: a cream round button with the shape in crust colours.
        small = moved(p, 90, 86, 100 / size)
        draw("button" + name, 180, 180, [
            '<circle cx="90" cy="96" r="80" fill="#e0c9a0" %s/>' % stroke(),
            '<circle cx="90" cy="86" r="80" fill="#fff6e5" %s/>' % stroke(),
            '<ellipse cx="90" cy="36" rx="44" ry="14" %s/>' % SHINE,
            '<path d="%s" fill="%s" %s/>' % (poly_path(small), CRUST, stroke(6)),
        ])
        # Cutter: a steel band in the shape, with a red grip along its top edge.
        c = moved(p, 160, 160, 1.02)
        draw("cutter" + name, 320, 320, [
            '<path d="%s" fill="none" %s/>' % (poly_path(c), stroke(26)),
            '<path d="%s" fill="none" stroke="#cfd6df" stroke-width="14" stroke-linejoin="round"/>' % poly_path(c),
            '<path d="%s" fill="none" stroke="#fff" stroke-width="4" opacity="0.8" stroke-linejoin="round"/>'
            % poly_path(moved(p, 160, 156, 1.02)),
            '<path d="%s" fill="#fff" fill-opacity="0.12"/>' % poly_path(c),
        ])
        # Outline on the dough: where to put the cutter.
        o = moved(p, 160, 160, 1.02)
        draw("outline" + name, 320, 320, [
            '<path d="%s" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round" opacity="0.5"/>'
            % (dashes(o), INK),
            '<path d="%s" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>' % dashes(o),
        ])
        # The cut base: dough in the shape with a risen rim.
        b = moved(p, 150, 150, 1.0)
        draw("base" + name, 300, 300, [
            '<path d="%s" fill="%s" %s/>' % (poly_path(b), CRUST_DARK, stroke()),
            '<path d="%s" fill="%s"/>' % (poly_path(moved(p, 150, 152, 0.86)), CRUST),
            '<path d="%s" fill="%s" opacity="0.7"/>' % (poly_path(moved(p, 150, 154, 0.6)), CRUST_LIGHT),
        ])
        # The leftover: the smooth sheet with the shape's hole, same canvas as the dough.
        sheet = lumpy(DOUGH_W / 2, DOUGH_H / 2 + 8, 206, 150, 2, 0.012, 5.0)
        hole = list(reversed(moved(p, DOUGH_W / 2, DOUGH_H / 2 + 8, 1.0)))
        draw("leftover" + name, DOUGH_W, DOUGH_H, [
            '<path d="%s%s" fill="%s" fill-rule="evenodd" %s/>' % (smooth_path(sheet), poly_path(hole), CRUST,
                                                                   stroke()),
        ])


def main():
    os.makedirs(OUT, exist_ok=True)
    bowl()
    pile()
    pool()
    stream()
    grains()
    grain()
    bubbles()
    dust()
    glow()
    flour()
    glass_jar("sugar", "#ff7eb9", "#fffaf6")
    glass_jar("yeast", "#c9824a", "#e6c08a", body_w=120, body_h=130)
    shaker()
    bottle()
    jug()
    whisk()
    mixes()
    hand()
    board()
    dough_stages()
    shape_art()


main()
