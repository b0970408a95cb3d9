/*
 * Builds small control trees under one canvas, draws them and reads pixels back to check
 * placement, fill, tint, fade, clipping and label text. SetUp makes the canvas, Control and
 * Picture hang objects below it, and Draw, Shot and Pixel come from the fixture. Pointer changes
 * are followed by a world step before the next draw, while layout and image changes are drawn
 * directly. The SVG card tests count pictures made, with one Draw standing for one frame, so the
 * number of Draw calls is part of what they check.
 */
#include <vector>

#include "engine/render/ScreenBarsFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/sdl/DrawFixture.h"
#include "tests/engine/ui/UiControl.h"

using namespace engine;
using namespace sdltest;

namespace {

// A canvas of 320 x 180 units over the 320 x 180 window: one unit per pixel,
// y up from the bottom-left corner.
class UiDrawTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        // The screen size and the canvas reference size must agree. If they differ, canvas units
        // stop matching pixels and the pixel positions in the tests no longer hold.
        world.ui().SetScreenSize(kWidth, kHeight);
        root = world.CreateObject("Canvas");
        auto* canvas = root->AddComponent<Canvas>();
        canvas->referenceWidth = kWidth;
        canvas->referenceHeight = kHeight;
    }
    // A null parent means the canvas. With the default anchors the position is an offset from the
    // parent's centre, so on the canvas {-80, 0} lands at screen x 160 - 80 = 80. Anchors {0, 0}
    // to {1, 1} with size {0, 0} stretch the control over its parent.
    GameObject* Control(const char* name, GameObject* parent, Vec2 position, Vec2 size, Vec2 anchorMin = {0.5f, 0.5f},
                        Vec2 anchorMax = {0.5f, 0.5f}) {
        return engine::testing::MakeControl(world, parent ? parent : root, name, position, size, anchorMin, anchorMax);
    }
    Image* Picture(const char* name, GameObject* parent, Vec2 position, Vec2 size, Rgba colour) {
        auto* image = Control(name, parent, position, size)->AddComponent<Image>();
        // Bytes become 0..1 floats, so a test can pass a constant such as kGreen here and compare
        // pixels with the same constant.
        image->color = {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, colour.a / 255.0f};
        return image;
    }
    GameObject* root = nullptr;
};

