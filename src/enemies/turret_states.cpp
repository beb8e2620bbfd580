/*
 * Runs the turret body as a four-state machine in which each state function looks for the player
 * and may write the state for the next step. Idle and scanning lead to locking on once the player
 * is in sight range; locking on turns the gun until the player is in attack range, and attacking
 * turns it and lets it fire. The body does not shoot by itself: it sets in_zone, able_to_fire and
 * step_countdown on its gun, and the gun's own step acts on them.
 */
#include "enemies/turret_states.h"

#include "enemies/state_script_index.h"
#include "enemies/turrets.h"
#include "player/obj_player.h"
#include "runtime/input.h"
#include "runtime/maths.h"
#include "runtime/random.h"
#include "runtime/scripts.h"
#include "runtime/world.h"
#include "startup/object_indices.h"

namespace {

namespace si = script_index;

// Where the player stands as the body sees it; with no player the turret sees nobody.
struct sighting {
    bool present = false;
    gm::real distance = 0, direction = 0;
};

sighting look(const obj_turretBase& self) {
    const obj_player* p = gm::first_of<obj_player>(obj_index::obj_player);
    if (!p) return {};
    return {true, gm::point_distance(self.x, self.y, p->x, p->y), gm::point_direction(self.x, self.y, p->x, p->y)};
}

// The range itself counts as inside, and an absent player is outside any range, so callers need no
// separate test.
bool within(const sighting& s, gm::real range) { return s.present && s.distance <= range; }

obj_turretGun* gun_of(const obj_turretBase& self) { return gm::find<obj_turretGun>(self.my_turretGun); }

// The player's direction expressed next to the gun angle g, clipped to one span either way.
gm::real arc_angle(const obj_turretGun& gun, gm::real g, gm::real dir) {
    // Keeps the result comparable with the arc's limits across 0: for an arc of -30 to 30, g 10
    // and dir 350, the difference is -20 and the result -10, inside the arc, where 350 itself
    // would fall outside.
    const gm::real span = gun.my_max_angle - gun.my_min_angle;
    return g + gm::median(span, -span, gm::angle_difference(dir, g));
}

bool inside_arc(const obj_turretGun& gun, gm::real angle) { return gun.my_min_angle < angle && angle < gun.my_max_angle; }

void am_firing(obj_turretBase& self) {
    self.fire_rate = gm::choose({gm::real(10), gm::real(20), gm::real(30), gm::real(40)});
    self.actual_turret = self.my_turretGun;
    obj_turretGun* gun = gun_of(self);
    if (!gun) return;
    gun->in_zone = 1;
    // A delay starts only while able_to_fire is 0, as at creation or after a shot; without this
    // test the countdown would restart at every attacking step and never reach 0.
    if (gun->able_to_fire == 0) {
        gun->step_countdown = self.fire_rate;
        gun->fire_rate_set = self.fire_rate;
        gun->able_to_fire = 1;
    }
}

void am_not_firing(obj_turretBase& self) {
    self.actual_turret = self.my_turretGun;
    // The countdown is left running, so a gun that has waited it out fires as soon as it is back
    // in the zone.
    if (obj_turretGun* gun = gun_of(self)) gun->in_zone = 0;
}

void turn_gun_to_player(obj_turretBase& self) { scr_gradually_turn(self.my_turretGun, obj_index::obj_player, 10, 1); }

void fixed_idle(obj_turretBase& self) {
    self.state_text = "idle";
    am_not_firing(self);
    gm::randomize();
    self.chance_of_moving = gm::random(10000);
    if (within(look(self), self.sight_range)) self.state = si::scr_enemy_locking_on;
    // About 9 percent of idle steps pass this roll. It comes after the sight test and so replaces
    // a lock-on chosen just above.
    if (9000 < self.chance_of_moving && self.chance_of_moving < 9900) self.state = si::scr_scanning_aimlessly;
}

// One step of the sweep; a step at each end turns it round.
void sweep(obj_turretGun& gun) {
    // The test comes before the move, so the angle can pass the end by part of a step: with a
    // limit of 90 and a speed of 4, 88 goes to 92 and the next step turns round.
    if (gun.clock_or_counter == 1) {
        if (gun.my_angle < gun.my_max_angle) gun.my_angle += gun.increase_speed;
        else gun.clock_or_counter = 0;
    } else if (gun.clock_or_counter == 0) {
        if (gun.my_angle <= gun.my_min_angle) gun.clock_or_counter = 1;
        else gun.my_angle -= gun.increase_speed;
    }
}

void scanning_aimlessly(obj_turretBase& self) {
    self.state_text = "Scanning";
    am_not_firing(self);
    gm::randomize();
    obj_turretGun* gun = gun_of(self);
    if (gun) sweep(*gun);
    if (within(look(self), self.sight_range)) self.state = si::scr_enemy_locking_on;
    self.shall_I_change = gm::random(10000);
    // About 2 percent of scanning steps reverse the sweep and choose again, which also replaces a
    // lock-on set above.
    if (9700 < self.shall_I_change && self.shall_I_change < 9900) {
        if (gun) gun->clock_or_counter = gun->clock_or_counter == 1 ? 0 : 1;
        self.state = gm::choose({gm::real(si::scr_enemy_fixed_idle), gm::real(si::scr_scanning_aimlessly)}).to_int();
    }
}

void locking_on(obj_turretBase& self) {
    const sighting s = look(self);
    obj_turretGun* gun = gun_of(self);
    if (within(s, self.sight_range) && !within(s, self.attack_range)) {
        if (gun) self.new_angle = arc_angle(*gun, gun->my_angle, s.direction);
        if (gun && inside_arc(*gun, self.new_angle)) {
            am_not_firing(self);
            self.state_text = "locking on";
            turn_gun_to_player(self);
        } else {
            am_not_firing(self);
            self.state = si::scr_scanning_aimlessly;
        }
    } else if (within(s, self.attack_range)) {
        self.state = si::scr_enemy_fixed_attack;
    } else {
        am_not_firing(self);
        self.state = si::scr_enemy_fixed_idle;
    }
}

void fixed_attack(obj_turretBase& self) {
    const sighting s = look(self);
    obj_turretGun* gun = gun_of(self);
    if (within(s, self.attack_range)) {
        if (gun) self.new_angle = arc_angle(*gun, gun->image_angle, s.direction);
        if (gun && inside_arc(*gun, self.new_angle)) {
            self.state_text = "Shooting";
            turn_gun_to_player(self);
            am_firing(self);
        } else {
            self.state = si::scr_scanning_aimlessly;
        }
    } else {
        self.state = si::scr_enemy_locking_on;
    }
}

struct state_entry {
    int index;
    const char* name;
    void (*run)(obj_turretBase&);
};

constexpr state_entry turret_scripts[] = {
    {si::scr_enemy_fixed_idle, "scr_enemy_fixed_idle", fixed_idle},
    {si::scr_scanning_aimlessly, "scr_scanning_aimlessly", scanning_aimlessly},
    {si::scr_enemy_locking_on, "scr_enemy_locking_on", locking_on},
    {si::scr_enemy_fixed_attack, "scr_enemy_fixed_attack", fixed_attack},
};

}  // namespace

