// vertiloom-headless: runs the game without a window for a number of frames. The options are
// read by devtools/headless_options; --help (or -h) prints the usage and exits 0; a fault in
// them ends the run with the usage and status 2; an input or a map it cannot read, or an output
// it cannot write, with a message and status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "devtools/headless_options.h"
#include "devtools/monkey_input.h"
#include "devtools/test_rooms.h"
#include "game_options.h"
#include "runtime/platform/headless_runner.h"

namespace {
constexpr int usage_status = 2;
}

int main(int argc, char** argv) {
    devtools::register_all_test_rooms();
    devtools::HeadlessOptions& options = devtools::headless_options();
    if (std::optional<std::string> fault =
            devtools::parse_headless_options({argv + 1, argv + argc}, options)) {
        std::fprintf(stderr, "vertiloom-headless: %s\n%s\n", fault->c_str(),
                     devtools::headless_usage().c_str());
        return usage_status;
    }
    if (options.help) {
        std::printf("%s\n", devtools::headless_help().c_str());
        return 0;
    }
    gm::HeadlessRun run;
    run.frames = options.frames;
    run.input_file = options.input_file;
    if (options.monkey)
        run.input_text = devtools::monkey_script(static_cast<uint64_t>(*options.monkey), options.frames);
    run.screenshot = options.screenshot;
    run.seed = options.seed;
    run.window_width = options.window_width;
    run.window_height = options.window_height;
    run.setup = [&options] { game_setup(options); };
    run.first_room = [&options] { return game_first_room(options); };
    run.finish = [&options] { return game_finish(options); };
    return gm::headless_run(run);
}
