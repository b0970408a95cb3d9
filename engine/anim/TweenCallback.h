#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

/// A move-only `void()` callable for tween callbacks. It is 24 bytes, where a
/// std::function is 32, because every tween of a pool pays for its slot; a
/// callable of up to 16 bytes (a lambda capturing `this` and one more value)
/// is stored inline, a larger one on the heap.
class TweenCallback {
public:
    TweenCallback() = default;
    TweenCallback(std::nullptr_t) {}

    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TweenCallback> && std::is_invocable_v<std::decay_t<F>&>)
        TweenCallback(F&& f) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> || std::is_same_v<D, std::function<void()>>) {
            if (!f) return;
        }
        if constexpr (sizeof(D) <= sizeof(buf_) && alignof(D) <= alignof(void*) &&
                      std::is_nothrow_move_constructible_v<D>) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            ops_ = &kInline<D>;
        } else {
            *reinterpret_cast<D**>(buf_) = new D(std::forward<F>(f));
            ops_ = &kHeap<D>;
        }
    }

    TweenCallback(TweenCallback&& o) noexcept { TakeFrom(o); }
    TweenCallback& operator=(TweenCallback&& o) noexcept {
        if (this != &o) {
            Reset();
            TakeFrom(o);
        }
        return *this;
    }
    TweenCallback(const TweenCallback&) = delete;
    TweenCallback& operator=(const TweenCallback&) = delete;
    ~TweenCallback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    void operator()() { ops_->invoke(buf_); }
    void Reset() {
        if (ops_) ops_->destroy(buf_);
        ops_ = nullptr;
    }

private:
    struct Ops {
        void (*invoke)(void*);
        void (*move)(void* to, void* from);  // move-constructs into `to` and ends `from`
        void (*destroy)(void*);
    };
    template <class D>
    static constexpr Ops kInline{
        [](void* p) { (*static_cast<D*>(p))(); },
        [](void* to, void* from) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); },
    };
    template <class D>
    static constexpr Ops kHeap{
        [](void* p) { (**static_cast<D**>(p))(); },
        [](void* to, void* from) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) { delete *static_cast<D**>(p); },
    };

    void TakeFrom(TweenCallback& o) {
        if (!o.ops_) return;
        o.ops_->move(buf_, o.buf_);
        ops_ = o.ops_;
        o.ops_ = nullptr;
    }

    const Ops* ops_ = nullptr;
    alignas(void*) unsigned char buf_[16];
};

}  // namespace engine
