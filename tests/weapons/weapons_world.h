#pragma once
// A small room for the weapons' tests: 640 by 480 pixels, a level grid of 32-pixel cells
// reaching past the room (free unless a test blocks a cell), view 0's camera a little larger
// than the room, the weapon table, stand-ins for the player and the crosshair, and targets of
// each kind a shot can meet: walking enemies (with health and walking speed), friendly
// characters, a turret gun and wall markers.

#include <gtest/gtest.h>

#include "assets/shot_sprites.h"
#include "enemies/turrets.h"
#include "enemies/walkers.h"
#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/mp_grid.h"
#include "runtime/objects.h"
#include "runtime/particles.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/sprites.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "weapons/weapon_objects.h"

namespace weapons_fixture {

inline constexpr int spr_block = 910;   // 32 by 32, origin at the top-left
inline constexpr int room_w = 640, room_h = 480;
inline constexpr int grid_cells_across = 30, grid_cells_down = 20;

struct test_enemy : obj_enemy_parent, walker_stats {};
struct test_friend : gm::Instance, walker_stats {};
// A gun standing alone: no body to look for, no sweeping.
struct test_gun : obj_turretGun {
    void create() override {}
    void step() override {}
    void draw_end() override {}
};

class WeaponsWorld : public ::testing::Test {
protected:
    WeaponsWorld() {
        gm::world().reset();
        gm::random_set_deterministic(true);
        myglobal = myglobal_store{};
        myglobal.weaponArray = weapon_table_rows();
        gm::SpriteDef block;
        block.width = block.height = 32;
        gm::sprite_define(spr_block, block);
        assets::register_shot_sprites();
        define_weapon_objects();
        gm::define_object<gm::Instance>({.index = obj_index::obj_player, .name = "obj_player"});
        gm::define_object<gm::Instance>({.index = obj_index::obj_crosshair, .name = "obj_crosshair"});
        gm::define_object<gm::Instance>({.index = obj_index::obj_impassable, .name = "obj_impassable", .sprite = spr_block});
        gm::define_object<obj_enemy_parent>({.index = obj_index::obj_enemy_parent, .name = "obj_enemy_parent"});
        gm::define_object<test_enemy>({.index = obj_index::obj_enemy_room1, .name = "obj_enemy_room1",
                                       .parent = obj_index::obj_enemy_parent, .sprite = spr_block});
        gm::define_object<test_friend>({.index = obj_index::obj_goodguy_room1, .name = "obj_goodguy_room1", .sprite = spr_block});
        gm::define_object<test_gun>({.index = obj_index::obj_turretGun, .name = "obj_turretGun", .sprite = spr_block});
        gm::RoomDef room;
        room.name = "rm_weapons";
        room.width = room_w;
        room.height = room_h;
        gm::room_define(3, room);
        gm::game_begin(3);
        myglobal.playinglevel_grid = gm::mp_grid_create(0, 0, grid_cells_across, grid_cells_down, 32, 32);
        camera = gm::camera_create_view(-64, -64, room_w + 128, room_h + 128);
        gm::view_set_camera(0, camera);
        script_draws({});   // every draw in the middle of its range unless a test says otherwise
    }
    ~WeaponsWorld() override {
        gm::random_set_scripted({});
        gm::view_set_camera(0, -1);
        gm::camera_destroy(camera);
        gm::mp_grid_destroy(myglobal.playinglevel_grid);
        gm::input_reset();
        gm::world().reset();
    }

    static void steps(int n) {
        for (int i = 0; i < n; ++i) gm::step_frame();
    }
    static gm::Instance* at(int id) { return gm::find<gm::Instance>(id); }
    // The object a live instance is now, -1 once it is gone.
    static int object_of(int id) {
        const gm::Instance* inst = at(id);
        return inst ? inst->object_index : -1;
    }
    static int make(int obj, gm::real x, gm::real y, gm::real depth = 0) {
        return gm::instance_create_depth(x, y, depth, obj);
    }
    // The player's and the crosshair's stand-ins, moved to where a test wants them.
    static gm::Instance& place(int obj, gm::real x, gm::real y) {
        gm::Instance* inst = gm::first_of(obj);
        if (!inst) inst = at(make(obj, x, y));
        inst->x = x;
        inst->y = y;
        return *inst;
    }
    static test_enemy& enemy_at(gm::real x, gm::real y, gm::real health = 10) {
        auto& e = *gm::find<test_enemy>(make(obj_index::obj_enemy_room1, x, y));
        e.myhealth = health;
        return e;
    }
    static test_friend& friend_at(gm::real x, gm::real y, gm::real health = 10) {
        auto& f = *gm::find<test_friend>(make(obj_index::obj_goodguy_room1, x, y));
        f.myhealth = health;
        return f;
    }
    // Every live instance of obj.
    static int count(int obj) { return gm::instance_number(obj); }
    // Random draws from now on give these unit fractions in turn, then 0.5.
    static void script_draws(std::vector<double> units) {
        auto queue = std::make_shared<std::vector<double>>(std::move(units));
        auto next = std::make_shared<size_t>(0);
        gm::random_set_scripted([queue, next] { return *next < queue->size() ? (*queue)[(*next)++] : 0.5; });
    }

    int camera = -1;
};

}  // namespace weapons_fixture
