#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/sdl/BarsOverlay.h"
#include "engine/sdl/DrawView.h"
#include "engine/sdl/MaskCompositor.h"
#include "engine/sdl/ScaledSprites.h"
#include "engine/sdl/ScratchCardDrawer.h"
#include "engine/sdl/ScreenQuad.h"
#include "engine/sdl/ShapeDrawer.h"
#include "engine/sdl/SizeSettler.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TurnedSprites.h"
#include "engine/sdl/UiDrawer.h"

namespace engine {

class GameObject;
class Renderer;
class Sprite;
class ScreenBarsFilter;
class ScratchCard;
class SpriteRenderer;
class World;

/// Draws a whole World each frame through an SDL renderer: the main camera's
/// view of every live renderer (sprite, line, particle system, scratch card)
/// sorted by layer, order and hierarchy, with sprite masks applied and
/// objects outside the view skipped; then the bars filter; then the
/// screen-space controls, which stay visible over closed bars (the loading
/// card shows while the screen is shut).
class SdlRenderer {
public:
    struct Options {
        size_t artBudgetBytes = SpriteCache::kDefaultBudget;
        /// Draw turned sprites as SDL's textured triangles instead of our own
        /// smooth turn (TurnedSprites). Off by default: triangles sample the
        /// nearest texel on the software renderer, so their edges step.
        bool turnsAsGeometry = false;
        /// Leave sizes in motion (a pop-in, a zoom) to the renderer's own
        /// scaling instead of our filtered one (ScaledSprites). Off by
        /// default: the software renderer scales to the nearest texel, so
        /// their edges step and shimmer.
        bool scaledByRenderer = false;
        /// Where content lives: text labels find their fonts under it.
        std::filesystem::path contentRoot;
        /// Where SVG art drawn at a size is kept for the next run (read back
        /// instead of drawn again); empty: nothing is kept.
        std::filesystem::path artCacheDir;
        size_t artCacheBytes = ArtDiskCache::kDefaultBudget;
    };
    struct Stats {
        int renderers = 0;  // live renderers seen
        int drawn = 0;
        int culled = 0;  // outside the view
        int masked = 0;  // drawn through their masks
        int particles = 0;
        int controls = 0;      // screen-space graphics drawn
        int clears = 0;        // 0: an opaque picture covered the whole screen
        int drawnAhead = 0;    // pictures made for sprites not shown yet
        int tiles = 0;         // tiles of pictures much larger than the screen drawn
        int pictures = 0;      // sprite pictures made or read back from disk
        int turned = 0;        // sprites drawn turned or skewed by TurnedSprites
        int turnedAgain = 0;   // of those, the ones whose pixels were made again
        int scaled = 0;        // sprites and controls drawn filtered while their size moves (ScaledSprites)
        int scaledAgain = 0;   // of those, the ones whose pixels were made again
        int scaledPixels = 0;  // and the pixels they made
        int texturesMade = 0;  // textures created for turned and scaled sprites
        int sdlTurns = 0;      // copies SDL turns itself (temporary surfaces on the software renderer)
    };

    explicit SdlRenderer(SDL_Renderer* renderer);
    SdlRenderer(SDL_Renderer* renderer, Options options);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// Draws the world's frame into the renderer's output (not yet presented).
    void Draw(World& world);
    /// Shows the frame last drawn.
    void Present();
    /// Writes the frame last drawn as a PNG file; false with the reason.
    bool SaveScreenshot(const std::string& file, std::string& error) const;
    /// Draws `root` and its active children alone, as the screen shows them
    /// (masks elsewhere in the world still cut them, as bites do), into a
    /// size x size picture: fitted and centred with clear pixels around, in
    /// straight (not premultiplied) alpha. No background, no screen-space
    /// controls; particles are drawn but the picture is not fitted to them.
    /// Call it between frames: the frame last drawn and what the next one
    /// draws are left as they were. False with the reason when there is
    /// nothing to draw or no picture could be made.
    bool DrawPicture(const GameObject& root, int size, RgbaImage& out, std::string& error);
    /// Makes at most one of the sprite pictures DrawPicture(root, size) will
    /// need that the screen has not made (a size the screen does not show);
    /// true once none is missing. Called a frame at a time ahead of the
    /// picture, it keeps their making out of a single frame.
    bool PreparePicture(const GameObject& root, int size);
    /// Whether `root` has anything DrawPicture would draw; false with the reason.
    bool HasPicture(const GameObject& root, std::string& error);

