#pragma once
// The engine objects the simulated kits draw with. Names are stable: session
// scripts tap "AdCloseButton" and "AdSkipButton" and check "AdBanner".

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::ads {

struct FullScreenRequest;

/// A full-screen test card "AdOverlay" under `host`: a title marking it as a
/// test advertisement, what it stands for, a countdown for videos, and the
/// close ("AdCloseButton") and skip ("AdSkipButton") controls.
GameObject* BuildFullScreenCard(GameObject& host, const FullScreenRequest& request, std::function<void()> onClose,
                                std::function<void()> onSkip);
/// Shows the countdown, and either the skip control (video running) or the
/// close control (`closable`).
void SetCardCountdown(GameObject& card, double secondsLeft, bool closable);

/// The screen-space layer "AdBanners" under `host`, below full-screen cards.
GameObject* BuildBannerLayer(GameObject& host);

/// Where a banner sits: 0..1 of the screen from its bottom-left corner; the
/// banner's own matching corner or edge goes there.
struct BannerPlacement {
    Vec2 anchor{0.5f, 1};
    /// Density-independent pixels; a width of 0 spans the screen.
    float widthDp = 320;
    float heightDp = 50;
    std::string label;
};
/// A banner "AdBanner" in `layer` (drawn at its size and place).
GameObject* BuildBanner(GameObject& layer, const BannerPlacement& placement);
/// The width of the screen in density-independent pixels.
float ScreenWidthDp(GameObject& layer);
float ScreenHeightDp(GameObject& layer);

}  // namespace engine::ads
