#include "runtime/platform/render_target.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/platform/held_target.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/surface.h"

namespace gm {

namespace {
DrawTarget base;
std::vector<DrawTarget> stack;

struct WaitingClear {
    bool waiting = false;
    int surface = -1;   // -1: the window
    SDL_Color colour{};
};
WaitingClear waiting_clear;
}  // namespace

Affine Affine::rotate(double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, -sn, sn, cs, 0, 0};
}

void target_set_base(const DrawTarget& target) { base = target; }

const DrawTarget& target_current() { return stack.empty() ? base : stack.back(); }

void target_push(const DrawTarget& target) { stack.push_back(target); }

bool target_pop() {
    if (stack.empty()) return false;
    stack.pop_back();
    return true;
}

int target_stack_depth() { return static_cast<int>(stack.size()); }
void target_clear_stack() { stack.clear(); }

void target_clear_base_later(SDL_Color colour) {
    // What is held, kept or owed of it would miss the clear, which leaves nothing of it.
    held_target_forget(base.texture);
    waiting_clear = {true, base.surface, colour};
}

bool target_clear_waits_here() {
    return waiting_clear.waiting && stack.empty() && base.surface == waiting_clear.surface;
}

bool target_clear_waiting() { return waiting_clear.waiting; }

void target_drop_waiting_clear() { waiting_clear.waiting = false; }

bool target_hold_waiting_clear() {
    if (!target_clear_waits_here() || !sdl_context().renderer) return false;
    waiting_clear.waiting = false;
    if (held_target_clear_later(waiting_clear.colour)) return true;
    waiting_clear.waiting = true;
    return false;
}

void target_settle() {
    held_target_settle_all();   // every texture is given what the CPU holds of it
    target_ready();
}

void target_ready() {
    held_target_write_back();   // pixels held on the CPU go back (or are owed) before anything else draws
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!waiting_clear.waiting || !renderer) return;
    waiting_clear.waiting = false;
    SDL_Texture* texture = waiting_clear.surface >= 0 ? surface_texture(waiting_clear.surface) : nullptr;
    if (waiting_clear.surface >= 0 && !texture) return;   // the surface went meanwhile
    if (SDL_GetRenderTarget(renderer) != texture) SDL_SetRenderTarget(renderer, texture);
    held_target_drawn_into(texture);
    const SDL_Color c = waiting_clear.colour;
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer);
}

bool target_bind() {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer) return false;
    target_ready();
    SDL_Texture* wanted = target_current().texture;
    held_target_drawn_into(wanted);   // the renderer draws into it next
    if (SDL_GetRenderTarget(renderer) != wanted) SDL_SetRenderTarget(renderer, wanted);
    return true;
}

}  // namespace gm
