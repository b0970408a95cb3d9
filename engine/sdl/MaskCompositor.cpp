#include "engine/sdl/MaskCompositor.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/CachedTextures.h"
#include "engine/sdl/ImageResize.h"
#include "engine/sdl/SpriteCache.h"

namespace engine {
namespace {

constexpr uint64_t kKeepFrames = 120;

template <class T>
void Put(std::string& key, const T& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

uint64_t KeyOf(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }

// One mask's share of the coverage of the masked picture's pixels.
struct MaskArea {
    const RgbaImage* image = nullptr;  // nullptr: the mask has no art and covers its whole box
    int width = 0, height = 0;         // mask pixels
    float cutoff = 0;
    float pixelScale = 1;  // mask pixels per picture pixel
    // Mask pixel coordinates of picture pixel (i, j): u0 + i*ui + j*uj, v0 + i*vi + j*vj.
    float u0 = 0, ui = 0, uj = 0, v0 = 0, vi = 0, vj = 0;

    float Alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return image->pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] * (1 / 255.0f);
    }
    float Coverage(float u, float v) const {
        if (!image) return (u >= -0.5f && v >= -0.5f && u <= width - 0.5f && v <= height - 0.5f) ? 1.0f : 0.0f;
        const float fx = std::floor(u), fy = std::floor(v);
        const int x = static_cast<int>(fx), y = static_cast<int>(fy);
        const float tx = u - fx, ty = v - fy;
        const float a00 = Alpha(x, y), a10 = Alpha(x + 1, y), a01 = Alpha(x, y + 1), a11 = Alpha(x + 1, y + 1);
        const float a = Lerp(Lerp(a00, a10, tx), Lerp(a01, a11, tx), ty);
        // The cutoff is a hard line in the mask's alpha; shade the one
        // picture pixel it crosses by how far from the line its centre is
        // (alpha over its slope), so edges come out smooth.
        const float du = Lerp(a10 - a00, a11 - a01, ty), dv = Lerp(a01 - a00, a11 - a10, tx);
        const float slope = std::sqrt(du * du + dv * dv) * pixelScale;
        if (slope < 1e-4f) return a > cutoff ? 1.0f : 0.0f;
        return std::clamp(0.5f + (a - cutoff) / slope, 0.0f, 1.0f);
    }
};

// Adds one mask's area to `coverage` (w x h bytes over the masked picture).
void Cover(const MaskArea& m, int w, int h, std::vector<uint8_t>& coverage) {
    const float det = m.ui * m.vj - m.uj * m.vi;
    if (std::fabs(det) < 1e-12f) return;
    // Only the picture pixels under the mask's box can change.
    float i0 = 1e30f, i1 = -1e30f, j0 = 1e30f, j1 = -1e30f;
    const float us[2] = {-1.0f, static_cast<float>(m.width)}, vs[2] = {-1.0f, static_cast<float>(m.height)};
    for (float u : us)
        for (float v : vs) {
            const float du = u - m.u0, dv = v - m.v0;
            const float i = (m.vj * du - m.uj * dv) / det, j = (-m.vi * du + m.ui * dv) / det;
            i0 = std::min(i0, i), i1 = std::max(i1, i), j0 = std::min(j0, j), j1 = std::max(j1, j);
        }
    const int x0 = std::max(0, static_cast<int>(std::floor(i0))), x1 = std::min(w - 1, static_cast<int>(std::ceil(i1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(j0))), y1 = std::min(h - 1, static_cast<int>(std::ceil(j1)));
    for (int j = y0; j <= y1; ++j) {
        uint8_t* row = &coverage[static_cast<size_t>(j) * w];
        float u = m.u0 + static_cast<float>(x0) * m.ui + static_cast<float>(j) * m.uj;
        float v = m.v0 + static_cast<float>(x0) * m.vi + static_cast<float>(j) * m.vj;
        for (int i = x0; i <= x1; ++i, u += m.ui, v += m.vi) {
            const float c = m.Coverage(u, v);
            if (c > 0) row[i] = std::max(row[i], static_cast<uint8_t>(c * 255 + 0.5f));
        }
    }
}

}  // namespace

MaskCompositor::MaskCompositor(SDL_Renderer* renderer, SpriteCache& art) : renderer_(renderer), art_(art) {}

MaskCompositor::~MaskCompositor() { DestroyCachedTextures(entries_); }

MaskCompositor::Result MaskCompositor::Compose(const SpriteRenderer& sr, const Mat4& world,
                                               const PictureSource& picture, bool bakeFlipX, bool bakeFlipY,
                                               const std::vector<MaskPlacement>& masks, bool wantTexture) {
    const bool inside = sr.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    const Bounds box = Renderer::WorldBoxOfRect(sr.LocalRect(), world);
    const Vec3 bmin = box.Min(), bmax = box.Max();
    std::vector<const MaskPlacement*> touching;
    for (const MaskPlacement& m : masks)
        if (m.mask->MaskApplies(sr) && m.max.x >= bmin.x && m.min.x <= bmax.x && m.max.y >= bmin.y && m.min.y <= bmax.y)
            touching.push_back(&m);
    if (touching.empty()) return {inside ? Outcome::Hidden : Outcome::Plain};

    const RgbaImage* src = picture();
    if (!src || src->width <= 0 || src->height <= 0) return {Outcome::Hidden};
    const int w = src->width, h = src->height;
    const Rect r = sr.sprite->LocalRect();
    const float fx = sr.flipX ? -1.0f : 1.0f, fy = sr.flipY ? -1.0f : 1.0f;
    // Local point of picture pixel (i, j)'s centre: L0 + i*Li + j*Lj.
    const Vec3 L0{fx * (r.x + 0.5f * r.w / static_cast<float>(w)),
                  fy * (r.y + r.h - 0.5f * r.h / static_cast<float>(h)), 0};
    const Vec3 Li{fx * r.w / static_cast<float>(w), 0, 0}, Lj{0, -fy * r.h / static_cast<float>(h), 0};

    std::string key;
    Put(key, sr.sprite.get());
    Put(key, w), Put(key, h), Put(key, inside), Put(key, sr.flipX), Put(key, sr.flipY);
    std::vector<MaskArea> areas;
    for (const MaskPlacement* m : touching) {
        const auto& ms = m->mask->sprite;
        const Rect rm = ms->LocalRect();
        if (rm.w <= 0 || rm.h <= 0) continue;
        const Mat4 toMask = m->world.InverseAffine() * world;
        const Vec3 P0 = toMask.MultiplyPoint(L0), Pi = toMask.MultiplyVector(Li), Pj = toMask.MultiplyVector(Lj);
        // The mask's size in the masked picture's pixels: what the cut can
        // use of it. It follows the picture, not the screen, so a zoom drawn
        // from one picture keeps one mask picture (and one cut); a stepped
        // size lets pictures of about the same scale share it.
        const float det = Pi.x * Pj.y - Pj.x * Pi.y;
        if (!(std::fabs(det) > 1e-12f)) continue;  // the mask lies edge-on to the sprite
        const float mw = rm.w * std::hypot(Pj.y, Pi.y) / std::fabs(det);
        const float mh = rm.h * std::hypot(Pj.x, Pi.x) / std::fabs(det);
        int stepW = 1, stepH = 1;
        if (ms->width > 0 && ms->height > 0) SpriteCache::QuantizedSize(*ms, mw, mh, stepW, stepH);
        else
            stepW = std::max(1, static_cast<int>(std::lround(mw))),
            stepH = std::max(1, static_cast<int>(std::lround(mh)));
        MaskArea a;
        if (SpriteCache::HasArt(*ms) && !art_.HasImage(ms, stepW, stepH)) ++maskPictures_;
        a.image = art_.Image(ms, stepW, stepH);
        a.width = a.image ? a.image->width : stepW;
        a.height = a.image ? a.image->height : stepH;
        const float cutoff = m->mask->alphaCutoff;
        a.cutoff = cutoff;
        const float su = static_cast<float>(a.width) / rm.w, sv = static_cast<float>(a.height) / rm.h;
        a.u0 = (P0.x - rm.x) * su - 0.5f, a.ui = Pi.x * su, a.uj = Pj.x * su;
        a.v0 = (rm.y + rm.h - P0.y) * sv - 0.5f, a.vi = -Pi.y * sv, a.vj = -Pj.y * sv;
        // Sprite and masks moving as one still see their relation change in
        // the last bits of a float; rounding keeps that from cutting again.
        for (float* f : {&a.u0, &a.v0}) *f = std::round(*f * 64) / 64;
        for (float* f : {&a.ui, &a.uj, &a.vi, &a.vj}) *f = std::round(*f * 65536) / 65536;
        a.pixelScale = std::sqrt(std::fabs(a.ui * a.vj - a.uj * a.vi));
        Put(key, ms.get());
        Put(key, a.image), Put(key, a.width), Put(key, a.height), Put(key, cutoff);
        Put(key, a.u0), Put(key, a.ui), Put(key, a.uj), Put(key, a.v0), Put(key, a.vi), Put(key, a.vj);
        areas.push_back(a);
    }

    Entry& e = entries_[KeyOf(sr.Id())];
    e.lastFrame = frame_;
    if (e.key != key || e.image.width != w) {
        e.key = std::move(key);
        coverage_.assign(static_cast<size_t>(w) * h, 0);
        for (const MaskArea& a : areas) Cover(a, w, h, coverage_);
        e.image = *src;
        e.anyShown = false;
        for (size_t i = 0, n = coverage_.size(); i < n; ++i) {
            const int keep = inside ? coverage_[i] : 255 - coverage_[i];
            uint8_t& alpha = e.image.pixels[i * 4 + 3];
            alpha = static_cast<uint8_t>((alpha * keep + 127) / 255);
            e.anyShown = e.anyShown || alpha != 0;
        }
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        e.cut = ++cuts_;
    }
    if (!e.anyShown) return {Outcome::Hidden};
    if (!wantTexture) return {Outcome::Cut, nullptr, w, h, &e.image, e.cut};
    if (!e.texture || e.flipX != bakeFlipX || e.flipY != bakeFlipY) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        RgbaImage flipped = e.image;
        ImageResize::Flip(flipped, bakeFlipX, bakeFlipY);
        e.texture = SpriteCache::Upload(renderer_, flipped);
        e.flipX = bakeFlipX;
        e.flipY = bakeFlipY;
    }
    return {Outcome::Cut, e.texture, w, h, &e.image, e.cut};
}

void MaskCompositor::EndFrame() {
    DropUndrawnTextures(entries_, frame_, kKeepFrames);
    ++frame_;
}

size_t MaskCompositor::Bytes() const {
    size_t n = 0;
    for (const auto& [id, e] : entries_) n += e.image.pixels.size() * (e.texture ? 2 : 1);
    return n;
}

}  // namespace engine
