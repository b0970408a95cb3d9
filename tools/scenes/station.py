"""The cutting station ("CuttingStation"): the board, the knife, the six
vegetables with their bowls, cut forms, slice markers and piece groups, the
hints, the celebration and the Next buttons; and the menu's button to it.

World layout: the station puts the camera at y = 3 (the view shows y -2..8),
the counter top at y 0.3, the board on it around CENTRE, the bowls at
x = -6.2 and the knife's rest place at (6.62, 1.21). The second line's bowls
stand below the board (its drop rectangles are fixed: y -7.11..-3.33), where
the view goes when that line runs."""
import math

import common
from common import *  # noqa: F401,F403

ART = "art/station/"
CENTRE = (0.67, 1.85)      # where every cut form lies on the board
BOWL_Y = 1.6               # bowls' rims on the counter
BOWL_START_X = -12         # off-screen left until they slide in
SECOND_BOWL_Y = {"HotDog": 1.85 - 6.77, "Mushroom": 1.85 - 6.58}
KNIFE_REST = (6.62, 1.21)

# name, art, ellipse radii (px), band edges left to right (px), what slides off
# or hides at the last cut ("end": art, offset px, child index), collider
# centre of the piece group (from the station), flesh colour, held layout
VEGES = [
    ("Tomato", "tomato", (160, 128), [-160, -80, 0, 80, 160], ("tomatoTop", (0, 120)), 3,
     (0.9150472, 0.3034962), "#ff8a6a"),
    ("Onion", "onion", (158, 130), [-158, -79, 0, 79, 158], ("onionTop", (-152, 0)), 4,
     (1.177289, -0.3389976), "#f6dcf2"),
    ("Chilli", "chilli", (176, 50), [-176, -88, 0, 88, 176], ("chilliTop", (-182, 0)), 4,
     (1.486127, -0.09909133), "#ff9a7a"),
    ("Garlic", "garlic", (150, 118), [-150, -75, 0, 75, 150], ("garlicTop", (0, 114)), 3,
     (1.294265, -0.02133053), "#fffdf6"),
    ("HotDog", "hotdog", (210, 56), [-210, -140, -70, 0, 70, 140, 210], None, 5,
     (0.6361564, -0.1147169), "#f08a64"),
    ("Mushroom", "mushroom", (160, 112), [-160, -80, 0, 80, 160], None, 3,
     (0.510241, 0.4737951), "#f3dcc0"),
]
CUT_OBJ = {"Tomato": "CutTomato_obj", "Onion": "CutOnion_Obj", "Chilli": "CutChilli_obj",
           "Garlic": "CutGarlic_obj", "HotDog": "CutHotDog_obj", "Mushroom": "CutMushroom_obj"}
FLAG = {"Tomato": "Tomato", "Onion": "Onion", "Chilli": "Chili", "Garlic": "Garlic", "HotDog": "HotDog",
        "Mushroom": "Mushroom"}
# Slices that end at the vegetable's end piece rather than between two pieces.
SLICES = {"Tomato": 3, "Onion": 4, "Chilli": 4, "Garlic": 3, "HotDog": 5, "Mushroom": 3}
# Where the pieces sit in their bowl (tomato and onion: child 1 of the bowl)
# and at what scale: their held heap (PizzaVege_Drag's layout) in the middle
# of the bowl, small enough to lie inside it.
PLACE = {"Tomato": ((0.043, 0.12), 0.36), "Onion": ((0.0, 0.12), 0.35)}
# The chilli's pieces keep the scale of their group in the bowl, at the
# station's fixed local place there (-1.62, 0.07): a small group scale keeps
# their held heap tight enough for the bowl (their pictures are drawn at as
# many more pixels a unit, tools/art/station.py, so the board shows them at
# their size). The garlic's take the scale of their source bowl's child 1, at
# the fixed place (-1.29, -0.14). Those places lie far left of the bowl's
# pivot, which waits at x -6.2: at full size the heap and its bowl would
# touch the screen's left edge. So these two cut bowls are scaled down
# (CUT_BOWL_SCALE), which brings the fixed places nearer the pivot, and drawn
# at as many fewer pixels a unit, so they look the same size; the garlic's
# place scale is as much larger (the chilli's pieces keep their world size
# when they are put in the bowl). Both bowls are drawn around where the heap
# settles, SHIFTED_CUT_BOWLS world units left of (and the garlic's below) the
# pivot (tools/art/station.py).
GROUP_SCALE = {"Chilli": 0.55}
CUT_BOWL_SCALE = {"Chilli": 0.5, "Garlic": 0.5}
GARLIC_PLACE_SCALE = 0.45 / CUT_BOWL_SCALE["Garlic"]
SHIFTED_CUT_BOWLS = {"Chilli": (0.31, 0.035), "Garlic": (0.375, 0.06)}


