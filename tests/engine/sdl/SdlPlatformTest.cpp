#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/sdl/SdlPlatform.h"

using namespace engine;

namespace {

TEST(SdlPlatformTest, OnlyWebPagesAndStoreLinksAreOpened) {
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.com/privacy", true},
        {"HTTPS://example.com", true},
        {"market://details?id=com.example.pizza", true},
        {"http://example.com", false},  // not over https
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"https://example.com/a b", false},  // spaces and control characters never pass
        {"https://example.com/\n--flag", false},
        {"market:", false},
        {"", false},
        {"  https://example.com", false},
    };
    std::vector<std::string> handed;
    World world;
    world.SetPlatform(std::make_unique<SdlPlatform>([&](const std::string& a) {
        handed.push_back(a);
        return true;
    }));
    for (const auto& c : cases) {
        handed.clear();
        world.log().Clear();
        world.OpenURL(c.address);
        EXPECT_EQ(handed.size(), c.opens ? 1u : 0u) << c.address;
        EXPECT_EQ(world.log().Contains("Refused to open address"), !c.opens) << c.address;
        EXPECT_EQ(SdlPlatform::IsAllowed(c.address), c.opens) << c.address;
    }
}

}  // namespace
