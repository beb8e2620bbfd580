#pragma once
// The coin and the digit strips of the score counters.
namespace assets {
void register_score_sprites();
}  // namespace assets
