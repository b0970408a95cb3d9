/*
 * Simulates a video ad kit that is addressed by placement identifiers and answers through
 * listeners. Load adds a placement to the host's ready set; Show requires it there and removes it
 * once the full-screen card has been accepted. Both fail unless the kit is initialised by the time
 * they check. Listeners are held weakly, so one that is gone when its answer comes is skipped
 * while the kit's own state still changes.
 */
#include "adkit/VideoAdsKit.h"

#include <algorithm>
#include <cctype>

#include "adkit/AdKitHost.h"
#include "engine/core/Strings.h"

namespace engine::videoads {

using ads::AdKitHost;

const char* ErrorName(LoadError e) {
    switch (e) {
        case LoadError::Unknown: return "UNKNOWN";
        case LoadError::InitializeFailed: return "INITIALIZE_FAILED";
        case LoadError::Internal: return "INTERNAL_ERROR";
        case LoadError::InvalidArgument: return "INVALID_ARGUMENT";
        case LoadError::NoFill: return "NO_FILL";
        case LoadError::Timeout: return "TIMEOUT";
    }
    // Reached only by a value outside the enumerators, which gets the general name.
    return "UNKNOWN";
}

const char* ErrorName(ShowError e) {
    switch (e) {
        case ShowError::NotInitialized: return "NOT_INITIALIZED";
        case ShowError::NotReady: return "NOT_READY";
        case ShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
        case ShowError::InvalidArgument: return "INVALID_ARGUMENT";
        case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
        case ShowError::InternalError: return "INTERNAL_ERROR";
    }
    return "INTERNAL_ERROR";
}

const char* ErrorName(InitializationError e) {
    switch (e) {
        case InitializationError::Unknown: return "UNKNOWN";
        case InitializationError::InternalError: return "INTERNAL_ERROR";
        case InitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    }
    return "UNKNOWN";
}

// The kind comes from the identifier alone, ignoring case: "Main_Reward" is rewarded, "level_end"
// is interstitial. Load and Show both ask here, so a placement is simulated under the same
// settings in both.
std::string VideoAdsKit::KindOf(const std::string& placementId) {
    return engine::ToLower(placementId).find("reward") != std::string::npos ? "rewarded" : "interstitial";
}

void VideoAdsKit::Initialize(const std::string& gameId, bool testMode, std::weak_ptr<InitializationListener> listener) {
    AdKitHost& host = AdKitHost::Get();
    host.Notice("videoads init " + gameId + (testMode ? " test" : " live"));
    double delay = host.settings.InitSeconds(kKit);
    // A running initialisation is joined for its remaining time, a finished one is answered
    // without delay, and otherwise a new run begins. Calling 1 second into a 3 second run
    // therefore waits 2 seconds.
    if (host.KitState(kKit) == AdKitHost::InitState::Running) delay = host.SecondsUntilReady(kKit);
    else if (host.KitState(kKit) != AdKitHost::InitState::Done) host.BeginInit(kKit, delay);
    else delay = 0;
    host.Post(delay, [&host, gameId, listener] {
        std::string error = host.settings.InitError(kKit);
        // A configured error takes precedence over the empty identifier, so its text is the one
        // reported.
        if (gameId.empty() && error.empty()) error = "The game identifier is empty.";
        // Several calls may wait for one run. Once one of them has ended it successfully, the
        // others skip this block, so the success is noted once while each listener still gets its
        // answer.
        if (host.KitState(kKit) != AdKitHost::InitState::Done) {
            host.EndInit(kKit, error.empty());
            host.Notice(error.empty() ? "videoads initialized" : "videoads init-failed " + error);
        }
        auto l = listener.lock();
        if (!l) return;
        // The kit's state decides, not this call's error: on a kit that is already initialised, a
        // call with an empty identifier also gets the completion.
        if (host.KitState(kKit) == AdKitHost::InitState::Done) l->OnInitializationComplete();
        else l->OnInitializationFailed(InitializationError::InternalError, error);
    });
}

void VideoAdsKit::SetPrivacy(const PrivacySettings& privacy) {
    AdKitHost& host = AdKitHost::Get();
    ads::AudienceTags tags{privacy.childDirected, privacy.maxAdContentRating};
    host.SetAudience(kKit, tags);
    host.Notice("videoads privacy" + (tags == ads::AudienceTags{} ? std::string(" none") : tags.Describe()));
}

VideoAdsKit::PrivacySettings VideoAdsKit::GetPrivacy() {
    ads::AudienceTags tags = AdKitHost::Get().Audience(kKit);
    return {tags.childDirected, tags.maxAdContentRating};
}

bool VideoAdsKit::IsInitialized() { return AdKitHost::Get().KitState(kKit) == AdKitHost::InitState::Done; }

void VideoAdsKit::Load(const std::string& placementId, std::weak_ptr<LoadListener> listener) {
    AdKitHost& host = AdKitHost::Get();
    std::string kind = KindOf(placementId);
    host.Notice("videoads " + kind + " load " + placementId + host.RecordRequest(kKit, kind, placementId));
    auto state = host.KitState(kKit);
    bool usable = state == AdKitHost::InitState::Running || state == AdKitHost::InitState::Done;
    // The rest of a running initialisation is added to the load time: 2 seconds left and a load
    // time of 1 give 3. An unusable kit is answered without that wait.
    double delay = usable ? host.SecondsUntilReady(kKit) + host.settings.For(kKit, kind).loadSeconds : 0;
    host.Post(delay, [&host, placementId, kind, listener] {
        ads::AdKindSimulation sim = host.settings.For(kKit, kind);
        LoadError error = LoadError::Unknown;
        std::string message;
        if (host.KitState(kKit) != AdKitHost::InitState::Done) {
            error = LoadError::InitializeFailed;
            message = "The kit is not initialised.";
        } else if (!sim.loadError.empty()) {
            error = LoadError::Internal;
            message = sim.loadError;
        } else if (!host.DrawFill(sim.fillRate)) {
            error = LoadError::NoFill;
            message = "No fill for placement " + placementId + ".";
        }
        // An empty message means success. The error code cannot tell, because it starts as Unknown
        // even when nothing went wrong.
        if (!message.empty()) {
            host.Notice("videoads " + kind + " failed " + placementId + " " + ErrorName(error));
            if (auto l = listener.lock()) l->OnAdLoadFailed(placementId, error, message);
            return;
        }
        // Entered before the listener is told, so OnAdLoaded may call Show straight away. Loading
        // a placement twice still allows one showing, since Show erases the identifier.
        host.ReadySet(kKit).insert(placementId);
        host.Notice("videoads " + kind + " loaded " + placementId);
        if (auto l = listener.lock()) l->OnAdLoaded(placementId);
    });
}

void VideoAdsKit::Show(const std::string& placementId, std::weak_ptr<ShowListener> listener) {
    AdKitHost& host = AdKitHost::Get();
    std::string kind = KindOf(placementId);
    // The failure is posted, not reported inside Show, so the step keeps its own copies of the
    // identifier, kind and listener for use after Show has returned.
    auto fail = [&host, placementId, kind, listener](ShowError error, std::string message) {
        host.Post(0, [&host, placementId, kind, listener, error, message] {
            host.Notice("videoads " + kind + " show-failed " + placementId + " " + ErrorName(error));
            if (auto l = listener.lock()) l->OnShowFailed(placementId, error, message);
        });
    };
    // The checks run from the kit to the placement to the simulation, and the first failure is the
    // one reported. None of them touches the ready set, so a placement that fails with a
    // configured show error remains ready.
    if (host.KitState(kKit) != AdKitHost::InitState::Done)
        return fail(ShowError::NotInitialized, "The kit is not initialised.");
    auto& ready = host.ReadySet(kKit);
    if (!ready.contains(placementId)) return fail(ShowError::NotReady, "Placement " + placementId + " is not ready.");
    ads::AdKindSimulation sim = host.settings.For(kKit, kind);
    if (!sim.showError.empty()) return fail(ShowError::VideoPlayerError, sim.showError);

    // Shared by the reward and close callbacks, which run after this function's locals are gone.
    // The first sets it and the second reads it.
    auto earned = std::make_shared<bool>(false);
    ads::FullScreenRequest request;
    request.kit = kKit;
    request.kind = kind;
    request.adUnit = placementId;
    request.video = true;
    request.onOpened = [placementId, listener] {
        if (auto l = listener.lock()) l->OnShowStarted(placementId);
    };
    request.onRewardEarned = [earned] { *earned = true; };
    request.onClosed = [placementId, listener, earned](bool skipped) {
        // Skipping wins over an earned reward. A card closed without a skip counts as completed
        // only if the reward came first; with neither, the state is Unknown.
        ShowCompletionState state = skipped   ? ShowCompletionState::Skipped
                                    : *earned ? ShowCompletionState::Completed
                                              : ShowCompletionState::Unknown;
        if (auto l = listener.lock()) l->OnShowComplete(placementId, state);
    };
    if (!host.OpenFullScreen(std::move(request))) return fail(ShowError::AlreadyShowing, "Another ad is showing.");
    // Used up when the card is accepted, not when it closes. Showing the same placement again
    // meanwhile reports NOT_READY, while another ready placement gets ALREADY_SHOWING and keeps
    // its entry.
    ready.erase(placementId);
}

}  // namespace engine::videoads
