/*
 * Writes files so that their final name only ever gets complete content: the data goes to a
 * temporary file beside the target, is synced, and then takes the name in one step. Write replaces
 * what is there, while WriteNew refuses if the name is taken. Numbered ".damaged-N" copies are
 * named and pruned here too, the directory listing being the only record of them. Reading is
 * capped by a limit.
 */
#include "engine/services/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace engine::AtomicFile {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

// One write may take only part of the data, so it goes on from where the last stopped; a call
// interrupted by a signal is repeated. On failure errno is left for the caller.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; without it a power cut can bring back the
// old file. Some file systems refuse fsync on a directory, which is harmless.
void SyncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which stands for the current directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Collects the N of each "<name>.damaged-N" beside the file, in directory order. A directory that
// cannot be listed gives none.
std::vector<int> AsideNumbers(const std::filesystem::path& file) {
    std::vector<int> numbers;
    std::error_code ec;
    const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    const std::string prefix = file.filename().string() + ".damaged-";
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        int n = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        auto [p, err] = std::from_chars(first, last, n);
        // The whole rest of the name must be one positive number that fits an int: "damaged-12"
        // counts, "damaged-12.txt" and "damaged-0" do not.
        if (err == std::errc() && p == last && first != last && n > 0) numbers.push_back(n);
    }
    return numbers;
}

}  // namespace

// One past the highest number, leaving gaps unfilled, so a higher number is a later copy: with 2
// and 7 there, the next is 8. The path is empty when the numbers run out.
std::filesystem::path NextAside(const std::filesystem::path& file) {
    int newest = 0;
    for (int n : AsideNumbers(file)) newest = std::max(newest, n);
    if (newest >= std::numeric_limits<int>::max() - 1) return {};
    std::filesystem::path aside = file;
    aside += ".damaged-" + std::to_string(newest + 1);
    return aside;
}

void PruneAside(const std::filesystem::path& file, size_t kept) {
    // The newest few copies are enough to mend a file by hand; older ones would pile up.
    std::vector<int> numbers = AsideNumbers(file);
    // Highest first, so the first `kept` entries are the newest: 9, 7, 4, 2 with three kept
    // removes only 2.
    std::sort(numbers.begin(), numbers.end(), std::greater<int>());
    std::error_code ec;
    for (size_t i = kept; i < numbers.size(); ++i) {
        std::filesystem::path old = file;
        old += ".damaged-" + std::to_string(numbers[i]);
        std::filesystem::remove(old, ec);
    }
}

// Appending to the full path keeps the temporary in the target's directory, and so on its file
// system, which rename needs.
std::filesystem::path TempOf(const std::filesystem::path& file) {
    if (file.empty()) return {};
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

bool Write(const std::filesystem::path& file, const std::string& data, std::string& error,
           const BeforeReplace& beforeReplace) {
    std::error_code ec;
    const std::filesystem::path dir = file.parent_path();
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    const std::filesystem::path temp = TempOf(file);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrnoText();
        return false;
    }
    // Synced before the rename; otherwise a power cut could leave the final name on a file whose
    // data never reached the disk.
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    if (!ok) error = ErrnoText();
    // A failed close counts as a failed write, but an earlier error keeps its message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = ErrnoText();
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The callback sees the finished temporary while the old file is still in place; returning
    // false leaves that old file untouched.
    if (beforeReplace && !beforeReplace(temp)) return false;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = ErrnoText();
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncDirectory(dir);
    return true;
}

bool WriteNew(const std::filesystem::path& file, const std::string& data, std::string& error, int* errorCode) {
    int err = 0;
    auto fail = [&](int e) {
        error = std::strerror(e);
        if (errorCode) *errorCode = e;
        return false;
    };
    std::error_code ec;
    const std::filesystem::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
    // O_EXCL: a stale file (or a link planted) under the temporary name is
    // never written through; it goes and is made anew.
    std::filesystem::remove(temp, ec);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return fail(errno);
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    // Kept now, because the close below may change errno.
    err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return fail(err);
    }
    // Unlike rename, link fails with EEXIST when the name is taken, so check and creation are one
    // step.
    bool linked = ::link(temp.c_str(), file.c_str()) == 0;
    err = linked ? 0 : errno;
    if (!linked && (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS)) {
        // A file system without links (a FAT card): a look, then a rename.
        if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
            err = EEXIST;
        } else {
            linked = ::rename(temp.c_str(), file.c_str()) == 0;
            err = linked ? 0 : errno;
        }
    }
    // After a link this drops only the second name and the data stays under `file`; after a rename
    // nothing is left here to remove.
    std::filesystem::remove(temp, ec);
    if (!linked) return fail(err);
    SyncDirectory(file.parent_path());
    return true;
}

bool ReadAtMost(const std::filesystem::path& file, size_t limit, std::string& out) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char buffer[16384];
    // Runs on at exactly `limit` bytes, so a longer file ends with more than `limit` in `out`,
    // which is how a caller can tell. With a limit of 100, a 50000-byte file may stop at 16384 and
    // still return true.
    while (out.size() <= limit) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int saved = errno;
            ::close(fd);
            // Restored so the caller sees why the read failed, not what the close did.
            errno = saved;
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace engine::AtomicFile
