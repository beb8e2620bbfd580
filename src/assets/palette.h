/*
 * Compile-time colours that the sprite painters either use as they stand or darken and lighten
 * with shade. Being inline constexpr, they can be included in many source files without clashing
 * definitions, and a changed value recolours whatever is painted from it.
 */
#pragma once
// The game's one palette, so every sprite and tile shares a look.

#include "assets/canvas.h"

namespace assets::palette {

inline constexpr rgba ink = rgb(24, 22, 30);            // outlines
// The fourth argument is alpha: 90 of 255 is about 35 percent, so what was painted below still
// shows through.
inline constexpr rgba shadow = rgb(0, 0, 0, 90);
inline constexpr rgba white = rgb(240, 240, 235);
inline constexpr rgba wall = rgb(92, 96, 112);
inline constexpr rgba wall_top = rgb(140, 146, 166);
inline constexpr rgba floor = rgb(196, 184, 160);       // office carpet tiles
inline constexpr rgba floor_line = rgb(176, 164, 140);
inline constexpr rgba wood = rgb(150, 100, 60);
inline constexpr rgba metal = rgb(150, 156, 168);
inline constexpr rgba glass = rgb(150, 210, 235);
inline constexpr rgba yellow = rgb(240, 200, 40);
inline constexpr rgba green = rgb(60, 180, 80);
inline constexpr rgba red = rgb(210, 50, 50);
inline constexpr rgba blue = rgb(50, 100, 220);
inline constexpr rgba skin = rgb(232, 190, 150);
inline constexpr rgba player = rgb(40, 150, 200);       // the player's jacket
inline constexpr rgba enemy = rgb(170, 40, 60);
inline constexpr rgba friendly = rgb(80, 170, 110);
inline constexpr rgba fire = rgb(255, 140, 30);
inline constexpr rgba frost = rgb(150, 220, 255);
inline constexpr rgba gold = rgb(250, 210, 60);

}  // namespace assets::palette
