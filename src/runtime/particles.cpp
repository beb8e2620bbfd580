/*
 * Simulates particles: a system holds live particles and emitters, while particle types, kept
 * apart from systems, hold the rules they follow. Each part_systems_step ages and moves a system's
 * particles, then lets its streaming emitters add new ones; bursts and part_particles_create add
 * through the same emit. part_system_particles turns the live particles into values to draw
 * without changing them. One State holds both handle tables, the random generator and the creation
 * counter. Particles and streams name their type by number and look it up on use, so a type may be
 * destroyed while they still refer to it.
 */
#include "runtime/particles.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>

#include "runtime/console.h"
#include "runtime/handle_table.h"
#include "runtime/maths.h"

namespace gm {

namespace {

// A starting value is drawn between min and max, and incr is added to it each step. The wiggle is
// the height of a swing laid over the value where it is used, never stored back into it.
struct Range {
    double min = 0, max = 0, incr = 0, wiggle = 0;
};

// The min and max of the ranges and the life bounds are read once, when a particle is emitted. The
// other settings are read again at each step or view, so changing them alters particles already
// alive. The three colours and alphas apply at the start, middle and end of a life.
struct ParticleType {
    int shape = pt_shape_pixel;
    Range size{1, 1, 0, 0};
    double xscale = 1, yscale = 1;
    Range angle{};
    bool angle_relative = false;
    int colours[3] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    double alphas[3] = {1, 1, 1};
    bool additive = false;
    int life_min = 100, life_max = 100;
    Range speed{};
    Range direction{};
    double gravity = 0, gravity_direction = 270;
};

struct Particle {
    int type = -1;
    double x = 0, y = 0;
    double speed = 0, direction = 0, size = 0, angle = 0;
    int age = 0, life = 1;
    double wiggle_phase = 0;   // where in its swing the particle started, 0..1
};

// A new emitter covers a single point at 0, 0 and streams nothing: a stream_type below 0 means no
// stream.
struct Emitter {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    int shape = ps_shape_rectangle;
    int distribution = ps_distr_linear;
    int stream_type = -1;
    double stream_number = 0;
};

struct ParticleSystem {
    double depth = 0;
    int order = 0;   // creation order, for ties in depth
    HandleTable<Emitter> emitters{"particle emitter"};
    std::vector<Particle> particles;
};

// A wiggle swings once every this many steps.
constexpr double wiggle_period = 16;

struct State {
    HandleTable<ParticleSystem> systems{"particle system"};
    HandleTable<ParticleType> types{"particle type"};
    // The seed is fixed, so with the same standard library the same order of calls draws the same
    // values in every run. An extra draw anywhere shifts all later ones.
    std::mt19937_64 generator{0x5EED};
    int next_order = 0;
};

State& state() {
    static State s;
    return s;
}

double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(state().generator); }
// The bounds may come in either order: between(5, 2) runs from 5 down towards 2. Equal bounds give
// exactly that value, but still use up a draw.
double between(double a, double b) { return a + (b - a) * unit(); }

// A point of the region: uniform, or clustered on (gaussian) or away from (inverse) the centre.
double spread(int distribution) {
    if (distribution == ps_distr_gaussian) {
        double sum = 0;
        for (int i = 0; i < 4; ++i) sum += unit();
        return sum / 4;   // 0..1, peaked in the middle
    }
    if (distribution == ps_distr_invgaussian) {
        // Swaps the middle and the ends by moving each half of the peaked value: 0.45 becomes 0.05
        // and 0.55 becomes 0.95, so the common values near 0.5 land at the edges.
        double t = spread(ps_distr_gaussian);
        return t < 0.5 ? 0.5 - t : 1.5 - t;
    }
    return unit();
}

// Works in u and v from -1 to 1 around the centre, then scales by half the width and height.
// Swapped bounds only make a half extent negative, which mirrors the point and keeps it inside the
// region.
void region_point(const Emitter& e, double& x, double& y) {
    const double cx = (e.xmin + e.xmax) / 2, cy = (e.ymin + e.ymax) / 2;
    const double hw = (e.xmax - e.xmin) / 2, hh = (e.ymax - e.ymin) / 2;
    double u = spread(e.distribution) * 2 - 1, v = spread(e.distribution) * 2 - 1;
    switch (e.shape) {
    case ps_shape_ellipse:
        // A point in the corners outside the ellipse is drawn again until one fits. The redraws
        // are uniform whatever the distribution, so only a first draw that already fits keeps the
        // clustering.
        while (u * u + v * v > 1) {
            u = unit() * 2 - 1;
            v = unit() * 2 - 1;
        }
        break;
    case ps_shape_diamond:
        while (std::abs(u) + std::abs(v) > 1) {
            u = unit() * 2 - 1;
            v = unit() * 2 - 1;
        }
        break;
    case ps_shape_line:
        // With v equal to u the point stays on the diagonal from (xmin, ymin) to (xmax, ymax).
        v = u;
        break;
    default:
        break;
    }
    x = cx + u * hw;
    y = cy + v * hh;
}

void emit(ParticleSystem& sys, int type_id, double px, double py, int count) {
    const ParticleType* type = state().types.find(type_id);
    // A stream can outlive its type, so a missing type quietly emits nothing here. The burst and
    // create calls look the type up themselves, under their own names, before they get this far.
    if (!type) return;
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.type = type_id;
        p.x = px;
        p.y = py;
        // Life is a whole number of at least 1, which advance and the division in
        // part_system_particles rely on.
        p.life = std::max(1, static_cast<int>(std::lround(between(type->life_min, type->life_max))));
        p.speed = between(type->speed.min, type->speed.max);
        p.direction = between(type->direction.min, type->direction.max);
        p.size = between(type->size.min, type->size.max);
        p.angle = between(type->angle.min, type->angle.max);
        p.wiggle_phase = unit();
        sys.particles.push_back(p);
    }
}

