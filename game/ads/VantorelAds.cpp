/*
 * Runs the game's ads as one façade over the network adapters. Awake completes the identifiers,
 * then a sequence takes in the server's configuration, creates an adapter for each network class
 * the table names, hands it its settings and initialises it. Show calls look up a placement and
 * choose an adapter by the show mechanism, with the fail-over network last. Adapters and
 * round-robin indices are shared by all placements. stopShowingAds holds back banners and
 * interstitials, while rewarded videos do not consult it.
 */
#include "game/ads/VantorelAds.h"

#include <exception>

#include "engine/scene/Registry.h"
#include "engine/scene/Settings.h"
#include "engine/services/HttpClient.h"
#include "engine/services/Platform.h"
#include "game/ads/AdConfigDocument.h"
#include "game/ads/AdmobAdsController.h"
#include "game/ads/ServerCommunicator.h"
#include "game/ads/VideoAdsController.h"

namespace VantorelStudio {
namespace {

// Besides colouring the text, this prefix is what Log looks for to write a line at error level, so
// it has to come first in the line.
const std::string kError = "<color=red><b>ERROR:</b></color> ";
const std::string kWarning = "<color=yellow><b>WARNING:</b></color> ";
const std::string kSuccess = "<color=green><b>SUCCESS:</b></color> ";
const std::string kBlue = "<color=blue>";
const std::string kEnd = "</color>";

// The three network enums are reduced to these classes, so that one adapter can serve a network's
// banners, interstitials and rewarded videos. A network without an adapter class, None included,
// becomes kNoAdapter.
enum AdapterClass { kNoAdapter = 0, kAdmob = 1, kVideoAds = 2 };

int ClassOf(BannerAdNetwork n) { return n == BannerAdNetwork::Admob ? kAdmob : kNoAdapter; }
int ClassOf(InterstitialAdNetwork n) {
    return n == InterstitialAdNetwork::Admob ? kAdmob : n == InterstitialAdNetwork::VideoAds ? kVideoAds : kNoAdapter;
}
int ClassOf(RewardedVideoAdNetwork n) {
    return n == RewardedVideoAdNetwork::Admob ? kAdmob : n == RewardedVideoAdNetwork::VideoAds ? kVideoAds : kNoAdapter;
}

std::string AtIndex(int sceneIndex) { return " at scene index " + std::to_string(sceneIndex); }

std::string Exception(const std::string& during, const AdNetworkBase& a, const char* what) {
    return kError + "Exception Occured during " + during + " <color=blue>" + a.FullClassName() + kEnd +
           ". Exeption: " + what;
}

}  // namespace

// Copies only the configuration. The adapters and round-robin indices are left out, so a clone
// never shares a live adapter with its original.
VantorelAds::VantorelAds(const VantorelAds& o)
    : Cloneable(o),
      appName(o.appName),
      bundleIdentifier(o.bundleIdentifier),
      appleId(o.appleId),
      platform(o.platform),
      adShowMechanism(o.adShowMechanism),
      stopShowingAds(o.stopShowingAds),
      familiesMode(o.familiesMode),
      useTestAds(o.useTestAds),
      scenes(o.scenes),
      settings(o.settings),
      adIds(o.adIds) {}

void VantorelAds::Log(const std::string& line) {
    // The ad configuration's failures read as errors in the log file too.
    world().log().Write(line, line.rfind(kError, 0) == 0 ? engine::Log::Level::Error : engine::Log::Level::Info);
}

// ---------------------------------------------------------------- start-up

void VantorelAds::Awake() {
    engine::PersistentSingleton<VantorelAds>::Awake();
    // A duplicate stops here, before it can ask the server or create a second set of adapters.
    if (IsDuplicate()) return;
    StartUp();
}

void VantorelAds::StartUp() {
    // Production identifiers come from the settings unless content gave its own.
    const engine::Settings& project = world().settings();
    AdIds::ForEachField([&](const char* name, std::string AdIds::*field) {
        // Only empty identifiers are filled, so a value from content wins over the settings. The
        // server's configuration is applied later and may replace either.
        if ((adIds.*field).empty()) adIds.*field = project.AdUnit(name);
    });
    // The setting can only switch the mode on: when it is false, the value from content stands.
    if (project.Bool("families.enabled")) familiesMode = true;
    // With ads stopped in content, no request is made and no adapter is created, so later lookups
    // find none. A stop that comes with the server's reply is different: StartNetworks goes on and
    // the adapters are still created.
    if (stopShowingAds) return;
    StartSequence(StartNetworks());
}

engine::Sequence VantorelAds::StartNetworks() {
    // Without a server this runs to the first adapter's Init at once, inside Awake.
    co_await LoadConfiguration();
    if (familiesMode) Log("Families mode: every ad request is child-directed with content rating G");
    // The order matters: the adapters follow from the table the server may just have replaced, and
    // identifiers, families mode and retry settings must be in place before InitializeNetworks
    // calls Init.
    CreateAdapters();
    AssignIdentifiers();
    for (auto& a : adNetworks) {
        // Each adapter gets its own copy of these values, so changing the façade's fields
        // afterwards does not reach adapters that already exist.
        a->childDirected = familiesMode;
        a->recheckAfterLoadFailed = settings.retryAfterFailingToLoadAd;
        a->maxRecheckCount = settings.maxRetryCount;
        a->recheckInterval = settings.retryInterval;
    }
    co_await InitializeNetworks();
}

engine::Sequence VantorelAds::LoadConfiguration() {
    // The networks start only after the reply or the time-out, but the frames
    // (the splash) go on meanwhile: the request runs off the frame thread.
    // The reply is parsed and checked on the request's thread too, against the
    // configuration as it stands now: a large reply costs the splash no frames.
    struct Digested {
        ServerCommunicator::Reply reply;
        // `start` is the configuration when the request left; `config` begins equal to it and
        // takes the reply's changes.
        AdConfiguration start, config;
        bool applied = false;
        std::string error;
    };
    // Shared ownership keeps the record alive for the request's thread as well as for this
    // sequence, which reads the results only after Done().
    auto digested = std::make_shared<Digested>();
    digested->start = CurrentConfiguration();
    digested->config = digested->start;
    // The version is copied into the digest here, on the frame thread, so the digest does not have
    // to touch the world.
    std::unique_ptr<engine::HttpRequest> fetch = ServerCommunicator::StartNetworkIdsFetch(
        bundleIdentifier, MemberName(platform),
        [digested, version = world().platform().appVersion](const engine::HttpResponse& r) {
            Digested& d = *digested;
            d.reply = ServerCommunicator::ReadReply(r);
            if (!d.reply.body.empty())
                d.applied = AdConfigDocument::Apply(d.reply.document, d.reply.why, version, d.config, d.error);
        });
    if (!fetch) co_return;
    // AppOpenAdManager's start-up waits on this flag. No suspension lies between clearing it and
    // UseConfiguration, so another sequence on the frame thread sees the flag drop only with the
    // configuration already in place.
    fetchingConfiguration_ = true;
    while (!fetch->Done()) co_await engine::NextFrame();
    fetchingConfiguration_ = false;
    Digested& d = *digested;
    ServerCommunicator::WriteLog(d.reply);
    // Without a document the configuration from content stays, and StartNetworks carries on with
    // it.
    if (d.reply.body.empty()) co_return;
    // UseConfiguration overwrites every configuration field, so a result built on an old snapshot
    // would undo changes made meanwhile. If HideAllAds ran during the fetch, stopShowingAds is now
    // true but false in `start`, and the reply is applied again on top of the current values.
    if (!SameScalars(CurrentConfiguration(), d.start)) {
        // Changed while the request ran (rare): checked again here, from the parsed reply.
        d.config = CurrentConfiguration();
        d.applied =
            AdConfigDocument::Apply(d.reply.document, d.reply.why, world().platform().appVersion, d.config, d.error);
    }
    UseConfiguration(d.applied, std::move(d.config), d.error);
}

AdConfiguration VantorelAds::CurrentConfiguration() const {
    // Filled by position: the order must match the members of AdConfiguration.
    return AdConfiguration{stopShowingAds, adShowMechanism, scenes, adIds, familiesMode};
}

// A quick comparison of the three plain values and the length of the table; the contents of the
// placements and the identifiers are not compared.
bool VantorelAds::SameScalars(const AdConfiguration& a, const AdConfiguration& b) {
    return a.stopShowingAds == b.stopShowingAds && a.adShowMechanism == b.adShowMechanism &&
           a.familiesMode == b.familiesMode && a.scenes.size() == b.scenes.size();
}

// The immediate way in for configuration text, with the same acceptance rule as the fetch. It
// works on a copy, so a rejected document leaves the façade as it was, and an empty text does
// nothing.
void VantorelAds::ApplyConfiguration(const std::string& json) {
    if (json.empty()) return;
    AdConfiguration config = CurrentConfiguration();
    std::string error;
    bool applied = AdConfigDocument::Apply(json, world().platform().appVersion, config, error);
    UseConfiguration(applied, std::move(config), error);
}

// All or nothing: a configuration that failed is logged and none of its fields is taken over, even
// if some were read before the error.
void VantorelAds::UseConfiguration(bool applied, AdConfiguration config, const std::string& error) {
    if (!applied) {
        Log(kError + "The ad configuration from the server was not used (" + error +
            "); the content configuration stays.");
        return;
    }
    stopShowingAds = config.stopShowingAds;
    adShowMechanism = config.adShowMechanism;
    scenes = std::move(config.scenes);
    adIds = std::move(config.adIds);
    familiesMode = config.familiesMode;
}

// Keeps one adapter for each class, however often the table names it; a second one would load and
// show its ads independently of the first.
void VantorelAds::AddAdapter(int adapterClass) {
    if (adapterClass == kNoAdapter) return;
    for (auto& a : adNetworks) {
        if (adapterClass == kAdmob && dynamic_cast<AdmobAdsController*>(a.get())) return;
        if (adapterClass == kVideoAds && dynamic_cast<VideoAdsController*>(a.get())) return;
    }
    if (adapterClass == kAdmob) adNetworks.push_back(std::make_shared<AdmobAdsController>(world()));
    else adNetworks.push_back(std::make_shared<VideoAdsController>(world()));
}

// The order of first mention becomes the order of initialisation: a banner on Admob followed by a
// sequence of VideoAds, Admob gives Admob first, then VideoAds. Fail-over networks are included,
// because AdapterFor finds only what was created here.
void VantorelAds::CreateAdapters() {
    Log("Trying to caching ad networks");
    for (const Scene& s : scenes) {
        AddAdapter(ClassOf(s.bannerAd));
        for (auto n : s.interstitialAdSequence) AddAdapter(ClassOf(n));
        AddAdapter(ClassOf(s.failOverInterstitialAd));
        for (auto n : s.rewardedVideoAdSequence) AddAdapter(ClassOf(n));
        AddAdapter(ClassOf(s.failOverRewardedAd));
    }
}

void VantorelAds::AssignIdentifiers() {
    for (auto& a : adNetworks) {
        if (auto* admob = dynamic_cast<AdmobAdsController*>(a.get())) {
            admob->bannerId = adIds.admobBannerId;
            admob->interstitialId = adIds.admobInterstitialId;
            admob->rewardedVideoId = adIds.admobRewardedVideoId;
            // Test mode travels as a flag beside the production identifiers, which are handed over
            // unchanged.
            admob->isTestMode = useTestAds;
        } else if (auto* video = dynamic_cast<VideoAdsController*>(a.get())) {
            video->gameId = adIds.videoAdsGameId;
            video->interstitialPlacementId = adIds.videoAdsInterstitialPlacementId;
            video->rewardedVideoPlacementId = adIds.videoAdsRewardedPlacementId;
            video->isTestMode = useTestAds;
        }
    }
}

engine::Sequence VantorelAds::InitializeNetworks() {
    Log("Initializing Start... ");
    // Runs by index and holds its own shared pointer, because the sequence is suspended inside the
    // loop: neither a grown list nor a removed adapter may leave it with something dangling.
    for (size_t i = 0; i < adNetworks.size(); ++i) {
        std::shared_ptr<AdNetworkBase> a = adNetworks[i];
        Log("Initializing Network: " + a->FullClassName());
        // Caught for each network, so that one that cannot start does not keep the following ones
        // from their Init.
        try {
            a->Init();
        } catch (const std::exception& e) {
            Log(kError + "Exception Occured during initializing ad <color=blue>" + a->FullClassName() + kEnd +
                ". Exeption: " + e.what());
        }
        // Spreads the start-up over time: with two adapters, the second Init comes about one
        // second after the first. It stands outside the handler because C++ does not allow
        // co_await in a catch block.
        co_await engine::Wait(1);
    }
}

// ---------------------------------------------------------------- lookups

AdNetworkBase* VantorelAds::AdapterFor(BannerAdNetwork n) const {
    // For kNoAdapter no test in the loop matches, so a placement set to None and a network whose
    // adapter was not created both give nullptr.
    int c = ClassOf(n);
    for (auto& a : adNetworks) {
        if (c == kAdmob && dynamic_cast<AdmobAdsController*>(a.get())) return a.get();
    }
    return nullptr;
}

AdNetworkBase* VantorelAds::AdapterFor(InterstitialAdNetwork n) const {
    int c = ClassOf(n);
    for (auto& a : adNetworks) {
        if (c == kAdmob && dynamic_cast<AdmobAdsController*>(a.get())) return a.get();
        if (c == kVideoAds && dynamic_cast<VideoAdsController*>(a.get())) return a.get();
    }
    return nullptr;
}

AdNetworkBase* VantorelAds::AdapterFor(RewardedVideoAdNetwork n) const {
    // Reuses the interstitial lookup through the number, which holds only while both enums give
    // Admob and VideoAds the same values. Reordering one enum alone would select the wrong
    // adapter.
    return AdapterFor(static_cast<InterstitialAdNetwork>(static_cast<int>(n)));
}

// If a name occurs twice in the table, the first entry wins and the second can be reached only by
// its index.
int VantorelAds::IndexOf(SceneName name) const {
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into `scenes` and dies when the table is replaced; callers that raise events
// while still needing the placement copy it first.
const Scene* VantorelAds::At(int sceneIndex, const char* what) {
    if (sceneIndex >= 0 && sceneIndex < static_cast<int>(scenes.size())) return &scenes[sceneIndex];
    // The table comes from content and the server; a short one must not crash the game.
    Log(kError + "No placement at scene index " + std::to_string(sceneIndex) + " for " + what + " (the table has " +
        std::to_string(scenes.size()) + ")");
    return nullptr;
}

// ---------------------------------------------------------------- banners

template <class Call>
void VantorelAds::CallBannerNetwork(int sceneIndex, const char* what, const char* doing, const char* during,
                                    Call call) {
    // The three texts serve different lines of the log: `what` a missing placement, `doing` the
    // attempt, `during` an exception.
    const Scene* s = At(sceneIndex, what);
    if (!s) return;
    AdNetworkBase* a = AdapterFor(s->bannerAd);
    if (!a) {
        Log(kError + "Couldn't find banner ad network " + kBlue + MemberName(s->bannerAd) + kEnd + AtIndex(sceneIndex));
        return;
    }
    // Written before the call, so it records the attempt; when the network throws, an error line
    // follows it.
    Log(kSuccess + doing + " banner ad " + kBlue + a->FullClassName() + kEnd + AtIndex(sceneIndex));
    // Every banner call is caught: a failing network must not reach the game.
    try {
        call(*a, *s);
    } catch (const std::exception& e) {
        Log(Exception(during, *a, e.what()));
    }
}

void VantorelAds::ShowBanner(int sceneIndex) {
    // Only showing is held back. Hiding and destroying still work with ads stopped, which
    // HideAllAds relies on.
    if (stopShowingAds) return;
    CallBannerNetwork(sceneIndex, "a banner", "Showing", "showing banner ad network",
                      [sceneIndex](AdNetworkBase& a, const Scene& s) {
                          // The scene index doubles as the banner's id at the adapter, so
                          // HideBanner and DestroyBanner must pass the same index to reach this
                          // banner.
                          a.ShowBanner(sceneIndex, s.bannerAdSize, s.bannerAdPosition, s.isBannerCollabsible);
                      });
}

void VantorelAds::HideBanner(int sceneIndex) {
    CallBannerNetwork(sceneIndex, "hiding a banner", "Hiding", "hiding banner ad network",
                      [sceneIndex](AdNetworkBase& a, const Scene&) { a.HideBanner(sceneIndex); });
}

void VantorelAds::DestroyBanner(int sceneIndex) {
    CallBannerNetwork(sceneIndex, "destroying a banner", "Destroying", "destroying banner ad network",
                      [sceneIndex](AdNetworkBase& a, const Scene&) { a.DestroyBanner(sceneIndex); });
}

void VantorelAds::HideAllAds() {
    // Set before the loop, so a ShowBanner made while the banners are being hidden is already
    // refused. Placements with None are skipped because they have no adapter and would each log an
    // error. Nothing here sets the flag back.
    stopShowingAds = true;
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].bannerAd != BannerAdNetwork::None) HideBanner(static_cast<int>(i));
}

