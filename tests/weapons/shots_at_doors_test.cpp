// Shots against shut locked doors: the floor's finish blocks each door's two grid cells, and
// every weapon's shot ends there as at any blocked cell, whatever the door's kind.
#include <string>

#include "level/generator/floor_finishing.h"
#include "level/generator/obj_generate_level.h"
#include "world/locked_doors.h"
#include "weapons_world.h"

namespace {

using namespace weapons_fixture;

struct door_case {
    int object;
    const char* name;
};
const door_case door_cases[] = {
    {obj_index::obj_locked_door_EW_Yellow, "EW yellow"}, {obj_index::obj_locked_door_EW_Green, "EW green"},
    {obj_index::obj_locked_door_EW_Red, "EW red"},       {obj_index::obj_locked_door_EW_Blue, "EW blue"},
    {obj_index::obj_locked_door_SW_Yellow, "SW yellow"}, {obj_index::obj_locked_door_SW_Green, "SW green"},
    {obj_index::obj_locked_door_SW_Red, "SW red"},       {obj_index::obj_locked_door_SW_Blue, "SW blue"},
};

// What a shot leaves where it stops: the rocket becomes an explosion, the others are gone.
struct row_case {
    int row;
    bool explodes;
};
const row_case row_cases[] = {{1, false}, {2, true}, {3, false}, {4, false}};

class ShotsAtDoors : public WeaponsWorld {
protected:
    ShotsAtDoors() {
        // Stand-ins: the finish only looks at where the doors are.
        for (const door_case& d : door_cases)
            gm::define_object<gm::Instance>({.index = d.object, .name = d.name, .sprite = spr_block});
    }
};

}  // namespace

TEST_F(ShotsAtDoors, EveryShotStopsAtEveryShutDoor) {
    for (const door_case& door : door_cases) {
        for (const row_case& r : row_cases) {
            SCOPED_TRACE(std::string(door.name) + ", row " + std::to_string(r.row));
            // The door's cell is (14, 7), in the shot's way from (320, 240) to the right.
            const int door_id = make(door.object, 448, 224);
            obj_generate_level finisher;
            change_floor_to_wall_based_on_door_ew(finisher);
            change_floor_to_wall_based_on_door_sw();
            myglobal.weapon_using = r.row;
            place(obj_index::obj_player, 320, 240);
            place(obj_index::obj_crosshair, 420, 240);
            const int shot = make(myglobal.weaponArray[static_cast<size_t>(r.row)].col_projectile.to_int(), 320, 240);
            const int flying = object_of(shot);
            gm::real furthest = 320;
            for (int step = 0; step < 40 && object_of(shot) == flying; ++step) {
                furthest = at(shot)->x;
                steps(1);
            }
            EXPECT_LE(furthest, 448 + 15);   // not past the door's cell
            EXPECT_EQ(object_of(shot), r.explodes ? obj_index::obj_big_explosion : -1);
            gm::instance_destroy(obj_index::obj_weapon_flight);
            gm::instance_destroy(door_id);
            gm::mp_grid_clear_all(myglobal.playinglevel_grid);
            steps(1);
        }
    }
}
