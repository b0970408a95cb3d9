#pragma once
// The game's process-wide state, put back to a fresh start between tests: a
// test that leaves an instance or a switch behind must not decide the next.
// A new static of the game belongs here too: GameStaticsTest finds the game's
// statics in its sources and fails for one that is not put back here.

#include "game/ads/AnalyticsLogger.h"
#include "game/ads/VantorelAds.h"
#include "game/common/SoundBoard.h"
#include "game/dough/DoughCuttingScene.h"
#include "game/dough/OnBoundContol.h"
#include "game/oven/OvenScene.h"
#include "game/shell/GameController.h"
#include "game/shell/LoadSceneManager.h"
#include "game/shell/LoadSceneUtility.h"
#include "game/shell/SoundManager.h"
#include "game/station/PizzaVege_Drag.h"
#include "game/station/PizzaVeges_Cut.h"
#include "game/toppings/PizzaToppingScene.h"
#include "game/toppings/ToppingSelection.h"

namespace game::testing {

// Left as they are: the ways the shared tools find the shell's services,
// SoundBoard::find and StepSequencer::find, set once at start-up and pointing at
// the instances reset below.

inline void ResetGameStatics() {
    SoundManager::instance.Reset();
    SoundManager::isStopTheMusic = false;
    SoundBoard::isStopTheVolume = false;
    LoadSceneManager::instance.Reset();
    LoadSceneUtility::isShowAd = false;
    GameController::instance.Reset();
    OvenScene::instance.Reset();
    DoughCuttingScene::instance.Reset();
    OnBoundContol::lastParticle.Reset();
    PizzaToppingScene::instance.Reset();
    ToppingSelection::lastSelect.Reset();
    PizzaVeges_Cut::instance.Reset();
    PizzaVege_Drag::ObjMov_Vege = {};
    VantorelStudio::VantorelAds::OnInterstitialAdShown.Clear();
    VantorelStudio::VantorelAds::OnRewardedAdShown.Clear();
    VantorelStudio::VantorelAds::OnRewardedVideoComplete.Clear();
    AnalyticsLogger::isReady = false;
}

}  // namespace game::testing
