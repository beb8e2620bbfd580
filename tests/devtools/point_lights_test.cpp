// The point-light system drawn for real: the light map over a scene of one colour, the
// lights' discs, the blur, lost surfaces, and the list and surfaces it owns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "assets/assets.h"
#include "assets/shaders.h"
#include "devtools/lighting/lighting_test_room.h"
#include "devtools/lighting/point_light_objects.h"
#include "devtools/lighting/point_lights.h"
#include "runtime/camera.h"
#include "runtime/console_capture.h"
#include "runtime/ds_list.h"
#include "runtime/platform/blend.h"
#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/render_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/shader.h"
#include "runtime/platform/surface.h"
#include "runtime/test_pictures.h"
#include "game/game_setup.h"
#include "startup/object_indices.h"

namespace {

using namespace gm;
using gm::testing::FixtureDrawer;
using gm::testing::PlatformTest;

constexpr int light_object = 2;
constexpr int scene_r = 100, scene_g = 60, scene_b = 20;
constexpr int view_x = 200, view_y = 100;   // the view's top-left corner in the room

class PointLights : public PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        assets::register_shaders();
        shader_reset();
        define_object<pl_light>({.index = light_object, .name = "obj_test_light"});
        room.width = 2000;
        room.height = 1000;
        room.views_enabled = true;
        room.views[0] = {.visible = true, .xport = 0, .yport = 0, .wport = 1024, .hport = 576,
                         .camera = camera_create_view(view_x, view_y, 1024, 576)};
        lists_before = ds_list_count();
        surfaces_before = surface_count();
    }

    // The fixture paints the view in the scene colour, then runs `after` (the system's steps).
    void scene(std::function<void()> after) {
        FixtureDrawer::on_draw = [after](Instance&) {
            draw_set_alpha(1);
            draw_set_colour(make_colour_rgb(scene_r, scene_g, scene_b));
            draw_rectangle(view_x, view_y, view_x + 1023, view_y + 575, false);
            after();
        };
    }

    pl_light& make_light(real x, real y) {
        return *dynamic_cast<pl_light*>(world().find(instance_create_depth(x, y, 0, light_object)));
    }

    pl_system_vars pl;
    int lists_before = 0, surfaces_before = 0;
};

// 2 × map × scene of a channel, after the vivid glow has added a tenth of the map.
int doubled(int map, int scene, bool vivid) {
    const double lit = std::min(255.0, scene + (vivid ? std::round(map * 26 / 255.0) : 0));
    return static_cast<int>(std::min(255.0, std::round(2 * map * lit / 255.0)));
}

