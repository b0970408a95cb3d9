"""The dough step's three panels of the gameplay template, in place of their
placeholders: DoughPanel (the ingredient queue pouring into the bowl, the
water jug last), MixPanel (the whisk stirs while a finger is held) and
KneadPanel (the dough onto the board, kneaded by taps, given a shape and cut).

They are world objects (sprites with colliders) at the root of the scene; the
few screen controls they need (the mixing bar, the shape buttons) sit on
canvases of their own inside them, so they come and go with their panel.

World units: the camera shows x -8.9..8.9 and y -5..5; the kitchen counter's
top edge is at y -1.67."""
from common import *  # noqa: F401,F403

ART = "art/dough/"
SFX = "audio/sfx/"
VOICE = "audio/voice/"

# Where every ingredient of a panel comes to rest, where it comes from and
# where it leaves to; scripts find the resting place as IngredientSpot.
SPOT = [4.3, -1.2]
START = [12.5, -1.2]
OUT_X = -13.5
BOWL = [-2.5, -1.6]
# The rim's centre is 0.9 above the bowl's; what grows inside stands on the front edge.
RIM = 0.9
INSIDE = 0.5
# The pouring place above the bowl: a container there tilted 100 degrees
# holds its mouth over the bowl's middle.
POUR = [-1.1, 1.2]
TILT = 100

# Sorting orders in layer Default, back to front.
O_BOWL_BACK, O_IN_BOWL, O_STREAM, O_BOWL, O_ITEM, O_HINT = 1, 5, 12, 20, 30, 40

PANELS = ["DoughPanel", "MixPanel", "KneadPanel"]
OLD_PANELS = ["DoughPanel", "KneadPanel", "ShapePanel"]
# The order in which the three panels ask for voice-overs: one as the dough
# panel opens, one as the mixing panel opens, and in the kneading panel one
# as it opens, one as the dough lands on the board, one for the shapes and
# one once a shape is picked.
VOICE_OVERS = ["vo_ingredients", "vo_mix", "vo_wellDone", "vo_knead", "vo_shape", "vo_cutter"]
OLD_VOICE_OVERS = ["vo_ingredients", "vo_knead", "vo_shape"]
SHAPES = ["Circle", "Square", "Heart", "Star"]


def sprite(name, art, pos, order, color=None, scale=None, pivot_only=False, active=True, children=None,
           extra=None, rotation=None):
    sr = {"type": "SpriteRenderer", "sprite": ART + art + ".svg", "sortingOrder": order}
    if color:
        sr["color"] = color
    o = {"name": name}
    if not active:
        o["active"] = False
    t = {"position": pos}
    if scale is not None:
        t["scale"] = scale
    if rotation is not None:
        t["rotation"] = rotation
    o["transform"] = t
    o["components"] = [sr] + (extra or [])
    if children:
        o["children"] = children
    return o


def point(name, pos, children=None, active=True):
    o = {"name": name, "transform": {"position": pos}}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def voice_over_on_open(delay=0):
    return {"type": "DelayedEvent", "delay": delay,
            "onElapsed": [{"target": "GameController", "operation": "GameController.PlayVoiceOver"}]}


def idle_wobble():
    """A gentle breathing, so the waiting ingredient looks alive and tappable."""
    return {"type": "AnimationHelper", "animaitons": [
        {"type": "Scale", "autoPlay": False, "value": [1.05, 1.05, 1], "duration": 0.6, "easeType": "InOutQuad",
         "loop": -1, "loopType": "Yoyo"}]}


def pulse(scale=1.12, duration=0.45):
    return {"type": "TweenComponent", "targetProperty": "LocalScale", "to": [scale, scale, 1],
            "duration": duration, "ease": "InOutQuad", "loops": -1, "loopType": "Yoyo"}


def drop_ring(pos):
    # "Put it here" on the bowl's rim while something is held: the ring in
    # the theme's colour, breathing gently, over the bowl's front so all of
    # it shows (the held item still goes over it).
    return sprite("Glow", "dropGlow", pos, O_BOWL + 1, color="${confettiLeft}", extra=[pulse(1.06, 0.5)])


def bowl(panel, contents):
    return sprite("Bowl", "bowlFront", BOWL, O_BOWL, color="${bowlColor}", children=[
        sprite("BowlBack", "bowlBack", [0, RIM], O_BOWL_BACK, color="${bowlColor}")] + contents)


