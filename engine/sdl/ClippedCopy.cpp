#include "engine/sdl/ClippedCopy.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A piece of one axis: source texels [s0, s0 + sn) onto pixels [d0, d0 + dn).
struct Span {
    int s0, sn, d0, dn;
};

// One axis of a copy of texels [s0, s0 + sn) onto pixels [d0, d0 + dn) of a
// target `limit` wide, as pieces that lie on it: the texels wholly on it
// where they were, and a texel cut by the edge as the part of it that shows
// (one texel stretched onto fewer pixels is still that texel). Shrunk
// copies, with less than a pixel per texel, are cut at the texel nearest the
// edge instead. Returns the number of pieces (0: nothing shows).
int ClipAxis(int s0, int sn, int d0, int dn, int limit, Span out[3]) {
    if (d0 >= 0 && d0 + dn <= limit) {
        out[0] = {s0, sn, d0, dn};
        return 1;
    }
    const int v0 = std::max(d0, 0), v1 = std::min(d0 + dn, limit);
    if (v1 <= v0) return 0;
    const double k = static_cast<double>(sn) / dn;  // texels per pixel
    // Where texel t of the copy begins on the target.
    const auto edge = [&](int t) { return static_cast<int>(std::lround(d0 + t / k)); };
    // The texels that reach the visible pixels.
    const int a = std::clamp(static_cast<int>(std::floor((v0 - d0) * k)), 0, sn - 1);
    const int b = std::clamp(static_cast<int>(std::ceil((v1 - d0) * k)), a + 1, sn);
    if (k >= 1 || b - a == 1) {
        const int e0 = std::max(v0, edge(a)), e1 = std::min(v1, edge(b));
        if (e1 <= e0) return 0;
        out[0] = {s0 + a, b - a, e0, e1 - e0};
        return 1;
    }
    int n = 0;
    int from = a, to = b;
    if (edge(a) < v0) {  // the first texel is cut
        const int e1 = std::min(v1, edge(a + 1));
        if (e1 > v0) out[n++] = {s0 + a, 1, v0, e1 - v0};
        from = a + 1;
    }
    Span last{0, 0, 0, 0};
    if (edge(b) > v1 && to > from) {  // the last texel is cut
        const int e0 = std::max(v0, edge(b - 1));
        if (v1 > e0) last = {s0 + b - 1, 1, e0, v1 - e0};
        to = b - 1;
    }
    if (to > from) {
        const int e0 = std::max(v0, edge(from)), e1 = std::min(v1, edge(to));
        if (e1 > e0) out[n++] = {s0 + from, to - from, e0, e1 - e0};
    }
    if (last.dn > 0) out[n++] = last;
    return n;
}

}  // namespace

void ClippedCopy(SDL_Renderer* r, SDL_Texture* tex, int tw, int th, const SDL_Rect* src, const SDL_FRect& dst) {
    const SDL_Rect s = src ? *src : SDL_Rect{0, 0, tw, th};
    // The software renderer truncates a float rectangle to whole pixels.
    const SDL_Rect d{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                     static_cast<int>(dst.h)};
    if (d.w <= 0 || d.h <= 0 || s.w <= 0 || s.h <= 0) return;
    if (d.w == s.w && d.h == s.h) {
        // Unscaled copies are clipped by SDL itself, cheaply.
        SDL_RenderCopyF(r, tex, src, &dst);
        return;
    }
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) {
        SDL_RenderCopyF(r, tex, src, &dst);
        return;
    }
    Span xs[3], ys[3];
    const int nx = ClipAxis(s.x, s.w, d.x, d.w, w, xs), ny = ClipAxis(s.y, s.h, d.y, d.h, h, ys);
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const SDL_Rect from{xs[i].s0, ys[j].s0, xs[i].sn, ys[j].sn};
            const SDL_Rect to{xs[i].d0, ys[j].d0, xs[i].dn, ys[j].dn};
            SDL_RenderCopy(r, tex, &from, &to);
        }
}

}  // namespace engine
