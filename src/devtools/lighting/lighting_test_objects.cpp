/*
 * Walks the test players about and swings the shared darkness level, giving the light controllers
 * something to follow and to show. Walking reads held keys in each step, while the pulser steps
 * only when myglobal.allow_pulsing is 1, which a key press toggles. The pulser touches no
 * controller: it writes myglobal.main_level_val_lighting, which delme_obj_crtl_light_2 reads when
 * it draws.
 */
#include "devtools/lighting/lighting_test_objects.h"

#include "assets/sprite_index.h"
#include "runtime/console.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

using gm::real;

namespace {

constexpr int vk_0 = 48;
constexpr real walk_speed = 5;

void hold_first_frame(gm::Instance& self) {
    self.image_speed = 0;
    self.image_index = 0;
}

}  // namespace

void delme_test_player::create() { hold_first_frame(*this); }

// Each key is tested on its own, so opposite keys cancel out and two at right angles move 5 on
// both axes, about 7.07 pixels in all.
void delme_test_player::step() {
    if (gm::keyboard_check(gm::vk_up)) y -= walk_speed;
    if (gm::keyboard_check(gm::vk_down)) y += walk_speed;
    if (gm::keyboard_check(gm::vk_left)) x -= walk_speed;
    if (gm::keyboard_check(gm::vk_right)) x += walk_speed;
}

void delme_obj_player_2::step() {
    // Turns the sprite's upward side to the pointer, from where it stood before moving.
    const float direction = static_cast<float>(gm::point_direction(x, y, gm::mouse_x(), gm::mouse_y()).value());
    // A pointer straight above gives direction 90 and so angle 0; one to the right gives 0 and so
    // -90, a quarter turn clockwise.
    image_angle = static_cast<double>(direction - 90.0f);
    delme_test_player::step();
}

void delme_obj_player_4_static::create() { hold_first_frame(*this); }

void delme_obj_lighting_pulser::step() {
    if (myglobal.allow_pulsing != 1) return;
    gm::show_debug_message(gm::string(myglobal.main_level_val_lighting));
    real& value = myglobal.main_level_val_lighting;
    real& direction = myglobal.main_level_bounce_direction;
    // The bound is tested before the move, so the value can pass it by up to one step, and the
    // turn itself takes a step with no change. With limits 0.5 and 0.75 and a speed of 0.25, it
    // swings between 0.25 and 1.
    if (direction == 0) {
        if (value < myglobal.main_level_min_lighting) direction = 1;
        else value -= myglobal.main_level_spd_lighting;
    } else if (direction == 1) {
        if (value <= myglobal.main_level_max_lighting) value += myglobal.main_level_spd_lighting;
        else direction = 0;
    }
}

void delme_obj_lighting_pulser::key_pressed(int vk) {
    if (vk != vk_0) return;
    // Pausing leaves value and direction as they are, so the swing resumes where it stopped.
    if (myglobal.allow_pulsing == 0) myglobal.allow_pulsing = 1;
    else if (myglobal.allow_pulsing == 1) myglobal.allow_pulsing = 0;
}

// The looped names take their number from the index's distance to delme_obj_player_0, so those
// indices must stay consecutive for name and object to agree.
void define_lighting_test_objects() {
    namespace ix = obj_index;
    // The player that faces the pointer is the one the light controllers follow: it stands
    // in for obj_player in the test room, so it is one of that family.
    for (int obj : {ix::delme_obj_player_0, ix::delme_obj_player_1, ix::delme_obj_player_3, ix::delme_obj_player_4})
        gm::define_object<delme_test_player>({.index = obj, .name = "delme_obj_player_" + std::to_string(obj - ix::delme_obj_player_0),
                                              .sprite = spr::spr_player});
    gm::define_object<delme_obj_player_2>({.index = ix::delme_obj_player_2, .name = "delme_obj_player_2",
                                           .parent = ix::obj_player, .sprite = spr::spr_player});
    gm::define_object<delme_obj_player_4_static>({.index = ix::delme_obj_player_4_static,
                                                  .name = "delme_obj_player_4_static", .sprite = spr::spr_player});
    gm::define_object<delme_obj_switch_room>({.index = ix::delme_obj_switch_room, .name = "delme_obj_switch_room"});
    gm::define_object<delme_obj_lighting_pulser>({.index = ix::delme_obj_lighting_pulser, .name = "delme_obj_lighting_pulser"});
}
