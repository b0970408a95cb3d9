#include "engine/core/Sequence.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Clock values are sums of frame steps; this keeps a 2 s wait at 1/60 s steps
// from missing its 120th frame by a rounding error.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Sequence::await_suspend(Handle awaiting) {
    Handle child = Release();
    awaiting.promise().child = child;
    awaiting.promise().wait = WaitKind::Child;
    child.promise().parent = awaiting;
    child.promise().scheduler = awaiting.promise().scheduler;
    // The scheduler starts the child when control comes back to it.
    child.promise().wait = WaitKind::None;
}

void WaitAwaiter::await_suspend(Sequence::Handle h) const {
    if (auto* s = h.promise().scheduler) s->Suspend(h, kind, seconds);
}

SequenceScheduler::~SequenceScheduler() { StopAll(); }

void SequenceScheduler::Suspend(Sequence::Handle h, WaitKind kind, double seconds) {
    auto& p = h.promise();
    p.wait = kind;
    p.frame = time_.frameCount;
    if (kind == WaitKind::Scaled) p.until = time_.time + seconds;
    if (kind == WaitKind::Real) p.until = time_.unscaledTime + seconds;
}

SequenceHandle SequenceScheduler::Start(Sequence s, ObjectId owner) {
    Sequence::Handle h = s.Release();
    if (!h) return {};
    h.promise().scheduler = this;
    entries_.push_back({nextId_++, owner, h});
    SequenceHandle handle{entries_.back().id};
    if (owner.IsValid()) {
        std::vector<uint64_t>& ids = owned_[OwnerKey(owner)];
        // An owner that keeps starting short sequences forgets the ended ones.
        if (ids.size() >= 16 && (ids.size() & (ids.size() - 1)) == 0)
            std::erase_if(ids, [this](uint64_t id) { return !IsRunning(SequenceHandle{id}); });
        ids.push_back(handle.id);
    }
    Run(entries_.size() - 1);
    return IsRunning(handle) ? handle : SequenceHandle{};
}

Sequence::Handle SequenceScheduler::Leaf(Sequence::Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}

bool SequenceScheduler::Due(const Sequence::promise_type& p, bool endOfFrame) const {
    switch (p.wait) {
        case WaitKind::None: return true;
        case WaitKind::Child: return false;
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::NextFrame: return !endOfFrame && time_.frameCount > p.frame;
        case WaitKind::Scaled: return !endOfFrame && time_.frameCount > p.frame && time_.time + kTimeEpsilon >= p.until;
        case WaitKind::Real:
            return !endOfFrame && time_.frameCount > p.frame && time_.unscaledTime + kTimeEpsilon >= p.until;
    }
    return false;
}

void SequenceScheduler::Run(size_t index) {
    ++running_;
    // The entry is looked up again after every resume: a body may start other
    // sequences, which can grow the table.
    ENGINE_ASSERT(index < entries_.size(), "sequence index outside the table");
    for (;;) {
        Entry& e = entries_[index];
        if (e.stopped) break;
        Sequence::Handle leaf = Leaf(e.root);
        if (leaf.done()) {
            if (leaf == e.root) break;
            Sequence::Handle parent = leaf.promise().parent;
            parent.promise().child = {};
            parent.promise().wait = WaitKind::None;
            leaf.destroy();
            continue;
        }
        auto& p = leaf.promise();
        p.wait = WaitKind::None;
        leaf.resume();
        Entry& after = entries_[index];
        Sequence::Handle now = Leaf(after.root);
        // Keep going while something finished or a child was just entered.
        if (!now.done() && now.promise().wait != WaitKind::None) break;
    }
    --running_;
    Entry& e = entries_[index];
    if (e.root.done()) MarkStopped(e);
    if (running_ == 0) Sweep();
}

void SequenceScheduler::ResumeDue() { ResumePass(false); }
void SequenceScheduler::ResumeEndOfFrame() { ResumePass(true); }

void SequenceScheduler::ResumePass(bool endOfFrame) {
    ++running_;
    // Sequences started during the pass have just run; they wait for a later one.
    size_t n = entries_.size();
    for (size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped) continue;
        if (Due(Leaf(e.root).promise(), endOfFrame)) Run(i);
    }
    --running_;
    Sweep();
}

void SequenceScheduler::MarkStopped(Entry& e) {
    if (e.stopped) return;
    e.stopped = true;
    toDestroy_.push_back(e.id);
}

SequenceScheduler::Entry* SequenceScheduler::Find(uint64_t id) {
    // Ids only grow and sweeping keeps the order, so the table is sorted by id.
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), id, [](const Entry& e, uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

const SequenceScheduler::Entry* SequenceScheduler::Find(uint64_t id) const {
    return const_cast<SequenceScheduler*>(this)->Find(id);
}

void SequenceScheduler::Sweep() {
    if (running_ != 0 || toDestroy_.empty()) return;
    // Frames are destroyed now, so their locals go when the stop happens. A
    // destructor may stop or start sequences: that only marks or appends.
    ++running_;
    while (!toDestroy_.empty()) {
        std::vector<uint64_t> ids;
        ids.swap(toDestroy_);
        for (uint64_t id : ids) {
            Entry* e = Find(id);
            if (!e || !e->root) continue;
            Sequence::Handle h = e->root;
            e->root = {};
            ++dead_;
            h.destroy();
        }
    }
    --running_;
    if (dead_ * 2 <= entries_.size()) return;
    std::erase_if(entries_, [](const Entry& e) { return !e.root; });
    dead_ = 0;
    for (auto it = owned_.begin(); it != owned_.end();) {
        std::erase_if(it->second, [this](uint64_t id) { return Find(id) == nullptr; });
        it = it->second.empty() ? owned_.erase(it) : std::next(it);
    }
}

void SequenceScheduler::Stop(SequenceHandle h) {
    if (!h.IsValid()) return;
    if (Entry* e = Find(h.id); e && !e->stopped) MarkStopped(*e);
    Sweep();
}

void SequenceScheduler::StopOwnedBy(ObjectId owner) {
    if (!owner.IsValid()) return;
    auto it = owned_.find(OwnerKey(owner));
    if (it == owned_.end()) return;
    std::vector<uint64_t> ids = std::move(it->second);
    owned_.erase(it);
    for (uint64_t id : ids)
        if (Entry* e = Find(id); e && !e->stopped) MarkStopped(*e);
    Sweep();
}

bool SequenceScheduler::IsRunning(SequenceHandle h) const {
    const Entry* e = h.IsValid() ? Find(h.id) : nullptr;
    return e && !e->stopped;
}

size_t SequenceScheduler::RunningCount() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.stopped ? 0 : 1;
    return n;
}

void SequenceScheduler::StopAll() {
    for (auto& e : entries_) MarkStopped(e);
    Sweep();
}

}  // namespace engine
