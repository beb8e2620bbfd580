#pragma once
// One text of a title menu: what it says, its top-left corner in room pixels and its size in
// the menu font, measured once when the title is made.

#include <string>

#include "runtime/real.h"

struct MenuText {
    std::string text;
    gm::real x = 0, y = 0;
    gm::real x_length = 0, y_height = 0;
};

inline constexpr int menu_font = 1;
inline constexpr int font_after_menu = 2;
inline constexpr int menu_white = 16777215;
inline constexpr int menu_red = 255;

// Sets the size of the text in the current font.
void measure_menu_text(MenuText& element);
// The text (with suffix after it) in white with a red bottom-left corner.
void draw_menu_text(const MenuText& element, const std::string& suffix = "");
// The mouse is over the text's own box, edges included.
bool menu_text_hovered(const MenuText& element);
// An outline in the text's colours, margin wider than the text on the left and right.
void draw_menu_outline(const MenuText& element, gm::real margin);
