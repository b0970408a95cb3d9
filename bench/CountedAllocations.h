#pragma once
// Counts the allocations a thread makes: through the global operator new
// (replaced here, for the whole binary) and through SDL's malloc, calloc and
// realloc (wrapped once CountSdlAllocations() has run, which must come
// before SDL's first allocation, i.e. first in main). SDL surfaces are
// counted apart: SDL allocates each one's header with calloc(1,
// sizeof(SDL_Surface)), and the software renderer's textures hold one too.
// Include in exactly one source file of a bench binary, since it defines the
// replaceable operators. Each thread counts its own, so a writer or audio
// thread does not leak into the main thread's frames.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <SDL.h>

namespace bench {

struct AllocationCounts {
    uint64_t news = 0;      // operator new, all forms
    uint64_t sdl = 0;       // SDL_malloc, SDL_calloc, SDL_realloc
    uint64_t surfaces = 0;  // of the SDL ones, surface headers
    uint64_t All() const { return news + sdl; }
};

inline thread_local AllocationCounts t_allocations;

/// What this thread has allocated so far.
inline AllocationCounts Allocations() { return t_allocations; }

namespace detail {
inline SDL_malloc_func g_sdlMalloc = nullptr;
inline SDL_calloc_func g_sdlCalloc = nullptr;
inline SDL_realloc_func g_sdlRealloc = nullptr;
inline SDL_free_func g_sdlFree = nullptr;

inline void* SDLCALL CountedMalloc(size_t size) {
    ++t_allocations.sdl;
    return g_sdlMalloc(size);
}
inline void* SDLCALL CountedCalloc(size_t count, size_t size) {
    ++t_allocations.sdl;
    if (count == 1 && size == sizeof(SDL_Surface)) ++t_allocations.surfaces;
    return g_sdlCalloc(count, size);
}
inline void* SDLCALL CountedRealloc(void* p, size_t size) {
    ++t_allocations.sdl;
    return g_sdlRealloc(p, size);
}
inline void SDLCALL PassedFree(void* p) { g_sdlFree(p); }

inline void* Allocate(std::size_t size) {
    ++t_allocations.news;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
inline void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++t_allocations.news;
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
}  // namespace detail

/// Routes SDL's allocations through the counters; false if SDL refused.
inline bool CountSdlAllocations() {
    SDL_GetMemoryFunctions(&detail::g_sdlMalloc, &detail::g_sdlCalloc, &detail::g_sdlRealloc, &detail::g_sdlFree);
    return SDL_SetMemoryFunctions(detail::CountedMalloc, detail::CountedCalloc, detail::CountedRealloc,
                                  detail::PassedFree) == 0;
}

/// A frame's allocations, from Restart() (after the last frame's
/// bookkeeping) to Take() (before this frame's), so the counting's own
/// records do not count.
class FrameAllocations {
public:
    FrameAllocations() : start_(Allocations()) {}
    AllocationCounts Take() const {
        const AllocationCounts now = Allocations();
        return {now.news - start_.news, now.sdl - start_.sdl, now.surfaces - start_.surfaces};
    }
    void Restart() { start_ = Allocations(); }

private:
    AllocationCounts start_;
};

/// The allocations of a step's frames.
struct StepAllocations {
    std::vector<uint64_t> perFrame;  // all allocations of each frame
    uint64_t surfaces = 0, framesWithSurfaces = 0, sdl = 0;
    void Add(const AllocationCounts& frame) {
        perFrame.push_back(frame.All());
        surfaces += frame.surfaces;
        framesWithSurfaces += frame.surfaces > 0;
        sdl += frame.sdl;
    }
    uint64_t Median() const {
        if (perFrame.empty()) return 0;
        std::vector<uint64_t> sorted = perFrame;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        return sorted[sorted.size() / 2];
    }
    uint64_t Max() const { return perFrame.empty() ? 0 : *std::max_element(perFrame.begin(), perFrame.end()); }
};

using RunAllocations = std::map<std::string, std::map<std::string, StepAllocations>>;

/// The table of allocations per frame by run and step.
inline void PrintAllocations(const RunAllocations& runs) {
    if (runs.empty()) return;
    std::printf("\nAllocations per frame by step (operator new and SDL's malloc/calloc/realloc, main thread)\n");
    std::printf("%-30s %-22s %7s %7s %7s %9s %9s %10s\n", "run", "step", "frames", "median", "max", "SDL", "surfaces",
                "w/surface");
    for (const auto& [run, steps] : runs)
        for (const auto& [step, a] : steps)
            std::printf("%-30s %-22s %7zu %7llu %7llu %9llu %9llu %10llu\n", run.c_str(), step.c_str(),
                        a.perFrame.size(), static_cast<unsigned long long>(a.Median()),
                        static_cast<unsigned long long>(a.Max()), static_cast<unsigned long long>(a.sdl),
                        static_cast<unsigned long long>(a.surfaces),
                        static_cast<unsigned long long>(a.framesWithSurfaces));
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::detail::Allocate(size); }
void* operator new[](std::size_t size) { return bench::detail::Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++bench::t_allocations.news;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++bench::t_allocations.news;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) { return bench::detail::AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return bench::detail::AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
