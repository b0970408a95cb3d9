/*
 * Turns content paths into shared sprites and clips. A path becomes a cache key through Key; on a
 * miss, Resolve and Locate pin it inside the canonical root before its file is read. Failures
 * travel as LoadError, which LoadResourceSprite alone turns into a null result. A sprite carries a
 * function that traces its outline later, while a clip holds just a name, a file path and a
 * length, so SetLanguage can rewrite it in place for whoever shares it.
 */
#include "engine/loading/AssetLoader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/audio/AudioFileInfo.h"
#include "engine/core/Strings.h"
#include "engine/physics/AlphaOutline.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/SvgInfo.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string LowerExtension(const fs::path& p) { return ToLower(p.extension().string()); }

// Binary mode keeps the bytes as stored; text mode on Windows would translate line ends and damage
// a PNG. An empty file gives an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LoadError("cannot read " + Quote(file.string()));
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Outlines are traced from a picture no larger than this on its long side:
// colliders need the shape, not every pixel.
constexpr int kOutlineRasterCap = 512;

Sprite::Outline SvgOutline(const Sprite& s) {
    // The longer side sets the scale and small pictures are not enlarged: 2048 x 1024 gives 0.25
    // and a 512 x 256 raster, 100 x 50 stays as it is. The lower bound of 1 matters for thin
    // pictures: 4096 x 4 scales to a height of 0.5, which the cast cuts to 0.
    float scale = std::min(1.0f, static_cast<float>(kOutlineRasterCap) / std::max(s.width, s.height));
    int w = std::max(1, static_cast<int>(s.width * scale));
    int h = std::max(1, static_cast<int>(s.height * scale));
    RgbaImage image;
    std::string error;
    // An SVG that the rasterizer cannot draw falls back to the sprite's box.
    if (!ImageDecoder::RasterizeSvg(s.svg, w, h, image, error)) return {};
    // The raster's own size goes along with its pixels, since it can be smaller than the sprite's.
    return AlphaOutline::ForSprite(s, image.pixels.data(), image.width, image.height);
}

Sprite::Outline PixelOutline(const Sprite& s) {
    // Four bytes a pixel, so 64 x 32 needs 8192. A buffer of another size gives an empty outline
    // instead of a read past its end. The cast makes the whole product size_t, beyond int's range.
    if (s.pixels.size() != static_cast<size_t>(s.width) * s.height * 4) return {};
    return AlphaOutline::ForSprite(s, s.pixels.data(), s.width, s.height);
}

// A number a float holds: beyond its range the cast is undefined.
bool IsFloat(const Json& v) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // 1e39 is a finite double but lies above float's maximum of about 3.4e38, so it is refused.
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

}  // namespace

AssetLoader::AssetLoader(fs::path contentRoot) : root_(std::move(contentRoot)) {
    std::error_code ec;
    // Locate compares resolved paths with this one, so the root's own symlinks must be resolved
    // too, or files under a linked content directory would seem to lie outside it. The directory
    // need not exist yet. If resolving fails, the path is only tidied as text.
    canonicalRoot_ = fs::weakly_canonical(fs::absolute(root_, ec), ec);
    if (ec) canonicalRoot_ = fs::absolute(root_).lexically_normal();
}

// Spellings of one path share a cache entry: "art/./bowl.svg" and "art//bowl.svg" both give
// "art/bowl.svg". This works on the text alone, so a symlink gets an entry of its own.
std::string AssetLoader::Key(std::string_view contentPath) const {
    return fs::path(contentPath).lexically_normal().generic_string();
}

