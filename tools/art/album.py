#!/usr/bin/env python3
"""Draws the album's pictures into content/art/album/: the menu's album
button, the album's panel, the thumbnail frame and the big frame (white, so
the game tints them with each theme's colour), the friendly empty album, the
calendar leaf the day is written on, the four season pictures that stand for
the month, the grown-up's save button, and the opaque wall behind it all. Brown 7 px outlines, round joins,
the menu buttons' two-circle style; nothing nanosvg cannot draw.
Run it again after a change, then tools/check-art, and look at it in the game.
An optional argument draws into another folder instead (to compare)."""
import math
import os
import sys

import common
from common import INK, svg

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(CONTENT, "art", "album")


def f(v):
    s = ("%.1f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def save(name, w, h, body):
    common.save(os.path.join(OUT, name + ".svg"), svg(w, h, body))


def round_button(dark, light, icon):
    """A menu button: a darker circle under a lighter one, a shine, the icon."""
    return [
        '<circle cx="70" cy="74.2" r="60.2" fill="%s" stroke="%s" stroke-width="7"/>' % (dark, INK),
        '<circle cx="70" cy="66.5" r="60.2" fill="%s" stroke="%s" stroke-width="7"/>' % (light, INK),
        '<ellipse cx="70" cy="36.9" rx="36.1" ry="13.2" fill="#fff" opacity="0.35"/>',
        icon]


def mini_pizza(cx, cy, r):
    """A small round pizza: crust, sauce, cheese and a few toppings."""
    parts = ['<circle cx="%s" cy="%s" r="%s" fill="#f2b25c" stroke="%s" stroke-width="5"/>' % (f(cx), f(cy), f(r), INK),
             '<circle cx="%s" cy="%s" r="%s" fill="#e8412c"/>' % (f(cx), f(cy), f(r * 0.78)),
             '<circle cx="%s" cy="%s" r="%s" fill="#ffd66b" opacity="0.85"/>' % (f(cx), f(cy), f(r * 0.62))]
    for i, (a, d, col) in enumerate([(20, 0.4, "#b3261a"), (140, 0.42, "#43a83f"), (260, 0.38, "#b3261a"),
                                     (320, 0.1, "#43a83f")]):
        x = cx + r * d * math.cos(math.radians(a))
        y = cy + r * d * math.sin(math.radians(a))
        parts.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r * 0.14), col))
    return "".join(parts)


def album_button():
    # An album: a book with a pizza photo on its cover.
    icon = ('<rect x="36" y="36" width="68" height="64" rx="8" fill="#fff" stroke="%s" stroke-width="6"/>' % INK +
            '<rect x="36" y="36" width="14" height="64" rx="6" fill="#ff9fc9" stroke="%s" stroke-width="6"/>' % INK +
            '<rect x="56" y="44" width="40" height="40" rx="5" fill="#fff3c4" stroke="%s" stroke-width="4"/>' % INK +
            mini_pizza(76, 64, 14))
    save("buttonAlbum", 140, 140, round_button("#d9681a", "#ff9f1c", icon))


def save_button():
    # A picture with an arrow going down into it: keep it.
    icon = ('<rect x="34" y="62" width="72" height="44" rx="8" fill="#fff" stroke="%s" stroke-width="6"/>' % INK +
            mini_pizza(70, 84, 13) +
            '<path d="M70 24V58M54 44L70 60L86 44" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round" '
            'stroke-linejoin="round"/>' % INK +
            '<path d="M70 24V58M54 44L70 60L86 44" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round" '
            'stroke-linejoin="round"/>')
    save("buttonSave", 140, 140, round_button("#2f8f3a", "#4cc44a", icon))


def panel():
    w, h = 1180, 680
    save("albumPanel", w, h, [
        '<rect x="14" y="22" width="%d" height="%d" rx="52" fill="%s" opacity="0.25"/>' % (w - 22, h - 30, INK),
        '<rect x="8" y="8" width="%d" height="%d" rx="52" fill="#fff6e5" stroke="%s" stroke-width="8"/>' % (w - 22, h - 30, INK),
        '<rect x="32" y="32" width="%d" height="%d" rx="34" fill="none" stroke="#ffd9a0" stroke-width="8"/>' % (w - 70, h - 78),
        # a little ribbon of dots along the top, like a scrapbook's stitching
        "".join('<circle cx="%d" cy="54" r="5" fill="#ffb8d6"/>' % x for x in range(90, w - 80, 40)),
    ])


