#include "world/locked_doors.h"

#include "assets/sprite_index.h"
#include "startup/myglobal_store.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "startup/instance_registry.h"
#include "startup/object_indices.h"

namespace {

using counter = gm::real myglobal_store::*;

struct door_kind {
    int object;
    const char* name;
    int sprite;
    counter level0_count, level0_cap, level1_count, level1_cap;
};

using mg = myglobal_store;
constexpr door_kind door_kinds[] = {
    {obj_index::obj_locked_door_EW_Yellow, "obj_locked_door_EW_Yellow", spr::spr_door_EW_Yellow, &mg::level0doorsYellowEW,
     &mg::level0maxdoorsYellowEW, &mg::level1doorsYellowEW, &mg::level1maxdoorsYellowEW},
    {obj_index::obj_locked_door_EW_Green, "obj_locked_door_EW_Green", spr::spr_door_EW_Green, &mg::level0doorsGreenEW,
     &mg::level0maxdoorsGreenEW, &mg::level1doorsGreenEW, &mg::level1maxdoorsGreenEW},
    {obj_index::obj_locked_door_EW_Red, "obj_locked_door_EW_Red", spr::spr_door_EW_Red, &mg::level0doorsRedEW,
     &mg::level0maxdoorsRedEW, &mg::level1doorsRedEW, &mg::level1maxdoorsRedEW},
    {obj_index::obj_locked_door_EW_Blue, "obj_locked_door_EW_Blue", spr::spr_door_EW_Blue, &mg::level0doorsBlueEW,
     &mg::level0maxdoorsBlueEW, &mg::level1doorsBlueEW, &mg::level1maxdoorsBlueEW},
    {obj_index::obj_locked_door_SW_Yellow, "obj_locked_door_SW_Yellow", spr::spr_door_SW_Yellow, &mg::level0doorsYellowSW,
     &mg::level0maxdoorsYellowSW, &mg::level1doorsYellowSW, &mg::level1maxdoorsYellowSW},
    {obj_index::obj_locked_door_SW_Green, "obj_locked_door_SW_Green", spr::spr_door_SW_Green, &mg::level0doorsGreenSW,
     &mg::level0maxdoorsGreenSW, &mg::level1doorsGreenSW, &mg::level1maxdoorsGreenSW},
    {obj_index::obj_locked_door_SW_Red, "obj_locked_door_SW_Red", spr::spr_door_SW_Red, &mg::level0doorsRedSW,
     &mg::level0maxdoorsRedSW, &mg::level1doorsRedSW, &mg::level1maxdoorsRedSW},
    {obj_index::obj_locked_door_SW_Blue, "obj_locked_door_SW_Blue", spr::spr_door_SW_Blue, &mg::level0doorsBlueSW,
     &mg::level0maxdoorsBlueSW, &mg::level1doorsBlueSW, &mg::level1maxdoorsBlueSW},
};

const door_kind& kind_of(int object) {
    for (const door_kind& k : door_kinds)
        if (k.object == object) return k;
    return door_kinds[0];
}

constexpr int sw_doors[] = {obj_index::obj_locked_door_SW_Yellow, obj_index::obj_locked_door_SW_Green,
                            obj_index::obj_locked_door_SW_Red, obj_index::obj_locked_door_SW_Blue};

template <class T>
void define_door(const door_kind& k) {
    gm::define_object<T>({.index = k.object, .name = k.name, .parent = obj_index::obj_allDoors, .sprite = k.sprite});
}

}  // namespace

void locked_door::create() {
    myglobal_store& store = myglobal;
    const door_kind& kind = kind_of(object_index);
    const bool level0 = store.levelplaying == 0;
    gm::real& count = store.*(level0 ? kind.level0_count : kind.level1_count);
    const gm::real cap = store.*(level0 ? kind.level0_cap : kind.level1_cap);
    if (count > cap) instance_destroy();
    else if (count < cap) count += 1;
    my_id = get_my_id(*this);
    if (registry_create(*this) == gm::Value("False")) instance_destroy();
}

void change_floor_to_wall_based_on_door_sw() {
    const int grid = myglobal.playinglevel_grid;
    for (int door : sw_doors)
        gm::for_each(door, [grid](gm::Instance& inst) {
            const int cx = gm::div(gm::real(inst.x.to_int()), 32).to_int();
            const int cy = gm::div(gm::real(inst.y.to_int()), 32).to_int();
            gm::mp_grid_add_cell(grid, cx, cy);
            gm::mp_grid_add_cell(grid, cx, cy + 1);
        });
}

void define_locked_doors() {
    gm::define_object<obj_allDoors>({.index = obj_index::obj_allDoors, .name = "obj_allDoors"});
    define_door<obj_locked_door_EW_Yellow>(door_kinds[0]);
    define_door<obj_locked_door_EW_Green>(door_kinds[1]);
    define_door<obj_locked_door_EW_Red>(door_kinds[2]);
    define_door<obj_locked_door_EW_Blue>(door_kinds[3]);
    define_door<obj_locked_door_SW_Yellow>(door_kinds[4]);
    define_door<obj_locked_door_SW_Green>(door_kinds[5]);
    define_door<obj_locked_door_SW_Red>(door_kinds[6]);
    define_door<obj_locked_door_SW_Blue>(door_kinds[7]);
}
