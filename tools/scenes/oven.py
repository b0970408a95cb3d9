"""The oven step: OvenPanel, the last panel of every theme. The topping
panel's board and pizza come over; the pizza is put into the oven with its
drag tool, bakes, is dragged to its serving spot and eaten bite by bite, then
boxed with the box button and sliced with the cutter before the finish
button shows. Pictures are in art/oven/ (the oven, its door and the closed
box in each theme's colours through ${theme}).

World objects sit under the panel, whose transform stays at the origin, so
their positions are world positions (the camera shows 17.8 x 10 units)."""
import common
from common import INK, btn, img, obj, stretch, ui
from toppings import BOARD_AT

ART = "art/oven/"
SHAPES = ["circle", "square", "heart", "star"]
PANEL = "UI/Panels/OvenPanel"
TOPPING = "UI/Panels/ToppingPanel"
BOARD = TOPPING + "/PizzaBoard"
PIZZA = BOARD + "/Pizza"
OVEN_Y = -0.75      # the board's height on the topping panel: the pizza slides straight in
OVEN_AWAY = -14     # the oven waits off screen to the left
# The board's place and size next to the oven; the pizza bakes at that size.
WOOD_AT, WOOD_SCALE = [3.6, OVEN_Y], 0.75
# The baked pizza is served at the board's middle (the drag shrinks it to
# 0.56 there), the board then comes to the middle at scale 1.
BOARD_Y = BOARD_AT[1]
SERVE_AT, SERVE_SCALE = [3.11, BOARD_Y], 0.56
# The cutter's two runs cross at (0, CUT_Y): the first goes down x = 0 from
# -0.5 to -3.5, the second straight across from (2, -2.25) to (-2, -2.25).
# The box button takes the pizza there, small enough for both runs to cross
# all of it (2.1 units: inside the first run's 1.25 below the crossing), and
# the box comes up around it.
CUT_Y = -2.25
BOXED_SCALE = 0.4
BOX_Y, BOX_SCALE = CUT_Y, 0.52
# Sorting orders. The topping panel uses board 1, base 2, sauce 3-4, cheese
# 10, toppings from 22 upwards (one more per choice), its tools 40.
ORDER = {"oven": 0, "spot": 1, "box": 2, "door": 45, "knob": 46, "steam": 50, "bakedTop": 90, "bite": 95,
         "line": 96, "cutter": 100}


def sprite(path, order, **k):
    # The oven's renderers name their picture last, as its part of the template always has.
    return common.sprite(None, order, **k, **({"sprite": path} if path else {}))


def call(op, arg=None, target=PANEL):
    d = {"target": target, "operation": op}
    if arg is not None:
        d["argument"] = arg
    return d


def oven():
    hum = {"type": "TweenComponent", "targetProperty": "LocalScale", "to": [1.02, 0.985, 1], "duration": 0.16,
           "loops": -1, "loopType": "Yoyo", "autoPlay": False}
    steam = {"type": "ParticleSystem", "playOnAwake": False, "looping": True, "duration": 1, "emissionRate": 7,
             "startLifetime": 1.6, "startSpeed": 1.1, "startSpeedMin": 0.5, "startSize": 0.55,
             "gravityModifier": -0.02, "shapeAngle": 20, "shapeRadius": 1.2, "startColor": "#ffffffcc",
             "simulationSpace": "World", "sprite": ART + "steam.svg", "sortingOrder": ORDER["steam"],
             "maxParticles": 40}
    return obj("Oven", [OVEN_AWAY, OVEN_Y], [sprite(ART + "oven${theme}.svg", ORDER["oven"]), hum], [
        # The raw pizza's drop marker and its resting place after baking.
        obj("OvenSpot", [0, 0], [sprite(None, ORDER["spot"], color="#3b231440")], active=False,
            scale=[WOOD_SCALE, WOOD_SCALE, 1]),
        obj("OvenDoor", [0, -2.33], [sprite(ART + "ovenDoor${theme}.svg", ORDER["door"])]),
        obj("OvenKnob", [1.9, 2.85], [sprite(ART + "ovenKnob.svg", ORDER["knob"])]),
        obj("Steam", [0, 3.3], [steam])])