// Picks a fresh point for each particle, which is why it calls emit with a count of 1 instead of
// passing the whole count on.
void emit_from(ParticleSystem& sys, const Emitter& e, int type_id, int count) {
    for (int i = 0; i < count; ++i) {
        double px, py;
        region_point(e, px, py);
        emit(sys, type_id, px, py, 1);
    }
}

// How many particles a stream or burst of number gives this time.
int how_many(double number) {
    // Zero or more is cut to a whole count, so 2.9 gives 2 and 0.5 gives none. A negative number
    // is a chance of one particle in that many: -4 gives one when a draw times 4 is below 1, a
    // quarter of the time.
    if (number >= 0) return static_cast<int>(number);
    return unit() * -number < 1 ? 1 : 0;
}

double wiggle(const Particle& p, double amount) {
    if (amount == 0) return 0;
    // The phase keeps particles emitted together from swinging in step. With phase 0 the swing
    // reaches the full amount at age 4, is back to zero at 8 and reaches the opposite extreme at
    // 12.
    return amount * std::sin(2 * std::numbers::pi * (p.age / wiggle_period + p.wiggle_phase));
}

// Ages and moves every particle; those past their life or of a destroyed type go.
void advance(ParticleSystem& sys) {
    std::erase_if(sys.particles, [](Particle& p) {
        const ParticleType* type = state().types.find(p.type);
        // The age goes up before the test, so a particle with life 5 is seen at ages 0 to 4 and
        // removed on its fifth step.
        if (!type || ++p.age >= p.life) return true;
        p.speed = std::max(0.0, p.speed + type->speed.incr);
        p.direction += type->direction.incr;
        p.size = std::max(0.0, p.size + type->size.incr);
        p.angle += type->angle.incr;
        // Gravity is added as a vector, so speed and direction must both be worked out again from
        // the sum. The change stays in the particle and builds up step after step.
        if (type->gravity != 0) {
            double vx = lengthdir_x(p.speed, p.direction).v + lengthdir_x(type->gravity, type->gravity_direction).v;
            double vy = lengthdir_y(p.speed, p.direction).v + lengthdir_y(type->gravity, type->gravity_direction).v;
            p.speed = std::hypot(vx, vy);
            // A zero vector has no direction, so a particle brought to a halt keeps its last one.
            if (p.speed > 0) p.direction = point_direction(0, 0, vx, vy).v;
        }
        // The swing goes into local copies used for this move alone; written back to the particle,
        // it would pile up from step to step.
        const double speed = p.speed + wiggle(p, type->speed.wiggle);
        const double direction = p.direction + wiggle(p, type->direction.wiggle);
        p.x += lengthdir_x(speed, direction).v;
        p.y += lengthdir_y(speed, direction).v;
        return false;
    });
}

