/*
 * Drives the world frame by frame and turns script targets into screen points and pointer input. A
 * frame reads events, chooses its time step, advances the world, draws, then saves the screenshots
 * that are due. Stepping returns false at the time limit, when the window closes or on an error;
 * the last two are remembered, so later calls also return false. Two clocks are kept apart: the
 * run's own time for the limit and the world's time for screenshots.
 */
#include "app/GameHost.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/HttpClient.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace app {

using engine::Vec2;

GameHost::GameHost(engine::World& world, Frontend& frontend, Trace& trace, double fixedDt, std::optional<double> until,
                   std::vector<Screenshot> screenshots)
    : world_(world),
      frontend_(frontend),
      trace_(trace),
      fixedDt_(fixedDt),
      until_(until),
      screenshots_(std::move(screenshots)) {
    // Earliest first, because the frame loop looks only at the front of the list.
    std::sort(screenshots_.begin(), screenshots_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

engine::GameObject* GameHost::FindTarget(const std::string& path) const {
    // A leading "//" is cut off and the rest is searched for anywhere: "//Shop" looks for "Shop".
    if (path.rfind("//", 0) == 0) return world_.FindAnywhere(path.substr(2));
    return world_.Find(path);
}

bool GameHost::ScreenPointOf(const ScriptTarget& target, Vec2& out, std::string& error) {
    engine::Camera* camera = engine::Camera::Main(world_);
    if (target.isPoint) {
        if (!camera) {
            error = "no main camera to turn " + target.Describe() + " into a screen point";
            return false;
        }
        out = camera->WorldToScreenPoint({target.x, target.y, 0}).xy();
        return true;
    }
    engine::GameObject* go = FindTarget(target.path);
    if (!go) {
        error = "\"" + target.path + "\" names nothing";
        return false;
    }
    if (go->GetComponent<engine::RectTransform>()) {
        std::optional<Vec2> centre = world_.ui().RectCenterOnScreen(go);
        if (!centre) {
            error = "\"" + target.path + "\" is a control outside any canvas";
            return false;
        }
        out = *centre;
        if (!target.hasOffset) return true;
        if (!camera) {
            error = "no main camera to move " + target.Describe() + " by a world offset";
            return false;
        }
        // The offset is in world units, so the control's centre goes from screen to world, is
        // shifted there, and is projected back.
        engine::Vec3 world = camera->ScreenToWorldPoint(out);
        out = camera->WorldToScreenPoint({world.x + target.dx, world.y + target.dy, 0}).xy();
        return true;
    }
    if (!camera) {
        error = "no main camera to place \"" + target.path + "\" on the screen";
        return false;
    }
    engine::Vec3 at = go->transform()->Position();
    if (target.hasOffset) at = {at.x + target.dx, at.y + target.dy, at.z};
    out = camera->WorldToScreenPoint(at).xy();
    return true;
}

void GameHost::SetPointer(bool down, Vec2 screen) {
    scriptedPointer_ = true;
    engine::Input& in = world_.input();
    in.MouseMove(screen);
    // Press and release are sent only on a change: calls with true, true, false give one press and
    // one release, with a move each time.
    if (down && !down_) in.MouseDown(screen);
    if (!down && down_) in.MouseUp(screen);
    down_ = down;
    world_.ui().SetPointer(down, screen);
}

void GameHost::SetFocus(bool focused) { world_.SetFocus(focused); }

std::optional<bool> GameHost::IsActive(const std::string& path) {
    engine::GameObject* go = FindTarget(path);
    // Empty means no such object, as distinct from false for one that is inactive.
    if (!go) return std::nullopt;
    return go->ActiveInHierarchy();
}

bool GameHost::StepFrame() {
    if (quit_ || !error_.empty()) return false;
    // The run's own frame time, not the game clock: a full-screen ad card
    // holds the clock still, and a run that waited for it would never end.
    if (until_ && runTime_ + 1e-9 >= *until_) return false;
    if (!frontend_.PumpEvents(world_)) {
        quit_ = true;
        return false;
    }
    // A fixed step of zero or less means real time from the frontend.
    const double dt = fixedDt_ > 0 ? fixedDt_ : frontend_.FrameDelta();
    if (fixedDt_ > 0) PaceWhileRequestsRun();
    world_.Step(dt);
    // Repeated additions of 1/60 can land just under a whole second, hence the 1e-9 allowance in
    // the limit test.
    runTime_ += dt;
    if (!world_.SceneLoadError().empty()) {
        error_ = world_.SceneLoadError();
        return false;
    }
    if (frontend_.Draws()) frontend_.Present(world_);
    // Several can fall due in one frame: with steps of 1/60, times 1.001 and 1.002 are both saved
    // from the same picture.
    while (!screenshots_.empty() && world_.time().time + 1e-9 >= screenshots_.front().time) {
        std::string why;
        if (!frontend_.SaveScreenshot(screenshots_.front().file, why)) {
            error_ = "screenshot " + screenshots_.front().file + ": " + why;
            return false;
        }
        screenshots_.erase(screenshots_.begin());
    }
    return true;
}

// Fixed steps can run faster than real time, so while requests are in flight the frames are held
// to the wall clock. The wait is measured from a starting pair of wall and game times, so sleeping
// errors don't add up: started at game time 10, a frame at 10.5 with step 0.1 is due 0.6 s after
// the start. A late frame doesn't sleep.
void GameHost::PaceWhileRequestsRun() {
    using Clock = std::chrono::steady_clock;
    if (engine::HttpRequest::InFlight() == 0) {
        // Makes the next request take a new starting pair; with the old one, unpaced game time in
        // between could cause a long sleep.
        pacing_ = false;
        return;
    }
    Clock::time_point now = Clock::now();
    if (!pacing_) {
        pacing_ = true;
        paceWallStart_ = now;
        paceGameStart_ = world_.time().unscaledTime;
    }
    auto due = paceWallStart_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                    world_.time().unscaledTime + fixedDt_ - paceGameStart_));
    if (due > now) std::this_thread::sleep_until(due);
}

}  // namespace app
