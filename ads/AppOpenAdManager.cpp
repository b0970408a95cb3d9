/*
 * Registers the component with an empty field list; showing is an empty call.
 */
#include "AppOpenAdManager.h"

#include "Registry.h"

namespace VantorelStudio {

void AppOpenAdManager::ShowAdIfAvailable() {}

ENGINE_REGISTER_COMPONENT(AppOpenAdManager) {}

}  // namespace VantorelStudio
