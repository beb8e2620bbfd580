/*
 * Sets up a separate test room with a simpler player that walks with W, A, S and D and gains
 * experience by touching obj_player bodies. add_player_template_room defines the room, and the
 * room's creation code prepares the floor grid and the bag. Step passes the key movement to move,
 * and a collision raises the numbers held by obj_player_stats. The current state is kept as a
 * script index, which alarm 0 and the end of an attack animation set back to moving.
 */
#include "player/player_template.h"

#include "assets/sprite_index.h"
#include "inventory/item_database.h"
#include "inventory/slot_inventory.h"
#include "player/obj_player_stats.h"
#include "runtime/camera.h"
#include "runtime/ds_grid.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/objects.h"
#include "runtime/physics/physics_world.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/rooms.h"
#include "runtime/scripts.h"
#include "runtime/world.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int vk_a = 65, vk_c = 67, vk_d = 68, vk_s = 83, vk_w = 87, vk_x = 88;
constexpr gm::real walk_step = 3;
constexpr int cell_floor = -5, cell_wall = -6;

// The test room's floor: one room of floor cells walled round, for `move` to walk on.
void make_walled_floor(int cells_across, int cells_down) {
    const int grid = gm::ds_grid_create(cells_across, cells_down);
    gm::ds_grid_clear(grid, cell_wall);
    // Region bounds are inclusive: a 32 by 18 grid gets floor in columns 1 to 30 and rows 1 to 16,
    // which leaves a wall one cell thick all round.
    gm::ds_grid_set_region(grid, 1, 1, cells_across - 2, cells_down - 2, cell_floor);
    myglobal.whole_screen_grid = grid;
}

// A few things in the start-up bag, so the older bag has stacks to move.
void stock_start_up_bag() {
    // A negative handle means not made yet, so an existing database or bag is kept. The adding at
    // the end has no such test: each call adds 3 of every key listed.
    if (global._ex_db < 0) {
        ex_init(global);
        ex_db_load(global, {std::begin(startup_item_files), std::end(startup_item_files)});
    }
    if (global.my_inventory < 0) global.my_inventory = ex_inv_create(20);
    for (const char* key : {"food_bread", "potion_health", "armor_iron_helmet", "key_red"}) ex_inv_add(global.my_inventory, key, 3);
}

}  // namespace

void scr_get_input(obj_player_get_rid& self) {
    self.right_key = gm::keyboard_check(vk_d);
    self.left_key = gm::keyboard_check(vk_a);
    self.up_key = gm::keyboard_check(vk_w);
    self.down_key = gm::keyboard_check(vk_s);
    self.dash_key = gm::keyboard_check_pressed(vk_c);
    self.attack_key = gm::keyboard_check_pressed(vk_x);
    self.xaxis = gm::real(self.right_key) - gm::real(self.left_key);
    self.yaxis = gm::real(self.down_key) - gm::real(self.up_key);
    // A connected pad 0 replaces the axes and both action keys read above, while the four
    // direction keys keep their keyboard state. The dead zone is set before the axes are read so
    // that it applies to them.
    if (gm::gamepad_is_connected(0)) {
        gm::gamepad_set_axis_deadzone(0, 0.35);
        self.xaxis = gm::gamepad_axis_value(0, gm::gp_axislh);
        self.yaxis = gm::gamepad_axis_value(0, gm::gp_axislv);
        self.dash_key = gm::gamepad_button_check_pressed(0, gm::gp_face1);
        self.attack_key = gm::gamepad_button_check_pressed(0, gm::gp_face3);
    }
}

// The direction is fixed at a dash's first step: nothing here sets len back to 0.
void scr_dash_state(obj_player_get_rid& self) {
    // Must come before len is set, since a len of 0 marks the first step. With face 1 and spd 3
    // the direction is 90 and len 12, so hspd is 0 and vspd is -12, up the screen.
    if (self.len == 0) self.dir = self.face * 90;
    self.len = self.spd * 4;
    self.hspd = gm::lengthdir_x(self.len, self.dir);
    self.vspd = gm::lengthdir_y(self.len, self.dir);
    gm::phy_position_x_set(self, gm::phy_position_x(self) + self.hspd);
    gm::phy_position_y_set(self, gm::phy_position_y(self) + self.vspd);
}

void scr_move_state() {}
void scr_attack_state() {}
void scr_get_face() {}

