/*
 * Holds its World by reference, so the World must outlive it.
 */
#pragma once

namespace engine {

class World;

class Physics2D {
public:
    explicit Physics2D(World& world) : world_(world) {}
    void DispatchPointer() {}
    void UpdateContacts() {}

private:
    World& world_;
};

}  // namespace engine
