/*
 * Exercises the UI layer end to end: layout, pointer handling, the draw list, and component fields
 * set from JSON. Each test gets a fresh world with one canvas, builds controls under it, then
 * reads rectangles back or plays the pointer. Anchors, pivots and anchored positions count y
 * upwards, while screen rectangles and pointer positions count y downwards from the top left, so
 * the expected rectangles cross that flip. The pointer helpers step the world themselves, so
 * clicks can be checked right after them; layout and hit tests are read with no step in between.
 */
#include <gtest/gtest.h>

#include "engine/scene/Registry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using engine::testing::ExpectRect;
using engine::testing::UiFixture;

namespace {

class UiTest : public UiFixture {};

// ---------------------------------------------------------------- layout

TEST_F(UiTest, RectTransformPlacesByAnchorsPivotAndSize) {
    // The centred row, worked through: the pivot lands at canvas (640 + 10, 360 + 20) = (650,
    // 380). A 100 x 50 box around it spans x 600 to 700 and y 355 to 405, so its top edge on
    // screen is 720 - 405 = 315. With stretched anchors sizeDelta is added to the anchored span:
    // 1280 - 40 = 1240 wide.
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
        Rect expected;  // screen pixels, y down
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {600, 315, 100, 50}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 1240, 700}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {200, 100}, {30, 40}, {30, 580, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {1070, 10, 200, 100}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}, {0, 0, 1280, 80}},
    };
    for (auto& c : cases) {
        GameObject* go = Control(c.what, nullptr, c.position, c.sizeDelta, c.anchorMin, c.anchorMax);
        auto* rt = go->GetComponent<RectTransform>();
        // A new pivot leaves the anchored position alone and shifts the rectangle instead. In the
        // bottom-left row the box's own corner lands at (30, 40), its top is at 140, and the
        // screen y is 720 - 140 = 580.
        rt->pivot = c.pivot;
        ExpectRect(rt->ScreenRect(), c.expected, c.what);
    }
}

TEST_F(UiTest, ChildrenLayInsideTheirParentAndScaleWithIt) {
    GameObject* panel = Control("Panel", nullptr, {100, 100}, {400, 200}, {0, 0}, {0, 0});
    panel->GetComponent<RectTransform>()->pivot = {0, 0};
    // Anchored to the panel's bottom-right corner at canvas (500, 100), with its own bottom-right
    // corner as pivot, so it reaches left to 450 and up to 150, which is screen y 570.
    GameObject* corner = Control("Corner", panel, {0, 0}, {50, 50}, {1, 0}, {1, 0});
    corner->GetComponent<RectTransform>()->pivot = {1, 0};
    auto* rt = corner->GetComponent<RectTransform>();
    ExpectRect(rt->ScreenRect(), {450, 570, 50, 50}, "unscaled");

    // The parent shrinks around its pivot and takes the child with it.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // The panel now spans x 100 to 300, so the corner ends at 300 and is 25 wide: x starts at 275.
    // Its top is at 125, giving 720 - 125 = 595.
    ExpectRect(rt->ScreenRect(), {275, 595, 25, 25}, "parent at half scale");

    // Scaling a card (as a tween does) grows it around its own pivot; moving
    // the transform is moving the anchored position.
    GameObject* card = Control("Card", nullptr, {10, 20}, {100, 50});
    card->transform()->SetLocalScale({2, 2, 1});
    // The centre stays at canvas (650, 380) while the size doubles to 200 x 100, so x starts at
    // 550 and the top at 430 gives screen y 290.
    ExpectRect(card->GetComponent<RectTransform>()->ScreenRect(), {550, 290, 200, 100}, "card at scale 2");
    card->transform()->SetLocalPosition({-90, 20, 0});
    EXPECT_EQ(card->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(-90, 20));
    ExpectRect(card->GetComponent<RectTransform>()->ScreenRect(), {450, 290, 200, 100}, "card moved");

    // An object without a RectTransform fills its parent.
    GameObject* plain = world.CreateObject("Plain", panel->transform());
    // The panel is still at half scale here, so the object fills 200 x 100 rather than 400 x 200.
    ExpectRect(RectTransform::FrameOf(*plain)->ScreenRect(), {100, 520, 200, 100}, "plain child");
}

