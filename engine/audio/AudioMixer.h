#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;
class World;

/// The world's sound system: the clock of every playing source and the one
/// place that talks to the sound backend. Without a backend (headless runs,
/// tests) it keeps exactly the same state, so a source is playing for its
/// clip's length of real time either way.
class AudioMixer {
public:
    explicit AudioMixer(World& world);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;

    /// Step 10 of the frame: moves playing sources on by the frame's real
    /// time; those that reach the end of their clip stop (or wrap, looping).
    void Update(double unscaledDelta);

    /// Hands sound to `backend` (nullptr: headless). Sources that are playing
    /// carry on from where they are on the new backend.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* Backend() const { return backend_.get(); }

    /// Sources that are playing now (paused ones excluded).
    size_t PlayingCount() const;

private:
    friend class AudioSource;
    /// The source started (or restarted) its clip at its current time.
    void Begin(AudioSource& source);
    void Pause(AudioSource& source);
    void Resume(AudioSource& source);
    /// The source stopped; it leaves the mixer.
    void Remove(AudioSource& source);
    /// Brings the source's position up to this frame's audio step.
    void Sync(AudioSource& source) const;
    void SendSettings(AudioSource& source);

    World& world_;
    std::unique_ptr<AudioBackend> backend_;
    // Playing and paused sources. Raw pointers are safe: a source leaves the
    // list when it stops and, whatever the path, in its destructor.
    std::vector<AudioSource*> active_;
    std::vector<AudioSource*> scratch_;
};

}  // namespace engine