ParticleSystem* system_of(int ps, const char* caller) { return state().systems.get(ps, caller); }
ParticleType* type_of(int type, const char* caller) { return state().types.get(type, caller); }

// The first half of t runs from the first colour to the second, the other half from the second to
// the third: t = 0.25 is midway between the first two. Each 8-bit channel is blended by itself, so
// rounding in one cannot carry into the next.
int blend3(const int (&c)[3], double t) {
    const int from = t < 0.5 ? c[0] : c[1], to = t < 0.5 ? c[1] : c[2];
    const double f = t < 0.5 ? t * 2 : (t - 0.5) * 2;
    int out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
        out |= static_cast<int>(std::lround(a + (b - a) * f)) << shift;
    }
    return out;
}

double blend3(const double (&a)[3], double t) {
    return t < 0.5 ? a[0] + (a[1] - a[0]) * t * 2 : a[1] + (a[2] - a[1]) * (t - 0.5) * 2;
}

}  // namespace

int part_system_create() {
    ParticleSystem sys;
    // Numbers grow with each system made, so two systems of equal depth still have a definite
    // order.
    sys.order = state().next_order++;
    return state().systems.add(std::move(sys), "part_system_create");
}

void part_system_destroy(int ps) { state().systems.take(ps, "part_system_destroy"); }

bool part_system_exists(int ps) { return state().systems.find(ps) != nullptr; }

void part_system_depth(int ps, real depth) {
    if (ParticleSystem* sys = system_of(ps, "part_system_depth")) sys->depth = depth.v;
}

real part_system_get_depth(int ps) {
    const ParticleSystem* sys = system_of(ps, "part_system_get_depth");
    return sys ? sys->depth : 0;
}

int part_particles_count(int ps) {
    const ParticleSystem* sys = state().systems.find(ps);
    return sys ? static_cast<int>(sys->particles.size()) : 0;
}

int part_type_create() { return state().types.create("part_type_create"); }

void part_type_destroy(int type) { state().types.take(type, "part_type_destroy"); }

bool part_type_exists(int type) { return state().types.find(type) != nullptr; }

void part_type_shape(int type, int shape) {
    // The shape is checked before the type is looked up, so a stored shape is always within 0 to
    // pt_shape_count - 1.
    if (shape < 0 || shape >= pt_shape_count) {
        show_debug_message("part_type_shape: no shape " + std::to_string(shape) + "; the pixel is used");
        shape = pt_shape_pixel;
    }
    if (ParticleType* t = type_of(type, "part_type_shape")) t->shape = shape;
}

void part_type_size(int type, real size_min, real size_max, real size_incr, real size_wiggle) {
    if (ParticleType* t = type_of(type, "part_type_size")) t->size = {size_min.v, size_max.v, size_incr.v, size_wiggle.v};
}

void part_type_scale(int type, real xscale, real yscale) {
    if (ParticleType* t = type_of(type, "part_type_scale")) {
        t->xscale = xscale.v;
        t->yscale = yscale.v;
    }
}

