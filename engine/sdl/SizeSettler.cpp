/*
 * Remembers each object's last size and frame, which Settled compares and replaces; EndFrame
 * advances the count that both rely on.
 */
#include "engine/sdl/SizeSettler.h"

namespace engine {
namespace {
constexpr uint64_t kForgetFrames = 600;
}

bool SizeSettler::Settled(ObjectId id, float width, float height) {
    // With the generation in the key, a reused index starts a fresh memo.
    const uint64_t key = (static_cast<uint64_t>(id.index) << 32) | id.generation;
    auto [it, fresh] = memos_.try_emplace(key, Memo{width, height, frame_});
    if (fresh) return true;
    Memo& m = it->second;
    const bool settled = m.frame + 1 < frame_ || (m.width == width && m.height == height);
    m = {width, height, frame_};
    return settled;
}

void SizeSettler::EndFrame() {
    if (frame_ % kForgetFrames == 0)
        std::erase_if(memos_, [&](const auto& kv) { return kv.second.frame + kForgetFrames < frame_; });
    ++frame_;
}

}  // namespace engine