TEST_F(PointLights, TheAmbientMapDarkensKeepsOrDoublesTheScene) {
    struct Case {
        const char* what;
        int grey;   // the ambient colour, grey
        double brightness;
        bool vivid;
        int map;    // what the light map holds
    };
    const Case cases[] = {
        {"grey 128 leaves the scene almost as it was", 128, 1, false, 128},
        {"black turns the view black", 0, 1, false, 0},
        {"white doubles every channel", 255, 1, false, 255},
        {"no brightness leaves the map black, whatever the colour", 255, 0, false, 0},
        {"and the glow adds nothing then", 128, 0, true, 0},
        {"the glow adds a tenth of the map first", 128, 1, true, 128},
    };
    const Case* now = &cases[0];
    start();
    delme_pl_option_set_blur(pl, 1, 1);
    delme_pl_init(pl);
    delme_pl_set_blurring(pl, 0);
    scene([&] {
        delme_pl_set_vivid(pl, now->vivid ? 1 : 0);
        delme_pl_option_set_ambience(pl, make_colour_rgb(now->grey, now->grey, now->grey), now->brightness);
        delme_pl_update(pl);
        delme_pl_draw(pl);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        now = &c;
        frames();
        for (auto [x, y] : {std::pair{0, 0}, std::pair{512, 300}, std::pair{1023, 575}})
            expect_rgb(x, y, doubled(c.map, scene_r, c.vivid), doubled(c.map, scene_g, c.vivid),
                       doubled(c.map, scene_b, c.vivid), 1);
    }
    delme_pl_end(pl);
}

TEST_F(PointLights, ALightsSurfaceHoldsItsShadedDiscAndIsDrawnAroundIt) {
    start();
    pl_light& light = make_light(500, 300);
    const int colour = make_colour_rgb(200, 100, 50);
    delme_pl_light_init(light, 40, colour, 1);
    const int surface = light._pl_lightSurface.to_int();
    EXPECT_EQ(surface_get_width(surface), 80);
    EXPECT_EQ(surface_get_height(surface), 80);
    scene([&] {
        delme_pl_light_update(light);
        EXPECT_EQ(draw_get_colour(), c_black);   // the update leaves the colour black
        draw_set_alpha(1);
        delme_pl_light_draw(light);
    });
    frames();
    // In light-map coordinates the surface's corner is at (500 - 40 - 200, 300 - 40 - 100);
    // drawn in the room that is room (260, 160), (60, 60) of the view.
    struct Probe {
        int x, y, r, g, b, tolerance;
    };
    const Probe probes[] = {
        {100, 100, 200, 100, 50, 6},               // the centre: the light's colour
        {120, 100, 100, 50, 25, 8},                // half way out: half of it
        {100, 139, 0, 0, 0, 6},                    // at the rim: black
        {61, 61, 0, 0, 0, 0},                      // the surface's corner, outside the disc
        {58, 58, scene_r, scene_g, scene_b, 0},    // beyond the surface: the scene
        {142, 142, scene_r, scene_g, scene_b, 0},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
        expect_rgb(p.x, p.y, p.r, p.g, p.b, p.tolerance);
    }

    struct Getter {
        const char* what;
        std::function<void()> set;
        std::function<real()> get;
        double want;
    };
    const Getter getters[] = {
        {"set_radius is empty", [&] { delme_pl_light_set_radius(light, 10); },
         [&] { return delme_pl_light_get_radius(light); }, 40},
        {"alpha", [&] { delme_pl_light_set_alpha(light, 0.5); }, [&] { return delme_pl_light_get_alpha(light); }, 0.5},
        {"colour", [&] { delme_pl_light_set_color(light, 255); }, [&] { return delme_pl_light_get_color(light); }, 255},
    };
    for (const Getter& g : getters) {
        g.set();
        EXPECT_EQ(g.get(), g.want) << g.what;
    }
    EXPECT_EQ(light._pl_baseRadius, 40);
    delme_pl_light_destroy(light);
    EXPECT_FALSE(surface_exists(surface));
}

// What a surface holds, read back from the renderer.
std::vector<uint32_t> surface_pixels(int surface) {
    SDL_Renderer* renderer = sdl_context().renderer;
    target_settle();
    const int w = surface_get_width(surface), h = surface_get_height(surface);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    SDL_Texture* before = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, surface_texture(surface));
    SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
    SDL_SetRenderTarget(renderer, before);
    return pixels;
}

// A light draws its disc again only when it would come out different: after every update its
// surface holds what drawing the disc afresh gives, whatever changed since the last one.
TEST_F(PointLights, AfterEveryUpdateALightsSurfaceHoldsItsDiscDrawnAfresh) {
    start();
    pl_light& light = make_light(500, 300);
    delme_pl_light_init(light, 30, make_colour_rgb(200, 100, 50), 0.8);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"the first update", [] {}},
        {"nothing", [] {}},
        {"its colour", [&] { delme_pl_light_set_color(light, make_colour_rgb(20, 220, 90)); }},
        {"its alpha", [&] { delme_pl_light_set_alpha(light, 0.4); }},
        {"the blend in force", [] { gpu_set_blendmode(bm_add); }},
        {"blending turned off", [] { gpu_set_blendenable(false); }},
        {"blending back as it was", [] {
             gpu_set_blendenable(true);
             gpu_set_blendmode(bm_normal);
         }},
        {"its surface lost", [] { surfaces_lost(); }},
    };
    std::vector<uint32_t> before;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        delme_pl_light_update(light);
        const std::vector<uint32_t> kept = surface_pixels(light._pl_lightSurface.to_int());
        light.drawn_disc.reset();
        delme_pl_light_update(light);
        EXPECT_EQ(kept, surface_pixels(light._pl_lightSurface.to_int()));
        EXPECT_EQ(draw_get_colour(), c_black);   // drawn or not, the update leaves the colour black
        EXPECT_EQ(draw_get_alpha(), 1);
        if (std::string(c.what) == "its colour") {
            EXPECT_NE(kept, before) << "the change shows";
        }
        before = kept;
    }
    delme_pl_light_destroy(light);
}

