// Particle systems drawn in the frame: the type's colour, additive blending where it asks,
// the system's depth among the instances, and the software renderer's fast way of drawing
// them giving SDL's own pixels.
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "runtime/needed_under_ci.h"
#include "runtime/particles.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_particles.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/headless_runner.h"
#include "runtime/platform/particle_sums.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/worker_pool.h"

namespace gm::testing {
namespace {

using ParticleDrawing = PlatformTest;

// A square particle of 16 pixels at (100, 100), red, opaque.
int square_at_100(bool additive, real depth) {
    const int ps = part_system_create();
    part_system_depth(ps, depth);
    const int t = part_type_create();
    part_type_shape(t, pt_shape_square);
    part_type_size(t, 0.25, 0.25, 0, 0);
    part_type_color3(t, c_red, c_red, c_red);
    part_type_blend(t, additive);
    part_type_life(t, 100, 100);
    part_particles_create(ps, 100, 100, t, 1);
    return ps;
}

constexpr int picture_w = 160, picture_h = 120;

// A particle type of one shape, size, colour and alpha all its life, added or blended.
int steady_type(int shape, double size, int colour, double alpha, bool additive) {
    const int t = part_type_create();
    part_type_shape(t, shape);
    part_type_size(t, size, size, 0, 0);
    part_type_color3(t, colour, colour, colour);
    part_type_alpha3(t, alpha, alpha, alpha);
    part_type_blend(t, additive);
    part_type_life(t, 100, 100);
    return t;
}

// Systems drawn one after another on a target of the given pixel format, seen through a zoom, cleared to a
// half-transparent dark blue; its pixels as the target holds them. Combined on the CPU, or
// all through SDL's textured triangles.
std::vector<uint32_t> drawn_on_a_target(std::initializer_list<int> systems, Uint32 format, double zoom, bool on_cpu) {
    std::vector<uint32_t> pixels(picture_w * picture_h);
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, picture_w, picture_h);
    if (!texture) return pixels;
    target_push({texture, picture_w, picture_h, Affine::scale(zoom, zoom), -1});
    draw_clear_alpha(make_colour_rgb(30, 20, 90), 0.6);
    particle_drawing_on_cpu(on_cpu);
    for (int ps : systems) draw_particle_system(ps);
    particle_drawing_on_cpu(true);
    target_bind();
    SDL_RenderReadPixels(renderer, nullptr, format, pixels.data(), picture_w * 4);
    target_pop();
    target_bind();
    SDL_DestroyTexture(texture);
    return pixels;
}

// Writes the picture as a PNG for a developer to compare; its path.
std::string written(const std::vector<uint32_t>& pixels, bool has_alpha, const std::string& name) {
    Capture shot{picture_w, picture_h, {}};
    for (uint32_t p : pixels) shot.pixels.push_back(p << 8 | (has_alpha ? p >> 24 : 0xFF));   // to 0xRRGGBBAA
    const char* folder = std::getenv("VERTILOOM_TEST_PICTURES");
    const std::filesystem::path path =
        std::filesystem::path(folder && *folder ? folder : std::filesystem::temp_directory_path().string()) / name;
    return save_png(shot, path.string()) ? path.string() : "(not written)";
}

}  // namespace

