#include "engine/physics/AlphaOutline.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

float SignedArea(const std::vector<Vec2>& p) {
    double a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += static_cast<double>(p[j].x) * p[i].y - static_cast<double>(p[i].x) * p[j].y;
    return static_cast<float>(a * 0.5);
}

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    if (len2 <= 0) return Distance(p, a);
    float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
    return Distance(p, a + ab * t);
}

// Marks the points of open chain [first, last] to keep.
void DouglasPeucker(const std::vector<Vec2>& p, size_t first, size_t last, float tol, std::vector<char>& keep) {
    std::vector<std::pair<size_t, size_t>> stack{{first, last}};
    while (!stack.empty()) {
        auto [a, b] = stack.back();
        stack.pop_back();
        float worst = -1;
        size_t at = a;
        for (size_t i = a + 1; i < b; ++i) {
            float d = DistanceToSegment(p[i % p.size()], p[a % p.size()], p[b % p.size()]);
            if (d > worst) {
                worst = d;
                at = i;
            }
        }
        if (worst > tol) {
            keep[at % p.size()] = 1;
            stack.push_back({a, at});
            stack.push_back({at, b});
        }
    }
}

std::vector<Vec2> SimplifyClosed(const std::vector<Vec2>& p, float tol) {
    // Split the ring at the point farthest from the first one, so both halves
    // are open chains with well separated ends.
    size_t far = 0;
    float best = -1;
    for (size_t i = 1; i < p.size(); ++i)
        if (float d = Distance(p[i], p[0]); d > best) {
            best = d;
            far = i;
        }
    std::vector<char> keep(p.size(), 0);
    keep[0] = keep[far] = 1;
    DouglasPeucker(p, 0, far, tol, keep);
    DouglasPeucker(p, far, p.size(), tol, keep);
    std::vector<Vec2> out;
    for (size_t i = 0; i < p.size(); ++i)
        if (keep[i]) out.push_back(p[i]);
    return out;
}

}  // namespace

