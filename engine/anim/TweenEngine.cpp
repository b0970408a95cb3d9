/*
 * Keeps the world's tweens in a pool, advances the playing ones in Update, and plays, pauses,
 * restarts, completes or kills them by slot, id or target. A slot index with its generation names
 * a tween, and order_ lists the slots in order of creation. Remove only marks a slot dead; Compact
 * recycles it later, when no other loop is walking order_. Getters, setters and callbacks may
 * make, kill or restart tweens at any point, so code that goes on after calling one checks Same
 * and fetches its references into the pool again.
 */
#include "engine/anim/TweenEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Loop ends and delay ends are taken within 1e-6 of a loop's length, or of a
// second for delays, so that sums of frame deltas land on the frame they should.
constexpr double kEps = 1e-6;
// A callback chain of zero-duration tweens would otherwise never leave the phase.
constexpr size_t kMaxStartedPerPhase = 1 << 16;
// A tiny duration against a long frame: the loops beyond this are dropped.
constexpr int kMaxLoopsPerUpdate = 1000;

}  // namespace

// ---------------------------------------------------------------- life

TweenEngine::TweenEngine(World& world) : world_(world), idNames_{""} {
    // 0xFF marks an ease whose curve is not interned yet. The table has to be filled before
    // InternCurve reads it.
    std::fill(std::begin(defaultCurves_), std::end(defaultCurves_), uint8_t{0xFF});
    InternCurve(Ease::Linear, 0);  // curve 0, also the fallback when the table is full
    defaultCurve_ = DefaultCurve(defaultEase_);
    engines_.push_back(this);
    // The serial is the engine's position plus one, so 0 names no engine.
    serial_ = static_cast<uint32_t>(engines_.size());
    // Tweens made before the frame count moves on are thus treated as made after this frame's
    // phase, and their first update counts in full.
    lastPhaseFrame_ = Frame();
}

// The entry is cleared, not erased, so the serials of the other engines keep their positions.
TweenEngine::~TweenEngine() { engines_[serial_ - 1] = nullptr; }

uint64_t TweenEngine::Frame() const { return world_.time().frameCount; }

TweenEngine::Footprint TweenEngine::StorageFootprint() {
    return {sizeof(Hot),           sizeof(Cold),    sizeof(uint32_t),
            sizeof(TweenCallback), sizeof(VecData), sizeof(Accessors) + sizeof(std::unique_ptr<Accessors>)};
}

// Returns the slot of a living tween, or -1. The question can itself end the tween: one whose
// owner is gone is removed here.
int64_t TweenEngine::Live(uint32_t index, uint32_t generation) {
    if (index >= hot_.size()) return -1;
    Hot& h = hot_[index];
    if (h.generation != generation || !(h.flags & kAlive)) return -1;
    if (!ObjectRegistry::Find(h.owner)) {
        Remove(index);
        return -1;
    }
    return index;
}

uint32_t TweenEngine::NewTween(Kind kind, ObjectId owner, float duration) {
    // Compact shortens order_, so it may run only while no loop is walking it. Otherwise the pool
    // grows instead.
    if (free_.empty() && dead_ > 0 && busy_ == 0) Compact();
    uint32_t i;
    if (!free_.empty()) {
        i = free_.back();
        free_.pop_back();
    } else {
        i = static_cast<uint32_t>(hot_.size());
        hot_.emplace_back();
        cold_.emplace_back();
        // Room for every slot is reserved here, so that Compact can push freed slots without
        // allocating.
        if (free_.capacity() < hot_.capacity()) free_.reserve(hot_.capacity());
    }
    Hot& h = hot_[i];
    // The generation outlives the reset; it is what tells handles to the slot's earlier tweens
    // from the new one.
    uint32_t generation = h.generation;
    h = Hot{};
    h.generation = generation;
    h.owner = owner;
    // kWaiting is set even without a delay: Step reads the start value on leaving that state.
    h.flags = kAlive | kPlaying | kAutoKill | kWaiting;
    // Progress is seconds times rate: a duration of 0.5 gives a rate of 2, so a delta of 0.016
    // adds 0.032.
    if (duration > 0) h.rate = 1 / duration;
    else h.flags |= kInstant;  // zero, negative and NaN durations
    h.kind = kind;
    h.curve = defaultCurve_;
    cold_[i] = Cold{};
    BeginTiming(i);
    order_.push_back(i);
    ++live_;
    return i;
}

