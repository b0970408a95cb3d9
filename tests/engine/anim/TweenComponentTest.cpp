/*
 * Drives TweenComponent the way content does: fields are read from JSON through the registry and
 * operations are called by name. The fixture's Place adds and fills a component, the end of the
 * build or SetActive enables it, and enabling is what creates its tween. From then on the tests
 * watch the transform or sprite and reach the tweens through the component or by id through the
 * world's tween engine. Fields therefore have to be set before the object becomes active.
 */
#include <gtest/gtest.h>

#include "engine/anim/TweenComponent.h"
#include "engine/anim/TweenEngine.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

using namespace engine;

namespace {

// Stands in for the scene loader's context; the fields used here need neither assets nor
// references to other objects.
struct NoContext : LoadContext {
    void DeferObject(const std::string&, std::function<void(GameObject*)>) override {}
    void DeferEvent(const Json&, DesignerEvent&) override {}
    std::shared_ptr<Sprite> LoadSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<AudioClip> LoadClip(const std::string&) override { return nullptr; }
};

class TweenComponentTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0 / 60);
    }
    // A component as the scene loader makes one, its fields read from JSON.
    // Its object is made inside a build (or is inactive), so OnEnable runs
    // after the fields are set.
    TweenComponent* Place(GameObject* go, const char* json) {
        // Lookups are by registered name and their results are used unchecked, so each JSON key
        // must match a field of the component.
        const ComponentType* type = ComponentRegistry::Get().Find("TweenComponent");
        auto* c = static_cast<TweenComponent*>(type->add(*go));
        const Json fields = Json::parse(json);
        for (auto& [key, value] : fields.items()) type->FindField(key)->read(*c, value, context);
        return c;
    }
    // Passes an empty Argument, so it suits operations that need no value.
    void Call(TweenComponent* c, const char* operation) {
        ComponentRegistry::Get().Find("TweenComponent")->FindOperation(operation)->call(*c, Argument{});
    }

    World world;
    NoContext context;
};

TEST_F(TweenComponentTest, AutoPlayStartsWhenFirstEnabled) {
    // Has to come before EndBuild, because a tween takes the default ease when it is created.
    world.tweens().SetDefaultEase(Ease::Linear);  // content names no ease: the project's default applies
    world.BeginBuild();
    GameObject* hand = world.CreateObject("Hand");
    TweenComponent* c = Place(hand, R"({"targetProperty": "LocalPositionX", "to": [5, 0, 0], "duration": 0.5,
                                        "loops": 2, "loopType": "Yoyo"})");
    world.EndBuild();
    int steps = 0, completes = 0;
    c->onStepComplete.AddListener([&] { ++steps; });
    c->onComplete.AddListener([&] { ++completes; });
    // 15 frames are 0.25 s, half of the first 0.5 s leg towards 5.
    Frames(15);
    EXPECT_NEAR(hand->transform()->LocalPosition().x, 2.5f, 1e-4);
    // 60 frames in all make 1 s, just enough for both Yoyo legs.
    Frames(45);
    EXPECT_EQ(hand->transform()->LocalPosition().x, 0) << "there and back";
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(c->GetTween().IsActive()) << "auto kill";
    Call(c, "Restart");
    EXPECT_TRUE(c->GetTween().IsPlaying()) << "restart makes the tween again";
}

