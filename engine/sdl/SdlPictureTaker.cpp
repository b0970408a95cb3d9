/*
 * Carries each picture through two queues. TakePicture checks and queues a request, Step prepares
 * and draws it on the frame's thread, and the resulting job is encoded and written by the writer
 * thread, or by Poll in the browser. The mutex guards the jobs, the writing count, the failures
 * and the stop flag, while requests are changed without it. Failures from either thread are kept
 * as text until Poll logs them.
 */
#include "engine/sdl/SdlPictureTaker.h"

#include <algorithm>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdl/PngEncoder.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/services/AtomicFile.h"

namespace engine {

SdlPictureTaker::SdlPictureTaker(std::weak_ptr<SdlRenderer> renderer) : renderer_(std::move(renderer)) {}

SdlPictureTaker::~SdlPictureTaker() {
    // Must come before the stop flag: waiting requests still become jobs here, and the writer has
    // to be running to take them.
    WaitForPictures();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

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
    if (!renderer->HasPicture(root, error)) return false;
    // Ref takes a non-const pointer, hence the cast. A size of 5 becomes 16 and 4000 becomes 1024.
    requests_.push_back({Ref<GameObject>(const_cast<GameObject*>(&root)), std::clamp(size, kSmallest, kLargest), path});
    return true;
}

void SdlPictureTaker::Fail(const std::filesystem::path& path, const std::string& why) {
    // Takes the mutex itself, so a caller must not hold it: std::mutex cannot be locked twice by
    // one thread.
    std::lock_guard<std::mutex> lock(mutex_);
    failures_.push_back("The picture " + path.string() + " could not be kept (" + why + ")");
}

bool SdlPictureTaker::Step(Request& r, bool atOnce) {
    const std::shared_ptr<SdlRenderer> renderer = renderer_.lock();
    GameObject* root = r.root.Get();
    // Checked at every step, since the window or the object can go between the request and its
    // drawing.
    if (!renderer || !root) {
        Fail(r.path, renderer ? "what it showed is gone" : "the window is closed");
        return true;
    }
    // Sprite pictures the screen has not made are made one a frame, as the
    // screen makes those of panels still to come.
    if (atOnce) {
        // With no frames to spread the work over, preparing is repeated on the spot; the bound
        // ends the wait, and the picture is then drawn as it stands.
        for (int i = 0; i < 1000 && !renderer->PreparePicture(*root, r.size); ++i) {}
    } else if (r.frames < kMostFramesAhead && !renderer->PreparePicture(*root, r.size)) {
        // Once this count reaches kMostFramesAhead, the test above no longer prepares anything and
        // drawing goes ahead.
        ++r.frames;
        return false;
    }
    Job job{{}, r.path};
    std::string error;
    if (!renderer->DrawPicture(*root, r.size, job.image, error)) {
        Fail(r.path, error);
        return true;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
#ifndef __EMSCRIPTEN__
        // Started under the lock, so the new thread waits for this block to end and then finds the
        // job.
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
#endif
    }
    wake_.notify_one();
    return true;
}

void SdlPictureTaker::Write(Job& job) {
    std::string png, error;
    if (PngEncoder::Encode(job.image, png, error) && AtomicFile::Write(job.path, png, error)) return;
    Fail(job.path, error);
}

void SdlPictureTaker::WriterLoop() {
    // Behind the frame's thread where they share a core.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // The stop flag alone does not end the loop; jobs still queued are written first.
        if (jobs_.empty()) return;  // stopping, and nothing is left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Counted before the lock is let go, so a job that has left the queue but is not yet on
        // disk still shows in Pending and holds up WaitForPictures.
        ++writing_;
        lock.unlock();
        Write(job);
        lock.lock();
        --writing_;
        done_.notify_all();
    }
}

void SdlPictureTaker::WaitForPictures() {
    while (!requests_.empty()) {
        // At once, Step always returns true, so the request can be dropped whatever came of it.
        Step(requests_.front(), true);
        requests_.pop_front();
    }
#ifdef __EMSCRIPTEN__
    for (;;) {
        Job job;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Write(job);
    }
#else
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return jobs_.empty() && writing_ == 0; });
#endif
}

void SdlPictureTaker::Poll(Log& log) {
    // Read before the step, which may empty the queue: the browser branch below must know that
    // this frame has already drawn.
    const bool drawing = !requests_.empty();
    if (drawing && Step(requests_.front(), false)) requests_.pop_front();
#ifdef __EMSCRIPTEN__
    // One picture written a frame, in a frame that draws none: encoding
    // takes tens of milliseconds here.
    Job job;
    bool any = false;
    if (!drawing) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!jobs_.empty()) {
            job = std::move(jobs_.front());
            jobs_.pop_front();
            any = true;
        }
    }
    if (any) Write(job);
#endif
    std::vector<std::string> failures;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapped out so that logging runs without the mutex and does not hold up the writer.
        failures.swap(failures_);
    }
    for (const std::string& line : failures) log.Write(line, Log::Level::Warning);
}

size_t SdlPictureTaker::Pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size() + jobs_.size() + writing_;
}

}  // namespace engine
