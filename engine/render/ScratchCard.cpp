/*
 * Keeps a byte mask over a sprite and lets strokes erase or restore it, counting erased pixels as
 * it goes. Calls that edit the mask first run EnsureMask, which rebuilds the mask or the count
 * when the settings behind them changed. World-space strokes become mask pixels, are cut to the
 * reach of the mask and are laid down as a row of stamps. Stamp updates the bytes, erased_ and the
 * dirty rectangle together, and its callers notify listeners when something changed. TakeDirtyRect
 * hands over the changed area and resets it.
 */
#include "engine/render/ScratchCard.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/Registry.h"

namespace engine {
namespace {

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Cuts the segment a-b to the box [lo, hi] (Liang-Barsky); false when it misses.
bool ClipSegment(Vec2& a, Vec2& b, Vec2 lo, Vec2 hi) {
    const Vec2 d = b - a;
    float t0 = 0, t1 = 1;
    // One entry per box edge: the point a + d * t is on the inner side of edge i while p[i] * t <=
    // q[i].
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - lo.x, hi.x - a.x, a.y - lo.y, hi.y - a.y};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge, the segment is either wholly outside or not limited by it. A
        // segment of no length takes this branch for all four edges, which makes it a point test.
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        // A negative p enters across the edge and raises t0, a positive one leaves and lowers t1.
        // For x from -10 to 30 in a box 0..20, t0 is 10 / 40 = 0.25 and t1 is 30 / 40 = 0.75,
        // giving 0..20.
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    // Both ends are measured from the old start, which the next line overwrites.
    const Vec2 start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

}  // namespace

// The settings are public fields, so a change is found by comparing them with what the mask was
// built for. Returns false when the mask has no pixels.
bool ScratchCard::EnsureMask() {
    auto side = [](int wanted, int fromSprite) {
        return std::clamp(wanted > 0 ? wanted : fromSprite, 0, kMaxMaskSide);
    };
    const int w = side(maskWidth, surfaceSprite ? surfaceSprite->width : 0);
    const int h = side(maskHeight, surfaceSprite ? surfaceSprite->height : 0);
    bool rebuilt = false;
    if (w != w_ || h != h_ || mask_.size() != static_cast<size_t>(w) * h) {
        w_ = w;
        h_ = h;
        // The mode sets the starting bytes only at a rebuild; switching it later leaves the mask
        // as it is.
        const bool startErased = mode == ScratchMode::Restore;
        mask_.assign(static_cast<size_t>(w) * h, startErased ? kErased : kCovered);
        MarkAllDirty();
        rebuilt = true;
    }
    // The sprite matters to the count only with countOpaqueOnly; otherwise a new sprite of the
    // same size causes no recount.
    const Sprite* countedSprite = countOpaqueOnly ? surfaceSprite.get() : nullptr;
    if (rebuilt || countOpaqueOnly != countedFor_ || countedSprite != countedSprite_.get()) {
        BuildCounted();
        // Only here, when what counts changed, is the mask scanned whole.
        erased_ = 0;
        for (size_t i = 0; i < mask_.size(); ++i)
            if (mask_[i] == kErased && (counted_.empty() || counted_[i])) ++erased_;
    }
    return w_ > 0 && h_ > 0;
}

void ScratchCard::BuildCounted() {
    counted_.clear();
    countedTotal_ = 0;
    // Recorded before the early returns, so a surface without a usable box does not cause a
    // rebuild on every call.
    countedFor_ = countOpaqueOnly;
    // Holding the sprite keeps its address from being reused, so the pointer comparison in
    // EnsureMask cannot mistake a new sprite for it.
    countedSprite_ = countOpaqueOnly ? surfaceSprite : nullptr;
    if (!countOpaqueOnly || !surfaceSprite || w_ <= 0 || h_ <= 0) return;
    const Rect r = surfaceSprite->LocalRect();
    if (r.w <= 0 || r.h <= 0) return;
    const Sprite::Outline& outline = surfaceSprite->GetOutline();
    counted_.assign(mask_.size(), 0);
    std::vector<float> xs;
    for (int y = 0; y < h_; ++y) {
        // Even-odd rule along the row through the pixel centres, in local units.
        const float ly = r.y + (1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(h_)) * r.h;
        xs.clear();
        for (const auto& path : outline)
            for (size_t i = 0, n = path.size(); i < n; ++i) {
                const Vec2 a = path[i], b = path[(i + 1) % n];
                // Using > for both ends counts a vertex on the row once where the path crosses it,
                // and skips level edges, so the divisor is not 0.
                if ((a.y > ly) != (b.y > ly)) xs.push_back(a.x + (ly - a.y) * (b.x - a.x) / (b.y - a.y));
            }
        std::sort(xs.begin(), xs.end());
        uint8_t* row = counted_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
        // Sorted crossings pair up as entry and exit: 1, 4, 6, 9 fill 1..4 and 6..9 and leave the
        // hole between them.
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // The half turns an edge position into a pixel index by centre: with 10 pixels over a
            // width of 1, a crossing at 0.22 gives 1.7, so the span starts at pixel 2, centred at
            // 0.25.
            const float m0 = (xs[k] - r.x) / r.w * static_cast<float>(w_) - 0.5f;
            const float m1 = (xs[k + 1] - r.x) / r.w * static_cast<float>(w_) - 0.5f;
            const int x0 = std::max(0, static_cast<int>(std::ceil(m0)));
            const int x1 = std::min(w_ - 1, static_cast<int>(std::floor(m1)));
            // Two spans can meet on one pixel, which must enter the total once.
            for (int x = x0; x <= x1; ++x)
                if (!row[x]) {
                    row[x] = kCovered;
                    ++countedTotal_;
                }
        }
    }
    // An outline with no area leaves the whole box counting.
    if (countedTotal_ == 0) counted_.clear();
}

