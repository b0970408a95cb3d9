#pragma once
// The world's tweens: storage, the per-frame update and the operations by id.
//
// Rules every tween follows:
// - A tween made without an ease takes the engine's default ease at creation
//   (SetDefaultEase; OutQuad unless the project says otherwise).
// - Timing: a tween started (made, restarted, or played after a pause) in
//   frame N before or during the tween phase gets its first update in that
//   phase with a delta of 0; from frame N+1 every update adds that frame's
//   delta (scaled, or real with SetUpdate(true)). One started after the phase
//   (end-of-frame sequences, destroy hooks, between frames) adds its first
//   delta in frame N+1. So at 60 fps a 0.5 s tween started in frame N ends in
//   frame N+30: a loop ends once its time is within 1e-6 of its length (a
//   delay within 1e-6 s), so sums of frame deltas land on their frame.
// - The delay runs first; the start value is read from the target at the
//   first update after the delay (unless From gave one). SetRelative makes
//   the end value start + the given value. Restart puts the start value back
//   at once and runs the delay again.
// - A zero-duration tween writes its end value at its next update and
//   completes there, callbacks included. Its loops all end in that update,
//   except endless ones, which end one loop per update.
// - Time left over when a loop ends carries into the next loop in the same
//   update; nothing is lost. Restart loops replay from the start value,
//   Incremental loops add the full change every loop, Yoyo loops alternate
//   direction and every direction counts as one loop; -1 loops forever.
// - OnStepComplete runs at the end of every loop, the last one included;
//   OnComplete once after the last loop (or on Complete). Callbacks may make,
//   kill, restart or complete any tween, their own included.
// - A tween whose owner is destroyed is removed at its next update (or the
//   next operation on it) without a write and without callbacks.
// - Tweens update in creation order, so when two tweens write one value in a
//   frame the later-made one wins.
// - Paused tweens do not advance. A finished tween is killed unless
//   SetAutoKill(false) keeps it for a Restart.
// - Handles and ids: a handle to a dead tween answers "inactive" and does
//   nothing. The operations by id act on every tween that carries the id and
//   return how many changed state (Play counts the paused ones it started,
//   Pause the playing ones it paused; Restart, Kill and Complete count every
//   carrier).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/EaseCurve.h"
#include "engine/anim/Tween.h"
#include "engine/core/Object.h"

namespace engine {

class World;

class TweenEngine {
public:
    explicit TweenEngine(World& world);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// The tween phase of a frame (World::Step, step 7).
    void Update(double dt, double unscaledDt);

    void SetDefaultEase(Ease ease);
    Ease DefaultEase() const { return defaultEase_; }

    // --- starting tweens (the Tweens:: functions of Tween.h call these)
    /// A float through a pointer; `owner` is the object the float lives in.
    Tween Value(float* value, const Object* owner, float to, float duration);
    Tween Value(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to,
                float duration);
    Tween Tint(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
               float duration);
    Tween Fade(const Object* owner, std::function<Color()> get, std::function<void(Color)> set, float alpha,
               float duration);
    Tween Move(Transform* t, Vec3 to, float duration, Space space = Space::World);
    /// One axis (0 = x, 1 = y, 2 = z) of the position.
    Tween MoveAxis(Transform* t, int axis, float to, float duration, Space space = Space::World);
    Tween Scale(Transform* t, Vec3 to, float duration);
    Tween ScaleAxis(Transform* t, int axis, float to, float duration);
    Tween Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest,
                 Space space = Space::World);
    Tween Jump(Transform* t, Vec3 end, float height, int jumps, float duration, Space space = Space::World);

    // --- by id (see the rules above for the counts)
    int PlayById(std::string_view id);
    int PauseById(std::string_view id);
    int RestartById(std::string_view id);
    int KillById(std::string_view id, bool complete = false);
    int CompleteById(std::string_view id);
    /// Kills every tween owned by `target` (for a game object, also those of its transform).
    int KillTweensOf(const Object* target, bool complete = false);

    /// Tweens alive now (playing, paused or kept after finishing).
    size_t ActiveCount() const { return live_; }

    /// Bytes of pool storage: every tween has a hot record, a cold record and
    /// an entry in the update order; each callback takes a callback slot;
    /// vector, rotation, colour and jump tweens add a vector record, getter
    /// and setter tweens an accessor record.
    struct Footprint {
        size_t hot, cold, order, callback, vector, accessors;
    };
    static Footprint StorageFootprint();

private:
    friend class Tween;