TEST_F(UiTest, CanvasScalesWithTheScreen) {
    GameObject* go = Control("Box", nullptr, {10, 20}, {100, 50});
    auto* rt = go->GetComponent<RectTransform>();
    // The reference is 1280 x 720. At 2400 x 1080 the height ratio is 1.5 and the width ratio
    // 1.875; match 1 takes the first and match 0 the second. With match 1 the canvas is 1600 x 720
    // units, so the box starts at 800 + 10 - 50 = 760 units, or 1140 pixels.
    struct Case {
        int w, h;
        float match;
        float scale;
        Rect expected;
    } cases[] = {
        {1280, 720, 1, 1, {600, 315, 100, 50}},
        {2560, 1440, 1, 2, {1200, 630, 200, 100}},
        // Wider than the reference: matching height gives more canvas width.
        {2400, 1080, 1, 1.5f, {1140, 472.5f, 150, 75}},
        {2400, 1080, 0, 1.875f, {1125, 455.625f, 187.5f, 93.75f}},
    };
    for (auto& c : cases) {
        ui().SetScreenSize(c.w, c.h);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
        ExpectRect(rt->ScreenRect(), c.expected, "scaled");
        Vec2 centre = Centre(go);
        // The round trip back to canvas units must undo both the scale and the y flip: the box's
        // centre reads as the canvas centre plus (10, 20) at each screen size.
        Vec2 back = canvas->ScreenToCanvas(centre);
        EXPECT_NEAR(back.x, canvas->Size().x / 2 + 10, 1e-3);
        EXPECT_NEAR(back.y, canvas->Size().y / 2 + 20, 1e-3);
    }
}

// ---------------------------------------------------------------- buttons

TEST_F(UiTest, ButtonClicksOnReleaseOverTheButtonItWasPressedOn) {
    int clicks = 0, otherClicks = 0;
    Button* button = MakeButton("Button", nullptr, {0, 0}, {200, 100}, &clicks);
    Button* other = MakeButton("Other", nullptr, {400, 0}, {200, 100}, &otherClicks);
    // The point (50, 50) is empty canvas: the buttons cover x 540 to 740 and 940 to 1140, both at
    // y 310 to 410.
    Vec2 on = Centre(button), off{50, 50}, onOther = Centre(other);

    Down(on);
    EXPECT_EQ(clicks, 0) << "a press alone does not click";
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(ui().PressedControl(), button);
    Up(on);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());

    // Dragged off: the pressed look goes, and releasing off gives nothing.
    Down(on);
    Move(off);
    EXPECT_FALSE(button->IsPressed());
    // Normal rather than pressed, although the pointer is still held: the look follows whether the
    // pointer is over the button, while the press itself is remembered for a possible return.
    EXPECT_EQ(button->CurrentState(), Selectable::State::Normal);
    Up(off);
    EXPECT_EQ(clicks, 1);

    // Off and back on again still clicks, as the press is still its own.
    Down(on);
    Move(off);
    Move(on);
    EXPECT_TRUE(button->IsPressed());
    Up(on);
    EXPECT_EQ(clicks, 2);

    // Pressed on one button and released on another: neither clicks.
    Down(on);
    // The pointer jumps and lifts in the same frame, so the release has to be judged by where it
    // happens and not by the last position seen while held.
    Up(onOther);
    Down(onOther);
    Up(on);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(otherClicks, 0);

    // Pressed elsewhere and slid onto the button: no click either.
    Down(off);
    Move(on);
    // The pointer was already down when it arrived, and only the frame in which it goes down can
    // start a press.
    EXPECT_FALSE(button->IsPressed());
    Up(on);
    EXPECT_EQ(clicks, 2);

    // A tap that starts and ends between two frames still counts.
    ui().SetPointer(true, on);
    // Both edges arrive before a single step, so they have to be kept in order; remembering only
    // the latest pointer state would lose the click.
    ui().SetPointer(false, on);
    Frame();
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiTest, NonInteractableButtonsDoNotClick) {
    int clicks = 0;
    Button* button = MakeButton("Button", nullptr, {0, 0}, {200, 100}, &clicks);
    Vec2 on = Centre(button);

    button->interactable = false;
    EXPECT_EQ(button->CurrentState(), Selectable::State::Disabled);
    Tap(on);
    EXPECT_EQ(clicks, 0) << "own switch off";
    button->interactable = true;

    // The group sits on the canvas root, so it governs the button from above while the button's
    // own switch stays on.
    auto* group = root->AddComponent<CanvasGroup>();
    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap(on);
    EXPECT_EQ(clicks, 0) << "a canvas group above says no";
    group->SetEnabled(false);
    Tap(on);
    EXPECT_EQ(clicks, 1) << "a disabled group has no say";

    // Turned off between press and release.
    Down(on);
    // Interactability is checked again at release, so a press that began validly does not
    // guarantee a click.
    button->interactable = false;
    Up(on);
    EXPECT_EQ(clicks, 1);
    button->interactable = true;

    // Hidden or destroyed while held: no click and nothing dangles.
    Down(on);
    // The button is hidden with the press still open. Showing it again after the release must not
    // deliver the click late.
    button->gameObject()->SetActive(false);
    Up(on);
    button->gameObject()->SetActive(true);
    EXPECT_EQ(clicks, 1);
    Down(on);
    world.Destroy(button->gameObject());
    // Destruction happens at the end of this step, with the pointer still down, so the release
    // that follows finds no button. The local pointer must not be used past here.
    Frame();
    Up(on);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui().PressedControl(), nullptr);
}

