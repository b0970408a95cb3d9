#pragma once

namespace VantorelStudio {

/// Placement names of the ad table.
enum class SceneName { Splash, MainMenu, LevelSelection, PlayerSelection, Gameplay, Loading, ExtraScene1, ExtraScene2, ExtraScene3 };

}  // namespace VantorelStudio
