#pragma once
// The step kit: the small moves every cooking step and the station make on
// their scene objects, in one place so each step reads as its story, not its
// plumbing. Everything here takes what content may leave out (an empty
// reference, a child index the content does not have, no sound manager or
// sequencer in a test) and then does nothing, so a gap in the content never
// stops a step's sequence. Pointer-to-world and drop tests are the drag
// support below (DragSupport.h), part of the same kit.

#include <string_view>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/common/DragSupport.h"
#include "game/common/SoundBoard.h"

namespace engine {
class World;
}

namespace game {

// ------------------------------------------------------------ objects

/// The object's transform, or none.
engine::Transform* TransformOf(engine::GameObject* object);
engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object);

/// Shows (activates) or hides the object.
void Show(engine::GameObject* object, bool shown);
void Show(const engine::Ref<engine::GameObject>& object, bool shown);

/// The object of the index-th child of `parent`, or none.
engine::GameObject* Child(engine::GameObject* parent, int index);

/// The picture at `index` of a per-shape (or per-item) list, or none.
engine::SpritePtr SpriteAt(const std::vector<engine::SpritePtr>& sprites, int index);

// ------------------------------------------------------------- tweens

/// Tweens the alpha of the sprite's colour; an empty tween without a sprite.
engine::Tween FadeSprite(engine::SpriteRenderer* sprite, float alpha, float duration);

/// The tweens content gave an id (the hint hands, a vegetable's idle bounce).
void PlayTweens(engine::World& world, std::string_view id);
void PauseTweens(engine::World& world, std::string_view id);
void RestartTweens(engine::World& world, std::string_view id);

// -------------------------------------------------- sound, voice-over

/// One of the board's shared channels (`&SoundBoard::gameplayS1`) and one of
/// its named clips (`&SoundBoard::ovenDoorOpen`).
using SfxChannel = engine::Ref<engine::AudioSource> SoundBoard::*;
using SfxClip = engine::AudioClipPtr SoundBoard::*;

/// Plays a clip on a channel of the board or on a source of the step's own,
/// by the board's rules: effects off stop the source instead; a playing
/// source restarts only with overrideIt; a missing clip halts it. The clip is
/// one of the board's named ones or the step's own.
void PlaySfx(SfxChannel channel, SfxClip clip, bool overrideIt);
void PlaySfx(SfxChannel channel, const engine::AudioClipPtr& clip, bool overrideIt);
void PlaySfx(engine::AudioSource* source, SfxClip clip, bool overrideIt);
void PlaySfx(engine::AudioSource* source, const engine::AudioClipPtr& clip, bool overrideIt);

/// Stops one of the board's channels, whatever the effects switch says (a
/// loop that must end either way).
void StopSfx(SfxChannel channel);

/// The step's spoken introduction: the sequencer hands out the theme's
/// voice-overs in call order, so a step asks exactly once, when it begins.
void PlayVoiceOver();
/// The step is done: the sequencer moves on to the next one.
void EnableNextScene();

}  // namespace game