std::vector<std::vector<Vec2>> AlphaOutline::Trace(const uint8_t* rgba, int width, int height, const Options& o) {
    if (!rgba || width <= 0 || height <= 0) return {};
    // Samples sit at pixel centres, with a transparent border one sample wide
    // so every boundary closes.
    const int sw = width + 2, sh = height + 2;
    const float level = o.threshold + 0.5f;
    auto alpha = [&](int sx, int sy) -> float {
        int x = sx - 1, y = sy - 1;
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3];
    };
    // y up: sample row sy (from the top) lies at height - (sy - 0.5).
    auto position = [&](int sx, int sy) { return Vec2(sx - 0.5f, height - (sy - 0.5f)); };
    // Edge ids: horizontal edge from sample (x, y) to (x+1, y) is even,
    // vertical edge from (x, y) to (x, y+1) is odd.
    auto edgeId = [&](int x, int y, bool vertical) {
        return static_cast<uint32_t>((y * sw + x) * 2 + (vertical ? 1 : 0));
    };
    auto crossing = [&](uint32_t id) {
        int cell = static_cast<int>(id / 2);
        int x = cell % sw, y = cell / sw;
        int x2 = (id & 1) ? x : x + 1, y2 = (id & 1) ? y + 1 : y;
        float a = alpha(x, y), b = alpha(x2, y2);
        float t = (level - a) / (b - a);
        Vec2 p = position(x, y), q = position(x2, y2);
        return p + (q - p) * t;
    };

    std::unordered_map<uint32_t, uint32_t> next;  // directed boundary: crossing -> following crossing
    for (int cy = 0; cy + 1 < sh; ++cy) {
        for (int cx = 0; cx + 1 < sw; ++cx) {
            // Corners clockwise in the image: TL, TR, BR, BL. Edge i joins corner i and i+1.
            const int cxs[4] = {cx, cx + 1, cx + 1, cx};
            const int cys[4] = {cy, cy, cy + 1, cy + 1};
            float v[4];
            bool in[4];
            int inside = 0;
            for (int k = 0; k < 4; ++k) {
                v[k] = alpha(cxs[k], cys[k]);
                in[k] = v[k] > level;
                inside += in[k];
            }
            if (inside == 0 || inside == 4) continue;
            const uint32_t edges[4] = {edgeId(cx, cy, false), edgeId(cx + 1, cy, true), edgeId(cx, cy + 1, false),
                                       edgeId(cx, cy, true)};
            // A segment from edge a to edge b, turned so the inside (where
            // corner `ref` is when refInside) lies on its left.
            auto emit = [&](int a, int b, int ref, bool refInside) {
                uint32_t ea = edges[a], eb = edges[b];
                Vec2 p = crossing(ea), q = crossing(eb), c = position(cxs[ref], cys[ref]);
                float cross = (q.x - p.x) * (c.y - p.y) - (q.y - p.y) * (c.x - p.x);
                if ((cross > 0) != refInside) std::swap(ea, eb);
                next.emplace(ea, eb);
            };
            std::vector<int> crossed;
            for (int i = 0; i < 4; ++i)
                if (in[i] != in[(i + 1) % 4]) crossed.push_back(i);
            if (crossed.size() == 2) {
                int ref = 0;
                while (!in[ref]) ++ref;
                emit(crossed[0], crossed[1], ref, true);
            } else {
                // Saddle: the centre decides whether the two inside corners
                // join; either way each segment cuts off one corner, which
                // lies between edge k-1 and edge k.
                bool centreInside = (v[0] + v[1] + v[2] + v[3]) * 0.25f > level;
                for (int k = 0; k < 4; ++k)
                    if (in[k] != centreInside) emit((k + 3) % 4, k, k, in[k]);
            }
        }
    }

    std::vector<std::vector<Vec2>> loops;
    while (!next.empty()) {
        uint32_t start = next.begin()->first;
        std::vector<Vec2> loop;
        uint32_t at = start;
        bool closed = false;
        for (;;) {
            auto it = next.find(at);
            if (it == next.end()) break;
            loop.push_back(crossing(at));
            at = it->second;
            next.erase(it);
            if (at == start) {
                closed = true;
                break;
            }
        }
        if (closed && loop.size() >= 3 && SignedArea(loop) >= o.minArea) loops.push_back(std::move(loop));
    }
    std::sort(loops.begin(), loops.end(), [](auto& a, auto& b) { return SignedArea(a) > SignedArea(b); });
    if (static_cast<int>(loops.size()) > o.maxOutlines) loops.resize(static_cast<size_t>(o.maxOutlines));

    for (auto& loop : loops) {
        float tol = o.tolerance;
        std::vector<Vec2> simple = SimplifyClosed(loop, tol);
        while (static_cast<int>(simple.size()) > o.maxPoints) {
            tol *= 1.5f;
            simple = SimplifyClosed(loop, tol);
        }
        loop = std::move(simple);
    }
    std::erase_if(loops, [](auto& l) { return l.size() < 3; });
    return loops;
}

Sprite::Outline AlphaOutline::ForSprite(const Sprite& sprite, const uint8_t* rgba, int width, int height) {
    auto loops = Trace(rgba, width, height);
    const float sx = width > 0 ? static_cast<float>(sprite.width) / width : 1;
    const float sy = height > 0 ? static_cast<float>(sprite.height) / height : 1;
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    const Vec2 origin{sprite.pivot.x * sprite.width, sprite.pivot.y * sprite.height};
    Sprite::Outline out;
    for (auto& loop : loops) {
        std::vector<Vec2> local;
        local.reserve(loop.size());
        for (Vec2 p : loop) local.push_back(Vec2((p.x * sx - origin.x) / ppu, (p.y * sy - origin.y) / ppu));
        out.push_back(std::move(local));
    }
    return out;
}

}  // namespace engine