// Cannot rebuild, being const: it reports the state left by the last call that ran EnsureMask.
float ScratchCard::Progress() const {
    const int64_t total = CountedTotal();
    return total > 0 ? static_cast<float>(static_cast<double>(erased_) / static_cast<double>(total)) : 0.0f;
}

const std::vector<uint8_t>& ScratchCard::MaskPixels() {
    EnsureMask();
    return mask_;
}

void ScratchCard::Fill() {
    EnsureMask();
    std::fill(mask_.begin(), mask_.end(), kCovered);
    erased_ = 0;
    MarkAllDirty();
    Notify();
}

void ScratchCard::Clear() {
    EnsureMask();
    std::fill(mask_.begin(), mask_.end(), kErased);
    // Pixels outside the outline are erased too but do not count, so the mask's size would be too
    // high here.
    erased_ = CountedTotal();
    MarkAllDirty();
    Notify();
}

void ScratchCard::Complete() {
    if (mode == ScratchMode::Erase) Clear();
    else Fill();
}

void ScratchCard::SetSurfaceSprite(std::shared_ptr<Sprite> sprite) {
    surfaceSprite = std::move(sprite);
    EnsureMask();
    // Sent even when the mask is kept, since another outline can change the progress.
    Notify();
}

bool ScratchCard::WorldToMask(Vec2 worldPoint, Vec2& maskPoint) const {
    if (!surfaceSprite || w_ <= 0 || h_ <= 0) return false;
    const Rect r = surfaceSprite->LocalRect();
    if (r.w <= 0 || r.h <= 0) return false;
    const Vec3 local = transform()->InverseTransformPoint(worldPoint);
    // Local y runs up and mask rows run down: a quarter of the way up a mask 100 high is y = 75.
    // Points beyond the sprite are let through, because a brush centred outside can still reach
    // in.
    maskPoint = {(local.x - r.x) / r.w * static_cast<float>(w_), (1 - (local.y - r.y) / r.h) * static_cast<float>(h_)};
    return Finite(maskPoint);
}

