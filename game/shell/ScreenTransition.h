#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/render/ScreenBarsFilter.h"

namespace game {

class SoundManager;

/// The screen transition shared by the splash, the menu and the sequencer:
/// the bars filter's Size tweened from `from` to `to`, with the default ease.
/// A duration of 0 puts `to` in place at the next tween update. An earlier
/// transition that is still running is not stopped.
void CameraEffect(engine::ScreenBarsFilter* filter, float from, float to, float duration);
/// One of the sound manager's clips on the transition channel, restarting it.
void PlayTransitionSfx(engine::AudioClipPtr SoundManager::*clip);
/// screenClose, then the bars close over 0.5 s.
void CloseScreen(engine::ScreenBarsFilter* filter);
/// screenOpen, then the bars open over 0.5 s.
void OpenScreen(engine::ScreenBarsFilter* filter);
/// The loading card comes up, the filter goes off, logoAppear plays and the
/// card's animation runs.
void ShowLoadingCard(engine::GameObject* card, engine::ScreenBarsFilter* filter);

}  // namespace game
