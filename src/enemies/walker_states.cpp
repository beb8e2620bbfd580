/*
 * Moves the walkers through idling, thinking, compass walks, chase and attack, keeping their data
 * in the walker_stats part of the instance. Idle leads to thinking on a random roll, thinking to a
 * walk or back to idle, and a walk to another walk or idle; for enemies, a player in sight range
 * turns these to chase, which alternates with attack by distance. The step counters, the heading
 * and the line-of-sight results live in myglobal, so walkers share them and affect one another's
 * timing and turning.
 */
#include "enemies/walker_states.h"

#include "enemies/state_script_index.h"
#include "enemies/walkers.h"
#include "player/obj_player.h"
#include "runtime/maths.h"
#include "runtime/mp_grid.h"
#include "runtime/path.h"
#include "runtime/random.h"
#include "runtime/scripts.h"
#include "runtime/world.h"
#include "startup/display_text.h"
#include "startup/global_store.h"
#include "startup/myglobal_store.h"
#include "startup/object_indices.h"

namespace {

namespace si = script_index;

// The scripts of one family: the enemies notice the player, the friendly character never does.
struct walker_family {
    bool notices_player;
    int idle, aimless, left, right, up, down;
};
constexpr walker_family enemy_family{true, si::scr_enemy_idle, si::scr_walking_aimlessly, si::scr_walking_left,
                                     si::scr_walking_right, si::scr_walking_up, si::scr_walking_down};
constexpr walker_family friendly_family{false, si::scr_good_guy_idle, si::scr_walking_good_guy_aimlessly,
                                        si::scr_good_guy_walking_left, si::scr_good_guy_walking_right,
                                        si::scr_good_guy_walking_up, si::scr_good_guy_walking_down};

// One compass walk. The right walk sets the older global heading, which nothing reads, so the
// shared heading is left where the walkers have turned it.
struct compass_walk {
    const char* label;
    // Headings run counter-clockwise from right and y grows downward, so walking up pairs heading
    // 90 with v -1.
    int heading;
    int h, v;   // unit step on each axis
    bool sets_shared_heading;
};
constexpr compass_walk walk_left{"walking left", 180, -1, 0, true};
constexpr compass_walk walk_right{"walking right", 0, 1, 0, false};
constexpr compass_walk walk_up{"walking up", 90, 0, -1, true};
constexpr compass_walk walk_down{"walking down", 270, 0, 1, true};

// The reference cast throws for anything but a walker; the wrapper in define_walker_states tests
// the type first, so the states can use it directly.
walker_stats& stats_of(gm::Instance& self) { return dynamic_cast<walker_stats&>(self); }

obj_player* the_player() { return gm::first_of<obj_player>(obj_index::obj_player); }

gm::real distance_to(const gm::Instance& self, const obj_player& p) { return gm::point_distance(self.x, self.y, p.x, p.y); }

// The aimless walk and the walks read the player without asking whether there is one; with
// none the player is simply out of sight.
bool player_in_sight(const gm::Instance& self, const walker_stats& w) {
    const obj_player* p = the_player();
    return p && distance_to(self, *p) <= w.sight_range;
}

int walk_choice(const walker_family& f) {
    // Five equal chances, so the result is idle about one time in five, and a walk may pick its
    // own direction again.
    return gm::choose({gm::real(f.left), gm::real(f.right), gm::real(f.up), gm::real(f.down), gm::real(f.idle)}).to_int();
}

void idle(gm::Instance& self, const walker_family& f) {
    walker_stats& w = stats_of(self);
    w.state_text = "idle";
    w.chance_of_walking = gm::random(10000);
    const obj_player* p = the_player();
    // Without a player the walker stays idle, since the roll below is skipped too.
    if (!p) return;
    if (f.notices_player && distance_to(self, *p) <= w.sight_range) w.state = si::scr_enemy_chase;
    // About 9 percent of steps pass. A passing roll replaces a chase chosen just above, and the
    // two counters are reset for the round of thinking that follows.
    if (9000 < w.chance_of_walking && w.chance_of_walking < 9900) {
        myglobal.biggerloopwalking = 0;
        myglobal.increasebiggerwalk = 1;
        w.state = f.aimless;
    }
}

void chase(gm::Instance& self) {
    walker_stats& w = stats_of(self);
    const obj_player* player = the_player();
    if (!player) return;   // reached only from idle, which has seen one
    const obj_player& p = *player;
    w.state_text = "chase";
    gm::real d = distance_to(self, p);
    const gm::real dir = gm::point_direction(self.x, self.y, p.x, p.y);
    // Shifts both ranges out by 20: with a sight range of 100 the chase holds up to 120, while
    // idle starts it at 100, so a player at the edge does not make the state flicker.
    d -= 20;
    if (d <= w.sight_range && d > w.attack_range) {
        // The path is made once and kept in mypath for later steps; adding one at each step would
        // pile them up.
        if (!gm::path_exists(w.mypath)) w.mypath = gm::path_add();
        gm::mp_grid_path(myglobal.playinglevel_grid, w.mypath, self.x, self.y, p.x, p.y, false);
        self.path_start(w.mypath, w.spd, 0, true);
        self.mp_potential_step(p.x, p.y, 2, true);
        // Turned after the step, so the sprite points at the player from the new place; the
        // attack's facing test reads this angle.
        self.image_angle = gm::point_direction(self.x, self.y, p.x, p.y);
    } else if (d <= w.attack_range) {
        w.state = si::scr_enemy_attack;
    } else {
        // Out of sight: a blocker just ahead, toward the player or along the way it moves,
        // keeps the chase on.
        const auto blocker_near = [&self](gm::real towards) {
            // The circle sits 6 ahead with radius 10, so it reaches 16 ahead and 4 behind.
            return self.collision_circle(self.x + gm::lengthdir_x(6, towards), self.y + gm::lengthdir_y(6, towards), 10,
                                         obj_index::obj_impassable, true, true) != gm::noone;
        };
        if (blocker_near(dir)) return;
        if (blocker_near(self.direction())) return;
        w.state = si::scr_enemy_idle;
    }
}

// Faces the player when its sprite, last turned by the chase, points within 4 degrees of them.
bool faces(const gm::Instance& self, gm::real dir) { return gm::abs(gm::angle_difference(dir, self.image_angle)) <= 4; }

void attack(gm::Instance& self) {
    walker_stats& w = stats_of(self);
    obj_player* player = the_player();
    if (!player) return;
    obj_player& p = *player;
    const gm::real dir = gm::point_direction(self.x, self.y, p.x, p.y);
    myglobal.collision_line_value = self.collision_line(self.x, self.y, p.x, p.y, obj_index::obj_impassable, true, false);
    // Kept in myglobal; the hit below tests distance and the timer, not this value.
    myglobal.canseeplayer = faces(self, dir) && myglobal.collision_line_value == gm::noone ? 1 : 0;
    w.state_text = "attack";
    const gm::real d = distance_to(self, p) - 20;
    if (d <= w.attack_range) {
        // An alarm at -1 is not running. Setting it to 30 after a hit holds the next one back
        // until it has run out, instead of taking health every step.
        if (self.alarm[0] == -1) {
            if (myglobal.godmode == 0) p.hp -= 1;
            display_text(p.x, p.y, "Uggggh!", 0, 90);
            self.alarm[0] = 30;
        }
    } else {
        // Chase subtracts the same 20, so the two states meet at one distance: an attack range of
        // 10 changes over at 30.
        w.state = si::scr_enemy_chase;
    }
}

void walking_aimlessly(gm::Instance& self, const walker_family& f) {
    walker_stats& w = stats_of(self);
    w.state_text = "thinking";
    if (f.notices_player && player_in_sight(self, w)) w.state = si::scr_enemy_chase;
    w.shall_I_change = gm::random(10000);
    // Needs both a roll in the 9 percent band and 50 counted steps. The first pass after idling
    // raises biggerloopwalking from 0 to 1 and thinking goes on; the second, at least 50 counted
    // steps later, raises it to 2, which sets it back to 1 and picks a walk. With several walkers
    // thinking, each adds to the same count.
    if (9000 < w.shall_I_change && w.shall_I_change < 9900 && myglobal.howmanystepshaveitaken >= 50) {
        myglobal.howmanystepshaveitaken = 0;
        if (myglobal.increasebiggerwalk == 1) myglobal.biggerloopwalking += 1;
        if (myglobal.biggerloopwalking > 1) {
            myglobal.biggerloopwalking = 1;
            myglobal.increasebiggerwalk = 0;
            w.state = walk_choice(f);
        }
    } else {
        myglobal.howmanystepshaveitaken += 1;
    }
}

void walking(gm::Instance& self, const walker_family& f, const compass_walk& walk) {
    walker_stats& w = stats_of(self);
    w.state_text = walk.label;
    w.spd = 2;
    // A chase chosen here starts with the next step; the walk below still completes, and the roll
    // at its end can replace the chase.
    if (f.notices_player && player_in_sight(self, w)) w.state = si::scr_enemy_chase;
    w.hspd = w.spd * walk.h;
    w.vspd = w.spd * walk.v;
    move(self, w, w.hspd, w.vspd);
    // Turns the short way by at most 10 degrees a step: from 0 toward 270 the difference is -90,
    // so nine steps reach -90, the same direction as 270, and the difference is then 0.
    const gm::real diff = gm::angle_difference(walk.heading, myglobal.olddirection);
    myglobal.olddirection += gm::min(gm::abs(diff), 10) * gm::sign(diff);
    self.image_angle = myglobal.olddirection;
    w.quickchange = gm::random(100000);
    // About 1 percent of steps end the walk.
    if (w.quickchange > 99000) {
        if (walk.sets_shared_heading) myglobal.olddirection = walk.heading;
        else global.olddirection = walk.heading;
        w.state = walk_choice(f);
    }
}

void increase_animframe(gm::Instance& self) {
    walker_stats& w = stats_of(self);
    self.image_index += 1;
    // Frame max_frames is still shown: with 3 the index runs 0, 1, 2, 3 and then 0.
    if (self.image_index > w.max_frames) self.image_index = 0;
}

struct state_entry {
    int index;
    const char* name;
    // The pointer takes the instance alone, so captureless lambdas in the table supply the family
    // and the walk.
    void (*run)(gm::Instance&);
};

// The friendly character's chase and attack are the enemy's own steps under their own names.
constexpr state_entry walker_scripts[] = {
    {si::scr_enemy_idle, "scr_enemy_idle", [](gm::Instance& s) { idle(s, enemy_family); }},
    {si::scr_enemy_chase, "scr_enemy_chase", chase},
    {si::scr_enemy_attack, "scr_enemy_attack", attack},
    {si::scr_walking_aimlessly, "scr_walking_aimlessly", [](gm::Instance& s) { walking_aimlessly(s, enemy_family); }},
    {si::scr_walking_left, "scr_walking_left", [](gm::Instance& s) { walking(s, enemy_family, walk_left); }},
    {si::scr_walking_right, "scr_walking_right", [](gm::Instance& s) { walking(s, enemy_family, walk_right); }},
    {si::scr_walking_up, "scr_walking_up", [](gm::Instance& s) { walking(s, enemy_family, walk_up); }},
    {si::scr_walking_down, "scr_walking_down", [](gm::Instance& s) { walking(s, enemy_family, walk_down); }},
    {si::scr_increase_animframe, "scr_increase_animframe", increase_animframe},
    {si::scr_good_guy_idle, "scr_good_guy_idle", [](gm::Instance& s) { idle(s, friendly_family); }},
    {si::scr_walking_good_guy_aimlessly, "scr_walking_good_guy_aimlessly",
     [](gm::Instance& s) { walking_aimlessly(s, friendly_family); }},
    {si::scr_good_guy_walking_left, "scr_good_guy_walking_left", [](gm::Instance& s) { walking(s, friendly_family, walk_left); }},
    {si::scr_good_guy_walking_right, "scr_good_guy_walking_right",
     [](gm::Instance& s) { walking(s, friendly_family, walk_right); }},
    {si::scr_good_guy_walking_up, "scr_good_guy_walking_up", [](gm::Instance& s) { walking(s, friendly_family, walk_up); }},
    {si::scr_good_guy_walking_down, "scr_good_guy_walking_down", [](gm::Instance& s) { walking(s, friendly_family, walk_down); }},
    {si::scr_good_guy_attack, "scr_good_guy_attack", attack},
    {si::scr_good_guy_chase, "scr_good_guy_chase", chase},
    {si::scr_increase_animframe1, "scr_increase_animframe1", increase_animframe},
};

}  // namespace

void define_walker_states() {
    for (const state_entry& e : walker_scripts)
        gm::script_define(e.index, e.name, [run = e.run](gm::Instance& self, const std::vector<gm::Value>&) {
            // A state runs only in a walker; any other caller is left alone.
            if (dynamic_cast<walker_stats*>(&self)) run(self);
            return gm::Value(0);
        });
}
