#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/render/ImageDecoder.h"

namespace engine {

/// Rasterized art kept on disk between runs, so a start does not draw the
/// same SVG pictures again: one file per picture, named by a hash of the SVG
/// text and the size it was drawn at, its pixels packed with zstd where the
/// build has it (not in the browser). Files are written whole under a
/// temporary name and then renamed, and every file read is checked (magic,
/// size, dimensions, pixel byte count, the packed pixels' checksum) before
/// it is trusted; a file that fails is deleted and made again. The
/// directory is held under a budget: least recently used files go first (a
/// read marks a file used).
class ArtDiskCache {
public:
    static constexpr size_t kDefaultBudget = size_t{64} << 20;

    /// An empty directory means no cache: Load finds nothing, Store keeps nothing.
    explicit ArtDiskCache(std::filesystem::path directory = {}, size_t budgetBytes = kDefaultBudget);

    bool Enabled() const { return !dir_.empty(); }
    const std::filesystem::path& Directory() const { return dir_; }
    void SetBudget(size_t bytes) { budget_ = bytes; }

    /// The picture of `svg` drawn at width x height, if an intact file of it
    /// is there. The stored picture may be a pixel off the asked size (drawing
    /// keeps the art's proportions), as it was when it was made.
    bool Load(std::string_view svg, int width, int height, RgbaImage& out);
    /// Keeps the picture of `svg` drawn at width x height; false when it
    /// could not be written (the run goes on without it).
    bool Store(std::string_view svg, int width, int height, const RgbaImage& image);

    /// The file that holds (or would hold) a picture.
    std::filesystem::path FileFor(std::string_view svg, int width, int height) const;
    /// Bytes of all files in the directory.
    uint64_t DiskBytes() const;

    uint64_t Hits() const { return hits_; }
    uint64_t Misses() const { return misses_; }
    /// Files found damaged and dropped.
    uint64_t Rejected() const { return rejected_; }

    static uint64_t Hash(std::string_view text);

private:
    void Trim(const std::filesystem::path& newest);

    std::filesystem::path dir_;
    size_t budget_;
    // Bytes in the directory as of the last scan plus what was written since:
    // a write lists the directory only when this passes the budget (or on the
    // first write of a run).
    std::optional<uint64_t> knownBytes_;
    bool dirReady_ = false;
    uint64_t hits_ = 0, misses_ = 0, rejected_ = 0;
};

}  // namespace engine
