/*
 * Draws line renderers and particle systems through SDL, with positions first turned into screen
 * pixels by the view. DrawLine builds a stroke of screen points, half-widths and colours, compares
 * it with the one stored for that line, and calls Paint only on a difference; otherwise it copies
 * the kept texture. DrawParticles tints and copies shared pictures, a sprite from the cache or a
 * round dot. EndFrame belongs after a frame's drawing, since the frame count it advances decides
 * which strokes are still in use.
 */
#include "engine/sdl/ShapeDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sdl/ClippedCopy.h"
#include "engine/sdl/ScaledSprites.h"
#include "engine/sdl/ScreenQuad.h"
#include "engine/sdl/SpriteCache.h"

namespace engine {
namespace {

constexpr int kDotSize = 64;
}  // namespace

ShapeDrawer::ShapeDrawer(SDL_Renderer* renderer, SpriteCache& art)
    : renderer_(renderer), art_(art), exactDots_(ScaledSprites::Needed(renderer)) {}

// SDL frees a renderer's textures along with it, so this must run while the renderer still exists.
ShapeDrawer::~ShapeDrawer() {
    if (dot_) SDL_DestroyTexture(dot_);
    for (SDL_Texture* t : dots_)
        if (t) SDL_DestroyTexture(t);
    for (auto& [line, stroke] : strokes_)
        if (stroke.texture) SDL_DestroyTexture(stroke.texture);
}

bool ShapeDrawer::DrawLine(const LineRenderer& line, const Mat4& world, const DrawView& view) {
    points_.clear();
    for (const Vec3& p : line.positions) {
        const Vec2 s = view.ToScreen(line.useWorldSpace ? p : world.MultiplyPoint(p));
        // Repeated points add nothing to the shape.
        if (points_.empty() || Distance(points_.back(), s) > 0.01f) points_.push_back(s);
    }
    // Decided before the repeated end point is dropped: a loop through A, B, A stays closed with
    // two points left.
    const bool closed = line.loop && points_.size() >= 3;
    if (closed && Distance(points_.front(), points_.back()) <= 0.01f) points_.pop_back();
    const size_t n = points_.size();
    if (n < 2) return false;

    const float k = view.pixelsPerUnit;
    const float widest = std::max(line.startWidth, line.endWidth) * k;
    Vec2 mn = points_[0], mx = points_[0];
    for (const Vec2& p : points_)
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)}, mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    if (!view.Overlaps(mn - Vec2{widest, widest}, mx + Vec2{widest, widest})) return false;

    // Width and colour run along the line's length, first point to last.
    const size_t count = closed ? n + 1 : n;
    // A closed line gets one extra entry for the way back to the first point. A square of side 10
    // gives 0, 10, 20, 30, 40, so its last corner sits at t = 0.75 and the closing side still
    // counts towards the length.
    along_.assign(count, 0);
    for (size_t i = 1; i < count; ++i) along_[i] = along_[i - 1] + Distance(points_[i % n], points_[i - 1]);
    const float total = along_.back() > 0 ? along_.back() : 1;
    stroke_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = along_[i] / total;
        const Color c{Lerp(line.startColor.r, line.endColor.r, t), Lerp(line.startColor.g, line.endColor.g, t),
                      Lerp(line.startColor.b, line.endColor.b, t), Lerp(line.startColor.a, line.endColor.a, t)};
        // Half the width, in pixels: 0.2 units at 100 pixels per unit gives 10.
        stroke_[i] = {points_[i], Lerp(line.startWidth, line.endWidth, t) * k * 0.5f, c};
    }

    // The picture covers the line's pixels on screen, no more.
    const float reach = widest * 0.5f + 1;
    // Rounded outwards, then clipped to the view. With mn.x = 10.5 and widest = 4, reach is 3 and
    // the left edge is floor(7.5) = 7.
    const int x0 = std::max(0, static_cast<int>(std::floor(mn.x - reach)));
    const int y0 = std::max(0, static_cast<int>(std::floor(mn.y - reach)));
    const int x1 = std::min(view.width, static_cast<int>(std::ceil(mx.x + reach)));
    const int y1 = std::min(view.height, static_cast<int>(std::ceil(mx.y + reach)));
    if (x1 <= x0 || y1 <= y0) return false;
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};

    // The first sight of a line creates an empty entry. The frame is stamped before any early
    // return below, so EndFrame also keeps blank strokes and their result.
    Stroke& s = strokes_[&line];
    s.usedFrame = frame_;
    // Points are compared in screen pixels, so a moving camera repaints a line whose own data
    // stayed the same.
    if (!s.texture || s.closed != closed || !SDL_RectEquals(&s.rect, &rect) || s.points != stroke_) {
        s.points = stroke_;
        s.closed = closed;
        s.rect = rect;
        if (!Paint(s)) return false;
    }
    if (s.blank) return false;
    // The texture may be larger than the stroke; only its top left part holds this picture.
    const SDL_Rect src{0, 0, rect.w, rect.h};
    SDL_RenderCopy(renderer_, s.texture, &src, &s.rect);
    return true;
}