// ---------------------------------------------------------------- interstitials and rewarded videos

template <class Network>
bool VantorelAds::TryShowFromSequence(int sceneIndex, Network member, bool rewarded, const Callback& onRewarded) {
    // The result tells the caller whether to stop: false means nothing was tried and another
    // network may be asked, true means this one took the turn.
    const std::string kind = rewarded ? "rewarded video" : "interstitial";
    AdNetworkBase* a = AdapterFor(member);
    if (!a) {
        Log(kError + "Couldn't find " + kind + " ad network " + kBlue + MemberName(member) + kEnd +
            AtIndex(sceneIndex));
        return false;
    }
    // Only asks whether an ad is ready; it neither waits nor starts a load, so the caller moves on
    // at once.
    if (!(rewarded ? a->IsRewardedVideoLoaded() : a->IsInterstitialLoaded())) {
        Log(kWarning + "Couldn't load " + kind + " ad network " + kBlue + a->FullClassName() + kEnd +
            AtIndex(sceneIndex) + ". Trying for another network");
        return false;
    }
    Log(kSuccess + "Showing " + kind + " ad " + kBlue + a->FullClassName() + kEnd + AtIndex(sceneIndex));
    try {
        if (rewarded) {
            a->ShowRewardedVideo(onRewarded);
            // Raised after the show call and skipped if that throws. AppOpenAdManager subscribes
            // to both shown events to leave out its own ad when the player returns.
            OnRewardedAdShown.Raise();
        } else {
            a->ShowInterstitial();
            OnInterstitialAdShown.Raise();
        }
    } catch (const std::exception& e) {
        // The attempt still counts as the one showing: no other network is tried.
        Log(Exception(rewarded ? "showing rewarded ad network" : "showing interstitial ad network", *a, e.what()));
    }
    return true;
}