def pizza_box():
    rise = {"type": "TweenComponent", "targetProperty": "LocalPositionY", "to": [BOX_Y, 0, 0], "duration": 0.45,
            "ease": "OutBack", "autoPlay": False}
    # Starts below the screen; the box button lifts it under the pizza.
    return obj("PizzaBox", [0, -12], [sprite(ART + "pizzaBox.svg", ORDER["box"]), rise], [
        obj("Lid", [0, 2.5], [sprite(ART + "pizzaBoxLidOpen.svg", ORDER["box"])])], active=False,
        scale=[BOX_SCALE, BOX_SCALE, 1])


def cut_line(name):
    return obj(name, [0, 0], [
        {"type": "LineRenderer", "startWidth": 0.07, "endWidth": 0.07, "startColor": "#3b2314d0",
         "endColor": "#3b2314d0", "sortingOrder": ORDER["line"]},
        {"type": "LineDrawer", "referenceObject": PANEL + "/PizzaCutter", "polygonCollider": PIZZA}], active=False)


# A bite's crumbs (picture, place in the bite's units): two on the board in
# its hole, two on the pizza just past its teeth. The oven turns the set
# about the bite, spins each and moves any that is not wholly on the pizza
# toward its middle, so none lies past the pizza's edge.
CRUMBS = [("crumb0", [0.16, 0.12]), ("crumb2", [-0.2, -0.14]), ("crumb1", [-0.5, 0.46]), ("crumb2", [0.62, -0.28])]


def bite_mark():
    """A bite hides the pizza under it (every picture of the pizza shows only
    outside the bite masks), so the board or the box shows through; a few
    crumbs fall in and around it."""
    mask = {"type": "SpriteMask", "sprite": ART + "biteMask.svg", "isCustomRangeActive": True,
            "backSortingLayerName": "Default", "backSortingOrder": ORDER["spot"],
            "frontSortingLayerName": "Dragging", "frontSortingOrder": ORDER["bite"]}
    crumbs = [obj("Crumb%d" % i, at, [sprite(ART + art + ".svg", ORDER["bite"])]) for i, (art, at) in enumerate(CRUMBS)]
    return obj("BiteMark", [0, 0], [mask], crumbs, active=False, scale=[0.9, 0.9, 1])


def oven_ui():
    box_button = ui("BoxButton", [-130, 130], [200, 200], [
        img(ART + "buttonBox.svg"),
        btn([call("OvenScene.PizzaCuttingInBox"),
             call("TweenComponent.Play", target=PANEL + "/PizzaBox"),
             call("Animation.PlayClip", "IntoBox", target=PIZZA),
             call("TweenComponent.Play", target=BOARD),
             call("GameObject.SetActive", False, target=PANEL + "/OvenUi/BoxButton")])], anchor=[1, 0])
    # "Tap to take a bite!" as soon as eating begins.
    yum = {"type": "DelayedEvent", "delay": 0.3, "onElapsed": [call("GameController.PlayVoiceOver", target="GameController")]}
    return stretch("OvenUi", [yum], [box_button], active=False)