// Returns false when the texture can't be created or locked. A stroke that leaves no pixels still
// returns true, with blank set.
bool ShapeDrawer::Paint(Stroke& s) {
    ++painted_;
    // The picture grows in steps, so a line drawn point by point (a cut)
    // paints into the same texture most frames.
    if (!s.texture || s.textureW < s.rect.w || s.textureH < s.rect.h) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        // Rounded up to a multiple of 64: a width of 130 gives 192, while 64 stays 64.
        s.textureW = (s.rect.w + 63) / 64 * 64;
        s.textureH = (s.rect.h + 63) / 64 * 64;
        s.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, s.textureW, s.textureH);
        if (!s.texture) {
            s.textureW = s.textureH = 0;
            return false;
        }
        SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
        // Drawn pixel for pixel: filtering would only soften the edges again.
        SDL_SetTextureScaleMode(s.texture, SDL_ScaleModeNearest);
    }
    void* locked = nullptr;
    int pitch = 0;
    const SDL_Rect area{0, 0, s.rect.w, s.rect.h};
    if (SDL_LockTexture(s.texture, &area, &locked, &pitch) != 0) return false;
    // The rect's corner tells the painter which screen pixel the texture starts at. SDL's pitch is
    // in bytes, the painter's in 4-byte pixels.
    s.blank = !painter_.Paint(s.points, s.closed, s.rect.x, s.rect.y, s.rect.w, s.rect.h,
                              static_cast<uint32_t*>(locked), pitch / 4);
    SDL_UnlockTexture(s.texture);
    return true;
}