TEST_F(PointLights, ListedLightsAddTheirDiscsToTheMapAndTheBlurSoftensTheirRims) {
    start();
    pl_light& light = make_light(500, 300);
    delme_pl_light_init(light, 60, make_colour_rgb(128, 128, 128), 1);
    delme_pl_option_set_blur(pl, 2, 1);
    delme_pl_init(pl);
    delme_pl_set_vivid(pl, 0);
    delme_pl_option_set_ambience(pl, make_colour_rgb(64, 64, 64), 1);
    delme_pl_add(pl, {light.id});
    scene([&] {
        delme_pl_update(pl);
        delme_pl_draw(pl);
    });
    // The light sits at (300, 200) of the view; its rim is 60 pixels out.
    const int centre_x = 300, centre_y = 200;
    int sharp_rim = 0, sharp_far = 0, sharp_centre = 0;
    for (bool blurred : {false, true}) {
        delme_pl_set_blurring(pl, blurred ? 1 : 0);
        frames();
        keep_test_picture(shot, blurred ? "point_light_blurred.png" : "point_light_sharp.png");
        const int centre = pixel(centre_x, centre_y).r, rim = pixel(centre_x + 62, centre_y).r;
        const int far = pixel(900, 500).r;
        if (!blurred) {
            // The map: ambient 64 plus the disc's 128 at the centre, 64 alone beyond the rim.
            EXPECT_NEAR(centre, doubled(64 + 128, scene_r, false), 2);
            EXPECT_EQ(rim, doubled(64, scene_r, false));
            sharp_rim = rim;
            sharp_far = far;
            sharp_centre = centre;
        } else {
            EXPECT_GT(rim, sharp_rim);            // light spills past the rim
            EXPECT_EQ(far, sharp_far);            // flat ambient stays exactly as it was
            EXPECT_NEAR(centre, sharp_centre, 10);   // the peak spreads a little
        }
    }
    EXPECT_EQ(pl._pl_var_resolution_x, 512);
    EXPECT_EQ(pl._pl_var_resolution_y, 288);
    delme_pl_option_set_blur(pl, 8, 1);   // too late: the resolution was fixed at set-up
    EXPECT_EQ(pl._pl_var_resolution_x, 512);
    delme_pl_end(pl);
    delme_pl_light_destroy(light);
}

TEST_F(PointLights, TheListKeepsItsLightsInOrderAndGoesWithItsSystem) {
    start();
    delme_pl_option_set_blur(pl, 1, 1);
    delme_pl_init(pl);
    const int list = pl._pl_lightObjects.to_int();
    EXPECT_EQ(ds_list_count(), lists_before + 1);
    EXPECT_EQ(surface_count(), surfaces_before + 2);
    delme_pl_add(pl, {});
    EXPECT_EQ(ds_list_size(list), 0);
    delme_pl_add(pl, {100001, 100002, 100001});
    ASSERT_EQ(ds_list_size(list), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ds_list_find_value(list, i), Value(i == 1 ? 100002 : 100001));

    delme_pl_end(pl);
    EXPECT_FALSE(ds_list_exists(list));
    EXPECT_EQ(ds_list_count(), lists_before);
    EXPECT_EQ(surface_count(), surfaces_before);

    // An update after the end makes the maps afresh and finds no lights; the next end frees them.
    delme_pl_option_set_ambience(pl, c_black, 1);
    scene([&] { delme_pl_update(pl); });
    frames();
    EXPECT_TRUE(surface_exists(pl._pl_lightmap.to_int()));
    EXPECT_TRUE(surface_exists(pl._pl_blurmap.to_int()));
    delme_pl_end(pl);
    EXPECT_EQ(surface_count(), surfaces_before);
    EXPECT_EQ(ds_list_count(), lists_before);
}

TEST_F(PointLights, LostSurfacesComeBackAtTheirCurrentSizes) {
    start();
    pl_light& light = make_light(500, 300);
    delme_pl_light_init(light, 30, c_white, 1);
    delme_pl_option_set_blur(pl, 1, 1);
    delme_pl_init(pl);
    delme_pl_option_set_ambience(pl, c_white, 1);
    delme_pl_add(pl, {light.id});
    delme_pl_set_blurring(pl, 0);
    scene([&] {
        delme_pl_update(pl);
        delme_pl_draw(pl);
    });
    frames();
    camera_set_view_size(view_get_camera(0), 512, 288);
    surfaces_lost();
    frames();
    EXPECT_EQ(surface_get_width(pl._pl_lightmap.to_int()), 512);
    EXPECT_EQ(surface_get_height(pl._pl_lightmap.to_int()), 288);
    EXPECT_FALSE(surface_exists(pl._pl_blurmap.to_int()));   // blurring is off: it stays lost
    EXPECT_EQ(surface_get_width(light._pl_lightSurface.to_int()), 60);
    delme_pl_set_blurring(pl, 1);
    frames();
    EXPECT_EQ(surface_get_width(pl._pl_blurmap.to_int()), 512);
    delme_pl_end(pl);
    delme_pl_light_destroy(light);
    EXPECT_EQ(surface_count(), surfaces_before);
}

