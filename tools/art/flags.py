#!/usr/bin/env python3
"""Draws the language flags of the settings panel into content/art/ui/
and the menu's carousel arrows (buttonArrowLeft.svg, buttonArrowRight.svg,
for a finger that cannot swipe): the flags, flag_en.svg ... flag_pt.svg, one per voice of tools/sounds/voices.tsv, the
flag of the voice's country: the English voice is American, the Portuguese
one Brazilian) and the ring that marks the chosen one. The game's UI look:
ink outline, a soft shadow below, a white shine on top. nanosvg draws no
clip paths, so the rounded corners are cut by corner pieces in the panel's
own colour. Run it again after a change, then tools/check-art."""
import math
import os
import sys

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(CONTENT, "art", "ui")
INK = "#3b2314"
PANEL = "#fff6e5"   # art/ui/popupPanel.svg, behind the flags
W, H = 120, 86      # the picture
X0, Y0, FW, FH, R = 7, 6, 106, 70, 12  # the flag's cloth inside it


def f(v):
    s = ("%.1f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def save(name, body, w=W, h=H):
    with open(os.path.join(OUT, name), "w") as fh:
        fh.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h))
        fh.write(body)
        fh.write("</svg>\n")


def rect(x, y, w, h, fill):
    return '<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>\n' % (f(x), f(y), f(w), f(h), fill)


def corners():
    """Panel-coloured pieces outside the rounded corners of the cloth."""
    out = ""
    for cx, cy, sx, sy in [(X0, Y0, 1, 1), (X0 + FW, Y0, -1, 1), (X0, Y0 + FH, 1, -1), (X0 + FW, Y0 + FH, -1, -1)]:
        # From the corner along one edge, round the arc back, and home.
        ax, ay = cx + sx * R, cy
        bx, by = cx, cy + sy * R
        sweep = 0 if sx * sy > 0 else 1
        out += '<path d="M%s %sL%s %sA%d %d 0 0 %d %s %sZ" fill="%s"/>\n' % (
            f(cx), f(cy), f(ax), f(ay), R, R, sweep, f(bx), f(by), PANEL)
    return out


def frame(cloth):
    shadow = '<rect x="%s" y="%s" width="%d" height="%d" rx="%d" fill="%s" opacity="0.25"/>\n' % (
        f(X0 + 3), f(Y0 + 6), FW, FH, R, INK)
    shine = '<ellipse cx="%s" cy="%s" rx="%s" ry="7" fill="#fff" opacity="0.35"/>\n' % (
        f(X0 + FW / 2), f(Y0 + 12), f(FW * 0.36))
    outline = '<rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="none" stroke="%s" stroke-width="6"/>\n' % (
        X0, Y0, FW, FH, R, INK)
    return shadow + cloth + corners() + shine + outline


def vertical(*colours):
    w = FW / len(colours)
    return "".join(rect(X0 + i * w, Y0, w + (0.5 if i < len(colours) - 1 else 0), FH, c) for i, c in enumerate(colours))


def horizontal(parts):
    """parts: (colour, share of the height)."""
    out, y = "", Y0
    for c, share in parts:
        h = FH * share
        out += rect(X0, y, FW, h + 0.5, c)
        y += h
    return out


def star(cx, cy, r, fill):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append("%s %s" % (f(cx + rr * math.cos(a)), f(cy + rr * math.sin(a))))
    return '<path d="M%sZ" fill="%s"/>\n' % ("L".join(pts), fill)


def usa():
    red, white, blue = "#d7263d", "#ffffff", "#27408b"
    stripes = "".join(rect(X0, Y0 + i * FH / 7, FW, FH / 7 + 0.5, red if i % 2 == 0 else white) for i in range(7))
    cw, ch = FW * 0.44, FH * 4 / 7
    canton = rect(X0, Y0, cw, ch, blue)
    stars = ""
    for row in range(3):
        for col in range(3 if row != 1 else 2):
            x = X0 + cw * (0.2 + col * 0.3 + (0.15 if row == 1 else 0))
            y = Y0 + ch * (0.2 + row * 0.3)
            stars += star(x, y, 5.5, white)
    return stripes + canton + stars