def r(v, n=3):
    return round(v, n)


def sprite(path, order, **k):
    """A renderer of the station's picture `path` (a name in art/station/)."""
    return common.sprite(ART + path + ".svg", order, **k)


def obj(name, pos, *args, **k):
    # The positions are worked out; three decimals keep the scene readable.
    return common.obj(name, [r(v) for v in pos], *args, **k)


def tween(tid, prop, frm, to, duration, loops=-1, loop_type="Yoyo", ease="InOutQuad"):
    return {"type": "TweenComponent", "id": tid, "targetProperty": prop, "from": frm, "to": to, "useFrom": True,
            "duration": duration, "loops": loops, "loopType": loop_type, "ease": ease, "autoPlay": False}


def pop_clip(name, amount, length):
    return {"type": "Animation", "defaultClip": name, "playAutomatically": False, "clips": [
        {"name": name, "length": length, "wrapMode": "Once", "scale": [
            {"time": 0, "value": [1, 1, 1]}, {"time": length / 2, "value": [1 + amount, 1 - amount, 1]},
            {"time": length, "value": [1, 1, 1]}]}]}


def juice(name, colour):
    return obj(name, (0, 0.6), [{"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.2,
                                 "emissionRate": 0, "bursts": [{"time": 0, "count": 14}], "startLifetime": 0.6,
                                 "startSpeed": 4, "startSpeedMin": 1.5, "startSize": 0.22, "gravityModifier": 1,
                                 "shapeAngle": 60, "shapeRadius": 0.2, "startColor": colour,
                                 "startColorAlt": "#ffffff", "maxParticles": 40, "sprite": ART + "juice.svg",
                                 "sortingOrder": 12}])


def vegetable(v):
    """The cut form on the board with its markers, end piece and piece group,
    the juice, and the cut guides: one container per vegetable."""
    name, art, (rx, ry), cuts, end, end_index, centre, flesh = v
    n = len(cuts) - 1
    slices = SLICES[name]
    base = "%sCut" % name
    cut_name = CUT_OBJ[name]
    cut_path = "%s/%s" % (base, cut_name)
    group_name = "Piece%s_Obj" % name
    group_path = "%s/%s" % (cut_path, group_name)
    # The group's pivot sits where the station's press box needs it: the box
    # centre lands on the middle of the vegetable. Pieces are placed in the
    # group's (scaled) units.
    g = GROUP_SCALE.get(name, 1)
    gx, gy = -centre[0] * g, -centre[1] * g
    pieces, piece_pos, spread = [], [], []
    for i in range(n):  # child 0 is the rightmost piece: the knife comes from the right
        band = n - 1 - i
        bx = (cuts[band] + cuts[band + 1]) / 200.0
        piece_pos.append(((bx - gx) / g, -gy / g))
        spread.append(((bx - gx + 0.35 * ((n - 1) / 2.0 - i)) / g, -gy / g))
        pieces.append(obj("Piece%d" % i, piece_pos[-1], [sprite("%sPiece%d" % (art, band), 5),
                                                          pop_clip("Hop", 0.12, 0.3)]))
    group = obj(group_name, (gx, gy), [{"type": "BoxCollider", "center": [0, 0, 0], "size": [0.001, 0.001, 0]}],
                pieces, scale=[g, g, 1])
    # slice k: between piece k and k + 1, or (the last of onion and chilli) at the end piece
    bounds = []
    for k in range(slices):
        edge = cuts[n - 1 - k] if k < n - 1 else cuts[0]
        bounds.append(edge / 100.0)
    markers, guides = [], []
    cx, cy = CENTRE
    for k, bx in enumerate(bounds):
        last = k == slices - 1
        data = {"type": "VegeCutting_Seq",
                "KnifePosStart": [r(cx + bx), r(cy + ry / 100.0 + 0.05)],
                "KnifeRotaton": [0, 0, -8],
                "KnifePosDown": [r(cx + bx), r(cy - ry / 100.0 + 0.15)],
                "KnifePosUp": [r(cx + bx + 0.35), r(cy + ry / 100.0 + 0.9)],
                "CutPart_Pos": [r(spread[k][0]), r(spread[k][1])],
                "NextPiece": None if last else "%s/%sSlice%d" % (cut_path, name, k + 1),
                "CurrentInd": "%s/Guides/Guide%d" % (base, k),
                "NextInd": None if last else "%s/Guides/Guide%d" % (base, k + 1),
                "CutPart": "%s/Piece%d" % (group_path, k),
                "CutParticles": "%s/Juice" % base,
                FLAG[name]: True}
        if last and k + 1 < n:  # the last cut also frees the last piece
            data["CutPart2"] = "%s/Piece%d" % (group_path, k + 1)
            data["CutPart2_Pos"] = [r(spread[k + 1][0]), r(spread[k + 1][1])]
        markers.append(obj("%sSlice%d" % (name, k), (bx, 0), [
            {"type": "BoxCollider2D", "enabled": False, "size": [0.16, r(max(0.6, ry / 100.0 * 1.4))]},
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}, data]))
        guides.append(obj("Guide%d" % k, (bx, 0.35 + ry / 100.0 - 1.0), [sprite("cutGuide", 7)], active=False))
    children = markers
    if end:
        end_art, (ex, ey) = end
        children.append(obj("End", (ex / 100.0, ey / 100.0), [sprite(end_art, 4)]))
    children.append(group)
    assert children.index(group) == end_index + (1 if end else 0) or not end
    cut = obj(cut_name, (0, 0), [pop_clip("Chop", 0.05, 0.2)], children, active=False)
    return obj(base, CENTRE, None, [cut, juice("Juice", flesh), obj("Guides", (0, 0), None, guides)])