void VantorelAds::ShowInterstitialFailOver(int sceneIndex, const Scene& s) {
    AdNetworkBase* a = AdapterFor(s.failOverInterstitialAd);
    // The last resort is quiet: with no adapter or no ready ad the request ends without an ad and
    // without a line in the log.
    if (!a || !a->IsInterstitialLoaded()) return;
    Log(kSuccess + "Showing failover interstitial ad " + kBlue + a->FullClassName() + kEnd + AtIndex(sceneIndex));
    try {
        a->ShowInterstitial();
        OnInterstitialAdShown.Raise();
    } catch (const std::exception& e) {
        Log(Exception("showing interstitial ad network", *a, e.what()));
    }
}

void VantorelAds::ShowRewardedFailOver(int sceneIndex, const Scene& s, const Callback& onRewarded) {
    AdNetworkBase* a = AdapterFor(s.failOverRewardedAd);
    if (!a || !a->IsRewardedVideoLoaded()) return;
    Log(kSuccess + "Showing failover rewarded video ad " + kBlue + a->FullClassName() + kEnd + AtIndex(sceneIndex));
    try {
        a->ShowRewardedVideo(onRewarded);
        OnRewardedAdShown.Raise();
    } catch (const std::exception& e) {
        Log(Exception("showing rewarded ad network", *a, e.what()));
    }
}