// Decides whether the next update counts its delta for a tween just made, resumed or restarted.
// Before this frame's phase, the coming delta covers time in which the tween was not running, so
// kFresh makes Step use 0 once. After the phase, the next frame's delta counts in full.
void TweenEngine::BeginTiming(uint32_t i) {
    Hot& h = hot_[i];
    if (inPhase_) {
        // Cleared by its update later in this phase; if that update has
        // already happened, the end of the phase clears it.
        h.flags |= kFresh;
        phaseFresh_.push_back(i);
    } else if (Frame() != lastPhaseFrame_) {
        h.flags |= kFresh;
    } else {
        h.flags &= ~kFresh;
    }
}

void TweenEngine::Remove(uint32_t i) {
    Hot& h = hot_[i];
    if (!(h.flags & kAlive)) return;
    h.flags = 0;
    // Moving the generation on makes old handles stop matching. Zero is skipped when the counter
    // wraps.
    if (++h.generation == 0) h.generation = 1;
    --live_;
    ++dead_;
    // The slot and its records are recycled by Compact: a getter, setter or
    // callback of this tween may still be running.
}

// Drops dead slots from order_, keeps the living in their order, and gives back what the dead ones
// held. With slots 3, 0, 5 and 0 dead, order_ becomes 3, 5 and free_ gains 0.
void TweenEngine::Compact() {
    size_t w = 0;
    for (uint32_t i : order_) {
        Hot& h = hot_[i];
        if (h.flags & kAlive) {
            order_[w++] = i;
            continue;
        }
        Cold& c = cold_[i];
        callbacks_.Free(c.onComplete);
        callbacks_.Free(c.onStep);
        c.onComplete = c.onStep = 0;
        // This relies on the order of Kind: each kind from Position on holds a vecs_ record, so a
        // new kind must be placed on the right side of it.
        if (h.kind >= Kind::Position) vecs_.Free(h.target.ref.a);
        if (h.kind == Kind::FloatFn || h.kind == Kind::Alpha || h.kind == Kind::Tint) accessors_.Free(h.target.ref.b);
        h.target.value = nullptr;
        free_.push_back(i);
    }
    order_.resize(w);
    dead_ = 0;
}

// Turns an id into a number that is cheap to store and compare; 0 stands for no id. Recently used
// strings are found by address, without a map lookup.
uint16_t TweenEngine::InternId(std::string_view id) {
    if (id.empty()) return 0;
    // Address and length are not proof enough, as the same memory may hold other text by now, so
    // the characters are compared too.
    for (const RecentId& r : recentIds_)
        if (r.data == id.data() && r.size == id.size() && idNames_[r.id] == id) return r.id;
    RecentId& recent = recentIds_[nextRecent_++ % std::size(recentIds_)];
    if (auto it = ids_.find(id); it != ids_.end()) {
        recent = {id.data(), id.size(), it->second};
        return it->second;
    }
    // Numbers have 16 bits and 0 is taken, which leaves room for 65535 ids.
    if (idNames_.size() > UINT16_MAX) {
        world_.log().Write("Tweens: too many distinct tween ids; \"" + std::string(id) + "\" is not set");
        return 0;
    }
    auto n = static_cast<uint16_t>(idNames_.size());
    idNames_.emplace_back(id);
    ids_.emplace(std::string(id), n);
    recent = {id.data(), id.size(), n};
    return n;
}

// Adds nothing, unlike InternId: an unknown id gives 0, which ForEachWithId takes as nothing to
// visit.
uint16_t TweenEngine::FindId(std::string_view id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? 0 : it->second;
}

