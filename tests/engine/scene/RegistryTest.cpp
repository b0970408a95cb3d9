/*
 * Tests how registered component types turn JSON into C++ fields and call operations by name. A
 * Probe component is registered with one field of each kind under test, and the tests then reach
 * it only through the ComponentType found by name. References to objects are not resolved during
 * the read: they go to the load context as callbacks, which the test runs itself once the target
 * exists.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

using namespace engine;

namespace {

enum class Mode { Off, Slow, Fast };

struct Probe : Cloneable<Probe, Behaviour> {
    // An element of a list field. Describe names the keys an element may have; \"speed\" is a
    // field of Probe but not of Step, so it is an error inside steps.
    struct Step {
        float time = 0;
        Vec3 to;
        static void Describe(RecordType<Step>& r) {
            r.Field("time", &Step::time);
            r.Field("to", &Step::to);
        }
    };
    int count = 0;
    float speed = 0;
    Mode mode = Mode::Off;
    Color tint;
    std::vector<Step> steps;
    Ref<GameObject> other;
    int lastArg = -1;
    void Bump(int by) { lastArg = by; }
};

}  // namespace

// The names stand in the order of the enumerators, so \"Fast\" at index 2 reads as Mode::Fast. The
// specialization has to come before the registration that uses it, and outside the unnamed
// namespace because it belongs to engine.
template <>
struct engine::EnumNames<Mode> {
    static constexpr std::array names{"Off", "Slow", "Fast"};
};

ENGINE_REGISTER_COMPONENT(Probe) {
    t.Field("count", &Probe::count);
    t.Field("speed", &Probe::speed);
    t.Field("mode", &Probe::mode);
    t.Field("tint", &Probe::tint);
    t.Field("steps", &Probe::steps);
    t.Field("other", &Probe::other);
    t.Operation("Bump", &Probe::Bump);
}

namespace {

// Records deferred object references instead of resolving them. The other overrides are inert, as
// Probe has no event, sprite or clip fields.
struct FakeContext : LoadContext {
    std::vector<std::pair<std::string, std::function<void(GameObject*)>>> deferred;
    void DeferObject(const std::string& path, std::function<void(GameObject*)> assign) override {
        deferred.emplace_back(path, std::move(assign));
    }
    void DeferEvent(const Json&, DesignerEvent&) override {}
    std::shared_ptr<Sprite> LoadSprite(const std::string&) override { return nullptr; }
    std::shared_ptr<AudioClip> LoadClip(const std::string&) override { return nullptr; }
};

TEST(RegistryTest, FieldsReadTheirJsonForms) {
    World world;
    auto* p = world.CreateObject("P")->AddComponent<Probe>();
    const ComponentType* type = ComponentRegistry::Get().Find("Probe");
    ASSERT_NE(type, nullptr);
    FakeContext ctx;
    auto set = [&](const char* field, const char* json) { type->FindField(field)->read(*p, Json::parse(json), ctx); };
    set("count", "3");
    set("speed", "2");
    set("mode", "\"Fast\"");
    set("tint", "\"#ff000080\"");
    set("steps", R"([{"time": 0.5, "to": [1, 2]}, {"to": {"z": 3}}])");
    set("other", "\"Target\"");
    EXPECT_EQ(p->count, 3);
    EXPECT_EQ(p->speed, 2.0f);
    EXPECT_EQ(p->mode, Mode::Fast);
    // The last two hex digits are alpha: 80 is 128 of 255, about 0.5.
    EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
    ASSERT_EQ(p->steps.size(), 2u);
    // A two-number array leaves z at 0.
    EXPECT_EQ(p->steps[0].to, Vec3(1, 2, 0));
    EXPECT_EQ(p->steps[1].to.z, 3);
    GameObject* target = world.CreateObject("Target");
    // The target was created after the field was read, so the reference is filled only by running
    // this callback.
    ctx.deferred.at(0).second(target);
    EXPECT_EQ(p->other.Get(), target);

    Argument a;
    a.kind = Argument::Kind::Int;
    a.i = 7;
    const OperationInfo* op = type->FindOperation("Bump");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->argument, Argument::Kind::Int);
    op->call(*p, a);
    // lastArg starts at -1, so 7 shows that the call reached Bump with its argument.
    EXPECT_EQ(p->lastArg, 7);
}

TEST(RegistryTest, WrongValuesAreNamedErrors) {
    World world;
    auto* p = world.CreateObject("P")->AddComponent<Probe>();
    const ComponentType* type = ComponentRegistry::Get().Find("Probe");
    FakeContext ctx;
    struct Case {
        const char* field;
        const char* json;
        const char* message;
    } cases[] = {
        {"count", "1.5", "expected an integer, found a number"},
        {"mode", "\"Medium\"", "\"Medium\" is not one of Off, Slow, Fast"},
        {"mode", "5", "value 5 is not a member"},
        {"tint", "\"red\"", "is not a colour"},
        {"steps", R"([{"time": 1}, {"speed": 2}])", "element 1: unknown field \"speed\""},
        {"speed", "\"fast\"", "expected a number, found a string"},
    };
    // Each read must throw a LoadError containing the message. Only a part is compared, so text
    // around it may differ; for the list, that part includes the index of the bad element, counted
    // from 0.
    for (auto& c : cases) {
        try {
            type->FindField(c.field)->read(*p, Json::parse(c.json), ctx);
            ADD_FAILURE() << c.field << " accepted " << c.json;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