void ShapeDrawer::EndFrame() {
    for (auto it = strokes_.begin(); it != strokes_.end();) {
        // At frame 10, strokes used in 9 or 10 stay and one from 8 goes. Adding on the left avoids
        // an unsigned wrap at frame 0.
        if (it->second.usedFrame + 1 < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = strokes_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

namespace {
// A solid core that fades out over the outer half, side x side pixels.
RgbaImage DotImage(int side) {
    // Colour stays white and only alpha is shaped, so the colour mod alone gives a particle its
    // tint.
    RgbaImage img{side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, 255)};
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = (x + 0.5f) / side * 2 - 1, dy = (y + 0.5f) / side * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Full up to half the radius, then falling to 0 at the rim: r = 0.75 gives t = 0.5.
            // The smoothstep below rounds off both ends of the fade.
            const float t = std::clamp((1 - r) * 2, 0.0f, 1.0f);
            img.pixels[(static_cast<size_t>(y) * side + x) * 4 + 3] = ToByte(t * t * (3 - 2 * t));
        }
    return img;
}
}  // namespace

SDL_Texture* ShapeDrawer::Dot() {
    // Made on first use; a failed upload leaves null, so the next call tries again.
    if (dot_) return dot_;
    dot_ = SpriteCache::Upload(renderer_, DotImage(kDotSize));
    if (dot_) SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
    return dot_;
}

SDL_Texture* ShapeDrawer::DotOfSide(int side) {
    // Indexed by the side itself, hence the extra slot; side must lie within 0 to kMaxDotSide.
    if (dots_.empty()) dots_.assign(kMaxDotSide + 1, nullptr);
    SDL_Texture*& t = dots_[static_cast<size_t>(side)];
    if (!t) t = SpriteCache::Upload(renderer_, DotImage(side));
    return t;
}

int ShapeDrawer::DrawParticles(const ParticleSystem& ps, const DrawView& view) {
    const auto& particles = ps.Particles();
    if (particles.empty()) return 0;
    const Mat4 toWorld = ps.ParticleToWorld();
    const float k = view.pixelsPerUnit;
    const auto& sprite = ps.sprite;
    const bool useSprite = sprite && SpriteCache::HasArt(*sprite) && sprite->width > 0 && sprite->height > 0;
    // The sprite's proportions, its longer side as the particle's size.
    float aspectW = 1, aspectH = 1;
    SpriteCache::Texture tex;
    if (useSprite) {
        const float longer = static_cast<float>(std::max(sprite->width, sprite->height));
        aspectW = static_cast<float>(sprite->width) / longer;
        aspectH = static_cast<float>(sprite->height) / longer;
        float largest = 0;
        for (const Particle& p : particles) largest = std::max(largest, p.size);
        // One picture for the whole system, at the largest particle's size:
        // particles change size every frame and must not each rasterize.
        int w = 1, h = 1;
        SpriteCache::QuantizedSize(*sprite, largest * k * aspectW, largest * k * aspectH, w, h);
        tex = art_.Get(sprite, w, h);
    }
    // The dot replaces a sprite without art, not one whose picture failed: that system draws
    // nothing.
    SDL_Texture* t = useSprite ? tex.texture : Dot();
    if (!t) return 0;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    int drawn = 0;
    for (const Particle& p : particles) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const Vec2 s = view.ToScreen(toWorld.MultiplyPoint(p.position));
        const float w = p.size * k * aspectW, h = p.size * k * aspectH;
        if (!view.Overlaps({s.x - w / 2, s.y - h / 2}, {s.x + w / 2, s.y + h / 2})) continue;
        // The half keeps lround within the table: 96.4 rounds to 96, while 96.5 goes to the scaled
        // dot.
        if (!useSprite && exactDots_ && w < kMaxDotSide + 0.5f) {
            const int side = static_cast<int>(std::lround(w));
            // Counted before the size check, so dots too small to show are part of the result.
            ++drawn;
            SDL_Texture* d = side >= 1 ? DotOfSide(side) : nullptr;  // under half a pixel shows nothing
            if (!d) continue;
            SDL_SetTextureBlendMode(d, SDL_BLENDMODE_BLEND);
            // Mods stay on a texture, and particles share it, so they are set again before every
            // copy.
            SDL_SetTextureColorMod(d, ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b));
            SDL_SetTextureAlphaMod(d, ToByte(p.color.a));
            const float half = static_cast<float>(side) / 2;
            const SDL_Rect at{static_cast<int>(std::lround(s.x - half)), static_cast<int>(std::lround(s.y - half)),
                              side, side};
            SDL_RenderCopy(renderer_, d, nullptr, &at);
            continue;
        }
        SDL_SetTextureColorMod(t, ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b));
        SDL_SetTextureAlphaMod(t, ToByte(p.color.a));
        const SDL_FRect dst{s.x - w / 2, s.y - h / 2, w, h};
        // Clipped first: confetti crossing the screen's edge was scaled
        // through a temporary surface each, every frame.
        ClippedCopy(renderer_, t, useSprite ? tex.width : kDotSize, useSprite ? tex.height : kDotSize, nullptr, dst);
        ++drawn;
    }
    return drawn;
}

}  // namespace engine
