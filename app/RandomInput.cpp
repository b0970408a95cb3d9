#include "app/RandomInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/GameHost.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace app {

using engine::Vec2;

namespace {

// Leaving a theme is one tap among many, not the favourite one, so that most
// of the play happens inside the steps.
bool Leaves(const std::string& name) { return name == "HomeButton"; }

std::string Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", s);
    return buf;
}

}  // namespace

RandomInput::RandomInput(GameHost& host, engine::World& world, uint64_t seed, StepProbe step)
    : host_(host), world_(world), rng_(seed), seed_(seed), step_(std::move(step)) {}

uint64_t RandomInput::StartSeed(uint64_t seed, const std::string& start) {
    // The play from the splash keeps the seed as given (its runs are known);
    // any other start mixes its name in, so each theme and scene gets taps
    // of its own rather than the same ones as every other start.
    if (start.empty() || start.starts_with("Splash")) return seed;
    uint64_t h = 1469598103934665603ull;  // FNV-1a: the same on every platform
    for (unsigned char c : start) h = (h ^ c) * 1099511628211ull;
    return seed ^ h;
}

double RealTime(const engine::World& w) { return w.time().unscaledTime; }

bool RandomInput::Frame() {
    if (over_) return false;
    if (!host_.StepFrame()) {
        over_ = true;
        return false;
    }
    CheckProgress();
    if (RealTime(world_) + 1e-9 >= endTime_) over_ = true;
    return !over_;
}

bool RandomInput::Frames(double seconds) {
    int n = std::max(1, static_cast<int>(std::lround(seconds / host_.FrameStep())));
    for (int i = 0; i < n; ++i)
        if (!Frame()) return false;
    return true;
}

void RandomInput::CheckProgress() {
    std::string place = world_.ActiveSceneName() + (step_ ? " step " + step_() : "");
    double now = RealTime(world_);
    if (place != lastPlace_) {
        lastPlace_ = place;
        lastProgressTime_ = now;
        ++outcome_.progress;
        return;
    }
    if (now - lastProgressTime_ < stuckSeconds || outcome_.exitCode != 0) return;
    std::string touchable;
    CollectTargets();
    for (const Target& t : targets_)
        if (!t.name.empty() && touchable.size() < 300) touchable += (touchable.empty() ? "" : ", ") + t.name;
    outcome_.exitCode = 1;
    outcome_.message = "random input: stuck in " + place + " for " + Seconds(stuckSeconds) + " s since " +
                       Seconds(lastProgressTime_) + " s (touchable: " + (touchable.empty() ? "nothing" : touchable) +
                       ")";
    over_ = true;
}

void RandomInput::CollectTargets() {
    targets_.clear();
    dropPlaces_.clear();
    engine::Camera* camera = engine::Camera::Main(world_);
    world_.ForEachObject(
        [&](engine::GameObject* go) {
            if (auto* control = go->GetComponent<engine::Selectable>();
                control && control->Enabled() && control->IsInteractable()) {
                if (auto centre = world_.ui().RectCenterOnScreen(go)) AddTarget(targets_, *centre, go->Name(), false);
            }
            // Bowls, boards and pans are pictures things are dragged onto;
            // backgrounds and crumbs are not.
            auto* picture = go->GetComponent<engine::Renderer>();
            if (camera && picture && picture->Enabled() && !go->GetComponent<engine::Collider>()) {
                engine::Bounds b = picture->WorldBounds();
                Vec2 size = b.Size().xy();
                if (size.x > 0.5f && size.y > 0.5f && size.x < 6 && size.y < 6)
                    AddTarget(dropPlaces_, camera->WorldToScreenPoint(b.center).xy(), go->Name(), false);
            }
        },
        /*includeInactive=*/false);
    if (camera) {
        for (engine::Collider* c : world_.physics().Colliders()) {
            if (!c->IsRegistered()) continue;
            Vec2 p = camera->WorldToScreenPoint(c->gameObject()->transform()->Position()).xy();
            AddTarget(targets_, p, c->gameObject()->Name(), true);
        }
    }
}

const RandomInput::Target* RandomInput::PickDropPlace() {
    if (dropPlaces_.empty() || Uniform(0, 1) < 0.2f) return PickTarget();
    return &dropPlaces_[static_cast<size_t>(Uniform(0, static_cast<float>(dropPlaces_.size()) - 0.001f))];
}

void RandomInput::AddTarget(std::vector<Target>& to, Vec2 screen, const std::string& name, bool collider) {
    // What lies off the screen (a card of the carousel out of view) cannot be touched.
    Vec2 size = world_.ui().ScreenSize();
    if (screen.x < 0 || screen.y < 0 || screen.x > size.x || screen.y > size.y) return;
    to.push_back({screen, name, collider});
}