TEST_F(UiDrawTest, ASliderFillsUpToItsValue) {
    // 200 x 20 at the centre: x 60 .. 260 on screen.
    GameObject* go = Control("Slider", nullptr, {0, 0}, {200, 20});
    go->AddComponent<Image>()->color = {0, 0, 1, 1};
    auto* slider = go->AddComponent<Slider>();
    // The area spans the whole slider through its anchors. The fill inside has no size of its own,
    // so the red that shows comes from the slider driving fillRect.
    GameObject* area = Control("Fill Area", go, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    GameObject* fill = Control("Fill", area, {0, 0}, {0, 0});
    fill->AddComponent<Image>()->color = {1, 0, 0, 1};
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetValue(0.5f);
    world.Step(1.0 / 60);
    Draw();
    Shot("ui-slider");
    EXPECT_EQ(Pixel(62, 90), kRed);
    // Half of 200 units puts the edge at x 60 + 100 = 160. The probes sit 3 pixels to either side,
    // which leaves room for a soft edge.
    EXPECT_EQ(Pixel(157, 90), kRed);
    EXPECT_EQ(Pixel(163, 90), kBlue);
    EXPECT_EQ(Pixel(257, 90), kBlue);
    // The slider covers y 80 .. 100, so y 75 lies just above it and must stay untouched.
    EXPECT_EQ(Pixel(160, 75), kBackground);
    // No world step follows: a new value has to show in the very next draw.
    slider->SetValue(1);
    Draw();
    EXPECT_EQ(Pixel(257, 90), kRed);
}

TEST_F(UiDrawTest, AButtonLooksPressedWhileHeld) {
    GameObject* go = Control("Button", nullptr, {0, 0}, {100, 40});
    go->AddComponent<Image>()->sprite = SolidSprite(10, 10, kWhite);
    go->AddComponent<Button>();
    Draw();
    EXPECT_EQ(Pixel(160, 90), kWhite);
    world.ui().SetPointer(true, {160, 90});
    // The button takes up the pointer during the step, so the press would not be visible if Draw
    // came straight after SetPointer.
    world.Step(1.0 / 60);
    Draw();
    Shot("ui-button-pressed");
    // The held button multiplies its white sprite by a grey of about 0.78, and 255 * 0.78 is about
    // 199. The margin of 2 absorbs rounding.
    EXPECT_TRUE(Near(Pixel(160, 90), {199, 199, 199}, 2)) << Pixel(160, 90);
    world.ui().SetPointer(false, {160, 90});
    world.Step(1.0 / 60);
    Draw();
    EXPECT_EQ(Pixel(160, 90), kWhite);
}

TEST_F(UiDrawTest, FilledImagesShowTheirShare) {
    // 100 x 100 at the centre: x 110 .. 210, y 40 .. 140 on screen.
    Image* image = Picture("Fill", nullptr, {0, 0}, {100, 100}, kGreen);
    // The white sprite is tinted by the image's green, so shown pixels compare equal to kGreen.
    image->sprite = SolidSprite(20, 20, kWhite);
    image->type = Image::Type::Filled;
    // A quarter of 100 pixels is 25. From the left that covers x 110 .. 135, so 132 is shown and
    // 140 is not; from the right it covers 185 .. 210.
    image->fillAmount = 0.25f;
    struct Probe {
        // Window pixels, with y counted down from the top, unlike canvas units. The bottom quarter
        // is therefore y 115 .. 140, and the probe at 138 is inside it.
        int x, y;
        bool shown;
    };
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"left", Image::FillMethod::Horizontal, 0, true, {{112, 90, true}, {132, 90, true}, {140, 90, false}}},
        {"right", Image::FillMethod::Horizontal, 1, true, {{208, 90, true}, {180, 90, false}}},
        {"bottom", Image::FillMethod::Vertical, 0, true, {{160, 138, true}, {160, 110, false}}},
        {"top", Image::FillMethod::Vertical, 1, true, {{160, 42, true}, {160, 70, false}}},
        // A quarter from the bottom, clockwise: the bottom-left quarter.
        {"radial", Image::FillMethod::Radial360, 0, true, {{130, 120, true}, {190, 120, false}, {130, 60, false}}},
        {"radial anticlockwise", Image::FillMethod::Radial360, 0, false, {{190, 120, true}, {130, 120, false}}},
    };
    for (const Case& c : cases) {
        // One image is reused for all cases, so each case sets method, origin and direction
        // together and nothing carries over from the one before.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        Draw();
        Shot(std::string("ui-fill-") + c.name);
        for (const Probe& p : c.probes)
            EXPECT_EQ(Pixel(p.x, p.y), p.shown ? kGreen : kBackground) << c.name << " at " << p.x << ", " << p.y;
    }
}

TEST_F(UiDrawTest, CanvasGroupsFadeAndScrollViewsClip) {
    GameObject* panel = Control("Panel", nullptr, {-80, 0}, {100, 100});
    // The alpha sits on the parent, and the white picture is its child, so the test shows that the
    // fade reaches down the tree.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Picture("Faded", panel, {0, 0}, {100, 100}, kWhite);

    // A viewport of 80 x 40 at x 180 .. 260 holding content four times as wide.
    GameObject* viewport = Control("Viewport", nullptr, {60, 0}, {80, 40});
    viewport->AddComponent<RectMask>();
    // Unclipped, this would cover x 60 .. 380. It would then paint over the probes at 175 and 265,
    // and over the faded panel's probe at 80 as well.
    Picture("Content", viewport, {0, 0}, {320, 40}, kRed);
    Draw();
    Shot("ui-group-clip");
    // Halfway between white and the background: a channel of 51 gives (255 + 51) / 2 = 153.
    EXPECT_TRUE(Near(Pixel(80, 90), {153, 153, 179}, 2)) << Pixel(80, 90);
    EXPECT_EQ(Pixel(200, 90), kRed);
    EXPECT_EQ(Pixel(175, 90), kBackground);
    EXPECT_EQ(Pixel(265, 90), kBackground);
}