    enum class Kind : uint8_t {
        FloatPtr,
        FloatFn,
        Alpha,
        Axis,
        LocalAxis,
        ScaleAxis,  // scalar kinds keep start and change inline
        Position,
        LocalPosition,
        Scale,
        Euler,
        LocalEuler,
        Rotation,
        LocalRotation,
        Tint,
        Jump,
        LocalJump,
    };
    static bool OwnedByTransform(Kind k) {
        return k != Kind::FloatPtr && k != Kind::FloatFn && k != Kind::Alpha && k != Kind::Tint;
    }

    enum Flag : uint16_t {
        kAlive = 1 << 0,
        kPlaying = 1 << 1,
        kStarted = 1 << 2,  // the start value has been read
        kFresh = 1 << 3,    // the next update adds no time
        kRealTime = 1 << 4,
        kBackward = 1 << 5,  // a Yoyo loop running back
        kComplete = 1 << 6,  // finished and kept (no auto kill)
        kAutoKill = 1 << 7,
        kRelative = 1 << 8,
        kFrom = 1 << 9,
        kWaiting = 1 << 10,  // the delay is running: `elapsed` counts seconds up to 0
        kInstant = 1 << 11,  // zero duration
    };
    static constexpr uint16_t kFastMask = kAlive | kPlaying | kStarted | kFresh | kWaiting | kInstant;
    static constexpr uint16_t kFastState = kAlive | kPlaying | kStarted;

    // Read by every update: one tween in 48 bytes.
    struct Hot {
        double elapsed = 0;  // progress through the current loop (0 to 1); see kWaiting
        float rate = 0;      // loops per second: 1 / duration
        float start = 0;     // scalar kinds: start value (the From value until the start)
        float change = 0;    // scalar kinds: end - start (the target value until the start)
        uint32_t generation = 1;
        ObjectId owner;
        union Target {
            float* value;  // FloatPtr
            struct {
                uint32_t a;  // axis, or vector record
                uint32_t b;  // accessor record
            } ref;
        } target{nullptr};
        uint16_t id = 0;  // interned id, 0 = none
        uint16_t flags = 0;
        Kind kind = Kind::FloatPtr;
        uint8_t curve = 0;  // index into curves_ (odd: the backwards twin)
        LoopType loopType = LoopType::Restart;
        uint8_t spare = 0;
    };
    // Read when a loop ends and by the operations.
    struct Cold {
        int32_t loops = 1;
        int32_t loopsDone = 0;
        float delay = 0;
        uint32_t onComplete = 0;  // callback slot, 0 = none
        uint32_t onStep = 0;
    };
    // Vector, rotation, colour and jump data; layouts in TweenEngineTargets.cpp.
    struct VecData {
        float v[8] = {};
    };
    struct Accessors {
        std::function<float()> getFloat;
        std::function<void(float)> setFloat;
        std::function<Color()> getColor;
        std::function<void(Color)> setColor;
    };

    template <class T>
    class Pool {
    public:
        Pool() { items_.emplace_back(); }  // slot 0 means "none"
        uint32_t Add() {
            if (!free_.empty()) {
                uint32_t i = free_.back();
                free_.pop_back();
                return i;
            }
            items_.emplace_back();
            // Freeing must not allocate: it runs inside the update.
            if (free_.capacity() < items_.capacity()) free_.reserve(items_.capacity());
            return static_cast<uint32_t>(items_.size() - 1);
        }
        void Free(uint32_t i) {
            if (i == 0) return;
            if constexpr (std::is_same_v<T, std::unique_ptr<Accessors>>) {
                if (items_[i]) *items_[i] = {};  // the box stays for the next user
            } else {
                items_[i] = T{};
            }
            free_.push_back(i);
        }
        T& operator[](uint32_t i) { return items_[i]; }

    private:
        std::vector<T> items_;
        std::vector<uint32_t> free_;
    };

    // Keeps the order list still while something iterates it or user code runs.
    struct Busy {
        explicit Busy(int& depth) : depth_(depth) { ++depth_; }
        ~Busy() { --depth_; }
        int& depth_;
    };

