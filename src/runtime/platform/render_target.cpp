#include "runtime/platform/render_target.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/platform/sdl_context.h"

namespace gm {

namespace {
DrawTarget base;
std::vector<DrawTarget> stack;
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

bool target_bind() {
    SDL_Renderer* renderer = sdl_context().renderer;
    if (!renderer) return false;
    SDL_Texture* wanted = target_current().texture;
    if (SDL_GetRenderTarget(renderer) != wanted) SDL_SetRenderTarget(renderer, wanted);
    return true;
}

}  // namespace gm
