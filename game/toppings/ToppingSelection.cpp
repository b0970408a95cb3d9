/*
 * Handles one topping button, which is either open or locked behind a rewarded video. A click on
 * an open button moves the selection mark and passes the id to PizzaToppingScene; a click on a
 * locked one leads through the parental gate to the video. The reward stores the unlock in the
 * preferences, where Start finds it next time, and then repeats the click as an open one.
 */
#include "game/toppings/ToppingSelection.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/services/Preferences.h"
#include "game/ads/FamiliesMode.h"
#include "game/ads/VantorelAds.h"
#include "game/common/StepKit.h"
#include "game/shell/ParentalGate.h"
#include "game/toppings/PizzaToppingScene.h"

namespace game {
namespace {

// The placement every call of the game names.
constexpr int kPlacement = 1;

}  // namespace

// In a scene named "Pizza", id 3 gives "PizzaAD3". Changing the scene name or the id therefore
// loses unlocks already stored.
std::string ToppingSelection::UnlockKey() const { return world().ActiveSceneName() + "AD" + std::to_string(id); }

void ToppingSelection::Start() {
    if (auto* b = gameObject()->GetComponent<engine::Button>()) {
        btn = b;
        engine::Ref<ToppingSelection> self = this;
        b->AddClickListener([self] {
            if (auto* s = self.Get()) s->OnClick();
        });
    }
    if (engine::Transform* badge = transform()->Find("Ad")) adObj = badge->gameObject();
    if (isAd) {
        if (world().prefs().HasKey(UnlockKey())) {
            Show(adObj, false);
            isAd = false;
        } else {
            Show(adObj, true);
        }
    }
}

void ToppingSelection::OnClick() {
    if (isAd) {
        bool ready = VantorelStudio::VantorelAds::Instance()->IsRewardedVideoLoaded(kPlacement);
        if (!ready)
            world().log().Write("ToppingSelection: no rewarded video ready, topping " + std::to_string(id) +
                                " stays locked");
        // Families mode asks a grown-up before a video is offered, and only when there is one.
        if (!ready && VantorelStudio::FamiliesMode::IsOn(world())) return;
        // The key is built now and captured by value, since it cannot be asked of a button that no
        // longer exists when the reward arrives.
        engine::Ref<ToppingSelection> self = this;
        ParentalGate::Guard(world(), "a rewarded video", [self, key = UnlockKey()] {
            // The reward may come after this button is gone (the player went home
            // while the video played): the unlock is stored all the same.
            VantorelStudio::VantorelAds::Instance()->ShowRewardedVideo(kPlacement, [self, key] {
                // A live button stores the unlock and selects its topping; otherwise only the
                // preference is written.
                if (auto* s = self.Get()) s->GiveReward();
                else if (engine::World::HasCurrent()) engine::World::Current().prefs().SetInt(key, 1);
            });
        });
        return;
    }
    // The old mark goes off before the new one comes on, so tapping the selected button again
    // leaves it marked.
    if (ToppingSelection* last = lastSelect.Get()) Show(last->selectObj, false);
    lastSelect = this;
    Show(selectObj, true);
    Show(adObj, false);
    if (auto* scene = PizzaToppingScene::Instance()) scene->SelectTopping(id);
}

void ToppingSelection::GiveReward() {
    // Must be cleared before OnClick, which would otherwise take the locked path and ask for
    // another video.
    isAd = false;
    world().prefs().SetInt(UnlockKey(), 1);
    OnClick();
}

ENGINE_REGISTER_COMPONENT(ToppingSelection) {
    t.Field("id", &ToppingSelection::id);
    t.Field("selectObj", &ToppingSelection::selectObj);
    t.Field("isAd", &ToppingSelection::isAd);
    t.Operation("OnClick", &ToppingSelection::OnClick);
    t.Operation("GiveReward", &ToppingSelection::GiveReward);
}

}  // namespace game
