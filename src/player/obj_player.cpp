/*
 * Drives the player's body through a level and shares its state with other objects through
 * myglobal. Create admits one body at a time and makes its companions. Step then runs movement,
 * keys, pad and weapon upkeep in a fixed order, while key, mouse and alarm events feed the same
 * fields. Destroy removes the companions, and clean_up frees the path.
 */
#include "player/obj_player.h"

#include "assets/sprite_index.h"
#include "startup/debug_hooks.h"
#include "startup/instructions_file.h"
#include "player/chair_carrying.h"
#include "player/control_schemes.h"
#include "player/gamepad_movement.h"
#include "player/obj_crosshair.h"
#include "player/player_keys.h"
#include "player/surround_detectors.h"
#include "player/weapon_controls.h"
#include "runtime/clock.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/particles.h"
#include "runtime/path.h"
#include "runtime/rooms.h"
#include "runtime/scripts.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

constexpr int fps_alarm = 0, question_alarm = 2;
constexpr gm::real fps_sample_steps = 10, question_latch_steps = 20;
constexpr int vk_1 = 49, vk_3 = 51, vk_numpad4 = 100, vk_numpad6 = 102;

// The companions every player needs, in the order they are made.
constexpr int companions[] = {obj_index::obj_realplayer, obj_index::obj_detectNS1, obj_index::obj_detectNS2,
                              obj_index::obj_detectEW1, obj_index::obj_detectEW2};

// Frames per second over the last step, as the clock measured it.
gm::real fps_real() {
    // delta_time counts microseconds, so 20000 gives 50 frames per second. A reading of 0 falls
    // back to the room speed, which avoids a division by zero.
    const gm::real dt = gm::delta_time();
    return dt > 0 ? gm::real(1000000) / dt : gm::room_speed();
}

void sample_frame_rate() {
    myglobal.slower_realfps = fps_real();
    if (myglobal.slower_realfps < myglobal.slower_lowfps) myglobal.slower_lowfps = myglobal.slower_realfps;
    if (myglobal.slower_realfps > myglobal.slower_maxfps) myglobal.slower_maxfps = myglobal.slower_realfps;
}

void create_when_missing(int obj) {
    if (!gm::instance_exists(obj) && gm::object_exists(obj)) gm::instance_create_depth(0, 0, 0, obj);
}

// The flame or frost stream goes once the cool-down is over and no flame is left.
void end_stream_effect(const obj_player& self) {
    if (self.firing == 0 && !gm::instance_exists(obj_index::obj_projectile_flamethrower) &&
        gm::instance_exists(obj_index::obj_weapon_effect_creator)) {
        if (gm::part_system_exists(myglobal.ps)) gm::part_system_destroy(myglobal.ps);
        gm::instance_destroy(obj_index::obj_weapon_effect_creator);
    }
}

}  // namespace

void obj_player::create() {
    grabbing = 0;
    created = 0;
    new_placed_object = gm::noone;
    if (myglobal.player_already_active == 1) {
        instance_destroy();
        // Returning here leaves owns_companions_ false, which is what destroy() tests.
        return;
    }
    myglobal.player_already_active = 1;
    hp = 10;
    alarm[fps_alarm] = fps_sample_steps;
    playerspeed = myglobal.playerspeed * myglobal.walking_quick;
    for (int obj : companions) create_when_missing(obj);
    owns_companions_ = true;
    gm::for_each(obj_index::obj_realplayer, [this](gm::Instance& avatar) {
        avatar.x = x;
        avatar.y = y;
    });
    firing = 0;
    trigger_alarm = 0;
}

void obj_player::destroy() {
    if (!owns_companions_) return;
    // The companions and a chair in hand belong to this floor's player.
    for (int obj : companions) gm::instance_destroy(obj);
    gm::instance_destroy(obj_index::obj_no_grab_object);
}

void obj_player::place_companions() {
    surround_distance = 15;
    gm::for_each(obj_index::obj_realplayer, [this](gm::Instance& avatar) {
        avatar.x = x;
        avatar.y = y;
    });
    place_surround_detectors(x, y, surround_distance);
}

