#!/usr/bin/env python3
"""Draws the sauce step's pictures into content/art/sauce/: each theme's stove,
flame ring and flame tongue, the pan and each theme's sauce in it, the lighter,
the sauce jar with its contents, lid and stream per theme, the garlic dish and
clove, each theme's extra (bowl, heap, pieces), the spice jar, the four
shakers, their grains and the drop marker.

Run it again after a change and look at the result with tools/check-art.
Follows content/MEDIA.md: 100 pixels a unit, brown 7 px outlines, round joins,
white shines, nothing nanosvg cannot draw."""
import functools
import math
import os

from common import INK, picture

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "sauce")
os.makedirs(OUT, exist_ok=True)
draw = functools.partial(picture, OUT)


def f(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def shine(cx, cy, rx, ry, op=0.4):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fff" opacity="%s"/>' % (f(cx), f(cy), f(rx), f(ry), op)


# ------------------------------------------------------------------ stove
STOVES = {
    # body, body shade, back guard, knob, knob shade, trim
    "Halloween": ("#6a3d9a", "#4a2670", "#3e2a55", "#ff8c1a", "#cc6400", "#ffd23f"),
    "Candy": ("#ff7eb9", "#e0569a", "#ffd0e6", "#7fe0c0", "#3fb891", "#fff6e5"),
    "UniCorn": ("#fff6e5", "#d9c7ff", "#b99cf2", "#ffd23f", "#e0a800", "#ff7eb9"),
    "Italian": ("#fff6e5", "#e8d6b8", "#43a83f", "#e8412c", "#a8261a", "#43a83f"),
}


def star(cx, cy, r, fill, stroke=INK, sw=4):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append("%s,%s" % (f(cx + rr * math.cos(a)), f(cy + rr * math.sin(a))))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%d" stroke-linejoin="round"/>' % (
        " ".join(pts), fill, stroke, sw)


