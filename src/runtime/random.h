#pragma once
// The game's one random generator. Every draw below takes exactly one number from it and
// counts it, so a test can say "draws nothing" or script the draws.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "runtime/real.h"
#include "runtime/value.h"

namespace gm {

real random(real n);                   // [0, n)
real random_range(real a, real b);     // [a, b)
real irandom(real n);                  // whole number 0..n, both ends included
real irandom_range(real a, real b);    // whole number a..b, both ends included
// Picks one argument uniformly; draws once even for a single argument.
Value choose(std::initializer_list<Value> options);
real choose(std::initializer_list<real> options);
Value choose_from(const std::vector<Value>& options);

void random_set_seed(int64_t seed);
int64_t random_get_seed();
// A fresh seed: from the clock in play, from the generator itself when deterministic.
void randomize();
void random_set_deterministic(bool on);

uint64_t random_draw_count();
// Tests: while set, every draw takes its unit fraction [0, 1) from this function instead of
// the generator (still counted). Pass an empty function to go back to the generator.
void random_set_scripted(std::function<double()> next_unit);

}  // namespace gm
