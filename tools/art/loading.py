#!/usr/bin/env python3
"""Draws the loading cards into content/art/ui/: loadingCard.svg, the menu's
and the cutting station's (a tomato pizza on a sunny card), and one card per
theme, loadingCard<Theme>.svg, in the theme's colours with its own pizza on
the plate and its motifs around it, shown between the steps of that theme.

1280 x 720 at 72 pixels a unit (the card fills the screen); brown 5-8 px
outlines, round joins, nothing nanosvg cannot draw (no clip paths, no filters).
Run it again after a change and look at the cards in the game."""
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "art", "ui")
INK = "#3b2314"
W, H, CX, CY = 1280, 720, 640, 352

# inner and outer colour of the card, rays, sauce, topping colours, motif
CARDS = {
    "": ("#ffe27a", "#ff9f1c", "#fff", "#e0452b", ("#e8412c", "#43a83f"), "tomato"),
    "Halloween": ("#9a66d1", "#3e2a66", "#ffd23f", "#f07a1a", ("#ff8c1a", "#2b2b2b"), "pumpkin"),
    "Candy": ("#ffe3f1", "#ff7eb9", "#fff", "#ff5fa2", ("#5ec8f2", "#ffd23f"), "candy"),
    "UniCorn": ("#f3ebff", "#b99cf2", "#fff6a8", "#c9a7ff", ("#ff8fc7", "#fff07a"), "star"),
    "Italian": ("#fff3c4", "#3aa655", "#fff", "#e0452b", ("#2b2b2b", "#43a83f"), "leaf"),
}


def f(v):
    s = "%.1f" % v
    return s[:-2] if s.endswith(".0") else s


def rays(color):
    parts = []
    for i in range(18):
        a0 = (i * 20 - 5) * math.pi / 180
        a1 = (i * 20 + 5) * math.pi / 180
        r = 1000
        parts.append("M%d %dL%s %sL%s %sZ" % (CX, CY, f(CX + r * math.cos(a0)), f(CY + r * math.sin(a0)),
                                              f(CX + r * math.cos(a1)), f(CY + r * math.sin(a1))))
    return '<path d="%s" fill="%s" opacity="0.18"/>' % ("".join(parts), color)


def star(x, y, r, fill, rot=0):
    pts = []
    for i in range(10):
        a = (rot - 90 + i * 36) * math.pi / 180
        rr = r if i % 2 == 0 else r * 0.45
        pts.append("%s %s" % (f(x + rr * math.cos(a)), f(y + rr * math.sin(a))))
    return '<path d="M%sZ" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % ("L".join(pts), fill, INK)


def motif(kind, x, y, s, rot, colors):
    """One picture of the theme, about 2 s wide, centred on (x, y)."""
    a, b = colors
    g = '<g transform="translate(%s %s) rotate(%d) scale(%s)">' % (f(x), f(y), rot, f(s / 40))
    if kind == "tomato":
        body = ('<circle r="40" fill="%s" stroke="%s" stroke-width="5"/><circle r="28" fill="#ff6b57"/>' % (a, INK) +
                "".join('<ellipse cx="%s" cy="%s" rx="4" ry="6" fill="#ffe0a0"/>' %
                        (f(16 * math.cos(i * 1.26)), f(16 * math.sin(i * 1.26))) for i in range(5)))
    elif kind == "pumpkin":
        body = ('<ellipse rx="40" ry="32" fill="%s" stroke="%s" stroke-width="5"/>' % (a, INK) +
                '<path d="M-14 -30Q-20 0 -14 30M14 -30Q20 0 14 30" fill="none" stroke="%s" stroke-width="4"/>' % INK +
                '<path d="M-4 -30L-2 -46L8 -44L4 -30Z" fill="#3aa655" stroke="%s" stroke-width="4"/>' % INK)
    elif kind == "candy":
        body = ('<path d="M-30 0L-48 -16L-48 16Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                '<path d="M30 0L48 -16L48 16Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                '<ellipse rx="32" ry="22" fill="%s" stroke="%s" stroke-width="5"/>'
                '<ellipse cx="-8" cy="-8" rx="10" ry="5" fill="#fff" opacity="0.6"/>' % (a, INK, a, INK, b, INK))
    elif kind == "star":
        body = star(0, 0, 40, b)
    else:  # leaf
        body = ('<path d="M-40 0Q0 -32 40 0Q0 32 -40 0Z" fill="%s" stroke="%s" stroke-width="5" '
                'stroke-linejoin="round"/><path d="M-28 0H28" stroke="#2e7d32" stroke-width="4" '
                'stroke-linecap="round"/>' % (b, INK))
    return g + body + "</g>"


def pizza(sauce, colors, kind):
    """The pizza on the plate: crust, sauce, cheese and six toppings."""
    a, b = colors
    out = ['<circle cx="%d" cy="%d" r="178" fill="#3b2314" opacity="0.18"/>' % (CX, CY + 8),
           '<circle cx="%d" cy="%d" r="176" fill="#e8a24a" stroke="%s" stroke-width="7"/>' % (CX, CY, INK),
           '<circle cx="%d" cy="%d" r="148" fill="%s" stroke="#c0702a" stroke-width="5"/>' % (CX, CY, sauce)]
    for i in range(11):
        ang = i * 2.4
        rr = 30 + (i * 37) % 100
        out.append('<ellipse cx="%s" cy="%s" rx="24" ry="15" transform="rotate(%d %s %s)" fill="#ffe9a8" '
                   'opacity="0.9"/>' % (f(CX + rr * math.cos(ang)), f(CY + rr * math.sin(ang)), i * 33,
                                        f(CX + rr * math.cos(ang)), f(CY + rr * math.sin(ang))))
    for i in range(6):
        ang = i * math.pi / 3 + 0.4
        rr = 92 if i % 2 == 0 else 70
        top = kind if kind != "tomato" else "tomato"
        out.append(motif(top, CX + rr * math.cos(ang), CY + rr * math.sin(ang), 26, i * 40, colors))
    out.append(motif(kind, CX, CY, 24, 15, colors))
    return out


def card(theme):
    inner, outer, ray, sauce, colors, kind = CARDS[theme]
    body = ['<defs><radialGradient id="sun" gradientUnits="userSpaceOnUse" cx="640" cy="360" r="760">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient></defs>' %
            (inner, outer),
            '<rect width="1280" height="720" fill="url(#sun)"/>', rays(ray)]
    spots = [(120, 110, 46, -10), (1160, 120, 40, 20), (110, 600, 42, 30), (1170, 600, 48, -20), (300, 70, 30, 40),
             (980, 70, 30, -30), (70, 360, 30, 80), (1210, 360, 30, -80), (440, 660, 32, 10), (860, 660, 32, -15)]
    body += [motif(kind, x, y, s, r, colors) for x, y, s, r in spots]
    # The plate, with the pizza on it.
    body += ['<circle cx="640" cy="360" r="250" fill="#3b2314" opacity="0.15"/>',
             '<circle cx="640" cy="352" r="240" fill="#fff6e5" stroke="%s" stroke-width="8"/>' % INK,
             '<circle cx="640" cy="352" r="218" fill="none" stroke="#ffd9a0" stroke-width="8"/>']
    body += pizza(sauce, colors, kind)
    text = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" data-ppu="72">\n' %
            (W, H, W, H)) + "\n".join(body) + "\n</svg>\n"
    with open(os.path.join(OUT, "loadingCard%s.svg" % theme), "w") as fh:
        fh.write(text)


if __name__ == "__main__":
    for t in CARDS:
        card(t)
