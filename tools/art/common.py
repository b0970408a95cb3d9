"""What every art script shares: the ink of the outlines and how a picture is
written (content/MEDIA.md: an SVG with its pixel size, its pivot and pixels per
unit when they are not the defaults)."""
import os

INK = "#3b2314"


def svg(w, h, body, pivot=None, ppu=None):
    """The text of a picture of w x h pixels. `body` is its elements, a list
    (empty ones are left out) or one text."""
    attrs = (' data-pivot="%s"' % pivot if pivot else "") + (' data-ppu="%s"' % ppu if ppu else "")
    inside = body.strip() if isinstance(body, str) else "\n".join(x for x in body if x)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"%s>\n'
            % (w, h, w, h, attrs) + inside + "\n</svg>\n")


def save(path, text):
    """Writes a picture, making the folders on its path."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def picture(folder, name, w, h, body, pivot=None, ppu=None):
    """Draws folder/name.svg; a script binds its folder (and ppu) once with functools.partial."""
    save(os.path.join(folder, name + ".svg"), svg(w, h, body, pivot, ppu))
