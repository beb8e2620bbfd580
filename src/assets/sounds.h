#pragma once
// The game's sounds, made in code: the title menu's click (sound 0) and hover (sound 1).

#include <cstdint>
#include <vector>

inline constexpr int snd_menu_click = 0;
inline constexpr int snd_menu_hover = 1;
inline constexpr int sound_rate = 22050;

// Mono 16-bit samples at sound_rate.
std::vector<int16_t> make_click_sound();
std::vector<int16_t> make_hover_sound();

// Defines both sounds with the runtime.
void sounds_register();
