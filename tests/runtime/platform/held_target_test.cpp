// Draws the CPU does on the software renderer's behalf (turned sprites, grown ones, particle
// systems, blends the renderer cannot do) share one held copy of the target, read back as they first
// need it and written again once. Between them come ordinary draws and switches to another
// target. Every byte, the top byte of a target without alpha included, must be what each
// draw read back and written again on its own gives.
#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/particles.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_particles.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/draw_state.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/sprites.h"

namespace gm::testing {
namespace {

constexpr int width = 200, height = 150;
constexpr int shot_sprite = 0, shot_w = 24, shot_h = 10;

// The two targets: one without alpha (as the application surface), one with.
enum Which { plain, with_alpha };

struct Step {
    Which on;
    std::function<void()> draw;
};

struct HeldCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

// A shot: turned, scaled, its alpha graded along it, normally blended or added.
void shot(double x, double y, double angle, bool additive) {
    if (additive) gpu_set_blendmode(bm_add);
    draw_sprite_ext(shot_sprite, 0, x, y, 1.5, 1.5, angle, c_white, 1);
    blend_reset();
}

// An explosion: upright and grown, on whole pixels, so copied as a scaled rectangle.
void grown(double x, double y, double alpha) {
    draw_sprite_ext(shot_sprite, 0, x, y, 2, 3, 0, c_white, alpha);
}

// A system of soft particles about (x, y), faded, added or blended normally.
void particles(double x, double y, bool additive) {
    const int ps = part_system_create();
    const int t = part_type_create();
    part_type_shape(t, pt_shape_sphere);
    part_type_size(t, 0.8, 0.8, 0, 0);
    part_type_color3(t, make_colour_rgb(255, 150, 30), make_colour_rgb(255, 150, 30), make_colour_rgb(255, 150, 30));
    part_type_alpha3(t, 0.25, 0.25, 0.25);
    part_type_blend(t, additive);
    part_type_life(t, 100, 100);
    for (int k = 0; k < 14; ++k) part_particles_create(ps, x + k % 5 * 7.3 - 15, y + k % 3 * 6.1 - 6, t, 1);
    draw_particle_system(ps);
    part_system_destroy(ps);
    part_type_destroy(t);
}

// What the renderer itself draws, between the CPU's draws.
void ordinary(double x, double y) {
    draw_set_colour(make_colour_rgb(20, 200, 120));
    draw_set_alpha(0.5);
    draw_rectangle(x, y, x + 30, y + 18, false);
    draw_set_alpha(1);
}

// Circles cut out as the lighting does: like flat draws wait and are combined at once.
void subtract(double x, double y) {
    gpu_set_blendmode(bm_subtract);
    draw_set_colour(make_colour_rgb(90, 60, 30));
    draw_circle(x, y, 16, false);
    draw_circle(x + 9, y + 4, 12, false);
    blend_reset();
}

// The whole target cleared, part way to transparent: later draws take the cleared pixels
// without reading them back.
void cleared() { draw_clear_alpha(make_colour_rgb(70, 140, 210), 0.45); }

const HeldCase cases[] = {
    {"shots one after another",
     {{plain, [] { shot(40, 40, 30, false); }},
      {plain, [] { shot(120, 90, 200, true); }},
      {plain, [] { shot(45, 48, 75, false); }},
      {plain, [] { shot(190, 140, 10, true); }}}},
    {"shots and particles between ordinary draws",
     {{plain, [] { shot(60, 50, 20, false); }},
      {plain, [] { particles(70, 60, true); }},
      {plain, [] { ordinary(50, 40); }},
      {plain, [] { shot(80, 70, 140, true); }},
      {plain, [] { particles(130, 90, false); }},
      {plain, [] { particles(120, 80, true); }},
      {plain, [] { ordinary(110, 85); }},
      {plain, [] { shot(125, 95, 300, false); }}}},
    {"two particle systems waiting together, a shot after them",
     {{plain, [] { particles(60, 70, true); }},
      {plain, [] { particles(80, 75, false); }},
      {plain, [] { shot(70, 72, 45, false); }},
      {plain, [] { particles(75, 70, true); }}}},
    {"a waiting subtraction finished before the next draw lands",
     {{plain, [] { subtract(70, 60); }},
      {plain, [] { shot(72, 62, 15, true); }},
      {plain, [] { subtract(80, 64); }},
      {plain, [] { particles(76, 60, true); }},
      {plain, [] { subtract(60, 50); }}}},
    {"grown copies among shots and particles",
     {{plain, [] { grown(60, 50, 1); }},
      {plain, [] { shot(62, 52, 35, true); }},
      {plain, [] { particles(64, 54, true); }},
      {plain, [] { grown(70, 58, 0.6); }},
      {plain, [] { ordinary(66, 50); }},
      {plain, [] { grown(68, 52, 1); }}}},
    {"switching targets between them",
     {{plain, [] { shot(50, 50, 60, false); }},
      {with_alpha, [] { shot(52, 50, 60, true); }},
      {plain, [] { particles(60, 55, true); }},
      {with_alpha, [] { particles(62, 58, false); }},
      {with_alpha, [] { subtract(70, 60); }},
      {plain, [] { subtract(66, 58); }},
      {with_alpha, [] { shot(64, 56, 100, false); }},
      {with_alpha, [] { grown(60, 54, 0.8); }},
      {plain, [] { grown(60, 54, 0.8); }},
      {plain, [] { shot(64, 56, 100, false); }}}},
    {"clears among held draws",
     {{plain, [] { subtract(70, 60); }},
      {plain, [] { cleared(); }},
      {plain, [] { subtract(72, 62); }},
      {plain, [] { shot(120, 90, 40, true); }},
      {with_alpha, [] { cleared(); }},
      {with_alpha, [] { particles(60, 55, true); }},
      {with_alpha, [] { subtract(150, 110); }},
      {plain, [] { cleared(); }},
      {plain, [] { grown(40, 30, 0.7); }},
      {plain, [] { ordinary(50, 40); }},
      {plain, [] { subtract(55, 45); }}}},
    {"a clear while draws wait, and one that nothing on the CPU follows",
     {{with_alpha, [] { subtract(80, 70); }},
      {with_alpha, [] { cleared(); }},
      {with_alpha, [] { subtract(84, 72); }},
      {plain, [] { shot(100, 60, 20, false); }},
      {plain, [] { cleared(); }},
      {plain, [] { ordinary(20, 30); }}}},
};

class HeldTarget : public PlatformTest, public ::testing::WithParamInterface<HeldCase> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        std::vector<uint32_t> pixels;
        for (int y = 0; y < shot_h; ++y)
            for (int x = 0; x < shot_w; ++x)
                pixels.push_back(static_cast<uint32_t>(200 + x) << 24 | static_cast<uint32_t>(x * 9) << 16 |
                                 static_cast<uint32_t>(y * 20) << 8 | static_cast<uint32_t>(x * 255 / (shot_w - 1)));
        sprite_define(shot_sprite, sprite_of(shot_w, shot_h, shot_w / 2, shot_h / 2));
        sprite_set_pixels(shot_sprite, 0, shot_w, shot_h, pixels.data());
    }
};

