#pragma once
// The game's own options of vertiloom-headless, and its set-up for a run.

#include <optional>
#include <string>
#include <vector>

class GameOptions {
public:
    // Takes the option at args[i] with its values; returns how many arguments it used,
    // 0 when it is not a game option.
    size_t take(const std::vector<std::string>& args, size_t i);
    // Once the platform is up, before the first frame; seed is the run's --seed.
    void setup(std::optional<long long> seed);
    void finish();   // after the last frame
    int first_room() const;   // after the set-up: the room to begin in
};