fs::path AssetLoader::Locate(std::string_view contentPath) const {
    if (contentPath.empty()) throw LoadError("empty asset path");
    // A backslash separates folders on Windows but is an ordinary character elsewhere, so one path
    // would mean two things. A NUL would cut the path short where the system takes a C string.
    if (contentPath.find('\\') != std::string_view::npos || contentPath.find('\0') != std::string_view::npos)
        throw LoadError("asset path " + Quote(contentPath) + " must use '/' between folders");
    fs::path p(contentPath);
    // All three tests are needed: on Windows "C:x" has a root name and "/x" a root directory, yet
    // neither is absolute, and joining either to the root could drop the root.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory())
        throw LoadError("asset path " + Quote(contentPath) + " is absolute; give it relative to the content directory");
    // Canonical form resolves ".." and symlinks, so both are caught by the
    // same containment test.
    std::error_code ec;
    fs::path full = fs::weakly_canonical(canonicalRoot_ / p, ec);
    if (ec) throw LoadError("asset path " + Quote(contentPath) + ": " + ec.message());
    // With the root at /game/content, "../save.txt" resolves to /game/save.txt, whose relative
    // form begins with "..". The test compares a whole path element, so a file called "..notes"
    // passes. An empty result means that no relative path exists.
    fs::path rel = full.lexically_relative(canonicalRoot_);
    if (rel.empty() || *rel.begin() == "..")
        throw LoadError("asset path " + Quote(contentPath) + " leads outside the content directory");
    return full;
}

fs::path AssetLoader::Resolve(std::string_view contentPath) const {
    fs::path full = Locate(contentPath);
    std::error_code ec;
    // A directory is refused as well, and an error during the test counts as no file.
    if (!fs::is_regular_file(full, ec)) throw LoadError("no such file " + Quote(contentPath));
    return full;
}

std::string AssetLoader::DisplayPath(std::string_view contentPath) const {
    // Joined to the root as it was given and not checked: this is text for messages, not a path to
    // open.
    return (root_ / fs::path(contentPath)).generic_string();
}

std::string AssetLoader::ReadText(std::string_view contentPath) const { return ReadFile(Resolve(contentPath)); }

std::shared_ptr<Sprite> AssetLoader::LoadSprite(const std::string& contentPath) {
    std::string key = Key(contentPath);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    fs::path file = Resolve(contentPath);
    std::string ext = LowerExtension(file);
    std::shared_ptr<Sprite> sprite;
    if (ext == ".svg") sprite = LoadSvg(key, file);
    else if (ext == ".png") sprite = LoadPng(key, file);
    else throw LoadError("sprite " + Quote(contentPath) + " is neither .svg nor .png");
    // Stored only after a successful load, so a path that failed is tried again on the next call.
    sprites_[key] = sprite;
    return sprite;
}

std::shared_ptr<Sprite> AssetLoader::LoadSvg(const std::string& key, const fs::path& file) {
    auto sprite = std::make_shared<Sprite>();
    sprite->svg = ReadFile(file);
    SvgInfo info;
    try {
        info = SvgInfo::Parse(sprite->svg);
    } catch (const LoadError& e) {
        // Parse sees only the text, so the file's name is added here.
        throw LoadError(Quote(key) + ": " + e.what());
    }
    sprite->path = key;
    sprite->name = file.stem().string();
    sprite->width = info.width;
    sprite->height = info.height;
    sprite->pivot = info.pivot;
    sprite->pixelsPerUnit = info.pixelsPerUnit;
    sprite->outlineSource = SvgOutline;
    return sprite;
}

std::shared_ptr<Sprite> AssetLoader::LoadPng(const std::string& key, const fs::path& file) {
    RgbaImage image;
    std::string error;
    if (!ImageDecoder::Decode(ReadFile(file), image, error))
        throw LoadError(Quote(key) + " is not a readable PNG: " + error);
    auto sprite = std::make_shared<Sprite>();
    sprite->path = key;
    sprite->name = file.stem().string();
    sprite->width = image.width;
    sprite->height = image.height;
    sprite->pixels = std::move(image.pixels);
    sprite->outlineSource = PixelOutline;
    // A PNG carries no attributes of ours; pivot and scale come from an
    // optional "<file>.json" beside it: {"pivot": [x, y], "pixelsPerUnit": n}.
    std::error_code ec;
    fs::path sidecar = file;
    // Appends to the file name itself: "bowl.png" becomes "bowl.png.json", not "bowl.json".
    sidecar += ".json";
    if (fs::is_regular_file(sidecar, ec)) {
        std::string label = DisplayPath(key + ".json");
        Json j = JsonFile::Read(sidecar, label);
        if (!j.is_object()) throw LoadError(label + ": expected an object");
        for (auto& [k, v] : j.items()) {
            if (k == "pivot") {
                if (!v.is_array() || v.size() != 2 || !IsFloat(v[0]) || !IsFloat(v[1]))
                    throw LoadError(label + ": \"pivot\" must be [x, y]");
                sprite->pivot = {v[0].get<float>(), v[1].get<float>()};
            } else if (k == "pixelsPerUnit") {
                // The sign is tested after the cast, so a tiny value such as 1e-60, which becomes
                // 0 as a float, is refused along with 0.
                if (!IsFloat(v) || v.get<float>() <= 0)
                    throw LoadError(label + ": \"pixelsPerUnit\" must be a positive number");
                sprite->pixelsPerUnit = v.get<float>();
            } else {
                throw LoadError(label + ": unknown key " + Quote(k) + " (known: pivot, pixelsPerUnit)");
            }
        }
    }
    return sprite;
}

