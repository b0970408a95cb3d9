#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace engine {

/// Files the game keeps (preferences, the album's index) are replaced whole:
/// the new text goes to `<file>.tmp`, is flushed to the disk, then renamed
/// over the old file, so a crash or a full disk at any moment leaves either
/// the old file or the new one, never a mix.
namespace AtomicFile {

/// The temporary file a write of `file` goes through.
std::filesystem::path TempOf(const std::filesystem::path& file);

/// Runs once the temporary file is written and synced, just before it
/// replaces the real one; returning false abandons the write there, as a
/// crash at that moment would (tests use it).
using BeforeReplace = std::function<bool(const std::filesystem::path& temp)>;

/// Writes `data` to `file` as described above, making its directory if
/// needed. False with the reason in `error` (the old file is untouched and
/// no temporary file is left, unless `beforeReplace` stopped the write).
bool Write(const std::filesystem::path& file, const std::string& data, std::string& error,
           const BeforeReplace& beforeReplace = {});

/// Writes `data` to `file` only if nothing has that name yet, even when
/// another program takes it at the same moment: through a hidden temporary
/// file beside it, flushed, then linked to the name (a rename would replace
/// what is there). False with the reason, and EEXIST in `errorCode` when the
/// name is taken; nothing is left behind. The folder must exist.
bool WriteNew(const std::filesystem::path& file, const std::string& data, std::string& error, int* errorCode = nullptr);

/// Reads at most `limit` + 1 bytes into `out` (enough to tell a file that is
/// too large); false when the file cannot be opened or read (errno says why).
bool ReadAtMost(const std::filesystem::path& file, size_t limit, std::string& out);

/// Where a damaged `file` is set aside: `<file>.damaged-N`, N one more than
/// the newest copy there (so the highest number is the newest); empty when
/// the numbers have run out.
std::filesystem::path NextAside(const std::filesystem::path& file);
/// Removes all but the newest `kept` set-aside copies of `file`.
void PruneAside(const std::filesystem::path& file, size_t kept);

}  // namespace AtomicFile

}  // namespace engine
