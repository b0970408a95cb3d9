"""The topping step: ToppingPanel (the pizza on its board, the sauce spoon and
bowl, the grater and the cheese) and ToppingChoicePanel (the topping buttons,
the clear and done buttons). The pizza is dressed at run time for the shape
cut in the dough step; its pictures come from art/toppings/, the per-theme
ones from art/toppings/THEME/ through the ${theme} variable.

World objects sit under the panels, whose transforms stay at the origin, so
their positions are world positions (the camera shows 17.8 x 10 units)."""
from common import HINT_CLEAR, btn, img, obj, sprite, stretch, ui

ART = "art/toppings/"
THEME_ART = ART + "${theme}/"
SHAPES = ["circle", "square", "heart", "star"]
# Eight toppings a theme, by id; the art is THEME/topping<id>.svg.
TOPPING_COUNT = 8
LOCKED = {6, 7}  # behind a rewarded video in every theme
PANEL = "UI/Panels/ToppingPanel"
CHOICE = "UI/Panels/ToppingChoicePanel"
PIZZA = PANEL + "/PizzaBoard/Pizza"
BOARD_AT = [-2.3, -0.45]
BOARD_SCALE = 0.85  # clears the banner under it
BOWL_AT = [5.7, -2.9]
# The spoon rests in the bowl (its place is a child of the bowl) and leaves with it.
SPOON_IN_BOWL = [0.15, 1.15]
GRATER_OFF = 14.5  # the grater waits off screen to the right and slides in to x 5.3
# Sorting orders: board, base, sauce card, sauce layer; cheese pieces keep
# theirs (10); toppings start at 22 and rise with each choice; tools above all.
ORDER = {"board": 1, "base": 2, "card": 3, "sauce": 4, "cheese": 10, "bowl": 5, "tool": 40, "hint": 60}


def bob(dx, dy, duration=0.45):
    """A hint hand's nudge towards what to touch, over and over."""
    return {"type": "TweenComponent", "targetProperty": "LocalPosition", "to": [dx, dy, 0], "relative": True,
            "duration": duration, "loops": -1, "loopType": "Yoyo", "ease": "InOutQuart"}


def hand(name, pos, active, nudge=(0.3, -0.3)):
    # Drawn clear: the scene's HintHand draws the one hand a child sees; this
    # object keeps its place, its tween and its showing for the step that drives it.
    return obj(name, pos, [sprite(ART + "hand.svg", ORDER["hint"], color=HINT_CLEAR), bob(*nudge)], active=active)


def pizza():
    """The board and the pizza the oven step carries on. The base's pivot is the
    pizza's centre, so //Pizza@DX,DY reaches every part of it."""
    card = obj("SauceCard", [0, 0], [
        {"type": "ScratchCard", "surfaceSprite": THEME_ART + "sauce_circle.svg", "sortingOrder": ORDER["card"],
         "mode": "Restore", "countOpaqueOnly": True, "brushSize": 42, "follower": PANEL + "/SauceBowl/SauceSpoon",
         "isRubbing": False},
        {"type": "ScratchCheck", "scratchCard": ".", "percentageBar": PANEL + "/SauceBar",
         "onComplete": [{"target": PANEL, "operation": "PizzaToppingScene.SauceComplete"}]}])
    sauce = obj("Sauce", [0, 0], [
        # Clear until the sauce is done: it carries the mask and the outline.
        sprite(THEME_ART + "sauce_circle.svg", ORDER["sauce"], color="#ffffff00"),
        {"type": "SpriteMask", "sprite": THEME_ART + "sauce_circle.svg"}])
    base = obj("Pizza", [0, 0], [
        sprite(ART + "base_circle.svg", ORDER["base"]),
        {"type": "Drag", "mouseUpStartPos": True}],
        # Pieces at rest are drawn once into the layer's picture: a pizza can
        # carry thousands of them at the cost of one.
        [card, sauce, obj("Pieces", [0, 0], [{"type": "SpriteLayer"}],
                          [obj("Cheese", [0, 0], []), obj("Toppings", [0, 0], [])])])
    return obj("PizzaBoard", BOARD_AT, [sprite(ART + "board_circle.svg", ORDER["board"])], [base],
               scale=BOARD_SCALE)


