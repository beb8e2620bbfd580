#pragma once
// Particles: systems hold emitters and live particles; types say how a particle looks and
// moves over its life. The world steps every system once per step (after End Step) and
// draws each at its depth among the instances. Each of the three kinds has numbered
// handles with a live count, so callers can check that nothing leaks.
//
// Whoever creates a system, type or emitter destroys it; destroying a system takes its
// emitters and particles with it. Particles of a destroyed type vanish at the next step.
// Particles draw from a generator of their own, so the game's random draws do not depend on
// what is on screen.

#include <vector>

#include "runtime/real.h"

namespace gm {

// Built-in particle shapes.
inline constexpr int pt_shape_pixel = 0;
inline constexpr int pt_shape_disk = 1;
inline constexpr int pt_shape_square = 2;
inline constexpr int pt_shape_line = 3;
inline constexpr int pt_shape_star = 4;
inline constexpr int pt_shape_circle = 5;
inline constexpr int pt_shape_ring = 6;
inline constexpr int pt_shape_sphere = 7;
inline constexpr int pt_shape_flare = 8;
inline constexpr int pt_shape_spark = 9;
inline constexpr int pt_shape_explosion = 10;
inline constexpr int pt_shape_cloud = 11;
inline constexpr int pt_shape_smoke = 12;
inline constexpr int pt_shape_snow = 13;
inline constexpr int pt_shape_count = 14;

// Emitter region shapes and how particles spread over them.
inline constexpr int ps_shape_rectangle = 0;
inline constexpr int ps_shape_ellipse = 1;
inline constexpr int ps_shape_diamond = 2;
inline constexpr int ps_shape_line = 3;
inline constexpr int ps_distr_linear = 0;
inline constexpr int ps_distr_gaussian = 1;
inline constexpr int ps_distr_invgaussian = 2;

// ---- Systems.
int part_system_create();
void part_system_destroy(int ps);   // an unknown system is a console line
bool part_system_exists(int ps);
void part_system_depth(int ps, real depth);
real part_system_get_depth(int ps);
int part_particles_count(int ps);   // live particles of the system; 0 for none

// ---- Types. Ranges pick a value per particle; "incr" is added every step; "wiggle" swings
// the value back and forth around it.
int part_type_create();
void part_type_destroy(int type);
bool part_type_exists(int type);
void part_type_shape(int type, int shape);
void part_type_size(int type, real size_min, real size_max, real size_incr, real size_wiggle);
void part_type_scale(int type, real xscale, real yscale);
// relative: the angle follows the particle's direction of motion.
void part_type_orientation(int type, real ang_min, real ang_max, real ang_incr, real ang_wiggle,
                           bool relative);
// Colours (blue-green-red) and alphas at the start, middle and end of a particle's life.
void part_type_color3(int type, int colour1, int colour2, int colour3);
void part_type_alpha3(int type, real alpha1, real alpha2, real alpha3);
void part_type_blend(int type, bool additive);
void part_type_life(int type, real life_min, real life_max);   // whole steps
void part_type_speed(int type, real speed_min, real speed_max, real speed_incr, real speed_wiggle);
void part_type_direction(int type, real dir_min, real dir_max, real dir_incr, real dir_wiggle);
void part_type_gravity(int type, real amount, real direction);

// ---- Emitters, each inside one system.
int part_emitter_create(int ps);
void part_emitter_destroy(int ps, int emitter);
bool part_emitter_exists(int ps, int emitter);
void part_emitter_region(int ps, int emitter, real xmin, real xmax, real ymin, real ymax, int shape,
                         int distribution);
// number particles of type every step (a negative number: one with a chance of 1 in -number).
void part_emitter_stream(int ps, int emitter, int type, real number);
// number particles of type at once.
void part_emitter_burst(int ps, int emitter, int type, real number);
// number particles of type at (x, y) at once.
void part_particles_create(int ps, real x, real y, int type, real number);

// ---- Counts for leak checks.
int part_system_count();
int part_type_count();
int part_particles_total();

// ---- The world's side.
// One step of every system: particles age (those at the end of their life go), move, turn
// and change, then streams emit.
void part_systems_step();
// Every live system, highest depth first (ties in creation order).
std::vector<int> part_systems_in_draw_order();
// Forgets every system, type and emitter (a fresh world).
void part_reset();
// A restart: every system (with its emitters and particles) and type the run made goes.
void part_destroy_run_owned();

// What drawing needs of one particle, as it stands now.
struct ParticleView {
    double x = 0, y = 0;
    double xscale = 1, yscale = 1;   // size times the type's scale
    double angle = 0;
    int colour = 0xFFFFFF;
    double alpha = 1;
    int shape = pt_shape_pixel;
    bool additive = false;
};
// The live particles of a system, oldest first.
void part_system_particles(int ps, std::vector<ParticleView>& out);

}  // namespace gm