    static TweenEngine* FromSerial(uint32_t serial) {
        return serial > 0 && serial <= engines_.size() ? engines_[serial - 1] : nullptr;
    }
    uint64_t Frame() const;
    Tween Handle(uint32_t i) const { return Tween(serial_, i, hot_[i].generation); }
    /// The slot of a live tween, or -1; a tween whose owner is gone is removed here.
    int64_t Live(uint32_t index, uint32_t generation);
    bool Same(uint32_t i, uint32_t generation) const {
        return hot_[i].generation == generation && (hot_[i].flags & kAlive);
    }
    bool Valid(uint32_t index, uint32_t generation) const { return index < hot_.size() && Same(index, generation); }

    uint32_t NewTween(Kind kind, ObjectId owner, float duration);
    uint32_t NewTransformTween(Kind kind, Transform* t, float duration);
    void BeginTiming(uint32_t i);
    void Step(uint32_t i, const double* deltas);
    void ReadStart(uint32_t i, Object* owner);
    void Apply(uint32_t i, Object* owner, float t, float v);
    void ShiftStart(uint32_t i, int loops);
    /// Yoyo: the next loop runs the other way, on the backwards curve.
    static void Turn(Hot& h);
    void RunCallback(uint32_t i, uint32_t generation, bool step);
    void Finish(uint32_t i, uint32_t generation, bool kill);
    void Remove(uint32_t i);
    void Compact();
    uint16_t InternId(std::string_view id);
    uint16_t FindId(std::string_view id) const;
    uint8_t InternCurve(Ease ease, float param);
    uint8_t DefaultCurve(Ease ease) {
        const uint8_t c = defaultCurves_[static_cast<size_t>(ease)];
        return c != 0xFF ? c : InternCurve(ease, DefaultEaseParam(ease));
    }
    template <class Op>
    int ForEachWithId(std::string_view id, Op op);

    // Operations on a live slot; each returns whether the tween changed state.
    bool PlayAt(uint32_t i);
    bool PauseAt(uint32_t i);
    bool RestartAt(uint32_t i);
    bool CompleteAt(uint32_t i, bool kill);
    bool KillAt(uint32_t i, bool complete);
    void SetCurveAt(uint32_t i, uint8_t curve);
    void SetFromAt(uint32_t i, const float* value, int count);
    void SetCallbackAt(uint32_t i, bool step, TweenCallback&& fn);

    // Handles name their engine by its place here, so a handle that outlives
    // its world finds nothing instead of a dangling engine.
#if __cpp_lib_constexpr_vector
    static inline constinit std::vector<TweenEngine*> engines_;
#else
    // The web build's libc++ (13) has no constexpr vector; the engines are
    // made in main, long after static initialisation.
    static inline std::vector<TweenEngine*> engines_;
#endif

    World& world_;
    uint32_t serial_ = 0;
    Ease defaultEase_ = Ease::OutQuad;
    uint8_t defaultCurve_ = 0;

    std::vector<Hot> hot_;
    std::vector<Cold> cold_;
    std::vector<uint32_t> order_;       // slots in creation order (dead ones until compacted)
    std::vector<uint32_t> free_;        // slots ready for reuse
    std::vector<uint32_t> phaseFresh_;  // slots started during the current phase
    Pool<TweenCallback> callbacks_;
    Pool<VecData> vecs_;
    Pool<std::unique_ptr<Accessors>> accessors_;  // boxed: a getter or setter may run while the pool grows
    std::vector<EaseCurve> curves_;               // every (ease, parameter) in use and its twin, at most 254
    uint8_t defaultCurves_[kEaseCount];           // curve of each ease with its default parameter, 0xFF = none yet
    std::vector<std::string> idNames_;
    struct IdHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, uint16_t, IdHash, std::equal_to<>> ids_;
    // Ids are mostly string literals: the same text at the same address
    // skips the hash (the text is still compared).
    struct RecentId {
        const char* data = nullptr;
        size_t size = 0;
        uint16_t id = 0;
    };
    RecentId recentIds_[8];
    uint8_t nextRecent_ = 0;

    size_t live_ = 0;
    size_t dead_ = 0;  // dead slots still in order_
    int busy_ = 0;
    bool inPhase_ = false;
    bool spawnWarned_ = false;
    uint64_t lastPhaseFrame_ = 0;
    uint64_t verifiedRemovals_ = UINT64_MAX;  // ObjectRegistry::RemovedCount() when every owner was last seen alive
};

}  // namespace engine