def brazil():
    green, yellow, blue, white = "#1f9d55", "#ffd23f", "#27408b", "#ffffff"
    cx, cy = X0 + FW / 2, Y0 + FH / 2
    rhombus = '<path d="M%s %sL%s %sL%s %sL%s %sZ" fill="%s"/>\n' % (
        f(X0 + 9), f(cy), f(cx), f(Y0 + 7), f(X0 + FW - 9), f(cy), f(cx), f(Y0 + FH - 7), yellow)
    globe = '<circle cx="%s" cy="%s" r="17" fill="%s"/>\n' % (f(cx), f(cy), blue)
    band = '<path d="M%s %sQ%s %s %s %s" fill="none" stroke="%s" stroke-width="4"/>\n' % (
        f(cx - 16.5), f(cy - 2), f(cx), f(cy - 9), f(cx + 16.5), f(cy + 4), white)
    return rect(X0, Y0, FW, FH, green) + rhombus + globe + band


FLAGS = {
    "en": usa(),
    "de": horizontal([("#1b1b1b", 1 / 3), ("#dd1f26", 1 / 3), ("#ffce00", 1 / 3)]),
    "fr": vertical("#27408b", "#ffffff", "#e63946"),
    "es": horizontal([("#c8102e", 0.25), ("#ffc400", 0.5), ("#c8102e", 0.25)]),
    "it": vertical("#1f9d55", "#ffffff", "#e63946"),
    "pt": brazil(),
}


def chosen():
    """A gold ring around the chosen flag, with a tick badge at its corner."""
    w, h = 140, 106
    ring = '<rect x="6" y="6" width="%d" height="%d" rx="20" fill="none" stroke="%s" stroke-width="14"/>\n' % (
        w - 12, h - 12, INK)
    ring += '<rect x="6" y="6" width="%d" height="%d" rx="20" fill="none" stroke="#ffc83d" stroke-width="7"/>\n' % (
        w - 12, h - 12)
    badge = '<circle cx="%d" cy="%d" r="15" fill="#43b649" stroke="%s" stroke-width="5"/>\n' % (w - 17, h - 17, INK)
    badge += '<path d="M%d %dL%d %dL%d %d" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round" ' \
             'stroke-linejoin="round"/>\n' % (w - 24, h - 17, w - 19, h - 12, w - 10, h - 23)
    save("flagChosen.svg", ring + badge, w, h)


def arrows():
    """Round buttons like the menu's others, an arrow each way."""
    for name, sign in (("buttonArrowLeft.svg", -1), ("buttonArrowRight.svg", 1)):
        body = '<circle cx="70" cy="74.2" r="60.2" fill="#e0961f" stroke="%s" stroke-width="7"/>\n' % INK
        body += '<circle cx="70" cy="66.5" r="60.2" fill="#ffc83d" stroke="%s" stroke-width="7"/>\n' % INK
        body += '<ellipse cx="70" cy="36.9" rx="36.1" ry="13.2" fill="#fff" opacity="0.35"/>\n'
        tip, back = 70 + sign * 30, 70 - sign * 22
        d = "M%d 66.5L%d 36.5L%d 54.5L%d 54.5L%d 78.5L%d 78.5L%d 96.5Z" % (
            tip, 70 - sign * 4, 70 - sign * 4, back, back, 70 - sign * 4, 70 - sign * 4)
        body += '<path d="%s" fill="#fff" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n' % (d, INK)
        save(name, body, 140, 140)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for lang, cloth in FLAGS.items():
        save("flag_%s.svg" % lang, frame(cloth))
    chosen()
    arrows()
