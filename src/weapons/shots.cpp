/*
 * Flies the pistol shot and the rocket and settles how each ends. create aims once, so later moves
 * of the crosshair do not bend the path; begin_step then tests the view and the level grid every
 * step, and the collision handlers deal with enemies and walls. Damage and impact come from the
 * weapon selected when the shot lands, not from the one that fired it.
 */
#include "weapons/shots.h"

#include "assets/sprite_index.h"
#include "runtime/input.h"
#include "runtime/objects.h"
#include "runtime/world.h"
#include "weapons/hit_rule.h"

void aim_point(gm::real& x, gm::real& y) {
    if (const gm::Instance* crosshair = gm::first_of(obj_index::obj_crosshair)) {
        x = crosshair->x;
        y = crosshair->y;
    } else {
        x = gm::mouse_x();
        y = gm::mouse_y();
    }
}

void straight_shot::create() {
    gm::real tx, ty;
    aim_point(tx, ty);
    move_towards_point(tx, ty, selected_weapon().col_shot_speed);
    // direction() is only right after move_towards_point has set it, so the sprite is turned last.
    image_angle = direction();
}

void straight_shot::begin_step() {
    if (outside_view(x, y)) {
        instance_destroy();
        // Leaving here keeps on_blocked_cell from running for a shot already out of view, so a
        // rocket that flies off the screen goes without exploding.
        return;
    }
    // The cell is kept on the shot, for example column 2 for x = 70; the blocked test works from x
    // and y again.
    myx = level_cell(x);
    myy = level_cell(y);
    if (level_cell_blocked(x, y)) on_blocked_cell();
}

void straight_shot::outside_room() { instance_destroy(); }

void obj_projectile_pistol::on_blocked_cell() { instance_destroy(); }

void obj_projectile_pistol::collide_enemy(gm::Instance& enemy) {
    deal_damage(enemy);
    // The change comes last because *this must not be used after it.
    change_into_impact(*this, false);
}

void obj_projectile_pistol::collide_wall(gm::Instance&) { instance_destroy(); }

void obj_projectile_rpg::on_blocked_cell() { change_into_impact(*this, true); }

void obj_projectile_rpg::collide_enemy_a(gm::Instance& enemy) {
    deal_damage(enemy);
    // The rocket is stopped before the change, while *this may still be used, so that the impact
    // stays where the hit was.
    set_speed(0);
    change_into_impact(*this, true);
}

void obj_projectile_rpg::collide_enemy_b(gm::Instance& enemy) {
    deal_damage(enemy);
    set_speed(0);
    // On the friendly character the impact object's events are not run, unlike on an enemy or a
    // wall.
    change_into_impact(*this, false);
}

void obj_projectile_rpg::collide_wall(gm::Instance&) {
    set_speed(0);
    change_into_impact(*this, true);
}

void define_shots() {
    using pistol = obj_projectile_pistol;
    using rpg = obj_projectile_rpg;
    gm::define_object<pistol>({.index = obj_index::obj_projectile_pistol, .name = "obj_projectile_pistol",
                               .parent = obj_index::obj_weapon_flight, .sprite = spr::spr_pistol_shot,
                               .collisions = {gm::on_collision(hit_kind::enemy_kind_a, &pistol::collide_enemy),
                                              gm::on_collision(hit_kind::enemy_kind_b, &pistol::collide_enemy),
                                              gm::on_collision(hit_kind::wall_kind, &pistol::collide_wall)}});
    gm::define_object<rpg>({.index = obj_index::obj_projectile_rpg, .name = "obj_projectile_rpg",
                            .parent = obj_index::obj_weapon_flight, .sprite = spr::spr_rocket,
                            .collisions = {gm::on_collision(hit_kind::enemy_kind_a, &rpg::collide_enemy_a),
                                           gm::on_collision(hit_kind::enemy_kind_b, &rpg::collide_enemy_b),
                                           gm::on_collision(hit_kind::wall_kind, &rpg::collide_wall)}});
}
