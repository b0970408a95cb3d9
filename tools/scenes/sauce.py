"""The sauce panel: a stove in the theme's colours, a lighter that lights it,
the pan, a jar of the theme's sauce, a dish of garlic, a bowl of what the
theme adds (basil, pumpkin, strawberry or sprinkles), a jar of spices and four
shakers. Its queue (Scene2Control's `controller`) keeps the lighter first and
the spices last; the middle items come in a new order each time.

World layout (units; the camera shows 17.8 x 10 around the origin): the stove
stands in the middle, the pan on its burner; items rest on the table at
IngredientSpot on the left and are all dropped on the pan. The shakers stand
two on each side of the stove; 0 and 1 shake from the left of the pan, 2 and
3 from the right."""
import common
from common import *  # noqa: F401,F403

PANEL = "SaucePanel"
ART = "art/sauce/"
P = PANEL + "/"

PAN = [0.5, -0.25]
SURFACE = 0.62  # the sauce's height above the pan's pivot
ITEM_REST = [-5.6, -1.3]
ITEM_START = [-11.5, -1.3]

# Sorting orders in layer "Default" (the kitchen is at -10).
STOVE, FLAME, FIRE, PAN_ORDER, SAUCE, HERBS, CLOVE, DISH, ITEM, CONTENTS, LID, SPARK = range(12)

def sprite(art, order, **k):
    """A renderer of the step's picture `art` (a name in art/sauce/)."""
    return common.sprite(ART + art + ".svg", order, **k)


def particles(name, pos, order, art, color, alt=None, rotation=None, **k):
    ps = {"type": "ParticleSystem", "playOnAwake": False, "sprite": ART + art + ".svg", "startColor": color,
          "sortingOrder": order, **k}
    if alt:
        ps["startColorAlt"] = alt
    return obj(name, pos, [ps], rotation=rotation)


def idle_pulse():
    # The gentle breathing that tells a child "pick me up".
    return {"type": "AnimationHelper", "animaitons": [
        {"type": "Scale", "autoPlay": False, "value": [1.06, 1.06, 1], "duration": 0.6, "easeType": "InOutQuad",
         "loop": -1, "loopType": "Yoyo"}]}


def wobble():
    # The same invitation for the tools that a Drag carries: it pauses the
    # wobble while held (an AnimationHelper would go on pulsing).
    return {"type": "TweenComponent", "targetProperty": "LocalRotation", "useFrom": True, "from": [0, 0, -4],
            "to": [0, 0, 4], "duration": 0.6, "ease": "InOutQuad", "loops": -1, "loopType": "Yoyo"}


def item(clip, **k):
    return {"type": "ComponentItem", "startFromOutOfScene": True, "startP": P + "ItemStart",
            "sceneP": P + "IngredientSpot", "movementDuration": 0.8, "easeType": "OutBack",
            "haveStartAnimation": True, "startAnimation": ".", "clip": "audio/voice/%s.ogg" % clip, **k}


def lighter():
    return obj("Lighter", ITEM_REST, [
        sprite("lighter", ITEM), {"type": "BoxCollider2D"}, item("name_lighter", haveStartAnimation=False),
        {"type": "AnimationHelper", "animaitons": []}, wobble(),
        {"type": "Drag", "boundObj": P + "Stove", "boundPos": P + "LighterSpot", "scenePos": P + "IngredientSpot",
         "mouseUpStartPos": True, "anim": ".",
         "onComplete": [{"target": PANEL, "operation": "Scene2Control.OnStove"}]}], active=False)


def pour_item(name, art, clip, tilt, children, pour, scale_up, scale_down=()):
    return obj(name, ITEM_REST, [
        sprite(art, ITEM), {"type": "BoxCollider2D"}, item(clip, componentType="Drag"), idle_pulse(),
        {"type": "ComponentDrag", "boundObj": P + "Pan", "boundPos": P + "PourSpot", "mouseUpStartPos": True,
         "isMouseDownRotate": True, "roationZ": -12},
        {"type": "OnBoundContol", "controller": PANEL, "rotationValueZ": tilt, "duration": 0.6, "easeType": "OutQuad",
         "sceneOutPos": P + "ItemAway", "scaleUp": list(scale_up), "scaleDown": list(scale_down), **pour}],
        children, active=False)


def sauce_jar():
    # The theme's sauce, the one the pizza gets in the topping step (tomato,
    # pumpkin, strawberry or berry). The stream hangs from the jar's mouth;
    # turned against the pour's tilt it falls straight down while the jar is
    # tipped.
    children = [
        obj("Contents", [0, -1.1], [sprite("sauceJarContents${theme}", CONTENTS)]),
        obj("Lid", [0, 0.88], [sprite("sauceJarLid${theme}", LID)]),
        obj("Stream", [0, 0.7], [sprite("sauceStream${theme}", ITEM - 1)], rotation=110, scale=[1, 0, 1]),
    ]
    return pour_item("SauceJar", "sauceJar", "name_sauce${theme}", -110, children, {
        "scaleTime": 1.5, "capObj": "./Lid", "flowingLayer": "./Stream", "clip": "audio/sfx/pour.ogg",
        "haveCompleteFunction": False}, [P + "Pan/Sauce"], ["./Contents"])


