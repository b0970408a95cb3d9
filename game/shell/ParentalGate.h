#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Random.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Text.h"

namespace game {

/// The grown-up check of families mode, in front of whatever would leave the
/// game or offer a video ad. A screen-space panel asks for three of its nine
/// number keys, named in words ("FIVE, TWO, EIGHT"), each held for a moment,
/// in that order; the order is drawn anew each time it opens. A wrong key or
/// the close button shuts it with nothing done; only the right answer runs
/// what it guards. Taps never get past it (only holds count) and the first
/// wrong key ends the attempt, so a child's random presses open nothing.
class ParentalGate : public engine::Cloneable<ParentalGate, engine::Behaviour> {
public:
    static constexpr int kAnswerLength = 3;

    /// The keys of 1 to 9, in that order; each may have a child "Done" shown once held right.
    std::vector<engine::Ref<engine::HoldButton>> numberButtons;
    /// Where the words of the answer are written: all of them in one text,
    /// or one word per text of questionWords (either may be left empty).
    engine::Ref<engine::Text> question;
    std::vector<engine::Ref<engine::Text>> questionWords;
    /// One mark per step of the answer, shown as the step is done.
    std::vector<engine::Ref<engine::GameObject>> stepMarks;
    engine::AudioClipPtr openSound, rightSound, wrongSound;

    ParentalGate() = default;
    /// Copies what content sets; a question in progress stays with the original.
    ParentalGate(const ParentalGate& o);

    /// Runs `action` at once when families mode is off. In families mode the
    /// scene's gate asks first and `action` runs only after the right answer;
    /// with no gate in the scene nothing runs (logged). `what` names it in the log.
    static void Guard(engine::World& world, const std::string& what, std::function<void()> action);

    /// Opens the gate with a new question; `onPassed` runs after the right
    /// answer. Asking again while open replaces both.
    void Ask(std::function<void()> onPassed);
    /// The close button: shuts the gate, nothing is done.
    void Close();
    bool IsOpen() const { return open_; }
    /// The digits asked for (1 to 9), in order.
    const std::vector<int>& Answer() const { return answer_; }
    /// "FIVE, TWO, EIGHT": how the log names an answer, in every language alike.
    static std::string Words(const std::vector<int>& digits);
    /// The same words as the panel shows them, in the chosen language.
    std::string ShownWords(const std::vector<int>& digits) const;

    void OnDisable() override;

private:
    void Wire();
    void DrawAnswer();
    void OnKeyPressed(int digit);
    void OnKeyHeld(int digit);
    void Shut();
    void Play(const engine::AudioClipPtr& clip);
    engine::GameObject* DoneMark(int digit) const;

    std::function<void()> onPassed_;
    std::vector<int> answer_;
    int progress_ = 0;
    bool open_ = false;
    bool wired_ = false;
    engine::Random random_;
    bool seeded_ = false;
};

}  // namespace game
