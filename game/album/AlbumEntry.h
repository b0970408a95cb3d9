#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// One finished pizza of the album, as its index keeps it.
struct AlbumEntry {
    /// Numbers its picture files; unique within the album directory.
    int id = 0;
    /// The theme it was made in ("Halloween", "Candy", "UniCorn", "Italian",
    /// "Station" for the cutting station's pizza).
    std::string theme;
    /// The dough's shape id (0 circle, 1 square, 2 heart, 3 star).
    int shape = 0;
    /// The toppings put on it, by picture name, each once.
    std::vector<std::string> toppings;
    /// When it was finished: seconds since 1970, UTC.
    int64_t date = 0;
    /// File names in the album directory; empty where no picture was drawn
    /// (headless runs keep only the entry).
    std::string picture;
    std::string thumbnail;
};

}  // namespace game
