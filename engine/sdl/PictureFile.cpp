#include "engine/sdl/PictureFile.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

std::string ErrnoText(int e) { return std::strerror(e); }

// An SDL stream that appends to a string, so the encoder writes to memory
// and the file is written by us, flushed and renamed.
struct Sink {
    std::string* bytes;
    size_t at = 0;
};
Sink* SinkOf(SDL_RWops* rw) { return static_cast<Sink*>(rw->hidden.unknown.data1); }

Sint64 SinkSize(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw)->bytes->size()); }
Sint64 SinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Sink* s = SinkOf(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->at)
                                                : static_cast<Sint64>(s->bytes->size());
    const Sint64 to = base + offset;
    if (to < 0) return -1;
    s->at = static_cast<size_t>(to);
    return to;
}
size_t SinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t SinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Sink* s = SinkOf(rw);
    const size_t n = size * count;
    if (s->bytes->size() < s->at + n) s->bytes->resize(s->at + n);
    std::memcpy(s->bytes->data() + s->at, data, n);
    s->at += n;
    return count;
}
int SinkClose(SDL_RWops* rw) {
    delete SinkOf(rw);
    SDL_FreeRW(rw);
    return 0;
}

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

// Makes the new name durable; without it a power cut can bring back the old
// state. Some file systems refuse fsync on a directory, which is harmless.
void SyncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes and flushes the temporary file; on failure nothing is left of it.
bool WriteTemp(const std::filesystem::path& temp, const std::string& bytes, int& err) {
    // O_EXCL: a stale file (or a link planted) under the temporary name is
    // never written through; it is removed and made anew.
    std::error_code ec;
    std::filesystem::remove(temp, ec);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        err = errno;
        return false;
    }
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    err = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

}  // namespace

bool PictureFile::EncodePng(const RgbaImage& image, std::string& png, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
        error = "no picture to encode";
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* rw = SDL_AllocRW();
    if (!surface || !rw) {
        error = std::string("Could not encode the picture: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        if (rw) SDL_FreeRW(rw);
        return false;
    }
    png.clear();
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = SinkSize;
    rw->seek = SinkSeek;
    rw->read = SinkRead;
    rw->write = SinkWrite;
    rw->close = SinkClose;
    rw->hidden.unknown.data1 = new Sink{&png};
    const bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) error = std::string("Could not encode the picture: ") + IMG_GetError();
    return ok && !png.empty();
}

std::filesystem::path PictureFile::TempOf(const std::filesystem::path& file) {
    return file.parent_path() / ("." + file.filename().string() + ".tmp");
}

bool PictureFile::Replace(const std::filesystem::path& file, const std::string& bytes, std::string& error) {
    const std::filesystem::path temp = TempOf(file);
    int err = 0;
    if (!WriteTemp(temp, bytes, err)) {
        error = "Could not write " + file.string() + ": " + ErrnoText(err);
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = "Could not write " + file.string() + ": " + ErrnoText(errno);
        std::error_code ec;
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

bool PictureFile::Create(const std::filesystem::path& file, const std::string& bytes, std::string& error,
                         int* errorCode) {
    const std::filesystem::path temp = TempOf(file);
    int err = 0;
    if (!WriteTemp(temp, bytes, err)) {
        error = "Could not write " + file.string() + ": " + ErrnoText(err);
        if (errorCode) *errorCode = err;
        return false;
    }
    // A hard link takes the name only if it is free, which a rename would not
    // ask; the temporary name then goes.
    bool linked = ::link(temp.c_str(), file.c_str()) == 0;
    err = linked ? 0 : errno;
    std::error_code ec;
    if (!linked && (err == EPERM || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS)) {
        // A file system without links (a FAT card): a look, then a rename.
        if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
            err = EEXIST;
        } else {
            linked = ::rename(temp.c_str(), file.c_str()) == 0;
            err = linked ? 0 : errno;
        }
    }
    std::filesystem::remove(temp, ec);
    if (!linked) {
        error = "Could not write " + file.string() + ": " + ErrnoText(err);
        if (errorCode) *errorCode = err;
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

}  // namespace engine
