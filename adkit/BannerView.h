#pragma once

#include <memory>
#include <string>

#include "adkit/AdEvent.h"
#include "adkit/AdMobTypes.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace engine::admob {

/// A banner of the simulated AdMob kit. Made with std::make_shared (its
/// queued load answers hold it weakly, so a view dropped before its answer
/// arrives is simply not drawn). Once loaded it draws at its size and
/// position unless hidden; a new load replaces what it shows.
class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;

    ads::AdEvent<> OnBannerAdLoaded;
    ads::AdEvent<const LoadAdError&> OnBannerAdLoadFailed;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    /// Removes the banner for good; later calls do nothing.
    void Destroy();

    const std::string& AdUnitId() const { return adUnitId_; }
    AdSize Size() const { return size_; }
    AdPosition Position() const { return position_; }
    const AdRequest& LastRequest() const { return request_; }
    bool IsLoaded() const { return loaded_; }
    bool IsDestroyed() const { return destroyed_; }
    /// Drawn on screen: loaded, not hidden, not destroyed.
    bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }
    /// The object it draws with, or nullptr before it has loaded.
    GameObject* Drawing() const { return drawing_.Get(); }

private:
    void OnLoadAnswer(uint64_t load);
    void Draw();
    void RemoveDrawing();

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    AdRequest request_;
    uint64_t loads_ = 0;  // only the answer to the latest load counts
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    Ref<GameObject> drawing_;
};

}  // namespace engine::admob
