#include "game/shell/swipe.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Scrollbar.h"
#include "game/shell/SoundManager.h"

namespace game {

void swipe::Start() {
    int n = transform()->ChildCount();
    pos.assign(n, 0);
    for (int i = 0; i < n; ++i) pos[i] = (1.0f / n) * i;
}

float swipe::Value() const {
    auto* bar = scrollbar ? scrollbar->GetComponent<engine::Scrollbar>() : nullptr;
    return bar ? bar->Value() : 0;
}

void swipe::SetValue(float v) {
    if (auto* bar = scrollbar ? scrollbar->GetComponent<engine::Scrollbar>() : nullptr) bar->SetValue(v);
}

int swipe::CardHolding(float v) const {
    if (pos.empty()) return -1;
    float h = (1.0f / pos.size()) * 0.5f;
    for (size_t i = 0; i < pos.size(); ++i)
        if (pos[i] - h < v && v < pos[i] + h) return static_cast<int>(i);
    return -1;
}

void swipe::Update() {
    if (pos.empty()) return;
    float d = 1.0f / pos.size();
    if (runIt) {
        Movement(d);
        time += static_cast<float>(world().time().deltaTime);
        if (time > 1) {
            time = 0;
            runIt = false;
        }
    }
    if (world().input().GetPointer()) {
        scroll_pos = Value();
    } else if (int i = CardHolding(scroll_pos); i >= 0) {
        float v = Value();
        SetValue(v + (pos[i] - v) * 0.1f);
    }
    int held = CardHolding(scroll_pos);
    if (held >= 0 && held != lastHeld_) {
        if (lastHeld_ != -2)
            if (auto* sound = SoundManager::Instance())
                // A card's own tap click is not cut off by the tick of its glide to the middle.
                if (auto* click = sound->clickS.Get(); click && !click->IsPlaying())
                    sound->PlaySfx(click, snapClip, false);
        lastHeld_ = held;
    }
    for (int i = 0; i < static_cast<int>(pos.size()); ++i) {
        engine::Transform* card = transform()->GetChild(i);
        if (!card) continue;
        float target = i == held ? 1.0f : 0.8f;
        engine::Vec3 s = card->LocalScale();
        card->SetLocalScale(s + (engine::Vec3{target, target, target} - s) * 0.1f);
    }
    HandleInfiniteScroll();
}

void swipe::Movement(float distance) {
    if (btnNumber < 0 || btnNumber >= static_cast<int>(pos.size())) return;
    float a = distance * 0.5f;
    float t = std::clamp(static_cast<float>(world().time().deltaTime), 0.0f, 1.0f);
    for (float p : pos)
        if (p - a < scroll_pos && scroll_pos < p + a) {
            float v = Value();
            SetValue(v + (pos[btnNumber] - v) * t);
        }
}

void swipe::HandleInfiniteScroll() {
    float v = Value();
    // Reaching the far end wraps to the start. The start wraps to the far end
    // only when the finger pushes the carousel onto it: resting on 0 (where
    // the first card sits) it would otherwise flip between the two ends every
    // frame, and a press on the first card would throw it to the far end.
    if (v >= 1) {
        SetValue(0);
        scroll_pos = 0;
    } else if (v <= 0 && lastValue_ > 0 && world().input().GetPointer()) {
        SetValue(1);
        scroll_pos = 1;
    }
    lastValue_ = Value();
}

void swipe::WhichBtnClicked(engine::GameObject* btn) {
    if (!btn || pos.empty()) return;
    int k = btn->transform()->GetSiblingIndex();
    if (k < 0 || k >= static_cast<int>(pos.size())) return;
    btnNumber = k;
    time = 0;
    runIt = true;
    scroll_pos = pos[k];
}

void swipe::StepCards(int direction) {
    if (pos.empty()) return;
    const int n = static_cast<int>(pos.size());
    int at = CardHolding(scroll_pos);
    if (at < 0) at = CardHolding(Value());
    if (at < 0) at = 0;
    btnNumber = ((at + (direction < 0 ? -1 : 1)) % n + n) % n;
    time = 0;
    runIt = true;
    scroll_pos = pos[btnNumber];
}

ENGINE_REGISTER_COMPONENT(swipe) {
    t.Operation("StepCards", &swipe::StepCards);
    t.Field("scrollbar", &swipe::scrollbar);
    t.Operation("WhichBtnClicked", &swipe::WhichBtnClicked);
    t.Operation("Movement", &swipe::Movement);
    t.Field("snapClip", &swipe::snapClip);
    t.Operation("HandleInfiniteScroll", &swipe::HandleInfiniteScroll);
}

}  // namespace game
