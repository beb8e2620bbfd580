/*
 * One table of four objects, each with a unit offset, drives both the definition of the detectors
 * and their placement around a point, so a row added to it takes part in both.
 */
#include "player/surround_detectors.h"

#include "assets/sprite_index.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

struct detector {
    int object;
    const char* name;
    gm::real dx, dy;   // side of the player, in units of the distance
};
constexpr detector detectors[] = {
    {obj_index::obj_detectNS1, "obj_detectNS1", 1, 0},
    {obj_index::obj_detectNS2, "obj_detectNS2", -1, 0},
    {obj_index::obj_detectEW1, "obj_detectEW1", 0, -1},
    {obj_index::obj_detectEW2, "obj_detectEW2", 0, 1},
};

}  // namespace

void place_surround_detectors(gm::real x, gm::real y, gm::real distance) {
    for (const detector& d : detectors)
        gm::for_each(d.object, [&](gm::Instance& inst) {
            inst.x = x + d.dx * distance;
            // Room y grows downwards, so a dy of -1 is above: with y = 100 and distance 15,
            // obj_detectEW1 lands at 85.
            inst.y = y + d.dy * distance;
        });
}

void define_surround_detectors() {
    for (const detector& d : detectors)
        gm::define_object<gm::Instance>({.index = d.object, .name = d.name, .sprite = spr::spr_detector, .visible = false});
    gm::define_object<gm::Instance>({.index = obj_index::obj_playerCollisionBox, .name = "obj_playerCollisionBox",
                                     .sprite = spr::spr_player_body});
}
