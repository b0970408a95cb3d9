#pragma once

#include <memory>
#include <string>

namespace engine {

/// A sound as content gives it. The name is the file name without extension
/// ("confetti" for audio/sfx/confetti.ogg); the length is read from the file's
/// header, so headless runs know it without an audio device.
class AudioClip {
public:
    std::string name;
    std::string path;   // absolute file path, for the sound backend
    double length = 0;  // seconds
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
