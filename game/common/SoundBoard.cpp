/*
 * Both overloads check the effects switch first and stop the source when it is set; otherwise they
 * play if the source is idle or overrideIt is given.
 */
#include "game/common/SoundBoard.h"

namespace game {

using engine::AudioClipPtr;
using engine::AudioSource;

void SoundBoard::PlaySfx(AudioSource* objectToHandle, const AudioClipPtr& clip, bool overrideIt) {
    if (!objectToHandle) return;
    if (isStopTheVolume) {
        objectToHandle->Stop();
        return;
    }
    // Assigned before the playing check, so the clip is set even when Play is skipped.
    objectToHandle->SetClip(clip);
    if (!objectToHandle->IsPlaying() || overrideIt) objectToHandle->Play();
}

void SoundBoard::PlaySfx(AudioSource* objectToHandle, bool overrideIt) {
    if (!objectToHandle) return;
    if (isStopTheVolume) {
        objectToHandle->Stop();
        return;
    }
    if (!objectToHandle->IsPlaying() || overrideIt) objectToHandle->Play();
}

}  // namespace game
