// The installed renderer; the default one draws nothing.

#include "runtime/world/world_state.h"

namespace gm {

namespace {
Renderer& null_renderer() {
    static Renderer none;
    return none;
}
}  // namespace

void set_renderer(Renderer* r) { state().renderer = r; }

Renderer& renderer() {
    Renderer* r = state().renderer;
    return r ? *r : null_renderer();
}

}  // namespace gm
