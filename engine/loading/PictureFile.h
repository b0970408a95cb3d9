#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

/// Pictures the game itself wrote outside the content (the album's pizzas),
/// read back as sprites. They live in the user's data directory, where
/// anything may have happened to them, so only PNG is read, and a file that
/// is too large or whose picture is larger than asked is refused before any
/// pixel is decoded.
namespace PictureFile {

/// No picture the game writes comes near this.
constexpr size_t kMaxFileBytes = size_t{8} << 20;

/// The PNG at `file` as a sprite (pivot in the middle, 100 pixels a unit),
/// or nullptr with the reason in `error`: not there, not a PNG, larger than
/// kMaxFileBytes, wider or taller than `maxSide` pixels, or damaged.
std::shared_ptr<Sprite> Load(const std::filesystem::path& file, int maxSide, std::string& error);

}  // namespace PictureFile

}  // namespace engine
