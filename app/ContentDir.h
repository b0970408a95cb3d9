#pragma once

#include <filesystem>

namespace app {

/// Where the game's content is when --content does not say: beside the
/// program as installed (share/pizza/content from its bin directory, so a
/// moved prefix keeps working), or the source tree's content/ for a program
/// that runs from the build tree.
std::filesystem::path DefaultContentDir();

/// The rule itself, for a program at `program` (empty when unknown).
std::filesystem::path ContentDirFor(const std::filesystem::path& program);

}  // namespace app