// The software renderer combines upright particles with the target on the CPU; every byte
// of every pixel must come out as SDL itself draws them: at its own size and stretched, at
// fractions of a pixel, partly off each edge, overlapping to saturation, additive and
// normal, faded and not, on targets with and without alpha; turned and flipped ones, which
// SDL draws its other way, mixed in between. Combined in bands over the worker threads, they
// must also give the bytes one thread gives. On a difference both pictures are written.
TEST_F(ParticleDrawing, CombinedOnTheCpuTheyLookAsSdlDrawsThem) {
    // Only the software renderer combines on the CPU.
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    const int orange = make_colour_rgb(255, 160, 40), white = make_colour_rgb(255, 255, 255);
    const int dark = make_colour_rgb(3, 2, 1);
    const struct {
        const char* name;
        int shape;
        bool additive;
        double size, xscale, yscale, angle, alpha;
        int colour;
        double zoom;
        bool turned_too;   // a turned particle drawn after each upright one
        int crowd;         // more upright ones about the middle, to saturation
    } cases[] = {
        {"sphere_add_view_2x", pt_shape_sphere, true, 1.0, 1, 1, 0, 0.8, orange, 2, false, 0},   // the flames
        {"sphere_add_crowded", pt_shape_sphere, true, 0.9, 1, 1, 0, 0.7, orange, 1.5, false, 120},
        {"sphere_add_unstretched", pt_shape_sphere, true, 1.0, 1, 1, 0, 1.0, white, 1, false, 0},
        {"sphere_add_small", pt_shape_sphere, true, 0.45, 1, 1, 0, 0.6, orange, 1, false, 0},
        {"flare_add_stretched", pt_shape_flare, true, 0.7, 1.7, 0.8, 0, 0.5, orange, 1.5, false, 0},
        {"disk_add_with_turned", pt_shape_disk, true, 0.6, 1, 1, 0, 1.0, orange, 1, true, 0},
        // Faint ones: their faintest coverage adds nothing or blends in no alpha, and is passed over.
        {"sphere_add_faint", pt_shape_sphere, true, 1.0, 1, 1, 0, 0.05, orange, 2, false, 40},
        {"sphere_add_dark", pt_shape_sphere, true, 1.0, 1, 1, 0, 1.0, dark, 2, false, 40},
        {"ring_add_faint", pt_shape_ring, true, 1.2, 1, 1, 0, 0.1, white, 1.5, false, 0},
        {"sphere_normal_faint", pt_shape_sphere, false, 1.0, 1, 1, 0, 0.02, orange, 2, false, 40},
        {"sphere_normal", pt_shape_sphere, false, 1.3, 1, 1, 0, 0.7, orange, 1, false, 0},
        {"sphere_normal_crowded", pt_shape_sphere, false, 0.9, 1, 1, 0, 0.4, orange, 1.5, false, 120},
        // Crowds big enough to be spread over the worker threads.
        {"sphere_add_crowd_over_threads", pt_shape_sphere, true, 1.0, 1, 1, 0, 0.3, orange, 2, false, 300},
        {"sphere_normal_crowd_over_threads", pt_shape_sphere, false, 1.0, 1, 1, 0, 0.3, orange, 2, false, 300},
        {"cloud_normal_with_turned", pt_shape_cloud, false, 0.5, 1, 1, 0, 0.9, orange, 2, true, 0},
        {"square_normal_white", pt_shape_square, false, 0.5, 1, 1, 0, 1.0, white, 1, false, 0},   // SDL's own
        {"ring_normal_flipped", pt_shape_ring, false, 0.8, -1, 1, 0, 0.9, orange, 1, false, 0},
        {"star_normal_turned", pt_shape_star, false, 0.9, 1.2, 1, 30, 0.8, orange, 1, false, 0},
    };
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (format == SDL_PIXELFORMAT_RGB888 ? " xrgb" : " argb"));
            const int ps = part_system_create();
            const int upright = part_type_create();
            const int turned = part_type_create();
            for (int t : {upright, turned}) {
                part_type_shape(t, c.shape);
                part_type_size(t, c.size, c.size, 0, 0);
                part_type_scale(t, c.xscale, c.yscale);
                part_type_color3(t, c.colour, c.colour, c.colour);
                part_type_alpha3(t, c.alpha, c.alpha, c.alpha);
                part_type_blend(t, c.additive);
                part_type_life(t, 100, 100);
            }
            part_type_orientation(upright, c.angle, c.angle, 0, 0, false);
            part_type_orientation(turned, 45, 45, 0, 0, false);
            // Overlapping at fractions of a pixel, and partly off the left, top, right and bottom.
            const std::pair<double, double> places[] = {{70.3, 64.6}, {82.75, 70.1}, {77.5, 77.5}, {76.0, 62.0},
                                                        {3.4, 50.2},  {90.6, -7.3},  {158.2, 30.9}, {40.1, 117.7}};
            for (const auto& [x, y] : places) {
                part_particles_create(ps, x / c.zoom, y / c.zoom, upright, 1);
                if (c.turned_too) part_particles_create(ps, x / c.zoom, y / c.zoom, turned, 1);
            }
            for (int k = 0; k < c.crowd; ++k)
                part_particles_create(ps, (60 + k % 11 * 3.7) / c.zoom, (45 + k % 7 * 4.3) / c.zoom, upright, 1);
            const std::vector<uint32_t> by_sdl = drawn_on_a_target({ps}, format, c.zoom, false);
            const std::vector<uint32_t> by_cpu = drawn_on_a_target({ps}, format, c.zoom, true);
            const int threads = worker_pool_use(1);
            const std::vector<uint32_t> by_one_thread = drawn_on_a_target({ps}, format, c.zoom, true);
            worker_pool_use(threads);
            const std::vector<uint32_t> cleared = drawn_on_a_target({part_system_create()}, format, c.zoom, true);
            int differing = 0, drawn = 0;
            for (size_t i = 0; i < by_sdl.size(); ++i) {
                differing += by_sdl[i] != by_cpu[i];
                drawn += by_sdl[i] != cleared[i];
            }
            EXPECT_GT(drawn, 200);   // the particles did draw
            const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
            const std::string name = std::string(c.name) + (alpha ? "_argb" : "_xrgb");
            EXPECT_EQ(differing, 0) << "SDL: " << written(by_sdl, alpha, name + "_sdl.png")
                                    << "  CPU: " << written(by_cpu, alpha, name + "_cpu.png");
            EXPECT_TRUE(by_one_thread == by_cpu) << "one thread: " << written(by_one_thread, alpha, name + "_one.png")
                                                 << "  all: " << written(by_cpu, alpha, name + "_all.png");
            // The narrower lanes, and the plain loop, the same.
            for (ParticleLanes lanes : {ParticleLanes::plain, ParticleLanes::avx2}) {
                const ParticleLanes before = particle_lanes_use(lanes);
                const std::vector<uint32_t> by_lanes = drawn_on_a_target({ps}, format, c.zoom, true);
                particle_lanes_use(before);
                EXPECT_TRUE(by_lanes == by_sdl) << "lanes " << static_cast<int>(lanes) << ": "
                                                << written(by_lanes, alpha, name + "_lanes.png");
            }
            part_reset();
        }
    }
}