def hand(name, pos, active=True, rotation=None, extra=None):
    # Drawn clear: the scene's HintHand draws the one hand a child sees; this
    # object keeps its place, its tween and its showing for the step that drives it.
    return sprite(name, "hand", pos, O_HINT, color=HINT_CLEAR, active=active, rotation=rotation,
                  extra=[pulse()] + (extra or []))


# ------------------------------------------------------------------ dough panel
# Each ingredient: its container, what is inside it (emptied on Y), an
# optional cap, the stream's tint and place at the mouth, what it makes in
# the bowl, and the name it says.
INGREDIENTS = [
    # name, container art, (contents art, local pos), cap (art, local pos) or None, mouth, stream tint, voice
    ("Flour", "flourBag", ("flourFill", [0, 0.86]), None, [0, 1.1], "#ffffff", "name_flour"),
    ("Sugar", "sugarJar", ("sugarFill", [0, -0.8]), ("sugarLid", [0, 0.88]), [0, 0.95], "#fff6fa", "name_sugar"),
    ("Salt", "saltShaker", ("saltFill", [0, -0.86]), ("saltCap", [0, 0.66]), [0, 1.0], "#f4f4f4", "name_salt"),
    ("Yeast", "yeastJar", ("yeastFill", [0, -0.6]), ("yeastLid", [0, 0.68]), [0, 0.75], "#e6c08a", "name_yeast"),
    ("Oil", "oilBottle", ("oilFill", [0, -1.26]), ("oilCap", [0, 1.22]), [0, 1.3], "#ffc928", "name_oil"),
]
# What each one makes in the bowl: art, tint, place on the bowl's inside edge.
IN_BOWL = {
    "Flour": ("pile", "#ffffff", [-0.55, INSIDE]),
    "Sugar": ("pile", "#fff0f6", [0.75, INSIDE]),
    "Salt": ("pile", "#e9e9e9", [1.3, INSIDE]),
    "Yeast": ("pile", "#e6c08a", [-1.3, INSIDE]),
    "Oil": ("pool", "#ffd54a", [0, INSIDE + 0.05]),
}


# What pours as grains (the rest pours as a liquid stream).
DRY = {"Flour", "Sugar", "Salt", "Yeast"}


def stream(mouth, tint, rotation, dry):
    # Turned against the tilt, so it falls straight down while poured.
    return sprite("Stream", "grains" if dry else "stream", mouth, O_STREAM, color=tint, scale=[1, 0, 1],
                  rotation=-rotation)


def falling_grains(mouth, tint, rotation):
    # A few grains that leave the mouth and fall into the bowl while it
    # pours, short-lived so none hangs in the air once the container leaves.
    return {"name": "Grains", "transform": {"position": mouth, "rotation": [0, 0, 180 - rotation]}, "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "duration": 1, "emissionRate": 22,
         "startLifetime": 0.55, "startSpeed": 2.2, "startSpeedMin": 1.2, "startSize": 0.14, "gravityModifier": 0.6,
         "shapeAngle": 10, "shapeRadius": 0.12, "startColor": tint, "simulationSpace": "World",
         "sprite": ART + "grain.svg", "sortingOrder": O_STREAM, "maxParticles": 20}]}


def ingredient(name, container, contents, cap, mouth, tint, voice, panel, pour=None):
    """One poured ingredient; `pour` changes its OnBoundContol (and may give its boundEvent)."""
    pour = dict(pour or {})
    bound_event = pour.pop("boundEvent", [])
    here = "%s/Ingredients/%s" % (panel, name)
    # The container is the item's own picture (what it is pressed and
    # dropped by); its contents show through it from behind, the cap on top.
    children = [sprite("Fill", contents[0], contents[1], O_ITEM - 1)]
    if cap:
        children.append(sprite("Cap", cap[0], cap[1], O_ITEM + 1))
    dry = name in DRY
    children.append(stream(mouth, tint, pour.get("rotationValueZ", TILT), dry))
    if dry:
        children.append(falling_grains(mouth, tint, pour.get("rotationValueZ", TILT)))
    on_bound = {"type": "OnBoundContol", "controller": panel + "/Ingredients", "rotationValueZ": TILT,
                "duration": 0.6, "easeType": "OutQuad", "sceneOutPos": panel + "/OutSpot", "scaleTime": 1.2,
                "scaleUp": [panel + "/Bowl/" + name + "InBowl"], "scaleDown": [here + "/Fill"],
                "flowingLayer": here + "/Stream", "clip": SFX + "pour.ogg"}
    if dry:
        on_bound["particls"] = here + "/Grains"
    if cap:
        on_bound["capObj"] = here + "/Cap"
    on_bound.update(pour)
    return {"name": name, "active": False, "transform": {"position": START},
            "components": [
                {"type": "SpriteRenderer", "sprite": ART + container + ".svg", "sortingOrder": O_ITEM},
                {"type": "BoxCollider2D"},
                {"type": "ComponentItem", "startP": panel + "/IngredientStart", "sceneP": panel + "/IngredientSpot",
                 "movementDuration": 0.8, "easeType": "OutBack", "haveStartAnimation": True, "startAnimation": ".",
                 "componentType": "Drag", "clip": VOICE + voice + ".ogg", "boundEvent": bound_event},
                idle_wobble(),
                {"type": "ComponentDrag", "mouseUpStartPos": True, "isMouseDownRotate": True, "roationZ": 12,
                 "boundObj": panel + "/Bowl", "boundPos": panel + "/PourSpot"},
                on_bound],
            "children": children}


