/*
 * Encodes a picture to PNG in memory by giving SDL_image a stream whose callbacks write into the
 * caller's string. Encode checks the picture, wraps its pixels in a surface without copying them,
 * and connects the stream before saving. The callbacks share one Sink, which holds the target
 * string and the write position.
 */
#include "engine/sdl/PngEncoder.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

// An SDL stream that writes into a string.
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
    // Grows only when the write passes the end, so writing after a seek back overwrites bytes in
    // place.
    if (s->bytes->size() < s->at + n) s->bytes->resize(s->at + n);
    std::memcpy(s->bytes->data() + s->at, data, n);
    s->at += n;
    return count;
}
// Frees the Sink and the stream together, so neither may be used after closing.
int SinkClose(SDL_RWops* rw) {
    delete SinkOf(rw);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool PngEncoder::Encode(const RgbaImage& image, std::string& png, std::string& error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<size_t>(image.width) * image.height * 4) {
        error = "no picture to encode";
        return false;
    }
    // The surface borrows the pixels, so they must outlive it; freeing it leaves them alone.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* rw = SDL_AllocRW();
    if (!surface || !rw) {
        error = std::string("Could not encode the picture: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        // No Sink exists yet, so freeing the bare stream is enough.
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
    // The 1 makes the save close the stream through SinkClose, on failure too, so only the surface
    // is left to free.
    const bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) error = std::string("Could not encode the picture: ") + IMG_GetError();
    return ok && !png.empty();
}

}  // namespace engine
