// Parts of a tall strip, as the counter draws them: every part, down to a single row, shows
// the strip's own pixels from its own rows, on the software renderer the suite draws with.
// (Float texture coordinates such as 29/550 lie a hair under a whole texel; read by cutting
// off the fraction they once picked the row above, and a one-row part then showed no texel
// at all but its plain colour, a white line.)
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

constexpr int strip_sprite = 0, strip_width = 50, strip_height = 550;
constexpr int left = 10, top = 10;

// Every row its own colour, and every column within a row too.
uint32_t strip_pixel(int x, int y) {
    return static_cast<uint32_t>((y * 7) % 256) << 24 | static_cast<uint32_t>(y / 3) << 16 |
           static_cast<uint32_t>(x * 5) << 8 | 0xFF;
}

class StripParts : public PlatformTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < strip_height; ++y)
            for (int x = 0; x < strip_width; ++x) pixels.push_back(strip_pixel(x, y));
        sprite_define(strip_sprite, sprite_of(strip_width, strip_height, 0, 0));
        sprite_set_pixels(strip_sprite, 0, strip_width, strip_height, pixels.data());
    }
};

// The room is drawn one to one: the strip laid down in parts of a few rows, one under the
// other, must read back as the strip itself.
TEST_P(StripParts, LaidPartByPartGiveTheStripsOwnPixels) {
    const int rows = GetParam();
    FixtureDrawer::on_draw = [rows](Instance&) {
        for (int from = 0; from < strip_height; from += rows)
            draw_sprite_part_ext(strip_sprite, 0, 0, from, strip_width, rows, left, top + from, 1, 1, -1, 1);
    };
    start();
    frames();
    int wrong_rows = 0;
    for (int y = 0; y < strip_height; ++y) {
        bool wrong = false;
        for (int x = 0; x < strip_width; ++x) {
            const uint32_t want = strip_pixel(x, y);
            const Rgba got = pixel(left + x, top + y);
            wrong = wrong || got.r != int(want >> 24) || got.g != int((want >> 16) & 0xFF) ||
                    got.b != int((want >> 8) & 0xFF);
        }
        if (wrong && ++wrong_rows <= 5) ADD_FAILURE() << "strip row " << y << " drawn wrong";
    }
    EXPECT_EQ(wrong_rows, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, StripParts, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace gm::testing
