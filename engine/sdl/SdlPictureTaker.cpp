#include "engine/sdl/SdlPictureTaker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/sdl/PictureFile.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

SdlPictureTaker::SdlPictureTaker(std::weak_ptr<SdlRenderer> renderer) : renderer_(std::move(renderer)) {}

bool SdlPictureTaker::TakePicture(const GameObject& root, int size, const std::filesystem::path& path,
                                  std::string& error) {
    const std::shared_ptr<SdlRenderer> renderer = renderer_.lock();
    if (!renderer) {
        error = "the window is closed";
        return false;
    }
    if (path.empty() || !path.has_filename()) {
        error = "no file named for the picture";
        return false;
    }
    RgbaImage image;
    if (!renderer->DrawPicture(root, std::clamp(size, kSmallest, kLargest), image, error)) return false;
    std::string png;
    return PictureFile::EncodePng(image, png, error) && PictureFile::Replace(path, png, error);
}

}  // namespace engine
