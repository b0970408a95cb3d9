#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "adkit/AdKitSettings.h"
#include "engine/core/PersistentSingleton.h"
#include "engine/core/Random.h"

namespace engine::ads {

/// What a kit asks of the full-screen card it opens.
struct FullScreenRequest {
    std::string kit;   // "admob", "videoads"
    std::string kind;  // "interstitial", "rewarded", "appopen"
    std::string adUnit;
    /// A video: a countdown of showSeconds with a skip control, then a close control.
    bool video = false;
    std::function<void()> onOpened;
    /// The video ran to its end (and the simulation grants rewards).
    std::function<void()> onRewardEarned;
    /// The card went away; `skipped` when the skip control ended a video early.
    std::function<void(bool skipped)> onClosed;
};

/// Whom a kit's advertisements are for, as the app told the kit. A
/// children's app asks for child-directed advertisements with the
/// general-audience rating "G" on every request.
struct AudienceTags {
    bool childDirected = false;
    /// "G", "PG", "T" or "MA"; empty leaves the kit's own default.
    std::string maxAdContentRating;

    /// What a request notice adds: " child-directed G", or "" when nothing is set.
    std::string Describe() const;
    bool operator==(const AudienceTags&) const = default;
};

/// One advertisement request as a kit sent it, with the tags it carried.
struct AdRequestRecord {
    std::string kit;   // "admob", "videoads"
    std::string kind;  // "banner", "interstitial", "rewarded", "appopen"
    std::string unit;  // ad unit or placement
    AudienceTags tags;
};

/// The simulated ad kits' runtime in one world, on a persistent object
/// "AdKit" made on first use:
/// - kit events are queued and delivered from this behaviour's Update, on the
///   main thread and never inside the call that caused them, as a phone's
///   kit does when told to raise its events on the main thread;
/// - the simulation settings (latencies, fill, failures);
/// - the one full-screen card: while it covers the game the time scale is 0
///   and the app has no focus, as on a phone;
/// - the canvas banners draw on.
/// Every kit call and event writes a "#ad ..." notice (see the README).
class AdKitHost : public Cloneable<AdKitHost, PersistentSingleton<AdKitHost>> {
public:
    AdKitHost() = default;
    /// Copies the settings; queued events and the card belong to the original.
    AdKitHost(const AdKitHost& o) : Cloneable(o), settings(o.settings) {}

    /// The host of the running world, made on first use.
    static AdKitHost& Get();

    /// From the settings' "adKitSimulation" when the host is made; the
    /// program sets autoClose for headless runs, tests set what they need.
    AdKitSettings settings;

    /// Runs `fn` from the frame loop once `delaySeconds` of real time have passed.
    void Post(double delaySeconds, std::function<void()> fn);
    size_t PendingCount() const { return queue_.size(); }
    /// Draws whether a load gets an advertisement at this fill rate.
    bool DrawFill(double fillRate);
    /// Writes "#ad <text>" to the world log.
    void Notice(const std::string& text);

    // --- kit initialisation, by kit name
    enum class InitState { None, Running, Done, Failed };
    InitState KitState(const std::string& kit) const;
    /// Marks the kit as initialising; it is ready `seconds` from now.
    void BeginInit(const std::string& kit, double seconds);
    void EndInit(const std::string& kit, bool ok);
    /// Seconds until the kit is ready (0 when it is); loads wait for it.
    double SecondsUntilReady(const std::string& kit) const;
    /// A kit's own record of what it holds ready (placement identifiers).
    std::set<std::string>& ReadySet(const std::string& kit) { return ready_[kit]; }

    // --- whom the advertisements are for, by kit name
    /// Every later request of that kit carries these tags.
    void SetAudience(const std::string& kit, AudienceTags tags);
    AudienceTags Audience(const std::string& kit) const;
    /// Records a request of `kit` with the kit's tags; returns their notice text.
    std::string RecordRequest(const std::string& kit, const std::string& kind, const std::string& unit);
    /// The latest requests, oldest first; a long run keeps the last kKeptRequests.
    const std::deque<AdRequestRecord>& Requests() const { return requests_; }
    static constexpr size_t kKeptRequests = 256;
    /// Every request of the run, and those that were child-directed.
    uint64_t RequestCount() const { return requestCount_; }
    uint64_t ChildDirectedRequestCount() const { return childDirectedCount_; }

    // --- the full-screen card
    /// Opens the card at the next frame. False (nothing happens) while a card
    /// is showing or about to.
    bool OpenFullScreen(FullScreenRequest request);
    bool IsShowingFullScreen() const { return card_.state != CardState::None; }
    /// The close control: ends the card at the next frame. A video's close
    /// control appears once its countdown is over.
    void CloseFullScreen();
    /// The skip control of a video during its countdown: ends it unrewarded.
    void SkipFullScreen();
    /// Seconds left of the video countdown, 0 when none runs.
    double CountdownLeft() const;

    /// The screen-space tree banners are drawn in.
    GameObject* BannerLayer();

    void Awake() override;
    void Update() override;

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    enum class CardState { None, Opening, Showing, Closing };
    struct Card {
        CardState state = CardState::None;
        FullScreenRequest request;
        double openedAt = 0;
        bool countdownDone = false;
        bool skipped = false;
        double savedTimeScale = 1;
        Ref<GameObject> root;
    };
    struct KitInit {
        InitState state = InitState::None;
        double readyAt = 0;
    };

    double Now() const;
    void Deliver();
    void OpenCard();
    void FinishCountdown();
    void EndCard();
    void RefreshCard();

    std::vector<Pending> queue_;
    uint64_t nextOrder_ = 0;
    engine::Random fill_{0};
    bool fillSeeded_ = false;
    std::map<std::string, KitInit> kits_;
    std::map<std::string, std::set<std::string>> ready_;
    std::map<std::string, AudienceTags> audience_;
    std::deque<AdRequestRecord> requests_;
    uint64_t requestCount_ = 0, childDirectedCount_ = 0;
    Card card_;
    Ref<GameObject> bannerLayer_;
};

}  // namespace engine::ads
