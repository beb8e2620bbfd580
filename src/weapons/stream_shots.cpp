/*
 * Flies the short-lived flame and frost shots that deal the damage behind the particle stream.
 * Each new shot scatters its own aim and also turns the live stream toward the crosshair, so
 * picture and damage point the same way. Each step it tests the grid, the view and its reach, and
 * a hit changes it into the selected weapon's impact.
 */
#include "weapons/stream_shots.h"

#include "assets/sprite_index.h"
#include "runtime/maths.h"
#include "runtime/objects.h"
#include "runtime/random.h"
#include "runtime/world.h"
#include "startup/myglobal_store.h"
#include "weapons/hit_rule.h"
#include "weapons/shots.h"
#include "weapons/weapon_effect.h"

namespace {

constexpr gm::real frost_row = 4;

}  // namespace

void stream_shot::create() {
    jitter = gm::random_range(-15, 15);
    gm::real tx, ty;
    aim_point(tx, ty);
    // The same jitter goes on both coordinates: with the crosshair at (200, 100) and a jitter of 6
    // the shot heads for (206, 106).
    move_towards_point(tx + jitter, ty + jitter, selected_weapon().col_shot_speed);
    // The tilt turns only the sprite; the path keeps the direction set above.
    const gm::real tilt = gm::random_range(-10, 10);
    image_angle = direction() + tilt;
    if (gm::instance_exists(obj_index::obj_weapon_effect_creator)) {
        const gm::Instance* player = gm::first_of(obj_index::obj_player);
        const gm::real px = player ? player->x : x, py = player ? player->y : y;
        // The stream is aimed at the unscattered point, so it does not shake with each shot's
        // jitter. Without a player the angle is taken from the shot itself.
        angle_of_flames = gm::point_direction(px, py, tx, ty);
        aim_stream(weapon_row(), angle_of_flames);
    }
}

void stream_shot::begin_step() {
    myx = level_cell(x);
    myy = level_cell(y);
    if (level_cell_blocked(x, y)) {
        instance_destroy();
        return;
    }
    if (outside_view(x, y)) {
        instance_destroy();
        return;
    }
    // The stream's particles carry about twice the weapon's range; the shot that does the
    // damage ends there too.
    if (const gm::Instance* player = gm::first_of(obj_index::obj_player)) {
        const gm::real reach = myglobal.weaponArray[static_cast<size_t>(weapon_row())].col_range;
        // Reach is measured from where the player stands now, not from where the shot began. With
        // a col_range of 60 the shot goes once it is more than 120 pixels away.
        if (gm::point_distance(player->x, player->y, x, y) / 2 > reach) instance_destroy();
    }
}

void stream_shot::outside_room() { instance_destroy(); }

void stream_shot::collide_wall(gm::Instance&) { instance_destroy(); }

void stream_shot::collide_hit(gm::Instance& target) {
    deal_damage(target);
    change_into_impact(*this, false);
}

void obj_projectile_frostthrower::collide_enemy_a(gm::Instance& enemy) {
    // A frost shot that lands after the player has switched weapons neither hurts nor slows this
    // enemy, but still ends in the change below.
    if (myglobal.weapon_using == frost_row) {
        deal_damage(enemy);   // the frost row is the one selected here
        const hit_fields fields = hit_fields_of(enemy);
        // An enemy without either variable takes the damage but keeps its pace, and one already
        // down to its min_speed is slowed no further.
        if (fields.spd && fields.min_speed && *fields.spd > *fields.min_speed) *fields.spd -= myglobal.reduce_speed;
    }
    change_into_impact(*this, false);
}

void define_stream_shots() {
    using flame = obj_projectile_flamethrower;
    using frost = obj_projectile_frostthrower;
    gm::define_object<flame>({.index = obj_index::obj_projectile_flamethrower, .name = "obj_projectile_flamethrower",
                              .parent = obj_index::obj_weapon_flight, .sprite = spr::spr_flame_shot,
                              .collisions = {gm::on_collision(hit_kind::enemy_kind_a, &flame::collide_hit),
                                             gm::on_collision(hit_kind::flame_target, &flame::collide_hit),
                                             gm::on_collision(hit_kind::wall_kind, &flame::collide_wall)}});
    // Only enemy_kind_a goes through the slowing handler; the friendly character gets the plain
    // hit rule. The flame shot above registers nothing for the friendly character.
    gm::define_object<frost>({.index = obj_index::obj_projectile_frostthrower, .name = "obj_projectile_frostthrower",
                              .parent = obj_index::obj_weapon_flight, .sprite = spr::spr_frost_shot,
                              .collisions = {gm::on_collision(hit_kind::enemy_kind_a, &frost::collide_enemy_a),
                                             gm::on_collision(hit_kind::enemy_kind_b, &frost::collide_hit),
                                             gm::on_collision(hit_kind::wall_kind, &frost::collide_wall)}});
}
