// Sprite frames given as a painter are painted when first asked for, once, and then serve
// every ask as given pixels do; only asked-for frames are ever painted.
#include <vector>

#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

using PaintedFrames = PlatformTest;

constexpr int sprite = 3;

// A 4 x 2 frame whose pixels carry its frame number; counts the frames painted.
FramePainter counting_painter(std::vector<int>& painted) {
    return [&painted](int frame) {
        painted.push_back(frame);
        return std::vector<uint32_t>(8, 0x10203000u | static_cast<uint32_t>(frame + 1));
    };
}

TEST_F(PaintedFrames, ArePaintedOnFirstAskOnlyAndServeEveryAsk) {
    std::vector<int> painted;
    sprite_set_painter(sprite, 3, 4, 2, counting_painter(painted));
    EXPECT_TRUE(sprite_has_pixels(sprite, 2));
    EXPECT_FALSE(sprite_has_pixels(sprite, 3));
    EXPECT_FALSE(sprite_has_pixels(sprite, -1));
    EXPECT_TRUE(painted.empty());   // knowing the frames are there paints nothing

    const TextureView view = sprite_texture(sprite, 4);   // frames wrap: frame 1
    EXPECT_NE(view.texture, nullptr);
    EXPECT_EQ(view.width, 4);
    EXPECT_EQ(view.height, 2);
    EXPECT_EQ(painted, std::vector<int>{1});
    EXPECT_EQ(sprite_frame_pixels(sprite, 1)[0], 0x10203002u);
    EXPECT_EQ(sprite_frame_pixels(sprite, 0)[7], 0x10203001u);
    sprite_texture(sprite, 1);
    sprite_texture_zoomed(sprite, 0, 2);
    EXPECT_EQ(painted, (std::vector<int>{1, 0}));   // each once
    EXPECT_TRUE(sprite_frame_pixels(sprite, 3).empty());

    // Given pixels take a frame's place; the others are still painted when asked for.
    const std::vector<uint32_t> given(6, 0xFFFFFFFFu);
    sprite_set_pixels(sprite, 2, 3, 2, given.data());
    EXPECT_EQ(sprite_texture(sprite, 2).width, 3);
    EXPECT_EQ(painted, (std::vector<int>{1, 0}));

    // A new painter replaces every frame the sprite had.
    std::vector<int> repainted;
    sprite_set_painter(sprite, 1, 4, 2, counting_painter(repainted));
    EXPECT_FALSE(sprite_has_pixels(sprite, 1));
    EXPECT_EQ(sprite_frame_pixels(sprite, 0)[0], 0x10203001u);
    EXPECT_EQ(repainted, std::vector<int>{0});
}

TEST_F(PaintedFrames, AFrameOfTheWrongSizeIsNotDrawn) {
    sprite_set_painter(sprite, 1, 4, 2, [](int) { return std::vector<uint32_t>(5, 0xFFu); });
    EXPECT_EQ(sprite_texture(sprite, 0).texture, nullptr);
    EXPECT_TRUE(sprite_frame_pixels(sprite, 0).empty());
}

}  // namespace
}  // namespace gm::testing
