#pragma once
// Text in the draw font, colour and alignment. "\n" breaks a line. A line separation below
// 0 means the font's own line height; a wrap width below 0 means no wrapping (words move to
// the next line when a line would grow wider than the wrap width).

#include <string>

#include "runtime/real.h"

namespace gm {

void draw_text(real x, real y, const std::string& text);
void draw_text_colour(real x, real y, const std::string& text, int colour1, int colour2,
                      int colour3, int colour4, real alpha);
void draw_text_ext(real x, real y, const std::string& text, real separation, real width);
void draw_text_transformed(real x, real y, const std::string& text, real xscale, real yscale,
                           real angle);
void draw_text_ext_colour(real x, real y, const std::string& text, real separation,
                          real width, int colour1, int colour2, int colour3, int colour4,
                          real alpha);
void draw_text_ext_transformed(real x, real y, const std::string& text, real separation,
                               real width, real xscale, real yscale, real angle);
// Corner colours: 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left of the text block.
void draw_text_ext_transformed_colour(real x, real y, const std::string& text,
                                      real separation, real width, real xscale, real yscale,
                                      real angle, int colour1, int colour2, int colour3,
                                      int colour4, real alpha);

// Sizes in pixels in the draw font.
real string_width(const std::string& text);
real string_height(const std::string& text);
real string_width_ext(const std::string& text, real separation, real width);
real string_height_ext(const std::string& text, real separation, real width);

}  // namespace gm
