#pragma once

#include <string>

namespace game {

/// The game's scene names, and loading through the persistent scene loader.
struct LoadSceneUtility {
    static inline const std::string Selection = "SelectionScene";
    static inline const std::string Halloween = "Halloween";
    static inline const std::string Candy = "Candy";
    static inline const std::string UniCorn = "UniCorn";
    static inline const std::string Italian = "Italian";
    static inline const std::string MainMenu = "MainMenu";
    /// Only the loading overlay touches it, and only to clear it.
    static inline bool isShowAd = false;

    /// The scene of a theme id (0 to 3), or empty for any other id.
    static const std::string& ThemeScene(int id);

    static void LoadScene(const std::string& sceneName);
    static void ReloadCurrentScene();
    static std::string CurrentSceneName();
};

}  // namespace game
