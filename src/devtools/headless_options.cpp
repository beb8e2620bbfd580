/*
 * Turns the command line into a HeadlessOptions record and then hands that record to the game. One
 * table drives the parser, the usage line and the help, and its store functions both check a value
 * and write it to the record. Test rooms must be registered before parsing, because room names are
 * looked up there. apply_headless_options comes after a successful parse and passes on the seed,
 * the map and the store overrides.
 */
#include "devtools/headless_options.h"

#include <cerrno>
#include <climits>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "devtools/devtools_test_rooms.h"
#include "devtools/test_rooms.h"
#include "runtime/random.h"
#include "startup/myglobal_store.h"
#include "startup/random_seed.h"

namespace devtools {

namespace {

// A whole decimal number and nothing else, within [low, high].
std::optional<long long> whole_number(const std::string& text, long long low, long long high) {
    // On an empty text strtoll stops at the terminator and returns 0, which would pass as a
    // number.
    if (text.empty()) return std::nullopt;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != '\0' || value < low || value > high) return std::nullopt;
    return value;
}

// Each store takes the option's value and returns false when it is not one the option takes.
bool store_frames(HeadlessOptions& o, const std::string& v) {
    // The upper bound is what makes the cast to int lossless; 0 frames is accepted.
    std::optional<long long> n = whole_number(v, 0, INT_MAX);
    if (n) o.frames = static_cast<int>(*n);
    return n.has_value();
}
bool store_input(HeadlessOptions& o, const std::string& v) {
    o.input_file = v;
    return !v.empty();
}
bool store_screenshot(HeadlessOptions& o, const std::string& v) {
    o.screenshot = v;
    return !v.empty();
}
bool store_seed(HeadlessOptions& o, const std::string& v) {
    // These bounds exclude nothing, so an overflowing seed is caught by the ERANGE test alone.
    // Negative seeds are accepted.
    std::optional<long long> n = whole_number(v, LLONG_MIN, LLONG_MAX);
    if (n) o.seed = n;
    return n.has_value();
}
bool store_skip_title(HeadlessOptions& o, const std::string&) {
    o.skip_title = true;
    return true;
}
bool store_stage(HeadlessOptions& o, const std::string& v) {
    std::optional<long long> n = whole_number(v, 1, 20);
    if (n) o.stage = static_cast<int>(*n);
    return n.has_value();
}
bool store_level(HeadlessOptions& o, const std::string& v) {
    std::optional<long long> n = whole_number(v, 1, 10);
    if (n) o.level = static_cast<int>(*n);
    return n.has_value();
}
bool store_dump_floor(HeadlessOptions& o, const std::string& v) {
    o.dump_floor = v;
    return !v.empty();
}
bool store_room(HeadlessOptions& o, const std::string& v) {
    o.room = v;
    // The name is already in the record when the lookup fails, but the false result ends the
    // parse.
    return find_test_room(v) != nullptr;
}
bool store_monkey(HeadlessOptions& o, const std::string& v) {
    std::optional<long long> n = whole_number(v, 0, LLONG_MAX);
    if (n) o.monkey = n;
    return n.has_value();
}
bool store_export_tiled(HeadlessOptions& o, const std::string& v) {
    o.export_tiled = v;
    return !v.empty();
}
// The map is imported into the "tiled_import" test room; a relative path is the shell's, from
// the folder the tool was started in.
bool store_import_tiled(HeadlessOptions& o, const std::string& v) {
    if (v.empty()) return false;
    o.import_tiled = std::filesystem::absolute(v).string();
    // This writes the same field as --room, so whichever of the two comes last on the command line
    // decides the starting room.
    o.room = "tiled_import";
    return find_test_room(o.room) != nullptr;
}
bool store_help(HeadlessOptions& o, const std::string&) {
    o.help = true;
    return true;
}
constexpr long long largest_window_side = 16384;
bool store_window_size(HeadlessOptions& o, const std::string& v) {
    // "800x600" splits at index 3 into "800" and "600". "x600" fails on its empty width, and
    // "800x600x2" fails because "600x2" is not a whole number.
    size_t x = v.find('x');
    if (x == std::string::npos) return false;
    std::optional<long long> w = whole_number(v.substr(0, x), 1, largest_window_side);
    std::optional<long long> h = whole_number(v.substr(x + 1), 1, largest_window_side);
    // Both sides are checked before either is stored, so a bad height leaves the width unchanged
    // too.
    if (!w || !h) return false;
    o.window_width = static_cast<int>(*w);
    o.window_height = static_cast<int>(*h);
    return true;
}

struct HeadlessOption {
    const char* name;
    // A null here also tells the parser not to consume the next argument. Such a row needs a store
    // that cannot return false, since the error message appends this text.
    const char* value;   // what the value is, for the usage line; nullptr when it takes none
    bool (*store)(HeadlessOptions&, const std::string& value);
    const char* help;    // what the option does, for --help
};

// The row order is the order shown in the usage line and the help.
constexpr HeadlessOption option_table[] = {
    {"--seed", "S", store_seed, "the run's seed in place of the fixed one; every run with it repeats"},
    {"--skip-title", nullptr, store_skip_title, "start on the first floor instead of the title screen"},
    {"--stage", "1-20", store_stage, "the stage to start on"},
    {"--level", "1-10", store_level, "the floor of that stage to start on"},
    {"--frames", "N", store_frames, "frames to run (default 1), 60 to a second"},
    {"--input", "FILE", store_input, "scripted input: lines of frame, event and values"},
    {"--monkey", "SEED", store_monkey, "random input from this seed in place of a script"},
    {"--screenshot", "FILE.png", store_screenshot, "the last frame as a PNG picture"},
    {"--dump-floor", "FILE.json", store_dump_floor, "the floor (grids, tiles, path grid, instances) at the end"},
    {"--room", "NAME", store_room, "start in a test room (named below)"},
    {"--window-size", "WxH", store_window_size, "the window the frame is scaled to"},
    {"--export-tiled", "FILE.json", store_export_tiled, "the room at the end as a Tiled map"},
    {"--import-tiled", "FILE.json", store_import_tiled, "a Tiled map, read into the \"tiled_import\" room"},
    {"--help", nullptr, store_help, "this help"},
    {"-h", nullptr, store_help, "this help"},
};

// The match is exact, so "--seed=5" is unknown; name and value are separate arguments. The result
// points into the static table and stays valid.
const HeadlessOption* find_option(const std::string& name) {
    for (const HeadlessOption& option : option_table)
        if (name == option.name) return &option;
    return nullptr;
}

}  // namespace

