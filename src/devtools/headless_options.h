#pragma once
// The options of vertiloom-headless: the tool parses its command line into this one record,
// and the game's set-up and the end of the run read it. Defaults mean the tool asked for
// nothing. The parser is one table (headless_options.cpp): a new option is one row there.

#include <optional>
#include <string>
#include <vector>

namespace devtools {

struct HeadlessOptions {
    int frames = 1;               // frames to run
    std::string input_file;       // scripted input; empty for none
    std::string screenshot;       // PNG of the last frame; empty for none
    std::optional<long long> seed;   // the boot seed in place of the fixed one
    bool skip_title = false;      // start on the first floor instead of the title screen
    std::optional<int> stage;     // the stage to start on (1 to 20)
    std::optional<int> level;     // the floor of that stage to start on (1 to 10)
    std::string dump_floor;       // the JSON file for the floor when the run ends; empty for none
    std::string room;             // a registered test room to start in; empty for the title
    std::optional<long long> monkey;   // random input from this seed in place of a script
    int window_width = 0;         // the window the frame is scaled to; 0 keeps the default
    int window_height = 0;
    std::string export_tiled;     // the Tiled map file of the room when the run ends; empty for none
    std::string import_tiled;     // the absolute path of a Tiled map, imported in "tiled_import"
    bool help = false;            // print the usage and run nothing
};

// Parses a whole command line (without the program name) into options. Returns nothing when
// every option was understood, else what is wrong (an unknown option, a missing value or
// one out of range, an unknown room); the tool then prints it with headless_usage() and
// exits with status 2. Test rooms must be registered before.
std::optional<std::string> parse_headless_options(const std::vector<std::string>& args,
                                                  HeadlessOptions& options);
// The usage line, naming every option and the registered test rooms.
std::string headless_usage();
// What --help prints: the usage line, then a line for each option and what the status means.
std::string headless_help();

// Puts the options into the game: the boot seed (and repeatable randomize), the store's
// title switch and starting floor once its defaults are set, and the map to import.
void apply_headless_options(const HeadlessOptions& options);

// The options of this run.
HeadlessOptions& headless_options();

}  // namespace devtools