def spices():
    flakes = particles("Flakes", [0, 0.85], CONTENTS, "herbFleck", "#43a83f", "#2e7d32", looping=True,
                       duration=1, startLifetime=0.5, startSpeed=1.6, startSize=0.22, gravityModifier=0.35,
                       emissionRate=36, shapeRadius=0.25, shapeAngle=15, simulationSpace="World")
    return pour_item("Spices", "spiceJar", "name_spices", -120, [flakes], {
        "scaleTime": 1.2, "particls": "./Flakes", "clip": "audio/sfx/spicesAdd.ogg",
        "haveCompleteFunction": True,
        "onComplete": [{"target": PANEL, "operation": "Scene2Control.SaltEnabler"}]}, [P + "Pan/Herbs"])


def extra():
    # What the theme adds to its sauce (the scene variable sauceExtra: basil,
    # pumpkin, strawberry or sprinkles): a bowl heaped with it, poured in.
    bits = particles("Bits", [0, 0.5], CONTENTS, "extraBit${theme}", "#ffffff", looping=True, duration=1,
                     startLifetime=0.5, startSpeed=1.4, startSpeedMin=0.8, startSize=0.3, gravityModifier=0.5,
                     emissionRate=14, shapeRadius=0.5, shapeAngle=15, simulationSpace="World")
    heap = obj("Heap", [0, -0.1], [sprite("extraHeap${theme}", ITEM - 1)])
    return pour_item("Extra", "extraBowl${theme}", "name_${sauceExtra}", -120, [heap, bits], {
        "scaleTime": 1.2, "particls": "./Bits", "clip": "audio/sfx/vegitableInPan.ogg",
        "haveCompleteFunction": False}, [P + "Pan/Extra"], ["./Heap"])


CLOVES = [(-0.72, 0.32, 12), (-0.36, 0.38, -8), (0, 0.3, 4), (0.36, 0.38, -14), (0.72, 0.32, 10)]
# Set a little into the sauce, so the cloves sit in it rather than on the rim:
# a loose heap in the middle of the pan, three behind and two in front over
# their gaps (lower would sit on the front rim, which the cloves draw over).
PLACES = [(-0.56, 0.26), (0.02, 0.32), (0.58, 0.24), (-0.3, 0.05), (0.3, 0.07)]


def garlic():
    cloves = [obj("Clove%d" % i, [x, y], [sprite("garlicClove", CLOVE),
                                           {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0,
                                            "simulated": False}], rotation=r)
              for i, (x, y, r) in enumerate(CLOVES)]
    return obj("Garlic", ITEM_REST, [
        sprite("garlicDish", DISH), {"type": "BoxCollider2D"}, item("name_garlic", haveStartAnimation=False),
        {"type": "AnimationHelper", "animaitons": []}, wobble(),
        {"type": "Drag", "boundObj": P + "Pan", "boundPos": P + "GarlicSpot", "scenePos": P + "IngredientSpot",
         "mouseUpStartPos": True, "anim": ".",
         "onComplete": [{"target": PANEL, "operation": "Scene2Control.Garlic"}]}], cloves, active=False)


SHAKERS = ["Salt", "Pepper", "Paprika", "Herbs"]
GRAIN_COLORS = ["#ffffff", "#4a4a55", "#e8412c", "#43a83f"]
SHAKER_HOMES = [[-6.9, -1.25], [-5.5, -1.25], [5.3, -1.25], [6.7, -1.25]]
SALT_EP = [-11.5, -11.5, 12.5, 12.5]


def shakers():
    group = []
    for i, kind in enumerate(SHAKERS):
        # One burst a shake and no steady stream, so no grain leaves once the
        # shaker turns upright to go. The grains are drawn behind the pan: one
        # that falls in is gone at its rim, and none hangs in the air above it
        # (the last shake's, thrown from higher up, fade as they reach the rim).
        sprinkle = particles("Sprinkle", [0, 0.8], FIRE, "grain", GRAIN_COLORS[i], looping=False,
                             duration=0.1, startLifetime=0.45, fadeOut=0.3, startSpeed=3.4, startSpeedMin=2.6, startSize=0.14,
                             gravityModifier=1.1, emissionRate=0, bursts=[{"time": 0, "count": 22}],
                             shapeRadius=0.18, shapeAngle=14, simulationSpace="World")
        side = "ShakeLeft" if i < 2 else "ShakeRight"
        group.append(obj("Salt%d" % i, SHAKER_HOMES[i], [
            sprite("shaker" + kind, ITEM), {"type": "BoxCollider2D"},
            {"type": "Drag", "boundObj": P + "Pan", "boundPos": P + side, "scenePos": P + "SaltHome%d" % i,
             "mouseUpStartPos": True,
             "onComplete": [{"target": PANEL, "operation": "Scene2Control.SaltAnim", "argument": i}]}],
            [sprinkle]))
    return obj("Shakers", None, None, group, active=False)


