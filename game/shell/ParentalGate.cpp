/*
 * Holds an action back until three digits have been held in the right order. Guard either runs the
 * action at once or hands it to the scene's gate, where Ask stores it, draws the answer and shows
 * the panel. From then on the number keys drive it: a press can only fail the attempt, a completed
 * hold moves progress_ on by one. Each way out goes through Shut or OnDisable, which both drop the
 * stored action, so an action runs at most once per Ask.
 */
#include "game/shell/ParentalGate.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/services/Localization.h"
#include "game/ads/FamiliesMode.h"
#include "game/shell/SoundManager.h"

namespace game {

namespace {
// Indexed by the digit itself, so the order must stay ZERO to NINE.
constexpr std::array<const char*, 10> kWords{"ZERO", "ONE", "TWO",   "THREE", "FOUR",
                                             "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
}  // namespace

// wired_ and seeded_ are left out on purpose of the list: a copy starts with both false, so its
// first Ask adds listeners that point to the copy and seeds its own generator.
ParentalGate::ParentalGate(const ParentalGate& o)
    : Cloneable(o),
      numberButtons(o.numberButtons),
      question(o.question),
      questionWords(o.questionWords),
      stepMarks(o.stepMarks),
      openSound(o.openSound),
      rightSound(o.rightSound),
      wrongSound(o.wrongSound) {}

void ParentalGate::Guard(engine::World& world, const std::string& what, std::function<void()> action) {
    // The action may be an empty function, and calling an empty std::function throws, hence the
    // test here and in OnKeyHeld.
    if (!VantorelStudio::FamiliesMode::IsOn(world)) {
        if (action) action();
        return;
    }
    ParentalGate* gate = world.FindObjectOfType<ParentalGate>(true);
    if (!gate) {
        // Better a link that does nothing than one a child opens unchecked.
        world.log().Write("Parental gate missing in this scene: " + what + " not opened", engine::Log::Level::Error);
        return;
    }
    world.log().Write("Parental gate asked before " + what);
    gate->Ask(std::move(action));
}

std::string ParentalGate::Words(const std::vector<int>& digits) {
    std::string s;
    for (int d : digits) {
        if (!s.empty()) s += ", ";
        s += d >= 0 && d <= 9 ? kWords[d] : "?";
    }
    return s;
}

// Looks up one text per digit, such as text_number5 for 5, and passes the English word along with
// it. Words stays apart from this so that log lines read the same in every language.
std::string ParentalGate::ShownWords(const std::vector<int>& digits) const {
    std::string s;
    for (int d : digits) {
        if (!s.empty()) s += ", ";
        std::string english = d >= 0 && d <= 9 ? kWords[d] : "?";
        s += world().localization().Text("text_number" + std::to_string(d), english);
    }
    return s;
}

// Runs on every Ask but adds the listeners only once; a second round would make one hold count as
// two steps.
void ParentalGate::Wire() {
    if (wired_) return;
    wired_ = true;
    engine::Ref<ParentalGate> self = this;
    for (size_t i = 0; i < numberButtons.size(); ++i) {
        engine::HoldButton* key = numberButtons[i].Get();
        if (!key) continue;
        // The place in the list decides the digit: button 0 is 1, button 8 is 9.
        int digit = static_cast<int>(i) + 1;
        key->AddPressListener([self, digit] {
            if (self) self->OnKeyPressed(digit);
        });
        key->AddHeldListener([self, digit] {
            if (self) self->OnKeyHeld(digit);
        });
    }
}

void ParentalGate::DrawAnswer() {
    if (!seeded_) {
        // A seeded run repeats; otherwise the world's entropy keeps a child
        // from learning the first question of every launch by heart.
        random_.Seed(world().options().seed ^ world().options().entropy ^ 0x6a09e667f3bcc909ull);
        // Seeding once lets later questions continue the same random stream; seeding on each Ask
        // would draw the same digits every time.
        seeded_ = true;
    }
    // The lower bound leaves at least three digits to draw from, so the swaps and the assign below
    // stay inside the vector.
    int keys = std::clamp(static_cast<int>(numberButtons.size()), kAnswerLength, 9);
    std::vector<int> digits;
    for (int d = 1; d <= keys; ++d) digits.push_back(d);
    // Three different digits: no key is asked for twice.
    for (int i = 0; i < kAnswerLength; ++i) {
        // Each step swaps a digit from place i or later into place i, so earlier picks stay put.
        // With nine keys and j drawn as 4, 1 and 7, the list starts 5, 2, 8.
        int j = random_.Range(i, keys);
        std::swap(digits[i], digits[j]);
    }
    answer_.assign(digits.begin(), digits.begin() + kAnswerLength);
}

void ParentalGate::Ask(std::function<void()> onPassed) {
    Wire();
    onPassed_ = std::move(onPassed);
    DrawAnswer();
    // Progress and marks are cleared before the panel shows, since an earlier attempt may have
    // ended partway and left some of them on.
    progress_ = 0;
    for (auto& m : stepMarks)
        if (auto* g = m.Get()) g->SetActive(false);
    for (int d = 1; d <= static_cast<int>(numberButtons.size()); ++d)
        if (auto* done = DoneMark(d)) done->SetActive(false);
    if (auto* t = question.Get()) t->SetText(ShownWords(answer_));
    for (size_t i = 0; i < questionWords.size(); ++i)
        if (auto* t = questionWords[i].Get()) t->SetText(i < answer_.size() ? ShownWords({answer_[i]}) : "");
    open_ = true;
    gameObject()->SetActive(true);
    // No pop-in: keys that move under a finger would drop its hold.
    Play(openSound);
    world().log().Write("Parental gate opened: " + Words(answer_));
}

// The right key does nothing on press, because only its hold counts; any other key ends the
// attempt at once. The first line also ignores keys while the gate is shut, and keeps answer_ from
// being read past its end.
void ParentalGate::OnKeyPressed(int digit) {
    if (!open_ || progress_ >= kAnswerLength) return;
    if (digit == answer_[progress_]) return;
    world().log().Write("Parental gate: wrong answer, nothing opened");
    Play(wrongSound);
    Shut();
}

void ParentalGate::OnKeyHeld(int digit) {
    if (!open_ || progress_ >= kAnswerLength) return;
    if (digit != answer_[progress_]) {
        // A press on it would have shut the gate already; held all the same, it is still wrong.
        OnKeyPressed(digit);
        return;
    }
    if (auto* done = DoneMark(digit)) done->SetActive(true);
    // The mark is picked by the step just done, so this must come before progress_ goes up. For
    // the first digit that is stepMarks[0].
    if (progress_ < static_cast<int>(stepMarks.size()))
        if (auto* m = stepMarks[progress_].Get()) m->SetActive(true);
    ++progress_;
    Play(rightSound);
    if (progress_ < kAnswerLength) return;
    world().log().Write("Parental gate passed");
    // Shut clears onPassed_, so the action is moved out first. It runs last, with the gate already
    // shut, so an action that calls Ask again is not undone by this Shut.
    std::function<void()> action = std::move(onPassed_);
    Shut();
    if (action) action();
}

void ParentalGate::Close() {
    if (!open_) return;
    world().log().Write("Parental gate closed, nothing opened");
    Shut();
}

void ParentalGate::Shut() {
    open_ = false;
    onPassed_ = {};
    gameObject()->SetActive(false);
}

void ParentalGate::OnDisable() {
    // Switched off from outside (its scene going, say): what it guarded is dropped.
    open_ = false;
    onPassed_ = {};
}

void ParentalGate::Play(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* sound = SoundManager::Instance()) sound->PlaySfx(sound->clickS, clip, true);
}

// Gives null for a digit without a button, an empty button slot or a key without a "Done" child,
// so callers test the result and go on.
engine::GameObject* ParentalGate::DoneMark(int digit) const {
    if (digit < 1 || digit > static_cast<int>(numberButtons.size())) return nullptr;
    engine::HoldButton* key = numberButtons[digit - 1].Get();
    engine::Transform* done = key ? key->transform()->Find("Done") : nullptr;
    return done ? done->gameObject() : nullptr;
}

ENGINE_REGISTER_COMPONENT(ParentalGate) {
    t.Field("numberButtons", &ParentalGate::numberButtons);
    t.Field("question", &ParentalGate::question);
    t.Field("questionWords", &ParentalGate::questionWords);
    t.Field("stepMarks", &ParentalGate::stepMarks);
    t.Field("openSound", &ParentalGate::openSound);
    t.Field("rightSound", &ParentalGate::rightSound);
    t.Field("wrongSound", &ParentalGate::wrongSound);
    t.Operation("Close", &ParentalGate::Close);
}

}  // namespace game
