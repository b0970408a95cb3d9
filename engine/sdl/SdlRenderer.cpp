#include "engine/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScratchCard.h"
#include "engine/render/ScreenBarsFilter.h"
#include "engine/render/SpriteLayer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sdl/ImageResize.h"
#include "engine/sdl/ScreenQuad.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

uint64_t Key(ObjectId id) { return id.index | (static_cast<uint64_t>(id.generation) << 32); }
// Mixed into a sprite's key for what it turns into a picture (DrawPicture).
constexpr uint64_t kPictureSlots = 0x9E3779B97F4A7C15ull;

bool IsSoftware(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    return (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, Options{}) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Options options)
    : renderer_(renderer),
      options_(options),
      art_(renderer, options.artBudgetBytes),
      masks_(renderer, art_),
      cards_(renderer, art_),
      shapes_(renderer, art_),
      bars_(renderer),
      turned_(renderer),
      scaled_(renderer),
      ui_(renderer, art_, options.contentRoot) {
    // GPU back buffers are undefined once presented; drawing into a texture
    // keeps the last frame for screenshots. The software renderer's window
    // surface keeps it anyway.
    keepsFrame_ = !IsSoftware(renderer) && SDL_RenderTargetSupported(renderer);
    filtersScaled_ = !options.scaledByRenderer && ScaledSprites::Needed(renderer);
    ui_.FilterScaled(filtersScaled_);
#ifdef __EMSCRIPTEN__
    // Not in a browser: each switch of WebGL's target checks the framebuffer,
    // a wait for the GPU process that cost most of every frame (40-70 ms in
    // headless Chromium), and the page takes no screenshots of its own.
    keepsFrame_ = false;
#endif
    art_.SetDiskCache(ArtDiskCache(options.artCacheDir, options.artCacheBytes));
}

SdlRenderer::~SdlRenderer() {
    if (frameTarget_) SDL_DestroyTexture(frameTarget_);
    for (auto& [id, pic] : layerPictures_)
        if (pic.texture) SDL_DestroyTexture(pic.texture);
}

size_t SdlRenderer::PictureBytes() const {
    return art_.Bytes() + masks_.Bytes() + cards_.Bytes() + turned_.Bytes() + scaled_.Bytes() + ui_.Scalings().Bytes();
}

void SdlRenderer::Visit(const GameObject& go, const Mat4& parent, int layer, Walk walk) {
    if (!go.ActiveSelf() || go.IsDestroyQueued()) return;
    const Transform* t = go.transform();
    const Mat4 m = parent * Mat4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
    const bool draws = walk != Walk::MasksOnly, masks = walk != Walk::DrawablesOnly;
    if (layer < 0 && draws)
        if (auto* l = go.GetComponent<SpriteLayer>(); l && l->IsActiveAndEnabled()) {
            layer = static_cast<int>(layerCount_);
            if (layerCount_ == layers_.size()) layers_.emplace_back();
            LayerFrame& frame = layers_[layerCount_++];
            frame.id = Key(go.Id());
            frame.sprites.clear();
        }
    for (const auto& c : go.Components()) {
        Component* comp = c.get();
        if (auto* r = dynamic_cast<Renderer*>(comp)) {
            if (!r->IsActiveAndEnabled()) continue;
            if (auto* mask = dynamic_cast<SpriteMask*>(r)) {
                if (!masks || !mask->sprite) continue;
                const Bounds b = Renderer::WorldBoxOfRect(mask->sprite->LocalRect(), m);
                maskList_.push_back({mask, m, b.Min().xy(), b.Max().xy()});
                continue;
            }
            if (!draws) continue;
            Kind kind;
            if (dynamic_cast<SpriteRenderer*>(r)) kind = Kind::Sprite;
            else if (dynamic_cast<LineRenderer*>(r)) kind = Kind::Line;
            else if (dynamic_cast<ParticleSystem*>(r)) kind = Kind::Particles;
            else if (dynamic_cast<ScratchCard*>(r)) kind = Kind::Card;
            else continue;
            const Item item{r, kind, r->SortingLayerRank(), r->sortingOrder, collected_++, m};
            if (layer >= 0 && kind == Kind::Sprite) layers_[static_cast<size_t>(layer)].sprites.push_back(item);
            else items_.push_back(item);
        } else if (!barsFilter_ && walk == Walk::All) {
            if (auto* f = dynamic_cast<ScreenBarsFilter*>(comp); f && f->IsActiveAndEnabled()) barsFilter_ = f;
        }
    }
    for (const auto& child : go.Children()) Visit(*child, m, layer, walk);
}

void SdlRenderer::ClearCollected() {
    items_.clear();
    layerCount_ = 0;
    maskList_.clear();
    barsFilter_ = nullptr;
    collected_ = 0;
}

void SdlRenderer::SortCollected() {
    auto before = [](const Item& a, const Item& b) {
        if (a.rank != b.rank) return a.rank < b.rank;
        if (a.order != b.order) return a.order < b.order;
        return a.index < b.index;
    };
    for (size_t i = 0; i < layerCount_; ++i) {
        auto& sprites = layers_[i].sprites;
        if (sprites.empty()) continue;
        std::sort(sprites.begin(), sprites.end(), before);
        Item stand = sprites.front();
        stand.kind = Kind::Layer;
        stand.layer = static_cast<int>(i);
        items_.push_back(stand);
    }
    std::sort(items_.begin(), items_.end(), before);
}

void SdlRenderer::Collect(World& world) {
    ClearCollected();
    // One walk from the roots, carrying the parent's matrix, so each object's
    // placement costs one multiplication. A sprite under a SpriteLayer goes
    // into that layer instead.
    const Mat4 identity;
    for (const auto& root : world.SceneRoots()) Visit(*root, identity, -1, Walk::All);
    for (const auto& root : world.PersistentRoots()) Visit(*root, identity, -1, Walk::All);
    SortCollected();
}

