#pragma once
// The game's options of vertiloom-headless: the tool parses them into this one record, and the
// game's set-up and the end of the run read it. Defaults mean the tool asked for nothing.

#include <optional>
#include <string>
#include <vector>

namespace devtools {

struct HeadlessOptions {
    bool skip_title = false;      // start on the first floor instead of the title screen
    std::optional<int> stage;     // the stage to start on (from 1)
    std::optional<int> level;     // the floor of that stage to start on (from 1)
    std::string dump_floor;       // the JSON file for the floor when the run ends; empty for none
    std::optional<long long> seed;   // the boot seed in place of the fixed one
    std::string room;             // a developer tools' test room to start in; empty for the title
    std::string export_tiled;     // the Tiled map file of the room when the run ends; empty for none
    std::string import_tiled;     // a Tiled map (in the working folder) for the "tiled_import" room
};

// Puts the options into the game: the boot seed (and repeatable randomize), the store's
// title switch and starting floor once its defaults are set, and the test room to start in.
void apply_headless_options(const HeadlessOptions& options);

// The options of this run.
HeadlessOptions& headless_options();

// Takes the game option at args[i] with its value into options; returns how many arguments
// it used, 0 when args[i] is not a game option or its value is missing. A bad value is
// reported on the console, used up and ignored.
size_t take_headless_option(const std::vector<std::string>& args, size_t i,
                            HeadlessOptions& options);

}  // namespace devtools
