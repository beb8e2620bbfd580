// The sprite registry.

#include "runtime/console.h"
#include "runtime/world/world_state.h"

namespace gm {

namespace {
// Kept outside the world's state, because World::reset replaces that state and must raise this
// count, not start it again.
unsigned long long definitions_made = 0;
}

unsigned long long sprite_definitions_made() { return definitions_made; }
void sprite_definitions_changed() { ++definitions_made; }

void sprite_define(int index, SpriteDef def) {
    if (index < 0 || index >= 100000) {
        show_debug_message("sprite_define: bad sprite index " + std::to_string(index));
        return;
    }
    // Sizes are raised to at least 1 first, so the default mask worked out from them below cannot
    // be inverted.
    if (def.width < 1) def.width = 1;
    if (def.height < 1) def.height = 1;
    if (def.frames < 1) def.frames = 1;
    // An inverted mask stands for the whole frame. Its edges are inclusive: a 32 by 16 sprite gets
    // 0, 0, 31, 15.
    if (def.mask.right < def.mask.left || def.mask.bottom < def.mask.top)
        def.mask = MaskRect{0, 0, def.width - 1, def.height - 1};
    auto& s = state();
    if (index >= static_cast<int>(s.sprites.size())) {
        // Both vectors grow together, since sprite_def checks the size of one and then indexes the
        // other.
        s.sprites.resize(index + 1);
        s.sprite_defined.resize(index + 1, false);
    }
    s.sprites[index] = std::move(def);
    s.sprite_defined[index] = true;
    // Comes after the new definition is stored, so a mask worked out under the new count uses the
    // new data.
    sprite_definitions_changed();
    s.masks.all_moved();   // instances may wear it already
}

int sprite_add_def(SpriteDef def) {
    // The new index is one past the highest slot, so gaps lower down are not reused.
    int index = static_cast<int>(state().sprites.size());
    sprite_define(index, std::move(def));
    return index;
}

// The pointer leads into the vector, so a later sprite_define that grows the table invalidates it.
const SpriteDef* sprite_def(int sprite) {
    auto& s = state();
    if (sprite < 0 || sprite >= static_cast<int>(s.sprites.size()) || !s.sprite_defined[sprite])
        return nullptr;
    return &s.sprites[sprite];
}

bool sprite_exists(int sprite) { return sprite_def(sprite) != nullptr; }

std::string sprite_get_name(int sprite) {
    const SpriteDef* d = sprite_def(sprite);
    return d ? d->name : "<undefined>";
}

real sprite_get_width(int sprite) {
    const SpriteDef* d = sprite_def(sprite);
    return d ? real(d->width) : real(0);
}

real sprite_get_height(int sprite) {
    const SpriteDef* d = sprite_def(sprite);
    return d ? real(d->height) : real(0);
}

real sprite_get_xoffset(int sprite) {
    const SpriteDef* d = sprite_def(sprite);
    return d ? d->xorigin : real(0);
}

real sprite_get_yoffset(int sprite) {
    const SpriteDef* d = sprite_def(sprite);
    return d ? d->yorigin : real(0);
}

real sprite_get_number(int sprite) {
    const SpriteDef* d = sprite_def(sprite);
    return d ? real(d->frames) : real(0);
}

int sprite_find(const std::string& name) {
    auto& s = state();
    for (int i = 0; i < static_cast<int>(s.sprites.size()); ++i)
        if (s.sprite_defined[i] && s.sprites[i].name == name) return i;
    return -1;
}

}  // namespace gm