gm::real scr_gradually_turn(int gun, int target, gm::real rate, gm::real accuracy) {
    const gm::real turn_rate = rate / 100000;
    gm::real tolerance_factor = gm::clamp(accuracy, 0.05, 0.95);
    obj_turretGun* g = gm::first_of<obj_turretGun>(gun);
    if (!g) return -1;
    const gm::Instance* t = gm::first_of(target);
    if (!t) return -1;
    // Turns accuracy into slack: 0 is clamped to 0.05 and becomes 0.95 here, or 28.5 degrees of
    // tolerance below.
    tolerance_factor = gm::abs(tolerance_factor - 1);
    const gm::real dir = gm::point_direction(g->x, g->y, t->x, t->y);
    const gm::real current = g->my_angle;
    // How far the gun lies counter-clockwise of the target's direction, within -180..180.
    gm::real d = current - dir;
    // Takes the short way across 0: with current 10 and dir 350, d starts at -340 and becomes (360
    // - 350) + 10 = 20, so the gun turns down through 0 instead of nearly all the way round.
    if (gm::abs(d) > 180) {
        if (current <= dir) d = (360 - dir) + current;
        else d = -((360 - current) + dir);
    }
    const gm::real tolerance = 30 * tolerance_factor;
    // Scaling by elapsed microseconds keeps the speed independent of the frame rate. At rate 10 a
    // step of 16667 microseconds turns 1.67 degrees, less than the 3 degrees between the limits at
    // accuracy 1, so the gun does not swing back and forth.
    if (d > tolerance) g->my_angle -= turn_rate * gm::delta_time();
    else if (d < -tolerance) g->my_angle += turn_rate * gm::delta_time();
    return 0;
}

void define_turret_states() {
    for (const state_entry& e : turret_scripts)
        gm::script_define(e.index, e.name, [run = e.run](gm::Instance& self, const std::vector<gm::Value>&) {
            if (auto* body = dynamic_cast<obj_turretBase*>(&self)) run(*body);
            return gm::Value(0);
        });
}