std::shared_ptr<Sprite> AssetLoader::LoadResourceSprite(const std::string& resourcePath, std::string* error) {
    try {
        // The order decides: an .svg, cached or on disk, wins over a .png of the same name.
        for (const char* ext : {".svg", ".png"}) {
            std::string path = "resources/" + resourcePath + ext;
            if (auto it = sprites_.find(Key(path)); it != sprites_.end()) return it->second;
            std::error_code ec;
            // Locate and not Resolve, which would throw for a missing .svg before the .png had its
            // turn.
            if (fs::is_regular_file(Locate(path), ec)) return LoadSprite(path);
        }
        throw LoadError("no sprite resource " + Quote(resourcePath) + " (looked for resources/" + resourcePath +
                        ".svg and .png)");
    } catch (const LoadError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
}

fs::path AssetLoader::ClipFile(const std::string& contentPath) const {
    // The named file must exist even when a translated one does. With language "de",
    // "audio/voice/name.ogg" is then looked for as "audio/voice/de/name.ogg", and Locate holds
    // that path to the content directory too.
    fs::path file = Resolve(contentPath);
    if (language_.empty()) return file;
    fs::path named(contentPath);
    std::string local = (named.parent_path() / language_ / named.filename()).generic_string();
    std::error_code ec;
    fs::path full = Locate(local);
    return fs::is_regular_file(full, ec) ? full : file;
}

void AssetLoader::ReadClip(const std::string& key, const fs::path& file, AudioClip& clip) const {
    AudioFileInfo info;
    try {
        info = AudioFileInfo::Read(file);
    } catch (const LoadError& e) {
        throw LoadError(Quote(key) + ": " + e.what());
    }
    // Both fields are written after the read succeeded, so a throw leaves the clip as it was;
    // SetLanguage relies on this.
    clip.path = file.string();
    clip.length = info.length;
}

std::shared_ptr<AudioClip> AssetLoader::LoadClip(const std::string& contentPath) {
    std::string key = Key(contentPath);
    if (auto it = clips_.find(key); it != clips_.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    // Named by the path content gives, so traces read alike in every language.
    clip->name = fs::path(key).stem().string();
    ReadClip(key, ClipFile(contentPath), *clip);
    clips_[key] = clip;
    return clip;
}

void AssetLoader::SetLanguage(const std::string& language) {
    // A name that could climb out of its folder never reaches a path.
    bool plain = !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    });
    // A name with other characters, such as "../x", counts as no language.
    std::string next = plain ? language : "";
    if (next == language_) return;
    // Set before the loop, because ClipFile reads it. The keys serve as content paths again.
    language_ = next;
    for (auto& [key, clip] : clips_) {
        try {
            ReadClip(key, ClipFile(key), *clip);
        } catch (const LoadError&) {
            // The file was there when the clip first loaded; keep what it had.
        }
    }
}

// Sprites and clips still held elsewhere live on, but SetLanguage walks only clips_, so clips
// handed out before this call keep their language.
void AssetLoader::ClearCache() {
    sprites_.clear();
    clips_.clear();
}

}  // namespace engine
