#pragma once
// Colours are blue-green-red integers: red in the low byte, blue in the high one.

#include <cstdint>

namespace gm {

inline constexpr int c_black = 0x000000;
inline constexpr int c_white = 0xFFFFFF;
inline constexpr int c_red = 0x0000FF;
inline constexpr int c_lime = 0x00FF00;
inline constexpr int c_blue = 0xFF0000;
inline constexpr int c_yellow = 0x00FFFF;
inline constexpr int c_aqua = 0xFFFF00;
inline constexpr int c_fuchsia = 0xFF00FF;
inline constexpr int c_gray = 0x808080;
inline constexpr int c_dkgray = 0x404040;
inline constexpr int c_ltgray = 0xC0C0C0;
inline constexpr int c_silver = 0xC0C0C0;
inline constexpr int c_green = 0x008000;
inline constexpr int c_maroon = 0x000080;
inline constexpr int c_navy = 0x800000;
inline constexpr int c_olive = 0x008080;
inline constexpr int c_purple = 0x800080;
inline constexpr int c_teal = 0x808000;
inline constexpr int c_orange = 0x40A0FF;

// Each channel is clamped to 0..255.
int make_colour_rgb(int red, int green, int blue);
int colour_get_red(int colour);
int colour_get_green(int colour);
int colour_get_blue(int colour);
// Linear mix: amount 0 gives a, 1 gives b.
int merge_colour(int a, int b, double amount);

}  // namespace gm