void part_type_orientation(int type, real ang_min, real ang_max, real ang_incr, real ang_wiggle, bool relative) {
    if (ParticleType* t = type_of(type, "part_type_orientation")) {
        t->angle = {ang_min.v, ang_max.v, ang_incr.v, ang_wiggle.v};
        t->angle_relative = relative;
    }
}

void part_type_color3(int type, int colour1, int colour2, int colour3) {
    if (ParticleType* t = type_of(type, "part_type_color3")) {
        t->colours[0] = colour1;
        t->colours[1] = colour2;
        t->colours[2] = colour3;
    }
}

void part_type_alpha3(int type, real alpha1, real alpha2, real alpha3) {
    if (ParticleType* t = type_of(type, "part_type_alpha3")) {
        t->alphas[0] = std::clamp(alpha1.v, 0.0, 1.0);
        t->alphas[1] = std::clamp(alpha2.v, 0.0, 1.0);
        t->alphas[2] = std::clamp(alpha3.v, 0.0, 1.0);
    }
}

void part_type_blend(int type, bool additive) {
    if (ParticleType* t = type_of(type, "part_type_blend")) t->additive = additive;
}

void part_type_life(int type, real life_min, real life_max) {
    if (ParticleType* t = type_of(type, "part_type_life")) {
        // Fractions are cut off, then the minimum is raised to 1 and the maximum to the minimum:
        // 0.5 and 0 are stored as 1 and 1.
        t->life_min = std::max(1, static_cast<int>(life_min.v));
        t->life_max = std::max(t->life_min, static_cast<int>(life_max.v));
    }
}

void part_type_speed(int type, real speed_min, real speed_max, real speed_incr, real speed_wiggle) {
    if (ParticleType* t = type_of(type, "part_type_speed"))
        t->speed = {speed_min.v, speed_max.v, speed_incr.v, speed_wiggle.v};
}

void part_type_direction(int type, real dir_min, real dir_max, real dir_incr, real dir_wiggle) {
    if (ParticleType* t = type_of(type, "part_type_direction"))
        t->direction = {dir_min.v, dir_max.v, dir_incr.v, dir_wiggle.v};
}

void part_type_gravity(int type, real amount, real direction) {
    if (ParticleType* t = type_of(type, "part_type_gravity")) {
        t->gravity = amount.v;
        t->gravity_direction = direction.v;
    }
}

int part_emitter_create(int ps) {
    ParticleSystem* sys = system_of(ps, "part_emitter_create");
    return sys ? sys->emitters.create("part_emitter_create") : -1;
}

void part_emitter_destroy(int ps, int emitter) {
    if (ParticleSystem* sys = system_of(ps, "part_emitter_destroy")) sys->emitters.take(emitter, "part_emitter_destroy");
}

bool part_emitter_exists(int ps, int emitter) {
    const ParticleSystem* sys = state().systems.find(ps);
    return sys && sys->emitters.find(emitter);
}

// Shape and distribution are stored unchecked; a shape region_point does not know acts as a
// rectangle, and a distribution spread does not know is uniform.
void part_emitter_region(int ps, int emitter, real xmin, real xmax, real ymin, real ymax, int shape, int distribution) {
    ParticleSystem* sys = system_of(ps, "part_emitter_region");
    Emitter* e = sys ? sys->emitters.get(emitter, "part_emitter_region") : nullptr;
    if (!e) return;
    e->xmin = xmin.v;
    e->xmax = xmax.v;
    e->ymin = ymin.v;
    e->ymax = ymax.v;
    e->shape = shape;
    e->distribution = distribution;
}

void part_emitter_stream(int ps, int emitter, int type, real number) {
    ParticleSystem* sys = system_of(ps, "part_emitter_stream");
    Emitter* e = sys ? sys->emitters.get(emitter, "part_emitter_stream") : nullptr;
    if (!e) return;
    // The number is kept as given and goes through how_many at each step, so -4 adds one particle
    // every four steps on average. A type below 0 stops the stream.
    e->stream_type = type;
    e->stream_number = number.v;
}

