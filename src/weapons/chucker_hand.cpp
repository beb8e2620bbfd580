/*
 * Charges and throws grenades while its weapon is selected. Each Draw refreshes the aim points
 * from the player and the crosshair, and a throw uses the points last stored. Held right-button
 * events build up the charge; the release creates the grenade and writes its speed, direction and
 * arc boundaries into it. The grenade moves on its own from then on.
 */
#include "weapons/chucker_hand.h"

#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "weapons/grenade.h"

namespace {

// The Chucker's place in weapon_table_rows, counted from 0; it must follow if the rows there are
// reordered.
constexpr gm::real chucker_row = 6;
constexpr gm::real hand_depth = -100, grenade_depth = -10;
// Compared with "more than", so two grenades in the room still allow a third and three refuse the
// throw.
constexpr int most_grenades_before_a_throw = 2;
constexpr int red = 255;

}  // namespace

void obj_chucker_hand::create() {
    depth = hand_depth;
    // Aimed from the start, so that a throw before the first Draw leaves from the player.
    take_aim();
    my_power = 0;
    max_power = 20;
    power_increase_speed = 0.3;
}

// The throw leaves from the player toward the crosshair, as they stand now.
void obj_chucker_hand::take_aim() {
    // If the player or the crosshair is absent, its last known position stays in use.
    if (const gm::Instance* player = gm::first_of(obj_index::obj_player)) {
        start_x_pos = player->x;
        start_y_pos = player->y;
    }
    if (const gm::Instance* crosshair = gm::first_of(obj_index::obj_crosshair)) {
        end_x_pos = crosshair->x;
        end_y_pos = crosshair->y;
    }
}

void obj_chucker_hand::mouse_event(const gm::MouseEvent& e) {
    if (!e.global || e.button != gm::mb_right) return;
    if (e.kind == gm::MouseEventKind::held) charge();
    else if (e.kind == gm::MouseEventKind::released) throw_grenade();
}

void obj_chucker_hand::charge() {
    // At 0.3 per held event the charge reaches the limit on the 67th: 66 give 19.8, the next 20.1,
    // cut to 20.
    my_power += power_increase_speed;
    if (my_power > max_power) my_power = max_power;
}

void obj_chucker_hand::throw_grenade() {
    // A throw needs some charge: a grenade at power 0 would never move nor land.
    if (my_power <= 0) return;
    amt_inst = gm::instance_number(obj_index::obj_chuckee);
    // Leaving here keeps my_power, so a refused throw does not lose its charge and the next press
    // adds to it.
    if (amt_inst > most_grenades_before_a_throw) return;
    chucking = gm::instance_create_depth(start_x_pos, start_y_pos, grenade_depth, obj_index::obj_chuckee);
    obj_chuckee* grenade = gm::find<obj_chuckee>(chucking);
    if (!grenade) return;
    grenade->set_direction(gm::point_direction(start_x_pos, start_y_pos, end_x_pos, end_y_pos));
    grenade->set_speed(my_power);
    // The grenade's create sets these fields to 0, so they can only be filled in after it exists.
    // addvalue is how far it counts itself along the throw per step.
    grenade->addvalue = my_power;
    const gm::real distance = gm::point_distance(start_x_pos, start_y_pos, end_x_pos, end_y_pos);
    grenade->my_length = distance;
    grenade->half_of_length = distance / 2;
    // For a distance of 300 the half is 150 and a tenth of it 15, so the boundaries become 0, 15,
    // 30 and so on up to 135. arc_scale expects them in this rising order.
    one_tenth = gm::round(distance / 2) / 10;
    for (i = 0; i < 10; i += 1) grenade->half_length_segments[static_cast<size_t>(i.to_int())] = gm::round(one_tenth * i);
    my_power = 0;
}

void obj_chucker_hand::draw() {
    // The method runs on after this, so the line is still drawn this once.
    if (myglobal.weapon_using != chucker_row) instance_destroy();
    take_aim();
    gm::draw_line_width_colour(start_x_pos, start_y_pos, end_x_pos, end_y_pos, 2, red, red);
}

void define_chucker_hand() {
    gm::define_object<obj_chucker_hand>({.index = obj_index::obj_chucker_hand, .name = "obj_chucker_hand"});
}
