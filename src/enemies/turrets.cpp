/*
 * Builds the turret's body, gun and bullet and carries out firing and death. A body copies its
 * settings from the first settings carrier as it is created, passing some on to the gun it makes,
 * so the carrier has to be filled beforehand. After that the body runs its state script, which
 * writes the firing switches, while the gun counts down, shoots and shows its angle. The body's
 * health decides the turret's end: the body pays out, marks and removes the gun, and then becomes
 * the explosion.
 */
#include "enemies/turrets.h"

#include "assets/sprite_index.h"
#include "enemies/kill_reward.h"
#include "enemies/state_script_index.h"
#include "enemies/turret_states.h"
#include "player/obj_player.h"
#include "runtime/maths.h"
#include "runtime/number_text.h"
#include "runtime/objects.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/draw_text.h"
#include "runtime/random.h"
#include "runtime/scripts.h"
#include "runtime/strings.h"
#include "runtime/world.h"
#include "startup/display_text.h"
#include "startup/instance_registry.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"
#include "weapons/impacts.h"

namespace {

// Colours hold red in the low byte, so 255 is pure red.
constexpr int red = 255, black = 0;

// The registry's answer is compared as text: the mark is the word False, not a boolean.
bool registry_says_used(const gm::Instance& self) { return registry_create(self) == gm::Value("False"); }

// Each # in the text becomes a line break before drawing.
void debug_text(gm::real x, gm::real y, const std::string& text) { gm::draw_text(x, y, gm::string_hash_to_newline(text)); }

}  // namespace

void obj_turretData::create() {
    passed_my_position_disp = "Error Not Set!";
    passed_my_angle = 0;
    passed_my_min_angle = 0;
    passed_my_max_angle = 0;
    passed_turn_speed = 0;
    passed_sight_range = 0;
    passed_attack_range = 0;
}

void obj_turretBase::create() {
    my_id = get_my_id(*this);
    state_text = "idle";
    state = script_index::scr_enemy_fixed_idle;
    const obj_turretData* data = gm::first_of<obj_turretData>(obj_index::obj_turretData);
    // Without a carrier the ranges read as 0.
    sight_range = data ? data->passed_sight_range : gm::real(0);
    attack_range = data ? data->passed_attack_range : gm::real(0);
    spd = 3;
    min_speed = 0;
    max_speed = 3;
    myhealth = 10;
    depth = -9;
    my_turretGun = gm::instance_create_depth(x, y, -10, obj_index::obj_turretGun);
    // The gun's own create has already run and set defaults, which the carrier's values replace; a
    // gun that removed itself there may no longer be found.
    if (obj_turretGun* gun = gm::find<obj_turretGun>(my_turretGun); gun && data) {
        gun->my_position_disp = data->passed_my_position_disp;
        gun->my_angle = data->passed_my_angle;
        gun->my_min_angle = data->passed_my_min_angle;
        gun->my_max_angle = data->passed_my_max_angle;
        gun->increase_speed = data->passed_turn_speed;
    }
    if (registry_says_used(*this)) instance_destroy();
}

void obj_turretBase::step() {
    gm::script_execute(state, *this);
    // The destroyed test keeps a body that went during its state script from paying out.
    if (is_destroyed() || !(myhealth <= 0)) return;
    pay_kill(*this);
    if (obj_turretGun* gun = gm::find<obj_turretGun>(my_turretGun)) {
        // Body and gun each check a registry mark of their own on creation, so the gun is marked
        // here too, before it is destroyed.
        gm::world().run_as(*gun, this, [gun] {
            change_true_to_false(*gun);
            gun->instance_destroy();
        });
    }
    // Comes last because the instance stops being a turret body here.
    become_death_explosion(*this);
}

void obj_turretBase::draw_end() {
    x_offset = -20;
    if (myglobal.debugvisual != 1) return;
    gm::draw_circle_colour(x, y, sight_range, red, red, true);
    gm::draw_circle_colour(x, y, attack_range, red, red, true);
    debug_text(x + x_offset, y + 20, state_text);
    const obj_turretGun* gun = gm::find<obj_turretGun>(my_turretGun);
    debug_text(x + x_offset, y + 40, gun ? gun->my_position_disp : std::string());
    gm::draw_set_alpha(1);
    gm::draw_set_colour(black);
    debug_text(x, y, state_text + " " + "My Health " + gm::string(myhealth));
}

