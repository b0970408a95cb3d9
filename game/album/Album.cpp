/*
 * Shows the player's finished pizzas as a paged grid and, one at a time, as a big picture that can
 * be swiped through or saved. Open reads the entries, ShowPage fills the grid cells, and ShowItem
 * and Step lead to ShowBig. The field shown_ decides the mode: -1 means the grid, anything else is
 * an index into entries_. Entries whose picture cannot be read are erased as they are met, so
 * later indexes shift and page counts must be worked out afresh. Update and Uncover hide and
 * restore the menu behind the album.
 */
#include "game/album/Album.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/services/Platform.h"
#include "game/album/PizzaAlbum.h"
#include "game/shell/ParentalGate.h"
#include "game/shell/PopupAnimation.h"
#include "game/shell/SoundManager.h"

namespace game {
namespace {

// A swipe across the big picture: this far sideways (screen pixels), and
// more sideways than up or down.
constexpr float kSwipePixels = 60;

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* o = go.Get()) o->SetActive(on);
}

// Gives nullptr for a missing cell, child or image alike, so callers need a single test.
engine::Image* PictureOf(engine::GameObject* cell) {
    if (!cell) return nullptr;
    engine::Transform* t = cell->transform()->Find("Picture");
    return t ? t->gameObject()->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void Album::Play(const engine::AudioClipPtr& clip) {
    if (auto* sound = SoundManager::Instance()) sound->PlaySfx(sound->clickS, clip, true);
}

void Album::Open() {
    // Read afresh at each opening: a pizza finished since is in it.
    PizzaAlbum album = PizzaAlbum::Of(world());
    entries_ = album.Entries();
    dir_ = album.Dir();
    world().log().Notice("album", "open");
    gameObject()->SetActive(true);
    if (auto* sound = SoundManager::Instance()) sound->PlaySfx(sound->voiceOverS, openVoice, true);
    HideBig();
    ShowPage(0);
}

void Album::Close() {
    // Closing has two stages: from the big picture it returns to the grid, on the page ShowBig
    // stored for that pizza, and only from the grid does it close the album.
    if (shown_ >= 0) {
        Play(tapClip);
        HideBig();
        ShowPage(page_);
        return;
    }
    Uncover();
    // The popup's closing plays its own sound.
    if (auto* popup = gameObject()->GetComponent<PopupAnimation>()) popup->OnHide();
    else gameObject()->SetActive(false);
}

// Restores just the objects Update switched off; those that were already inactive stay so.
// Clearing the list also lets Update cover the menu again at the next opening.
void Album::Uncover() {
    for (auto& go : hidden_)
        if (auto* o = go.Get()) o->SetActive(true);
    hidden_.clear();
}

void Album::OnDisable() {
    // Done here as well as in Close, so the menu comes back however the album gets disabled.
    Uncover();
    // The pictures go with the album; only the menu's own art stays in memory.
    HideBig();
    for (auto& cell : items)
        if (auto* image = PictureOf(cell.Get())) image->sprite.reset();
    swiping_ = false;
}

int Album::PageCount() const {
    const int perPage = std::max<int>(1, static_cast<int>(items.size()));
    // Rounds up: 13 entries on 6 cells give (13 + 5) / 6 = 3 pages. An empty album still counts as
    // one page, which keeps the clamp in ShowPage valid.
    return std::max(1, (static_cast<int>(entries_.size()) + perPage - 1) / perPage);
}

engine::Color Album::ColorOf(const std::string& theme) const {
    // Names and colours are paired by position, and the shorter list sets the limit. An unknown
    // theme gets white.
    for (size_t i = 0; i < themeNames.size() && i < themeColors.size(); ++i)
        if (themeNames[i] == theme) return themeColors[i];
    return engine::Color::White();
}

std::shared_ptr<engine::Sprite> Album::BadgeOf(const std::string& theme) const {
    for (size_t i = 0; i < themeNames.size() && i < themeBadges.size(); ++i)
        if (themeNames[i] == theme) return themeBadges[i];
    return nullptr;
}

std::shared_ptr<engine::Sprite> Album::ShapeOf(const AlbumEntry& e) const {
    if (shapePictures.empty()) return nullptr;
    // A shape out of range takes the nearest picture: with 5 pictures, 7 becomes 4 and -1 becomes
    // 0. The empty check above must come first, since the clamp would otherwise have an upper
    // bound of -1.
    return shapePictures[static_cast<size_t>(std::clamp(e.shape, 0, static_cast<int>(shapePictures.size()) - 1))];
}

std::shared_ptr<engine::Sprite> Album::Thumbnail(int index) {
    // A pizza whose thumbnail cannot be read is skipped (logged by the store).
    while (index < static_cast<int>(entries_.size())) {
        const AlbumEntry& e = entries_[static_cast<size_t>(index)];
        if (e.thumbnail.empty()) return ShapeOf(e);
        if (auto sprite = PizzaAlbum::LoadThumbnail(dir_, e, world().log())) return sprite;
        // The next entry slides into this index, so the loop tries again without advancing.
        entries_.erase(entries_.begin() + index);
    }
    return nullptr;
}

void Album::ShowPage(int page) {
    // Turning past either end lands on the nearest valid page.
    page_ = std::clamp(page, 0, PageCount() - 1);
    const bool none = entries_.empty();
    SetActive(empty, none);
    SetActive(grid, !none);
    const int perPage = static_cast<int>(items.size());
    for (int cell = 0; cell < perPage; ++cell) {
        engine::GameObject* go = items[static_cast<size_t>(cell)].Get();
        if (!go) continue;
        const int index = page_ * perPage + cell;
        std::shared_ptr<engine::Sprite> picture = Thumbnail(index);
        // Tested after Thumbnail, which may have shortened the list. The index decides, not the
        // picture, because a valid entry can have a null one when there are no shape pictures.
        const bool used = index < static_cast<int>(entries_.size());
        // Named after the pizza it shows, so "AlbumItem12" is the 13th newest on whatever page.
        go->SetName("AlbumItem" + std::to_string(index));
        go->SetActive(used);
        if (!used) continue;
        if (auto* frame = go->GetComponent<engine::Image>())
            frame->color = ColorOf(entries_[static_cast<size_t>(index)].theme);
        if (auto* image = PictureOf(go)) image->sprite = std::move(picture);
    }
    SetActive(pagePrevious, !none && page_ > 0);
    // Worked out after the cells are filled, as entries dropped on the way can reduce the page
    // count.
    SetActive(pageNext, !none && page_ + 1 < PageCount());
}

void Album::TurnPage(int direction) {
    Play(pageClip);
    ShowPage(page_ + (direction < 0 ? -1 : 1));
}

void Album::ShowItem(int cell) {
    Play(tapClip);
    // On page 2 with 6 cells, cell 1 is entry 13. An index past the end makes ShowBig fall back to
    // the grid.
    ShowBig(page_ * static_cast<int>(items.size()) + cell);
}

void Album::Step(int direction) {
    if (shown_ < 0 || entries_.empty()) return;
    Play(pageClip);
    const int count = static_cast<int>(entries_.size());
    // Round and round: after the oldest comes the newest again.
    ShowBig(((shown_ + (direction < 0 ? -1 : 1)) % count + count) % count);
}

// Shows the entry at this index or, if its picture cannot be read, the next one that can, wrapping
// to the newest after the end. Each failure removes an entry, so the loop must end; with none left
// it returns to the grid.
void Album::ShowBig(int index) {
    while (index >= 0 && index < static_cast<int>(entries_.size())) {
        const AlbumEntry& e = entries_[static_cast<size_t>(index)];
        std::shared_ptr<engine::Sprite> picture;
        if (e.picture.empty()) picture = ShapeOf(e);
        else if (!(picture = PizzaAlbum::LoadPicture(dir_, e, world().log()))) {
            entries_.erase(entries_.begin() + index);
            if (index >= static_cast<int>(entries_.size())) index = 0;
            continue;
        }
        shown_ = index;
        SetActive(grid, false);
        SetActive(pagePrevious, false);
        SetActive(pageNext, false);
        SetActive(big, true);
        if (auto* image = bigPicture.Get()) image->sprite = std::move(picture);
        if (auto* frame = bigFrame.Get()) frame->color = ColorOf(e.theme);
        if (auto* badge = bigTheme.Get()) badge->sprite = BadgeOf(e.theme);
        std::time_t when = static_cast<std::time_t>(e.date);
        std::tm day{};
        // A fixed calendar (scripted runs) is read in UTC, so its runs repeat on every machine.
        if (world().options().calendarStart != 0) gmtime_r(&when, &day);
        else localtime_r(&when, &day);
        if (auto* text = bigDay.Get()) text->SetText(std::to_string(day.tm_mday));
        // Needs exactly four pictures, starting with December to February. December has tm_mon 11,
        // giving 12 % 12 / 3 = 0; March has 2, giving 3 / 3 = 1; November has 10, giving 11 / 3 =
        // 3.
        if (auto* season = bigSeason.Get(); season && seasonPictures.size() == 4)
            season->sprite = seasonPictures[static_cast<size_t>((day.tm_mon + 1) % 12 / 3)];
        char date[16];
        std::strftime(date, sizeof date, "%Y-%m-%d", &day);
        world().log().Write("Album shows " + e.theme + " pizza " + std::to_string(e.id) + " of " + date);
        // Keeps the grid's page in step with swiping, so Close returns to the page holding this
        // pizza: entry 13 on 6 cells is page 2.
        page_ = index / std::max<int>(1, static_cast<int>(items.size()));
        return;
    }
    // Nothing left to show big.
    HideBig();
    ShowPage(page_);
}

// Leaves the grid as it is, so a caller that wants it back must call ShowPage next. Setting shown_
// to -1 also turns off Step, Save and swipes.
void Album::HideBig() {
    shown_ = -1;
    SetActive(big, false);
    if (auto* image = bigPicture.Get()) image->sprite.reset();
}

void Album::Save() {
    if (shown_ < 0) return;
    // Copied, not referenced, because the guarded action may run after entries_ has changed.
    const AlbumEntry e = entries_[static_cast<size_t>(shown_)];
    engine::World& w = world();
    // The sparkle says it was kept; in families mode the gate's own sound answers the tap first.
    ParentalGate::Guard(w, "the album's save", [&w, e, self = engine::Ref<Album>(this)] {
        // The album may be gone by the time the gate lets the action run; the saving goes on
        // without the sound.
        if (auto* album = self.Get()) album->Play(album->saveClip);
        PizzaAlbum album = PizzaAlbum::Of(w);
        std::time_t when = static_cast<std::time_t>(e.date);
        std::tm day{};
        if (w.options().calendarStart != 0) gmtime_r(&when, &day);
        else localtime_r(&when, &day);
        char date[16];
        std::strftime(date, sizeof date, "%Y-%m-%d", &day);
        const std::string name = std::string("pizza-") + date + "-" + std::to_string(e.id) + ".png";
        // A pizza without a picture of its own passes an empty path; the id in the file name keeps
        // pizzas of the same day apart.
        const std::filesystem::path picture = e.picture.empty() ? std::filesystem::path{} : album.Dir() / e.picture;
        std::string where = w.platform().SavePictureForUser(picture, name);
        if (where.empty()) w.log().Write("Album: the picture could not be saved", engine::Log::Level::Warning);
        else w.log().Notice("album", "save " + where);
    });
}

void Album::Update() {
    // Once the backdrop hides the menu whole, the menu is not drawn under it.
    if (hidden_.empty() && !covered.empty())
        if (auto* b = backdrop.Get(); b && b->color.a >= 1)
            for (auto& go : covered)
                if (auto* o = go.Get(); o && o->ActiveSelf()) {
                    o->SetActive(false);
                    hidden_.push_back(go);
                }
    // Swipes across the one shown big.
    if (shown_ < 0) {
        // Drops a swipe in progress, so one begun on the big picture cannot finish after it is
        // hidden.
        swiping_ = false;
        return;
    }
    engine::Input& input = world().input();
    if (input.GetPointerDown()) {
        swiping_ = true;
        swipeFrom_ = input.PointerPosition();
    }
    if (swiping_ && input.GetPointerUp()) {
        swiping_ = false;
        engine::Vec2 d = input.PointerPosition() - swipeFrom_;
        // Moving by (-80, 30) passes, as 80 is at least 60 and more than twice 30, and steps to
        // the next older pizza; (-80, 45) fails because 80 is not above 90.
        if (std::abs(d.x) >= kSwipePixels && std::abs(d.x) > 2 * std::abs(d.y)) Step(d.x < 0 ? 1 : -1);
    }
}

// Only what content sets and calls is registered; the page, the shown index and the swipe state
// stay internal and are rebuilt at run time.
ENGINE_REGISTER_COMPONENT(Album) {
    t.Field("items", &Album::items);
    t.Field("grid", &Album::grid);
    t.Field("pagePrevious", &Album::pagePrevious);
    t.Field("pageNext", &Album::pageNext);
    t.Field("empty", &Album::empty);
    t.Field("big", &Album::big);
    t.Field("bigFrame", &Album::bigFrame);
    t.Field("bigPicture", &Album::bigPicture);
    t.Field("bigTheme", &Album::bigTheme);
    t.Field("bigSeason", &Album::bigSeason);
    t.Field("bigDay", &Album::bigDay);
    t.Field("themeNames", &Album::themeNames);
    t.Field("themeColors", &Album::themeColors);
    t.Field("themeBadges", &Album::themeBadges);
    t.Field("shapePictures", &Album::shapePictures);
    t.Field("seasonPictures", &Album::seasonPictures);
    t.Field("tapClip", &Album::tapClip);
    t.Field("pageClip", &Album::pageClip);
    t.Field("saveClip", &Album::saveClip);
    t.Field("openVoice", &Album::openVoice);
    t.Field("covered", &Album::covered);
    t.Field("backdrop", &Album::backdrop);
    t.Operation("Open", &Album::Open);
    t.Operation("Close", &Album::Close);
    t.Operation("ShowItem", &Album::ShowItem);
    t.Operation("Step", &Album::Step);
    t.Operation("TurnPage", &Album::TurnPage);
    t.Operation("Save", &Album::Save);
}

}  // namespace game