TEST_F(UiTest, TheTopmostControlTakesThePress) {
    int below = 0, above = 0;
    Button* first = MakeButton("Below", nullptr, {0, 0}, {200, 100}, &below);
    Button* second = MakeButton("Above", nullptr, {50, 0}, {200, 100}, &above);
    // The buttons span x 540 to 740 and 590 to 790, so x 640 lies on both.
    Vec2 overlap{640, 360};
    Tap(overlap);
    EXPECT_EQ(above, 1) << "the later sibling draws on top";
    EXPECT_EQ(below, 0);

    // A non-interactable control on top still takes the press for itself.
    second->interactable = false;
    Tap(overlap);
    // The sum is still the 1 from the first tap: the disabled button neither clicks nor lets the
    // press fall through to the one beneath.
    EXPECT_EQ(above + below, 1);
    second->interactable = true;

    // A canvas group that does not block lets the pointer through to what is below.
    second->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap(overlap);
    EXPECT_EQ(below, 1);

    // A canvas of a higher sorting order is on top, whenever it was made.
    int popupClicks = 0;
    GameObject* popupRoot = world.CreateObject("Popup");
    popupRoot->AddComponent<Canvas>()->sortingOrder = 5;
    MakeButton("Close", popupRoot, {0, 0}, {100, 100}, &popupClicks);
    // The popup's button also covers the overlap point, being centred on the screen. At 10 against
    // 5 the first canvas wins although the popup is newer; back at 0 the popup wins.
    canvas->sortingOrder = 10;
    Tap(overlap);
    EXPECT_EQ(popupClicks, 0);
    EXPECT_EQ(below, 2);
    canvas->sortingOrder = 0;
    Tap(overlap);
    EXPECT_EQ(popupClicks, 1);

    // A label inside a button passes its press up to the button.
    int labelled = 0;
    Button* withLabel = MakeButton("Labelled", nullptr, {-400, 0}, {200, 100}, &labelled);
    // Anchors from (0, 0) to (1, 1) with zero sizeDelta make the label fill the button, so its
    // centre is the button's centre and the raycast meets the label first.
    GameObject* label = Control("Label", withLabel->gameObject(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
    label->AddComponent<Text>()->text = "Play";
    EXPECT_EQ(ui().RaycastTop(Centre(label))->gameObject(), label);
    Tap(Centre(label));
    EXPECT_EQ(labelled, 1);
    (void)first;
}

TEST_F(UiTest, PointerOverControlSeesOnlyRaycastTargetsOfLiveCanvases) {
    // A bare image with nothing clickable on it: being a raycast target is enough to count as
    // under the pointer.
    Image* image = Picture("Panel", nullptr, {0, 0}, {200, 200});
    Vec2 on = Centre(image), off{10, 10};
    EXPECT_TRUE(ui().IsPointerOverControl(on));
    EXPECT_FALSE(ui().IsPointerOverControl(off));

    image->raycastTarget = false;
    EXPECT_FALSE(ui().IsPointerOverControl(on));
    image->raycastTarget = true;
    image->SetEnabled(false);
    EXPECT_FALSE(ui().IsPointerOverControl(on));
    image->SetEnabled(true);

    canvas->SetEnabled(false);
    EXPECT_FALSE(ui().IsPointerOverControl(on));
    canvas->SetEnabled(true);
    root->SetActive(false);
    EXPECT_FALSE(ui().IsPointerOverControl(on));
    root->SetActive(true);
    EXPECT_TRUE(ui().IsPointerOverControl(on));

    // The rectangle's edge counts as over it.
    Rect r = image->ScreenRect();
    // Screen y runs downwards, so (x, y) is the top-left corner; half a pixel further left is
    // already outside.
    EXPECT_TRUE(ui().IsPointerOverControl({r.x, r.y}));
    EXPECT_FALSE(ui().IsPointerOverControl({r.x - 0.5f, r.y}));
}

// ---------------------------------------------------------------- drawing state

TEST_F(UiTest, DrawListComposesGroupAlphaAndPressedTint) {
    auto* outer = root->AddComponent<CanvasGroup>();
    outer->alpha = 0.5f;
    GameObject* panel = Control("Panel", nullptr, {0, 0}, {600, 400});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* faded = Picture("Faded", panel, {-200, 0}, {100, 100});
    faded->color = {1, 0, 0, 0.8f};
    int clicks = 0;
    Button* button = MakeButton("Button", nullptr, {300, 0}, {100, 100}, &clicks);
    button->gameObject()->GetComponent<Image>()->color = {1, 1, 1, 1};
    button->pressedColor = {0.5f, 0.5f, 0.5f, 1};

    // Group alphas multiply up the hierarchy: 0.5 on the panel times 0.5 on the root. The image's
    // own 0.8 comes in only with the draw list.
    EXPECT_NEAR(CanvasGroup::AlphaAt(*faded->gameObject()), 0.25f, 1e-6);
    std::vector<UiDrawItem> items;
    ui().CollectDrawList(items);
    // Only graphics are listed, so the panel, which has none, adds nothing. The order is back to
    // front by sibling, with the panel's child before the later button.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic, faded);
    EXPECT_NEAR(items[0].color.a, 0.2f, 1e-6) << "0.8 x 0.5 x 0.5";
    EXPECT_EQ(items[0].color.r, 1);
    EXPECT_NEAR(items[1].color.r, 1, 1e-6) << "normal state leaves the colour";
    // The button hangs directly under the root, so only the outer group's 0.5 applies to it.
    EXPECT_NEAR(items[1].color.a, 0.5f, 1e-6);

    Down(Centre(button));
    ui().CollectDrawList(items);
    EXPECT_NEAR(items[1].color.r, 0.5f, 1e-6) << "pressed look";
    EXPECT_NEAR(items[1].color.a, 0.5f, 1e-6);
    Up(Centre(button));

    // Disabled objects and graphics are not drawn.
    panel->SetActive(false);
    ui().CollectDrawList(items);
    // The list is refilled on each call, not appended to: it held two items before this one.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].graphic, button->gameObject()->GetComponent<Image>());
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsCheckMark) {
    GameObject* go = Control("Toggle", nullptr, {0, 0}, {100, 100});
    go->AddComponent<Image>();
    auto* toggle = go->AddComponent<Toggle>();
    Image* check = Picture("Check", go, {0, 0}, {50, 50});
    // Keeps the check mark out of hit testing, so the tap lands on the toggle's own image
    // underneath.
    check->raycastTarget = false;
    toggle->graphic = check;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });

    Tap(Centre(go));
    // A new toggle starts on, so the first tap turns it off. The check mark is hidden by disabling
    // the graphic component, and its object stays active.
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(check->Enabled());
    Tap(Centre(go));
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(check->Enabled());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// ---------------------------------------------------------------- content

struct NullContext : LoadContext {
    // The fields read below are a vector and two enum names, so this context can drop deferred
    // references and return no assets.
    void DeferObject(const std::string&, std::function<void(GameObject*)>) override {}
    void DeferEvent(const Json&, DesignerEvent&) override {}
    std::shared_ptr<Sprite> LoadSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<AudioClip> LoadClip(const std::string&) override { return nullptr; }
};

TEST_F(UiTest, ContentSetsControlsThroughTheRegistry) {
    for (const char* name : {"Canvas", "RectTransform", "CanvasGroup", "RectMask", "Image", "Text", "Button", "Toggle",
                             "Slider", "Scrollbar", "ScrollRect"})
        EXPECT_NE(ComponentRegistry::Get().Find(name), nullptr) << name;

    GameObject* go = Control("Box", nullptr, {0, 0}, {10, 10});
    NullContext ctx;
    // Reads one field the way content does, from JSON text through the registry. The lookups are
    // used unchecked, so the component type and the field name must both be registered.
    auto set = [&](Component& c, const char* field, const char* json) {
        ComponentRegistry::Get().FindFor(c)->FindField(field)->read(c, Json::parse(json), ctx);
    };
    auto* rt = go->GetComponent<RectTransform>();
    set(*rt, "anchoredPosition", "[12, -3]");
    // With both anchors at the parent's centre, the anchored position and the transform's local x
    // and y are the same numbers, and z stays 0.
    EXPECT_EQ(go->transform()->LocalPosition(), Vec3(12, -3, 0));
    auto* text = go->AddComponent<Text>();
    set(*text, "alignment", "\"LowerRight\"");
    EXPECT_EQ(text->alignment, TextAlignment::LowerRight);
    auto* image = go->AddComponent<Image>();
    set(*image, "fillMethod", "\"Radial360\"");
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
}

}  // namespace
