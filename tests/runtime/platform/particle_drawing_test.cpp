// Particle systems drawn in the frame: the type's colour, additive blending where it asks,
// and the system's depth among the instances.
#include "runtime/particles.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/platform_fixture.h"

namespace gm::testing {
namespace {

using ParticleDrawing = PlatformTest;

// A square particle of 16 pixels at (100, 100), red, opaque.
int square_at_100(bool additive, real depth) {
    const int ps = part_system_create();
    part_system_depth(ps, depth);
    const int t = part_type_create();
    part_type_shape(t, pt_shape_square);
    part_type_size(t, 0.25, 0.25, 0, 0);
    part_type_color3(t, c_red, c_red, c_red);
    part_type_blend(t, additive);
    part_type_life(t, 100, 100);
    part_particles_create(ps, 100, 100, t, 1);
    return ps;
}

}  // namespace

TEST_F(ParticleDrawing, NormalOrAdditiveOverTheBackground) {
    const struct {
        bool additive;
        Rgba expected;
    } cases[] = {{false, {255, 0, 0, 255}}, {true, {255, 0, 200, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.additive);
        room = RoomDef{};
        room.background_colour = make_colour_rgb(0, 0, 200);
        FixtureDrawer::on_draw = [](Instance&) {};
        start();
        square_at_100(c.additive, 0);
        frames();
        expect_rgb(100, 100, c.expected.r, c.expected.g, c.expected.b, 3);
        expect_rgb(120, 100, 0, 0, 200);   // outside the particle
        part_reset();
    }
}

TEST_F(ParticleDrawing, ASystemDrawsAtItsDepthAmongTheInstances) {
    // The fixture (depth 0) fills a green square under (100, 100).
    for (real depth : {real(10), real(-15)}) {
        SCOPED_TRACE(depth.v);
        room = RoomDef{};
        FixtureDrawer::on_draw = [](Instance&) {
            draw_set_colour(c_lime);
            draw_rectangle(90, 90, 110, 110, false);
        };
        start();
        square_at_100(false, depth);
        frames();
        if (depth > 0) expect_rgb(100, 100, 0, 255, 0, 3);   // behind the instance
        else expect_rgb(100, 100, 255, 0, 0, 3);             // in front of it
        part_reset();
    }
}

}  // namespace gm::testing