namespace {
/// The round-robin position for a sequence of `size`, kept in range: the
/// index is shared by placements whose sequences differ in length.
int InRange(int index, size_t size) {
    // An index of 4 left by a sequence of five becomes 1 for a sequence of three (4 % 3). The size
    // must not be 0, so both callers test for an empty sequence first.
    if (index < 0) return 0;
    return index % static_cast<int>(size);
}
}  // namespace

void VantorelAds::ShowInterstitial(int sceneIndex) {
    if (stopShowingAds) return;
    const Scene* found = At(sceneIndex, "an interstitial");
    if (!found) return;
    const Scene s = *found;  // a subscriber may change the table
    // Priority begins at the front on every call, so a later network gets its turn only when those
    // before it have no adapter or no ad ready.
    if (adShowMechanism == AdShowMechanism::Priority) {
        for (auto member : s.interstitialAdSequence)
            if (TryShowFromSequence(sceneIndex, member, false, {})) return;
    } else if (adShowMechanism == AdShowMechanism::RoundRobin && !s.interstitialAdSequence.empty()) {
        size_t n = s.interstitialAdSequence.size();
        int at = InRange(roundRobinInterstitialAdIndex, n);
        // Round robin tries a single member for each call. If it has nothing to show, the
        // fail-over network is next, not the following member.
        bool shown = TryShowFromSequence(sceneIndex, s.interstitialAdSequence[at], false, {});
        // Advances whether or not the ad was shown, so an unready network cannot hold up the
        // rotation. With three members the positions run 0, 1, 2, 0.
        roundRobinInterstitialAdIndex = at + 1 >= static_cast<int>(n) ? 0 : at + 1;
        if (shown) return;
    }
    ShowInterstitialFailOver(sceneIndex, s);
}

