/*
 * Turns text labels into textures and copies them to the renderer, rasterizing again only when
 * something that shapes the picture changes. Draw picks a font file through FontFile, which falls
 * back to DefaultFont, then opens it at a pixel size through Font; both lookups are remembered,
 * failures included. Label textures are held per text object and stamped with the frame counter,
 * so EndFrame has to follow the draws of each frame for unused ones to age. The renderer must
 * outlive the drawer, which destroys its textures with it.
 */
#include "engine/sdl/TextDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>

#include "engine/loading/AssetLoader.h"
#include "engine/scene/Registry.h"
#include "engine/sdl/CachedTextures.h"
#include "engine/sdl/ScreenQuad.h"
#include "engine/ui/Text.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr uint64_t kKeepFrames = 120;
// Caps the rasterized size: past it, a growing scale no longer enlarges the text.
constexpr int kMaxFontPixels = 512;

bool IsFontFile(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF";
}

// The first font file in `dir` whose name starts with `prefix` ("" for any), in name order.
fs::path FirstFont(const fs::path& dir, const std::string& prefix, bool recursive) {
    // With an error code, a missing or unreadable directory ends the scan instead of throwing, and
    // the result is then empty.
    std::error_code ec;
    std::vector<fs::path> found;
    auto consider = [&](const fs::directory_entry& e) {
        if (e.is_regular_file(ec) && IsFontFile(e.path()) && e.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(e.path());
    };
    if (recursive) {
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    } else {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    }
    // Directory iteration has no defined order; sorting makes the choice repeatable.
    std::sort(found.begin(), found.end());
    return found.empty() ? fs::path{} : found.front();
}

}  // namespace

TextDrawer::TextDrawer(SDL_Renderer* renderer, fs::path contentRoot)
    : renderer_(renderer), contentRoot_(std::move(contentRoot)) {
    started_ = TTF_Init() == 0;
    if (!started_) SDL_Log("No text: %s", TTF_GetError());
}

TextDrawer::~TextDrawer() {
    DestroyCachedTextures(labels_);
    // Null entries are fonts that failed to open. The rest must be closed before TTF_Quit.
    for (auto& [key, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (started_) TTF_Quit();
}

fs::path TextDrawer::DefaultFont() {
    // The flag, not the path, marks the search as done, so finding nothing is remembered too.
    if (defaultLooked_) return defaultFont_;
    defaultLooked_ = true;
    const fs::path fonts = contentRoot_ / "fonts";
    for (const char* prefix : {"ComicNeue-Regular", "ComicNeue", ""}) {
        // With an empty root, "fonts" would be searched for relative to the working directory.
        if (contentRoot_.empty()) break;
        defaultFont_ = FirstFont(fonts, prefix, false);
        if (!defaultFont_.empty()) return defaultFont_;
    }
    std::error_code ec;
    if (fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", ec))
        defaultFont_ = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    else defaultFont_ = FirstFont("/usr/share/fonts", "", true);
    return defaultFont_;
}

fs::path TextDrawer::FontFile(const std::string& contentPath) {
    if (contentPath.empty() || contentRoot_.empty()) return DefaultFont();
    auto it = resolved_.find(contentPath);
    if (it != resolved_.end()) return it->second;
    fs::path file;
    try {
        // Content is outside input: a font path must not lead out of the content directory.
        file = AssetLoader(contentRoot_).Resolve(contentPath);
    } catch (const LoadError& e) {
        SDL_Log("Font %s: %s; using the game's font", contentPath.c_str(), e.what());
    }
    if (file.empty()) file = DefaultFont();
    // A fallback is stored as well, so a bad path is resolved and logged once.
    resolved_[contentPath] = file;
    return file;
}

TTF_Font* TextDrawer::Font(const fs::path& file, int pixels) {
    const auto key = std::make_pair(file.string(), pixels);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixels);
    if (!f) SDL_Log("Could not open font %s: %s", file.c_str(), TTF_GetError());
    // A null result is kept too, so a broken file is not reopened for every label.
    fonts_[key] = f;
    return f;
}

void TextDrawer::Draw(const Text& text, Rect rect, Color color, float scale) {
    if (!started_ || text.text.empty() || color.a <= 0 || rect.w < 1 || rect.h < 1) return;
    const fs::path file = FontFile(text.font);
    if (file.empty()) return;
    const int pixels =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)), 1, kMaxFontPixels);
    const int wrap = std::max(1, static_cast<int>(std::floor(rect.w)));
    // For example, alignment 5 gives column 2 and row 1: right, middle.
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower

    // The key holds what shapes the pixels. Column is in it because wrapped lines are aligned
    // inside the texture; row and colour are applied when copying, so changing them renders
    // nothing.
    std::string key = text.text;
    key += '\0';
    key += file.string();
    key += '\0';
    key += std::to_string(pixels) + ',' + std::to_string(wrap) + ',' + std::to_string(column);
    const ObjectId id = text.Id();
    // Index and generation together keep an object that reuses an index apart from the earlier
    // one.
    Label& label = labels_[(static_cast<uint64_t>(id.index) << 32) | id.generation];
    label.lastFrame = frame_;
    if (label.key != key) {
        if (label.texture) SDL_DestroyTexture(label.texture);
        // The key is stored before rendering, so a failed label stays without a texture and is not
        // retried until its key changes.
        label = {key, nullptr, 0, 0, frame_};
        TTF_Font* font = Font(file, pixels);
        if (!font) return;
        static constexpr std::array<int, 3> kWrapAlign{TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                                       TTF_WRAPPED_ALIGN_RIGHT};
        // The font is shared between labels, so its alignment is set before each render.
        TTF_SetFontWrappedAlign(font, kWrapAlign[column]);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
        if (!s) return;
        label.texture = SDL_CreateTextureFromSurface(renderer_, s);
        label.width = s->w;
        label.height = s->h;
        SDL_FreeSurface(s);
        if (label.texture) SDL_SetTextureBlendMode(label.texture, SDL_BLENDMODE_BLEND);
        ++renders_;
    }
    if (!label.texture) return;
    const float w = static_cast<float>(label.width), h = static_cast<float>(label.height);
    // With a 200-wide rect and an 80-wide label, columns 0, 1 and 2 shift it by 0, 60 and 120. A
    // label taller than the rect gets a negative shift in the lower rows and overflows upwards.
    const float x = rect.x + (rect.w - w) * 0.5f * static_cast<float>(column);
    const float y = rect.y + (rect.h - h) * 0.5f * static_cast<float>(row);
    const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), label.width, label.height};
    SDL_SetTextureColorMod(label.texture, ToByte(color.r), ToByte(color.g), ToByte(color.b));
    SDL_SetTextureAlphaMod(label.texture, ToByte(color.a));
    SDL_RenderCopy(renderer_, label.texture, nullptr, &dst);
}

void TextDrawer::EndFrame() {
    DropUndrawnTextures(labels_, frame_, kKeepFrames);
    ++frame_;
}

}  // namespace engine
