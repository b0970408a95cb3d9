#include "engine/sdl/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/sdl/ClippedCopy.h"
#include "engine/sdl/ScreenQuad.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {

UiDrawer::UiDrawer(SDL_Renderer* renderer, SpriteCache& art, std::filesystem::path contentRoot)
    : renderer_(renderer),
      art_(art),
      text_(renderer, std::move(contentRoot)),
      scaled_(renderer),
      filtersScaled_(ScaledSprites::Needed(renderer)) {}

int UiDrawer::Draw(World& world) {
    world.ui().CollectDrawList(items_);
    int drawn = 0;
    bool clipping = false;
    for (const UiDrawItem& item : items_) {
        if (item.color.a <= 0 || item.rect.w <= 0 || item.rect.h <= 0) continue;
        if (item.clipped) {
            const int x0 = static_cast<int>(std::floor(item.clip.x)), y0 = static_cast<int>(std::floor(item.clip.y));
            const int x1 = static_cast<int>(std::ceil(item.clip.x + item.clip.w));
            const int y1 = static_cast<int>(std::ceil(item.clip.y + item.clip.h));
            if (x1 <= x0 || y1 <= y0) continue;
            const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderSetClipRect(renderer_, &clip);
            clipping = true;
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer_, nullptr);
            clipping = false;
        }
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            DrawImage(*image, item);
            ++drawn;
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            const Canvas* canvas = Canvas::RootOf(*text->gameObject());
            text_.Draw(*text, item.rect, item.color, canvas ? canvas->ScaleFactor() : 1.0f);
            ++drawn;
        }
    }
    if (clipping) SDL_RenderSetClipRect(renderer_, nullptr);
    return drawn;
}

namespace {
// How far below the size it is shown a growing control's picture may be.
constexpr float kSoftestGrowth = 0.45f;
}  // namespace

void UiDrawer::DrawImage(const Image& image, const UiDrawItem& item) {
    const Rect r = image.DrawRect(item.rect);
    if (r.w < 0.5f || r.h < 0.5f) {
        // An empty bar about to fill: as for sprites scaled to nothing, its
        // growth will be drawn from a picture made now.
        if (image.sprite && SpriteCache::HasArt(*image.sprite)) {
            // Many of them at once (a screen of buttons popping in) take turns.
            settler_.Settled(image.Id(), r.w, r.h);
            if (!art_.SharpTaken()) {
                const uint64_t made = art_.NewPictures();
                art_.InMotion(image.sprite, 1, 1);
                if (art_.NewPictures() != made) art_.TakeSharp();
            }
        }
        return;
    }
    const Color c = item.color;
    const bool filled = image.type == Image::Type::Filled;
    const float amount = filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0) return;

    SpriteCache::Texture tex;
    bool moving = false;
    if (image.sprite && SpriteCache::HasArt(*image.sprite)) {
        int tw = std::max(1, static_cast<int>(std::lround(r.w))), th = std::max(1, static_cast<int>(std::lround(r.h)));
        moving = !settler_.Settled(image.Id(), r.w, r.h);
        if (moving) {
            SpriteCache::QuantizedSize(*image.sprite, r.w, r.h, tw, th);
            // A control that pops in (a card bouncing to full size) is drawn
            // from the picture it came with while it moves, a little soft, and
            // gets a sharp one when it holds still: a picture made mid-pop
            // for the rest of the growth was a slow frame of its own.
            tex = art_.Covering(image.sprite, tw, th);
            if (!tex) tex = art_.Largest(image.sprite, tw, th, kSoftestGrowth);
            // Past the frame's one sharp picture, whatever it already has (a
            // sketch of an earlier size), or a sketch until its turn: a new
            // sketch at every size of a bounce was several pictures a frame.
            if (!tex && art_.SharpTaken()) {
                tex = art_.Largest(image.sprite, tw, th, 0);
                if (!tex) tex = art_.Sketch(image.sprite, tw, th);
                // Past the frame's sketches too: it pops in a frame later.
                if (!tex) return;
            }
            if (!tex) {
                const uint64_t made = art_.NewPictures();
                tex = art_.InMotion(image.sprite, tw, th);
                if (art_.NewPictures() != made) art_.TakeSharp();
            }
        }
        if (!tex && !art_.Has(image.sprite, tw, th)) {
            // One sharp picture a frame, shared with the world's sprites: a
            // screen of new controls sharpens over a few frames.
            if (art_.SharpTaken()) {
                tex = art_.Largest(image.sprite, tw, th, 0);
                if (!tex) tex = art_.Sketch(image.sprite, tw, th);
                if (!tex) return;
            }
            if (!tex) art_.TakeSharp();
        }
        // A screen-sized card comes a band a frame, a stand-in showing meanwhile.
        if (!tex) tex = art_.Sharp(image.sprite, tw, th);
        if (!tex) return;
        // Pictures are shared with the world's sprites: set the blending every time.
        const bool plain = tex.opaque && c.a >= 1 && !(filled && image.fillMethod == Image::FillMethod::Radial360);
        SDL_SetTextureBlendMode(tex.texture, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(tex.texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
        SDL_SetTextureAlphaMod(tex.texture, ToByte(c.a));
    } else {
        SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    }

    if (filled && image.fillMethod == Image::FillMethod::Radial360 && amount < 1) {
        DrawRadial(image, r, tex.texture, c);
        return;
    }
    // The shown share of the rectangle, and the same share of the picture.
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (filled && amount < 1) {
        const bool far = image.fillOrigin == 1;  // right, or top
        if (image.fillMethod == Image::FillMethod::Horizontal) {
            if (far) u0 = 1 - amount;
            else u1 = amount;
        } else {
            if (far) v1 = amount;
            else v0 = 1 - amount;
        }
    }
    const SDL_FRect dst{r.x + u0 * r.w, r.y + v0 * r.h, (u1 - u0) * r.w, (v1 - v0) * r.h};
    if (!tex) {
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    if (u0 == 0 && v0 == 0 && u1 == 1 && v1 == 1) {
        // While its size moves, smooth edges: on the software renderer our
        // own filtered scaling (SDL's scales to the nearest texel).
        int targetW = 0, targetH = 0;
        if (moving && filtersScaled_ && SDL_GetRendererOutputSize(renderer_, &targetW, &targetH) == 0 &&
            ScaledSprites::Worth(dst, targetW, targetH)) {
            const ObjectId id = image.Id();
            if (scaled_.DrawTexture(id.index | (static_cast<uint64_t>(id.generation) << 32), tex.texture, tex.serial,
                                    tex.width, tex.height, dst, c, targetW, targetH))
                return;
        }
        SDL_FRect whole = dst;
        if (std::fabs(static_cast<float>(tex.width) - r.w) <= 1 && std::fabs(static_cast<float>(tex.height) - r.h) <= 1)
            whole = {std::round(r.x), std::round(r.y), static_cast<float>(tex.width), static_cast<float>(tex.height)};
        ClippedCopy(renderer_, tex.texture, tex.width, tex.height, nullptr, whole);
        return;
    }
    const SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tex.width))),
                       static_cast<int>(std::lround(v0 * static_cast<float>(tex.height))),
                       std::max(1, static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tex.width)))),
                       std::max(1, static_cast<int>(std::lround((v1 - v0) * static_cast<float>(tex.height))))};
    ClippedCopy(renderer_, tex.texture, tex.width, tex.height, &src, dst);
}

