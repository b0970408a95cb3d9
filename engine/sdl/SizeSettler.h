#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/core/Object.h"

namespace engine {

/// Tells a picture that holds still from one whose size keeps changing (a
/// scale tween, a popping panel): only the first is worth rasterizing at its
/// exact size. Sizes are compared unrounded, since a slow tween keeps its
/// whole-pixel size for several frames running.
class SizeSettler {
public:
    /// True when the object showed this same size last frame, or was not
    /// shown last frame (a new or returning picture).
    bool Settled(ObjectId id, float width, float height);
    /// Ends a frame; now and then forgets objects not seen for a while.
    void EndFrame();

private:
    struct Memo {
        float width, height;
        uint64_t frame;
    };
    std::unordered_map<uint64_t, Memo> memos_;
    uint64_t frame_ = 1;
};

}  // namespace engine
