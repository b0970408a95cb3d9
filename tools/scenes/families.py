"""The parental gate of families mode, in the theme menu (in front of the
settings' three links) and in the gameplay template (in front of a locked
topping's video). It sits on a canvas of its own above every other one and
stays inactive until families mode asks a grown-up (game/shell/ParentalGate)."""
from common import BOLD, INK, img, label, ui, stretch

GATE_INK = "#2f6fb0"
# The keypad reads like a phone's: 1 2 3 on top.
KEY_STEP = 130


def key(digit):
    row, col = divmod(digit - 1, 3)
    return ui("GateKey%d" % digit, [(col - 1) * KEY_STEP, (1 - row) * KEY_STEP], [118, 118], [
        img("art/ui/gateKey.svg"),
        {"type": "HoldButton", "holdSeconds": 1.0, "progressImage": "./Ring"}], [
        ui("Ring", [0, 4], [152, 152], [img("art/ui/gateKeyRing.svg", imageType="Filled", fillMethod="Radial360",
                                            fillOrigin=2, fillAmount=0, raycastTarget=False)]),
        ui("Digit", [0, 6], [100, 100], [{"type": "Text", "text": str(digit), "fontSize": 58, "color": INK,
                                          "font": BOLD, "raycastTarget": False}]),
        ui("Done", [42, -42], [52, 52], [img("art/ui/gateKeyDone.svg", raycastTarget=False)], active=False)])


def step(i):
    """One line of the answer: its mark, filled once done, and its word."""
    return ui("Step%d" % i, [-234, 130 - 65 * i], [460, 62], [], [
        ui("Mark", [-150, 0], [52, 52], [img("art/ui/gateStep.svg", raycastTarget=False)], [
            ui("Done", [0, 0], [52, 52], [img("art/ui/gateStepDone.svg", raycastTarget=False)], active=False)]),
        ui("Word", [40, 0], [300, 62], [{"type": "Text", "text": "", "fontSize": 50, "color": GATE_INK,
                                         "font": BOLD, "alignment": "MiddleLeft", "raycastTarget": False}])])


def gate():
    here = "ParentalGateCanvas/ParentalGate"
    panel = ui("Panel", [0, 30], [1060, 560], [img("art/ui/gatePanel.svg")], [
        ui("Lock", [-420, 196], [88, 102], [img("art/ui/gateLock.svg", raycastTarget=False)]),
        label("Title", [-190, 196], [400, 80], "Grown-ups only", 50, key="text_gateTitle"),
        label("Hint", [-234, 128], [460, 50], "Press and hold, in this order:", 30, key="text_gateHint"),
        *[step(i) for i in (1, 2, 3)],
        label("Note", [-234, -190], [460, 50], "A wrong number closes this.", 28, key="text_gateNote"),
        ui("Keys", [250, 8], [400, 400], [], [key(d) for d in range(1, 10)]),
        ui("ParentalGateClose", [488, 240], [104, 104], [
            img("art/ui/buttonClose.svg"),
            {"type": "Button", "onClick": [{"target": here, "operation": "ParentalGate.Close"}]}])])
    gate_object = stretch("ParentalGate", [
        # The backdrop takes every press that misses the panel, so nothing
        # behind the gate reacts while it asks.
        img(color="#1b0f08c0"),
        {"type": "ParentalGate",
         "numberButtons": ["./Panel/Keys/GateKey%d" % d for d in range(1, 10)],
         "questionWords": ["./Panel/Step%d/Word" % i for i in (1, 2, 3)],
         "stepMarks": ["./Panel/Step%d/Mark/Done" % i for i in (1, 2, 3)],
         "openSound": "audio/sfx/uiClick1.ogg", "rightSound": "audio/sfx/sparkle.ogg",
         "wrongSound": "audio/sfx/uiClick2.ogg"}], [panel], active=False)
    return {"name": "ParentalGateCanvas", "components": [
        {"type": "Canvas", "referenceWidth": 1280, "referenceHeight": 720, "sortingOrder": 30}],
        "children": [gate_object]}


def menu(scene):
    scene["objects"].append(gate())


def gameplay(scene):
    scene["objects"].append(gate())