def topping_templates():
    return [obj("Topping%d" % i, [0, 0], [sprite(THEME_ART + "topping%d.svg" % i, 22)], active=False)
            for i in range(TOPPING_COUNT)]


def topping_panel():
    spoon = obj("SauceSpoon", SPOON_IN_BOWL, [
        sprite(THEME_ART + "spoonUp.svg", ORDER["tool"]),
        {"type": "BoxCollider2D", "size": [1.4, 3.0], "offset": [0, 0.7]},
        {"type": "Drag", "mouseUpStartPos": False, "scenePos": PANEL + "/SauceBowl/SpoonHome",
         "downClip": "audio/sfx/spoonRub.ogg"},
        {"type": "SauceSpoon", "downSprite": THEME_ART + "spoonDown.svg", "upSprite": THEME_ART + "spoonUp.svg",
         "handIndication": PANEL + "/SpoonHint", "scratchCard": PIZZA + "/SauceCard"}])
    shake = {"type": "TweenComponent", "id": "ChesseGrater", "targetProperty": "LocalRotation", "from": [0, 0, -6],
             "to": [0, 0, 6], "useFrom": True, "duration": 0.08, "loops": -1, "loopType": "Yoyo", "autoPlay": False}
    grater = obj("Grater", [GRATER_OFF, 0.2], [
        sprite(ART + "grater.svg", ORDER["tool"]),
        # Only the grip takes the finger, so the face stays up and to the left of it.
        {"type": "BoxCollider2D", "size": [1.3, 1.3], "offset": [0, 0]},
        {"type": "DragFollow", "onPick": [{"target": "./GraterHint", "operation": "GameObject.SetActive",
                                            "argument": False}]},
        {"type": "ChesseTopping", "topping": PANEL + "/ToppingDrag"},
        shake], [hand("GraterHint", [0.1, -0.1], True)])
    cheese = obj("CheesePiece", [0, 0], [sprite(ART + "cheese.svg", ORDER["cheese"])], active=False)
    drag = obj("ToppingDrag", [0, 0], [
        {"type": "PizzaToppingDrag", "pizzaToppingTemplate": PANEL + "/CheesePiece", "instantiateInterval": 0.05,
         "positionThreshold": 0.12, "parentObj": PIZZA + "/Pieces/Cheese", "changeLayerId": False,
         "handIndication": PANEL + "/PizzaHint"}])
    # Only shows how much sauce is on: a finger on it must not move it.
    bar = ui("SauceBar", [0, -70], [520, 44], [
        {"type": "Slider", "fillRect": "./Fill", "value": 0, "interactable": False}], [
        ui("Back", [0, 0], [520, 44], [img("art/ui/progressBarBack.svg", raycastTarget=False)]),
        {"name": "Fill", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [0, 0]},
            img("art/ui/progressBarFill.svg", raycastTarget=False)]}], active=False, anchor=[0.5, 1])
    cheese_done = ui("CheeseDoneButton", [120, 120], [190, 190], [
        img("art/ui/buttonDone.svg"),
        btn([{"target": PANEL, "operation": "PizzaToppingScene.CheeseComplete"}])], active=False, anchor=[0, 0])
    scene_fields = {
        "type": "PizzaToppingScene",
        "pizza": {"woodRenderer": PANEL + "/PizzaBoard", "pizzaRenderer": PIZZA,
                  "pizzaSauceCard": PIZZA + "/SauceCard", "pizzaSauce": PIZZA + "/Sauce"},
        "pizzaData": {"woodData": [ART + "board_%s.svg" % s for s in SHAPES],
                      "pizzaData": [ART + "base_%s.svg" % s for s in SHAPES],
                      "pizzaSauceData": [THEME_ART + "sauce_%s.svg" % s for s in SHAPES]},
        "sauceBowl": PANEL + "/SauceBowl", "sauceSpoon": PANEL + "/SauceBowl/SauceSpoon",
        "toppingDrag": PANEL + "/ToppingDrag", "chesseObj": PANEL + "/Grater",
        "clearableTopping": PIZZA + "/Pieces/Toppings",
        "toppings": [PANEL + "/ToppingTemplates/Topping%d" % i for i in range(TOPPING_COUNT)],
        "chesseCompleteBtn": PANEL + "/CheeseDoneButton",
        "toppingSelection": CHOICE + "/ToppingSelection",
        "toppingCompleteBtn": CHOICE + "/ToppingsDoneButton",
        "toppingClearBtn": CHOICE + "/ClearButton"}
    return stretch("ToppingPanel", [scene_fields], [
        pizza(),
        obj("SauceBowl", BOWL_AT, [sprite(THEME_ART + "bowl.svg", ORDER["bowl"])],
            [obj("SpoonHome", SPOON_IN_BOWL, []), spoon]),
        hand("SpoonHint", [BOWL_AT[0] + SPOON_IN_BOWL[0] + 0.25, BOWL_AT[1] + SPOON_IN_BOWL[1] - 0.35], False,
             (-0.3, 0.3)),
        grater, drag, cheese,
        hand("PizzaHint", [BOARD_AT[0] + 0.3, BOARD_AT[1] - 0.3], False),
        obj("ToppingTemplates", [0, 0], [], topping_templates()),
        bar, cheese_done], active=False)