std::optional<std::string> parse_headless_options(const std::vector<std::string>& args,
                                                  HeadlessOptions& options) {
    // A repeated option overwrites its earlier value. On an error, the options stored before it
    // remain in the record.
    for (size_t i = 0; i < args.size(); ++i) {
        const HeadlessOption* option = find_option(args[i]);
        if (!option) return "unknown option \"" + args[i] + "\"";
        std::string value;
        if (option->value) {
            if (i + 1 >= args.size()) return std::string(option->name) + " wants a value";
            // The next argument is taken whatever it looks like, which lets "--seed -5" work. In
            // "--seed --stage 3" the value is "--stage", and the seed's number check rejects it.
            value = args[++i];
        }
        if (!option->store(options, value))
            return std::string(option->name) + " wants " + option->value + ", not \"" + value + "\"";
    }
    return std::nullopt;
}

std::string headless_usage() {
    std::string usage = "usage: vertiloom-headless";
    for (const HeadlessOption& option : option_table) {
        usage += std::string(" [") + option.name;
        if (option.value) usage += std::string(" ") + option.value;
        usage += "]";
    }
    std::vector<std::string> rooms = test_room_names();
    if (!rooms.empty()) {
        usage += "  (rooms:";
        for (const std::string& room : rooms) usage += " " + room;
        usage += ")";
    }
    return usage;
}

std::string headless_help() {
    std::string help = headless_usage() + "\n\nRuns Vertiloom without a window or sound device.\n";
    for (const HeadlessOption& option : option_table) {
        std::string left = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
        // Pads the left column to 26 characters, or to one more than its own length if that is
        // longer. "  --seed S" grows from 10 to 26; "  --export-tiled FILE.json" is already 26 and
        // becomes 27, which keeps a space before the help text.
        left.resize(std::max<size_t>(left.size() + 1, 26), ' ');
        help += left + option.help + "\n";
    }
    help += "Status: 0 when the run went through; 1 when an input or a map could not be read or an output "
            "could not be written; 2 for an unknown option or a missing or wrong value.";
    return help;
}

HeadlessOptions& headless_options() {
    // Built on the first call; later calls return the same record, so changes are seen by every
    // caller.
    static HeadlessOptions options;
    return options;
}

void apply_headless_options(const HeadlessOptions& options) {
    set_boot_seed(options.seed);
    // randomize then takes its seeds from the game's own generator, so every run repeats.
    if (options.seed) gm::random_set_deterministic(true);
    set_tiled_import_file(options.import_tiled);
    // The callback holds its own copy of the options, so it stays valid if it runs after the
    // caller's record is gone. Each test asks whether an option was given, and the store keeps its
    // own value for those that were not.
    myglobal_set_overrides([options](myglobal_store& store) {
        if (options.skip_title) store.display_title_screen = 0;
        if (options.stage) store.stage = *options.stage;
        if (options.level) store.level = *options.level;
    });
}

}  // namespace devtools
