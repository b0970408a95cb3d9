#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/ImageDecoder.h"

namespace engine {
namespace {

bool TakeSurface(SDL_Surface* surface, RgbaImage& out, std::string& error) {
    if (!surface) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        error = SDL_GetError();
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.pixels[static_cast<size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace

bool ImageDecoder::Decode(std::string_view bytes, RgbaImage& out, std::string& error) {
    // Only PNG: SDL_image sniffs the bytes for every format it knows, so an
    // SVG or a TGA named .png would reach those readers (and their leaks).
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!bytes.starts_with(kSignature)) {
        error = "not a PNG file";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    return TakeSurface(IMG_Load_RW(rw, /*freesrc=*/1), out, error);
}

bool ImageDecoder::RasterizeSvg(std::string_view svg, int width, int height, RgbaImage& out, std::string& error) {
    // SDL_image's SVG parser reads up to a NUL and loses memory on what it
    // leaves after one; a text document never holds a NUL anyway.
    if (svg.find('\0') != std::string_view::npos) {
        error = "the SVG document holds a NUL byte";
        return false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    return TakeSurface(s, out, error);
}

}  // namespace engine