void VantorelAds::ShowRewardedVideo(int sceneIndex, Callback onRewarded) {
    const Scene* found = At(sceneIndex, "a rewarded video");
    if (!found) return;
    const Scene s = *found;
    // Called once at most, whatever the network does with it.
    Callback once;
    if (onRewarded) {
        // The flag is shared by all copies of `once`, so the copies handed to the sequence and to
        // the fail-over network count together: whichever reports first runs the callback, and
        // later reports do nothing.
        auto done = std::make_shared<bool>(false);
        once = [done, onRewarded = std::move(onRewarded)] {
            if (*done) return;
            *done = true;
            onRewarded();
        };
    }
    Callback fromSequence = once;
    // Without a callback from the caller, a video from the sequence reports to the event's
    // subscribers instead. They are copied now, so one who subscribes while the video plays is not
    // called for it.
    if (!fromSequence && !OnRewardedVideoComplete.Empty()) {
        // The subscribers of this moment, as the event stands now.
        fromSequence = [subscribers = OnRewardedVideoComplete] { subscribers.Raise(); };
    }
    if (adShowMechanism == AdShowMechanism::Priority) {
        for (auto member : s.rewardedVideoAdSequence)
            if (TryShowFromSequence(sceneIndex, member, true, fromSequence)) return;
    } else if (adShowMechanism == AdShowMechanism::RoundRobin && !s.rewardedVideoAdSequence.empty()) {
        size_t n = s.rewardedVideoAdSequence.size();
        int at = InRange(roundRobinRewardedVideoAdIndex, n);
        bool shown = TryShowFromSequence(sceneIndex, s.rewardedVideoAdSequence[at], true, fromSequence);
        roundRobinRewardedVideoAdIndex = at + 1 >= static_cast<int>(n) ? 0 : at + 1;
        if (shown) return;
    }
    // The fail-over network receives only the caller's own callback, which is empty when none was
    // given.
    ShowRewardedFailOver(sceneIndex, s, once);
}

