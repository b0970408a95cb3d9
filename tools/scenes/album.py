"""The album of finished pizzas on the theme menu (game/album/Album): the
button AlbumButton in the top row beside the cutting station's, and the
popup Album with a page of ten thumbnails (AlbumItem0 ... AlbumItem9, named
after the pizza each shows), the page arrows, the friendly empty album, and
the one shown big (its frame, the theme's badge, a calendar leaf with the
day and the season's picture, the arrows AlbumPrevious and AlbumNext, the
grown-up's AlbumSave); AlbumClose goes back from the big one to the grid,
then closes. Pictures are in art/album/ (tools/art/album.py)."""
from common import THEMES, BOLD, INK, btn, img, stretch, ui

ART = "art/album/"
HERE = "UI/Album"
PANEL = HERE + "/Panel"
COLUMNS, ROWS, CELL = 5, 2, 186
# Frame colours by theme (the themes' own colours, as their cards and
# loading cards have them); the station's pizza in a sunny yellow.
THEME_COLORS = {"Halloween": "#f07a1a", "Candy": "#ff7eb9", "UniCorn": "#b99cf2", "Italian": "#3aa655",
                "Station": "#ffd23f"}
BADGES = {t: "art/cards/card%s.svg" % t for t in THEMES}
BADGES["Station"] = "art/station/buttonCuttingStation.svg"
SHAPES = ["circle", "square", "heart", "star"]
# The menu under the album, hidden while the album's wall covers it.
COVERED = ["Background", "UI/Title", "UI/Carousel", "UI/CarouselPrevious", "UI/CarouselNext", "UI/SettingsButton",
           "UI/CuttingStationButton", "UI/AlbumButton"]


def call(op, arg=None):
    d = {"target": HERE, "operation": op}
    if arg is not None:
        d["argument"] = arg
    return d


def button(name, sprite, pos, size, op, arg=None, active=True):
    return ui(name, pos, [size, size], [img(sprite), btn([call(op, arg)])], active=active)


def grid():
    cells = []
    for i in range(COLUMNS * ROWS):
        col, row = i % COLUMNS, i // COLUMNS
        x = (col - (COLUMNS - 1) / 2) * CELL
        y = ((ROWS - 1) / 2 - row) * (CELL + 10)
        cells.append(ui("AlbumItem%d" % i, [x, y], [172, 172], [img(ART + "albumFrame.svg"), btn([call("Album.ShowItem", i)])],
                        [ui("Picture", [0, 0], [136, 136], [img(raycastTarget=False, preserveAspect=True)])]))
    return ui("Grid", [0, 5], [COLUMNS * CELL, ROWS * (CELL + 10)], [], cells)


def big():
    day = {"type": "Text", "text": "1", "fontSize": 72, "color": INK, "font": BOLD, "raycastTarget": False}
    # Everything a child needs stays above the banner at the bottom of the menu.
    return ui("Big", [0, 15], [1100, 600], [], [
        ui("Frame", [0, 10], [470, 470], [img(ART + "albumBigFrame.svg", raycastTarget=False)]),
        ui("Picture", [0, 10], [410, 410], [img(raycastTarget=False, preserveAspect=True)]),
        ui("Theme", [-420, 110], [150, 200], [img(raycastTarget=False, preserveAspect=True)]),
        ui("Calendar", [420, 160], [150, 160], [img(ART + "calendar.svg", raycastTarget=False)], [
            ui("Day", [-4, -22], [130, 100], [day])]),
        ui("Season", [420, 10], [110, 110], [img(raycastTarget=False)]),
        button("AlbumPrevious", "art/ui/buttonArrowLeft.svg", [-420, -130], 130, "Album.Step", -1),
        button("AlbumNext", "art/ui/buttonArrowRight.svg", [420, -130], 130, "Album.Step", 1),
        button("AlbumSave", ART + "buttonSave.svg", [420, -265], 100, "Album.Save")], active=False)


def album():
    panel = ui("Panel", [0, 0], [1180, 680], [img(ART + "albumPanel.svg")], [
        grid(),
        ui("Empty", [0, 5], [560, 400], [img(ART + "albumEmpty.svg", raycastTarget=False)], active=False),
        button("AlbumPagePrevious", "art/ui/buttonArrowLeft.svg", [-530, 5], 100, "Album.TurnPage", -1),
        button("AlbumPageNext", "art/ui/buttonArrowRight.svg", [530, 5], 100, "Album.TurnPage", 1),
        big(),
        button("AlbumClose", "art/ui/buttonClose.svg", [540, 290], 110, "Album.Close")])
    names = list(THEME_COLORS)
    return stretch("Album", [
        {"type": "PopupAnimation", "background": "./Dim", "content": "./Panel", "animationType": "scale",
         "backgroundEndAlpha": 1, "backgroundTint": "#ffffff", "endScale": 1, "openSound": "audio/sfx/uiClick1.ogg",
         "closeSound": "audio/sfx/uiClick2.ogg"},
        {"type": "Album",
         "items": ["./Panel/Grid/AlbumItem%d" % i for i in range(COLUMNS * ROWS)],
         "grid": "./Panel/Grid", "pagePrevious": "./Panel/AlbumPagePrevious", "pageNext": "./Panel/AlbumPageNext",
         "empty": "./Panel/Empty", "big": "./Panel/Big",
         "bigFrame": "./Panel/Big/Frame", "bigPicture": "./Panel/Big/Picture", "bigTheme": "./Panel/Big/Theme",
         "bigSeason": "./Panel/Big/Season", "bigDay": "./Panel/Big/Calendar/Day",
         "themeNames": names, "themeColors": [THEME_COLORS[t] for t in names],
         "themeBadges": [BADGES[t] for t in names],
         "shapePictures": ["art/oven/baked_%s.svg" % s for s in SHAPES],
         "seasonPictures": [ART + "season%s.svg" % s for s in ("Winter", "Spring", "Summer", "Autumn")],
         "tapClip": "audio/sfx/uiClick1.ogg", "pageClip": "audio/sfx/uiClick2.ogg",
         "saveClip": "audio/sfx/sparkle.ogg", "openVoice": "audio/voice/vo_album.ogg",
         "backdrop": "./Dim", "covered": COVERED}],
        # The album's own wall fades in over the menu and hides it whole.
        [stretch("Dim", [img(ART + "albumWall.svg", color="#ffffff00")]), panel], active=False)


def menu(scene):
    """The album button in the top row, beside the cutting station's; the
    album over the menu (under the settings popup and the gate)."""
    ui_root = next(o for o in scene["objects"] if o["name"] == "UI")
    at = next(i for i, o in enumerate(ui_root["children"]) if o["name"] == "SettingsPopup")
    ui_root["children"].insert(at, ui("AlbumButton", [275, -105], [150, 150], [
        img(ART + "buttonAlbum.svg"),
        btn([{"target": HERE, "operation": "Album.Open"}])], anchor=[0, 1]))
    ui_root["children"].insert(at + 1, album())
