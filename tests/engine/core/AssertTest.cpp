/*
 * Breaks engine rules one at a time and checks that the process stops with the expected report. A
 * table pairs each violation with its message, and a parameterized test runs every entry as a
 * death test, or skips it when assertions are off. A plain test at the end checks that a valid Ref
 * is followed normally.
 */
#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"

using namespace engine;

namespace {

struct Guard {
    const char* name;
    std::function<void()> breakIt;
    // EXPECT_DEATH treats this as a regular expression searched for in the error output, so
    // special characters in a new message would need escaping.
    const char* message;  // what the report must say
};

// Each case breaks what holds by construction once; the debug and asan builds
// must stop there with a report rather than run on into undefined behaviour.
const Guard kGuards[] = {
    {"a Ref never set, followed",
     [] {
         Ref<GameObject> missing;
         (void)missing->Name();
     },
     "a missing Ref dereferenced"},
    {"a Ref to a destroyed object, dereferenced",
     [] {
         World world;
         Ref<GameObject> gone = world.CreateObject("Gone");
         world.Destroy(gone.Get());
         world.Step(1.0 / 60);
         // Following the Ref is itself the violation; the object behind it is not used.
         GameObject& object = *gone;
         (void)object;
     },
     "a missing Ref dereferenced"},
    {"an object index outside the table",
     [] {
         ObjectRegistry::Remove({0x7fffffff, 1});
     },
     "object index outside the table"},
    {"an object removed twice",
     [] {
         Object object;
         // This first removal is legal and has to pass; the report must come from the second.
         ObjectRegistry::Remove(object.Id());
         ObjectRegistry::Remove(object.Id());
     },
     "object removed twice"},
    {"no current world", [] { (void)World::Current(); }, "no world is current"},
    {"a component type registered twice", [] { ComponentRegistry::Get().Add("Camera", typeid(Camera)); },
     "a component type registered twice"},
    {"two types under one name", [] { ComponentRegistry::Get().Add("Camera", typeid(GameObject)); },
     "two component types registered under one name"},
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Guard& guard, std::ostream* out) { *out << guard.name; }

// GoogleTest accepts only letters, digits and underscores here, and the names must be unique. "a
// Ref never set, followed" becomes "a_Ref_never_set_followed": spaces turn into underscores and
// the comma is dropped.
std::string CaseName(const ::testing::TestParamInfo<Guard>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        else if (*c == ' ') name += '_';
    return name;
}

class AssertTest : public ::testing::TestWithParam<Guard> {};

TEST_P(AssertTest, BreakingWhatHoldsByConstructionStopsWithAReport) {
#if defined(ENGINE_ASSERTS) && ENGINE_ASSERTS
    // A fresh process per case: no world or registration left by other tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(GetParam().breakIt(), GetParam().message) << GetParam().name;
#else
    // The guarded action must not run in this build, since nothing would stop it before the
    // undefined behaviour.
    GTEST_SKIP() << "assertions are off in this build";
#endif
}

INSTANTIATE_TEST_SUITE_P(Guards, AssertTest, ::testing::ValuesIn(kGuards), CaseName);

TEST(AssertTest, ASetRefIsFollowedWithoutAReport) {
    World world;
    Ref<GameObject> set = world.CreateObject("Set");
    EXPECT_EQ(set->Name(), "Set");
    EXPECT_EQ(&*set, set.Get());
}

}  // namespace