bool VantorelAds::IsInterstitialLoaded(int sceneIndex) {
    const Scene* s = At(sceneIndex, "an interstitial check");
    if (!s) return false;
    // Looks through the whole sequence and then the fail-over network, whatever the show mechanism
    // is. Under round robin, true therefore means that some network is ready, not necessarily the
    // one whose turn it is.
    for (auto member : s->interstitialAdSequence)
        if (AdNetworkBase* a = AdapterFor(member); a && a->IsInterstitialLoaded()) return true;
    AdNetworkBase* a = AdapterFor(s->failOverInterstitialAd);
    return a && a->IsInterstitialLoaded();
}

bool VantorelAds::IsRewardedVideoLoaded(int sceneIndex) {
    const Scene* s = At(sceneIndex, "a rewarded video check");
    if (!s) return false;
    for (auto member : s->rewardedVideoAdSequence)
        if (AdNetworkBase* a = AdapterFor(member); a && a->IsRewardedVideoLoaded()) return true;
    AdNetworkBase* a = AdapterFor(s->failOverRewardedAd);
    return a && a->IsRewardedVideoLoaded();
}

void VantorelAds::LoadInterstitial() {
    // Works on a copy of the list: its shared pointers keep the adapters alive and the loop valid
    // even if adNetworks changes during a load.
    auto adapters = adNetworks;
    for (auto& a : adapters) {
        // An adapter with an ad ready is passed over, so calling this repeatedly requests only
        // what is missing.
        if (a->IsInterstitialLoaded()) continue;
        Log("Loading Interstitial Network: " + a->FullClassName());
        try {
            a->LoadInterstitial();
        } catch (const std::exception& e) {
            Log(Exception("loading interstitial ad network", *a, e.what()));
        }
    }
}