def oven_panel():
    cutter = obj("PizzaCutter", [8, -1.6], [
        sprite(ART + "pizzaCutter.svg", ORDER["cutter"]),
        {"type": "BoxCollider2D"},
        {"type": "TapTarget", "once": True, "onTap": [call("OvenScene.CutPizza")]}], active=False,
        scale=[0.8, 0.8, 1], rotation=25)
    fields = {
        "type": "OvenScene",
        "pizzaWood": BOARD, "oven": PANEL + "/Oven", "ovenDoor": PANEL + "/Oven/OvenDoor",
        "ovenButton": PANEL + "/Oven/OvenKnob", "pizza": PIZZA, "pizzaParticle": PANEL + "/Oven/Steam",
        "pizzaWoodPos": PANEL + "/WoodPos", "pizzaBox": PANEL + "/PizzaBox", "pizzaSP": PANEL + "/Oven/OvenSpot",
        "pizzaBound": PANEL + "/ServingSpot", "pizzaCutter": PANEL + "/PizzaCutter",
        "pizzaBaked": PIZZA + "/Baked", "pizzaBakedTopLayer": PIZZA + "/BakedTop",
        "pizzaBakedSpirtes": [ART + "baked_%s.svg" % s for s in SHAPES],
        "pizzaBakedTopSprites": [ART + "bakedTop_%s.svg" % s for s in SHAPES],
        "pizzaCutLines": [PANEL + "/CutLine0", PANEL + "/CutLine1"],
        "pizzaBoxClose": PANEL + "/PizzaBox/Lid", "pizzaBoxCloseSprite": ART + "pizzaBoxClosed${theme}.svg",
        "depthMask": PANEL + "/BiteMark", "clearableParent": PIZZA + "/Bites", "ovenUi": PANEL + "/OvenUi",
        "payoffCheer": "audio/sfx/cheer.ogg", "payoffVoice": "audio/voice/vo_payoff${theme}.ogg",
        "payoffConfetti": [name for name, _ in PAYOFF_CANNONS] + ["PayoffStars"]}
    return stretch("OvenPanel", [fields], [
        oven(),
        obj("WoodPos", WOOD_AT, [], scale=[WOOD_SCALE, WOOD_SCALE, 1]),
        obj("ServingSpot", SERVE_AT, [sprite(None, ORDER["spot"], color="#3b231440")], active=False,
            scale=[SERVE_SCALE, SERVE_SCALE, 1]),
        pizza_box(), cutter, cut_line("CutLine0"), cut_line("CutLine1"),
        bite_mark(),
        oven_ui()], active=False)


def find(children, name):
    return next((c for c in children if c["name"] == name), None)


def bitten(o):
    """Every sprite of `o` shows only outside the bite masks."""
    for comp in o.get("components", []):
        if comp["type"] == "SpriteRenderer":
            comp["maskInteraction"] = "VisibleOutsideMask"


def carry_the_pizza(topping_panel):
    """The oven's share of the topping panel's pizza: its drag goes into the
    oven first and starts the bake there, a little wiggle for serving, the
    two baked layers that fade in over the raw base and the toppings, and
    every picture of it (base, sauce, cheese, toppings) open to bites."""
    kids = topping_panel.get("children", [])
    board = find(kids, "PizzaBoard")
    pizza = board and find(board.get("children", []), "Pizza")
    if not pizza:
        return False
    board.setdefault("children", []).append(obj("PizzaHome", [0, 0], []))
    for comp in pizza["components"]:
        if comp["type"] == "Drag":
            # The rubbed sauce card is wholly covered by the sauce layer by
            # now; it goes, since a card cannot be bitten.
            comp.update({"boundObj": PANEL + "/Oven", "boundPos": PANEL + "/Oven/OvenSpot",
                         "scenePos": BOARD + "/PizzaHome", "mouseUpStartPos": True,
                         "onComplete": comp.get("onComplete", []) + [
                             call("OvenScene.BakePizza"),
                             call("GameObject.SetActive", False, target=PIZZA + "/SauceCard")]})
    bitten(pizza)
    for child in pizza.get("children", []):
        bitten(child)
        if child["name"] == "Sauce":
            for comp in child["components"]:
                # The sauce's mask clips nothing of the topping step; kept
                # to itself it leaves the bitten pictures alone.
                if comp["type"] == "SpriteMask":
                    comp.update({"isCustomRangeActive": True, "backSortingOrder": 0, "frontSortingOrder": 0})
    for o in kids:
        if o["name"] == "CheesePiece":
            bitten(o)
        if o["name"] == "ToppingTemplates":
            for t in o.get("children", []):
                bitten(t)
    wiggle = {"name": "Wiggle", "length": 0.6, "wrapMode": "Once",
              "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.15, "value": [0, 0, 6]},
                           {"time": 0.3, "value": [0, 0, -6]}, {"time": 0.45, "value": [0, 0, 3]},
                           {"time": 0.6, "value": [0, 0, 0]}]}
    # Into the box: from the board's middle (where serving left it, at the
    # board's scale 1) down to the cutter's crossing, shrinking to fit the box.
    served = SERVE_SCALE / WOOD_SCALE
    into_box = {"name": "IntoBox", "length": 0.45, "wrapMode": "Once",
                "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.45, "value": [0, CUT_Y - BOARD_Y, 0]}],
                "scale": [{"time": 0, "value": [served, served, 1]},
                          {"time": 0.45, "value": [BOXED_SCALE, BOXED_SCALE, 1]}]}
    pizza["components"].append({"type": "Animation", "clips": [wiggle, into_box], "defaultClip": "Wiggle",
                                "playAutomatically": False})
    # Once the pizza is in the box the board goes down out of the picture
    # (it is wider than the box).
    board["components"].append({"type": "TweenComponent", "targetProperty": "LocalPositionY", "to": [-12, 0, 0],
                                "delay": 0.6, "duration": 0.5, "ease": "InQuad", "autoPlay": False})
    pizza.setdefault("children", []).extend([
        obj("Baked", [0, 0], [sprite(None, 2, color="#ffffff00", maskInteraction="VisibleOutsideMask")]),
        obj("BakedTop", [0, 0], [sprite(None, ORDER["bakedTop"], color="#ffffff00",
                                        maskInteraction="VisibleOutsideMask")]),
        # Bites go with the pizza (into the box, at its size).
        obj("Bites", [0, 0], [])])
    return True


