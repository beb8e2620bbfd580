/*
 * Runs the bomb's countdown and its burst into shrapnel. The bomb lies still while alarm 0 rearms
 * itself for each frame of the sprite; the last alarm scatters the pieces and removes the bomb.
 * From then on each piece flies by itself and ends by its own view, grid and enemy tests. A touch
 * by an enemy or a wall ends the countdown early through the selected weapon's impact.
 */
#include "weapons/timed_bomb.h"

#include "assets/sprite_index.h"
#include "runtime/objects.h"
#include "runtime/random.h"
#include "runtime/rooms.h"
#include "runtime/sprites.h"
#include "runtime/world.h"
#include "weapons/hit_rule.h"

namespace {

constexpr int fuse_alarm = 0;
constexpr int shrapnel_pieces = 10;

}  // namespace

void obj_projectile_timedbomb::create() {
    // The sprite must not animate by itself, since alarm_event moves it on frame by frame.
    image_speed = 0;
    set_speed(0);
    // Alarms count steps, so half of room_speed is half a second: 15 steps at a room speed of 30.
    alarm[fuse_alarm] = gm::room_speed() / 2;
    my_sub_images = gm::sprite_get_number(spr::spr_timedbomb_countdown);
    start_sub_image = 0;
}

void obj_projectile_timedbomb::alarm_event(int n) {
    if (n != fuse_alarm) return;
    // With a sprite of 6 frames the first five alarms move frame 0 on to frame 5 and the sixth
    // bursts the bomb, 3 seconds after it was made.
    if (start_sub_image < my_sub_images - 1) {
        image_index += 1;
        start_sub_image += 1;
        alarm[fuse_alarm] = gm::room_speed() / 2;
        return;
    }
    for (int i = 0; i < shrapnel_pieces; ++i) {
        piece_of_shrapnal = gm::instance_create_depth(x, y, 0, obj_index::obj_projectile_shrapnal_timedbomb);
        // The new piece is looked up by its id before use, and one that is not found is skipped.
        // piece_of_shrapnal ends up holding the id of the last piece made.
        if (gm::Instance* piece = gm::find<gm::Instance>(piece_of_shrapnal)) {
            const gm::real speed = gm::random_range(5, 10);
            piece->set_speed(speed);
            const gm::real direction = gm::random_range(0, 359);
            piece->set_direction(direction);
        }
    }
    instance_destroy();
}

void obj_projectile_timedbomb::begin_step() {
    myx = level_cell(x);
    myy = level_cell(y);
    // There is no view-edge test here as there is for shrapnel, so a bomb that the view has moved
    // away from goes on counting.
    if (level_cell_blocked(x, y)) instance_destroy();
}

void obj_projectile_timedbomb::collide_enemy(gm::Instance& enemy) {
    // The damage is dealt first, since the bomb may not be used once it has changed.
    deal_damage(enemy);
    change_into_impact(*this, true);
}

void obj_projectile_timedbomb::collide_wall(gm::Instance&) {
    set_speed(0);
    change_into_impact(*this, true);
}

void obj_projectile_shrapnal_timedbomb::begin_step() {
    if (outside_view(x, y)) instance_destroy();   // the event goes on after it
    myx = level_cell(x);
    myy = level_cell(y);
    if (level_cell_blocked(x, y)) instance_destroy();
}

void obj_projectile_shrapnal_timedbomb::outside_room() { instance_destroy(); }

void obj_projectile_shrapnal_timedbomb::collide_enemy_a(gm::Instance& enemy) {
    deal_damage(enemy);
    change_into_impact(*this, true);
}

void obj_projectile_shrapnal_timedbomb::collide_enemy_b(gm::Instance& enemy) {
    deal_damage(enemy);
    // The friendly character takes the same damage as an enemy, but the impact object's events are
    // not run.
    change_into_impact(*this, false);
}

void define_timed_bomb() {
    using bomb = obj_projectile_timedbomb;
    using piece = obj_projectile_shrapnal_timedbomb;
    // The bomb registers no handler for enemy_kind_b, so the friendly character does not set it
    // off, while the shrapnel below does hurt that character.
    gm::define_object<bomb>({.index = obj_index::obj_projectile_timedbomb, .name = "obj_projectile_timedbomb",
                             .parent = obj_index::obj_weapon_flight, .sprite = spr::spr_timedbomb_countdown,
                             .collisions = {gm::on_collision(hit_kind::enemy_kind_a, &bomb::collide_enemy),
                                            gm::on_collision(hit_kind::wall_kind, &bomb::collide_wall)}});
    gm::define_object<piece>({.index = obj_index::obj_projectile_shrapnal_timedbomb,
                              .name = "obj_projectile_shrapnal_timedbomb", .parent = obj_index::obj_weapon_flight,
                              .sprite = spr::spr_bomb_shrapnel,
                              .collisions = {gm::on_collision(hit_kind::enemy_kind_a, &piece::collide_enemy_a),
                                             gm::on_collision(hit_kind::enemy_kind_b, &piece::collide_enemy_b),
                                             gm::on_collision(hit_kind::wall_kind, &piece::collide_wall)}});
}
