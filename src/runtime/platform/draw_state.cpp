/*
 * Holds the one set of drawing settings that the shape, sprite and text code reads back, limiting
 * colour, alpha and alignment as they are stored, so that readers need not check them again.
 */
#include "runtime/platform/draw_state.h"

#include <algorithm>

#include "runtime/platform/colour.h"

namespace gm {

namespace {
struct DrawState {
    int colour = c_white;
    double alpha = 1.0;
    int font = -1;
    int halign = fa_left;
    int valign = fa_top;
};
DrawState state;
}  // namespace

// Only the low 24 bits are kept, so -1 reads back as 0xFFFFFF.
void draw_set_colour(int colour) { state.colour = colour & 0xFFFFFF; }
int draw_get_colour() { return state.colour; }
void draw_set_alpha(real alpha) { state.alpha = std::clamp(alpha.value(), 0.0, 1.0); }
real draw_get_alpha() { return state.alpha; }
void draw_set_font(int font) { state.font = font; }
int draw_get_font() { return state.font; }
void draw_set_halign(int halign) { state.halign = std::clamp(halign, fa_left, fa_right); }
int draw_get_halign() { return state.halign; }
void draw_set_valign(int valign) { state.valign = std::clamp(valign, fa_top, fa_bottom); }
int draw_get_valign() { return state.valign; }
// Assigning a fresh object resets every field to its initialiser above.
void draw_state_reset() { state = DrawState{}; }

}  // namespace gm