int64_t ScratchCard::Stamp(float cx, float cy) {
    // Doubles: a content brush of 1e20 squared must not overflow into "everywhere".
    const double r = brushSize;
    // Written as !(r > 0) so that NaN is turned away as well.
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(cx) || !std::isfinite(cy)) return 0;
    const double lastRow = h_ - 1, lastColumn = w_ - 1;
    // A pixel is under the brush when its centre (x + 0.5, y + 0.5) is within r of the stamp's centre.
    const double fy0 = std::ceil(cy - r - 0.5), fy1 = std::floor(cy + r - 0.5);
    if (fy1 < 0 || fy0 > lastRow) return 0;
    // Cast only once known to be in range, as converting a double too large for int is undefined.
    // With cy 10 and r 3 the rows are 7..12, whose centres lie 2.5 or less away.
    const int y0 = fy0 < 0 ? 0 : static_cast<int>(fy0);
    const int y1 = fy1 > lastRow ? h_ - 1 : static_cast<int>(fy1);
    const uint8_t value = mode == ScratchMode::Erase ? kErased : kCovered;
    int64_t changed = 0;         // pixels that changed
    int64_t changedCounted = 0;  // of them, those that count (with counted_)
    int bx0 = w_, bx1 = -1;
    for (int y = y0; y <= y1; ++y) {
        const double dy = y + 0.5 - cy;
        const double rest = r * r - dy * dy;
        if (rest < 0) continue;
        const double half = std::sqrt(rest);
        const double fx0 = std::ceil(cx - half - 0.5), fx1 = std::floor(cx + half - 0.5);
        // Near the top and bottom of the circle a slice can fall between two pixel centres and
        // hold none.
        if (fx0 > fx1 || fx1 < 0 || fx0 > lastColumn) continue;
        const int x0 = fx0 < 0 ? 0 : static_cast<int>(fx0);
        const int x1 = fx1 > lastColumn ? w_ - 1 : static_cast<int>(fx1);
        uint8_t* row = mask_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
        // Bytes are only ever 0 or 255, so the span's sum counts its covered pixels.
        uint32_t sum = 0;
        // At most 4096 bytes of 255 add up to 1,044,480, which fits easily.
        for (int x = x0; x <= x1; ++x) sum += row[x];
        const int n = x1 - x0 + 1;
        const int covered = static_cast<int>(sum / kCovered);
        // Of 10 pixels with 4 covered, erasing changes 4 and restoring changes 6.
        changed += value == kErased ? covered : n - covered;
        if (!counted_.empty()) {
            const uint8_t* cnt = counted_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
            uint32_t coveredIn = 0, in = 0;
            for (int x = x0; x <= x1; ++x) {
                // With bytes of 0 or 255 the AND is 255 just where a pixel is both covered and
                // counted.
                coveredIn += row[x] & cnt[x];
                in += cnt[x];
            }
            const int c = static_cast<int>(coveredIn / kCovered), k = static_cast<int>(in / kCovered);
            changedCounted += value == kErased ? c : k - c;
        }
        // Must follow the counting, which reads the old bytes.
        std::memset(row + x0, value, static_cast<size_t>(n));
        bx0 = std::min(bx0, x0);
        bx1 = std::max(bx1, x1);
    }
    if (changed == 0) return 0;
    // The area may include pixels that kept their value; it has to cover every change, not fit
    // tightly.
    Grow(bx0, y0, bx1, y1);
    if (counted_.empty()) changedCounted = changed;
    erased_ += value == kErased ? changedCounted : -changedCounted;
    return changed;
}

int64_t ScratchCard::Stroke(Vec2 a, Vec2 b) {
    const float r = brushSize;
    if (!(r > 0) || !std::isfinite(r) || !Finite(a) || !Finite(b)) return 0;
    // Only the part of the segment whose stamps can touch the mask costs anything.
    if (!ClipSegment(a, b, {-r, -r}, {static_cast<float>(w_) + r, static_cast<float>(h_) + r})) return 0;
    // Radius 16 gives a step of 4, so a stroke of 50 pixels takes 13 steps and 14 stamps.
    const float step = std::max(1.0f, r * 0.25f);
    const int n = static_cast<int>(std::ceil(Distance(a, b) / step));
    int64_t changed = 0;
    for (int i = 0; i <= n; ++i) {
        // Equal ends give n = 0: one stamp, and no division by zero.
        const float t = n > 0 ? static_cast<float>(i) / static_cast<float>(n) : 0.0f;
        changed += Stamp(Lerp(a.x, b.x, t), Lerp(a.y, b.y, t));
    }
    return changed;
}

void ScratchCard::StampMask(Vec2 maskPoint) {
    if (!EnsureMask()) return;
    if (Stamp(maskPoint.x, maskPoint.y) != 0) Notify();
}

void ScratchCard::EraseAt(Vec2 worldPoint) {
    Vec2 m;
    if (!EnsureMask() || !WorldToMask(worldPoint, m)) return;
    if (Stamp(m.x, m.y) != 0) Notify();
}

void ScratchCard::RubLine(Vec2 fromWorld, Vec2 toWorld) {
    Vec2 a, b;
    if (!EnsureMask() || !WorldToMask(fromWorld, a) || !WorldToMask(toWorld, b)) return;
    // One notice for the whole stroke, not one per stamp.
    if (Stroke(a, b) != 0) Notify();
}