const RandomInput::Target* RandomInput::PickTarget() {
    // The way out is taken now and then whatever else there is, so that a
    // screen showing little else (a loading card) is not left at once.
    const Target* leave = nullptr;
    float total = 0;
    for (const Target& t : targets_) {
        if (Leaves(t.name)) leave = &t;
        else total += 1;
    }
    float roll = Uniform(0, 1);
    bool bored = RealTime(world_) - lastProgressTime_ > boredSeconds;
    if (leave && (bored || roll < 0.015f)) return leave;
    // Now and then anywhere at all: children miss.
    if (total <= 0 || roll > 0.85f) return nullptr;
    int pick = static_cast<int>(Uniform(0, total));
    for (const Target& t : targets_)
        if (!Leaves(t.name) && pick-- == 0) return &t;
    return nullptr;
}

Vec2 RandomInput::AnyPoint() {
    Vec2 size = world_.ui().ScreenSize();
    return {Uniform(0, size.x), Uniform(0, size.y)};
}

Vec2 RandomInput::Near(Vec2 p) { return {p.x + Uniform(-12, 12), p.y + Uniform(-12, 12)}; }

bool RandomInput::Press(Vec2 at) {
    pointer_ = at;
    down_ = true;
    // In the trace, so a check can hold what the game showed against the finger.
    world_.log().Notice("pointer", "down");
    host_.SetPointer(true, pointer_);
    return Frame();
}

bool RandomInput::Release() {
    down_ = false;
    world_.log().Notice("pointer", "up");
    host_.SetPointer(false, pointer_);
    return Frame();
}

bool RandomInput::MoveTo(Vec2 to, double seconds) {
    Vec2 from = pointer_;
    int n = std::max(1, static_cast<int>(std::lround(seconds / host_.FrameStep())));
    for (int k = 1; k <= n; ++k) {
        pointer_ = from + (to - from) * (static_cast<float>(k) / static_cast<float>(n));
        host_.SetPointer(down_, pointer_);
        if (!Frame()) return false;
    }
    return true;
}

bool RandomInput::CloseAdCard() {
    for (const char* name : {"AdCloseButton", "AdSkipButton"}) {
        engine::GameObject* button = world_.FindAnywhere(name);
        if (!button || !button->ActiveInHierarchy()) continue;
        auto centre = world_.ui().RectCenterOnScreen(button);
        if (!centre) continue;
        // A child looks at the card a moment before finding the cross.
        if (!Frames(Uniform(0.1f, 1.0f))) return true;
        if (Press(*centre)) Release();
        ++outcome_.adsClosed;
        return true;
    }
    return false;
}

void RandomInput::Act() {
    if (CloseAdCard()) return;
    CollectTargets();
    const Target* target = PickTarget();
    Vec2 at = target ? Near(target->screen) : AnyPoint();
    // Things with colliders are mostly dragged, controls mostly tapped.
    const bool collider = target && target->collider;
    const float tapShare = collider ? 0.2f : 0.45f, dragShare = collider ? 0.55f : 0.35f;
    float roll = Uniform(0, 1);
    if (roll < tapShare) {  // tap, sometimes several in a row
        int taps = Uniform(0, 1) < 0.2f ? 2 + static_cast<int>(Uniform(0, 4)) : 1;
        for (int i = 0; i < taps; ++i) {
            if (!Press(at) || !Release()) return;
            ++outcome_.taps;
        }
    } else if (roll < tapShare + dragShare) {  // drag onto a place things are dropped on, or anywhere
        const Target* to = PickDropPlace();
        Vec2 end = to ? Near(to->screen) : AnyPoint();
        if (!Press(at) || !MoveTo(end, Uniform(0.1f, 1.5f))) return;
        if (Uniform(0, 1) < 0.15f && !MoveTo(AnyPoint(), Uniform(0.1f, 0.8f))) return;
        Release();
        ++outcome_.drags;
    } else if (roll < 0.95f) {  // hold, wobbling a little as fingers do
        if (!Press(at)) return;
        double left = Uniform(0.2f, 3.0f);
        while (left > 0) {
            if (!MoveTo(Near(at), 0.1)) return;
            left -= 0.1;
        }
        Release();
        ++outcome_.holds;
    } else {  // away to another app and back
        host_.SetFocus(false);
        if (!Frames(Uniform(0.05f, 2.0f))) return;
        host_.SetFocus(true);
        ++outcome_.focusChanges;
    }
}

RandomInputOutcome RandomInput::Run(double seconds) {
    over_ = false;
    endTime_ = RealTime(world_) + seconds;
    if (!seeded_) {
        seeded_ = true;
        rng_.Seed(StartSeed(seed_, world_.ActiveSceneName() + (step_ ? " step " + step_() : "")));
    }
    if (lastPlace_.empty()) CheckProgress();
    while (!over_) {
        Act();
        if (down_) Release();
        if (!over_) Frames(Uniform(0.0f, 0.6f));
        if (pauses && !over_ && Uniform(0, 1) < 0.12f) Frames(Uniform(3.0f, 6.0f));
    }
    return outcome_;
}

}  // namespace app