def bowls(v, second):
    name, art = v[0], v[1]
    y = SECOND_BOWL_Y[name] if second else BOWL_Y
    whole = obj(name, (0, 0.15), [sprite(art, 2), {"type": "BoxCollider", "center": [0, 0, 0], "size": [0, 0, 0]},
                                  tween(name, "LocalRotation", [0, 0, -5], [0, 0, 5], 0.6)],
                scale=[0.753558, 0.753558, 1])
    place_scale = GARLIC_PLACE_SCALE if name == "Garlic" else 0.6
    source = obj("%sBowl" % name, (BOWL_START_X, y), [sprite("bowlBack", 1)], [
        whole, obj("PiecePlace", (0, 0), None, scale=place_scale), obj("Front", (0, 0), [sprite("bowlFront", 3)])])
    (px, py), ps = PLACE.get(name, ((0, 0.55), 0.42))
    art = "cutBowlBack", "cutBowlFront"
    k = CUT_BOWL_SCALE.get(name, 1)
    if name in SHIFTED_CUT_BOWLS:
        # The highlight goes where the bowl is drawn.
        dx, dy = SHIFTED_CUT_BOWLS[name]
        art = "cutBowlBack" + name, "cutBowlFront" + name
        px, py = px - dx, py - dy
    # In the bowl's own units, which its scale shrinks.
    cut = obj("Cut%s_Bowl" % name, (BOWL_START_X, y), [sprite(art[0], 4)], [
        obj("Front", (0, 0), [sprite(art[1], 9)]),
        obj("Glow", (px / k, py / k), [sprite("bowlGlow", 4)], active=False, scale=r(ps / k, 4))],
        scale=None if k == 1 else [k, k, 1])
    return [source, cut]


def hand(name, tid, frm, to):
    # Drawn clear: the scene's HintHand draws the one hand a child sees; this
    # object keeps its place, its tween and its showing for the step that drives it.
    return obj(name, frm, [sprite("hand", 50, color=HINT_CLEAR), tween(tid, "LocalPosition", list(frm) + [0], list(to) + [0], 1.3,
                                                       loop_type="Restart", ease="InOutQuad")], active=False)