void ScratchCard::RubAtWorldPoint(Vec2 worldPoint) {
    if (!inputEnabled) return;
    const uint64_t frame = world().time().frameCount;
    // After a call in frame 10, one in frame 10 or 11 continues the stroke and one in frame 12
    // starts anew. Adding 1 on the left avoids an unsigned wrap at frame 0.
    if (pointerDown_ && pointerFrame_ + 1 >= frame) RubLine(pointerLast_, worldPoint);
    else EraseAt(worldPoint);
    pointerLast_ = worldPoint;
    pointerFrame_ = frame;
    pointerDown_ = true;
}

void ScratchCard::Grow(int x0, int y0, int x1, int y1) {
    // An empty rectangle takes the new area as it is; a union with its resting zeros would stretch
    // to the mask's corner.
    if (dirtyX1_ < dirtyX0_) {
        dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
        return;
    }
    dirtyX0_ = std::min(dirtyX0_, x0);
    dirtyY0_ = std::min(dirtyY0_, y0);
    dirtyX1_ = std::max(dirtyX1_, x1);
    dirtyY1_ = std::max(dirtyY1_, y1);
}

void ScratchCard::MarkAllDirty() {
    if (w_ > 0 && h_ > 0) Grow(0, 0, w_ - 1, h_ - 1);
}

MaskRect ScratchCard::TakeDirtyRect() {
    // Runs first so that a rebuild due now is part of the area returned.
    EnsureMask();
    MaskRect r;
    // The stored ends are inclusive: columns 3..7 give a width of 5.
    if (dirtyX1_ >= dirtyX0_) r = {dirtyX0_, dirtyY0_, dirtyX1_ - dirtyX0_ + 1, dirtyY1_ - dirtyY0_ + 1};
    dirtyX0_ = dirtyY0_ = 0;
    dirtyX1_ = dirtyY1_ = -1;
    return r;
}

int ScratchCard::AddProgressListener(std::function<void(float)> fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    // Ids count up and are not reused after a removal.
    return nextListener_++;
}

void ScratchCard::RemoveProgressListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

void ScratchCard::Notify() {
    // Read once, so all listeners of this notice get the same value even if one of them changes
    // the card.
    const float p = Progress();
    // Copies: a listener may complete the card (a nested notice) or unsubscribe.
    if (auto fn = onProgress) fn(p);
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(p);
}

Bounds ScratchCard::WorldBounds() const {
    if (!surfaceSprite) return {transform()->Position(), {}};
    return WorldBoxOfRect(surfaceSprite->LocalRect(), transform()->LocalToWorld());
}

std::unique_ptr<Component> ScratchCard::Clone() const {
    // The copy gets its own mask bytes but shares the sprite.
    auto copy = std::make_unique<ScratchCard>(*this);
    copy->onProgress = nullptr;
    copy->listeners_.clear();
    return copy;
}

// Gives Progress() and WorldToMask(), which cannot build a mask, one to work with.
void ScratchCard::Awake() { EnsureMask(); }

void ScratchCard::Update() {
    GameObject* f = follower.Get();
    if (!inputEnabled || !isRubbing || !f) {
        // Forgets the stroke, so the next rub begins with a stamp instead of a line from where
        // this one ended.
        followerDown_ = false;
        return;
    }
    const Vec2 p = f->transform()->Position().xy();
    // The first frame stamps and later ones join the last position to the new; a follower at rest
    // costs no stamps.
    if (!followerDown_) EraseAt(p);
    else if (!(p == followerLast_)) RubLine(followerLast_, p);
    followerLast_ = p;
    followerDown_ = true;
}

// Registers the settings, not the mask bytes or the counts.
ENGINE_REGISTER_COMPONENT(ScratchCard) {
    t.Property("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled);
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("surfaceSprite", &ScratchCard::surfaceSprite);
    t.Field("maskWidth", &ScratchCard::maskWidth);
    t.Field("maskHeight", &ScratchCard::maskHeight);
    t.Field("mode", &ScratchCard::mode);
    t.Field("countOpaqueOnly", &ScratchCard::countOpaqueOnly);
    t.Field("brushSize", &ScratchCard::brushSize);
    t.Field("inputEnabled", &ScratchCard::inputEnabled);
    t.Field("follower", &ScratchCard::follower);
    t.Field("isRubbing", &ScratchCard::isRubbing);
    t.Operation("Fill", &ScratchCard::Fill);
    t.Operation("Clear", &ScratchCard::Clear);
    t.Operation("Complete", &ScratchCard::Complete);
    t.Operation("SetRubbing", &ScratchCard::SetRubbing);
}

}  // namespace engine
