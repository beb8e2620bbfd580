// One frame of a 120 x 120-tile floor with 300 sprites, seen through a follow camera, drawn
// by the software renderer.
#include <benchmark/benchmark.h>

#include <vector>

#include "runtime/camera.h"
#include "runtime/layers.h"
#include "runtime/objects.h"
#include "runtime/platform/platform.h"
#include "runtime/platform/texture_store.h"
#include "runtime/renderer.h"
#include "runtime/rooms.h"
#include "runtime/sprites.h"
#include "runtime/world.h"

namespace {

struct Walker : gm::Instance {
    void step() override { x += 1; }
};

void build_floor(int tiles) {
    gm::world().reset();
    gm::set_renderer(&gm::platform_renderer());
    std::vector<uint32_t> strip(96 * 32, 0x808080FF);
    for (int i = 0; i < 32 * 96; i += 7) strip[i] = 0x4060A0FF;
    gm::tileset_define(0, 32, 32, 96, 32, strip.data());
    gm::SpriteDef def;
    def.name = "spr_walker";
    def.width = def.height = 32;
    def.xorigin = def.yorigin = 16;
    gm::sprite_define(0, def);
    std::vector<uint32_t> body(32 * 32, 0xE0C040FF);
    gm::sprite_set_pixels(0, 0, 32, 32, body.data());
    gm::ObjectDef obj;
    obj.index = 1;
    obj.name = "obj_walker";
    obj.sprite = 0;
    gm::define_object<Walker>(obj);

    gm::RoomDef room;
    room.name = "room_floor";
    room.width = room.height = tiles * 32;
    room.views_enabled = true;
    for (int i = 0; i < 300; ++i)
        room.instances.push_back({1, 64.0 + (i * 397) % (tiles * 30), 64.0 + (i * 211) % (tiles * 30)});
    room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                     .camera = gm::camera_create_view(0, 0, 1024, 576, 0, -4, -1, -1, 480, 270)};
    gm::room_define(0, room);
    gm::game_begin(0);
    gm::camera_set_view_target(gm::view_get_camera(0), gm::instance_find(1, 0));
    int layer = gm::layer_create(1000);
    int map = gm::layer_tilemap_create(layer, 0, 0, 0, tiles, tiles);
    for (int y = 0; y < tiles; ++y)
        for (int x = 0; x < tiles; ++x) gm::tilemap_set(map, 1 + (x + y) % 2, x, y);
}

void frame(benchmark::State& state) {
    gm::platform_init(true);
    build_floor(static_cast<int>(state.range(0)));
    for (auto _ : state) gm::step_frame();
    gm::platform_shutdown();
}

BENCHMARK(frame)->Arg(120)->Arg(360)->Unit(benchmark::kMillisecond);

}  // namespace
