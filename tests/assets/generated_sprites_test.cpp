// Generated sprites keep their pixels when the way they are painted is made faster: each
// sprite's frames are checked against a digest of the pixels they were first made with.
#include <cstdint>

#include "assets/light_sprites.h"
#include "assets/shot_sprites.h"
#include "assets/sprite_index.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

using GeneratedSprites = PlatformTest;

// FNV-1a over every frame's size and pixels.
uint64_t digest(int sprite) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint32_t word) {
        for (int k = 0; k < 4; ++k) {
            h ^= (word >> (8 * k)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (int frame = 0; sprite_has_pixels(sprite, frame); ++frame) {
        const auto pixels = sprite_frame_pixels(sprite, frame);
        mix(static_cast<uint32_t>(frame));
        mix(static_cast<uint32_t>(pixels.size()));
        for (uint32_t p : pixels) mix(p);
    }
    return h;
}

struct Expected {
    int sprite;
    uint64_t digest;
};

TEST_F(GeneratedSprites, KeepTheirPixels) {
    assets::register_shot_sprites();
    assets::register_light_sprites();
    const Expected cases[] = {
        {spr::spr_pistol_shot, 0xe7a92c5b45a5a27full},
        {spr::spr_rocket, 0x39a73be606c45696ull},
        {spr::spr_flame_shot, 0x334c1f4b36368aa3ull},
        {spr::spr_frost_shot, 0x2b54846e095929e8ull},
        {spr::spr_explosion_small, 0xf234f61bd05877c1ull},
        {spr::spr_explosion_big, 0x194ff5d0bf04dc79ull},
        {spr::spr_timedbomb_countdown, 0x1f1fa9fe21bdcc3eull},
        {spr::spr_bomb_shrapnel, 0xee9fea297f109b55ull},
        {spr::spr_grenade, 0x35e40f699f23f6acull},
        {spr::spr_grenade_shrapnel, 0xe7d7c3b665c874c7ull},
        {spr::spr_light_cone, 0x2f4821c843c5af5full},
        {spr::spr_light_round, 0x20cb186c5db45873ull},
    };
    for (const Expected& c : cases) {
        EXPECT_TRUE(sprite_has_pixels(c.sprite, 0)) << "sprite " << c.sprite;
        EXPECT_EQ(digest(c.sprite), c.digest) << "sprite " << c.sprite;
    }
}

}  // namespace
}  // namespace gm::testing
