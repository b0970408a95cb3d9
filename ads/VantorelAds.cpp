#include "VantorelAds.h"

#include "Registry.h"

namespace VantorelStudio {

// The mediation behind these calls arrives with the ad kits; until then the
// façade takes every call and shows nothing.
void VantorelAds::ShowBanner(int) {}
void VantorelAds::HideBanner(int) {}
void VantorelAds::DestroyBanner(int) {}
void VantorelAds::ShowInterstitial(int) {}
bool VantorelAds::IsInterstitialLoaded(int) { return false; }
void VantorelAds::LoadRewardedVideo() {}
void VantorelAds::ShowRewardedVideo(int, Callback) {}
bool VantorelAds::IsRewardedVideoLoaded(int) { return false; }
void VantorelAds::HideAllAds() { stopShowingAds = true; }

int VantorelAds::Subscribe(std::vector<std::pair<int, Callback>>& event, Callback fn) {
    static int next = 1;
    event.emplace_back(next, std::move(fn));
    return next++;
}

void VantorelAds::Unsubscribe(std::vector<std::pair<int, Callback>>& event, int id) {
    std::erase_if(event, [id](auto& p) { return p.first == id; });
}

ENGINE_REGISTER_COMPONENT(VantorelAds) { t.Field("stopShowingAds", &VantorelAds::stopShowingAds); }

}  // namespace VantorelStudio
