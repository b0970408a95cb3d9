/*
 * Reads one PNG from disk into a new, uncached sprite. The checks run from cheap to costly:
 * existence, byte count, signature, the size in the header, and only then decoding. The first one
 * that fails puts its reason in error and returns null.
 */
#include "engine/loading/PictureFile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "engine/render/ImageDecoder.h"
#include "engine/services/AtomicFile.h"

namespace engine::PictureFile {
namespace {

// The bytes 00 00 02 00 give 512. Going through unsigned char keeps values from 0x80 up from
// turning negative and filling the upper bits. The caller makes sure that four bytes follow.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

}  // namespace

std::shared_ptr<Sprite> Load(const std::filesystem::path& file, int maxSide, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "it is missing";
        return nullptr;
    }
    std::string bytes;
    if (!AtomicFile::ReadAtMost(file, kMaxFileBytes, bytes)) {
        error = std::string("it cannot be read (") + std::strerror(errno) + ")";
        return nullptr;
    }
    if (bytes.size() > kMaxFileBytes) {
        error = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return nullptr;
    }
    // The signature, then the IHDR chunk with the size: checked before the
    // decoder allocates anything for it.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // 24 bytes cover the signature (8), the chunk's length (4) and type (4), and width and height
    // (4 each), so the reads at 16 and 20 stay inside the buffer.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        error = "it is not a PNG picture";
        return nullptr;
    }
    const uint32_t width = BigEndian32(bytes, 16), height = BigEndian32(bytes, 20);
    if (width == 0 || height == 0 || width > static_cast<uint32_t>(maxSide) ||
        height > static_cast<uint32_t>(maxSide)) {
        error = "its picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels (at most " +
                std::to_string(maxSide) + " on a side)";
        return nullptr;
    }
    RgbaImage image;
    if (!ImageDecoder::Decode(bytes, image, error)) {
        error = "it is damaged (" + error + ")";
        return nullptr;
    }
    // The limit was tested on the header's numbers, so the decoded picture must agree with them
    // for maxSide to hold.
    if (image.width != static_cast<int>(width) || image.height != static_cast<int>(height)) {
        error = "it is damaged (its size does not match its header)";
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = file.stem().string();
    sprite->width = image.width;
    sprite->height = image.height;
    sprite->pixels = std::move(image.pixels);
    return sprite;
}

}  // namespace engine::PictureFile
