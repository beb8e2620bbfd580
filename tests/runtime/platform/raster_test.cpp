// Opaque pixels are copied instead of blended: the picture must be the one blending gives,
// and anything that is not fully opaque, or not drawn with normal blending, must still blend.
#include <cctype>
#include <ostream>
#include <string>

#include "runtime/layers.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

using OpaqueCopy = PlatformTest;

// One row of the table the sprite test runs over. The alpha in expected is never compared, since
// expect_rgb checks only red, green and blue.
struct SpriteCase {
    const char* what;
    uint32_t pixels;      // 0xRRGGBBAA
    double image_alpha;
    int tint;
    int blend_mode;       // bm_* or -1 for blending switched off
    Rgba expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const SpriteCase& c, std::ostream* os) { *os << c.what; }

// The room is cleared to (0, 0, 200) under every case.
const SpriteCase sprite_cases[] = {
    {"opaque sprite", 0xFF0000FF, 1.0, c_white, bm_normal, {255, 0, 0, 255}},
    {"opaque sprite faded", 0xFF0000FF, 0.5, c_white, bm_normal, {128, 0, 100, 255}},
    {"opaque sprite tinted", 0xFFFFFFFF, 1.0, c_lime, bm_normal, {0, 255, 0, 255}},
    {"half-transparent pixels", 0xFF000080, 1.0, c_white, bm_normal, {128, 0, 100, 255}},
    {"opaque sprite added", 0xFF0000FF, 1.0, c_white, bm_add, {255, 0, 200, 255}},
    {"blending off", 0xFF000080, 1.0, c_white, -1, {255, 0, 0, 255}},
};

class OpaqueSprite : public PlatformTest, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(OpaqueSprite, ShowsWhatBlendingGives) {
    const SpriteCase& c = GetParam();
    sprite_define(0, sprite_of(8, 8, 0, 0));
    sprite_set_pixels(0, 0, 8, 8, solid(8, 8, c.pixels).data());
    room.background_colour = make_colour_rgb(0, 0, 200);
    // Capturing c by reference is sound because the parameter outlives the frame drawn below, and
    // SetUp clears the handler before the next test.
    FixtureDrawer::on_draw = [&c](Instance&) {
        if (c.blend_mode < 0)
            gpu_set_blendenable(false);
        else
            gpu_set_blendmode(c.blend_mode);
        draw_self();
        // Puts blending back so that a case's mode, or blending switched off, does not carry over
        // to what is drawn afterwards.
        blend_reset();
    };
    // The instance exists only once the room has begun, so its sprite, alpha and tint are set
    // after this and before the frame is drawn.
    Instance& inst = start(100, 100);
    inst.sprite_index = 0;
    inst.image_alpha = c.image_alpha;
    inst.image_blend = c.tint;
    frames();
    // The tolerance allows for rounding: red at half alpha over blue 200 gives 255 * 0.5 = 127.5
    // and 200 * 0.5 = 100.
    expect_rgb(103, 103, c.expected.r, c.expected.g, c.expected.b, 2);
    expect_rgb(99, 103, 0, 0, 200);    // just outside, untouched
    expect_rgb(108, 103, 0, 0, 200);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpaqueSprite, ::testing::ValuesIn(sprite_cases),
                         [](const auto& info) {
                             std::string name = info.param.what;
                             // Parameterised test names may hold only letters, digits and
                             // underscores, so "blending off" becomes "blending_off".
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(OpaqueCopy, FlatShapesShowWhatBlendingGives) {
    room.background_colour = make_colour_rgb(0, 0, 200);
    FixtureDrawer::on_draw = [](Instance&) {
        draw_set_colour(c_red);
        draw_rectangle(100, 100, 149, 149, false);
        draw_set_alpha(0.5);
        draw_rectangle(200, 100, 249, 149, false);
        draw_set_alpha(1);
        draw_circle(400, 120, 20, false);
    };
    start();
    frames();
    expect_rgb(120, 120, 255, 0, 0);
    expect_rgb(220, 120, 128, 0, 100, 2);
    expect_rgb(400, 120, 255, 0, 0);
    // 25 pixels above the centre of a circle of radius 20, so the background must remain.
    expect_rgb(400, 95, 0, 0, 200);
}

TEST_F(OpaqueCopy, TilesWithHolesShowTheRoomThroughThem) {
    // Tile 1 solid red; tile 2 green with its left half transparent.
    std::vector<uint32_t> strip(96 * 32, 0);
    // Columns 0 to 31 stay zero as tile 0. The hole, columns 64 to 79, is green at alpha 0, so a
    // copy that ignored alpha would show up as green.
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 96; ++x)
            strip[y * 96 + x] = x < 64 ? 0xFF0000FF : (x < 80 ? 0x00FF0000 : 0x00FF00FF);
    tileset_define(0, 32, 32, 96, 32, strip.data());
    room.background_colour = make_colour_rgb(0, 0, 200);
    start();
    int map = layer_tilemap_create(layer_create(100), 0, 0, 0, 4, 1);
    // Gives tiles 1, 2, 1, 2. Screen x 40 is column 8 of the second cell, strip column 72, in the
    // hole; x 60 is strip column 92, solid green.
    for (int x = 0; x < 4; ++x) tilemap_set(map, 1 + x % 2, x, 0);
    frames();
    expect_rgb(10, 10, 255, 0, 0);
    expect_rgb(40, 10, 0, 0, 200);   // the hole
    expect_rgb(60, 10, 0, 255, 0);
    expect_rgb(70, 10, 255, 0, 0);
    expect_rgb(100, 10, 0, 0, 200);
    expect_rgb(120, 10, 0, 255, 0);
}

}  // namespace
}  // namespace gm::testing