def stove(theme):
    body, shade, back, knob, knob_shade, trim = STOVES[theme]
    b = []
    # back guard behind the hob, with a trim band
    b.append('<rect x="50" y="14" width="500" height="150" rx="30" fill="%s" stroke="%s" stroke-width="7"/>' % (back, INK))
    b.append('<rect x="78" y="40" width="444" height="18" rx="9" fill="%s" opacity="0.8"/>' % trim)
    if theme == "Halloween":
        for x in (120, 480):
            b.append('<ellipse cx="%d" cy="108" rx="30" ry="24" fill="#ff8c1a" stroke="%s" stroke-width="5"/>' % (x, INK))
            b.append('<path d="M%d 86Q%d 76 %d 72" fill="none" stroke="#43a83f" stroke-width="6" stroke-linecap="round"/>' % (x, x + 2, x + 8))
            b.append('<path d="M%d 104L%d 96 %d 104ZM%d 104L%d 96 %d 104Z" fill="%s"/>' % (x - 14, x - 8, x - 2, x + 2, x + 8, x + 14, INK))
            b.append('<path d="M%d 114Q%d 124 %d 114" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (x - 12, x, x + 12, INK))
    elif theme == "Candy":
        for x, c in ((120, "#5ec8f2"), (480, "#ffd23f")):
            b.append('<circle cx="%d" cy="106" r="26" fill="%s" stroke="%s" stroke-width="5"/>' % (x, c, INK))
            b.append('<path d="M%d 106A12 12 0 1 1 %d 94" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>' % (x - 12, x))
    elif theme == "UniCorn":
        b.append(star(120, 106, 28, "#ffd23f"))
        b.append(star(480, 106, 28, "#ff7eb9"))
    else:
        for x in (120, 480):
            b.append('<circle cx="%d" cy="110" r="22" fill="#e8412c" stroke="%s" stroke-width="5"/>' % (x, INK))
            b.append('<path d="M%d 90Q%d 80 %d 84" fill="none" stroke="#43a83f" stroke-width="7" stroke-linecap="round"/>' % (x - 4, x + 6, x + 14))
    # hob top plate
    b.append('<rect x="14" y="150" width="572" height="48" rx="20" fill="#cfd3da" stroke="%s" stroke-width="7"/>' % INK)
    b.append('<rect x="34" y="158" width="532" height="10" rx="5" fill="#fff" opacity="0.5"/>')
    # burner grate: a ring with four prongs
    b.append('<ellipse cx="300" cy="164" rx="132" ry="22" fill="#55555f" stroke="%s" stroke-width="7"/>' % INK)
    b.append('<ellipse cx="300" cy="162" rx="78" ry="11" fill="#33333b" stroke="%s" stroke-width="4"/>' % INK)
    for x in (178, 232, 368, 422):
        b.append('<rect x="%d" y="144" width="14" height="26" rx="5" fill="#55555f" stroke="%s" stroke-width="4"/>' % (x - 7, INK))
    # body front
    b.append('<rect x="34" y="192" width="532" height="214" rx="28" fill="%s" stroke="%s" stroke-width="7"/>' % (body, INK))
    b.append('<rect x="52" y="380" width="496" height="16" rx="8" fill="%s" opacity="0.7"/>' % shade)
    b.append('<rect x="60" y="204" width="480" height="12" rx="6" fill="#fff" opacity="0.45"/>')
    # four knobs
    for x in (110, 210, 390, 490):
        b.append('<circle cx="%d" cy="250" r="27" fill="%s" stroke="%s" stroke-width="6"/>' % (x, knob_shade, INK))
        b.append('<circle cx="%d" cy="246" r="23" fill="%s"/>' % (x, knob))
        b.append('<path d="M%d 232V248" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % (x, INK))
    # oven door window with a handle
    b.append('<rect x="150" y="288" width="300" height="20" rx="10" fill="#cfd3da" stroke="%s" stroke-width="6"/>' % INK)
    b.append('<rect x="170" y="318" width="260" height="66" rx="18" fill="#3b3442" stroke="%s" stroke-width="6"/>' % INK)
    b.append('<path d="M190 372L228 330M214 372L240 344" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity="0.4"/>')
    draw("stove" + theme, 600, 420, b)


# ------------------------------------------------------------------ flame ring
def flame_path(cx, base, w, h):
    return "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        f(cx - w / 2), f(base),
        f(cx - w / 2), f(base - h * 0.45), f(cx - w * 0.1), f(base - h * 0.7), f(cx), f(base - h),
        f(cx + w * 0.1), f(base - h * 0.7), f(cx + w / 2), f(base - h * 0.45), f(cx + w / 2), f(base))


FLAMES = {
    # outer tongue, inner tongue, core
    "Halloween": ("#7bd94a", "#ffd23f", "#b99cf2"),
    "Candy": ("#ff7eb9", "#fff6e5", "#5ec8f2"),
    "UniCorn": ("#b99cf2", "#7fe0c0", "#fff6e5"),
    "Italian": ("#ff8c1a", "#ffd23f", "#5ec8f2"),
}


def flame_ring(theme):
    outer, inner, core = FLAMES[theme]
    b = []
    xs = [40, 80, 122, 166, 210, 254, 298, 340, 380]
    hs = [46, 66, 84, 96, 104, 96, 84, 66, 46]
    for x, h in zip(xs, hs):
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (flame_path(x, 112, 46, h), outer, INK))
    for x, h in zip(xs, hs):
        b.append('<path d="%s" fill="%s"/>' % (flame_path(x, 108, 26, h * 0.62), inner))
    for x, h in zip(xs, hs):
        b.append('<path d="%s" fill="%s"/>' % (flame_path(x, 108, 18, h * 0.25), core))
    draw("flame" + theme, 420, 118, b, "0.5 0")


def fire_lick(theme):
    # one flame tongue of the burner's flickering particles
    outer, inner, _ = FLAMES[theme]
    b = ['<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (flame_path(20, 56, 30, 52), outer, INK),
         '<path d="%s" fill="%s"/>' % (flame_path(20, 52, 14, 28), inner)]
    draw("fireLick" + theme, 40, 60, b)


def spark():
    draw("spark", 40, 40, [star(20, 20, 17, "#fff", "#fff", 2)])


