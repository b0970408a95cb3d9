#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "game/album/AlbumEntry.h"

namespace engine {
class GameObject;
class Log;
class PictureTaker;
class World;
}  // namespace engine

namespace game {

/// The album's store: every finished pizza, newest first, in `album/` under
/// the data directory. Its index (index.json) is rewritten whole like the
/// preferences (temporary file, fsync, rename); each pizza may have a large
/// picture and a thumbnail beside it. An index that does not parse is set
/// aside and the album starts empty; an entry whose pictures are gone is
/// skipped; a write that fails (a full disk) leaves the album as it was.
class PizzaAlbum {
public:
    static constexpr size_t kMaxPizzas = 60;
    static constexpr int kPictureSize = 512;
    static constexpr int kThumbnailSize = 128;
    /// Sixty entries take a few kilobytes: a larger file is no index of ours.
    static constexpr size_t kMaxIndexBytes = size_t{1} << 20;
    static constexpr size_t kKeptAside = 5;
    static constexpr const char* kIndexName = "index.json";

    /// Loads the album in `dir`; an empty path keeps nothing.
    PizzaAlbum(std::filesystem::path dir, engine::Log& log);
    /// The album under the world's data directory.
    static PizzaAlbum Of(engine::World& world);

    /// Newest first.
    const std::vector<AlbumEntry>& Entries() const { return entries_; }
    const std::filesystem::path& Dir() const { return dir_; }
    std::filesystem::path IndexFile() const { return dir_.empty() ? dir_ : dir_ / kIndexName; }

    /// Keeps a finished pizza: with a taker, its pictures of `pizza` first
    /// (large and thumbnail), then the index. Takes the entry's id and file
    /// names; the oldest beyond kMaxPizzas go with their files. False, logged,
    /// when nothing was kept (the album is then as it was).
    bool Add(AlbumEntry entry, engine::PictureTaker* taker, const engine::GameObject* pizza);

    /// The entry's pictures as sprites; nullptr when it has none or the file
    /// is missing or damaged (logged).
    std::shared_ptr<engine::Sprite> LoadThumbnail(const AlbumEntry& entry) const {
        return LoadThumbnail(dir_, entry, log_);
    }
    std::shared_ptr<engine::Sprite> LoadPicture(const AlbumEntry& entry) const {
        return LoadPicture(dir_, entry, log_);
    }
    /// The same for an album in `dir` whose index was read before.
    static std::shared_ptr<engine::Sprite> LoadThumbnail(const std::filesystem::path& dir, const AlbumEntry& entry,
                                                         engine::Log& log);
    static std::shared_ptr<engine::Sprite> LoadPicture(const std::filesystem::path& dir, const AlbumEntry& entry,
                                                       engine::Log& log);

    /// A plain file name of ours ("pizza-12.png", "pizza-12-small.png"):
    /// an index names nothing else, so a damaged one cannot reach other files.
    static bool IsPictureName(const std::string& name);

private:
    void Load();
    void SetAside(const std::string& reason);
    bool WriteIndex(const std::vector<AlbumEntry>& entries, std::string& error) const;
    int NextId() const;
    static std::shared_ptr<engine::Sprite> LoadFile(const std::filesystem::path& dir, const AlbumEntry& entry,
                                                    const std::string& name, int size, engine::Log& log);
    void RemoveFiles(const AlbumEntry& entry) const;

    std::filesystem::path dir_;
    engine::Log& log_;
    std::vector<AlbumEntry> entries_;
    bool canWrite_ = true;  // false while a damaged index could not be moved out of the way
};

}  // namespace game
