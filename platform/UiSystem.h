#pragma once

namespace engine {

class World;

/// Screen-space controls' share of the pointer: presses, clicks and drags on
/// buttons, sliders and scroll views, and whether a point is over a control.
class UiSystem {
public:
    explicit UiSystem(World& world) : world_(world) {}
    void DispatchPointer() {}

private:
    World& world_;
};

}  // namespace engine