# ------------------------------------------------------------------ pan
def pan():
    b = []
    # handle first (behind the body's rim)
    b.append('<path d="M400 82L600 64" stroke="%s" stroke-width="34" stroke-linecap="round"/>' % INK)
    b.append('<path d="M400 82L600 64" stroke="#7c7f8a" stroke-width="20" stroke-linecap="round"/>')
    b.append('<path d="M500 73L602 64" stroke="%s" stroke-width="40" stroke-linecap="round"/>' % INK)
    b.append('<path d="M500 73L602 64" stroke="#c9824a" stroke-width="26" stroke-linecap="round"/>')
    b.append('<path d="M512 68L588 61" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.35"/>')
    # body: walls under the rim
    b.append('<path d="M22 62L44 170Q52 206 96 206H344Q388 206 396 170L418 62Z" fill="#4f525c" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK)
    b.append('<path d="M60 150Q70 186 110 188" fill="none" stroke="#fff" stroke-width="9" stroke-linecap="round" opacity="0.3"/>')
    b.append('<path d="M40 96H400" stroke="#7c7f8a" stroke-width="10"/>')
    # rim and inside
    b.append('<ellipse cx="220" cy="62" rx="200" ry="40" fill="#6e717c" stroke="%s" stroke-width="7"/>' % INK)
    b.append('<ellipse cx="220" cy="66" rx="180" ry="31" fill="#2f3038"/>')
    b.append('<path d="M90 52Q150 36 220 36" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.3"/>')
    draw("pan", 640, 220, b, "0.344 0.455")


def herb_flecks():
    b = []
    pts = [(40, 32, "#2e7d32"), (80, 22, "#43a83f"), (120, 40, "#2e7d32"), (160, 26, "#43a83f"), (200, 38, "#2e7d32"),
           (240, 24, "#43a83f"), (280, 36, "#2e7d32"), (320, 30, "#43a83f"), (100, 30, "#ffd23f"), (220, 30, "#ffd23f"),
           (60, 44, "#43a83f"), (300, 20, "#2e7d32"), (180, 16, "#43a83f"), (140, 50, "#43a83f")]
    for i, (x, y, c) in enumerate(pts):
        a = (i * 47) % 180
        b.append('<ellipse cx="%d" cy="%d" rx="8" ry="4" fill="%s" transform="rotate(%d %d %d)"/>' % (x, y, c, a, x, y))
    draw("herbFlecks", 360, 60, b)


# ------------------------------------------------------------------ lighter
def lighter():
    b = []
    # long nozzle pointing left; the handle on the right
    b.append('<rect x="8" y="36" width="190" height="20" rx="8" fill="#cfd3da" stroke="%s" stroke-width="6"/>' % INK)
    b.append('<rect x="20" y="40" width="160" height="5" rx="2" fill="#fff" opacity="0.5"/>')
    b.append('<rect x="2" y="34" width="20" height="24" rx="6" fill="#7c7f8a" stroke="%s" stroke-width="5"/>' % INK)
    b.append('<path d="M186 24H276Q300 24 300 48V56Q300 88 270 88H232L212 56H186Z" fill="#e8412c" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK)
    b.append('<path d="M214 58Q222 80 236 78" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % INK)
    b.append('<rect x="222" y="58" width="22" height="16" rx="6" fill="#ffd23f" stroke="%s" stroke-width="5"/>' % INK)
    b.append('<path d="M200 34H280" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.4"/>')
    draw("lighter", 310, 96, b, "0.85 0.5")


# ------------------------------------------------------------------ the theme's sauce
# main, dark: the same sauces as the pizza's in the topping step
SAUCES = {
    "Italian": ("#e8412c", "#b82a1a"),
    "Halloween": ("#ff8c1a", "#d45f00"),
    "Candy": ("#ff7eb9", "#e0508f"),
    "UniCorn": ("#c9a8ff", "#9a72e6"),
}


def label_icon(theme):
    # what the sauce is made of, on the jar's label
    if theme == "Italian":
        return ['<circle cx="75" cy="64" r="22" fill="#e8412c" stroke="%s" stroke-width="5"/>' % INK,
                '<path d="M63 44L75 50 87 44 80 54H70Z" fill="#43a83f" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK,
                shine(68, 56, 7, 4, 0.5)]
    if theme == "Halloween":
        return ['<ellipse cx="75" cy="66" rx="26" ry="20" fill="#ff8c1a" stroke="%s" stroke-width="5"/>' % INK,
                '<path d="M66 50Q75 62 84 50" fill="none" stroke="#d45f00" stroke-width="4"/>',
                '<path d="M75 47Q76 38 82 36" fill="none" stroke="#43a83f" stroke-width="6" stroke-linecap="round"/>',
                shine(66, 60, 6, 4, 0.5)]
    if theme == "Candy":
        return ['<path d="M75 88Q52 72 54 56Q56 44 75 46Q94 44 96 56Q98 72 75 88Z" fill="#e8412c" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % INK,
                '<path d="M62 44L75 50 88 44 80 38H70Z" fill="#43a83f" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % INK,
                '<circle cx="66" cy="60" r="2.5" fill="#ffd23f"/><circle cx="80" cy="58" r="2.5" fill="#ffd23f"/><circle cx="74" cy="70" r="2.5" fill="#ffd23f"/>']
    return [star(75, 64, 26, "#ffd23f"), shine(68, 56, 6, 4, 0.5)]


def sauce_jar(theme):
    main, dark = SAUCES[theme]
    if theme == "Italian":
        b = ['<path d="M34 46H136V58Q160 74 160 106V196Q160 226 130 226H40Q10 226 10 196V106Q10 74 34 58Z" fill="#e9f6fb" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK,
             '<path d="M28 110V190" stroke="#fff" stroke-width="10" stroke-linecap="round" opacity="0.7"/>']
        draw("sauceJar", 170, 232, b)
    c = ['<path d="M6 0H144V104Q144 118 128 118H22Q6 118 6 104Z" fill="%s"/>' % main,
         '<path d="M6 0H144" stroke="%s" stroke-width="6"/>' % dark,
         '<rect x="28" y="26" width="94" height="70" rx="14" fill="#fff6e5" stroke="%s" stroke-width="5"/>' % INK]
    c += label_icon(theme)
    draw("sauceJarContents" + theme, 150, 120, c, "0.5 0")
    lid = ['<rect x="6" y="6" width="118" height="36" rx="12" fill="%s" stroke="%s" stroke-width="7"/>' % (main, INK),
           '<path d="M26 16H104" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.45"/>',
           '<path d="M30 30H100" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % dark]
    draw("sauceJarLid" + theme, 130, 48, lid)
    stream = ['<path d="M10 0H34V88Q34 100 22 100Q10 100 10 88Z" fill="%s" stroke="%s" stroke-width="3"/>' % (main, dark),
              '<path d="M17 6V80" stroke="#fff" stroke-width="4" stroke-linecap="round" opacity="0.35"/>']
    draw("sauceStream" + theme, 44, 100, stream, "0.5 1")
    ps = ['<ellipse cx="185" cy="32" rx="180" ry="29" fill="%s"/>' % dark,
          '<ellipse cx="185" cy="34" rx="172" ry="25" fill="%s"/>' % main,
          '<ellipse cx="140" cy="26" rx="60" ry="8" fill="#fff" opacity="0.3"/>']
    for x, y, r in ((70, 38, 7), (250, 28, 8), (300, 40, 6), (190, 44, 5), (110, 24, 5)):
        ps.append('<circle cx="%d" cy="%d" r="%d" fill="%s" opacity="0.8"/>' % (x, y, r, dark))
    draw("panSauce" + theme, 370, 64, ps)


# ------------------------------------------------------------------ garlic
def garlic():
    dish = ['<path d="M8 30H232Q226 92 170 100H70Q14 92 8 30Z" fill="#c9824a" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK,
            '<path d="M8 30H232" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % INK,
            '<path d="M30 48Q50 84 90 88" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity="0.35"/>',
            '<path d="M40 64H200" stroke="#a35f2a" stroke-width="6" stroke-linecap="round" opacity="0.6"/>']
    draw("garlicDish", 240, 108, dish)
    clove = ['<path d="M30 4Q36 12 40 18Q56 30 54 46Q52 62 30 62Q8 62 6 46Q4 30 20 18Q24 12 30 4Z" fill="#fff6e5" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % INK,
             '<path d="M30 22Q24 40 30 58" fill="none" stroke="#e0d2b8" stroke-width="4" stroke-linecap="round"/>',
             '<path d="M18 34Q14 44 18 52" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>',
             '<path d="M30 4L34 0" stroke="#b79a6b" stroke-width="4" stroke-linecap="round"/>']
    draw("garlicClove", 60, 66, clove)


# ------------------------------------------------------------------ spices
def spice_jar():
    b = ['<path d="M30 34H110V46Q132 58 132 86V168Q132 194 106 194H34Q8 194 8 168V86Q8 58 30 46Z" fill="#e9f6fb" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK,
         '<path d="M14 92H126V166Q126 188 104 188H36Q14 188 14 166Z" fill="#43a83f"/>']
    for x, y in ((30, 110), (60, 130), (96, 104), (80, 160), (40, 160), (110, 140), (58, 100)):
        b.append('<ellipse cx="%d" cy="%d" rx="8" ry="4" fill="#2e7d32"/>' % (x, y))
    for x, y in ((46, 140), (100, 170), (84, 120)):
        b.append('<circle cx="%d" cy="%d" r="4" fill="#e8412c"/>' % (x, y))
    b.append('<path d="M24 96V170" stroke="#fff" stroke-width="9" stroke-linecap="round" opacity="0.55"/>')
    b.append('<rect x="26" y="8" width="88" height="34" rx="10" fill="#c9824a" stroke="%s" stroke-width="7"/>' % INK)
    b.append('<path d="M40 18H100" stroke="#fff" stroke-width="5" stroke-linecap="round" opacity="0.4"/>')
    draw("spiceJar", 140, 200, b)
    draw("herbFleck", 24, 14, ['<ellipse cx="12" cy="7" rx="10" ry="5" fill="#fff"/>'])


SHAKERS = {
    "Salt": ("#ffffff", "#d9dde3"),
    "Pepper": ("#4a4a55", "#2f3038"),
    "Paprika": ("#e8412c", "#a8261a"),
    "Herbs": ("#43a83f", "#2e7d32"),
}


def shaker(name):
    fill, dots = SHAKERS[name]
    b = ['<path d="M20 52H80Q96 60 96 84V150Q96 172 74 172H26Q4 172 4 150V84Q4 60 20 52Z" fill="#e9f6fb" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK,
         '<path d="M10 96H90V148Q90 166 72 166H28Q10 166 10 148Z" fill="%s"/>' % fill]
    for x, y in ((26, 112), (52, 128), (74, 108), (36, 148), (66, 150), (80, 132)):
        b.append('<circle cx="%d" cy="%d" r="4" fill="%s"/>' % (x, y, dots))
    b.append('<path d="M18 90V150" stroke="#fff" stroke-width="8" stroke-linecap="round" opacity="0.6"/>')
    b.append('<path d="M18 54Q18 8 50 8Q82 8 82 54Z" fill="#cfd3da" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK)
    b.append('<path d="M30 34Q34 18 48 16" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')
    for x, y in ((40, 30), (56, 26), (50, 42), (64, 40), (36, 44)):
        b.append('<circle cx="%d" cy="%d" r="3.5" fill="%s"/>' % (x, y, INK))
    b.append('<rect x="12" y="50" width="76" height="12" rx="6" fill="#a8aeb8" stroke="%s" stroke-width="5"/>' % INK)
    draw("shaker" + name, 100, 178, b)


def grain():
    draw("grain", 16, 16, ['<circle cx="8" cy="8" r="6" fill="#fff" stroke="%s" stroke-width="2" stroke-opacity="0.5"/>' % INK])


def marker():
    # shown where a held item goes: a soft dashed ring with a down arrow
    b = ['<ellipse cx="90" cy="60" rx="82" ry="50" fill="#fff" opacity="0.25" stroke="#fff" stroke-width="7"/>',
         '<path d="M90 26V84M66 62L90 86 114 62" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>' % INK,
         '<path d="M90 26V84M66 62L90 86 114 62" fill="none" stroke="#fff" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>']
    draw("dropMarker", 180, 120, b)


for t in STOVES:
    stove(t)
for t in FLAMES:
    flame_ring(t)
    fire_lick(t)
spark()
pan()
herb_flecks()
lighter()
for t in SAUCES:
    sauce_jar(t)
garlic()
spice_jar()
for s in SHAKERS:
    shaker(s)
grain()
marker()


# ------------------------------------------------------------------ each theme's extra
def bit(theme, x, y, k, scale=1.0):
    """One small piece of the theme's extra at (x, y); k varies it."""
    s = scale
    if theme == "Italian":  # a basil leaf
        a = (k * 53) % 180 - 90
        return ('<g transform="translate(%s %s) rotate(%d) scale(%s)"><path d="M-14 0Q0 -12 14 0Q0 12 -14 0Z" fill="#43a83f" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                '<path d="M-10 0H10" stroke="#2e7d32" stroke-width="2.5" stroke-linecap="round"/></g>') % (f(x), f(y), a, f(s), INK)
    if theme == "Halloween":  # a pumpkin cube
        a = (k * 37) % 40 - 20
        return ('<g transform="translate(%s %s) rotate(%d) scale(%s)"><rect x="-9" y="-9" width="18" height="18" rx="4" fill="#ff8c1a" stroke="%s" stroke-width="3"/>'
                '<path d="M-5 -4H3" stroke="#fff" stroke-width="2.5" stroke-linecap="round" opacity="0.5"/></g>') % (f(x), f(y), a, f(s), INK)
    if theme == "Candy":  # a strawberry slice
        a = (k * 41) % 60 - 30
        return ('<g transform="translate(%s %s) rotate(%d) scale(%s)"><path d="M0 12Q-13 2 -11 -6Q-8 -12 0 -10Q8 -12 11 -6Q13 2 0 12Z" fill="#e8412c" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                '<path d="M0 7Q-7 1 -6 -4Q-3 -7 0 -6Q3 -7 6 -4Q7 1 0 7Z" fill="#ff9aa8"/></g>') % (f(x), f(y), a, f(s), INK)
    colors = ["#ff6b6b", "#ffd23f", "#69db7c", "#4dabf7", "#b197fc", "#ff7eb9"]  # rainbow sprinkles
    a = (k * 67) % 180
    return ('<g transform="translate(%s %s) rotate(%d) scale(%s)"><path d="M-8 0H8" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
            '<path d="M-8 0H8" stroke="%s" stroke-width="5" stroke-linecap="round"/></g>') % (f(x), f(y), a, f(s), INK, colors[k % 6])


EXTRA_BOWL = {"Italian": "#fff6e5", "Halloween": "#6a3d9a", "Candy": "#7fe0c0", "UniCorn": "#b99cf2"}


def extra(theme):
    # a little bowl heaped with the pieces (its contents empty out on y)
    bowl = ['<path d="M8 20H192Q186 84 136 92H64Q14 84 8 20Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % (EXTRA_BOWL[theme], INK),
            '<path d="M28 40Q44 74 78 80" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" opacity="0.4"/>']
    draw("extraBowl" + theme, 200, 100, bowl)
    heap = []
    k = 0
    for row, (y, xs) in enumerate(((62, range(28, 180, 26)), (42, range(40, 165, 25)), (22, range(60, 145, 24)))):
        for x in xs:
            heap.append(bit(theme, x, y, k, 1.25))
            k += 1
    draw("extraHeap" + theme, 200, 80, heap, "0.5 0")
    pan_bits = []
    k = 3
    for x, y in ((40, 30), (80, 20), (120, 38), (160, 24), (200, 34), (240, 20), (280, 36), (320, 28), (100, 44), (220, 46), (180, 14), (60, 46), (300, 16)):
        pan_bits.append(bit(theme, x, y, k))
        k += 1
    draw("extraBits" + theme, 360, 60, pan_bits)
    draw("extraBit" + theme, 32, 32, [bit(theme, 16, 16, 2)])


for t in EXTRA_BOWL:
    extra(t)