def dough_panel():
    panel = "DoughPanel"
    contents = []
    for name, (art, tint, pos) in IN_BOWL.items():
        contents.append(sprite(name + "InBowl", art, pos, O_IN_BOWL + len(contents), color=tint, scale=[0, 0, 1]))
    contents.append(sprite("Water", "pool", [0, INSIDE + 0.1], O_IN_BOWL + 6, color="#7fd3f7", scale=[1.05, 0, 1]))
    contents.append(sprite("WaterJugInBowl", "bubbles", [0.1, INSIDE + 0.25], O_IN_BOWL + 7, scale=[0, 0, 0]))
    items = [ingredient(*row, panel=panel) for row in INGREDIENTS]
    # The jug is pinned last: the water goes in when everything else is in,
    # and its pour ends the step.
    items.append(ingredient("WaterJug", "waterJug", ("waterFill", [-0.02, -1.11]), None, [-0.98, 0.95],
                            "#7fd3f7", "name_water", panel, {
                                "rotationValueZ": 60, "clip": SFX + "water.ogg", "haveCompleteFunction": True,
                                "onComplete": [{"target": "GameController",
                                                "operation": "GameController.EnableNextScene"}],
                                "boundEvent": [{"target": panel, "operation": "DoughMakingScene.WaterAnimaiton"}]}))
    return {"name": panel, "active": False, "components": [
        voice_over_on_open(),
        # The ingredients start once the voice-over has said what to do.
        {"type": "DelayedEvent", "delay": 2.4,
         "onElapsed": [{"target": panel + "/Ingredients", "operation": "GameObject.SetActive", "argument": True}]},
        {"type": "DoughMakingScene", "WaterJug": panel + "/Ingredients/WaterJug",
         "waterLayer": panel + "/Bowl/Water"}], "children": [
        bowl(panel, contents),
        point("IngredientSpot", SPOT),
        point("IngredientStart", START),
        point("OutSpot", [OUT_X, POUR[1]]),
        point("PourSpot", POUR, [drop_ring([BOWL[0] - POUR[0], BOWL[1] + RIM - POUR[1]])], active=False),
        # A hand that keeps showing the way from the ingredient to the bowl.
        sprite("DragHint", "hand", [SPOT[0] - 0.3, SPOT[1] + 0.2], O_HINT, color=HINT_CLEAR, extra=[
            {"type": "TweenComponent", "targetProperty": "Position", "to": [BOWL[0] + 0.6, BOWL[1] + 1.2, 0],
             "duration": 1.6, "delay": 3, "ease": "InOutQuad", "loops": -1, "loopType": "Restart"}]),
        {"name": "Ingredients", "active": False, "components": [
            {"type": "ComponentController", "isSauceScene": False,
             "components": [panel + "/Ingredients/" + it["name"] for it in items]}],
         "children": items}]}


# ------------------------------------------------------------------ mix panel

WHISK_AT = [BOWL[0] + 0.2, BOWL[1] + 1.75]


def stir_clip():
    x, y = WHISK_AT
    keys = [(0, 0, 0, 0), (0.25, 0.35, 0.1, -10), (0.5, 0, 0.18, 0), (0.75, -0.35, 0.1, 10), (1, 0, 0, 0)]
    return {"name": "Stir", "length": 1, "wrapMode": "Loop",
            "position": [{"time": t, "value": [x + dx, y + dy, 0]} for t, dx, dy, _ in keys],
            "rotation": [{"time": t, "value": [0, 0, r]} for t, _, _, r in keys]}


