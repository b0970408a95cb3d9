/*
 * Keeps a reference to its World, which must outlive it.
 */
#pragma once

namespace engine {

class World;

class AudioMixer {
public:
    explicit AudioMixer(World& world) : world_(world) {}
    void Update(double) {}

private:
    World& world_;
};

}  // namespace engine
