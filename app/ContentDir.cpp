#include "app/ContentDir.h"

#include <system_error>

namespace fs = std::filesystem;

namespace app {
namespace {

bool Inside(const fs::path& file, const fs::path& dir) {
    const fs::path rel = file.lexically_normal().lexically_relative(dir.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

fs::path ContentDirFor(const fs::path& program) {
    // A program in the build tree plays the sources' content, edits included;
    // any other copy is an installed one and never reaches back into a build
    // tree that may have moved or gone.
    if (program.empty() || Inside(program, PIZZA_BUILD_DIR)) return fs::path(PIZZA_CONTENT_DIR);
    return (program.parent_path() / PIZZA_CONTENT_FROM_BIN).lexically_normal();
}

fs::path DefaultContentDir() {
    std::error_code ec;
    // The program's own file, links resolved (Linux); the browser has none.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ContentDirFor(ec ? fs::path() : self);
}

}  // namespace app
