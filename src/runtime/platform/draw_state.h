#pragma once
// The draw state shared by every handler and kept from frame to frame: colour, alpha,
// font and text alignment stay as the last code left them.

#include "runtime/real.h"

namespace gm {

inline constexpr int fa_left = 0;
inline constexpr int fa_center = 1;
inline constexpr int fa_right = 2;
inline constexpr int fa_top = 0;
inline constexpr int fa_middle = 1;
inline constexpr int fa_bottom = 2;

void draw_set_colour(int colour);
int draw_get_colour();
void draw_set_alpha(real alpha);   // clamped to 0..1
real draw_get_alpha();
void draw_set_font(int font);      // -1 is the built-in default font
int draw_get_font();
void draw_set_halign(int halign);
int draw_get_halign();
void draw_set_valign(int valign);
int draw_get_valign();

// The other spelling, as the game uses both.
inline void draw_set_color(int colour) { draw_set_colour(colour); }
inline int draw_get_color() { return draw_get_colour(); }

// Back to the start-up state (white, opaque, default font, left/top); for a new run.
void draw_state_reset();

}  // namespace gm
