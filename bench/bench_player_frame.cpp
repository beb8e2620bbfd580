// The player on a stocked floor of 96 x 96 tiles: its own step (control scheme, gamepad,
// companions, crosshair, proximity tests) and one whole frame, step and draw, with the
// software renderer, while D is held and the left button fires the pistol.
#include <benchmark/benchmark.h>

#include <vector>

#include "assets/player_sprites.h"
#include "player/obj_player.h"
#include "player/player_objects.h"
#include "runtime/camera.h"
#include "runtime/ds_grid.h"
#include "runtime/input.h"
#include "runtime/layers.h"
#include "runtime/objects.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/texture_store.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/sprites.h"
#include "runtime/world.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int tiles = 96;
constexpr int spr_block = 900;

void define_props() {
    gm::SpriteDef block;
    block.width = block.height = 32;
    gm::sprite_define(spr_block, block);
    std::vector<uint32_t> pixels(32 * 32, 0x5C6070FF);
    gm::sprite_set_pixels(spr_block, 0, 32, 32, pixels.data());
    for (int obj : {obj_index::obj_impassable, obj_index::obj_passable, obj_index::obj_comp_chair})
        gm::define_object<gm::Instance>({.index = obj, .name = "prop" + std::to_string(obj), .sprite = spr_block});
    for (const weapon_row& row : myglobal.weaponArray)
        gm::define_object<gm::Instance>({.index = row.col_projectile.to_int(), .name = "shot"});
}

// Floor cells everywhere but a wall every sixth row and column, with gaps for doors.
void fill_grid() {
    myglobal.whole_screen_grid = gm::ds_grid_create(tiles, tiles);
    for (int y = 0; y < tiles; ++y)
        for (int x = 0; x < tiles; ++x) {
            const bool wall = (x % 12 == 0 || y % 12 == 0) && (x % 12 != 6 && y % 12 != 6);
            gm::ds_grid_set(myglobal.whole_screen_grid, x, y, wall ? -6 : -5);
        }
}

obj_player* build_floor(bool with_tiles) {
    gm::world().reset();
    gm::set_renderer(&gm::platform_renderer());
    myglobal = myglobal_store{};
    global = global_store{};
    myglobal.weaponArray = weapon_table_rows();
    myglobal.amount_of_weapons = 6;
    myglobal.weapon_collected = 1;
    myglobal.weapon_using = 1;
    register_player_sprites();
    define_player_objects();
    define_props();
    fill_grid();

    gm::RoomDef room;
    room.name = "rm_level";
    room.width = room.height = tiles * 32;
    room.views_enabled = true;
    for (int i = 0; i < 150; ++i) room.instances.push_back({obj_index::obj_impassable, 32.0 * (1 + i * 7 % 90), 32.0 * (1 + i * 13 % 90)});
    for (int i = 0; i < 80; ++i) room.instances.push_back({obj_index::obj_comp_chair, 40.0 + (i * 397) % 2900, 40.0 + (i * 211) % 2900});
    for (int i = 0; i < 40; ++i) room.instances.push_back({obj_index::obj_passable, 32.0 * (2 + i * 11 % 90), 32.0 * (3 + i * 5 % 90)});
    room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                     .camera = gm::camera_create_view(0, 0, 1024, 576, 0, -4, -1, -1, 256, 144)};
    gm::room_define(0, room);
    gm::game_begin(0);
    if (with_tiles) {
        const int layer = gm::layer_create(1000);
        std::vector<uint32_t> strip(64 * 32, 0xC4B8A0FF);
        gm::tileset_define(0, 32, 32, 64, 32, strip.data());
        const int map = gm::layer_tilemap_create(layer, 0, 0, 0, tiles, tiles);
        for (int y = 0; y < tiles; ++y)
            for (int x = 0; x < tiles; ++x) gm::tilemap_set(map, 1 + (x + y) % 2, x, y);
    }

    const int id = gm::instance_create_depth(18 * 32, 18 * 32, 0, obj_index::obj_player);
    gm::camera_set_view_target(gm::view_get_camera(0), id);
    gm::feed_key_down(68);
    gm::feed_mouse_button(gm::mb_left, true);
    gm::step_frame();   // the crosshair and companions are in place from here
    return gm::find<obj_player>(id);
}

void player_step(benchmark::State& state) {
    gm::platform_init(true);
    obj_player* player = build_floor(true);
    for (auto _ : state) {
        player->step();
        if (player->x > 80 * 32) player->x = 14 * 32;   // keep walking on the floor
    }
    gm::platform_shutdown();
}

void player_frame(benchmark::State& state) {
    gm::platform_init(true);
    obj_player* player = build_floor(state.range(0) == 1);
    for (auto _ : state) {
        gm::step_frame();
        if (player->x > 80 * 32) player->x = 14 * 32;
    }
    gm::platform_shutdown();
}

BENCHMARK(player_step)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Argument 1: with the floor's tile layer; 0: instances only.
BENCHMARK(player_frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
