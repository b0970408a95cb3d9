#include "TweenEngine.h"

namespace engine {
TweenEngine::TweenEngine(World& world) : world_(world) {}
TweenEngine::~TweenEngine() = default;
void TweenEngine::Update(double, double) {}
}  // namespace engine
