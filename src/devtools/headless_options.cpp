#include "devtools/headless_options.h"

#include <array>
#include <cstdlib>

#include "runtime/console.h"
#include "runtime/random.h"
#include "startup/myglobal_store.h"
#include "startup/random_seed.h"
#include "startup/rooms_table.h"
#include "devtools/test_rooms.h"

namespace devtools {

namespace {

// A whole number from 1 (and small enough to count floors with), or nothing.
std::optional<int> counted_from_one(const std::string& text) {
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 1 || value > 1000000) return std::nullopt;
    return static_cast<int>(value);
}

struct HeadlessOption {
    const char* name;
    bool takes_value;
    // Stores the value; false when the value is not one the option takes.
    bool (*store)(HeadlessOptions&, const std::string& value);
    const char* value_wanted;   // for the message about a bad value
};

bool store_skip_title(HeadlessOptions& o, const std::string&) {
    o.skip_title = true;
    return true;
}
bool store_stage(HeadlessOptions& o, const std::string& v) {
    std::optional<int> n = counted_from_one(v);
    if (n) o.stage = n;
    return n.has_value();
}
bool store_level(HeadlessOptions& o, const std::string& v) {
    std::optional<int> n = counted_from_one(v);
    if (n) o.level = n;
    return n.has_value();
}
bool store_dump_floor(HeadlessOptions& o, const std::string& v) {
    if (!v.empty()) o.dump_floor = v;
    return !v.empty();
}

bool store_room(HeadlessOptions& o, const std::string& v) {
    if (devtools_test_room_known(v)) o.room = v;
    return devtools_test_room_known(v);
}
bool store_export_tiled(HeadlessOptions& o, const std::string& v) {
    if (!v.empty()) o.export_tiled = v;
    return !v.empty();
}
// The map is imported into the "tiled_import" room.
bool store_import_tiled(HeadlessOptions& o, const std::string& v) {
    if (v.empty()) return false;
    o.import_tiled = v;
    o.room = "tiled_import";
    return true;
}

constexpr std::array<HeadlessOption, 7> game_options{{
    {"--skip-title", false, store_skip_title, ""},
    {"--stage", true, store_stage, "a whole number from 1"},
    {"--level", true, store_level, "a whole number from 1"},
    {"--dump-floor", true, store_dump_floor, "a file name"},
    {"--room", true, store_room, "devtools_lab or tiled_import"},
    {"--export-tiled", true, store_export_tiled, "a file name"},
    {"--import-tiled", true, store_import_tiled, "a map file name in the program's folder"},
}};

}  // namespace

HeadlessOptions& headless_options() {
    static HeadlessOptions options;
    return options;
}

size_t take_headless_option(const std::vector<std::string>& args, size_t i,
                            HeadlessOptions& options) {
    for (const HeadlessOption& option : game_options) {
        if (args[i] != option.name) continue;
        size_t used = option.takes_value ? 2 : 1;
        if (i + used > args.size()) return 0;   // its value is missing
        const std::string value = option.takes_value ? args[i + 1] : std::string();
        if (!option.store(options, value))
            gm::console_printf("vertiloom-headless: %s wants %s, not \"%s\"; ignored", option.name,
                               option.value_wanted, value.c_str());
        return used;
    }
    return 0;
}


void apply_headless_options(const HeadlessOptions& options) {
    set_boot_seed(options.seed);
    // randomize then takes its seeds from the game's own generator, so every run repeats.
    if (options.seed) gm::random_set_deterministic(true);
    set_tiled_import_file(options.import_tiled);
    set_room_after_boot(options.room.empty() ? -1 : devtools_test_room(options.room).value_or(-1));
    myglobal_set_overrides([options](myglobal_store& store) {
        if (options.skip_title) store.display_title_screen = 0;
        if (options.stage) store.stage = *options.stage;
        if (options.level) store.level = *options.level;
    });
}

}  // namespace devtools