def mix_slider():
    # Under the kitchen's top decorations (bunting, shelves), above the bowl.
    return ui("MixSlider", [0, 200], [620, 56], [{"type": "Slider", "interactable": False,
                                                  "fillRect": "./FillArea/Fill", "value": 0}], [
        stretch("Back", [img("art/ui/progressBarBack.svg", raycastTarget=False)]),
        {"name": "FillArea", "components": [rt(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-16, -16])],
         "children": [{"name": "Fill", "components": [rt(anchorMin=[0, 0], anchorMax=[0, 1], sizeDelta=[0, 0]),
                                                      img("art/ui/progressBarFill.svg", raycastTarget=False)]}]}],
        active=False)


def mix_panel():
    panel = "MixPanel"
    contents = [
        sprite("Unmixed", "mixUnmixed", [0, INSIDE], O_IN_BOWL),
        sprite("MixedDough", "doughMixed", [0, INSIDE], O_IN_BOWL + 1, color="#ffffff00"),
    ]
    whisk = {"name": "Whisk", "active": False, "transform": {"position": START}, "components": [
        {"type": "SpriteRenderer", "sprite": ART + "whisk.svg", "sortingOrder": O_BOWL - 2},
        {"type": "BoxCollider2D"},
        {"type": "ComponentItem", "startP": panel + "/IngredientStart", "sceneP": panel + "/IngredientSpot",
         "movementDuration": 0.8, "easeType": "OutBack", "haveStartAnimation": True, "startAnimation": ".",
         "componentType": "Mixing"},
        idle_wobble(),
        {"type": "ComponentDrag", "mouseUpStartPos": True, "boundObj": panel + "/Bowl",
         "boundPos": panel + "/WhiskSpot"},
        {"type": "Animation", "clips": [stir_clip()], "defaultClip": "Stir", "playAutomatically": False},
        {"type": "ComponentMixer", "enabled": False, "slider": panel + "/MixUI/MixSlider", "totalTime": 5,
         "handSign": panel + "/MixHand", "animationName": "Stir", "endPos": panel + "/WhiskOut",
         "refRenderer": panel + "/Bowl/Unmixed", "finalRenderer": panel + "/Bowl/MixedDough",
         "clip": SFX + "stir.ogg",
         "onComplete": [{"target": "GameController", "operation": "GameController.EnableNextScene"}]}]}
    return {"name": panel, "active": False, "components": [voice_over_on_open()], "children": [
        bowl(panel, contents),
        point("IngredientSpot", SPOT),
        point("IngredientStart", START),
        point("WhiskSpot", WHISK_AT, [drop_ring([0, BOWL[1] + RIM - WHISK_AT[1]])], active=False),
        point("WhiskOut", [START[0], WHISK_AT[1]]),
        # "Hold here": a hand pressing on the bowl while mixing waits for a finger.
        hand("MixHand", [BOWL[0] + 1.9, BOWL[1] + 0.4], active=False),
        {"name": "Tools", "components": [
            {"type": "ComponentController", "components": [panel + "/Tools/Whisk"]}], "children": [whisk]},
        {"name": "MixUI", "components": [{"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720,
                                          "sortingOrder": 5}], "children": [mix_slider()]}]}


# ------------------------------------------------------------------ knead panel

BOARD = [3.2, -1.9]
DOUGH_LOCAL = [0, 0.7]  # the dough's place on the board, and where the cutter goes
CUTTER_REST = [-4.83, -1.2]