void obj_player_get_rid::create() {
    image_speed = 0;
    hp = 3;
    spd = 3;
    hspd = 0;
    vspd = 0;
    len = 0;
    xaxis = 0;
    yaxis = 0;
    dir = 0;
    attacked = 0;
    scr_get_input(*this);
    state = scr_move_state_index;
    face = 0;
}

void obj_player_get_rid::alarm_event(int n) {
    if (n == 0) state = scr_move_state_index;
}

void obj_player_get_rid::step() {
    k_right = vk_d;
    k_left = vk_a;
    k_up = vk_w;
    k_down = vk_s;
    const gm::real h = (gm::real(gm::keyboard_check(k_right)) - gm::real(gm::keyboard_check(k_left))) * walk_step;
    const gm::real v = (gm::real(gm::keyboard_check(k_down)) - gm::real(gm::keyboard_check(k_up))) * walk_step;
    move(*this, speeds_, h, v);
    // Taken after the move so that it uses the new y. A lower depth is drawn in front, so a body
    // at y 400 covers one at y 300.
    depth = -y;
    // With h at 0 neither test holds and the sprite keeps its last facing.
    if (h <= -1) image_xscale = -1;
    if (h >= 1) image_xscale = 1;
}

void obj_player_get_rid::animation_end() {
    if (state == scr_attack_state_index) {
        state = scr_move_state_index;
        attacked = 0;
    }
}

void obj_player_get_rid::draw() { gm::draw_self(); }

// One level at most per touch.
void obj_player_get_rid::collide_player_body(gm::Instance& other) {
    // Destroying the body runs its own Destroy event, which takes its companions along if it owns
    // them.
    other.instance_destroy();
    gm::for_each<obj_player_stats>(obj_index::obj_player_stats, [](obj_player_stats& s) {
        s.expr += 1;
        // With expr at 2 of 3, one touch reaches 3: level 1 becomes 2, expr drops to 0, the next
        // level needs 6, and hp goes from 5 of 5 to 7 of 7.
        if (s.expr >= s.maxexpr) {
            s.level += 1;
            s.expr -= s.maxexpr;
            s.maxexpr *= 2;
            s.hp += 2;
            s.maxhp += 2;
            s.stamina += 2;
            s.maxstamina += 2;
            s.attack += 1;
        }
    });
}

void define_player_template_objects() {
    namespace index = obj_index;
    gm::define_object<obj_player_get_rid>(
        {.index = index::obj_player_get_rid, .name = "obj_player_get_rid", .sprite = spr::spr_player,
         .collisions = {gm::on_collision(index::obj_player, &obj_player_get_rid::collide_player_body)}});
    gm::define_object<gm::Instance>({.index = index::obj_example1, .name = "obj_example1"});
    gm::define_object<obj_example2>({.index = index::obj_example2, .name = "obj_example2"});
    // The wrappers give the argument-free state functions the signature the script table calls,
    // with 0 as the result.
    gm::script_define(scr_move_state_index, "scr_move_state", [](gm::Instance&, const std::vector<gm::Value>&) {
        scr_move_state();
        return gm::Value(0);
    });
    gm::script_define(scr_attack_state_index, "scr_attack_state", [](gm::Instance&, const std::vector<gm::Value>&) {
        scr_attack_state();
        return gm::Value(0);
    });
}

int add_player_template_room() {
    const int r = gm::room_add();
    gm::RoomDef def;
    def.name = "player_template";
    def.width = 1024;
    def.height = 576;
    def.background_colour = 0x3a2c24;
    def.views_enabled = true;
    def.views[0].visible = true;
    def.views[0].camera = gm::camera_create_view(0, 0, 1024, 576);
    def.instances = {{obj_index::obj_player_get_rid, 512, 416}, {obj_index::obj_player_stats, 0, 0},
                     {obj_index::obj_example1, 0, 0},       {obj_index::obj_example2, 0, 0},
                     {obj_index::obj_inv_older_panels, 0, 0}};
    def.creation_code = [] {
        // A grid already in the store is kept. The sizes match the room: 1024 / 32 and 576 / 18
        // both give cells of 32 pixels.
        if (myglobal.whole_screen_grid < 0) make_walled_floor(32, 18);
        stock_start_up_bag();
    };
    gm::room_define(r, std::move(def));
    return r;
}