def station_scene():
    cx, cy = CENTRE
    station = {"type": "PizzaVeges_Cut", "bgYPos": 4.62, "bg": "Background", "Board": "Board", "Knife": "Knife",
               "Ind_Obj": "Ind_Obj", "VegeReacts": "VegeReacts", "ParticleObj": "ParticleObj",
               "CongxTxt": "UI/CongxTxt", "NextBtn_Pizza": "UI/NextBtn_Pizza", "NextBtn_Burger": "UI/NextBtn_Burger",
               "secondLine": False,
               # Heard with the finale's confetti.
               "finaleCheer": "audio/sfx/cheer.ogg", "finaleVoice": "audio/voice/vo_veggiesReady.ogg"}
    objects = [dict(camera("#ffe9b8"), transform={"position": [0, 3, -10]}),
               obj("Background", (0, 4.62), [sprite("stationBackground", -10)]),
               obj("Board", (cx, -6), [sprite("board", 0)])]
    zones = []
    for v in VEGES:
        zones.append(obj("Zone_%s" % v[0], CENTRE, [sprite("zone", 1)], active=False))
    objects.append(obj("VegeReacts", (0, 0), None, zones))
    for v in VEGES:
        name = v[0]
        second = name in ("HotDog", "Mushroom")
        objects.append(vegetable(v))
        objects += bowls(v, second)
        station[name] = "%sBowl/%s" % (name, name)
        station["%sBowl" % name] = "%sBowl" % name
        station[CUT_OBJ[name]] = "%sCut/%s" % (name, CUT_OBJ[name])
        station["Piece%sObj" % name] = "%sCut/%s/Piece%s_Obj" % (name, CUT_OBJ[name], name)
        station["Cut%s_Bowl" % name] = "Cut%s_Bowl" % name
    blade = [[-0.3, 0.05], [0.3, 0.05], [0.3, 1.6], [-0.3, 1.6]]
    objects.append(obj("Knife", (12, KNIFE_REST[1]), [
        {"type": "SpriteRenderer", "sprite": "resources/Cooking/Pizza/UpKnife.svg", "sortingOrder": 20},
        {"type": "BoxCollider", "center": [0, 0, 0], "size": [0, 0, 0]},
        {"type": "PolygonCollider2D", "isTrigger": True, "points": blade},
        {"type": "VegeTrigger"}], scale=[0.5, 0.5, 1]))
    objects.append(obj("Ind_Obj", (0, 0), None, [
        hand("HandVege", "IndHand", (-6.1, 1.75), (0.6, 1.9)),
        hand("HandKnife", "KnifeHand", (6.7, 2.3), (2.3, 2.6)),
        hand("HandPieces", "IndHand3", (0.7, 1.6), (-6.1, 1.3)),
        hand("HandOnionPieces", "IndHand4", (0.7, 1.6), (-6.1, 1.3))]))
    objects.append(obj("ParticleObj", (0, 0), None, [obj("Celebration", (0, -2.2), [
        {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.3, "emissionRate": 0,
         "bursts": [{"time": 0, "count": 120}], "startLifetime": 2.5, "startSpeed": 14, "startSpeedMin": 7,
         "startSize": 0.45, "gravityModifier": 1, "shapeAngle": 35, "shapeRadius": 1, "startColor": "#ff5fa2",
         "startColorAlt": "#ffd23f", "maxParticles": 200, "sprite": "art/ui/confettiPiece.svg",
         "sortingLayerName": "Dragging", "sortingOrder": 100}], rotation=0)]))
    def next_button(name, art, op):
        # Right of the gathered bowls, clear of the congratulation; it beckons.
        return ui(name, [-150, 40], [190, 190], [
            img(ART + art), btn([{"target": "Station", "operation": "PizzaVeges_Cut." + op}]),
            dict(tween("NextPulse", "LocalScale", [1, 1, 1], [1.1, 1.1, 1], 0.45), autoPlay=True)],
            active=False, anchor=[1, 0.5])
    congrats = ui("CongxTxt", [0, 250], [1100, 300], [], [
        ui("Ribbon", [0, 0], [1100, 300], [img(ART + "ribbon.svg"),
                                           tween("Congx_ID", "LocalScale", [1, 1, 1], [1.06, 1.06, 1], 0.5)], [
            label("Text", [0, 10], [900, 220], "Well done!", 78, "#ffffff", key="text_wellDone")])])
    congrats["transform"]["scale"] = [0, 0, 1]
    objects.append({"name": "UI", "components": [{"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720,
                                                  "sortingOrder": 10}], "children": [
        ui("HomeButton", [90, -90], [130, 130], [
            img("art/ui/buttonHome.svg"),
            btn([{"target": "GameController", "operation": "GameController.Home", "argument": False}])],
           anchor=[0, 1]),
        congrats,
        next_button("NextBtn_Pizza", "buttonNextPizza.svg", "NextBtn_Pizza_fun"),
        next_button("NextBtn_Burger", "buttonNextBurger.svg", "NextBtn_Burger_fun"),
        loading_card()]})
    objects.append(hint_canvas())
    objects.extend(touch_answers())
    objects.append({"name": "GameController", "components": [
        {"type": "GameController", "pizzaScenes": [], "voiceOvers": ["audio/voice/vo_cutVeg.ogg"],
         "loadingScene": "UI/LoadingCard", "stepCompeletionParticle": [], "cameraFilter": "Main Camera",
         "completeBtn": None, "overCard": ["HintCanvas"]}]})
    objects.append({"name": "Station", "components": [station]})
    write("CuttingStation.json", "The cutting station: four vegetables (tomato, onion, chilli, garlic) to put\n"
          "on the board, cut with the knife and carry to their bowls; then on to the pizza they make.\n"
          "With secondLine the hot dog and the mushroom follow instead of the pizza finale.",
          {"objects": objects})


