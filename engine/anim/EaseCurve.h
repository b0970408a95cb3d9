#pragma once

#include "engine/anim/Ease.h"

namespace engine {

/// An ease with its parameter, optionally run backwards (t -> 1 - t, for the
/// way back of a Yoyo loop), in the form the tween update evaluates. The
/// polynomial eases (Linear, Quad to Quint, Back, In and Out Bounce, and the
/// Flash eases with one flash) become up to four polynomial pieces of degree
/// five over t, so evaluating any of them is the same few multiply-adds:
/// with a mix of eases in one frame, a switch per tween would mispredict on
/// almost every tween. The other eases fall back to EaseValue.
class EaseCurve {
public:
    EaseCurve() : EaseCurve(Ease::Linear, 0, false) {}
    EaseCurve(Ease ease, float param, bool reversed);

    Ease GetEase() const { return ease_; }
    float Param() const { return param_; }
    bool IsReversed() const { return reversed_; }
    bool IsPiecewise() const { return piecewise_; }

    /// EaseValue(ease, t, param), or EaseValue(ease, 1 - t, param) when reversed, for t in [0, 1].
    float Evaluate(float t) const {
        return piecewise_ ? Piecewise(t) : EaseValue(ease_, reversed_ ? 1 - t : t, param_);
    }

    float Piecewise(float t) const {
        const Piece& p = pieces_[(t >= breaks_[0]) + (t >= breaks_[1]) + (t >= breaks_[2])];
        const float x = t - p.origin;
        // Estrin's scheme: a shorter dependency chain than Horner's, so the
        // updates of neighbouring tweens overlap.
        const float x2 = x * x;
        return (p.k[0] + p.k[1] * x) + x2 * ((p.k[2] + p.k[3] * x) + x2 * (p.k[4] + p.k[5] * x));
    }

private:
    struct Piece {
        float origin = 0;
        float k[6] = {};   // coefficients of (t - origin)^0 ... ^5
        float unused = 0;  // 32 bytes: a piece is found by a shift
    };

    void Reverse();     // t -> 1 - t
    void Complement();  // value -> 1 - value

    Piece pieces_[4];
    float breaks_[3] = {2, 2, 2};  // t at which the next piece begins
    int count_ = 1;
    Ease ease_;
    float param_;
    bool reversed_;
    bool piecewise_ = true;
};

}  // namespace engine