# The payoff's confetti cannons, in the corners of the camera on the box
# (2.65 units high around (0, -1.55)): pieces and throw at that zoom's scale,
# so they read as the steps' confetti do in the whole kitchen.
PAYOFF_CANNONS = [("PayoffConfettiLeft", -4.3), ("PayoffConfettiRight", 4.3)]


def payoff_confetti():
    cannons = [{"name": name, "transform": {"position": [x, -4.6], "rotation": x * 5},
                "components": [{"type": "ParticleSystem", "playOnAwake": False, "looping": False,
                                "duration": 0.3, "emissionRate": 0, "bursts": [{"time": 0, "count": 70}],
                                "startLifetime": 2.4, "startSpeed": 7.4, "startSpeedMin": 3.4,
                                "startSize": 0.2, "gravityModifier": 0.5, "shapeAngle": 28, "shapeRadius": 0.3,
                                "startColor": "${confetti%s}" % name[len("PayoffConfetti"):],
                                "startColorAlt": "${confettiAlt}", "maxParticles": 120,
                                "sprite": "art/ui/confettiPiece.svg", "sortingLayerName": "Dragging",
                                "sortingOrder": 130}]} for name, x in PAYOFF_CANNONS]
    # Two rings of stars around the pizza, the second between the first's.
    stars = {"name": "PayoffStars", "transform": {"position": [0, -1.45]}, "components": [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5, "emissionRate": 0,
         "bursts": [{"time": 0, "count": 14}, {"time": 0.35, "count": 14}], "simulationSpace": "World",
         "shape": "Ring", "shapeRadius": 1.7, "shapeAngle": 12.9, "startLifetime": 1.1, "startSpeed": 1.6,
         "startSpeedMin": 1.0, "startSize": 0.3, "endSize": 0.4, "fadeOut": 0.5, "maxParticles": 40,
         "sprite": "art/ui/sparkleStar.svg", "sortingLayerName": "Dragging", "sortingOrder": 131}]}
    return cannons + [stars]


def gameplay(scene):
    ui_root = find(scene["objects"], "UI")
    panels = find(ui_root["children"], "Panels")["children"]
    topping = find(panels, "ToppingPanel")
    # The oven takes over the topping step's pizza; without it there is
    # nothing to bake.
    if not topping or not carry_the_pizza(topping):
        return
    for i, p in enumerate(panels):
        if p["name"] == "OvenPanel":
            panels[i] = oven_panel()
    scene["objects"].extend(payoff_confetti())
    # The oven asks for three voice-overs: put it in the oven (the panel's
    # own), tap to bite (when eating begins) and slice (when the cutter is in).
    gc = find(scene["objects"], "GameController")["components"][0]
    vo = gc["voiceOvers"]
    at = vo.index("audio/voice/vo_bake.ogg") + 1
    vo[at:at] = ["audio/voice/vo_eat.ogg", "audio/voice/vo_slice.ogg"]