def topping_button(i):
    x = -215 if i % 2 == 0 else -85
    y = 225 - (i // 2) * 140
    children = [ui("Icon", [0, 4], [92, 92], [img(THEME_ART + "topping%d.svg" % i, raycastTarget=False)]),
                ui("Select", [0, 0], [150, 150], [img(ART + "selectRing.svg", raycastTarget=False)], active=False)]
    if i in LOCKED:
        children.append(ui("Ad", [40, -40], [62, 62], [img(ART + "badgeAd.svg", raycastTarget=False)],
                           active=False))
    return ui("ToppingButton%d" % i, [x, y], [124, 124], [
        img(THEME_ART + "button.svg"), {"type": "Button"},
        {"type": "ToppingSelection", "id": i, "selectObj": "./Select", "isAd": i in LOCKED}], children,
        anchor=[1, 0.5])


def topping_choice_panel():
    selection = stretch("ToppingSelection", [], [topping_button(i) for i in range(TOPPING_COUNT)], active=False)
    return stretch("ToppingChoicePanel", [{"type": "CallToppingScene"}], [
        selection,
        ui("ClearButton", [110, 290], [150, 150], [
            img(ART + "buttonClear.svg"),
            btn([{"target": PANEL, "operation": "PizzaToppingScene.ClearTopping"}])], active=False, anchor=[0, 0]),
        ui("ToppingsDoneButton", [120, 120], [190, 190], [
            img("art/ui/buttonDone.svg"),
            btn([{"target": PANEL, "operation": "PizzaToppingScene.ToppingComplete"}])], active=False,
           anchor=[0, 0])], active=False)


def gameplay(scene):
    ui_root = next(o for o in scene["objects"] if o["name"] == "UI")
    panels = next(c for c in ui_root["children"] if c["name"] == "Panels")["children"]
    for i, p in enumerate(panels):
        if p["name"] == "ToppingPanel":
            panels[i] = topping_panel()
        elif p["name"] == "ToppingChoicePanel":
            panels[i] = topping_choice_panel()
    # The topping panel asks for two voice-overs (the spread, then the cheese
    # when the grater comes); the choice panel asks for the toppings one.
    gc = next(o for o in scene["objects"] if o["name"] == "GameController")["components"][0]
    vo = gc["voiceOvers"]
    vo.insert(vo.index("audio/voice/vo_spread.ogg") + 1, "audio/voice/vo_cheese.ogg")