// Returns the even index of a forward curve. Default parameters are found through a table by ease,
// others by a search over the forward curves.
uint8_t TweenEngine::InternCurve(Ease ease, float param) {
    const bool isDefault = param == DefaultEaseParam(ease);
    const auto e = static_cast<size_t>(ease);
    if (isDefault && defaultCurves_[e] != 0xFF) return defaultCurves_[e];
    if (!isDefault)
        for (size_t k = 0; k < curves_.size(); k += 2)
            if (curves_[k].GetEase() == ease && curves_[k].Param() == param) return static_cast<uint8_t>(k);
    // Indexes must fit a byte and stay clear of the 0xFF marker. The last pair sits at 252 and
    // 253; at a size of 254 the table is full.
    if (curves_.size() + 2 >= 0xFF) {
        world_.log().Write("Tweens: too many distinct ease parameters; Linear is used");
        return 0;
    }
    // Each curve sits beside its backwards twin, so a Yoyo turn is curve ^ 1.
    curves_.emplace_back(ease, param, false);
    curves_.emplace_back(ease, param, true);
    auto k = static_cast<uint8_t>(curves_.size() - 2);
    if (isDefault) defaultCurves_[e] = k;
    return k;
}

// Tweens already made keep their curve, since NewTween copies the index.
void TweenEngine::SetDefaultEase(Ease ease) {
    defaultEase_ = ease;
    defaultCurve_ = DefaultCurve(ease);
}

// ---------------------------------------------------------------- update

void TweenEngine::Update(double dt, double unscaledDt) {
    Busy busy(busy_);
    inPhase_ = true;
    const double deltas[2] = {dt, unscaledDt};
    // Owners are looked up only when some object went away since every owner
    // was last seen alive; a frame without destroys skips the lookups of
    // value tweens (transform tweens look their transform up anyway).
    const uint64_t removals = ObjectRegistry::RemovedCount();
    bool checkOwners = removals != verifiedRemovals_;
    size_t k = 0;
    // The size is taken before the loop, so tweens appended by callbacks are left to the second
    // loop.
    for (const size_t made = order_.size(); k < made; ++k) {
        const uint32_t i = order_[k];
        Hot& h = hot_[i];
        const uint16_t f = h.flags;
        // The common case inline: playing, started, inside a loop.
        if ((f & kFastMask) == kFastState) {
            // The new progress stays local until the fast path is certain. A loop end or a missing
            // owner falls through to Step, which adds the same delta to elapsed itself.
            const double p = h.elapsed + deltas[(f & kRealTime) ? 1 : 0] * h.rate;
            if (p < 1 - kEps) {
                if (h.kind == Kind::FloatPtr && !checkOwners) {
                    h.elapsed = p;
                    const EaseCurve& curve = curves_[h.curve];
                    const auto t = static_cast<float>(p);
                    const float v = curve.IsPiecewise() ? curve.Piecewise(t) : curve.Evaluate(t);
                    *h.target.value = h.start + h.change * v;
                    continue;
                }
                if (Object* owner = ObjectRegistry::Find(h.owner)) {
                    h.elapsed = p;
                    const auto t = static_cast<float>(p);
                    Apply(i, owner, t, curves_[h.curve].Evaluate(t));
                    // A setter run by Apply may destroy objects; from then on the rest of the
                    // phase looks owners up. It may also grow the pool, so h is not used after it.
                    checkOwners = checkOwners || ObjectRegistry::RemovedCount() != removals;
                    continue;
                }
            }
        }
        Step(i, deltas);
        checkOwners = checkOwners || ObjectRegistry::RemovedCount() != removals;
    }
    // Tweens made by callbacks during this phase get their first update in it.
    for (const size_t limit = k + kMaxStartedPerPhase; k < order_.size(); ++k) {
        // Tweens beyond the limit stay in order_ and get their first update in the next frame.
        if (k == limit) {
            if (!spawnWarned_) world_.log().Write("Tweens: too many tweens started by tween callbacks in one frame");
            spawnWarned_ = true;
            break;
        }
        Step(order_[k], deltas);
    }
    // Every owner was seen alive in this phase (or was before it), unless
    // something went away during it.
    if (ObjectRegistry::RemovedCount() == removals) verifiedRemovals_ = removals;
    // Some of these slots may be dead by now; their flags are 0 already, so clearing the bit
    // changes nothing.
    for (uint32_t i : phaseFresh_) hot_[i].flags &= ~kFresh;
    phaseFresh_.clear();
    inPhase_ = false;
    lastPhaseFrame_ = Frame();
    // A count of 1 is this call's own guard. A higher one means that an outer operation is still
    // walking order_.
    if (dead_ > 0 && busy_ == 1) Compact();
}

