#pragma once
// Flat and gradient shapes in the current target's drawing coordinates (room pixels
// through the view in Draw, GUI pixels in Draw GUI, surface pixels inside a surface).
// Colours without an argument are the draw colour; every shape uses the draw alpha.

#include "runtime/real.h"

namespace gm {

void draw_clear(int colour);                     // the whole target, opaque
void draw_clear_alpha(int colour, real alpha);   // alpha clamped to 0..1
void draw_point(real x, real y);
void draw_point_colour(real x, real y, int colour);
void draw_line(real x1, real y1, real x2, real y2);
void draw_line_colour(real x1, real y1, real x2, real y2, int colour1, int colour2);
void draw_line_width(real x1, real y1, real x2, real y2, real width);
void draw_line_width_colour(real x1, real y1, real x2, real y2, real width, int colour1,
                            int colour2);
// Corners are inclusive pixels in any order; outline draws a one-pixel frame.
void draw_rectangle(real x1, real y1, real x2, real y2, bool outline);
// Corner colours: 1 at (x1,y1), 2 at (x2,y1), 3 at (x2,y2), 4 at (x1,y2), interpolated.
void draw_rectangle_colour(real x1, real y1, real x2, real y2, int colour1, int colour2,
                           int colour3, int colour4, bool outline);
void draw_circle(real x, real y, real radius, bool outline);
// A radial blend from the centre colour to the edge colour.
void draw_circle_colour(real x, real y, real radius, int centre_colour, int edge_colour,
                        bool outline);
void draw_triangle(real x1, real y1, real x2, real y2, real x3, real y3, bool outline);
void draw_triangle_colour(real x1, real y1, real x2, real y2, real x3, real y3, int colour1,
                          int colour2, int colour3, bool outline);

// Aliases with the other spelling, as the game uses both.
void draw_rectangle_color(real x1, real y1, real x2, real y2, int colour1, int colour2,
                          int colour3, int colour4, bool outline);
void draw_circle_color(real x, real y, real radius, int centre_colour, int edge_colour,
                       bool outline);

}  // namespace gm
