/*
 * Evaluates keyframe clips: WrapTime folds elapsed seconds into the clip's range, and Apply
 * samples each non-empty track at that time and writes the result to the target object. Empty
 * tracks leave their property untouched. Keys are expected in ascending time order, because
 * sampling searches them by bisection and the clip length is read from the last key. The Describe
 * functions register the serialised field names.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

Vec3 Mix(Vec3 a, Vec3 b, float t) { return Lerp(a, b, t); }
float Mix(float a, float b, float t) { return Lerp(a, b, t); }
Color Mix(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Needs at least one key, which Apply checks before calling. Times outside the keys hold the first
// or last value.
template <class Key>
auto Sample(const std::vector<Key>& keys, float t) {
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two early returns leave t strictly between the end
    // keys, so a previous key exists too. With keys 10 at 0 s and 20 at 2 s, t = 0.5 gives f =
    // 0.25 and the value 12.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto prev = next - 1;
    float span = next->time - prev->time;
    float f = span > 0 ? (t - prev->time) / span : 1.0f;
    return Mix(prev->value, next->value, f);
}

template <class Key>
float LastTime(const std::vector<Key>& keys) {
    return keys.empty() ? 0.0f : keys.back().time;
}

}  // namespace

void FloatKey::Describe(RecordType<FloatKey>& r) {
    r.Field("time", &FloatKey::time);
    r.Field("value", &FloatKey::value);
}
void Vec3Key::Describe(RecordType<Vec3Key>& r) {
    r.Field("time", &Vec3Key::time);
    r.Field("value", &Vec3Key::value);
}
void ColorKey::Describe(RecordType<ColorKey>& r) {
    r.Field("time", &ColorKey::time);
    r.Field("value", &ColorKey::value);
}
void ActiveKey::Describe(RecordType<ActiveKey>& r) {
    r.Field("time", &ActiveKey::time);
    r.Field("active", &ActiveKey::active);
}
void ActiveTrack::Describe(RecordType<ActiveTrack>& r) {
    r.Field("path", &ActiveTrack::path);
    r.Field("keys", &ActiveTrack::keys);
}

void AnimationClip::Describe(RecordType<AnimationClip>& r) {
    r.Field("name", &AnimationClip::name);
    r.Field("length", &AnimationClip::length);
    r.Field("wrapMode", &AnimationClip::wrapMode);
    r.Field("speed", &AnimationClip::speed);
    r.Field("position", &AnimationClip::position);
    r.Field("rotation", &AnimationClip::rotation);
    r.Field("scale", &AnimationClip::scale);
    r.Field("color", &AnimationClip::color);
    r.Field("alpha", &AnimationClip::alpha);
    r.Field("active", &AnimationClip::active);
}

// A positive length overrides the keys, cutting the clip short or holding its last values;
// otherwise the latest final key of the tracks decides.
float AnimationClip::Length() const {
    if (length > 0) return length;
    float last = std::max({LastTime(position), LastTime(rotation), LastTime(scale), LastTime(color), LastTime(alpha)});
    for (const auto& track : active) last = std::max(last, LastTime(track.keys));
    return last;
}

float AnimationClip::WrapTime(float elapsed, WrapMode mode, bool* finished) const {
    if (finished) *finished = false;
    const float len = Length();
    switch (mode) {
        case WrapMode::Once:
            // Running backwards past zero also finishes, at the first frame. With length 2, 2.5
            // gives 2 and -0.1 gives 0.
            if (elapsed >= len || elapsed < 0) {
                if (finished) *finished = true;
                return elapsed < 0 ? 0.0f : len;
            }
            return elapsed;
        case WrapMode::ClampForever: return std::clamp(elapsed, 0.0f, len);
        case WrapMode::Loop: {
            if (len <= 0) return 0;
            float m = std::fmod(elapsed, len);
            // fmod keeps the sign of elapsed, so negative time is shifted up: with length 2, -0.5
            // becomes 1.5.
            return m < 0 ? m + len : m;
        }
        case WrapMode::PingPong: {
            if (len <= 0) return 0;
            float m = std::fmod(elapsed, 2 * len);
            if (m < 0) m += 2 * len;
            // The second half of the doubled period runs backwards: with length 2, 3 becomes 1.
            return m <= len ? m : 2 * len - m;
        }
    }
    return elapsed;
}

void AnimationClip::Apply(GameObject& target, float clipTime) const {
    Transform* tr = target.transform();
    if (!position.empty()) tr->SetLocalPosition(Sample(position, clipTime));
    if (!rotation.empty()) tr->SetLocalEulerAngles(Sample(rotation, clipTime));
    if (!scale.empty()) tr->SetLocalScale(Sample(scale, clipTime));
    if (!color.empty() || !alpha.empty()) {
        if (auto* sr = target.GetComponent<SpriteRenderer>()) {
            if (!color.empty()) sr->color = Sample(color, clipTime);
            // Applied after the colour track, so the alpha track overrides the colour's own alpha.
            if (!alpha.empty()) sr->color.a = Sample(alpha, clipTime);
        }
    }
    for (const auto& track : active) {
        // Before its first key a track leaves the child's active state as it is.
        if (track.keys.empty() || clipTime < track.keys.front().time) continue;
        Transform* child = tr->Find(track.path);
        if (!child) continue;
        // Active states step rather than blend: the last listed key at or before the clip time
        // wins.
        bool on = track.keys.front().active;
        for (const auto& k : track.keys)
            if (k.time <= clipTime) on = k.active;
        child->gameObject()->SetActive(on);
    }
}

}  // namespace engine