TEST_F(UiDrawTest, LabelsDrawInsideTheirRectangle) {
    GameObject* go = Control("Label", nullptr, {0, 0}, {200, 60});
    auto* text = go->AddComponent<Text>();
    text->text = "Pizza!";
    text->fontSize = 40;
    text->color = {1, 1, 0, 1};
    Draw();
    Shot("ui-text");
    // Every second pixel in both directions is sampled, so lit counts about a quarter of the
    // text's pixels. The limit of 40 only proves that something was drawn, not which letters.
    int lit = 0, outside = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2) {
            const Rgba p = Pixel(x, y);
            if (p == kBackground) continue;
            // The 200 x 60 rectangle at the centre, in window pixels. Right and bottom edges are
            // exclusive.
            const bool in = x >= 60 && x < 260 && y >= 60 && y < 120;
            (in ? lit : outside) += 1;
        }
    EXPECT_GT(lit, 40);
    EXPECT_EQ(outside, 0);
    // Same text, same size: rendered once.
    const uint64_t renders = renderer->Controls().Texts().RenderCount();
    Draw();
    EXPECT_EQ(renderer->Controls().Texts().RenderCount(), renders);
    text->text = "Cheese";
    Draw();
    EXPECT_EQ(renderer->Controls().Texts().RenderCount(), renders + 1);
}

TEST_F(UiDrawTest, LabelFontsStayInsideTheContentDirectory) {
    TextDrawer& texts = renderer->Controls().Texts();
    const auto regular = texts.FontFile("");
    // rfind from position 0 is a prefix test, which leaves the font's extension open.
    EXPECT_EQ(regular.filename().string().rfind("ComicNeue-Regular", 0), 0u) << regular;
    EXPECT_EQ(texts.FontFile("fonts/ComicNeue-Bold.otf").filename(), "ComicNeue-Bold.otf");
    // A path that climbs out of the content, an absolute path and a missing file all give the
    // regular font's full path instead of an error.
    EXPECT_EQ(texts.FontFile("../../../../usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), regular);
    EXPECT_EQ(texts.FontFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), regular);
    EXPECT_EQ(texts.FontFile("fonts/missing.ttf"), regular);
}

TEST_F(UiDrawTest, ControlsStayVisibleOverClosedBars) {
    auto* bars = camera->gameObject()->AddComponent<ScreenBarsFilter>();
    // Size 0 closes the bars over the whole view, so the corner turns black while the card, drawn
    // after the filter, stays green.
    bars->Size = 0;
    Picture("Loading card", nullptr, {0, 0}, {60, 60}, kGreen);
    Draw();
    EXPECT_EQ(Pixel(160, 90), kGreen);
    EXPECT_EQ(Pixel(20, 20), kBlack);
}

}  // namespace

namespace {

// 100 x 50 pixels of art: left half red, right half green.
std::shared_ptr<Sprite> SvgCard() {
    // Only the markup and the size are set, no pixels, so the renderer has to make a picture from
    // the SVG. Each call returns a separate sprite, and cards with equal markup still count as
    // different art.
    auto s = std::make_shared<Sprite>();
    s->svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
        "<rect width='50' height='50' fill='#ff0000'/><rect x='50' width='50' height='50' fill='#00ff00'/></svg>";
    s->width = 100;
    s->height = 50;
    return s;
}

}  // namespace

TEST_F(UiDrawTest, ACardThatPopsInIsDrawnFromItsFirstPictureUntilItHoldsStill) {
    auto art = SvgCard();
    Image* card = Picture("Card", nullptr, {0, 0}, {80, 40}, kWhite);
    card->sprite = art;
    auto* rect = card->gameObject()->GetComponent<RectTransform>();
    Draw();
    const uint64_t first = renderer->Art().NewPictures();
    EXPECT_EQ(first, 1u);
    // Past its art's own size and back, as a bounce does.
    for (float w : {96.0f, 112.0f, 128.0f, 136.0f, 128.0f, 124.0f, 120.0f}) {
        rect->sizeDelta = {w, w / 2};
        Draw();
        EXPECT_EQ(Pixel(160 - static_cast<int>(w / 4), 90), kRed) << w;
        EXPECT_EQ(Pixel(160 + static_cast<int>(w / 4), 90), kGreen) << w;
    }
    EXPECT_EQ(renderer->Art().NewPictures(), first) << "a picture made while it moved";
    Draw();  // held: its own size, sharp
    EXPECT_EQ(renderer->Art().NewPictures(), first + 1);
    // The new picture has the size on screen, 120 x 60, not the art's own 100 x 50.
    EXPECT_TRUE(renderer->Art().Has(art, 120, 60));
}

