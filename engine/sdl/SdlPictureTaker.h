#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/PictureTaker.h"

namespace engine {

class GameObject;
class Log;
class SdlRenderer;

/// Takes pictures with the window's renderer (SdlRenderer::DrawPicture), so
/// a picture shows what the screen shows, and keeps them as PNG files written
/// through a temporary file (AtomicFile). No frame pays for a whole picture:
/// sprite pictures the screen has not made are made one a frame (Poll), the
/// picture is drawn in the frame after, and the PNG is encoded and written on
/// a writer thread (tens of milliseconds, a flush to the disk among them).
/// The browser build has no threads: there the writing is one picture a
/// frame in Poll. The renderer belongs to the window: once it is gone,
/// pictures fail with a reason instead of reaching it.
class SdlPictureTaker final : public PictureTaker {
public:
    /// Sizes asked for are kept to this range: smaller shows nothing, larger
    /// costs a frame's time and memory for no use.
    static constexpr int kSmallest = 16;
    static constexpr int kLargest = 1024;
    /// A picture waits at most this many frames for its sprite pictures.
    static constexpr int kMostFramesAhead = 30;

    explicit SdlPictureTaker(std::weak_ptr<SdlRenderer> renderer);
    /// Finishes every picture taken before it goes.
    ~SdlPictureTaker() override;
    SdlPictureTaker(const SdlPictureTaker&) = delete;
    SdlPictureTaker& operator=(const SdlPictureTaker&) = delete;

    /// False at once when the window is gone, no file is named or there is
    /// nothing to draw; otherwise true, and the picture follows within a few
    /// frames (see Poll).
    bool TakePicture(const GameObject& root, int size, const std::filesystem::path& path, std::string& error) override;
    void WaitForPictures() override;
    /// Once a frame, before it is drawn: takes the next picture's step and
    /// logs the pictures that could not be kept (the log is the frame's).
    void Poll(Log& log);
    /// Pictures taken and not yet in their files.
    size_t Pending();

private:
    struct Request {
        Ref<GameObject> root;
        int size = 0;
        std::filesystem::path path;
        int frames = 0;  // frames spent making its sprite pictures
    };
    struct Job {
        RgbaImage image;
        std::filesystem::path path;
    };
    /// One frame's step of the first request; true when it is done with.
    bool Step(Request& request, bool atOnce);
    void Fail(const std::filesystem::path& path, const std::string& why);
    void Write(Job& job);
    void WriterLoop();

    std::weak_ptr<SdlRenderer> renderer_;
    std::deque<Request> requests_;  // the frame's thread only
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    size_t writing_ = 0;
    std::vector<std::string> failures_;
    bool stopping_ = false;
    std::thread writer_;  // started with the first picture
};

}  // namespace engine