// Takes one tween through the end of its delay, any loop ends the delta reaches, and the value for
// where it stops.
void TweenEngine::Step(uint32_t i, const double* deltas) {
    Hot* h = &hot_[i];
    if (!(h->flags & kAlive)) return;
    Object* owner = ObjectRegistry::Find(h->owner);
    // Tested before kPlaying, so that paused tweens of a destroyed object are removed as well.
    if (!owner) {
        Remove(i);
        return;
    }
    if (!(h->flags & kPlaying)) return;
    double delta = deltas[(h->flags & kRealTime) ? 1 : 0];
    if (h->flags & kFresh) {
        h->flags &= ~kFresh;
        delta = 0;
    }
    const uint32_t generation = h->generation;
    double p;  // progress through the current loop
    if (h->flags & kWaiting) {
        // While waiting, elapsed counts seconds up from minus the delay. From -0.05 with deltas of
        // 0.016 it goes to -0.034, -0.018 and -0.002; the fourth update gives 0.014, and that
        // remainder already counts as progress.
        const double e = h->elapsed + delta;
        if (e < -kEps) {
            h->elapsed = e;
            return;
        }
        h->flags &= ~kWaiting;
        // kStarted survives a restart, so the start value is read only once.
        if (!(h->flags & kStarted)) {
            ReadStart(i, owner);
            if (!Same(i, generation)) return;
            h = &hot_[i];
            h->flags |= kStarted;
        }
        p = std::max(e, 0.0) * h->rate;  // the part of this frame after the delay counts
    } else {
        p = h->elapsed + delta * h->rate;
    }
    // Each pass ends one loop: a p of 2.3 ends two, leaving 1.3 and then 0.3, which is applied
    // below. An instant tween enters whatever p is.
    for (int guard = 0; (h->flags & kInstant) || p >= 1 - kEps; ++guard) {
        if (guard == kMaxLoopsPerUpdate) {
            p = 0;
            break;
        }
        // The tolerance lets p be slightly below 1 here, which would leave a negative rest.
        const double leftover = std::max(0.0, p - 1);
        // A backward loop ends on the start value.
        const float end = (h->flags & kBackward) ? 0.0f : 1.0f;
        Apply(i, owner, end, end);
        if (!Same(i, generation)) return;
        h = &hot_[i];
        Cold& c = cold_[i];
        const int32_t done = ++c.loopsDone;
        const bool endless = c.loops < 0;
        // A loops value of 0 or 1 plays once; a negative one has no last loop.
        const bool last = !endless && done >= std::max(1, c.loops);
        if (last) {
            h->flags = (h->flags & ~kPlaying) | kComplete;
            h->elapsed = 1;
        } else {
            if (h->loopType == LoopType::Incremental) ShiftStart(i, 1);
            if (h->loopType == LoopType::Yoyo) Turn(*h);
            // Stored before the callback runs, so a tween paused by it resumes from the right
            // place.
            h->elapsed = leftover;
        }
        RunCallback(i, generation, true);
        // The callback may have restarted, paused, completed or killed it.
        if (!Same(i, generation) || cold_[i].loopsDone != done) return;
        h = &hot_[i];
        if (last) {
            if (h->flags & kComplete) Finish(i, generation, false);
            return;
        }
        // Fresh here means paused and played again by the callback; the rest of this delta is then
        // not applied.
        if (!(h->flags & kPlaying) || (h->flags & kFresh)) return;
        if ((h->flags & kInstant) && endless) return;  // one loop per update, or it never ends
        p = leftover;
    }
    h->elapsed = p;
    const auto t = static_cast<float>(p);
    Apply(i, owner, t, curves_[h->curve].Evaluate(t));
}

