/*
 * Checks that a PersistentSingleton keeps one instance across scene loads, whether a scene brings
 * it or Instance() makes it on demand. The scene loader here adds a new Manager on each load, so
 * the second load creates a rival to the first.
 */
#include <gtest/gtest.h>

#include "engine/core/PersistentSingleton.h"

using namespace engine;

namespace {

struct Manager : Cloneable<Manager, PersistentSingleton<Manager>> {};

TEST(PersistentSingletonTest, FirstInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    World world;
    world.SetSceneLoader([](World& w, const std::string&, std::string&) {
        w.CreateObject("Holder")->AddComponent<Manager>();
        return true;
    });
    ASSERT_TRUE(world.LoadSceneNow("A"));
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->IsPersistent());
    // LoadScene only queues the load; stepping the world carries it out and lets the extra copy
    // go.
    world.LoadScene("A");
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_EQ(Manager::Instance(), first);
    int count = 0;
    world.ForEachObject([&](GameObject* go) { count += go->GetComponent<Manager>() ? 1 : 0; });
    EXPECT_EQ(count, 1);
}

TEST(PersistentSingletonTest, InstanceMadeOnDemandIsPersistent) {
    World world;
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->gameObject()->IsPersistent());
    EXPECT_EQ(Manager::Instance(), m);
}

}  // namespace