def marker_spot(name, pos, marker_at):
    # A Drag's snap point doubles as the marker shown while the item is held:
    # the arrow over the pan says where to bring it.
    return obj(name, pos, None, [obj("Marker", [marker_at[0] - pos[0], marker_at[1] - pos[1]],
                                     [sprite("dropMarker", SPARK)])], active=False)


def panel():
    marker_at = [PAN[0], PAN[1] + 1.5]
    pan = obj("Pan", PAN, [sprite("pan", PAN_ORDER)], [
        obj("Sauce", [0, SURFACE], [sprite("panSauce${theme}", SAUCE)], scale=[0, 0, 1]),
        obj("Extra", [0, SURFACE], [sprite("extraBits${theme}", SAUCE)], scale=[0, 0, 1]),
        obj("Herbs", [0, SURFACE], [sprite("herbFlecks", HERBS)], scale=[0, 0, 1]),
        obj("GarlicPlaces", [0, SURFACE], None, [obj("Place%d" % i, [x, y]) for i, (x, y) in enumerate(PLACES)]),
    ], active=False)
    fire = []
    for side, x in (("Left", -1.45), ("Right", 2.45)):
        fire.append(particles("Fire" + side, [x, -0.95], FIRE, "fireLick${theme}", "#ffffff", None,
                              looping=True, duration=1, startLifetime=0.5, startSpeed=1.1, startSpeedMin=0.5,
                              startSize=0.45, emissionRate=16, shapeRadius=0.35, shapeAngle=8))
    children = [
        obj("Stove", [0.5, -1.6], [sprite("stove${theme}", STOVE)]),
        # Wider than the pan's bottom, so its outer tongues show on either side.
        obj("Flame", [0.5, -1.08], [sprite("flame${theme}", FLAME, color=[1, 1, 1, 0])], active=False,
            scale=[1.4, 1.25, 1]),
        *fire,
        particles("Spark", [1.2, -0.8], SPARK, "spark", "#ffffff", "#ffd23f", looping=False, duration=0.3,
                  startLifetime=0.5, startSpeed=3, startSpeedMin=1.2, startSize=0.3, emissionRate=0,
                  bursts=[{"time": 0, "count": 16}], shape="Circle", shapeRadius=0.15),
        pan,
        obj("IngredientSpot", ITEM_REST),
        obj("ItemStart", ITEM_START),
        obj("ItemAway", [-11.5, 1.6]),
        obj("GarlicAway", [12.5, 1.3]),
        obj("LighterAway", [12.5, 1.8]),
        marker_spot("LighterSpot", [1.9, 1.8], marker_at),
        marker_spot("PourSpot", [-1.3, 1.6], marker_at),
        marker_spot("GarlicSpot", [3.3, 1.3], marker_at),
        marker_spot("ShakeLeft", [-1.7, 1.9], marker_at),
        marker_spot("ShakeRight", [2.7, 1.9], marker_at),
        *[obj("SaltHome%d" % i, h) for i, h in enumerate(SHAKER_HOMES)],
        lighter(), sauce_jar(), garlic(), extra(), spices(),
        shakers(),
    ]
    queue = ["Lighter", "SauceJar", "Garlic", "Extra", "Spices"]
    control = {
        "type": "Scene2Control", "burn": P + "Flame", "burner": P + "Lighter", "burnerParticle": P + "Spark",
        "burnEndPos": P + "LighterAway", "bowl": P + "Pan", "garlic": P + "Garlic", "garlicEP": P + "GarlicAway",
        "bowlGarlicPos": P + "Pan/GarlicPlaces", "controller": PANEL, "saltObj": P + "Shakers",
        "salt": [P + "Shakers/Salt%d" % i for i in range(4)], "saltEP": SALT_EP,
        "fireParticle": [P + "FireLeft", P + "FireRight"]}
    controller = {"type": "ComponentController", "isSauceScene": True, "components": [P + n for n in queue],
                  "onQueueEnd": [{"target": "GameController", "operation": "GameController.EnableNextScene"}]}
    return obj(PANEL, None, [control, controller], children, active=False)


def gameplay(scene):
    objects = scene["objects"]
    ui_root = next(o for o in objects if o["name"] == "UI")
    panels = next(o for o in ui_root["children"] if o["name"] == "Panels")
    panels["children"] = [p for p in panels["children"] if p["name"] != PANEL]
    at = next(i for i, o in enumerate(objects) if o["name"] == "UI")
    objects.insert(at, panel())
    scene.setdefault("variables", {}).setdefault("sauceExtra", "basil")
    gc = next(o for o in objects if o["name"] == "GameController")["components"][0]
    gc["pizzaScenes"] = [PANEL if p.endswith("/" + PANEL) else p for p in gc["pizzaScenes"]]
    # The salt stage has a line of its own, right after the step's introduction.
    vo = gc["voiceOvers"]
    vo.insert(vo.index("audio/voice/vo_sauce.ogg") + 1, "audio/voice/vo_salt.ogg")
