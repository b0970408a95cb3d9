#pragma once

#include "PersistentSingleton.h"

namespace VantorelStudio {

/// Shows an app-open advertisement when the player comes back to the app.
class AppOpenAdManager : public engine::Cloneable<AppOpenAdManager, engine::PersistentSingleton<AppOpenAdManager>> {
public:
    void ShowAdIfAvailable();
};

}  // namespace VantorelStudio