// The flag and the curve change together: kBackward is set exactly while the curve index is odd.
void TweenEngine::Turn(Hot& h) {
    h.flags ^= kBackward;
    h.curve ^= 1;
}

void TweenEngine::RunCallback(uint32_t i, uint32_t generation, bool step) {
    uint32_t slot = step ? cold_[i].onStep : cold_[i].onComplete;
    if (slot == 0) return;
    // Run from a local: the callback may kill its tween or grow the pool.
    TweenCallback fn = std::move(callbacks_[slot]);
    // The slot is empty while its callback runs, so a nested call returns here instead of entering
    // it twice.
    if (!fn) return;
    fn();
    // Put back only if the same tween still uses the slot and nothing has filled it; a callback
    // set meanwhile wins.
    if (Same(i, generation) && (step ? cold_[i].onStep : cold_[i].onComplete) == slot && !callbacks_[slot])
        callbacks_[slot] = std::move(fn);
}

// A restart from onComplete clears kComplete and so saves the tween, even when a kill was asked
// for.
void TweenEngine::Finish(uint32_t i, uint32_t generation, bool kill) {
    RunCallback(i, generation, false);
    if (!Same(i, generation) || !(hot_[i].flags & kComplete)) return;  // restarted by its callback
    if (kill || (hot_[i].flags & kAutoKill)) Remove(i);
}

// ---------------------------------------------------------------- operations

bool TweenEngine::PlayAt(uint32_t i) {
    Hot& h = hot_[i];
    // A complete tween is refused, as only a restart clears kComplete. The result also keeps it
    // out of PlayById's count.
    if (h.flags & (kPlaying | kComplete)) return false;
    h.flags |= kPlaying;
    BeginTiming(i);
    return true;
}

// Elapsed is kept, so PlayAt goes on from the same point, within a delay too.
bool TweenEngine::PauseAt(uint32_t i) {
    Hot& h = hot_[i];
    if (!(h.flags & kPlaying)) return false;
    h.flags &= ~kPlaying;
    return true;
}

bool TweenEngine::RestartAt(uint32_t i) {
    Busy busy(busy_);
    Hot& h = hot_[i];
    Cold& c = cold_[i];
    if (h.loopType == LoopType::Incremental) ShiftStart(i, -c.loopsDone);
    c.loopsDone = 0;
    // Stopped in a backward Yoyo loop, it has to face forward again for its first loop.
    if (h.flags & kBackward) Turn(h);
    h.flags = static_cast<uint16_t>((h.flags & ~kComplete) | kPlaying | kWaiting);
    h.elapsed = -static_cast<double>(c.delay);
    BeginTiming(i);
    // A tween still in its first delay has no start value yet, so there is nothing to rewind to.
    if (h.flags & kStarted) {
        // Rewind at once, so the target does not wait out the delay where it stopped.
        if (Object* owner = ObjectRegistry::Find(h.owner)) Apply(i, owner, 0, 0);
    }
    return true;
}

// Jumps to the end value and runs onComplete, but no step callbacks for the loops it skips. An
// endless tween ends at the end of its current loop.
bool TweenEngine::CompleteAt(uint32_t i, bool kill) {
    Busy busy(busy_);
    const uint32_t generation = hot_[i].generation;
    // Already complete and kept: onComplete does not run a second time.
    if (hot_[i].flags & kComplete) {
        if (kill) Remove(i);
        return true;
    }
    Object* owner = ObjectRegistry::Find(hot_[i].owner);
    if (!(hot_[i].flags & kStarted)) {
        ReadStart(i, owner);
        if (!Same(i, generation)) return true;
        hot_[i].flags |= kStarted;
    }
    Hot& h = hot_[i];
    Cold& c = cold_[i];
    if (c.loops >= 0) {
        // Walk the remaining loops: Incremental moves on, Yoyo ends by parity.
        const int32_t plays = std::max(1, c.loops);
        // With four Yoyo loops and none done, left is 3; being odd, it turns the tween, which ends
        // on the start value as its fourth loop would.
        const int32_t left = plays - 1 - c.loopsDone;
        if (left > 0) {
            if (h.loopType == LoopType::Incremental) ShiftStart(i, left);
            if (h.loopType == LoopType::Yoyo && (left % 2 == 1)) Turn(h);
        }
        c.loopsDone = plays;
    }
    const float end = (h.flags & kBackward) ? 0.0f : 1.0f;
    // The state is final before Apply and the callback, so a nested completion finds kComplete and
    // goes no further.
    h.flags = static_cast<uint16_t>((h.flags & ~(kPlaying | kWaiting)) | kComplete);
    h.elapsed = 1;
    Apply(i, owner, end, end);
    if (!Same(i, generation)) return true;
    Finish(i, generation, kill);
    return true;
}