void SdlRenderer::Draw(World& world) {
    ++frame_;
    stats_ = {};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (keepsFrame_) {
        if (!frameTarget_ || targetW_ != w || targetH_ != h) {
            if (frameTarget_) SDL_DestroyTexture(frameTarget_);
            frameTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            targetW_ = w;
            targetH_ = h;
        }
        SDL_SetRenderTarget(renderer_, frameTarget_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    picturesBefore_ = art_.NewPictures();
    tilesMade_ = 0;
    Camera* cam = Camera::Main(world);
    view_ = cam ? DrawView(w, h, cam->orthographicSize, cam->transform()->Position().xy()) : DrawView(w, h, 0, {});
    background_ = cam ? cam->backgroundColor : Color::Black();
    // The clear waits for the first thing drawn: an opaque picture over the
    // whole screen (a scene's background) makes it needless.
    clearPending_ = true;

    Collect(world);
    stats_.renderers = static_cast<int>(items_.size());
    if (view_.hasCamera)
        for (const Item& item : items_) DrawItem(item);
    ClearIfPending();
    if (barsFilter_) bars_.Draw(*barsFilter_, w, h);
    stats_.controls = ui_.Draw(world);

    if (view_.hasCamera) DrawAhead(world);
    if (keepsFrame_) SDL_SetRenderTarget(renderer_, nullptr);
    // Pictures of layers that are gone (or were not drawn this frame) go too.
    for (auto it = layerPictures_.begin(); it != layerPictures_.end();) {
        if (it->second.usedFrame != frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = layerPictures_.erase(it);
        } else {
            ++it;
        }
    }
    stats_.turned = turned_.FrameStats().drawn;
    stats_.turnedAgain = turned_.FrameStats().resampled;
    stats_.scaled = scaled_.FrameStats().drawn + ui_.Scalings().FrameStats().drawn;
    stats_.scaledAgain = scaled_.FrameStats().resampled + ui_.Scalings().FrameStats().resampled;
    stats_.scaledPixels = static_cast<int>(scaled_.FrameStats().pixels + ui_.Scalings().FrameStats().pixels);
    stats_.texturesMade +=
        turned_.FrameStats().created + scaled_.FrameStats().created + ui_.Scalings().FrameStats().created;
    stats_.pictures = static_cast<int>(art_.NewPictures() - picturesBefore_);
    turned_.EndFrame();
    scaled_.EndFrame();
    art_.EndFrame();
    masks_.EndFrame();
    cards_.EndFrame();
    settler_.EndFrame();
    shapes_.EndFrame();
    ui_.EndFrame();
}

void SdlRenderer::DrawAhead(World& world) {
    // Only in a frame that made no picture of its own, and not every frame:
    // the walk is cheap, but not free.
    if (art_.NewPictures() > picturesBefore_ || frame_ % 2 != 0) return;
    // Sprites and controls under objects switched off (panels still to
    // come, the next step's tools, the loading card), at the size they would
    // be shown at now; the largest first, as it would be the slowest to make
    // when it shows.
    struct Wish {
        std::shared_ptr<Sprite> sprite;
        int width = 0, height = 0;
        bool flipX = false, flipY = false, turned = false;
    } best;
    auto wish = [&](const std::shared_ptr<Sprite>& sprite, int tw, int th, bool fx, bool fy, bool turned) {
        if (tw < 2 || th < 2 || int64_t{tw} * th <= int64_t{best.width} * best.height ||
            art_.Bytes() + static_cast<size_t>(tw) * th * 4 > art_.Budget())
            return;
        // Nothing so large that making it is a slow frame of its own: a
        // larger picture comes a band at a time, over the frames it waits.
        constexpr int64_t kAheadPixels = int64_t{512} * 512;
        if (turned) {
            if (int64_t{tw} * th > kAheadPixels || art_.HasImage(sprite, tw, th)) return;
        } else if (art_.Has(sprite, tw, th, fx, fy) ||
                   (int64_t{tw} * th > kAheadPixels && !art_.MadeInParts(sprite, tw, th, fx, fy))) {
            return;
        }
        best = {sprite, tw, th, fx, fy, turned};
    };
    auto visit = [&](auto&& self, const GameObject* go, const Mat4& parent, bool off) -> void {
        if (go->IsDestroyQueued()) return;
        off = off || !go->ActiveSelf();
        const Transform* t = go->transform();
        const Mat4 m = parent * Mat4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
        if (off) {
            if (auto* sr = go->GetComponent<SpriteRenderer>();
                sr && sr->Enabled() && sr->sprite && SpriteCache::HasArt(*sr->sprite) && sr->color.a > 0) {
                const ScreenQuad q = ScreenQuad::Of(m, view_);
                const QuadPlacement p =
                    QuadPlacement::Plan(q, sr->LocalRect(), sr->flipX, sr->flipY, options_.turnsAsGeometry);
                const int tw = static_cast<int>(std::lround(p.width)), th = static_cast<int>(std::lround(p.height));
                if (!TiledSize(p, tw, th)) wish(sr->sprite, tw, th, p.bakeFlipX, p.bakeFlipY, Turned(p));
            }
            if (auto* image = go->GetComponent<Image>();
                image && image->Enabled() && image->sprite && SpriteCache::HasArt(*image->sprite) && image->color.a > 0)
                if (const auto frame = RectTransform::FrameOf(*go)) {
                    const Rect r = image->DrawRect(frame->ScreenRect());
                    wish(image->sprite, static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h)), false,
                         false, false);
                }
        }
        for (const auto& child : go->Children()) self(self, child.get(), m, off);
    };
    const Mat4 identity;
    for (const auto& root : world.SceneRoots()) visit(visit, root.get(), identity, false);
    for (const auto& root : world.PersistentRoots()) visit(visit, root.get(), identity, false);
    if (!best.sprite) return;
    if (best.turned) art_.Image(best.sprite, best.width, best.height);
    else if (int64_t{best.width} * best.height > SpriteCache::kPartPixels)
        art_.MakePart(best.sprite, best.width, best.height, best.flipX, best.flipY);
    else art_.Get(best.sprite, best.width, best.height, best.flipX, best.flipY);
    ++stats_.drawnAhead;
}