void VantorelAds::LoadRewardedVideo() {
    auto adapters = adNetworks;
    for (auto& a : adapters) {
        if (a->IsRewardedVideoLoaded()) continue;
        Log("Loading Rewarded Network: " + a->FullClassName());
        // A load that throws is logged, and the remaining adapters are still asked.
        try {
            a->LoadRewardedVideo();
        } catch (const std::exception& e) {
            Log(Exception("loading rewarded ad network", *a, e.what()));
        }
    }
}

// ---------------------------------------------------------------- by placement name

namespace {
// Built from kError, which is defined earlier in the same source file and is therefore initialised
// first.
const std::string kNotFound = kError + "Scene/Placeholder not found! <color=blue>";
}

void VantorelAds::ShowBanner(SceneName name) {
    // A name that is not in the table is ignored without a log line, so a game scene may ask for a
    // placement its content leaves out. The loaded checks below do log it.
    if (int i = IndexOf(name); i >= 0) ShowBanner(i);
}
void VantorelAds::HideBanner(SceneName name) {
    if (int i = IndexOf(name); i >= 0) HideBanner(i);
}
void VantorelAds::DestroyBanner(SceneName name) {
    if (int i = IndexOf(name); i >= 0) DestroyBanner(i);
}
void VantorelAds::ShowInterstitial(SceneName name) {
    if (int i = IndexOf(name); i >= 0) ShowInterstitial(i);
}
void VantorelAds::ShowRewardedVideo(SceneName name, Callback onRewarded) {
    // When the name is unknown the callback is dropped and never runs, so a caller must not wait
    // for it as a sign of completion.
    if (int i = IndexOf(name); i >= 0) ShowRewardedVideo(i, std::move(onRewarded));
}
bool VantorelAds::IsInterstitialLoaded(SceneName name) {
    int i = IndexOf(name);
    if (i < 0) {
        Log(kNotFound);
        return false;
    }
    return IsInterstitialLoaded(i);
}
bool VantorelAds::IsRewardedVideoLoaded(SceneName name) {
    int i = IndexOf(name);
    if (i < 0) {
        Log(kNotFound);
        return false;
    }
    return IsRewardedVideoLoaded(i);
}

// ---------------------------------------------------------------- app data

std::string VantorelAds::GenerateAppDataJson() const { return AdConfigDocument::AppData(*this); }

// Holds up the caller until the server answers or the time runs out, and lets the exception of a
// failed push through.
std::string VantorelAds::SyncApp() { return ServerCommunicator::SyncAppWithServer(GenerateAppDataJson()); }

// Makes the configuration fields and the callable operations known to the engine by name; these
// strings have to stay in step with the content that uses them.
ENGINE_REGISTER_COMPONENT(VantorelAds) {
    t.Field("appName", &VantorelAds::appName);
    t.Field("bundleIdentifier", &VantorelAds::bundleIdentifier);
    t.Field("appleId", &VantorelAds::appleId);
    t.Field("platform", &VantorelAds::platform);
    t.Field("adShowMechanism", &VantorelAds::adShowMechanism);
    t.Field("stopShowingAds", &VantorelAds::stopShowingAds);
    t.Field("familiesMode", &VantorelAds::familiesMode);
    t.Field("useTestAds", &VantorelAds::useTestAds);
    t.Field("scenes", &VantorelAds::scenes);
    t.Field("settings", &VantorelAds::settings);
    t.Field("adIds", &VantorelAds::adIds);
    // The casts pick the overload that takes an index, since the same names also exist for
    // SceneName. The load operations and HideAllAds have one form each and need no cast.
    t.Operation("ShowBanner", static_cast<void (VantorelAds::*)(int)>(&VantorelAds::ShowBanner));
    t.Operation("HideBanner", static_cast<void (VantorelAds::*)(int)>(&VantorelAds::HideBanner));
    t.Operation("DestroyBanner", static_cast<void (VantorelAds::*)(int)>(&VantorelAds::DestroyBanner));
    t.Operation("ShowInterstitial", static_cast<void (VantorelAds::*)(int)>(&VantorelAds::ShowInterstitial));
    t.Operation("LoadInterstitial", &VantorelAds::LoadInterstitial);
    t.Operation("LoadRewardedVideo", &VantorelAds::LoadRewardedVideo);
    t.Operation("HideAllAds", &VantorelAds::HideAllAds);
}

}  // namespace VantorelStudio
