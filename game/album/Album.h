#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/album/AlbumEntry.h"

namespace game {

/// The theme menu's album: the finished pizzas as a grid of thumbnails,
/// newest first, a page at a time, each in a frame of its theme's colour; a
/// tap shows one big with its theme's badge and its date as a calendar leaf
/// (the day) and a season picture, and a swipe or the arrows go to the next.
/// A grown-up can save the one shown (behind the parental gate in families
/// mode). Only the thumbnails of the page shown are decoded, and the large
/// picture only while it is shown.
class Album : public engine::Cloneable<Album, engine::Behaviour> {
public:
    /// The grid's cells, in reading order; each has an Image (its frame,
    /// tinted with the theme's colour) and a child "Picture" (an Image).
    std::vector<engine::Ref<engine::GameObject>> items;
    engine::Ref<engine::GameObject> grid;
    engine::Ref<engine::GameObject> pagePrevious, pageNext;
    /// Shown instead of the grid while the album is empty.
    engine::Ref<engine::GameObject> empty;
    /// The one shown big, with its parts.
    engine::Ref<engine::GameObject> big;
    engine::Ref<engine::Image> bigFrame, bigPicture, bigTheme, bigSeason;
    engine::Ref<engine::Text> bigDay;
    /// Frame colours and badges by theme, the lists in the order of themeNames.
    std::vector<std::string> themeNames;
    std::vector<engine::Color> themeColors;
    std::vector<std::shared_ptr<engine::Sprite>> themeBadges;
    /// A pizza of each shape, for pizzas kept without a picture (headless runs).
    std::vector<std::shared_ptr<engine::Sprite>> shapePictures;
    /// Winter, spring, summer, autumn.
    std::vector<std::shared_ptr<engine::Sprite>> seasonPictures;
    /// What the album covers whole once it has opened (the menu under it):
    /// not drawn while it is open, so its frames cost no more than the menu's.
    std::vector<engine::Ref<engine::GameObject>> covered;
    /// Its backdrop, opaque once faded in: the covered objects go then.
    engine::Ref<engine::Image> backdrop;
    /// Every touch of the album answers: a tap, a page turned, a save.
    engine::AudioClipPtr tapClip, pageClip, saveClip;
    /// Said as the album opens ("Your pizzas!"), in the chosen language.
    engine::AudioClipPtr openVoice;

    /// The album button: opens the album on its first page ("#album open").
    void Open();
    /// The close button: back to the grid from one shown big, else closes.
    void Close();
    /// A cell of the grid: shows its pizza big.
    void ShowItem(int cell);
    /// The arrows of the one shown big: the next older (1) or newer (-1).
    void Step(int direction);
    /// The grid's arrows: the next page (1) or the one before (-1).
    void TurnPage(int direction);
    /// The save button: hands the big picture to a grown-up.
    void Save();

    int Page() const { return page_; }
    /// The pizza shown big, or -1.
    int Shown() const { return shown_; }
    const std::vector<AlbumEntry>& Entries() const { return entries_; }

    void Update() override;
    void OnDisable() override;

private:
    void ShowPage(int page);
    void ShowBig(int index);
    void HideBig();
    void Uncover();
    void Play(const engine::AudioClipPtr& clip);
    std::shared_ptr<engine::Sprite> Thumbnail(int index);
    engine::Color ColorOf(const std::string& theme) const;
    std::shared_ptr<engine::Sprite> BadgeOf(const std::string& theme) const;
    std::shared_ptr<engine::Sprite> ShapeOf(const AlbumEntry& e) const;
    int PageCount() const;

    std::vector<AlbumEntry> entries_;
    std::filesystem::path dir_;
    int page_ = 0;
    int shown_ = -1;
    bool swiping_ = false;
    std::vector<engine::Ref<engine::GameObject>> hidden_;
    engine::Vec2 swipeFrom_{};
};

}  // namespace game