// Systems drawn one after another wait and are combined in one pass: additive ones summed
// before they are added, normally blended ones between them blended in their turn, as SDL
// draws them one by one; spread over the worker threads as on one.
TEST_F(ParticleDrawing, AddedAndBlendedSystemsInTurnLookAsSdlDrawsThem) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    const struct {
        bool additive;
        int colour;
        double alpha;
    } systems[] = {{true, make_colour_rgb(255, 160, 40), 0.8},
                   {false, make_colour_rgb(40, 200, 255), 0.5},
                   {true, make_colour_rgb(90, 255, 20), 0.6},
                   {true, make_colour_rgb(255, 20, 200), 0.3}};
    std::vector<int> made;
    for (size_t s = 0; s < std::size(systems); ++s) {
        const int ps = part_system_create();
        const int t = steady_type(pt_shape_sphere, 0.8, systems[s].colour, systems[s].alpha, systems[s].additive);
        for (int k = 0; k < 150; ++k)
            part_particles_create(ps, (30 + k % 13 * 7.3 + s * 5) / 2, (25 + k % 9 * 6.1 - s * 3) / 2, t, 1);
        made.push_back(ps);
    }
    const std::initializer_list<int> in_turn = {made[0], made[1], made[2], made[3]};
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(format == SDL_PIXELFORMAT_RGB888 ? "xrgb" : "argb");
        const std::vector<uint32_t> by_sdl = drawn_on_a_target(in_turn, format, 2, false);
        const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
        EXPECT_TRUE(drawn_on_a_target(in_turn, format, 2, true) == by_sdl)
            << "SDL: " << written(by_sdl, alpha, "in_turn_sdl.png")
            << "  CPU: " << written(drawn_on_a_target(in_turn, format, 2, true), alpha, "in_turn_cpu.png");
        const int threads = worker_pool_use(1);
        EXPECT_TRUE(drawn_on_a_target(in_turn, format, 2, true) == by_sdl) << "one thread";
        worker_pool_use(threads);
    }
    part_reset();
}

// A run meets each colour's tables once and finds them again by colour: a run of many hundreds
// of colours, added and blended, each particle its own, looks as SDL draws them.
TEST_F(ParticleDrawing, ARunOfManyColoursLooksAsSdlDrawsIt) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    std::vector<int> made;
    for (const bool additive : {true, false}) {
        const int ps = part_system_create();
        std::vector<int> types;
        for (int k = 0; k < (additive ? 700 : 300); ++k) {
            const int colour = make_colour_rgb(k * 37 % 256, k * 91 % 256, k * 13 % 256);
            const double alpha = (k % 7 + 1) / 8.0;
            types.push_back(steady_type(pt_shape_sphere, 0.3, colour, alpha, additive));
        }
        // Each colour twice, the second time after all the others.
        for (int again : {0, 1})
            for (size_t k = 0; k < types.size(); ++k)
                part_particles_create(ps, (10 + k % 29 * 5.1 + again * 3) / 2, (8 + k % 23 * 4.7) / 2, types[k], 1);
        made.push_back(ps);
    }
    const std::initializer_list<int> both = {made[0], made[1]};
    for (const Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(format == SDL_PIXELFORMAT_RGB888 ? "xrgb" : "argb");
        const std::vector<uint32_t> by_sdl = drawn_on_a_target(both, format, 2, false);
        const std::vector<uint32_t> by_cpu = drawn_on_a_target(both, format, 2, true);
        const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
        EXPECT_TRUE(by_cpu == by_sdl) << "SDL: " << written(by_sdl, alpha, "many_colours_sdl.png")
                                      << "  CPU: " << written(by_cpu, alpha, "many_colours_cpu.png");
    }
    part_reset();
}