struct Targets {
    SDL_Texture* texture[2];
    static constexpr Uint32 format[2] = {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888};

    Targets() {
        for (int k = 0; k < 2; ++k) {
            texture[k] = SDL_CreateTexture(sdl_context().renderer, format[k], SDL_TEXTUREACCESS_TARGET, width, height);
            on(static_cast<Which>(k), [] {
                draw_clear_alpha(make_colour_rgb(30, 20, 90), 0.6);
                draw_rectangle_colour(0, 0, width, height, make_colour_rgb(250, 10, 60), make_colour_rgb(0, 200, 30),
                                      make_colour_rgb(90, 90, 255), make_colour_rgb(255, 255, 0), false);
            });
        }
        target_settle();
    }
    ~Targets() {
        target_settle();
        for (SDL_Texture* t : texture) SDL_DestroyTexture(t);
    }
    void on(Which k, const std::function<void()>& draw) {
        target_push({texture[k], width, height, Affine{}, -1});
        draw();
        target_pop();
    }
    // Every byte as the target keeps it, in its own format.
    std::vector<uint32_t> pixels(Which k) {
        target_settle();
        SDL_Renderer* renderer = sdl_context().renderer;
        std::vector<uint32_t> out(static_cast<size_t>(width) * height);
        SDL_SetRenderTarget(renderer, texture[k]);
        SDL_RenderReadPixels(renderer, nullptr, format[k], out.data(), width * 4);
        return out;
    }
};

// Both targets after the steps; each step written back at once when `alone`.
std::vector<uint32_t> drawn(const HeldCase& c, bool alone) {
    Targets targets;
    for (const Step& s : c.steps) {
        targets.on(s.on, s.draw);
        if (alone) target_settle();
    }
    std::vector<uint32_t> both = targets.pixels(plain);
    const std::vector<uint32_t> second = targets.pixels(with_alpha);
    both.insert(both.end(), second.begin(), second.end());
    return both;
}

TEST_P(HeldTarget, SharedGivesTheBytesOfEachDrawWrittenBackAlone) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    const HeldCase& c = GetParam();
    const std::vector<uint32_t> shared = drawn(c, false);
    const std::vector<uint32_t> alone = drawn(c, true);
    const std::vector<uint32_t> ground = drawn({"nothing", {}}, false);
    EXPECT_NE(alone, ground);   // the steps did draw
    size_t differing = 0, first = shared.size();
    for (size_t i = 0; i < shared.size(); ++i)
        if (shared[i] != alone[i]) {
            ++differing;
            first = std::min(first, i);
        }
    EXPECT_EQ(differing, 0u) << "first at pixel " << first % width << "," << first / width % height << " of the "
                             << (first / (width * height) ? "target with alpha" : "target without");
}

INSTANTIATE_TEST_SUITE_P(Cases, HeldTarget, ::testing::ValuesIn(cases));

}  // namespace
}  // namespace gm::testing
