#pragma once
// The screens of the title: the values of obj_title::screen_displaying.

inline constexpr int screen_title = 0;
inline constexpr int screen_play = 1;      // PLAY's target: the run leaves the title
inline constexpr int screen_options = 2;
inline constexpr int screen_quit = 3;
inline constexpr int screen_audio = 20;
inline constexpr int screen_video = 30;
inline constexpr int screen_exit = 99;     // the first frame drawn on it ends the game