TEST_F(TweenComponentTest, PausedTweensArePlayedByIdOnceTheirObjectIsEnabled) {
    world.BeginBuild();
    GameObject* first = world.CreateObject("IndHand");
    GameObject* second = world.CreateObject("IndHand (2)");
    second->SetActive(false);  // content starts the second hint hidden
    const char* json = R"({"id": "IndHand", "targetProperty": "LocalScale", "from": [1, 1, 1], "to": [2, 2, 2],
                           "useFrom": true, "duration": 1, "ease": "Linear", "loops": -1, "autoPlay": false})";
    Place(first, json);
    Place(second, json);
    Place(world.CreateObject("Other"), R"({"id": "KnifeHand", "targetProperty": "Rotation", "to": [0, 0, 90]})");
    world.EndBuild();
    Frames(10);
    EXPECT_EQ(first->transform()->LocalScale(), Vec3(1, 1, 1)) << "waits for Play";
    // The count covers the tweens acted on, and only the first object has one so far.
    EXPECT_EQ(world.tweens().PlayById("IndHand"), 1) << "the hidden one has no tween yet";
    second->SetActive(true);
    // Again 1, although two tweens now carry the id: the first is already playing and is not
    // counted.
    EXPECT_EQ(world.tweens().PlayById("IndHand"), 1);
    // Both started in the same frame, so half of the 1 s duration puts both at scale 1.5.
    Frames(30);
    EXPECT_NEAR(first->transform()->LocalScale().x, 1.5f, 1e-4);
    EXPECT_NEAR(second->transform()->LocalScale().x, 1.5f, 1e-4);
    EXPECT_EQ(world.tweens().PauseById("IndHand"), 2);
    EXPECT_EQ(world.tweens().RestartById("IndHand"), 2);
    EXPECT_EQ(first->transform()->LocalScale(), Vec3(1, 1, 1));
    Frames(5);
    // The count of 1 relies on this tween still being alive after 45 frames with its default
    // duration.
    EXPECT_EQ(world.tweens().KillById("KnifeHand"), 1);
}

TEST_F(TweenComponentTest, OperationsCopiesAndUnavailableTargets) {
    GameObject* tmpl = world.CreateObject("Template");
    // Kept inactive so that the template never creates a tween; only its copy does once activated.
    tmpl->SetActive(false);
    TweenComponent* original = Place(tmpl, R"({"targetProperty": "Position", "to": [4, 0, 0], "duration": 1,
                                               "ease": "Linear", "relative": true})");
    GameObject* copy = world.Instantiate(tmpl);
    // Moved before activation: the relative target is added to the start position, here 1 + 4 = 5.
    copy->transform()->SetPosition({1, 0, 0});
    copy->SetActive(true);
    auto* c = copy->GetComponent<TweenComponent>();
    EXPECT_FALSE(original->GetTween().IsActive()) << "the template's copy made its own tween";
    Frames(30);
    EXPECT_NEAR(copy->transform()->Position().x, 3, 1e-4) << "relative: from 1 by 4";
    Call(c, "Pause");
    Frames(10);
    EXPECT_NEAR(copy->transform()->Position().x, 3, 1e-4);
    // Jumps to the end value without waiting for the remaining time.
    Call(c, "Complete");
    EXPECT_EQ(copy->transform()->Position().x, 5);

    world.BeginBuild();
    // There is no sprite renderer on this object, so enabling logs a message and creates no tween.
    TweenComponent* fade = Place(world.CreateObject("Bare"), R"({"targetProperty": "Alpha", "to": [0, 0, 0]})");
    GameObject* spriteObject = world.CreateObject("Sprite");
    SpriteRenderer* sprite = spriteObject->AddComponent<SpriteRenderer>();
    Place(spriteObject, R"({"targetProperty": "Alpha", "to": [0.25, 0, 0], "duration": 0.5, "ease": "Linear"})");
    world.EndBuild();
    EXPECT_TRUE(world.log().Contains("TweenComponent on Bare: Alpha needs a sprite renderer"));
    EXPECT_FALSE(fade->GetTween().IsActive());
    // One frame more than the 30 that 0.5 s takes.
    Frames(31);
    EXPECT_NEAR(sprite->color.a, 0.25f, 1e-4) << "the sprite's alpha is a colour target";
    EXPECT_EQ(sprite->color.r, 1);

    // Removing the component takes its tween with it.
    world.BeginBuild();
    // Endless, so the tween cannot finish by itself and only the removal can make it inactive.
    TweenComponent* spin =
        Place(world.CreateObject("Spinner"), R"({"targetProperty": "LocalRotation", "to": [0, 0, 90], "loops": -1})");
    world.EndBuild();
    // The handle is copied first, because the component must not be used once it is destroyed.
    Tween t = spin->GetTween();
    world.Destroy(spin);
    Frames(1);
    EXPECT_FALSE(t.IsActive());
}

}  // namespace
