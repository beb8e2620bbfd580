/*
 * Gives the ends of a weapon's flight their behaviour. The small explosion deals the selected
 * weapon's damage to an enemy it touches and goes; otherwise it lasts until its animation ends, as
 * the big one does. Both take their pace in create, which a change without events does not run, so
 * become_death_explosion sets the pace itself.
 */
#include "weapons/impacts.h"

#include "assets/sprite_index.h"
#include "runtime/objects.h"
#include "weapons/hit_rule.h"
#include "weapons/weapon_objects.h"

namespace {

constexpr gm::real explosion_pace = 0.5;   // one frame every two steps

}  // namespace

void obj_noexplosion::create() { instance_destroy(); }

void obj_explosion::create() { image_speed = explosion_pace; }

void obj_explosion::animation_end() { instance_destroy(); }

void obj_explosion::collide_enemy(gm::Instance& enemy) {
    deal_damage(enemy);
    // Going at once keeps an explosion that lasts several steps from hurting the enemy again on
    // each of them.
    instance_destroy();
}

void obj_big_explosion::create() {
    image_speed = explosion_pace;
    // A changed instance keeps its motion, and a rocket in a blocked cell changes without being
    // stopped first, so the explosion stops itself here.
    set_speed(0);
    set_direction(0);
}

void obj_big_explosion::animation_end() { instance_destroy(); }

gm::Instance* become_death_explosion(gm::Instance& dying) {
    gm::Instance* explosion = dying.instance_change(obj_index::obj_explosion, false);
    // The frame number is still that of the dying object's sprite, which may lie anywhere in the
    // new one.
    explosion->image_index = 0;
    explosion->image_speed = explosion_pace;
    return explosion;
}

void define_impacts() {
    gm::define_object<obj_noexplosion>({.index = obj_index::obj_noexplosion, .name = "obj_noexplosion",
                                        .parent = obj_index::obj_weapon_flight});
    gm::define_object<obj_explosion>(
        {.index = obj_index::obj_explosion, .name = "obj_explosion", .parent = obj_index::obj_weapon_flight,
         .sprite = spr::spr_explosion_small,
         .collisions = {gm::on_collision(hit_kind::enemy_kind_a, &obj_explosion::collide_enemy)}});
    gm::define_object<obj_big_explosion>({.index = obj_index::obj_big_explosion, .name = "obj_big_explosion",
                                          .parent = obj_index::obj_weapon_flight, .sprite = spr::spr_explosion_big});
}