TEST_F(PointLights, WithoutABlurAmountTheResolutionIsThePortsAndItSaysSo) {
    start();
    ConsoleCapture console;
    delme_pl_init(pl);
    EXPECT_TRUE(console.saw("blur amount"));
    EXPECT_EQ(pl._pl_var_resolution_x, 1024);
    EXPECT_EQ(pl._pl_var_resolution_y, 576);
    EXPECT_EQ(shader_get_uniform(assets::shd_blur_horizontal, "resolution"), pl._pl_uni_resolution_hoz.to_int());
    EXPECT_EQ(shader_get_uniform(assets::shd_blur_horizontal, "no such"), -1);
    EXPECT_EQ(shader_get_uniform(7, "resolution"), -1);
    delme_pl_end(pl);
}

// A system with two lights, run for a thousand drawn steps in a tiny view, ended and set up
// afresh with new lights every ten steps and its surfaces lost now and then.
TEST_F(PointLights, SurfacesAndListsStayFlatOverAThousandStepsAndAHundredReplacements) {
    camera_set_view_size(room.views[0].camera, 64, 36);
    room.views[0].wport = 64;
    room.views[0].hport = 36;
    start();
    // The frame the same tiny size, so that the map is laid over 64 by 36 pixels, not scaled up.
    surface_resize(application_surface, 64, 36);
    struct FullFrameAgain {
        ~FullFrameAgain() { surface_resize(application_surface, application_width, application_height); }
    } full_frame_again;
    std::vector<pl_light*> lights;
    auto set_up = [&] {
        delme_pl_option_set_blur(pl, 2, 1);
        delme_pl_init(pl);
        delme_pl_option_set_ambience(pl, make_colour_rgb(40, 40, 60), 1);
        for (real x : {220, 250}) {
            pl_light& light = make_light(x, 120);
            delme_pl_light_init(light, 8, c_white, 1);
            delme_pl_add(pl, {light.id});
            lights.push_back(&light);
        }
    };
    auto end = [&] {
        delme_pl_end(pl);
        for (pl_light* light : lights) {
            delme_pl_light_destroy(*light);
            instance_destroy(light->id);
        }
        lights.clear();
    };
    set_up();
    scene([&] {
        delme_pl_update(pl);
        delme_pl_draw(pl);
    });
    frames();
    const int surfaces = surface_count(), lists = ds_list_count();
    EXPECT_EQ(surfaces, surfaces_before + 4);
    for (int i = 1; i < 1000; ++i) {
        if (i % 10 == 0) {
            end();
            set_up();
        }
        if (i % 250 == 5) surfaces_lost();
        step_frame();
    }
    EXPECT_EQ(surface_count(), surfaces);
    EXPECT_EQ(ds_list_count(), lists);
    end();
    EXPECT_EQ(surface_count(), surfaces_before);
    EXPECT_EQ(ds_list_count(), lists_before);
}

// The test room's point lights, replaced a hundred times and their surfaces lost now and
// then, in a small room of their own: every replacement frees the light map, the blur map,
// the list and the lights with their surfaces.
TEST(PointLightRoom, EveryReplacementFreesTheSystemAndItsLights) {
    ASSERT_TRUE(platform_init(true));
    world().reset();
    game_register();
    assets_register();
    set_renderer(&platform_renderer());
    game_begin(lighting_test_room());
    RoomDef small{.name = "point_lights_small", .width = 160, .height = 90, .views_enabled = true};
    small.views[0] = {.visible = true, .wport = 160, .hport = 90, .camera = camera_create_view(0, 0, 160, 90)};
    small.instances = {{obj_index::delme_obj_player_2, 80, 45}};
    const int room = room_add();
    room_define(room, std::move(small));
    room_goto(room);
    surface_resize(application_surface, 160, 90);   // the frame as small as the room's view
    step_frame();
    const int surfaces_before = surface_count(), lists_before = ds_list_count();
    int controller = instance_create_depth(0, 0, -1000, obj_index::obj_lighting_point_lights);
    step_frame();
    const int surfaces = surface_count(), lists = ds_list_count();
    EXPECT_EQ(surfaces, surfaces_before + 2 + 5);   // the two maps and the five lights' own
    EXPECT_EQ(lists, lists_before + 1);
    for (int i = 1; i <= 100; ++i) {
        instance_destroy(controller);
        controller = instance_create_depth(0, 0, -1000, obj_index::obj_lighting_point_lights);
        if (i % 25 == 0) surfaces_lost();
        step_frame();
    }
    EXPECT_EQ(surface_count(), surfaces);
    EXPECT_EQ(ds_list_count(), lists);
    EXPECT_EQ(instance_number(obj_index::obj_lighting_point_light), 5);
    instance_destroy(controller);
    EXPECT_EQ(surface_count(), surfaces_before);
    EXPECT_EQ(ds_list_count(), lists_before);
    surface_resize(application_surface, application_width, application_height);
    world().reset();
    platform_shutdown();
}

}  // namespace
