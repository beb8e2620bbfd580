#pragma once
// The ground rules of every floor build: a fixed random state and no window move.

#include <cstdint>
#include <optional>

// The seed that gives every run that skips the title the same first floor.
inline constexpr std::int64_t fixed_seed = 3189619536;

// randomize, then random_set_seed(fixed_seed): the second call decides the state. Returns 0.
int set_seed();
// A developer run's own boot seed in place of fixed_seed (nothing: back to fixed_seed).
void set_boot_seed(std::optional<std::int64_t> seed);
// The game's named constants live as C++ constants beside their users; this script of the
// family has no effect of its own and nothing calls it. Returns 0.
int macros();
// myglobal.am_i_streaming = 0, so the generator never moves the window. Returns 0.
int set_streaming();
