#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // index 0 is never handed out
    std::vector<uint32_t> free;
    size_t live = 0;
    uint64_t removed = 0;
};

Table& table() {
    static Table t;
    return t;
}

}  // namespace

ObjectId ObjectRegistry::Add(Object* object) {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& s = t.slots[index];
    s.object = object;
    // Skip 0 on wrap-around so a stale id can never match a reused slot as "never set".
    if (++s.generation == 0) s.generation = 1;
    ++t.live;
    return {index, s.generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    Table& t = table();
    // Only an object's destructor removes it, with the id it was given.
    ENGINE_ASSERT(id.index != 0 && id.index < t.slots.size(), "object index outside the table");
    if (id.index == 0 || id.index >= t.slots.size()) return;
    Slot& s = t.slots[id.index];
    ENGINE_ASSERT(s.generation == id.generation && s.object, "object removed twice");
    if (s.generation != id.generation || !s.object) return;
    s.object = nullptr;
    t.free.push_back(id.index);
    --t.live;
    ++t.removed;
}

Object* ObjectRegistry::Find(ObjectId id) {
    Table& t = table();
    if (id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return table().live; }
uint64_t ObjectRegistry::RemovedCount() { return table().removed; }

Object::Object() : id_(ObjectRegistry::Add(this)) {}
Object::Object(const Object&) : id_(ObjectRegistry::Add(this)) {}
Object::~Object() { ObjectRegistry::Remove(id_); }

}  // namespace engine
