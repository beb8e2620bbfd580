// A frame whose view the CPU still holds is composed onto the window from those pixels, the view
// not given them first. The window must hold exactly the bytes the renderer's own copy of the
// view writes, top byte and all, whatever part of it the CPU holds; and the pixels then owed to
// the view must never show in a frame drawn after it.
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "runtime/platform/colour.h"
#include "runtime/platform/draw_shapes.h"
#include "runtime/platform/draw_sprite.h"
#include "runtime/platform/held_target.h"
#include "runtime/platform/platform_fixture.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"

namespace gm::testing {
namespace {

using ComposedFromHeld = PlatformTest;

constexpr int noise_sprite = 0, view_sprite = 1;

// The window's own bytes, top byte and all.
std::vector<uint8_t> window_bytes() {
    SDL_SetRenderTarget(sdl_context().renderer, nullptr);
    const SDL_Surface* window = SDL_GetWindowSurface(sdl_context().window);
    const auto* at = static_cast<const uint8_t*>(window->pixels);
    return {at, at + static_cast<size_t>(window->pitch) * window->h};
}

// Bytes no frame draws, so that a composition that leaves any pixel alone shows.
void scribble_on_window() {
    SDL_SetRenderTarget(sdl_context().renderer, nullptr);
    SDL_Surface* window = SDL_GetWindowSurface(sdl_context().window);
    std::memset(window->pixels, 0xA5, static_cast<size_t>(window->pitch) * window->h);
}

// The view's texture as it is, nothing given it first, as the renderer copies it onto the window.
std::vector<uint8_t> renderers_copy() {
    SDL_Renderer* renderer = sdl_context().renderer;
    SDL_Texture* view = surface_texture(application_surface);
    scribble_on_window();
    SDL_SetTextureBlendMode(view, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, view, nullptr, nullptr);
    SDL_RenderFlush(renderer);
    return window_bytes();
}

std::vector<uint32_t> noise(int w, int h, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    for (uint32_t& p : pixels) p = static_cast<uint32_t>(random());
    return pixels;
}

void gradient_by_the_renderer() {
    draw_rectangle_colour(0, 0, 1023, 575, c_red, c_lime, c_blue, c_white, false);
}

struct Case {
    const char* what;
    std::function<void()> under;    // drawn in both frames
    std::function<void()> on_cpu;   // drawn into the held view in the first only
    int window_w = window_start_width, window_h = window_start_height;
    bool held_at_composition = true;
};

// Half the view or more held on the CPU is copied out; less is written back as before.
const Case cases[] = {
    {"most of the view under a faded sprite and a turned one, over the renderer's gradient",
     gradient_by_the_renderer,
     [] {
         draw_sprite_ext(view_sprite, 0, 300, 0, 1, 1, 0, c_white, 0.5);
         draw_sprite_ext(noise_sprite, 0, 100, 300, 2, 3, 30, c_white, 1);
     }},
    {"sprites upright and turned over the frame's clear, across the view's edges, most of it covered", [] {},
     [] {
         draw_sprite(view_sprite, 0, -200, 150);
         draw_sprite(noise_sprite, 0, 1010, 40);
         draw_sprite_ext(noise_sprite, 0, 1020, 100, 1.5, 1.5, 200, c_white, 0.6);
     }},
    {"a sprite covering the whole view, faded, over the gradient", gradient_by_the_renderer,
     [] { draw_sprite_ext(view_sprite, 0, 0, 0, 1, 1, 0, c_white, 0.5); }},
    {"a turned sprite alone, too little to copy out", gradient_by_the_renderer,
     [] { draw_sprite_ext(noise_sprite, 0, 500, 300, 2, 3, 30, c_white, 1); }, window_start_width,
     window_start_height, false},
    {"the whole view faded, scaled onto a window twice its size", gradient_by_the_renderer,
     [] { draw_sprite_ext(view_sprite, 0, 0, 0, 1, 1, 0, c_white, 0.5); }, 2 * window_start_width,
     2 * window_start_height, false},
    {"nothing on the CPU", gradient_by_the_renderer, [] {}, window_start_width, window_start_height, false},
};

TEST_F(ComposedFromHeld, TheWindowHoldsTheRenderersCopyAndWhatTheViewIsOwedNeverShowsLater) {
    sprite_define(noise_sprite, sprite_of(48, 40, 24, 20));
    sprite_set_pixels(noise_sprite, 0, 48, 40, noise(48, 40, 6).data());
    sprite_define(view_sprite, sprite_of(1024, 576, 0, 0));
    sprite_set_pixels(view_sprite, 0, 1024, 576, noise(1024, 576, 28).data());
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window_set_size(c.window_w, c.window_h);
        platform_poll_events();
        FixtureDrawer::on_draw = [&c](Instance&) { c.under(); };
        frames();
        const std::vector<uint8_t> plain = window_bytes();
        FixtureDrawer::on_draw = [&c](Instance&) {
            c.under();
            c.on_cpu();
        };
        scribble_on_window();
        frames();
        const std::vector<uint8_t> composed = window_bytes();
        // Composed from the held pixels: the view's texture has not been given them.
        EXPECT_EQ(renderers_copy() != composed, c.held_at_composition);
        held_target_settle(surface_texture(application_surface));
        EXPECT_TRUE(renderers_copy() == composed);
        // What was owed to the view is gone with the next frame's clear.
        FixtureDrawer::on_draw = [&c](Instance&) { c.under(); };
        scribble_on_window();
        frames();
        EXPECT_TRUE(window_bytes() == plain);
        held_target_settle(surface_texture(application_surface));
        EXPECT_TRUE(renderers_copy() == plain);
    }
}

// Asked before the window is touched, the held copy says whether the view would be copied out
// (half of it or more held), leaving the renderer pointed where it was; the window then holds the
// renderer's copy's bytes either way.
TEST_F(ComposedFromHeld, AskedAheadItSaysWhetherTheViewIsCopiedOut) {
    struct Ask {
        const char* what;
        std::function<void()> on_cpu;
        bool copies;
    };
    const Ask asks[] = {
        {"nothing drawn on the CPU", [] {}, false},
        {"a turned sprite alone", [] { draw_sprite_ext(noise_sprite, 0, 500, 300, 2, 3, 30, c_white, 1); }, false},
        {"the whole view faded", [] { draw_sprite_ext(view_sprite, 0, 0, 0, 1, 1, 0, c_white, 0.5); }, true},
    };
    sprite_define(noise_sprite, sprite_of(48, 40, 24, 20));
    sprite_set_pixels(noise_sprite, 0, 48, 40, noise(48, 40, 6).data());
    sprite_define(view_sprite, sprite_of(1024, 576, 0, 0));
    sprite_set_pixels(view_sprite, 0, 1024, 576, noise(1024, 576, 28).data());
    start();
    SDL_Renderer* renderer = sdl_context().renderer;
    for (const Ask& a : asks) {
        SCOPED_TRACE(a.what);
        bool said = !a.copies;
        SDL_Texture *pointed = nullptr, *after = nullptr;
        FixtureDrawer::on_draw = [&](Instance&) {
            gradient_by_the_renderer();
            a.on_cpu();
            pointed = SDL_GetRenderTarget(renderer);
            said = held_target_copies_out(surface_texture(application_surface));
            after = SDL_GetRenderTarget(renderer);
        };
        scribble_on_window();
        frames();
        EXPECT_EQ(said, a.copies);
        EXPECT_EQ(after, pointed);
        const std::vector<uint8_t> composed = window_bytes();
        EXPECT_EQ(renderers_copy() != composed, a.copies);   // copied out: the view was not given them
        held_target_settle(surface_texture(application_surface));
        EXPECT_TRUE(renderers_copy() == composed);
    }
}

}  // namespace
}  // namespace gm::testing
