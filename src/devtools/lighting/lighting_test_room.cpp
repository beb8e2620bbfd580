#include "devtools/lighting/lighting_test_room.h"

#include <array>

#include "devtools/lighting/light_controllers.h"
#include "devtools/lighting/lighting_test_objects.h"
#include "devtools/lighting/point_light_objects.h"
#include "runtime/camera.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/rooms.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int room_w = 1024, room_h = 576;
constexpr int vk_f8 = 119;
// Lights draw over everything else in the room; the floor under everything.
constexpr double controller_depth = -1000, floor_depth = 1000;

// Keys 1 to 6.
constexpr std::array<int, 6> controllers{obj_index::delme_obj_ctrl_light_0, obj_index::delme_obj_crtl_light_1,
                                         obj_index::delme_obj_crtl_light_2, obj_index::delme_obj_crtl_light_3,
                                         obj_index::delme_obj_crtl_light_4, obj_index::obj_lighting_point_lights};

int& lighting_room_slot() {
    static int index = -1;
    return index;
}

// The room's switch board: draws a bright, busy floor (so light and dark read at a glance)
// and puts the chosen controller in place.
class obj_lighting_test : public gm::Instance {
public:
    void create() override {
        myglobal.lights_out = 1;
        use_controller(obj_index::delme_obj_crtl_light_1);
    }
    void key_pressed(int vk) override {
        if (vk >= '1' && vk <= '6') use_controller(controllers[static_cast<size_t>(vk - '1')]);
        if (vk == gm::vk_alt) myglobal.has_flashlight = myglobal.has_flashlight == 1 ? 0 : 1;
        if (vk == vk_f8) gm::game_restart();
    }
    void draw() override {
        constexpr int tile = 64;
        for (int ty = 0; ty < room_h / tile; ++ty)
            for (int tx = 0; tx < room_w / tile; ++tx) {
                const bool light_tile = (tx + ty) % 2 == 0;
                const int colour = light_tile ? 0x9ab8c8 : 0x5e7a86;   // blue-green-red
                gm::draw_set_colour(colour);
                gm::draw_rectangle(tx * tile, ty * tile, tx * tile + tile - 1, ty * tile + tile - 1, false);
            }
        gm::draw_set_colour(0x3070e0);
        for (int i = 0; i < 6; ++i) gm::draw_circle(96 + i * 168, 500, 28, false);
        gm::draw_set_colour(0xFFFFFF);
    }

private:
    // One controller at a time: the one before goes (and with it its surface).
    void use_controller(int obj) {
        gm::instance_destroy(active_);
        active_ = gm::instance_create_depth(0, 0, controller_depth, obj);
    }
    int active_ = gm::noone;
};

}  // namespace

void define_lighting_test() {
    define_light_controllers();
    define_lighting_test_objects();
    define_point_light_objects();
    gm::define_object<obj_lighting_test>({.index = obj_index::obj_lighting_test, .name = "obj_lighting_test",
                                          .depth = floor_depth});
    lighting_room_slot() = -1;   // a fresh game table: the room is added again when first asked for
}

// Added when first asked for, after the game's own rooms, so their numbers never move.
int lighting_test_room() {
    if (gm::room_exists(lighting_room_slot()) && gm::room_get_name(lighting_room_slot()) == lighting_test_room_name)
        return lighting_room_slot();
    gm::RoomDef def;
    def.name = lighting_test_room_name;
    def.width = room_w;
    def.height = room_h;
    def.background_colour = 0x404040;
    def.views_enabled = true;
    def.views[0].visible = true;
    def.views[0].camera = gm::camera_create_view(0, 0, room_w, room_h);
    def.instances = {{obj_index::obj_lighting_test, 0, 0},
                     {obj_index::delme_obj_player_2, 512, 288},
                     {obj_index::delme_obj_player_0, 256, 160},
                     {obj_index::delme_obj_player_4_static, 800, 400},
                     {obj_index::delme_obj_switch_room, 0, 0},
                     {obj_index::delme_obj_lighting_pulser, 0, 0}};
    lighting_room_slot() = gm::room_add();
    gm::room_define(lighting_room_slot(), std::move(def));
    return lighting_room_slot();
}

void go_to_lighting_test() { gm::room_goto(lighting_test_room()); }
