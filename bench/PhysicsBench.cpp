// Per-frame cost of the collider systems on scenes the size of the game's
// panels (tens of colliders, a few hundred objects).
#include <cmath>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// `n` colliders scattered over the view, a third of them triggers, half with bodies,
// every fourth one a 64-point polygon (an outline).
void Populate(World& world, int n) {
    for (int i = 0; i < n; ++i) {
        GameObject* go = world.CreateObject("C");
        go->transform()->SetPosition({std::fmod(i * 3.7f, 16.0f) - 8, std::fmod(i * 2.3f, 9.0f) - 4.5f, 0});
        Collider2D* c;
        if (i % 4 == 0) {
            auto* poly = go->AddComponent<PolygonCollider2D>();
            for (int k = 0; k < 64; ++k) {
                float a = k * 2 * kPi / 64, r = (k % 2) ? 0.5f : 0.35f;
                poly->points.push_back({r * std::cos(a), r * std::sin(a)});
            }
            c = poly;
        } else {
            auto* box = go->AddComponent<BoxCollider2D>();
            box->size = {0.8f, 0.6f};
            c = box;
        }
        c->isTrigger = i % 3 == 0;
        if (i % 2 == 0) go->AddComponent<Rigidbody2D>();
    }
}

void BM_UpdateContacts(benchmark::State& state) {
    World world;
    Populate(world, static_cast<int>(state.range(0)));
    for (auto _ : state) world.physics().UpdateContacts();
}
BENCHMARK(BM_UpdateContacts)->Arg(20)->Arg(100)->Arg(400);

void BM_PressTargetAt(benchmark::State& state) {
    World world;
    Populate(world, static_cast<int>(state.range(0)));
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.physics().PressTargetAt({std::fmod(x, 16.0f) - 8, 0.3f}));
        x += 0.37f;
    }
}
BENCHMARK(BM_PressTargetAt)->Arg(20)->Arg(100);

// Drag scripts ask for the main camera every frame; the camera sits after 500 objects.
void BM_CameraMain(benchmark::State& state) {
    World world;
    for (int i = 0; i < 50; ++i) {
        GameObject* panel = world.CreateObject("Panel");
        for (int k = 0; k < 9; ++k) world.CreateObject("Item", panel->transform());
    }
    world.CreateObject("Camera")->AddComponent<Camera>();
    for (auto _ : state) benchmark::DoNotOptimize(Camera::Main(world));
}
BENCHMARK(BM_CameraMain);

}  // namespace

BENCHMARK_MAIN();
