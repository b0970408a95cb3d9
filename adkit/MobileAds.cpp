/*
 * Starts the simulated AdMob kit and hands its app-wide settings to the ad kit host, which holds
 * the state. Initialize queues up to two steps, one that ends the initialisation and one that
 * tells the caller how it went. Audience tags are stored with the host and translated back when
 * the configuration is read.
 */
#include "adkit/MobileAds.h"

#include "adkit/AdKitHost.h"

namespace engine::admob {

using ads::AdKitHost;

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
    AdKitHost& host = AdKitHost::Get();
    host.Notice("admob init");
    auto state = host.KitState(kKit);
    double delay = host.SecondsUntilReady(kKit);
    // Only a kit that never started or has failed begins a run, so a failure can be retried. A
    // call made 1 second into a 3 second run starts nothing and is answered with that run, 2
    // seconds later.
    if (state == AdKitHost::InitState::None || state == AdKitHost::InitState::Failed) {
        delay = host.settings.InitSeconds(kKit);
        host.BeginInit(kKit, delay);
        host.Post(delay, [&host] {
            std::string error = host.settings.InitError(kKit);
            host.EndInit(kKit, error.empty());
            host.Notice(error.empty() ? "admob initialized" : "admob init-failed " + error);
        });
    }
    // After the kit's own completion above (same due time, queued later).
    host.Post(delay, [&host, onComplete = std::move(onComplete)] {
        if (!onComplete) return;
        // Read when the step runs, so callers who joined the same run all see its result.
        bool ok = host.KitState(kKit) == AdKitHost::InitState::Done;
        onComplete(ok ? InitializationStatus{} : InitializationStatus{false, host.settings.InitError(kKit)});
    });
}

bool MobileAds::IsInitialized() { return AdKitHost::Get().KitState(kKit) == AdKitHost::InitState::Done; }

void MobileAds::SetRaiseAdEventsOnMainThread(bool on) {
    AdKitHost::Get().Notice(std::string("admob events-on-main-thread ") + (on ? "on" : "off"));
}

void MobileAds::SetiOSAppPauseOnBackground(bool on) {
    AdKitHost::Get().Notice(std::string("admob pause-on-background ") + (on ? "on" : "off"));
}

void MobileAds::SetRequestConfiguration(const RequestConfiguration& configuration) {
    AdKitHost& host = AdKitHost::Get();
    ads::AudienceTags tags;
    tags.childDirected = configuration.tagForChildDirectedTreatment == TagForChildDirectedTreatment::True;
    tags.maxAdContentRating = configuration.maxAdContentRating;
    host.SetAudience(kKit, tags);
    host.Notice("admob request-configuration" + (tags == ads::AudienceTags{} ? std::string(" none") : tags.Describe()));
}

RequestConfiguration MobileAds::GetRequestConfiguration() {
    ads::AudienceTags tags = AdKitHost::Get().Audience(kKit);
    RequestConfiguration c;
    // Only True survives the round trip. Any other value was stored as a false flag and comes back
    // as the configuration's default.
    if (tags.childDirected) c.tagForChildDirectedTreatment = TagForChildDirectedTreatment::True;
    c.maxAdContentRating = tags.maxAdContentRating;
    return c;
}

}  // namespace engine::admob
