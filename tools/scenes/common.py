"""What every scene writer shares: the output folder, the JSON layout and the
small builders for scene objects, sprites, UI objects, labels, the camera and
the loading card."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes")


# The languages of tools/sounds/voices.tsv's header row, in its order.
def _languages():
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sounds", "voices.tsv")
    with open(here, encoding="utf-8") as fh:
        for line in fh:
            if line.strip() and not line.startswith("#"):
                return line.rstrip("\n").split("\t")[1:]
    return ["en"]


LANGUAGES = _languages()
THEMES = ["Halloween", "Candy", "UniCorn", "Italian"]
# What the card's name bar reads (the scene names stay as they are).
CARD_NAMES = {"Halloween": "Halloween", "Candy": "Candy", "UniCorn": "Unicorn", "Italian": "Italian"}
BOLD = "fonts/ComicNeue-Bold.otf"
INK = "#3b2314"


def dumps(v, indent=0):
    """JSON with small values kept on one line, so the files stay readable."""
    flat = json.dumps(v)
    if len(flat) + indent <= 110 or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        items = [pad + dumps(x, indent + 2) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dumps(x, indent + 2) for k, x in v.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


# Every object a finger drags can also be tapped, then tapped where it goes
# (engine TapToPlace): the tools that work over the pizza stay taken and rub
# where each tap lands; the grater's cheese falls down and left of the finger.
DRAGS = {"Drag", "ComponentDrag", "DragFollow"}
TAP_TOOLS = {"SauceSpoon": {"strokes": True}, "Grater": {"strokes": True, "fingerOffset": [1, -1]}}


def add_taps(o):
    comps = o.get("components", [])
    types = {c.get("type") for c in comps}
    if types & DRAGS and "TapToPlace" not in types:
        comps.append({"type": "TapToPlace", **TAP_TOOLS.get(o.get("name"), {})})
    for c in o.get("children", []):
        add_taps(c)


def write(path, header, doc):
    for o in doc.get("objects", []):
        add_taps(o)
    with open(os.path.join(ROOT, path), "w") as f:
        f.write("".join("// " + line + "\n" for line in header.splitlines()))
        f.write("// Written by tools/make-scenes; edit that and run it again.\n")
        f.write(dumps(doc) + "\n")


def obj(name, pos=None, comps=None, children=None, active=True, **transform):
    """A scene object at `pos`; its other transform keys (scale=, rotation=) are
    written in the order given. Components are written when given (an empty
    list too: the object is a place), children when there are some."""
    o = {"name": name}
    if not active:
        o["active"] = False
    t = {} if pos is None else {"position": pos}
    t.update((k, v) for k, v in transform.items() if v is not None)
    if t:
        o["transform"] = t
    if comps is not None:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def sprite(path, order, **k):
    """A sprite renderer of the picture at `path` (none: a plain colour, or set by the game)."""
    d = {"type": "SpriteRenderer"}
    if path:
        d["sprite"] = path
    return {**d, "sortingOrder": order, **k}


def rt(**k):
    return {"type": "RectTransform", **k}


def img(sprite=None, **k):
    d = {"type": "Image"}
    if sprite:
        d["sprite"] = sprite
    return {**d, **k}


def btn(on_click):
    return {"type": "Button", "onClick": on_click}


def ui(name, pos, size, comps, children=None, active=True, anchor=None):
    r = rt(sizeDelta=size)
    if anchor:
        r["anchorMin"] = r["anchorMax"] = anchor
    o = {"name": name}
    if not active:
        o["active"] = False
    o["transform"] = {"position": pos}
    o["components"] = [r] + comps
    if children:
        o["children"] = children
    return o


def stretch(name, comps, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = [rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0])] + comps
    if children:
        o["children"] = children
    return o


def label(name, pos, size, text, font_size, color=INK, key=None):
    """A label; with `key` it shows that row of content/texts.tsv in the chosen
    language (`text`, the English, stays as the fallback)."""
    t = {"type": "Text", "text": text, "fontSize": font_size, "color": color, "font": BOLD, "raycastTarget": False}
    if key:
        t["textKey"] = key
    return ui(name, pos, size, [t])


def camera(background):
    return {"name": "Main Camera", "transform": {"position": [0, 0, -10]}, "components": [
        {"type": "Camera", "orthographicSize": 5, "backgroundColor": background},
        {"type": "ScreenBarsFilter", "Size": 0.8}]}


def loading_card(picture="art/ui/loadingCard.svg"):
    # It swells and settles, never smaller than the screen: the step it
    # hides must not show round its edges.
    pop = {"name": "Pop", "length": 0.6, "wrapMode": "Once",
           "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [1.06, 1.06, 1]},
                     {"time": 0.6, "value": [1, 1, 1]}]}
    return stretch("LoadingCard", [img(picture),
                                   {"type": "Animation", "clips": [pop], "defaultClip": "Pop",
                                    "playAutomatically": False}], active=False)


def touch_answers():
    """What answers a finger in a scene with things to drag: the soft shadow
    under the held thing (HeldShadow, which sizes and places itself) and the
    ring of stars of a drop that counts (DropSparkle), over everything of the
    world but the confetti."""
    shadow = {"name": "HeldShadow", "components": [
        {"type": "SpriteRenderer", "sprite": "art/ui/heldShadow.svg", "sortingLayerName": "Dragging"},
        {"type": "HeldShadow"}]}
    sparkle = {"name": "DropSparkle", "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "emissionRate": 0,
         "simulationSpace": "World", "shape": "Ring", "shapeRadius": 0.45, "shapeAngle": 18,
         "startLifetime": 0.6, "startSpeed": 4, "startSpeedMin": 2.6, "startSize": 0.6, "endSize": 0.35,
         "fadeOut": 0.45, "maxParticles": 60, "sprite": "art/ui/sparkleStar.svg",
         "sortingLayerName": "Dragging", "sortingOrder": 90},
        {"type": "DropSparkle", "count": 10}]}
    return [shadow, sparkle]


# The colour of the steps' own hint objects, which the scene's HintHand draws for.
HINT_CLEAR = "#ffffff00"


def hint_canvas():
    """The scene's one hint hand, on a canvas over the game's controls (under
    the parental gate), so it can point at buttons as well as at things."""
    hand = ui("Hand", [0, 0], [110, 140], [img("art/ui/hintHand.svg", raycastTarget=False, preserveAspect=True)],
              active=False, anchor=[0, 0])
    hand["components"][0]["pivot"] = [0.41, 0.95]
    return {"name": "HintCanvas", "components": [
        {"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720, "sortingOrder": 20},
        {"type": "HintHand", "hand": "HintCanvas/Hand"}], "children": [hand]}
