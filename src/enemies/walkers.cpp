/*
 * Sets up, steps, draws and registers the walkers, whose behaviour lies in state scripts reached
 * through an index held on the walker. Creation fills in the walker's numbers and first state, and
 * each step runs whatever script the state index names at that moment. For the two enemies a
 * health test follows, and a death pays the kill, frees the chase path and turns the walker into
 * an explosion, in that order. The room1 walkers also keep alarm 1 running, which gives back speed
 * lost to frost. The path can be released from both the death and the clean-up, so its release is
 * written to be repeatable.
 */
#include "enemies/walkers.h"

#include "assets/sprite_index.h"
#include "enemies/kill_reward.h"
#include "enemies/state_script_index.h"
#include "enemies/walker_states.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/path.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/random.h"
#include "runtime/scripts.h"
#include "runtime/strings.h"
#include "startup/instance_registry.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "weapons/impacts.h"

namespace {

// Colour numbers hold red in the lowest byte, so 255 is full red.
constexpr int red = 255, black = 0;

// The answer is compared with the text "False", not with a boolean; that text means the place is
// used up and the new walker has to go.
bool registry_says_used(const gm::Instance& self) { return registry_create(self) == gm::Value("False"); }

// The Create event the enemy and the friendly character share; only the first state differs.
void start_walker(gm::Instance& self, walker_stats& w, int first_state) {
    w.my_id = get_my_id(self);
    self.image_speed = 0;
    w.state_text = "idle";
    w.state = first_state;
    // One of the three ranges is picked at random for each walker, so walkers of one kind can
    // notice things at different distances.
    w.sight_range = gm::choose({gm::real(96), gm::real(128), gm::real(180)});
    w.attack_range = 24;
    w.spd = 3;
    w.min_speed = 0;
    w.max_speed = 3;
    w.myhealth = 10;
    // Destroying the instance does not leave this function: the two assignments below still run on
    // it.
    if (registry_says_used(self)) self.instance_destroy();
    w.max_frames = 3;
    // Arms the first recovery; from then on the alarm handler rearms itself, because an alarm
    // fires once per setting.
    self.alarm[1] = 240;
}

// Alarm 1: frost recovery, every 240 steps for the walker's whole life; no upper clamp.
void recover_speed(gm::Instance& self, walker_stats& w) {
    if (w.spd < w.max_speed) w.spd += myglobal.reduce_speed;
    self.alarm[1] = 240;
}

// The state runs first, so a walker still acts in the step it dies in.
void run_state_then_die(gm::Instance& self, walker_stats& w) {
    gm::script_execute(w.state, self);
    // The state script may have destroyed the walker itself, and then no kill may be paid for it.
    // A health of exactly 0 counts as dead.
    if (self.is_destroyed() || !(w.myhealth <= 0)) return;
    pay_kill(self);
    // The path goes while the walker is still a walker; the change into the explosion comes last,
    // so nothing here touches the stats after it.
    release_walker_path(self, w);
    become_death_explosion(self);
}

// Draw End of obj_enemy_room1 and obj_goodguy_room1 while the debug drawing is on.
void draw_walker_debug(const walker_stats& w, const gm::Instance& self) {
    if (myglobal.debugvisual != 1) return;
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    gm::draw_self();
    // The faint alpha is for the sight circle alone and goes back to 1 before the text.
    gm::draw_set_alpha(0.1);
    if (myglobal.debugvisual == 1) gm::draw_circle_colour(self.x, self.y, w.sight_range, red, red, false);
    gm::draw_set_alpha(1);
    gm::draw_set_colour(black);
    gm::draw_text(self.x, self.y, gm::string_hash_to_newline(w.state_text + " " + "My Health " + gm::string(w.myhealth)));
    gm::draw_text(self.x, self.y + 20, gm::string_hash_to_newline("My Speed " + gm::string(w.spd)));
    // Alignment is shared drawing state, so it is put back to left and top for whatever draws
    // next.
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
}

}  // namespace

void release_walker_path(gm::Instance& self, walker_stats& walker) {
    // With the index at -1, or after an earlier release, there is nothing to do, so the clean-up
    // may follow a death that has already released the path.
    if (!gm::path_exists(walker.mypath)) return;
    // The walker has to stop following the path before it is deleted, and only when the path it
    // follows is this one.
    if (self.path_index == walker.mypath) self.path_end();
    gm::path_delete(walker.mypath);
    walker.mypath = -1;
}

// The same object is passed twice, once as the instance and once as its walker stats, because the
// class inherits from both and the helpers serve unrelated classes.
void obj_enemy_room1::create() { start_walker(*this, *this, script_index::scr_enemy_idle); }

void obj_enemy_room1::alarm_event(int n) {
    // Alarm 0 is the attack cool-down: it only has to run down.
    if (n == 1) recover_speed(*this, *this);
}

void obj_enemy_room1::step() { run_state_then_die(*this, *this); }

void obj_enemy_room1::draw_end() { draw_walker_debug(*this, *this); }

void obj_enemy_room1::clean_up() { release_walker_path(*this, *this); }

void obj_enemy_room2::create() {
    my_id = get_my_id(*this);
    state_text = "idle";
    state = script_index::scr_enemy_idle;
    sight_range = gm::choose({gm::real(96), gm::real(128), gm::real(180)});
    attack_range = 24;
    spd = 3;
    // The speed bounds a frost hit reads; this enemy has no recovery to climb back with.
    min_speed = 0;
    max_speed = 3;
    myhealth = 10;
    if (registry_says_used(*this)) instance_destroy();
}

void obj_enemy_room2::step() { run_state_then_die(*this, *this); }

void obj_enemy_room2::draw() {
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    // The sprite is drawn first so that the circle and the text lie over it; the circle depends on
    // the debug setting, the text does not.
    gm::draw_self();
    gm::draw_set_alpha(0.1);
    if (myglobal.debugvisual == 1) gm::draw_circle_colour(x, y, sight_range, red, red, false);
    gm::draw_set_alpha(1);
    gm::draw_set_colour(black);
    gm::draw_text(x, y, gm::string_hash_to_newline(state_text + " " + gm::string(myhealth)));
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
}

void obj_enemy_room2::clean_up() { release_walker_path(*this, *this); }

void obj_goodguy_room1::create() { start_walker(*this, *this, script_index::scr_good_guy_idle); }

void obj_goodguy_room1::alarm_event(int n) {
    if (n == 1) recover_speed(*this, *this);
}

void obj_goodguy_room1::step() { gm::script_execute(state, *this); }

void obj_goodguy_room1::draw_end() { draw_walker_debug(*this, *this); }

void obj_goodguy_room1::clean_up() { release_walker_path(*this, *this); }

void define_walkers() {
    define_walker_states();
    gm::define_object<obj_enemy_parent>({.index = obj_index::obj_enemy_parent, .name = "obj_enemy_parent"});
    gm::define_object<obj_enemy_room1>({.index = obj_index::obj_enemy_room1, .name = "obj_enemy_room1",
                                        .parent = obj_index::obj_enemy_parent, .sprite = spr::spr_enemy});
    gm::define_object<obj_enemy_room2>({.index = obj_index::obj_enemy_room2, .name = "obj_enemy_room2",
                                        .parent = obj_index::obj_enemy_parent, .sprite = spr::spr_enemy_room2});
    // No parent is given here, so the friendly character does not count as an obj_enemy_parent.
    gm::define_object<obj_goodguy_room1>(
        {.index = obj_index::obj_goodguy_room1, .name = "obj_goodguy_room1", .sprite = spr::spr_friendly});
}
