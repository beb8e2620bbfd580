// The carried chair as it is drawn: centred on the carrier's position, which is the point one
// sprite width ahead of the player on its facing line.
#include "player/chair_carrying.h"
#include "runtime/platform/platform_fixture.h"
#include "startup/object_indices.h"

namespace gm::testing {
namespace {

using CarriedChairDrawing = PlatformTest;

TEST_F(CarriedChairDrawing, TheChairIsDrawnCentredOnItsPlace) {
    constexpr int chair_sprite = 7;
    sprite_define(chair_sprite, sprite_of(32, 32, 0, 0));   // a prop's origin: its top-left
    sprite_set_pixels(chair_sprite, 0, 32, 32, solid(32, 32, 0xFF0000FF).data());
    define_chair_carrying_objects();
    start();
    const int carrier = instance_create_depth(500, 300, -10, obj_index::obj_no_grab_object);
    find<Instance>(carrier)->sprite_index = chair_sprite;
    frames();
    expect_rgb(484, 284, 255, 0, 0);   // the chair's corners, 16 px round its place
    expect_rgb(515, 315, 255, 0, 0);
    expect_rgb(483, 300, 0, 0, 0);
    expect_rgb(516, 300, 0, 0, 0);
    expect_rgb(500, 283, 0, 0, 0);
    expect_rgb(500, 316, 0, 0, 0);
}

}  // namespace
}  // namespace gm::testing