TEST_F(UiDrawTest, ControlsThatAppearTogetherSharpenOneAFrameWithSketchesStandingIn) {
    std::vector<std::shared_ptr<Sprite>> art;
    for (int i = 0; i < 3; ++i) {
        art.push_back(SvgCard());
        // Centres fall at x 60, 160 and 260. At 90 wide the cards leave gaps of 10 pixels, so no
        // probe can hit a neighbour.
        Image* image = Picture("Card", nullptr, {-100.0f + 100 * i, 0}, {90, 45}, kWhite);
        image->sprite = art.back();
    }
    // Counts the cards that already have a picture at exactly their drawn size.
    auto sharp = [&] {
        int n = 0;
        for (const auto& a : art) n += renderer->Art().Has(a, 90, 45) ? 1 : 0;
        return n;
    };
    for (int frame = 1; frame <= 3; ++frame) {
        Draw();
        // One more card is sharp after each draw: 1, 2, then 3. The margin of 8 below allows for
        // the scaled sketches of those still waiting.
        EXPECT_EQ(sharp(), frame);
        // Sharp or sketched, each shows in its place.
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(Near(Pixel(160 - 100 + 100 * i - 20, 90), kRed, 8)) << "frame " << frame;
            EXPECT_TRUE(Near(Pixel(160 - 100 + 100 * i + 20, 90), kGreen, 8)) << "frame " << frame;
        }
    }
    // With all three sharp, another frame must make nothing new.
    const uint64_t made = renderer->Art().NewPictures();
    Draw();
    EXPECT_EQ(renderer->Art().NewPictures(), made);
}

TEST_F(UiDrawTest, CardsThatPopInTogetherKeepTheirSketchesWhileTheyGrow) {
    std::vector<std::shared_ptr<Sprite>> art;
    std::vector<RectTransform*> rects;
    for (int i = 0; i < 3; ++i) {
        art.push_back(SvgCard());
        Image* image = Picture("Card", nullptr, {-100.0f + 100 * i, 0}, {60, 30}, kWhite);
        image->sprite = art.back();
        rects.push_back(image->gameObject()->GetComponent<RectTransform>());
    }
    Draw();
    uint64_t made = renderer->Art().NewPictures();
    // A bounce past the art's own size and back, all three together.
    for (float w : {70.0f, 80.0f, 90.0f, 100.0f, 110.0f, 96.0f, 90.0f}) {
        for (auto* rect : rects) rect->sizeDelta = {w, w / 2};
        Draw();
        // made is renewed after each draw, so this bounds a single frame, not the whole bounce.
        EXPECT_LE(renderer->Art().NewPictures() - made, 1u) << "pictures made in one frame at " << w;
        made = renderer->Art().NewPictures();
        for (int i = 0; i < 3; ++i) {
            const int x = 160 - 100 + 100 * i;
            // At width 110 neighbouring cards overlap by 10 pixels, but probes 27 pixels from a
            // centre stay clear of that strip.
            EXPECT_TRUE(Near(Pixel(x - static_cast<int>(w / 4), 90), kRed, 8)) << w << " card " << i;
            EXPECT_TRUE(Near(Pixel(x + static_cast<int>(w / 4), 90), kGreen, 8)) << w << " card " << i;
        }
    }
    // Held still, they sharpen one a frame.
    for (int frame = 0; frame < 4; ++frame) Draw();
    for (const auto& a : art) EXPECT_TRUE(renderer->Art().Has(a, 90, 45));
}
