/*
 * Wraps scene, tween, sound and sequencer calls so that a null object, board or sequencer leads to
 * no action. The reference overloads unwrap to a raw pointer and use the pointer versions. The
 * sound helpers look up the current board on each call, and the PlaySfx ones hand over to the
 * board's own PlaySfx, which applies the effects switch.
 */
#include "game/common/StepKit.h"

#include "engine/anim/TweenEngine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/common/StepSequencer.h"

namespace game {

engine::Transform* TransformOf(engine::GameObject* object) { return object ? object->transform() : nullptr; }
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object) { return TransformOf(object.Get()); }

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void Show(const engine::Ref<engine::GameObject>& object, bool shown) { Show(object.Get(), shown); }

engine::GameObject* Child(engine::GameObject* parent, int index) {
    // With 3 children, indexes 0 to 2 pass; 3 or -1 gives null before GetChild is reached.
    if (!parent || index < 0 || index >= parent->transform()->ChildCount()) return nullptr;
    return parent->transform()->GetChild(index)->gameObject();
}

engine::SpritePtr SpriteAt(const std::vector<engine::SpritePtr>& sprites, int index) {
    // The test for a negative index must come before the cast, which would turn -1 into a huge
    // unsigned value.
    return index >= 0 && index < static_cast<int>(sprites.size()) ? sprites[static_cast<size_t>(index)] : nullptr;
}

engine::Tween FadeSprite(engine::SpriteRenderer* sprite, float alpha, float duration) {
    if (!sprite) return {};
    // The tween dies with the sprite, so the getter and setter never outlive it.
    return engine::Tweens::Fade(
        sprite, [sprite] { return sprite->color; }, [sprite](engine::Color c) { sprite->color = c; }, alpha, duration);
}

void PlayTweens(engine::World& world, std::string_view id) { world.tweens().PlayById(id); }
void PauseTweens(engine::World& world, std::string_view id) { world.tweens().PauseById(id); }
void RestartTweens(engine::World& world, std::string_view id) { world.tweens().RestartById(id); }

void PlaySfx(SfxChannel channel, SfxClip clip, bool overrideIt) {
    // The member pointers are applied to whichever board is current, so a step can name a channel
    // and clip without holding a board.
    if (SoundBoard* board = SoundBoard::Current()) board->PlaySfx(board->*channel, board->*clip, overrideIt);
}

void PlaySfx(SfxChannel channel, const engine::AudioClipPtr& clip, bool overrideIt) {
    if (SoundBoard* board = SoundBoard::Current()) board->PlaySfx(board->*channel, clip, overrideIt);
}

void PlaySfx(engine::AudioSource* source, SfxClip clip, bool overrideIt) {
    if (SoundBoard* board = SoundBoard::Current()) board->PlaySfx(source, board->*clip, overrideIt);
}

void PlaySfx(engine::AudioSource* source, const engine::AudioClipPtr& clip, bool overrideIt) {
    if (SoundBoard* board = SoundBoard::Current()) board->PlaySfx(source, clip, overrideIt);
}

void StopSfx(SfxChannel channel) {
    // Stop goes straight to the source, because PlaySfx would start it while effects are on. An
    // empty channel is skipped.
    if (SoundBoard* board = SoundBoard::Current())
        if (engine::AudioSource* source = (board->*channel).Get()) source->Stop();
}

void PlayVoiceOver() {
    // Calls are passed on unfiltered, so a second call in one step would take the next voice-over
    // in line.
    if (StepSequencer* steps = StepSequencer::Current()) steps->PlayVoiceOver();
}

void EnableNextScene() {
    if (StepSequencer* steps = StepSequencer::Current()) steps->EnableNextScene();
}

}  // namespace game
