#include "engine/anim/EaseCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Every step below scales coefficients by signs and powers of two only, so
// the pieces are as exact as the polynomial they come from.

void EaseCurve::Reverse() {
    for (int i = 0; i < count_; ++i) {
        Piece& p = pieces_[i];
        p.origin = 1 - p.origin;
        for (int k = 1; k < 6; k += 2) p.k[k] = -p.k[k];
    }
    std::reverse(pieces_, pieces_ + count_);
    float breaks[3] = {2, 2, 2};
    for (int i = 0; i + 1 < count_; ++i) breaks[i] = 1 - breaks_[count_ - 2 - i];
    std::copy(breaks, breaks + 3, breaks_);
}

void EaseCurve::Complement() {
    for (int i = 0; i < count_; ++i) {
        Piece& p = pieces_[i];
        p.k[0] = 1 - p.k[0];
        for (int k = 1; k < 6; ++k) p.k[k] = -p.k[k];
    }
}

EaseCurve::EaseCurve(Ease ease, float param, bool reversed) : ease_(ease), param_(param), reversed_(reversed) {
    // The In form of the family as one polynomial; Out is its mirror image,
    // InOut runs it at double speed on each half.
    float in[6] = {};
    int variant = 0;  // 0 In, 1 Out, 2 InOut
    const int e = static_cast<int>(ease);
    switch (ease) {
        case Ease::Linear: in[1] = 1; break;
        case Ease::InQuad:
        case Ease::OutQuad:
        case Ease::InOutQuad:
        case Ease::InCubic:
        case Ease::OutCubic:
        case Ease::InOutCubic:
        case Ease::InQuart:
        case Ease::OutQuart:
        case Ease::InOutQuart:
        case Ease::InQuint:
        case Ease::OutQuint:
        case Ease::InOutQuint: {
            const int k = e - static_cast<int>(Ease::InQuad);
            in[2 + k / 3] = 1;
            variant = k % 3;
            break;
        }
        case Ease::InBack:
        case Ease::OutBack:
        case Ease::InOutBack: {
            const float c = ease == Ease::InOutBack ? param * 1.525f : param;
            in[2] = -c;  // (c + 1) t^3 - c t^2
            in[3] = c + 1;
            variant = e - static_cast<int>(Ease::InBack);
            break;
        }
        case Ease::OutBounce:
        case Ease::InBounce: {
            // Out bounce: four parabolas 7.5625 (t - o)^2 + c.
            constexpr float n = 7.5625f, d = 2.75f;
            const float origins[4] = {0, 1.5f / d, 2.25f / d, 2.625f / d};
            const float lifts[4] = {0, 0.75f, 0.9375f, 0.984375f};
            count_ = 4;
            breaks_[0] = 1 / d;
            breaks_[1] = 2 / d;
            breaks_[2] = 2.5f / d;
            for (int i = 0; i < 4; ++i) {
                pieces_[i].origin = origins[i];
                pieces_[i].k[0] = lifts[i];
                pieces_[i].k[2] = n;
            }
            if (ease == Ease::InBounce) {
                Reverse();
                Complement();
            }
            if (reversed_) Reverse();
            return;
        }
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            // One flash is a single straight leg on linear or quadratic time.
            if (std::lround(param) <= 1) {
                if (ease == Ease::Flash) {
                    in[1] = 1;
                } else {
                    in[2] = 1;
                    variant = e - static_cast<int>(Ease::InFlash);
                }
                break;
            }
            piecewise_ = false;
            return;
        default: piecewise_ = false; return;
    }
    if (variant == 2) {
        // p(2t) / 2 below one half, 1 - p(2 - 2t) / 2 above, around t = 1.
        count_ = 2;
        breaks_[0] = 0.5f;
        pieces_[1].origin = 1;
        float scale = 0.5f;
        for (int k = 0; k < 6; ++k, scale *= 2) {
            pieces_[0].k[k] = in[k] * scale;
            pieces_[1].k[k] = -in[k] * ((k % 2) ? -scale : scale);
        }
        pieces_[1].k[0] += 1;
    } else {
        std::copy(in, in + 6, pieces_[0].k);
        if (variant == 1) {
            Reverse();
            Complement();
        }
    }
    if (reversed_) Reverse();
}

}  // namespace engine
