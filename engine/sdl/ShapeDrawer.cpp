#include "engine/sdl/ShapeDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/sdl/ScreenQuad.h"
#include "engine/sdl/SpriteCache.h"

namespace engine {
namespace {

constexpr int kDotSize = 64;
// Sharp corners would throw the outer edge far out; past this the join is cut.
constexpr float kMiterLimit = 4;

Vec2 Normalized(Vec2 v) {
    const float l = v.Length();
    return l > 0 ? v / l : Vec2{0, 0};
}
Vec2 Perp(Vec2 v) { return {-v.y, v.x}; }
float DotOf(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

SDL_Color Mix(Color a, Color b, float t) {
    return {ToByte(Lerp(a.r, b.r, t)), ToByte(Lerp(a.g, b.g, t)), ToByte(Lerp(a.b, b.b, t)), ToByte(Lerp(a.a, b.a, t))};
}

}  // namespace

ShapeDrawer::ShapeDrawer(SDL_Renderer* renderer, SpriteCache& art) : renderer_(renderer), art_(art) {}

ShapeDrawer::~ShapeDrawer() {
    if (dot_) SDL_DestroyTexture(dot_);
}

bool ShapeDrawer::DrawLine(const LineRenderer& line, const Mat4& world, const DrawView& view) {
    points_.clear();
    for (const Vec3& p : line.positions) {
        const Vec2 s = view.ToScreen(line.useWorldSpace ? p : world.MultiplyPoint(p));
        // Repeated points have no direction to join along.
        if (points_.empty() || Distance(points_.back(), s) > 0.01f) points_.push_back(s);
    }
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
    along_.assign(count, 0);
    for (size_t i = 1; i < count; ++i) along_[i] = along_[i - 1] + Distance(points_[i % n], points_[i - 1]);
    const float total = along_.back() > 0 ? along_.back() : 1;

    vertices_.clear();
    indices_.clear();
    for (size_t i = 0; i < count; ++i) {
        const size_t at = i % n;
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < count;
        const Vec2 p = points_[at];
        const Vec2 dPrev = hasPrev ? Normalized(p - points_[(at + n - 1) % n]) : Vec2{};
        const Vec2 dNext = hasNext ? Normalized(points_[(at + 1) % n] - p) : Vec2{};
        Vec2 normal = Perp(hasPrev && hasNext ? Normalized(dPrev + dNext) : (hasPrev ? dPrev : dNext));
        if (normal.Length() == 0) normal = Perp(hasNext ? dNext : dPrev);  // a full turn back
        const float t = along_[i] / total;
        float half = Lerp(line.startWidth, line.endWidth, t) * k * 0.5f;
        if (hasPrev && hasNext) half /= std::max(DotOf(normal, Perp(dNext)), 1 / kMiterLimit);
        const SDL_Color c = Mix(line.startColor, line.endColor, t);
        const Vec2 a = p + normal * half, b = p - normal * half;
        vertices_.push_back({{a.x, a.y}, c, {0, 0}});
        vertices_.push_back({{b.x, b.y}, c, {0, 0}});
        if (i > 0) {
            const int v = static_cast<int>(vertices_.size()) - 4;
            indices_.insert(indices_.end(), {v, v + 1, v + 2, v + 1, v + 3, v + 2});
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    return true;
}

SDL_Texture* ShapeDrawer::Dot() {
    if (dot_) return dot_;
    RgbaImage img{kDotSize, kDotSize, std::vector<uint8_t>(kDotSize * kDotSize * 4, 255)};
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (x + 0.5f) / kDotSize * 2 - 1, dy = (y + 0.5f) / kDotSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // A solid core that fades out over the outer half.
            const float t = std::clamp((1 - r) * 2, 0.0f, 1.0f);
            img.pixels[(static_cast<size_t>(y) * kDotSize + x) * 4 + 3] = ToByte(t * t * (3 - 2 * t));
        }
    dot_ = SpriteCache::Upload(renderer_, img);
    if (dot_) SDL_SetTextureScaleMode(dot_, SDL_ScaleModeLinear);
    return dot_;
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
    SDL_Texture* t = useSprite ? tex.texture : Dot();
    if (!t) return 0;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    int drawn = 0;
    for (const Particle& p : particles) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        const Vec2 s = view.ToScreen(toWorld.MultiplyPoint(p.position));
        const float w = p.size * k * aspectW, h = p.size * k * aspectH;
        if (!view.Overlaps({s.x - w / 2, s.y - h / 2}, {s.x + w / 2, s.y + h / 2})) continue;
        SDL_SetTextureColorMod(t, ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b));
        SDL_SetTextureAlphaMod(t, ToByte(p.color.a));
        const SDL_FRect dst{s.x - w / 2, s.y - h / 2, w, h};
        SDL_RenderCopyF(renderer_, t, nullptr, &dst);
        ++drawn;
    }
    return drawn;
}

}  // namespace engine