void UiDrawer::DrawRadial(const Image& image, Rect r, SDL_Texture* texture, Color c) {
    // Angles on the screen, y down: 0 points right, a quarter turn points down,
    // and growing angles turn clockwise as seen.
    static constexpr float kStart[4] = {90, 0, 270, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(image.fillOrigin, 0, 3)];
    const float sweep = 360 * std::clamp(image.fillAmount, 0.0f, 1.0f) * (image.fillClockwise ? 1.0f : -1.0f);
    const Vec2 centre = r.Center();
    const float hw = r.w / 2, hh = r.h / 2;
    auto edgePoint = [&](float deg) {
        const float a = deg * kDeg2Rad, dx = std::cos(a), dy = std::sin(a);
        const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                                 std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
        return centre + Vec2{dx, dy} * t;
    };
    // The fan's rim: where the sweep starts, every corner it passes, where it ends.
    std::vector<float> angles{start};
    const float cornerAngles[4] = {std::atan2(hh, hw) * kRad2Deg, 180 - std::atan2(hh, hw) * kRad2Deg,
                                   180 + std::atan2(hh, hw) * kRad2Deg, 360 - std::atan2(hh, hw) * kRad2Deg};
    std::vector<float> passed;
    for (float corner : cornerAngles)
        for (float k = -720; k <= 720; k += 360) {
            const float a = corner + k;
            const float along = (a - start) / sweep;
            if (along > 0 && along < 1) passed.push_back(a);
        }
    std::sort(passed.begin(), passed.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.insert(angles.end(), passed.begin(), passed.end());
    angles.push_back(start + sweep);

    const SDL_Color col{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    auto vertex = [&](Vec2 p) { return SDL_Vertex{{p.x, p.y}, col, {(p.x - r.x) / r.w, (p.y - r.y) / r.h}}; };
    vertices_.clear();
    indices_.clear();
    vertices_.push_back(vertex(centre));
    for (float a : angles) vertices_.push_back(vertex(edgePoint(a)));
    for (int i = 1; i + 1 < static_cast<int>(vertices_.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

void UiDrawer::EndFrame() {
    text_.EndFrame();
    scaled_.EndFrame();
    settler_.EndFrame();
}

}  // namespace engine