def frame(name, size, border):
    """White, so the game tints it with the theme's colour; a soft inner edge
    where the picture sits."""
    s = size
    save(name, s, s, [
        '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" opacity="0.25"/>'
        % (f(s * 0.04), f(s * 0.06), f(s * 0.93), f(s * 0.93), f(s * 0.12), INK),
        '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#fff" stroke="%s" stroke-width="7"/>'
        % (f(s * 0.025), f(s * 0.025), f(s * 0.93), f(s * 0.93), f(s * 0.12), INK),
        '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#fff" opacity="0.55"/>'
        % (f(border), f(border), f(s - 2 * border - s * 0.045), f(s - 2 * border - s * 0.045), f(s * 0.08)),
        '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#fff" opacity="0.5"/>'
        % (f(s * 0.32), f(s * 0.09), f(s * 0.18), f(s * 0.035)),
    ])


def empty():
    """The empty album: an open book whose pages wait for pizzas (dashed
    places), and a happy pizza beside it."""
    w, h = 560, 400
    body = [
        '<ellipse cx="280" cy="362" rx="230" ry="22" fill="%s" opacity="0.18"/>' % INK,
        # the open book
        '<path d="M40 90Q160 60 280 96Q400 60 520 90V330Q400 300 280 336Q160 300 40 330Z" fill="#ff9fc9" '
        'stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % INK,
        '<path d="M56 96Q166 72 272 104V318Q166 292 56 314Z" fill="#fff" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round"/>' % INK,
        '<path d="M504 96Q394 72 288 104V318Q394 292 504 314Z" fill="#fff" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round"/>' % INK,
    ]
    # dashed pizza places on each page
    for cx, cy in ((120, 160), (208, 168), (120, 250), (208, 258), (352, 168), (440, 160), (352, 258), (440, 250)):
        body.append('<circle cx="%d" cy="%d" r="34" fill="#fff3c4" stroke="#e0b070" stroke-width="5" '
                    'stroke-dasharray="10 8"/>' % (cx, cy))
    # a smiling pizza with a star, waiting to be made
    body.append(mini_pizza(440, 160, 36))
    body.append('<circle cx="428" cy="154" r="5" fill="%s"/><circle cx="452" cy="154" r="5" fill="%s"/>' % (INK, INK))
    body.append('<path d="M426 170Q440 182 454 170" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % INK)
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        r = 30 if i % 2 == 0 else 13
        pts.append("%s %s" % (f(500 + r * math.cos(a)), f(52 + r * math.sin(a))))
    body.append('<path d="M%sZ" fill="#ffd23f" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % ("L".join(pts), INK))
    # a plus: the next pizza goes here
    body.append('<path d="M120 140V180M100 160H140" fill="none" stroke="#e0b070" stroke-width="9" stroke-linecap="round"/>')
    save("albumEmpty", w, h, body)


def calendar():
    w, h = 150, 160
    save("calendar", w, h, [
        '<rect x="12" y="22" width="130" height="132" rx="18" fill="%s" opacity="0.25"/>' % INK,
        '<rect x="6" y="16" width="130" height="132" rx="18" fill="#fff" stroke="%s" stroke-width="7"/>' % INK,
        '<path d="M6 54V34Q6 16 24 16H118Q136 16 136 34V54Z" fill="#e8412c" stroke="%s" stroke-width="7" '
        'stroke-linejoin="round"/>' % INK,
        '<rect x="36" y="4" width="14" height="30" rx="7" fill="#fff" stroke="%s" stroke-width="6"/>' % INK,
        '<rect x="92" y="4" width="14" height="30" rx="7" fill="#fff" stroke="%s" stroke-width="6"/>' % INK,
    ])


def seasons():
    s = 110
    c = s / 2
    # winter: a snowflake
    arms = []
    for i in range(6):
        a = math.radians(i * 60)
        x, y = c + 40 * math.cos(a), c + 40 * math.sin(a)
        arms.append("M%s %sL%s %s" % (f(c), f(c), f(x), f(y)))
        for side in (-1, 1):
            b = a + side * math.radians(40)
            mx, my = c + 24 * math.cos(a), c + 24 * math.sin(a)
            arms.append("M%s %sL%s %s" % (f(mx), f(my), f(mx + 13 * math.cos(b)), f(my + 13 * math.sin(b))))
    d = "".join(arms)
    save("seasonWinter", s, s, [
        '<circle cx="%s" cy="%s" r="50" fill="#d6f1ff" stroke="%s" stroke-width="6"/>' % (f(c), f(c), INK),
        '<path d="%s" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>' % (d, INK),
        '<path d="%s" fill="none" stroke="#fff" stroke-width="7" stroke-linecap="round"/>' % d])
    # spring: a flower
    petals = "".join('<circle cx="%s" cy="%s" r="16" fill="#ff8fc7" stroke="%s" stroke-width="5"/>'
                     % (f(c + 22 * math.cos(math.radians(a))), f(c - 6 + 22 * math.sin(math.radians(a))), INK)
                     for a in range(-90, 270, 72))
    save("seasonSpring", s, s, [
        '<path d="M55 70Q52 92 56 104" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>' % INK,
        '<path d="M55 70Q52 92 56 104" fill="none" stroke="#43a83f" stroke-width="6" stroke-linecap="round"/>',
        '<ellipse cx="72" cy="92" rx="14" ry="7" transform="rotate(-30 72 92)" fill="#43a83f" stroke="%s" '
        'stroke-width="4"/>' % INK,
        petals,
        '<circle cx="%s" cy="%s" r="13" fill="#ffd23f" stroke="%s" stroke-width="5"/>' % (f(c), f(c - 6), INK)])
    # summer: a sun
    rays = "".join("M%s %sL%s %s" % (f(c + 34 * math.cos(math.radians(a))), f(c + 34 * math.sin(math.radians(a))),
                                     f(c + 50 * math.cos(math.radians(a))), f(c + 50 * math.sin(math.radians(a))))
                   for a in range(0, 360, 45))
    save("seasonSummer", s, s, [
        '<path d="%s" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round"/>' % (rays, INK),
        '<path d="%s" fill="none" stroke="#ffb020" stroke-width="6" stroke-linecap="round"/>' % rays,
        '<circle cx="%s" cy="%s" r="28" fill="#ffd23f" stroke="%s" stroke-width="6"/>' % (f(c), f(c), INK),
        '<circle cx="46" cy="52" r="3.5" fill="%s"/><circle cx="64" cy="52" r="3.5" fill="%s"/>' % (INK, INK),
        '<path d="M45 63Q55 72 65 63" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % INK])
    # autumn: a falling leaf
    save("seasonAutumn", s, s, [
        '<path d="M55 12Q92 30 90 62Q86 92 55 100Q24 92 20 62Q18 30 55 12Z" fill="#f07a1a" stroke="%s" '
        'stroke-width="6" stroke-linejoin="round"/>' % INK,
        '<path d="M55 22V104M55 48L74 36M55 66L78 56M55 48L36 36M55 66L32 56" fill="none" stroke="%s" '
        'stroke-width="5" stroke-linecap="round"/>' % INK,
        '<ellipse cx="42" cy="34" rx="10" ry="5" transform="rotate(-35 42 34)" fill="#fff" opacity="0.35"/>'])


def wall():
    """The album's wall, opaque over the whole screen: a soft sunny
    wallpaper of dots and little hearts, so the menu under it is not drawn."""
    w, h = 1280, 720
    body = ['<rect width="%d" height="%d" fill="#ffe4b8"/>' % (w, h)]
    for row in range(0, 13):
        for col in range(0, 22):
            x = col * 62 + (31 if row % 2 else 0)
            y = row * 60 + 10
            if (row + col) % 5 == 0:
                body.append('<path d="M%d %dq-9 -10 -18 -1q-6 8 18 22q24 -14 18 -22q-9 -9 -18 1Z" fill="#ffd0a0"/>'
                            % (x, y))
            else:
                body.append('<circle cx="%d" cy="%d" r="6" fill="#ffd6a6"/>' % (x, y))
    save("albumWall", w, h, body)


album_button()
wall()
save_button()
panel()
frame("albumFrame", 200, 18)
frame("albumBigFrame", 560, 36)
empty()
calendar()
seasons()
