// A restart of the game frees everything of the old run: however often the player restarts,
// the same numbers of grids, lists, maps, paths, cameras, surfaces, rooms and particle
// systems stay alive.
#include <gtest/gtest.h>

#include "frontend/play_world.h"
#include "runtime/camera.h"
#include "runtime/ds_grid.h"
#include "runtime/ds_list.h"
#include "runtime/ds_map.h"
#include "runtime/ds_priority.h"
#include "runtime/layers.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/particles.h"
#include "runtime/path.h"
#include "runtime/physics/physics_world.h"
#include "runtime/platform/surface.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

constexpr int vk_f8 = 119;

struct live_counts {
    int grids, lists, maps, queues, path_grids, paths, cameras, surfaces, rooms, layers;
    int particle_systems, particle_types, bodies, instances;
    bool operator==(const live_counts&) const = default;
};

void PrintTo(const live_counts& c, std::ostream* out) {
    *out << "grids " << c.grids << ", lists " << c.lists << ", maps " << c.maps << ", queues " << c.queues
         << ", path grids " << c.path_grids << ", paths " << c.paths << ", cameras " << c.cameras
         << ", surfaces " << c.surfaces << ", rooms " << c.rooms << ", layers " << c.layers
         << ", particle systems " << c.particle_systems << ", particle types " << c.particle_types
         << ", bodies " << c.bodies << ", instances " << c.instances;
}

live_counts count_live() {
    return {gm::ds_grid_count(),    gm::ds_list_count(),     gm::ds_map_count(),      gm::ds_priority_count(),
            gm::mp_grid_count(),    gm::path_count(),        gm::camera_count(),      gm::surface_count(),
            gm::room_count(),       gm::layer_count(),       gm::part_system_count(), gm::part_type_count(),
            gm::physics_body_count(), gm::instance_count()};
}

class Restarts : public PlayWorld {
protected:
    // Into the lighting room, its point lights on (their surfaces), and restarted there with
    // F8, back to a first floor.
    void restart_from_the_lighting_room() {
        press(vk_f8);
        press('6');
        step(3);
        press(vk_f8);
        step(4);
    }
    // The player dies (the death screen stands) and Space starts the game again.
    void restart_from_the_death_screen() {
        gm::instance_create_depth(0, 0, 0, obj_index::obj_yourdead);
        press(gm::vk_space);
        step(4);
    }
};

TEST_F(Restarts, FiftyRestartsLeaveTheSameLiveResourcesAsOne) {
    restart_from_the_lighting_room();
    restart_from_the_death_screen();
    ASSERT_GT(myglobal.levelsizewidth, 0);   // back on a floor
    const live_counts after_one = count_live();
    for (int i = 0; i < 25; ++i) {
        restart_from_the_lighting_room();
        restart_from_the_death_screen();
    }
    ASSERT_GT(myglobal.levelsizewidth, 0);
    EXPECT_EQ(count_live(), after_one);
}

}  // namespace