    SpriteCache& Art() { return art_; }
    const Stats& LastStats() const { return stats_; }
    /// Bytes of pictures held: sprite art plus masked sprites and scratch cards.
    size_t PictureBytes() const;
    const MaskCompositor& Masks() const { return masks_; }
    const ScratchCardDrawer& Cards() const { return cards_; }
    const BarsOverlay& Bars() const { return bars_; }
    const ShapeDrawer& Shapes() const { return shapes_; }
    const TurnedSprites& Turns() const { return turned_; }
    const ScaledSprites& Scalings() const { return scaled_; }
    UiDrawer& Controls() { return ui_; }
    const DrawView& View() const { return view_; }
    SDL_Renderer* Sdl() const { return renderer_; }

private:
    enum class Kind : uint8_t { Sprite, Line, Particles, Card, Layer };
    struct Item {
        Renderer* renderer;  // for a layer, its lowest sprite
        Kind kind;
        int rank, order, index;
        Mat4 world;
        int layer = -1;  // Kind::Layer: index into layers_
    };
    /// The sprites of one SpriteLayer this frame, in drawing order.
    struct LayerFrame {
        uint64_t id;  // the SpriteLayer's object
        std::vector<Item> sprites;
    };
    /// What a SpriteLayer keeps between frames: the picture of its sprites
    /// that held still, drawn in order, and the keys they were drawn with.
    struct LayerPicture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t viewKey = 0;
        std::vector<uint64_t> baked;
        // renderer id -> its key and the frame it was drawn in (entries of
        // renderers gone from the layer are swept; the others are updated in
        // place, so a layer that keeps its sprites allocates nothing)
        std::unordered_map<uint64_t, std::pair<uint64_t, uint64_t>> lastKey;
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // screen box of what is baked
        uint64_t usedFrame = 0;
    };

    /// What a walk of the hierarchy collects: everything (a frame), only
    /// the masks (the rest of the world around a picture), or all but them.
    enum class Walk : uint8_t { All, MasksOnly, DrawablesOnly };
    void Visit(const GameObject& go, const Mat4& parent, int layer, Walk walk);
    void ClearCollected();
    void SortCollected();
    void Collect(World& world);
    /// How a picture is drawn: at `scale` pixels a unit into width x height
    /// pixels (the picture's size or a pixel more) through `view`.
    struct PicturePlan {
        float scale = 0;
        int width = 0, height = 0;
        DrawView view;
    };
    /// Collects the subtree (and the world's masks) and plans its picture.
    bool PlanPicture(const GameObject& root, int size, PicturePlan& plan, std::string& error);
    SpriteCache::Texture PictureArt(const std::shared_ptr<Sprite>& sprite, int w, int h, bool flipX, bool flipY);
    void DrawItem(const Item& item);
    void ClearIfPending();
    /// In a frame with time to spare, makes one picture a hidden sprite will
    /// need when it is shown (a panel still to come), so its first frame
    /// does not draw them all at once.
    void DrawAhead(World& world);
    void DrawLayer(LayerFrame& layer);
    static uint64_t SpriteKey(const Item& item);
    void DrawSprite(SpriteRenderer& sprite, const Mat4& world);
    /// Whether a placement is drawn by our own smooth turn.
    bool Turned(const QuadPlacement& p) const;
    /// The in-memory picture a turned or masked sprite is drawn from at
    /// width x height: that size, or while its size moves (or the frame's
    /// sharp picture is taken) one it has near it.
    const RgbaImage* ShownImage(const std::shared_ptr<Sprite>& sprite, int width, int height, bool moving,
                                uint64_t* serial);
    void DrawTurned(SpriteRenderer& sprite, const ScreenQuad& quad, Rect local, int width, int height, bool moving);
    /// Draws a settled sprite whose picture is much larger than the screen
    /// from tiles of it, making only those on screen (a few a frame, its
    /// former picture standing in meanwhile). False when it is not drawn so
    /// (turned, small, or art that cannot be made in parts).
    bool DrawInTiles(const SpriteRenderer& sr, const QuadPlacement& p, int tw, int th);
    /// Whether a picture that large is drawn from tiles.
    bool TiledSize(const QuadPlacement& p, int width, int height) const;
    /// Whether the settled sprite's picture would now be made over several
    /// frames (in bands, or tiles still to make on screen).
    bool MadeInParts(const Item& item);
    void DrawCard(ScratchCard& card, const Mat4& world);

    SDL_Renderer* renderer_;
    Options options_;
    SpriteCache art_;
    MaskCompositor masks_;
    ScratchCardDrawer cards_;
    ShapeDrawer shapes_;
    BarsOverlay bars_;
    TurnedSprites turned_;
    ScaledSprites scaled_;
    bool filtersScaled_ = false;  // the renderer scales to the nearest texel: scaled_ draws sizes in motion
    UiDrawer ui_;
    DrawView view_;
    Stats stats_;
    int tilesMade_ = 0;  // tiles of large pictures made this frame
    uint64_t frame_ = 0;
    uint64_t picturesBefore_ = 0;             // the art cache's new pictures when this frame began
    bool baking_ = false;                     // drawing into a SpriteLayer's picture
    bool picture_ = false;                    // drawing a picture (DrawPicture), not the screen
    MaskCompositor* pictureMasks_ = nullptr;  // a picture's own cuts, so the screen's stay
    int collected_ = 0;                       // renderers seen by this walk, for the hierarchy order

    std::vector<Item> items_;
    // This frame's layers are the first layerCount_; the rest keep their
    // vectors for the next frame's.
    std::vector<LayerFrame> layers_;
    size_t layerCount_ = 0;
    std::vector<uint64_t> layerKeys_;  // DrawLayer's, kept between calls
    std::unordered_map<uint64_t, LayerPicture> layerPictures_;
    std::vector<MaskPlacement> maskList_;
    ScreenBarsFilter* barsFilter_ = nullptr;
    SizeSettler settler_;

    Color background_;
    bool clearPending_ = false;
    bool keepsFrame_ = false;
    SDL_Texture* frameTarget_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
};

}  // namespace engine
