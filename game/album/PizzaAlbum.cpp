/*
 * Stores finished pizzas as an index file with up to two picture files per pizza, and holds the
 * checked entries in memory. Construction reads the index; Add writes the pictures, then the
 * index, then deletes the files of pizzas pushed out, and changes the list in memory last, so a
 * failed drawing or write leaves the earlier album in place. A write flag is cleared when the
 * index on disk could not be read, or was damaged and could not be moved, and from then on Add
 * keeps nothing. The number in a picture's name ties it to its entry's id.
 */
#include "game/album/PizzaAlbum.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/loading/PictureFile.h"
#include "engine/render/PictureTaker.h"
#include "engine/services/AtomicFile.h"

namespace game {
namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// The number N of "pizza-N.png" or "pizza-N-small.png", or 0.
int NumberOf(const std::string& name) {
    constexpr std::string_view kPrefix = "pizza-";
    if (!name.starts_with(kPrefix)) return 0;
    std::string_view rest(name);
    rest.remove_prefix(kPrefix.size());
    // The longer ending is tested first because it also ends in ".png": "12-small.png" must lose
    // ten characters to leave "12", where cutting four would leave "12-small" and fail the number
    // check.
    if (rest.ends_with("-small.png")) rest.remove_suffix(10);
    else if (rest.ends_with(".png")) rest.remove_suffix(4);
    else return 0;
    int n = 0;
    auto [p, err] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // The whole rest has to be one positive number without a leading zero, so each number has a
    // single spelling: "12" passes, while "012", "12a", "-3", an empty rest and a number too large
    // for an int all give 0.
    if (err != std::errc() || p != rest.data() + rest.size() || rest.empty() || rest[0] == '0' || n <= 0) return 0;
    return n;
}

// One to 32 ASCII letters. A theme with a digit, space or underscore does not pass, and FromJson
// then refuses its entry.
bool IsThemeName(const std::string& s) {
    return !s.empty() && s.size() <= 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// The keys written here are the ones FromJson looks up, so the two have to change together.
Json ToJson(const AlbumEntry& e) {
    Json toppings = Json::array();
    for (const auto& t : e.toppings) toppings.push_back(t);
    return {{"id", e.id},     {"theme", e.theme},     {"shape", e.shape},        {"toppings", toppings},
            {"date", e.date}, {"picture", e.picture}, {"thumbnail", e.thumbnail}};
}

// One entry of the index, or false with the reason.
bool FromJson(const Json& j, AlbumEntry& e, std::string& why) {
    if (!j.is_object()) {
        why = "it is not an object";
        return false;
    }
    // Reads an integer within lo and hi, both included; a missing key, a fraction or a string
    // fails. Callers pass a hi that is not negative, since it is cast to unsigned below.
    auto intOf = [&](const char* key, int64_t lo, int64_t hi, int64_t& out) {
        auto it = j.find(key);
        if (it == j.end() || !it->is_number_integer()) return false;
        // Compared while still unsigned, because a number above the int64_t range would not
        // survive the conversion on the next line.
        if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
        out = it->get<int64_t>();
        return out >= lo && out <= hi;
    };
    int64_t id = 0, shape = 0, date = 0;
    // These ranges also make the casts to int further down lossless: the largest id let through is
    // 1073741824.
    if (!intOf("id", 1, 1 << 30, id) || !intOf("shape", 0, 99, shape) || !intOf("date", 0, int64_t{1} << 40, date)) {
        why = "its id, shape or date is not a number of ours";
        return false;
    }
    auto theme = j.find("theme");
    if (theme == j.end() || !theme->is_string() || !IsThemeName(theme->get<std::string>())) {
        why = "it names no theme";
        return false;
    }
    e.id = static_cast<int>(id);
    e.shape = static_cast<int>(shape);
    e.date = date;
    e.theme = theme->get<std::string>();
    e.toppings.clear();
    // Toppings are optional: a missing list, a non-string, a name over 64 bytes or anything after
    // the 64th name is dropped without rejecting the pizza.
    if (auto t = j.find("toppings"); t != j.end() && t->is_array())
        for (const auto& v : *t)
            if (v.is_string() && v.get<std::string>().size() <= 64 && e.toppings.size() < 64)
                e.toppings.push_back(v.get<std::string>());
    // Needs e.id set already. An empty or absent name means no picture, but a given one must carry
    // the entry's own number: pizza 12 may not name "pizza-7.png", or dropping pizza 12 would
    // delete the picture of pizza 7.
    for (auto [key, field] : {std::pair{"picture", &e.picture}, std::pair{"thumbnail", &e.thumbnail}}) {
        auto it = j.find(key);
        std::string name = it != j.end() && it->is_string() ? it->get<std::string>() : "";
        if (!name.empty() && (!PizzaAlbum::IsPictureName(name) || NumberOf(name) != e.id)) {
            why = std::string("its ") + key + " is no picture file of the album";
            return false;
        }
        *field = name;
    }
    return true;
}

}  // namespace

PizzaAlbum::PizzaAlbum(fs::path dir, engine::Log& log) : dir_(std::move(dir)), log_(log) { Load(); }

// An empty data directory is passed on as an empty path, which turns storage off. Appending
// "album" to it would give a relative path in the working directory instead.
PizzaAlbum PizzaAlbum::Of(engine::World& world) {
    const fs::path& data = world.options().dataDir;
    return PizzaAlbum(data.empty() ? fs::path{} : data / "album", world.log());
}

bool PizzaAlbum::IsPictureName(const std::string& name) { return NumberOf(name) > 0; }

// Fills entries_ in file order, which is newest first because Add puts each new pizza at the
// front. Damage to the document as a whole sets the file aside; a bad single entry is only
// skipped.
void PizzaAlbum::Load() {
    if (dir_.empty()) return;
    const fs::path file = IndexFile();
    std::error_code ec;
    fs::remove(engine::AtomicFile::TempOf(file), ec);  // what a crash mid-write leaves
    // symlink_status does not follow links, so an index that is a symbolic link counts as not
    // regular and is set aside.
    auto status = fs::symlink_status(file, ec);
    if (ec || status.type() == fs::file_type::not_found) return;  // no pizza yet
    if (status.type() != fs::file_type::regular) return SetAside("it is not a regular file");
    std::string text;
    if (!engine::AtomicFile::ReadAtMost(file, kMaxIndexBytes, text)) {
        // Perhaps only for now: kept as it is and not written over.
        canWrite_ = false;
        log_.Write("Album index " + file.string() + " cannot be read (" + std::strerror(errno) +
                   "); the album is empty for this run, the file left as it is");
        return;
    }
    if (text.size() > kMaxIndexBytes) return SetAside("it is larger than " + std::to_string(kMaxIndexBytes) + " bytes");
    std::string why;
    Json doc = engine::ParseOutsideJson(text, &why);
    if (doc.is_discarded()) return SetAside("it is " + why);
    auto pizzas = doc.is_object() ? doc.find("pizzas") : doc.end();
    if (!doc.is_object() || pizzas == doc.end() || !pizzas->is_array()) return SetAside("it holds no list of pizzas");
    for (const Json& j : *pizzas) {
        AlbumEntry e;
        if (!FromJson(j, e, why)) {
            log_.Write("Album index: a pizza is skipped (" + why + ")");
            continue;
        }
        // The id names the picture files, so two entries may not share one. The first listed wins,
        // being the newer in this order.
        if (std::any_of(entries_.begin(), entries_.end(), [&](const AlbumEntry& o) { return o.id == e.id; })) {
            log_.Write("Album index: pizza " + std::to_string(e.id) + " is listed twice; the second is skipped");
            continue;
        }
        bool missing = false;
        for (const std::string* name : {&e.picture, &e.thumbnail})
            if (!name->empty() && !fs::is_regular_file(dir_ / *name, ec)) {
                log_.Write("Album: the picture " + *name + " of pizza " + std::to_string(e.id) +
                           " is missing; the pizza is skipped");
                missing = true;
                break;
            }
        if (missing) continue;
        // Checked after the skips, so rejected entries do not use up places: with two bad ones
        // among 62, the other 60 are all loaded.
        if (entries_.size() == kMaxPizzas) break;
        entries_.push_back(std::move(e));
    }
}

// Runs before any entry is added, so the album is empty afterwards. When the rename works,
// canWrite_ stays true and the next Add creates a fresh index.
void PizzaAlbum::SetAside(const std::string& reason) {
    const fs::path file = IndexFile();
    fs::path aside = engine::AtomicFile::NextAside(file);
    std::error_code ec;
    if (!aside.empty()) fs::rename(file, aside, ec);
    if (aside.empty() || ec) {
        // Writing now would destroy the only copy of whatever it held.
        canWrite_ = false;
        log_.Write("Album index " + file.string() + " is damaged (" + reason +
                   ") and could not be set aside; the album is empty for this run");
        return;
    }
    engine::AtomicFile::PruneAside(file, kKeptAside);
    log_.Write("Album index " + file.string() + " is damaged (" + reason + "); set aside as " +
               aside.filename().string() + ", the album starts empty");
}

bool PizzaAlbum::WriteIndex(const std::vector<AlbumEntry>& entries, std::string& error) const {
    if (!canWrite_) {
        error = "the index found at the start is kept as it was";
        return false;
    }
    Json list = Json::array();
    for (const auto& e : entries) list.push_back(ToJson(e));
    Json doc = {{"version", 1}, {"pizzas", list}};
    // The replace handler puts a substitute character in place of invalid UTF-8; the default
    // handler would throw on it.
    return engine::AtomicFile::Write(IndexFile(), doc.dump(1, ' ', false, Json::error_handler_t::replace) + "\n",
                                     error);
}

// With entries up to 7 and a stray "pizza-9-small.png" the result is 10. An empty or unlistable
// directory adds nothing, so the first pizza gets 1.
int PizzaAlbum::NextId() const {
    // Past every number in use, also by files an index no longer lists (a
    // set-aside index's pictures stay, for a hand to mend it).
    int newest = 0;
    for (const auto& e : entries_) newest = std::max(newest, e.id);
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec))
        newest = std::max(newest, NumberOf(it->path().filename().string()));
    return newest + 1;
}

