#include "engine/sdl/ScreenQuad.h"

#include <cmath>

#include "engine/sdl/ClippedCopy.h"

namespace engine {
namespace {
constexpr float kAngleEpsilon = 0.01f;  // degrees; turns smaller than this draw as plain copies
}

ScreenQuad ScreenQuad::Of(const Mat4& m, const DrawView& view) {
    const float k = view.pixelsPerUnit;
    ScreenQuad q;
    q.origin = view.ToScreen(m.Translation());
    // Screen y runs down, world y up.
    q.ax = {m.m[0] * k, -m.m[1] * k};
    q.ay = {m.m[4] * k, -m.m[5] * k};
    return q;
}

bool ScreenQuad::Skewed() const {
    const float lx = LengthX(), ly = LengthY();
    if (lx <= 0 || ly <= 0) return false;
    return std::fabs(ax.x * ay.x + ax.y * ay.y) / (lx * ly) > 1e-3f;
}

bool ScreenQuad::Mirrored() const {
    // Unmirrored, local +y points a quarter turn counter-clockwise from +x on
    // the screen (y down), which makes this cross product negative.
    return ax.x * ay.y - ax.y * ay.x > 0;
}

float ScreenQuad::AngleDegrees() const { return std::atan2(ax.y, ax.x) * kRad2Deg; }

void ScreenQuad::Bounds(Rect r, Vec2& mn, Vec2& mx) const {
    const Vec2 c[4] = {At(r.x, r.y), At(r.x + r.w, r.y), At(r.x + r.w, r.y + r.h), At(r.x, r.y + r.h)};
    mn = mx = c[0];
    for (int i = 1; i < 4; ++i) {
        mn = {std::min(mn.x, c[i].x), std::min(mn.y, c[i].y)};
        mx = {std::max(mx.x, c[i].x), std::max(mx.y, c[i].y)};
    }
}

QuadPlacement QuadPlacement::Plan(const ScreenQuad& q, Rect local, bool flipX, bool flipY, bool turnsAsGeometry) {
    QuadPlacement p;
    const float lx = q.LengthX(), ly = q.LengthY();
    p.width = local.w * lx;
    p.height = local.h * ly;
    float angle = q.AngleDegrees();
    const bool half = std::fabs(std::fabs(angle) - 180) < kAngleEpsilon;
    const bool turned = !half && std::fabs(angle) >= kAngleEpsilon;
    if (q.Skewed() || (turned && turnsAsGeometry)) {
        p.geometry = true;
        p.bakeFlipX = flipX;
        p.bakeFlipY = flipY;
        return p;
    }
    const bool mirrored = q.Mirrored();
    p.bakeFlipX = flipX;
    p.bakeFlipY = flipY != mirrored;
    // Where the local origin sits inside the unturned rectangle (from its top-left).
    float cx = -local.x * lx;
    float cy = mirrored ? -local.y * ly : (local.y + local.h) * ly;
    if (half) {
        // A half turn about the origin is the picture mirrored both ways.
        p.bakeFlipX = !p.bakeFlipX;
        p.bakeFlipY = !p.bakeFlipY;
        cx = p.width - cx;
        cy = p.height - cy;
        angle = 0;
    } else if (!turned) {
        angle = 0;
    }
    p.angle = angle;
    p.dst = {q.origin.x - cx, q.origin.y - cy, p.width, p.height};
    p.center = {cx, cy};
    return p;
}

SDL_FRect QuadPlacement::Destination(int tw, int th) const {
    SDL_FRect d = dst;
    if (std::fabs(static_cast<float>(tw) - d.w) <= 1 && std::fabs(static_cast<float>(th) - d.h) <= 1) {
        // Whole pixels at the picture's own size: crisp, and a plain blit.
        d = {std::round(d.x + (d.w - static_cast<float>(tw)) * 0.5f),
             std::round(d.y + (d.h - static_cast<float>(th)) * 0.5f), static_cast<float>(tw), static_cast<float>(th)};
    }
    return d;
}

bool QuadPlacement::CoversOpaquely(int tw, int th, bool opaque, Color tint, int width, int height) const {
    if (!opaque || tint.a < 1 || geometry || angle != 0) return false;
    const SDL_FRect d = Destination(tw, th);
    // As the software renderer places it: truncated to whole pixels.
    const int x = static_cast<int>(d.x), y = static_cast<int>(d.y);
    return x <= 0 && y <= 0 && x + static_cast<int>(d.w) >= width && y + static_cast<int>(d.h) >= height;
}

void QuadPlacement::Draw(SDL_Renderer* r, SDL_Texture* tex, int tw, int th, const ScreenQuad& q, Rect local, Color tint,
                         bool opaque) const {
    if (!tex) return;
    // The software renderer copies rows outright when nothing blends; a
    // turned copy has see-through corners and must blend whatever it shows.
    SDL_SetTextureBlendMode(
        tex, opaque && tint.a >= 1 && !geometry && angle == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (geometry) {
        // Vertex colours tint triangles; the texture's own modulation stays neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        const SDL_Color c{ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
        auto vertex = [&](float x, float y, float u, float v) {
            Vec2 s = q.At(x, y);
            return SDL_Vertex{{s.x, s.y}, c, {u, v}};
        };
        const float x0 = local.x, x1 = local.x + local.w, y0 = local.y, y1 = local.y + local.h;
        const SDL_Vertex v[4] = {vertex(x0, y1, 0, 0), vertex(x1, y1, 1, 0), vertex(x1, y0, 1, 1),
                                 vertex(x0, y0, 0, 1)};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, tex, v, 4, idx, 6);
        return;
    }
    SDL_SetTextureColorMod(tex, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    SDL_SetTextureAlphaMod(tex, ToByte(tint.a));
    if (angle == 0) {
        ClippedCopy(r, tex, tw, th, nullptr, Destination(tw, th));
        return;
    }
    SDL_RenderCopyExF(r, tex, nullptr, &dst, angle, &center, SDL_FLIP_NONE);
}

}  // namespace engine