// The colours' tables are kept from run to run: the same colours drawn again, in one set of
// lanes after another (the tables of some lanes are not filled in at all), and again after a
// run of more colours than are kept, look as SDL draws them each time.
TEST_F(ParticleDrawing, ColoursOfEarlierRunsDrawnAgainInAnyLanesLookAsSdlDrawsThem) {
    if (!sdl_context().software) END_TEST_MISSING("SDL's software renderer (the platform started another)");
    const auto system_of = [](int colours, bool additive, int first) {
        const int ps = part_system_create();
        for (int k = first; k < first + colours; ++k) {
            const int colour = make_colour_rgb(k * 53 % 256, k * 29 % 256, k * 101 % 256);
            const double alpha = (k % 5 + 2) / 7.0;
            const int t = steady_type(pt_shape_sphere, 0.3, colour, alpha, additive);
            part_particles_create(ps, (12 + k % 31 * 4.9) / 2, (9 + k % 19 * 5.3) / 2, t, 1);
        }
        return ps;
    };
    const int added = system_of(600, true, 0), blended = system_of(40, false, 600);
    const int many = system_of(1100, true, 700);
    const std::initializer_list<int> both = {added, blended};
    const Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    const std::vector<uint32_t> by_sdl = drawn_on_a_target(both, format, 2, false);
    const ParticleLanes widest = particle_lanes();
    for (const ParticleLanes lanes : {ParticleLanes::avx2, widest, ParticleLanes::plain, widest}) {
        SCOPED_TRACE(static_cast<int>(lanes));
        const ParticleLanes before = particle_lanes_use(lanes);
        const std::vector<uint32_t> by_cpu = drawn_on_a_target(both, format, 2, true);
        particle_lanes_use(before);
        EXPECT_TRUE(by_cpu == by_sdl) << "SDL: " << written(by_sdl, true, "kept_colours_sdl.png")
                                      << "  CPU: " << written(by_cpu, true, "kept_colours_cpu.png");
    }
    const std::vector<uint32_t> many_by_sdl = drawn_on_a_target({many}, format, 2, false);
    EXPECT_TRUE(drawn_on_a_target({many}, format, 2, true) == many_by_sdl) << "more colours than are kept";
    EXPECT_TRUE(drawn_on_a_target(both, format, 2, true) == by_sdl) << "after more colours than are kept";
    part_reset();
}

TEST_F(ParticleDrawing, NormalOrAdditiveOverTheBackground) {
    const struct {
        bool additive;
        Rgba expected;
    } cases[] = {{false, {255, 0, 0, 255}}, {true, {255, 0, 200, 255}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.additive);
        room = RoomDef{};
        room.background_colour = make_colour_rgb(0, 0, 200);
        FixtureDrawer::on_draw = [](Instance&) {};
        start();
        square_at_100(c.additive, 0);
        frames();
        expect_rgb(100, 100, c.expected.r, c.expected.g, c.expected.b, 3);
        expect_rgb(120, 100, 0, 0, 200);   // outside the particle
        part_reset();
    }
}

TEST_F(ParticleDrawing, ASystemDrawsAtItsDepthAmongTheInstances) {
    // The fixture (depth 0) fills a green square under (100, 100).
    for (real depth : {real(10), real(-15)}) {
        SCOPED_TRACE(depth.v);
        room = RoomDef{};
        FixtureDrawer::on_draw = [](Instance&) {
            draw_set_colour(c_lime);
            draw_rectangle(90, 90, 110, 110, false);
        };
        start();
        square_at_100(false, depth);
        frames();
        if (depth > 0) expect_rgb(100, 100, 0, 255, 0, 3);   // behind the instance
        else expect_rgb(100, 100, 255, 0, 0, 3);             // in front of it
        part_reset();
    }
}

}  // namespace gm::testing
