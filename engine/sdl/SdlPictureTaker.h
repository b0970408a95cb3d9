#pragma once

#include <memory>

#include "engine/render/PictureTaker.h"

namespace engine {

class SdlRenderer;

/// Takes pictures with the window's renderer (SdlRenderer::DrawPicture), so
/// a picture shows what the screen shows, and keeps them as PNG files
/// (PictureFile). The renderer belongs to the window: once it is gone,
/// pictures fail with a reason instead of reaching it.
class SdlPictureTaker final : public PictureTaker {
public:
    /// Sizes asked for are kept to this range: smaller shows nothing, larger
    /// costs a frame's time and memory for no use.
    static constexpr int kSmallest = 16;
    static constexpr int kLargest = 1024;

    explicit SdlPictureTaker(std::weak_ptr<SdlRenderer> renderer);

    bool TakePicture(const GameObject& root, int size, const std::filesystem::path& path, std::string& error) override;

private:
    std::weak_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