// Without complete, the target keeps its present value and no callback runs.
bool TweenEngine::KillAt(uint32_t i, bool complete) {
    if (complete) return CompleteAt(i, true);
    Remove(i);
    return true;
}

// Takes a forward index; a tween running backward gets the twin, so flag and curve still agree.
void TweenEngine::SetCurveAt(uint32_t i, uint8_t curve) {
    hot_[i].curve = (hot_[i].flags & kBackward) ? curve ^ 1 : curve;
}

void TweenEngine::SetCallbackAt(uint32_t i, bool step, TweenCallback&& fn) {
    uint32_t& slot = step ? cold_[i].onStep : cold_[i].onComplete;
    // An empty callable clears the callback and gives its slot back, since slot 0 means none.
    if (!fn) {
        callbacks_.Free(slot);
        slot = 0;
        return;
    }
    if (slot == 0) slot = callbacks_.Add();
    callbacks_[slot] = std::move(fn);
}

// ---------------------------------------------------------------- by id

template <class Op>
int TweenEngine::ForEachWithId(std::string_view id, Op op) {
    const uint16_t n = FindId(id);
    if (n == 0) return 0;
    // Keeps Compact from shifting the entries while op makes or kills tweens.
    Busy busy(busy_);
    int count = 0;
    // Tweens made by callbacks meanwhile are not visited.
    const size_t size = order_.size();
    for (size_t k = 0; k < size; ++k) {
        const uint32_t i = order_[k];
        // Given the slot's own generation, Live tests only that the tween is alive and its owner
        // exists.
        if (hot_[i].id != n || Live(i, hot_[i].generation) < 0) continue;
        if (op(i)) ++count;
    }
    return count;
}

int TweenEngine::PlayById(std::string_view id) {
    return ForEachWithId(id, [this](uint32_t i) { return PlayAt(i); });
}
int TweenEngine::PauseById(std::string_view id) {
    return ForEachWithId(id, [this](uint32_t i) { return PauseAt(i); });
}
int TweenEngine::RestartById(std::string_view id) {
    return ForEachWithId(id, [this](uint32_t i) { return RestartAt(i); });
}
int TweenEngine::KillById(std::string_view id, bool complete) {
    return ForEachWithId(id, [this, complete](uint32_t i) { return KillAt(i, complete); });
}
// Whether a completed tween stays is left to its autoKill flag.
int TweenEngine::CompleteById(std::string_view id) {
    return ForEachWithId(id, [this](uint32_t i) { return CompleteAt(i, false); });
}

int TweenEngine::KillTweensOf(const Object* target, bool complete) {
    if (!target) return 0;
    ObjectId a = target->Id(), b{};
    // Tweens owned by the object's transform count as the object's own. Those owned by its other
    // components are not matched.
    if (auto* go = dynamic_cast<const GameObject*>(target)) b = go->transform()->Id();
    Busy busy(busy_);
    int count = 0;
    const size_t size = order_.size();
    for (size_t k = 0; k < size; ++k) {
        const uint32_t i = order_[k];
        const ObjectId owner = hot_[i].owner;
        // An invalid b is never compared, so it cannot match an owner by chance.
        if (!(owner == a || (b.IsValid() && owner == b)) || Live(i, hot_[i].generation) < 0) continue;
        if (KillAt(i, complete)) ++count;
    }
    return count;
}

}  // namespace engine
