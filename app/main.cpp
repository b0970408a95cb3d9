#include <cstdio>

#include "World.h"

int main() {
    engine::World world;
    for (int i = 0; i < 60; ++i) world.Step(1.0 / 60);
    std::printf("ran %llu frames\n", static_cast<unsigned long long>(world.time().frameCount));
    return 0;
}
