#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Sprites and sound clips from the content directory, each loaded once and
/// shared by path. Every path is relative to the content directory and must
/// stay inside it (no "..", absolute paths or symlinks that lead out): scene
/// files are outside input and must never make the game read elsewhere.
///
/// Loading is cheap on purpose: an SVG's size and pivot come from its root
/// element and its outline is traced only when something first asks for it.
class AssetLoader {
public:
    explicit AssetLoader(std::filesystem::path contentRoot);

    /// The content directory as given (used in messages).
    const std::filesystem::path& Root() const { return root_; }
    /// The file a content path names; throws LoadError when the path leaves
    /// the content directory or names no file.
    std::filesystem::path Resolve(std::string_view contentPath) const;
    /// "content/scenes/Candy.json" for "scenes/Candy.json": how messages name a file.
    std::string DisplayPath(std::string_view contentPath) const;
    std::string ReadText(std::string_view contentPath) const;

    /// "art/bowl.svg" or "art/bowl.png"; throws LoadError with the reason.
    std::shared_ptr<Sprite> LoadSprite(const std::string& contentPath);
    /// A sprite under resources/ by path without extension
    /// ("Cooking/Pizza/DownKnife" -> resources/Cooking/Pizza/DownKnife.svg or .png).
    /// Called by game code at run time, so it reports instead of throwing:
    /// nullptr, with the reason in `error` when given.
    std::shared_ptr<Sprite> LoadResourceSprite(const std::string& resourcePath, std::string* error = nullptr);
    /// "audio/sfx/confetti.wav" or ".ogg"; the length comes from the file's header.
    std::shared_ptr<AudioClip> LoadClip(const std::string& contentPath);

    /// Clips spoken in a language: with `language` set, "audio/voice/name.ogg"
    /// plays "audio/voice/LANGUAGE/name.ogg" where that file exists (the
    /// clip's name stays "name"). Clips loaded before are switched in place,
    /// so whatever holds one plays the new language from then on. An empty
    /// language plays the files as named.
    void SetLanguage(const std::string& language);
    const std::string& Language() const { return language_; }

    void ClearCache();
    size_t CachedSpriteCount() const { return sprites_.size(); }

private:
    std::string Key(std::string_view contentPath) const;
    /// Resolve() without the existence test.
    std::filesystem::path Locate(std::string_view contentPath) const;
    std::shared_ptr<Sprite> LoadSvg(const std::string& key, const std::filesystem::path& file);
    std::shared_ptr<Sprite> LoadPng(const std::string& key, const std::filesystem::path& file);
    /// The file a clip plays in the chosen language (the named one when it has none).
    std::filesystem::path ClipFile(const std::string& contentPath) const;
    void ReadClip(const std::string& key, const std::filesystem::path& file, AudioClip& clip) const;

    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
    std::string language_;
};

}  // namespace engine
