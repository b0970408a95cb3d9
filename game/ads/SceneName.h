/*
 * Names the placements of the ad table and gives each its text; enumerators and strings are
 * matched by position, so a new placement takes the same place in both lists.
 */
#pragma once

#include <array>

#include "engine/scene/Registry.h"

namespace VantorelStudio {

/// Placement names of the ad table.
enum class SceneName {
    Splash,
    MainMenu,
    LevelSelection,
    PlayerSelection,
    Gameplay,
    Loading,
    ExtraScene1,
    ExtraScene2,
    ExtraScene3
};

}  // namespace VantorelStudio

template <>
struct engine::EnumNames<VantorelStudio::SceneName> {
    static constexpr std::array names{"Splash",  "MainMenu",    "LevelSelection", "PlayerSelection", "Gameplay",
                                      "Loading", "ExtraScene1", "ExtraScene2",    "ExtraScene3"};
};