void obj_turretGun::create() {
    my_id = get_my_id(*this);
    my_position_disp = "Error Not Set!";
    my_angle = 45;
    my_min_angle = 0;
    my_max_angle = 90;
    increase_speed = 0;
    myhealth = 10;
    able_to_fire = 0;
    in_zone = 0;
    // -1 is neither above 0 nor equal to 0, so the countdown rests until the body starts one.
    step_countdown = -1;
    fire_rate_set = -1;
    clock_or_counter = 1;
    if (registry_says_used(*this)) instance_destroy();
}

void obj_turretGun::step() {
    if (step_countdown > 0) step_countdown -= 1;
    if (step_countdown == 0) able_to_fire = 1;
    // With a delay of 10 and the player still in the zone, the shot comes on the gun's tenth step
    // after the body set it. Clearing able_to_fire lets the body's next attacking step start a new
    // delay.
    if (able_to_fire == 1 && in_zone == 1 && step_countdown == 0) {
        able_to_fire = 0;
        projectile = gm::instance_create_depth(x, y, -10, obj_index::obj_projectile);
        if (gm::Instance* bullet = gm::find<gm::Instance>(projectile)) {
            const gm::real bullet_speed = gm::random_range(2, 5);
            bullet->set_speed(bullet_speed);
            // Aimed at the player's present position and not along my_angle, so the bullet may
            // leave at an angle the gun is not showing.
            if (const obj_player* p = gm::first_of<obj_player>(obj_index::obj_player))
                bullet->set_direction(gm::point_direction(x, y, p->x, p->y));
        }
    }
    // Running out of health does not remove the gun here; it goes with its body.
    if (myhealth <= 0) myhealth = 0;
    image_angle = my_angle;
    // A gun whose body went without dying (not killed, so its place stays unmarked) goes too.
    if (gm::instance_position(x, y, obj_index::obj_turretBase) == gm::noone) instance_destroy();
}

void obj_turretGun::draw_end() {
    x_offset = -20;
    if (myglobal.debugvisual != 1) return;
    debug_text(x + x_offset, y + 50, gm::string(step_countdown));
    debug_text(x + x_offset, y + 60, gm::string(fire_rate_set));
    if (able_to_fire == 1) debug_text(x + x_offset, y + 70, "Able to fire");
    else if (able_to_fire == 0) debug_text(x + x_offset, y + 70, "Not able to fire");
    if (in_zone == 1) debug_text(x + x_offset, y + 80, "In Zone");
    else if (in_zone == 0) debug_text(x + x_offset, y + 80, "Out of Zone");
}

void obj_projectile::outside_room() { instance_destroy(); }

void obj_projectile::collide_player(gm::Instance& other) {
    obj_player* p = dynamic_cast<obj_player*>(&other);
    if (!p) return;
    // God mode spares the health alone; the cry and the end of the bullet follow either way.
    if (myglobal.godmode == 0) p->hp -= 1;
    display_text(p->x, p->y, "Uggggh!", 0, 90);
    instance_destroy();
}

void define_turrets() {
    define_turret_states();
    gm::define_object<obj_turret_parent>({.index = obj_index::obj_turret_parent, .name = "obj_turret_parent", .parent = obj_index::obj_enemy_parent});
    gm::define_object<obj_fixed_enemy_parent>(
        {.index = obj_index::obj_fixed_enemy_parent, .name = "obj_fixed_enemy_parent", .parent = obj_index::obj_turret_parent});
    gm::define_object<obj_turretData>({.index = obj_index::obj_turretData, .name = "obj_turretData", .visible = false});
    gm::define_object<obj_turretBase>(
        {.index = obj_index::obj_turretBase, .name = "obj_turretBase", .parent = obj_index::obj_fixed_enemy_parent, .sprite = spr::spr_turret_base});
    // The gun hangs directly under obj_turret_parent, so a search for obj_fixed_enemy_parent finds
    // the body but not the gun.
    gm::define_object<obj_turretGun>(
        {.index = obj_index::obj_turretGun, .name = "obj_turretGun", .parent = obj_index::obj_turret_parent, .sprite = spr::spr_turret_gun});
    gm::define_object<obj_projectile>({.index = obj_index::obj_projectile, .name = "obj_projectile", .sprite = spr::spr_turret_bullet,
                                       .collisions = {gm::on_collision(obj_index::obj_player, &obj_projectile::collide_player)}});
}
