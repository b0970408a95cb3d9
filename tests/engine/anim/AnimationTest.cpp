/*
 * Steps a World at 60 frames a second and checks what an Animation component has written to its
 * object by then. Most checks use one clip that slides local x from 0 to 10 in a second, so x
 * reads directly as clip time times ten. MakeAnimation builds the object and hands over the clips,
 * RunFor advances time and X reads the result. The last test instead reads a clip from JSON
 * through the component registry and follows rotation, scale, colour, alpha and a child's active
 * flag.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;

void RunFor(World& world, double seconds) {
    // Adding 0.5 rounds to the nearest frame count. Without it a quotient such as 14.999 would be
    // cut to 14 steps instead of 15.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) world.Step(kFrame);
}

// Local x runs from 0 to 10 over one second.
AnimationClip Slide(const std::string& name, WrapMode wrap, float speed = 1) {
    AnimationClip c;
    c.name = name;
    c.wrapMode = wrap;
    c.speed = speed;
    c.position = {{0, {0, 0, 0}}, {1, {10, 0, 0}}};
    return c;
}

Animation* MakeAnimation(World& world, std::vector<AnimationClip> clips, std::string defaultClip = {}) {
    // Clips and the default name are set inside the build, so they are in place when the component
    // is enabled as the build ends.
    world.BeginBuild();
    GameObject* go = world.CreateObject("Anim");
    go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<Animation>();
    anim->clips = std::move(clips);
    anim->defaultClip = std::move(defaultClip);
    world.EndBuild();
    return anim;
}

float X(const Animation* a) { return a->transform()->LocalPosition().x; }

TEST(AnimationTest, TheDefaultClipPlaysWhenEnabledAndPlayRestartsIt) {
    World world;
    Animation* anim = MakeAnimation(world, {Slide("A", WrapMode::Loop), Slide("B", WrapMode::Once)}, "B");
    EXPECT_TRUE(anim->IsPlaying("B"));
    EXPECT_FALSE(anim->IsPlaying("A"));
    RunFor(world, 0.5);
    EXPECT_NEAR(X(anim), 5, 0.01);

    anim->Play();
    EXPECT_NEAR(X(anim), 0, 1e-4);  // the first frame shows at once
    anim->Play("A");
    EXPECT_TRUE(anim->IsPlaying("A"));
    anim->Play("missing");
    EXPECT_TRUE(anim->IsPlaying("A"));
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    RunFor(world, 0.25);
    EXPECT_NEAR(X(anim), 0, 1e-4);
}

TEST(AnimationTest, WrapModesAtKnownTimes) {
    const struct {
        WrapMode mode;
        float x;
        // All cases are read 1.25 s into the 1 s clip: Once has stopped at 10, Loop is 0.25 s into
        // its second pass, PingPong has come back 0.25 s from 10, and ClampForever holds 10 but
        // still counts as playing.
        bool playing;
    } cases[] = {{WrapMode::Once, 10, false},
                 {WrapMode::Loop, 2.5f, true},
                 {WrapMode::PingPong, 7.5f, true},
                 {WrapMode::ClampForever, 10, true}};
    for (const auto& c : cases) {
        World world;
        Animation* anim = MakeAnimation(world, {Slide("A", c.mode)});
        RunFor(world, 1.25);
        EXPECT_NEAR(X(anim), c.x, 0.01) << static_cast<int>(c.mode);
        EXPECT_EQ(anim->IsPlaying(), c.playing) << static_cast<int>(c.mode);
    }
}

TEST(AnimationTest, PerClipSpeedScalesAndZeroHoldsWhilePlaying) {
    World world;
    Animation* anim = MakeAnimation(world, {Slide("Stir", WrapMode::Loop, 2)});
    // At speed 2, 0.25 s covers 0.5 s of clip time, so x is 5.
    RunFor(world, 0.25);
    EXPECT_NEAR(X(anim), 5, 0.01);
    // GetClip gives access to the clip being played, so a new speed acts from the next step
    // without another Play.
    anim->GetClip("Stir")->speed = 0;
    RunFor(world, 0.5);
    EXPECT_NEAR(X(anim), 5, 0.01);
    EXPECT_TRUE(anim->IsPlaying("Stir"));
    anim->GetClip("Stir")->speed = 1;
    // Clip time goes on from the held 0.5 s to 0.75 s; a restart would give 2.5 here.
    RunFor(world, 0.25);
    EXPECT_NEAR(X(anim), 7.5f, 0.01);

    // A disabled component stands still too.
    anim->SetEnabled(false);
    RunFor(world, 0.25);
    EXPECT_NEAR(X(anim), 7.5f, 0.01);
}

// Answers asset requests with null and drops deferred references, which is enough for clip data
// that names neither.
struct NoAssets : LoadContext {
    void DeferObject(const std::string&, std::function<void(GameObject*)>) override {}
    void DeferEvent(const Json&, DesignerEvent&) override {}
    std::shared_ptr<Sprite> LoadSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<AudioClip> LoadClip(const std::string&) override { return nullptr; }
};

TEST(AnimationTest, ClipsFromContentDriveTransformSpriteAndChildren) {
    World world;
    world.BeginBuild();
    GameObject* go = world.CreateObject("Card");
    GameObject* spark = world.CreateObject("Spark", go->transform());
    // Starts hidden so that the active key at 0.4 s makes a visible change.
    spark->SetActive(false);
    auto* sr = go->AddComponent<SpriteRenderer>();
    auto* anim = go->AddComponent<Animation>();
    const ComponentType* type = ComponentRegistry::Get().Find("Animation");
    ASSERT_NE(type, nullptr);
    NoAssets ctx;
    type->FindField("clips")->read(*anim, Json::parse(R"([{
        "name": "Show", "length": 2,
        "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 90]}],
        "scale": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 2, 1]}],
        "color": [{"time": 0, "value": "#ff0000"}],
        "alpha": [{"time": 0, "value": 0}, {"time": 1, "value": 1}],
        "active": [{"path": "Spark", "keys": [{"time": 0.4, "active": true}]}]
    }])"),
                                   ctx);
    world.EndBuild();

    EXPECT_FALSE(spark->ActiveSelf());
    // Halfway between the keys at 0 and 1 s: 45 degrees, scale (2, 1.5, 1) and alpha 0.5. The
    // colour has one key and stays red.
    RunFor(world, 0.5);
    EXPECT_TRUE(NearlyEqual(go->transform()->LocalEulerAngles(), {0, 0, 45}, 0.1f));
    EXPECT_TRUE(NearlyEqual(go->transform()->LocalScale(), {2, 1.5f, 1}, 0.01f));
    EXPECT_NEAR(sr->color.r, 1, 1e-4);
    EXPECT_NEAR(sr->color.g, 0, 1e-4);
    EXPECT_NEAR(sr->color.a, 0.5f, 0.01);
    EXPECT_TRUE(spark->ActiveSelf());
    RunFor(world, 1);
    EXPECT_TRUE(anim->IsPlaying());  // the clip is 2 s long, past its last key
    // Now at 2.5 s, past the length of 2; the JSON names no wrap mode and the clip ends.
    RunFor(world, 1);
    EXPECT_FALSE(anim->IsPlaying());
}

}  // namespace
