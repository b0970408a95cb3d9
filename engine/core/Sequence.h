#pragma once
// Timed sequences: C++20 coroutines that pause between their stages.
//
//   Sequence GameController::Advance() {
//       co_await Wait(2);         // scaled seconds
//       co_await WaitReal(0.5);   // real seconds, ignores the time scale
//       co_await NextFrame();
//       co_await EndOfFrame();    // after tweens, before destroys
//       co_await OtherSequence(); // runs the inner sequence to its end
//   }
//
// A sequence is started with Behaviour::StartSequence and belongs to that
// behaviour: disabling or destroying the owner stops it at its next pause.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class SequenceScheduler;

enum class WaitKind : uint8_t { None, Scaled, Real, NextFrame, EndOfFrame, Child };

class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;                           // clock value to resume at (scaled or real)
        uint64_t frame = 0;                         // frame the wait began in
        std::coroutine_handle<promise_type> child;  // inner sequence being awaited
        std::coroutine_handle<promise_type> parent;
        SequenceScheduler* scheduler = nullptr;

        Sequence get_return_object() { return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (h_) h_.destroy();
    }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // Awaiting a sequence from another one runs it inline until it finishes.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

/// A stoppable reference to a running sequence. Reads as not running once the
/// sequence has ended or was stopped.
struct SequenceHandle {
    uint64_t id = 0;
    bool IsValid() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

/// Pause for `seconds` of scaled game time (at least until the next frame).
inline WaitAwaiter Wait(double seconds) { return {WaitKind::Scaled, seconds}; }
/// Pause for `seconds` of real time, whatever the time scale.
inline WaitAwaiter WaitReal(double seconds) { return {WaitKind::Real, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
/// Resume at the end of this frame, after tweens and before destroys.
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

struct GameTime;

/// Runs the sequences of one world. Frames call ResumeDue() and
/// ResumeEndOfFrame() at their fixed places.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const GameTime& time) : time_(time) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;

    /// Runs `s` up to its first pause. `owner` may be empty for a sequence
    /// that only the world owns.
    SequenceHandle Start(Sequence s, ObjectId owner);
    void Stop(SequenceHandle h);
    void StopOwnedBy(ObjectId owner);
    bool IsRunning(SequenceHandle h) const;
    size_t RunningCount() const;

    void ResumeDue();
    void ResumeEndOfFrame();
    void StopAll();

    // Used by the awaiters.
    void Suspend(Sequence::Handle h, WaitKind kind, double seconds);

private:
    struct Entry {
        uint64_t id;
        ObjectId owner;
        Sequence::Handle root;
        bool stopped = false;
    };
    static Sequence::Handle Leaf(Sequence::Handle h);
    bool Due(const Sequence::promise_type& p, bool endOfFrame) const;
    void Run(size_t index);
    void ResumePass(bool endOfFrame);
    void Sweep();
    void MarkStopped(Entry& e);
    Entry* Find(uint64_t id);
    const Entry* Find(uint64_t id) const;

    static uint64_t OwnerKey(ObjectId owner) { return (static_cast<uint64_t>(owner.index) << 32) | owner.generation; }

    const GameTime& time_;
    // Sorted by id. A stopped entry keeps its place until enough of them
    // have gathered: compacting after every stop made a scene of n
    // sequenced behaviours cost n passes over the table when it unloads.
    std::vector<Entry> entries_;
    std::vector<uint64_t> toDestroy_;  // stopped, coroutine frame not yet destroyed
    size_t dead_ = 0;                  // entries whose frame is gone
    // The sequences each owner started (some may have ended since).
    std::unordered_map<uint64_t, std::vector<uint64_t>> owned_;
    uint64_t nextId_ = 1;
    int running_ = 0;  // >0 while a sequence body runs; Stop then only marks
};

}  // namespace engine
