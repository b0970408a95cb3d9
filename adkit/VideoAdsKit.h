#pragma once

#include <memory>
#include <string>

namespace engine::videoads {

enum class InitializationError { Unknown, InternalError, InvalidArgument };
enum class LoadError { Unknown, InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
enum class ShowError { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, AlreadyShowing, InternalError };
/// How a shown video ended: skipped 0, watched to its end 1, or unknown 2.
enum class ShowCompletionState { Skipped = 0, Completed = 1, Unknown = 2 };

const char* ErrorName(LoadError e);
const char* ErrorName(ShowError e);
const char* ErrorName(InitializationError e);

class InitializationListener {
public:
    virtual ~InitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class LoadListener {
public:
    virtual ~LoadListener() = default;
    virtual void OnAdLoaded(const std::string& placementId) = 0;
    virtual void OnAdLoadFailed(const std::string& placementId, LoadError error, const std::string& message) = 0;
};

class ShowListener {
public:
    virtual ~ShowListener() = default;
    virtual void OnShowFailed(const std::string& placementId, ShowError error, const std::string& message) = 0;
    virtual void OnShowStarted(const std::string& placementId) = 0;
    virtual void OnShowClicked(const std::string& placementId) = 0;
    virtual void OnShowComplete(const std::string& placementId, ShowCompletionState state) = 0;
};

/// The simulated kit of the second video-ad service. Advertisements are
/// addressed by placement identifier; a placement whose identifier mentions
/// "reward" is a rewarded one (that picks its simulation settings,
/// "videoads.rewarded" or "videoads.interstitial"). Every placement plays as
/// a video with a countdown and a skip control. Listeners are held weakly
/// and told from the frame loop.
class VideoAdsKit {
public:
    /// The app's privacy answers, which every later load carries: a
    /// children's app marks its users child-directed and limits the rating.
    struct PrivacySettings {
        bool childDirected = false;
        /// "G", "PG", "T" or "MA"; empty: no limit.
        std::string maxAdContentRating;
    };
    static void SetPrivacy(const PrivacySettings& privacy);
    static PrivacySettings GetPrivacy();

    static void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<InitializationListener> listener);
    static bool IsInitialized();
    static void Load(const std::string& placementId, std::weak_ptr<LoadListener> listener);
    static void Show(const std::string& placementId, std::weak_ptr<ShowListener> listener);
    /// "rewarded" or "interstitial".
    static std::string KindOf(const std::string& placementId);

    static constexpr const char* kKit = "videoads";
};

}  // namespace engine::videoads
