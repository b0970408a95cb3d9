/*
 * Ties an updater to one World by reference; takes two time steps per update.
 */
#pragma once

namespace engine {

class World;

class TweenEngine {
public:
    explicit TweenEngine(World& world);
    ~TweenEngine();
    void Update(double dt, double unscaledDt);

private:
    World& world_;
};

}  // namespace engine