void part_emitter_burst(int ps, int emitter, int type, real number) {
    ParticleSystem* sys = system_of(ps, "part_emitter_burst");
    Emitter* e = sys ? sys->emitters.get(emitter, "part_emitter_burst") : nullptr;
    // The count is settled once for the whole burst, so a negative number gives either one
    // particle or none.
    if (e && type_of(type, "part_emitter_burst")) emit_from(*sys, *e, type, how_many(number.v));
}

void part_particles_create(int ps, real x, real y, int type, real number) {
    ParticleSystem* sys = system_of(ps, "part_particles_create");
    if (sys && type_of(type, "part_particles_create")) emit(*sys, type, x.v, y.v, how_many(number.v));
}

int part_system_count() { return state().systems.count(); }
int part_type_count() { return state().types.count(); }

int part_particles_total() {
    int total = 0;
    for (int ps : part_systems_in_draw_order()) total += part_particles_count(ps);
    return total;
}

void part_systems_step() {
    for (int ps : part_systems_in_draw_order()) {
        ParticleSystem& sys = *state().systems.find(ps);
        // Moving comes before emitting, so new particles are first seen at age 0, at the point
        // where they were emitted.
        advance(sys);
        sys.emitters.each([&sys](int, const Emitter& e) {
            if (e.stream_type >= 0) emit_from(sys, e, e.stream_type, how_many(e.stream_number));
        });
    }
}

std::vector<int> part_systems_in_draw_order() {
    std::vector<int> out;
    state().systems.each([&out](int ps, const ParticleSystem&) { out.push_back(ps); });
    std::stable_sort(out.begin(), out.end(), [](int a, int b) {
        const ParticleSystem& sa = *state().systems.find(a);
        const ParticleSystem& sb = *state().systems.find(b);
        // Greater depth comes first, to be drawn beneath what follows; among equal depths the
        // older system comes first.
        if (sa.depth != sb.depth) return sa.depth > sb.depth;
        return sa.order < sb.order;
    });
    return out;
}

// Drops every system and type, and also restarts the creation counter and the random sequence from
// the fixed seed.
void part_reset() { state() = State{}; }

void part_destroy_run_owned() {
    // Emitters and particles need no loop of their own, since they are stored inside their system
    // and go with it.
    for (int ps : state().systems.run_owned()) part_system_destroy(ps);
    for (int type : state().types.run_owned()) part_type_destroy(type);
}

void part_system_particles(int ps, std::vector<ParticleView>& out) {
    // Cleared before the lookup, so a missing system leaves the list empty rather than holding an
    // earlier call's particles.
    out.clear();
    const ParticleSystem* sys = state().systems.find(ps);
    if (!sys) return;
    out.reserve(sys->particles.size());
    for (const Particle& p : sys->particles) {
        const ParticleType* type = state().types.find(p.type);
        // The type may have been destroyed since the last step; such particles are skipped here
        // and removed by the next advance.
        if (!type) continue;
        // Dividing by life - 1 lets the last visible age reach the final colour and alpha: life 5
        // gives 0, 0.25, 0.5, 0.75 and 1. A life of 1 would divide by zero, so it stays at the
        // first colour.
        const double t = p.life > 1 ? static_cast<double>(p.age) / (p.life - 1) : 0;
        const double size = std::max(0.0, p.size + wiggle(p, type->size.wiggle));
        double angle = p.angle + wiggle(p, type->angle.wiggle);
        // Adds the stored direction, without the direction's wiggle, so the picture turns with the
        // particle's course but not with its swing.
        if (type->angle_relative) angle += p.direction;
        out.push_back({p.x, p.y, size * type->xscale, size * type->yscale, angle, blend3(type->colours, t),
                       blend3(type->alphas, t), type->shape, type->additive});
    }
}

}  // namespace gm