def menu(scene):
    """The button on the theme menu that opens the cutting station, top left
    beside the carousel (the banner is at the bottom)."""
    ui_root = next(o for o in scene["objects"] if o["name"] == "UI")
    at = next(i for i, o in enumerate(ui_root["children"]) if o["name"] == "SettingsPopup")
    ui_root["children"].insert(at, ui("CuttingStationButton", [105, -105], [150, 150], [
        img(ART + "buttonCuttingStation.svg"),
        btn([{"target": "MainMenu", "operation": "MainMenu.LoadCuttingStation"}])], anchor=[0, 1]))


# The pizza the child's cut vegetables go on: the shared gameplay scene from
# the sauce on (no dough step, so the pizza has the first shape), with the
# station's four vegetables as its toppings.
FIRST_PANEL = "SaucePanel"
PIZZA_TOPPINGS = ["toppingTomato", "toppingOnion", "toppingChilli", "toppingGarlic"]


def template_objects():
    import json
    import os
    with open(os.path.join(ROOT, "templates", "Gameplay.json")) as f:
        text = "".join(line for line in f if not line.startswith("//"))
    return json.loads(text)["objects"]


def pizza_sauce_making():
    objects = template_objects()
    gc = next(o for o in objects if o["name"] == "GameController")["components"][0]
    panels = "UI/Panels/"
    # The template's panels from the sauce on, and the voice-overs they ask for, in order.
    first = next(i for i, p in enumerate(gc["pizzaScenes"]) if p.split("/")[-1] == FIRST_PANEL)
    dough, kept = gc["pizzaScenes"][:first], gc["pizzaScenes"][first:]
    voice = gc["voiceOvers"]
    voice = voice[voice.index("audio/voice/vo_sauce.ogg"):]
    choice = panels + "ToppingChoicePanel/ToppingSelection/"
    templates = panels + "ToppingPanel/ToppingTemplates/"
    overrides = [{"path": "GameController", "component": "GameController", "fields": {
        "pizzaScenes": kept, "voiceOvers": voice, "toppingScene": gc["toppingScene"] - first}}]
    overrides.append({"path": panels + "ToppingPanel", "component": "PizzaToppingScene", "fields": {
        "toppings": [templates + "Topping%d" % i for i in range(len(PIZZA_TOPPINGS))]}})
    for i, art in enumerate(PIZZA_TOPPINGS):
        overrides.append({"path": templates + "Topping%d" % i, "component": "SpriteRenderer",
                          "fields": {"sprite": ART + art + ".svg"}})
        overrides.append({"path": choice + "ToppingButton%d/Icon" % i, "component": "Image",
                          "fields": {"sprite": ART + art + ".svg"}})
    for i in range(len(PIZZA_TOPPINGS), 8):
        overrides.append({"path": templates + "Topping%d" % i, "remove": True})
        overrides.append({"path": choice + "ToppingButton%d" % i, "remove": True})
    for p in dough:
        overrides.append({"path": p, "remove": True})
    write("PizzaSauceMaking.json", "The pizza made from what the child cut at the cutting station: the gameplay\n"
          "scene from the sauce on, in the Italian kitchen, the station's four vegetables as toppings.",
          {"template": "Gameplay",
           "variables": {"theme": "Italian", "titleColor": "#1d6b2a", "confettiLeft": "#ffc12e",
                         "confettiRight": "#2e9e44", "confettiAlt": "#2f80ed"},
           # The station's pizza: the game's own line rather than the kitchen's;
           # the sauce bar up in the clear wall, as in the Italian scene.
           "overrides": overrides + [{"path": "UI/Panels/OvenPanel", "component": "OvenScene",
                                      "fields": {"payoffVoice": "audio/voice/vo_yummyPizza.ogg"}},
                                     {"path": "UI/Panels/ToppingPanel/SauceBar",
                                      "transform": {"position": [0, -40]}}]})


def scenes():
    station_scene()
    pizza_sauce_making()