void obj_player::step() {
    // The companions and the two nearness tests use the position from before the move script, so
    // they describe where the body stood when the step began.
    place_companions();
    myglobal.neartoimpassable = collision_circle(x, y, 30, obj_index::obj_impassable, false, true);
    myglobal.neartopassable = collision_circle(x, y, 30, obj_index::obj_passable, false, true);
    // The store holds the index of the active movement script, so the way of moving is changed by
    // changing that number, not this call.
    gm::script_execute(myglobal.move_script.to_int(), *this);
    input_move_dpad(*this);
    input_move_analog(*this);
    inventory_on_off();
    change_control_mechanism(*this);
    display_crosshair();
    toggle_debug_visuals();
    checkGamepads(gp_num);
    assignFirstGamePad();
    // Creating obj_yourdead deactivates every other instance, this one included, so the test does
    // not repeat on the next step. The rest of this Step still runs.
    if (myglobal.godmode == 0 && hp <= 0) gm::instance_create_depth(x, y, 0, obj_index::obj_yourdead);
    gamepadInput(*this);
    gamepad_fire(*this);
    gamepad_switch_weapon(*this);
    create_when_missing(obj_index::obj_weapon_info);
    // Each frame that sets trigger_alarm starts the 20-step countdown afresh, so this alarm clears
    // dont_display_me only 20 steps after the last such frame.
    if (trigger_alarm == 1) {
        trigger_alarm = 0;
        alarm[question_alarm] = question_latch_steps;
    }
    end_stream_effect(*this);
}

void obj_player::alarm_event(int n) {
    // An alarm fires once, so the sampling alarm sets itself again to repeat every 10 steps.
    if (n == fps_alarm) {
        sample_frame_rate();
        alarm[fps_alarm] = fps_sample_steps;
    } else if (n == 1) {
        firing = 0;
    } else if (n == question_alarm) {
        myglobal.dont_display_me = 0;
    }
}

// Having a Draw event replaces the default drawing, so the body's own sprite stays unseen.
void obj_player::draw() { draw_player_debug_marks(*this); }

// Shift spans three handlers: key_pressed grabs a chair, key_held makes it follow and key_released
// puts it down.
void obj_player::key_held(int vk) {
    if (vk == vk_numpad4 || vk == vk_numpad6) rotate_view(vk);
    else if (vk == gm::vk_escape) gm::game_end();
    else if (vk == gm::vk_shift) chair_follow(*this);
}

void obj_player::key_pressed(int vk) {
    if (vk == vk_1) switch_weapon(weapon_switch::key_1);
    else if (vk == vk_3) switch_weapon(weapon_switch::key_3);
    else if (vk == gm::vk_alt) toggle_flashlight();
    else if (vk == gm::vk_shift) chair_grab(*this);
}

void obj_player::key_released(int vk) {
    if (vk == gm::vk_f1) open_instructions();
    else if (vk == gm::vk_shift) chair_put_down(*this);
}

void obj_player::mouse_event(const gm::MouseEvent& e) {
    if (!e.global) return;
    using kind = gm::MouseEventKind;
    if (e.kind == kind::held && e.button == gm::mb_left) fire_procedure(*this);
    else if (e.kind == kind::held && e.button == gm::mb_middle) myglobal.walking_quick = 3;
    else if (e.kind == kind::released && e.button == gm::mb_middle) myglobal.walking_quick = 1;
    else if (e.kind == kind::wheel_up) switch_weapon(weapon_switch::wheel_up);
    else if (e.kind == kind::wheel_down) switch_weapon(weapon_switch::wheel_down);
}

// With the flag at 0 the avatar turns by myglobal.player_angle again instead of by this body's
// direction.
void obj_player::path_ended() { myglobal.pathrunning = 0; }

// Clean Up also runs when the room ends, where Destroy does not, so the path is freed in both
// cases. path_exists covers the initial -1.
void obj_player::clean_up() {
    if (gm::path_exists(path2)) gm::path_delete(path2);
}

void define_obj_player() {
    gm::define_object<obj_player>({.index = obj_index::obj_player, .name = "obj_player",
                                   .sprite = spr::spr_player_body});
}