void SdlRenderer::ClearIfPending() {
    if (!clearPending_) return;
    clearPending_ = false;
    ++stats_.clears;
    SDL_SetRenderDrawColor(renderer_, ToByte(background_.r), ToByte(background_.g), ToByte(background_.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DrawItem(const Item& item) {
    if (item.kind != Kind::Sprite) ClearIfPending();
    switch (item.kind) {
        case Kind::Sprite: DrawSprite(*static_cast<SpriteRenderer*>(item.renderer), item.world); break;
        case Kind::Line:
            if (shapes_.DrawLine(*static_cast<LineRenderer*>(item.renderer), item.world, view_)) ++stats_.drawn;
            else ++stats_.culled;
            break;
        case Kind::Particles: {
            const int n = shapes_.DrawParticles(*static_cast<ParticleSystem*>(item.renderer), view_);
            stats_.particles += n;
            if (n > 0) ++stats_.drawn;
            break;
        }
        case Kind::Card: DrawCard(*static_cast<ScratchCard*>(item.renderer), item.world); break;
        case Kind::Layer:
            // A picture is drawn once: the layer's sprites go straight into
            // it, and the picture the layer keeps for the screen stays as it is.
            if (picture_)
                for (const Item& sprite : layers_[static_cast<size_t>(item.layer)].sprites)
                    DrawSprite(*static_cast<SpriteRenderer*>(sprite.renderer), sprite.world);
            else DrawLayer(layers_[static_cast<size_t>(item.layer)]);
            break;
    }
}

uint64_t SdlRenderer::SpriteKey(const Item& item) {
    // FNV-1a over what decides the sprite's pixels on the screen.
    const auto& sr = *static_cast<const SpriteRenderer*>(item.renderer);
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    const ObjectId id = sr.Id();
    const Sprite* sprite = sr.sprite.get();
    mix(&id, sizeof id);
    mix(&sprite, sizeof sprite);
    mix(&sr.color, sizeof sr.color);
    const bool flips[2] = {sr.flipX, sr.flipY};
    const int mode = static_cast<int>(sr.maskInteraction);
    mix(flips, sizeof flips);
    mix(&mode, sizeof mode);
    mix(item.world.m, sizeof item.world.m);
    return h;
}

void SdlRenderer::DrawLayer(LayerFrame& layer) {
    LayerPicture& pic = layerPictures_[layer.id];
    pic.usedFrame = frame_;
    SDL_Texture* screen = keepsFrame_ ? frameTarget_ : nullptr;
    const int w = view_.width, h = view_.height;
    uint64_t viewKey = static_cast<uint64_t>(w) * 73856093u ^ static_cast<uint64_t>(h) * 19349663u;
    const float viewParts[3] = {view_.pixelsPerUnit, view_.eye.x, view_.eye.y};
    for (float f : viewParts) viewKey = (viewKey ^ std::hash<float>{}(f)) * 1099511628211ull;
    // Masked sprites are baked as their masks cut them: a mask that comes,
    // goes, moves or changes (a bite) draws the picture again.
    for (const MaskPlacement& m : maskList_) {
        const SpriteMask& mask = *m.mask;
        viewKey = (viewKey ^ Key(mask.Id())) * 1099511628211ull;
        viewKey = (viewKey ^ reinterpret_cast<uintptr_t>(mask.sprite.get())) * 1099511628211ull;
        for (float f : m.world.m) viewKey = (viewKey ^ std::hash<float>{}(f)) * 1099511628211ull;
        const float parts[2] = {mask.alphaCutoff, static_cast<float>(mask.isCustomRangeActive)};
        for (float f : parts) viewKey = (viewKey ^ std::hash<float>{}(f)) * 1099511628211ull;
        const int range[2] = {mask.frontSortingOrder, mask.backSortingOrder};
        for (int r : range) viewKey = (viewKey ^ static_cast<uint64_t>(r)) * 1099511628211ull;
        for (const std::string* layerName : {&mask.frontSortingLayerName, &mask.backSortingLayerName})
            viewKey = (viewKey ^ std::hash<std::string>{}(*layerName)) * 1099511628211ull;
    }
    if (!pic.texture || pic.width != w || pic.height != h) {
        if (pic.texture) SDL_DestroyTexture(pic.texture);
        pic.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        pic.width = w;
        pic.height = h;
        pic.baked.clear();
        if (pic.texture) SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
    }
    auto& sprites = layer.sprites;
    std::vector<uint64_t>& keys = layerKeys_;
    keys.resize(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) keys[i] = SpriteKey(sprites[i]);

    // The picture holds while the sprites it was drawn from come first, unchanged.
    size_t kept = 0;
    while (kept < pic.baked.size() && kept < keys.size() && keys[kept] == pic.baked[kept]) ++kept;
    // A view that changed this frame (a camera zoom, a bite) draws the
    // pieces live: baked now, a zoom's last frame would keep the stand-ins
    // its sizes in motion are drawn from, soft, for good.
    const bool viewHeld = viewKey == pic.viewKey;
    const bool valid = pic.texture && viewHeld && kept == pic.baked.size();
    if (!valid) {
        pic.baked.clear();
        pic.x0 = pic.y0 = 0;
        pic.x1 = pic.y1 = -1;
        pic.viewKey = viewKey;
        kept = 0;
        if (pic.texture) {
            SDL_SetRenderTarget(renderer_, pic.texture);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetRenderTarget(renderer_, screen);
        }
    }
    // Sprites that held still since the last frame join the picture, in
    // order, up to the first one that still moves (it and those after it are
    // drawn live, over the picture).
    auto still = [&](size_t i) {
        const SpriteRenderer& sr = *static_cast<SpriteRenderer*>(sprites[i].renderer);
        auto it = pic.lastKey.find(Key(sr.Id()));
        return it != pic.lastKey.end() && it->second.first == keys[i] && it->second.second + 1 == frame_;
    };
    size_t bakedTo = kept;
    // A sprite whose picture is still to come in parts is drawn live (soft)
    // until it is whole: what is baked stays, and making it all at once to
    // bake it was a slow frame.
    while (pic.texture && viewHeld && bakedTo < sprites.size() && still(bakedTo) && !MadeInParts(sprites[bakedTo]))
        ++bakedTo;
    if (bakedTo > kept) {
        SDL_SetRenderTarget(renderer_, pic.texture);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // What is baked stays: no soft stand-ins in it.
        baking_ = true;
        for (size_t i = kept; i < bakedTo; ++i) {
            auto& sr = *static_cast<SpriteRenderer*>(sprites[i].renderer);
            DrawSprite(sr, sprites[i].world);
            pic.baked.push_back(keys[i]);
            if (!sr.sprite) continue;
            Vec2 mn, mx;
            ScreenQuad::Of(sprites[i].world, view_).Bounds(sr.LocalRect(), mn, mx);
            // A pixel more each way: turned sprites' edges fade out beyond their box.
            const int x0 = std::max(0, static_cast<int>(std::floor(mn.x)) - 1);
            const int y0 = std::max(0, static_cast<int>(std::floor(mn.y)) - 1);
            const int x1 = std::min(w - 1, static_cast<int>(std::ceil(mx.x)) + 1);
            const int y1 = std::min(h - 1, static_cast<int>(std::ceil(mx.y)) + 1);
            if (x1 < x0 || y1 < y0) continue;
            if (pic.x1 < pic.x0) {
                pic.x0 = x0, pic.y0 = y0, pic.x1 = x1, pic.y1 = y1;
            } else {
                pic.x0 = std::min(pic.x0, x0), pic.y0 = std::min(pic.y0, y0);
                pic.x1 = std::max(pic.x1, x1), pic.y1 = std::max(pic.y1, y1);
            }
        }
        baking_ = false;
        SDL_SetRenderTarget(renderer_, screen);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    for (size_t i = 0; i < sprites.size(); ++i) pic.lastKey[Key(sprites[i].renderer->Id())] = {keys[i], frame_};
    if (pic.lastKey.size() > sprites.size())
        std::erase_if(pic.lastKey, [&](const auto& e) { return e.second.second != frame_; });
    if (!pic.baked.empty() && pic.x1 >= pic.x0) {
        const SDL_Rect box{pic.x0, pic.y0, pic.x1 - pic.x0 + 1, pic.y1 - pic.y0 + 1};
        SDL_RenderCopy(renderer_, pic.texture, &box, &box);
        ++stats_.drawn;
    }
    for (size_t i = bakedTo; i < sprites.size(); ++i)
        DrawSprite(*static_cast<SpriteRenderer*>(sprites[i].renderer), sprites[i].world);
}

bool SdlRenderer::MadeInParts(const Item& item) {
    const auto& sr = *static_cast<const SpriteRenderer*>(item.renderer);
    const auto& sprite = sr.sprite;
    if (!sprite || !SpriteCache::HasArt(*sprite) || sr.color.a <= 0 ||
        sr.maskInteraction != SpriteMaskInteraction::None)
        return false;
    const ScreenQuad q = ScreenQuad::Of(item.world, view_);
    const Rect local = sr.LocalRect();
    Vec2 mn, mx;
    q.Bounds(local, mn, mx);
    if (!view_.Overlaps(mn, mx)) return false;
    const QuadPlacement p = QuadPlacement::Plan(q, local, sr.flipX, sr.flipY, options_.turnsAsGeometry);
    if (p.width < 0.5f || p.height < 0.5f || Turned(p)) return false;
    // As DrawSprite sizes a sprite that holds still (only those are baked).
    const int tw = std::max(1, static_cast<int>(std::lround(p.width)));
    const int th = std::max(1, static_cast<int>(std::lround(p.height)));
    if (TiledSize(p, tw, th)) {
        if (!SpriteCache::Tileable(*sprite, tw, th)) return false;
        const SDL_FRect d = p.Destination(tw, th);
        const int dx = static_cast<int>(d.x), dy = static_cast<int>(d.y);
        const int x0 = std::max(0, -dx), x1 = std::min(tw, view_.width - dx);
        const int y0 = std::max(0, -dy), y1 = std::min(th, view_.height - dy);
        constexpr int T = SpriteCache::kTileSide;
        for (int r = y0 / T; x1 > x0 && y1 > y0 && r <= (y1 - 1) / T; ++r)
            for (int c = x0 / T; c <= (x1 - 1) / T; ++c)
                if (!art_.HasTile(sprite, tw, th, c, r, p.bakeFlipX, p.bakeFlipY)) return true;
        return false;
    }
    return art_.MadeInParts(sprite, tw, th, p.bakeFlipX, p.bakeFlipY);
}

namespace {
// How far below the size it is shown a growing sprite's picture may be.
constexpr float kSoftestGrowth = 0.45f;
}  // namespace

void SdlRenderer::DrawSprite(SpriteRenderer& sr, const Mat4& world) {
    const auto& sprite = sr.sprite;
    if (!sprite || !SpriteCache::HasArt(*sprite) || sr.color.a <= 0) return;
    const ScreenQuad q = ScreenQuad::Of(world, view_);
    const Rect local = sr.LocalRect();
    Vec2 mn, mx;
    q.Bounds(local, mn, mx);
    if (!view_.Overlaps(mn, mx)) {
        ++stats_.culled;
        return;
    }
    const QuadPlacement p = QuadPlacement::Plan(q, local, sr.flipX, sr.flipY, options_.turnsAsGeometry);
    if (p.width < 0.5f || p.height < 0.5f) {
        if (picture_) return;
        // Scaled to nothing, it is most likely about to grow (a pile in a
        // bowl, a stream): it counts as shown at this size, and the picture
        // its growth will be drawn from is made now, with the panel's first
        // frame, rather than in the middle of play.
        // Many of them at once (a scene whose things pop in) take turns.
        settler_.Settled(sr.Id(), p.width, p.height);
        if (!art_.SharpTaken()) {
            const uint64_t made = art_.NewPictures();
            art_.InMotion(sprite, 1, 1, p.bakeFlipX, p.bakeFlipY);
            if (art_.NewPictures() != made) art_.TakeSharp();
        }
        return;
    }
    int tw = std::max(1, static_cast<int>(std::lround(p.width)));
    int th = std::max(1, static_cast<int>(std::lround(p.height)));
    // While its size keeps changing, a sprite borrows the nearest of a few
    // stepped sizes; once it holds still it gets a picture of its exact size.
    // A picture is drawn once, at rest: what the settler knows of the
    // screen's sprites stays the screen's.
    const bool moving = !picture_ && !settler_.Settled(sr.Id(), p.width, p.height);
    if (moving) SpriteCache::QuantizedSize(*sprite, p.width, p.height, tw, th);
    // On the software renderer a size in motion is filtered by our own
    // scaling, which draws from pictures in memory rather than textures.
    const bool filtered =
        moving && filtersScaled_ && !Turned(p) && ScaledSprites::Worth(p.dst, view_.width, view_.height);
    if (sr.maskInteraction != SpriteMaskInteraction::None) {
        const bool turned = Turned(p);
        MaskCompositor& masks = picture_ && pictureMasks_ ? *pictureMasks_ : masks_;
        // Cut from a picture the sprite has while its size moves, as turned
        // sprites are drawn: a zoom then keeps one cut, drawn scaled.
        const MaskCompositor::Result cut = masks.Compose(
            sr, world, [&] { return ShownImage(sprite, tw, th, moving, nullptr); }, p.bakeFlipX, p.bakeFlipY, maskList_,
            !turned && !filtered);
        if (cut.outcome == MaskCompositor::Outcome::Hidden) return;
        if (cut.outcome == MaskCompositor::Outcome::Cut && turned) {
            ClearIfPending();
            // Cut pictures count from their own serials, apart from the art's.
            constexpr uint64_t kCutSerials = uint64_t{1} << 63;
            const uint64_t id = picture_ ? Key(sr.Id()) ^ kPictureSlots : Key(sr.Id());
            if (cut.image && turned_.Draw(id, *cut.image, kCutSerials | cut.cut, q, local, sr.flipX, sr.flipY, sr.color,
                                          view_.width, view_.height)) {
                ++stats_.masked;
                ++stats_.drawn;
            }
            return;
        }
        if (cut.outcome == MaskCompositor::Outcome::Cut && filtered) {
            // Cut pictures count from their own serials, apart from the art's.
            constexpr uint64_t kCutSerials = uint64_t{1} << 63;
            ClearIfPending();
            if (cut.image && scaled_.Draw(Key(sr.Id()), *cut.image, kCutSerials | cut.cut, p.dst, p.bakeFlipX,
                                          p.bakeFlipY, sr.color, view_.width, view_.height)) {
                ++stats_.masked;
                ++stats_.drawn;
            }
            return;
        }
        if (cut.outcome == MaskCompositor::Outcome::Cut) {
            ClearIfPending();
            if (p.angle != 0 && !p.geometry) ++stats_.sdlTurns;
            p.Draw(renderer_, cut.texture, cut.width, cut.height, q, local, sr.color);
            ++stats_.masked;
            ++stats_.drawn;
            return;
        }
    }
    if (Turned(p)) {
        DrawTurned(sr, q, local, tw, th, moving);
        return;
    }
    if (!moving && !picture_ && DrawInTiles(sr, p, tw, th)) return;
    SpriteCache::Texture tex;
    if (picture_) tex = PictureArt(sprite, tw, th, p.bakeFlipX, p.bakeFlipY);
    if (moving && art_.SharpTaken() && !baking_) {
        // A motion's picture is made once, but many starting together (a
        // scene's things popping in) would make theirs in one frame: past
        // the frame's one, they start from what they have or a sketch, and
        // past the frame's sketches they wait a frame.
        tex = art_.Covering(sprite, tw, th, p.bakeFlipX, p.bakeFlipY);
        if (!tex) tex = art_.Largest(sprite, tw, th, 0, p.bakeFlipX, p.bakeFlipY);
        if (!tex) tex = art_.Sketch(sprite, tw, th, p.bakeFlipX, p.bakeFlipY);
        if (!tex) return;
    }
    if (moving && !tex) {
        const uint64_t made = art_.NewPictures();
        tex = art_.InMotion(sprite, tw, th, p.bakeFlipX, p.bakeFlipY);
        if (art_.NewPictures() != made) art_.TakeSharp();
    }
    if (!tex && moving) {
        // Growing past its art's own size (a camera zoom, a pop): while it
        // grows it is drawn from the picture it had, a little soft, and gets
        // a sharp one once it holds still; drawing every step of the growth
        // anew is what made a zoom stutter.
        tex = art_.Largest(sprite, tw, th, kSoftestGrowth, p.bakeFlipX, p.bakeFlipY);
    }
    if (!tex && !picture_ && !art_.Has(sprite, tw, th, p.bakeFlipX, p.bakeFlipY)) {
        // One sharp picture a frame: while this frame has drawn one already,
        // one the sprite had stands in, soft for a frame or two, and the
        // sharp one waits its turn (a zoom that stops asks for a sharp
        // picture of everything on screen at once). Sprites first in the
        // drawing order go first, so every one gets its turn.
        if (art_.SharpTaken() && !baking_) {
            tex = art_.Largest(sprite, tw, th, 0, p.bakeFlipX, p.bakeFlipY);
            if (!tex) tex = art_.Sketch(sprite, tw, th, p.bakeFlipX, p.bakeFlipY);
            if (!tex) return;  // past the frame's sketches: it pops in a frame later
        }
        if (!tex) art_.TakeSharp();
    }
    // What is baked stays, so it is made whole (a layer bakes nothing that
    // would be made in bands; see DrawLayer); on the screen a picture too
    // large for one frame comes a band a frame, a stand-in showing meanwhile.
    if (!tex)
        tex = baking_ || picture_ ? art_.Get(sprite, tw, th, p.bakeFlipX, p.bakeFlipY)
                                  : art_.Sharp(sprite, tw, th, p.bakeFlipX, p.bakeFlipY);
    if (!tex) return;
    if (filtered) {
        ClearIfPending();
        if (scaled_.DrawTexture(Key(sr.Id()), tex.texture, tex.serial, tex.width, tex.height, p.dst, sr.color,
                                view_.width, view_.height)) {
            ++stats_.drawn;
            return;
        }
    }
    if (clearPending_ &&
        !(tex && p.CoversOpaquely(tex.width, tex.height, tex.opaque, sr.color, view_.width, view_.height)))
        ClearIfPending();
    clearPending_ = false;
    p.Draw(renderer_, tex.texture, tex.width, tex.height, q, local, sr.color, tex.opaque);
    ++stats_.drawn;
}

bool SdlRenderer::Turned(const QuadPlacement& p) const {
    return !options_.turnsAsGeometry && (p.geometry || p.angle != 0);
}

const RgbaImage* SdlRenderer::ShownImage(const std::shared_ptr<Sprite>& sprite, int tw, int th, bool moving,
                                         uint64_t* serial) {
    if (!picture_ && !art_.HasImage(sprite, tw, th)) {
        // As for plain copies: while its size moves, a picture within an
        // octave of it stands in, and a frame makes one sharp picture.
        constexpr float kNearEnough = 2;
        const RgbaImage* image = nullptr;
        if (moving && !baking_) image = art_.NearestImage(sprite, tw, th, kNearEnough, serial);
        if (!image && art_.SharpTaken() && !baking_) image = art_.NearestImage(sprite, tw, th, 0, serial);
        if (image) return image;
        art_.TakeSharp();
    }
    return art_.Image(sprite, tw, th, serial);
}

void SdlRenderer::DrawTurned(SpriteRenderer& sr, const ScreenQuad& q, Rect local, int tw, int th, bool moving) {
    uint64_t serial = 0;
    const RgbaImage* image = ShownImage(sr.sprite, tw, th, moving, &serial);
    ClearIfPending();
    // A picture (DrawPicture) turns the sprite in a texture of its own, so
    // the screen's stays as it is.
    const uint64_t id = picture_ ? Key(sr.Id()) ^ kPictureSlots : Key(sr.Id());
    if (image && turned_.Draw(id, *image, serial, q, local, sr.flipX, sr.flipY, sr.color, view_.width, view_.height))
        ++stats_.drawn;
    else ++stats_.culled;
}

namespace {
// A picture with more pixels than this many screens is drawn in tiles.
constexpr int64_t kTiledScreens = 2;
// Tiles made in one frame while a former picture stands in: about a 512 x 512
// picture's worth, a few milliseconds.
constexpr int kTilesPerFrame = 4;
}  // namespace

bool SdlRenderer::TiledSize(const QuadPlacement& p, int tw, int th) const {
    return !p.geometry && p.angle == 0 && int64_t{tw} * th > kTiledScreens * view_.width * view_.height;
}

bool SdlRenderer::DrawInTiles(const SpriteRenderer& sr, const QuadPlacement& p, int tw, int th) {
    const int w = view_.width, h = view_.height;
    if (!TiledSize(p, tw, th)) return false;
    const auto& sprite = sr.sprite;
    // Whole pixels at the picture's own size (see QuadPlacement::Destination).
    const SDL_FRect d = p.Destination(tw, th);
    const int dx = static_cast<int>(d.x), dy = static_cast<int>(d.y);
    const int x0 = std::max(0, -dx), x1 = std::min(tw, w - dx);
    const int y0 = std::max(0, -dy), y1 = std::min(th, h - dy);
    if (x1 <= x0 || y1 <= y0) return true;
    constexpr int T = SpriteCache::kTileSide;
    const int c0 = x0 / T, c1 = (x1 - 1) / T, r0 = y0 / T, r1 = (y1 - 1) / T;
    const bool fx = p.bakeFlipX, fy = p.bakeFlipY;

    int missing = 0;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            if (!art_.HasTile(sprite, tw, th, c, r, fx, fy)) ++missing;
    if (missing > 0) {
        if (!SpriteCache::Tileable(*sprite, tw, th)) return false;
        // What is baked stays, so a layer's picture gets every tile now;
        // elsewhere a former picture or a sketch stands in meanwhile.
        SpriteCache::Texture standIn;
        if (!baking_) standIn = art_.Largest(sprite, tw, th, 0, fx, fy);
        if (!baking_ && !standIn) standIn = art_.Sketch(sprite, tw, th, fx, fy);
        const int allowed = baking_ ? missing : art_.SharpTaken() && tilesMade_ == 0 ? 0 : kTilesPerFrame;
        for (int r = r0; r <= r1 && missing > 0; ++r)
            for (int c = c0; c <= c1 && missing > 0; ++c) {
                if (tilesMade_ >= allowed && !baking_) break;
                if (art_.HasTile(sprite, tw, th, c, r, fx, fy)) continue;
                art_.Tile(sprite, tw, th, c, r, fx, fy);
                ++tilesMade_;
                --missing;
            }
        if (tilesMade_ > 0) art_.TakeSharp();
        if (missing > 0) {
            // Soft for a few frames, like any picture waiting its turn (or
            // not there at all for a frame, past the frame's sketches).
            if (!standIn) return true;
            if (clearPending_ &&
                !p.CoversOpaquely(standIn.width, standIn.height, standIn.opaque, sr.color, view_.width, view_.height))
                ClearIfPending();
            clearPending_ = false;
            p.Draw(renderer_, standIn.texture, standIn.width, standIn.height, ScreenQuad{}, Rect{}, sr.color,
                   standIn.opaque);
            ++stats_.drawn;
            return true;
        }
    }
    bool opaque = true;
    for (int r = r0; r <= r1 && opaque; ++r)
        for (int c = c0; c <= c1 && opaque; ++c) opaque = art_.Tile(sprite, tw, th, c, r, fx, fy).opaque;
    if (clearPending_ && !p.CoversOpaquely(tw, th, opaque, sr.color, view_.width, view_.height)) ClearIfPending();
    clearPending_ = false;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            const SpriteCache::Texture tile = art_.Tile(sprite, tw, th, c, r, fx, fy);
            if (!tile) continue;
            SDL_SetTextureBlendMode(tile.texture,
                                    tile.opaque && sr.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(tile.texture, ToByte(sr.color.r), ToByte(sr.color.g), ToByte(sr.color.b));
            SDL_SetTextureAlphaMod(tile.texture, ToByte(sr.color.a));
            const SDL_Rect to{dx + c * T, dy + r * T, tile.width, tile.height};
            SDL_RenderCopy(renderer_, tile.texture, nullptr, &to);
            ++stats_.tiles;
        }
    ++stats_.drawn;
    return true;
}

void SdlRenderer::DrawCard(ScratchCard& card, const Mat4& world) {
    if (!card.surfaceSprite) return;
    const ScreenQuad q = ScreenQuad::Of(world, view_);
    const Rect local = card.surfaceSprite->LocalRect();
    Vec2 mn, mx;
    q.Bounds(local, mn, mx);
    if (!view_.Overlaps(mn, mx)) {
        ++stats_.culled;
        return;
    }
    const SpriteCache::Texture pic = cards_.Picture(card);
    if (!pic) return;
    QuadPlacement p = QuadPlacement::Plan(q, local, false, false, options_.turnsAsGeometry);
    // The card's texture is written in place and never mirrored; triangles
    // carry any mirroring instead.
    if (p.bakeFlipX || p.bakeFlipY) {
        p.geometry = true;
        p.bakeFlipX = p.bakeFlipY = false;
    }
    // Shown at another size, unturned, on the screen of a renderer that
    // scales to the nearest texel: filtered from the card's pixels (again
    // only when they change), then copied 1:1. SDL's own linear copy made a
    // temporary surface of the whole card every frame.
    if (filtersScaled_ && !picture_ && !p.geometry && p.angle == 0) {
        const SDL_FRect d = p.Destination(pic.width, pic.height);
        uint64_t version = 0;
        const RgbaImage* pixels = cards_.Pixels(card, version);
        if (pixels && (static_cast<int>(d.w) != pic.width || static_cast<int>(d.h) != pic.height) &&
            scaled_.Draw(Key(card.Id()), *pixels, version, d, false, false, Color::White(), view_.width,
                         view_.height)) {
            ++stats_.drawn;
            return;
        }
    }
    p.Draw(renderer_, pic.texture, pic.width, pic.height, q, local, Color::White());
    ++stats_.drawn;
}

namespace {
// Clear pixels kept around what a picture shows, a part of its side.
constexpr int kPictureMarginDivisor = 32;
}  // namespace

bool SdlRenderer::PlanPicture(const GameObject& root, int size, PicturePlan& plan, std::string& error) {
    if (size < 3) {
        error = "a picture needs at least 3 x 3 pixels";
        return false;
    }
    ClearCollected();
    // Masks anywhere cut the subtree's sprites as on the screen (bites may
    // lie beside the pizza); only the subtree draws.
    const Mat4 identity;
    for (const auto& r : root.world().SceneRoots()) Visit(*r, identity, -1, Walk::MasksOnly);
    for (const auto& r : root.world().PersistentRoots()) Visit(*r, identity, -1, Walk::MasksOnly);
    const Transform* parent = root.transform()->Parent();
    Visit(root, parent ? parent->LocalToWorld() : identity, -1, Walk::DrawablesOnly);
    SortCollected();

    bool any = false;
    Vec2 mn, mx;
    auto add = [&](const Bounds& b) {
        const Vec2 lo = b.Min().xy(), hi = b.Max().xy();
        if (!any) mn = lo, mx = hi;
        mn = {std::min(mn.x, lo.x), std::min(mn.y, lo.y)};
        mx = {std::max(mx.x, hi.x), std::max(mx.y, hi.y)};
        any = true;
    };
    auto fit = [&](const Item& item) {
        if (item.kind == Kind::Sprite) {
            const auto& sr = *static_cast<const SpriteRenderer*>(item.renderer);
            if (sr.sprite && SpriteCache::HasArt(*sr.sprite) && sr.color.a > 0)
                add(Renderer::WorldBoxOfRect(sr.LocalRect(), item.world));
        } else if (item.kind == Kind::Card) {
            const auto& card = *static_cast<const ScratchCard*>(item.renderer);
            if (card.surfaceSprite) add(Renderer::WorldBoxOfRect(card.surfaceSprite->LocalRect(), item.world));
        } else if (item.kind == Kind::Line) {
            if (static_cast<const LineRenderer*>(item.renderer)->positions.size() >= 2)
                add(item.renderer->WorldBounds());
        }
        // Particles fly about: fitted to them, the thing itself would shrink.
    };
    for (const Item& item : items_) {
        if (item.kind != Kind::Layer) fit(item);
        else
            for (const Item& sprite : layers_[static_cast<size_t>(item.layer)].sprites) fit(sprite);
    }
    const float bw = mx.x - mn.x, bh = mx.y - mn.y;
    if (!any || !(std::max(bw, bh) > 1e-5f)) {
        ClearCollected();
        error = "nothing to draw under " + root.Name();
        return false;
    }
    const int margin = std::max(2, size / kPictureMarginDivisor);
    // Drawn at the picture's own scale: its SVG art is drawn sharp at that
    // size (PreparePicture makes it ahead), not shrunk from the screen's.
    plan.scale = static_cast<float>(size - 2 * margin) / std::max(bw, bh);
    constexpr int kPad = 2;
    plan.width = static_cast<int>(std::ceil(bw * plan.scale)) + 2 * kPad;
    plan.height = static_cast<int>(std::ceil(bh * plan.scale)) + 2 * kPad;
    plan.view = DrawView(plan.width, plan.height, static_cast<float>(plan.height) / (2 * plan.scale), (mn + mx) * 0.5f);
    return true;
}

SpriteCache::Texture SdlRenderer::PictureArt(const std::shared_ptr<Sprite>& sprite, int w, int h, bool flipX,
                                             bool flipY) {
    // The screen's own picture of the sprite when it has one of about this
    // size; else a sharp one.
    SpriteCache::Texture tex = art_.Covering(sprite, w, h, flipX, flipY);
    if (tex && (tex.width > w + w / 4 + 1 || tex.height > h + h / 4 + 1)) tex = {};
    return tex ? tex : art_.Get(sprite, w, h, flipX, flipY);
}

bool SdlRenderer::PreparePicture(const GameObject& root, int size) {
    PicturePlan plan;
    std::string error;
    if (!PlanPicture(root, size, plan, error)) return true;  // nothing to make ahead
    const uint64_t before = art_.NewPictures();
    const DrawView screenView = view_;
    view_ = plan.view;
    auto make = [&](const Item& item) {
        if (item.kind != Kind::Sprite || art_.NewPictures() > before) return;
        const auto& sr = *static_cast<const SpriteRenderer*>(item.renderer);
        if (!sr.sprite || !SpriteCache::HasArt(*sr.sprite) || sr.color.a <= 0) return;
        const ScreenQuad q = ScreenQuad::Of(item.world, view_);
        const QuadPlacement p = QuadPlacement::Plan(q, sr.LocalRect(), sr.flipX, sr.flipY, options_.turnsAsGeometry);
        if (p.width < 0.5f || p.height < 0.5f) return;
        const int tw = std::max(1, static_cast<int>(std::lround(p.width)));
        const int th = std::max(1, static_cast<int>(std::lround(p.height)));
        // What DrawSprite will ask for: the picture a mask cuts, or the one drawn.
        if (sr.maskInteraction != SpriteMaskInteraction::None) art_.Image(sr.sprite, tw, th);
        else PictureArt(sr.sprite, tw, th, p.bakeFlipX, p.bakeFlipY);
    };
    for (const Item& item : items_) {
        if (item.kind != Kind::Layer) make(item);
        else
            for (const Item& sprite : layers_[static_cast<size_t>(item.layer)].sprites) make(sprite);
    }
    view_ = screenView;
    ClearCollected();
    return art_.NewPictures() == before;
}

bool SdlRenderer::HasPicture(const GameObject& root, std::string& error) {
    PicturePlan plan;
    const bool any = PlanPicture(root, 64, plan, error);
    ClearCollected();
    return any;
}

bool SdlRenderer::DrawPicture(const GameObject& root, int size, RgbaImage& out, std::string& error) {
    PicturePlan plan;
    if (!PlanPicture(root, size, plan, error)) return false;
    const int dw = plan.width, dh = plan.height;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dw, dh);
    if (!target) {
        ClearCollected();
        error = std::string("Could not make a picture to draw into: ") + SDL_GetError();
        return false;
    }
    const DrawView screenView = view_;
    const Stats screenStats = stats_;
    SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    view_ = plan.view;
    clearPending_ = false;
    MaskCompositor cuts(renderer_, art_);
    pictureMasks_ = &cuts;
    picture_ = true;
    for (const Item& item : items_) DrawItem(item);
    picture_ = false;
    pictureMasks_ = nullptr;

    RgbaImage drawn{dw, dh, std::vector<uint8_t>(static_cast<size_t>(dw) * dh * 4)};
    const bool read =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, drawn.pixels.data(), dw * 4) == 0;
    if (!read) error = std::string("Could not read the picture: ") + SDL_GetError();
    SDL_SetRenderTarget(renderer_, screen);
    SDL_DestroyTexture(target);
    view_ = screenView;
    stats_ = screenStats;
    ClearCollected();
    if (!read) return false;

    ImageResize::Unpremultiply(drawn);
    out = RgbaImage{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
    ImageResize::Paste(drawn, out, (size - drawn.width) / 2, (size - drawn.height) / 2);
    return true;
}

void SdlRenderer::Present() {
    if (keepsFrame_ && frameTarget_) {
        SDL_RenderCopy(renderer_, frameTarget_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

bool SdlRenderer::SaveScreenshot(const std::string& file, std::string& error) const {
    if (frame_ == 0) {
        error = "nothing drawn yet";
        return false;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (keepsFrame_) {
        w = targetW_;
        h = targetH_;
        SDL_SetRenderTarget(renderer_, frameTarget_);
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) == 0;
    if (!ok) error = std::string("Could not read the frame: ") + SDL_GetError();
    if (keepsFrame_) SDL_SetRenderTarget(renderer_, nullptr);
    if (ok && IMG_SavePNG(shot, file.c_str()) != 0) {
        error = "Could not write " + file + ": " + IMG_GetError();
        ok = false;
    }
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