def knead_panel():
    panel = "KneadPanel"
    here = panel + "/"
    dough_at = [BOARD[0] + DOUGH_LOCAL[0], BOARD[1] + DOUGH_LOCAL[1]]
    squash = {"name": "BowlFloor", "length": 0.4, "wrapMode": "Once",
              "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.12, "value": [1.12, 0.86, 1]},
                        {"time": 0.26, "value": [0.95, 1.06, 1]}, {"time": 0.4, "value": [1, 1, 1]}]}
    # The shape buttons in a row over the board, narrow enough that on a 4:3
    # screen (960 wide here) the first stays clear of the home button in its
    # corner (155 px in).
    buttons = []
    for i, name in enumerate(SHAPES):
        buttons.append(ui("ShapeButton%d" % i, [-240 + 160 * i, 225], [140, 140], [
            img(ART + "button%s.svg" % name),
            btn([{"target": panel, "operation": "DoughCuttingScene.SelectShape", "argument": i}])]))
    board = sprite("Board", "board", BOARD, 2, children=[
        point("CutSpot", DOUGH_LOCAL),
        sprite("ShapeCut", "baseCircle", DOUGH_LOCAL, 14, active=False),
        sprite("ShapeIndication", "outlineCircle", DOUGH_LOCAL, 18, active=False),
        {"name": "DoughClicker", "active": False, "transform": {"position": DOUGH_LOCAL}, "components": [
            {"type": "BoxCollider2D", "size": [4.4, 3.3]},
            {"type": "DoughClicker", "dough": here + "Dough",
             "doughSprites": [ART + "doughKnead%d.svg" % i for i in range(1, 5)],
             "handInd": here + "Board/KneadHand", "clip": SFX + "doughTap.ogg"}]},
        hand("KneadHand", [DOUGH_LOCAL[0] + 0.6, DOUGH_LOCAL[1] - 0.2], active=False)])
    return {"name": panel, "active": False, "components": [
        {"type": "DoughCuttingScene", "dough": here + "Dough", "bowl": here + "Bowl", "board": here + "Board",
         "doughClicker": here + "Board/DoughClicker", "shapeSelection": here + "ShapeUI/ShapeSelection",
         "shape": here + "Cutter", "shapeSprites": [ART + "cutter%s.svg" % s for s in SHAPES],
         "shapeInidcation": here + "Board/ShapeIndication",
         "shapeIndicationSprites": [ART + "outline%s.svg" % s for s in SHAPES],
         "shapeCut": here + "Board/ShapeCut", "shapeCutSprites": [ART + "base%s.svg" % s for s in SHAPES],
         "shapeCutDoughSprites": [ART + "leftover%s.svg" % s for s in SHAPES]},
        # The dough leaves the bowl once "well done" has been said.
        {"type": "DelayedEvent", "delay": 1.6,
         "onElapsed": [{"target": panel, "operation": "DoughCuttingScene.SetDoughOnBoard"}]}], "children": [
        board,
        sprite("Bowl", "bowlFront", [BOARD[0], dough_at[1] + 0.1], O_BOWL, color="${bowlColor}", children=[
            sprite("BowlBack", "bowlBack", [0, RIM], O_BOWL_BACK + 9, color="${bowlColor}")]),
        sprite("Dough", "doughKnead0", dough_at, 15, extra=[
            {"type": "Animation", "clips": [squash], "defaultClip": "BowlFloor", "playAutomatically": False}]),
        point("CutterRest", CUTTER_REST),
        sprite("Cutter", "cutterCircle", [-14, CUTTER_REST[1]], 30, extra=[
            {"type": "Drag", "mouseUpStartPos": True, "boundObj": here + "Dough", "boundPos": here + "Board/CutSpot",
             "scenePos": here + "CutterRest", "downClip": SFX + "uiClick2.ogg", "boundClip": SFX + "objCut.ogg",
             "onComplete": [{"target": panel, "operation": "DoughCuttingScene.SetShape"}]}]),
        {"name": "ShapeUI", "components": [{"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720,
                                            "sortingOrder": 5}], "children": [
            stretch("ShapeSelection", [{"type": "CanvasGroup", "alpha": 0}], buttons, active=False)]}]}


# ------------------------------------------------------------------ the template

def find(objects, name):
    for o in objects:
        if o["name"] == name:
            return o
    raise KeyError(name)


def replace_items(values, old, new):
    """Puts `new` where the run `old` stands in `values` (matched by value, so
    other steps' entries keep their places whatever they did)."""
    at = values.index(old[0])
    assert values[at:at + len(old)] == old, values
    values[at:at + len(old)] = new


def gameplay(scene):
    objects = scene["objects"]
    scene["variables"]["bowlColor"] = "#ffffff"
    panels = find(find(objects, "UI")["children"], "Panels")
    panels["children"] = [p for p in panels["children"] if p["name"] not in OLD_PANELS]
    at = objects.index(find(objects, "Background")) + 1
    objects[at:at] = [dough_panel(), mix_panel(), knead_panel()]
    gc = find(objects, "GameController")["components"][0]
    replace_items(gc["pizzaScenes"], ["UI/Panels/" + p for p in OLD_PANELS], PANELS)
    replace_items(gc["voiceOvers"], ["audio/voice/%s.ogg" % v for v in OLD_VOICE_OVERS],
                  ["audio/voice/%s.ogg" % v for v in VOICE_OVERS])