void PizzaAlbum::RemoveFiles(const AlbumEntry& e) const {
    std::error_code ec;
    // The name check also stops empty names, for which dir_ / "" would refer to the album
    // directory itself. A file that is already gone is no error.
    for (const std::string* name : {&e.picture, &e.thumbnail})
        if (IsPictureName(*name)) fs::remove(dir_ / *name, ec);
}

bool PizzaAlbum::Add(AlbumEntry entry, engine::PictureTaker* taker, const engine::GameObject* pizza) {
    if (dir_.empty()) return false;
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // Follows the creation of the directory, which NextId lists. Whatever id and names the caller
    // set are overwritten.
    entry.id = NextId();
    entry.picture.clear();
    entry.thumbnail.clear();
    if (taker && pizza) {
        const std::string base = "pizza-" + std::to_string(entry.id);
        std::string error;
        if (!taker->TakePicture(*pizza, kPictureSize, dir_ / (base + ".png"), error) ||
            !taker->TakePicture(*pizza, kThumbnailSize, dir_ / (base + "-small.png"), error)) {
            // Both names are filled in even if only the first picture was written, so that
            // RemoveFiles clears away whichever exists.
            entry.picture = base + ".png";
            entry.thumbnail = base + "-small.png";
            RemoveFiles(entry);
            log_.Write("Album: the pizza's picture could not be kept (" + error + "); the album stays as it was",
                       engine::Log::Level::Warning);
            return false;
        }
        entry.picture = base + ".png";
        entry.thumbnail = base + "-small.png";
    }
    // The new list is built beside entries_, so a failed index write needs nothing undone in
    // memory. The entry is copied, since its files and theme are still needed below.
    std::vector<AlbumEntry> next;
    next.reserve(entries_.size() + 1);
    next.push_back(entry);
    next.insert(next.end(), entries_.begin(), entries_.end());
    std::vector<AlbumEntry> dropped;
    // The oldest are at the back: a full album of 60 grows to 61 here and gives up one.
    while (next.size() > kMaxPizzas) {
        dropped.push_back(std::move(next.back()));
        next.pop_back();
    }
    std::string error;
    if (!WriteIndex(next, error)) {
        // Also reached when canWrite_ is false: the pictures were taken before WriteIndex refused,
        // and are removed again.
        RemoveFiles(entry);
        log_.Write(
            "Album could not be saved to " + IndexFile().string() + " (" + error + "); the album stays as it was",
            engine::Log::Level::Warning);
        return false;
    }
    // Only once the index no longer names them: a failed write keeps them.
    for (const auto& old : dropped) RemoveFiles(old);
    entries_ = std::move(next);
    log_.Notice("album", "add " + entry.theme);
    return true;
}

// An entry without a picture returns nullptr silently; only a failed load is logged. The function
// is static, so a caller holding just a directory and entries can load pictures without reading
// the index again.
std::shared_ptr<engine::Sprite> PizzaAlbum::LoadFile(const fs::path& dir, const AlbumEntry& e, const std::string& name,
                                                     int size, engine::Log& log) {
    if (name.empty() || dir.empty()) return nullptr;
    std::string error;
    auto sprite = engine::PictureFile::Load(dir / name, size, error);
    if (!sprite)
        log.Write("Album: the picture " + name + " of pizza " + std::to_string(e.id) + " is skipped (" + error + ")");
    return sprite;
}

std::shared_ptr<engine::Sprite> PizzaAlbum::LoadThumbnail(const fs::path& dir, const AlbumEntry& e, engine::Log& log) {
    return LoadFile(dir, e, e.thumbnail, kThumbnailSize, log);
}

std::shared_ptr<engine::Sprite> PizzaAlbum::LoadPicture(const fs::path& dir, const AlbumEntry& e, engine::Log& log) {
    return LoadFile(dir, e, e.picture, kPictureSize, log);
}

}  // namespace game
