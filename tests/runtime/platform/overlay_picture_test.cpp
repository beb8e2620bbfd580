// A kept picture of faded draws gives the very pixels that drawing them again gives, over
// whatever lies under it, and is drawn afresh when what it shows changes.
#include "runtime/platform/overlay_picture.h"

#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

constexpr int strip_sprite = 0, backdrop_sprite = 1;

// Scattered colours, so every blend of a row with what lies under it is a different sum.
std::vector<uint32_t> scattered(int w, int h, uint32_t seed, bool opaque) {
    std::vector<uint32_t> out(static_cast<size_t>(w) * h);
    for (uint32_t& p : out) {
        seed = seed * 1664525u + 1013904223u;
        p = (seed & 0xFFFFFF00u) | (opaque ? 0xFF : (seed >> 4) & 0xFF);
    }
    return out;
}

class OverlayPictureTest : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        sprite_define(strip_sprite, sprite_of(50, 300, 0, 0));
        sprite_set_pixels(strip_sprite, 0, 50, 300, scattered(50, 300, 7, true).data());
        sprite_define(backdrop_sprite, sprite_of(400, 200, 0, 0));
        sprite_set_pixels(backdrop_sprite, 0, 400, 200, scattered(400, 200, 11, true).data());
        FixtureDrawer::on_draw_gui = [this](Instance&) {
            draw_sprite(backdrop_sprite, 0, 100, 100);
            if (kept) picture.draw({top}, [this] { group(); });
            else group();
        };
        start();
    }
    void TearDown() override {
        picture.release();
        PlatformTest::TearDown();
    }

    // Fifty one-pixel rows of the strip from `top`, fading in and out, at a scale that drops
    // and keeps rows unevenly (the GUI layer is 0.75 of the window).
    void rows() const {
        for (int line = 0; line < 50; ++line) {
            const real alpha = line < 25 ? real(line) / 25 : 1 - real(line - 25) / 25;
            draw_sprite_part_ext(strip_sprite, 0, 0, top + line, 50, 1, 203, 151 + line, 1, 1, -1, alpha);
        }
    }

    void group() const {
        rows();
        if (also_draw) also_draw();
    }

    std::vector<uint32_t> frame_with(bool keep) {
        kept = keep;
        frames();
        return shot.pixels;
    }

    OverlayPicture picture;
    bool kept = false;
    double top = 0;
    std::function<void()> also_draw;
};

TEST_F(OverlayPictureTest, TheKeptPictureGivesThePixelsOfTheDrawsThemselves) {
    // A state new to the picture is drawn as it is; shown again, it is recorded and laid.
    for (double t : {0.0, 0.0, 37.0, 37.0, 37.0, 120.0, 250.0, 250.0}) {
        top = t;
        const std::vector<uint32_t> direct = frame_with(false);
        const std::vector<uint32_t> laid = frame_with(true);
        EXPECT_EQ(direct, laid) << "strip from " << t;
    }
}

// A partly clear sprite in the group cannot be kept as one alpha a pixel: the group is then
// drawn as it is, every time, with the same result.
TEST_F(OverlayPictureTest, AGroupItCannotKeepIsDrawnAsItIs) {
    sprite_define(2, sprite_of(40, 40, 0, 0));
    sprite_set_pixels(2, 0, 40, 40, scattered(40, 40, 5, false).data());
    also_draw = [] { draw_sprite(2, 0, 300, 120); };
    for (double t : {10.0, 10.0}) {
        top = t;
        EXPECT_EQ(frame_with(false), frame_with(true));
    }
}

}  // namespace
}  // namespace gm::testing
