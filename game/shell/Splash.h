#pragma once

#include "engine/core/Behaviour.h"
#include "engine/render/ScreenBarsFilter.h"
#include "engine/ui/Slider.h"

namespace game {

/// The splash scene: fills its bar for 4 s, closes the screen and loads the
/// theme menu 4.5 s after it starts, asking for an app-open advertisement.
class Splash : public engine::Cloneable<Splash, engine::Behaviour> {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::ScreenBarsFilter> cameraFilter;

    void CameraEffect(float from, float to, float duration);
    void Start() override;

private:
    engine::Sequence Run();
};

}  // namespace game
