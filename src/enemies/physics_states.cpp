/*
 * Drives physics-enabled characters with a small set of state functions registered as scripts.
 * Each step of the host runs the script whose number is in state, then the chooser, which acts
 * once alarm[0] has run out and writes the state and target that the following step uses. The
 * enemy and friendly script numbers lead to the same functions. A test room creates three hosts to
 * run them.
 */
#include "enemies/physics_states.h"

#include "assets/sprite_index.h"
#include "enemies/state_script_index.h"
#include "runtime/maths.h"
#include "runtime/objects.h"
#include "runtime/physics/physics_world.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/scripts.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

namespace si = script_index;

// Null for an instance of another class, which lets the script wrapper skip the call.
obj_physics_enemy* host_of(gm::Instance& self) { return dynamic_cast<obj_physics_enemy*>(&self); }

void idle_state(obj_physics_enemy&) { scr_check_for_player(); }

// Chase and wander alike: one step of spd toward the target, overshooting it when close.
void step_toward_target(obj_physics_enemy& self) {
    scr_check_for_player();
    const gm::real dir = gm::point_direction(self.x, self.y, self.targetx, self.targety);
    // With spd 2 and the target 1 to the right, h is 2, so the body lands 1 beyond it and comes
    // back on the next step.
    const gm::real h = gm::lengthdir_x(self.spd, dir);
    const gm::real v = gm::lengthdir_y(self.spd, dir);
    self.image_xscale = gm::sign(h);
    gm::phy_position_x_set(self, gm::phy_position_x(self) + h);
    gm::phy_position_y_set(self, gm::phy_position_y(self) + v);
}

void stall_state(obj_physics_enemy& self) {
    // The number written is the enemy one even under the friendly script name, which changes
    // nothing because both numbers run idle_state.
    if (self.alarm[1] <= 0) self.state = si::scr_enemy_idle_state;
}

void choose_next_state(obj_physics_enemy& self) {
    // The host calls this every step, so this test is what keeps a choice in force until its time
    // is up.
    if (!(self.alarm[0] <= 0)) return;
    self.state = gm::choose({gm::real(si::scr_enemy_wander_state), gm::real(si::scr_enemy_idle_state)}).to_int();
    const gm::real seconds = gm::irandom_range(2, 4);
    // Alarms count steps: at a room speed of 60, a roll of 3 seconds gives 180.
    self.alarm[0] = gm::room_speed() * seconds;
    self.targetx = gm::random(gm::room_width());
    self.targety = gm::random(gm::room_height());
}

struct state_entry {
    int index;
    const char* name;
    void (*run)(obj_physics_enemy&);
};

// The friendly copies run the very same steps.
constexpr state_entry physics_scripts[] = {
    {si::scr_enemy_idle_state, "scr_enemy_idle_state", idle_state},
    {si::scr_enemy_chase_state, "scr_enemy_chase_state", step_toward_target},
    {si::scr_enemy_wander_state, "scr_enemy_wander_state", step_toward_target},
    {si::scr_enemy_stall_state, "scr_enemy_stall_state", stall_state},
    {si::scr_enemy_choose_next_state, "scr_enemy_choose_next_state", choose_next_state},
    {si::scr_good_guy_idle_state, "scr_good_guy_idle_state", idle_state},
    {si::scr_good_guy_chase_state, "scr_good_guy_chase_state", step_toward_target},
    {si::scr_good_guy_wander_state, "scr_good_guy_wander_state", step_toward_target},
    {si::scr_good_guy_stall_state, "scr_good_guy_stall_state", stall_state},
    {si::scr_good_guy_choose_next_state, "scr_good_guy_choose_next_state", choose_next_state},
};

// Where the test room stands its hosts.
constexpr double host_spots[][2] = {{256, 200}, {512, 380}, {768, 200}};

}  // namespace

gm::real scr_check_for_player() { return 0; }

// The host stalls for its first second, then lets its timer choose between wandering and
// idling; it never chases by itself.
void obj_physics_enemy::create() {
    spd = 2;
    // The target starts on the host's own spot and stays there until the chooser sets one.
    targetx = x;
    targety = y;
    state = si::scr_enemy_stall_state;
    alarm[1] = gm::room_speed();
}

void obj_physics_enemy::step() {
    gm::script_execute(state, *this);
    gm::script_execute(si::scr_enemy_choose_next_state, *this);
}

void define_physics_states() {
    for (const state_entry& e : physics_scripts)
        gm::script_define(e.index, e.name, [run = e.run](gm::Instance& self, const std::vector<gm::Value>&) {
            if (obj_physics_enemy* host = host_of(self)) run(*host);
            return gm::Value(0);
        });
    // The box measures 16 by 28, twice the half sizes, and fixed rotation keeps collisions from
    // tipping the character over.
    gm::define_object<obj_physics_enemy>({.index = obj_index::obj_physics_enemy,
                                          .name = "obj_physics_enemy",
                                          .sprite = spr::spr_physics_enemy,
                                          .physics = gm::PhysicsFixture{.half_width = 8, .half_height = 14, .fixed_rotation = true}});
}

int add_physics_test_room() {
    const int r = gm::room_add();
    gm::RoomDef def;
    def.name = "physics_enemy_test";
    def.background_colour = 0x506070;
    def.creation_code = [] {
        // The physics world comes first because the hosts created next have bodies that must live
        // in one.
        gm::physics_world_create(32);
        for (const auto& spot : host_spots) gm::instance_create_depth(spot[0], spot[1], 0, obj_index::obj_physics_enemy);
    };
    gm::room_define(r, std::move(def));
    return r;
}
