// vertiloom-headless: runs the game without a window for a number of frames.
//   --frames N  --input FILE  --screenshot FILE.png  --seed S, and the game's own options.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game_options.h"
#include "runtime/platform/headless_runner.h"

namespace {

bool parse_int(const std::string& text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    gm::HeadlessRun run;
    GameOptions game;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        bool has_value = i + 1 < args.size();
        long long number = 0;
        if (option == "--frames" && has_value && parse_int(args[i + 1], number) && number >= 0) {
            run.frames = static_cast<int>(number);
            ++i;
        } else if (option == "--input" && has_value) {
            run.input_file = args[++i];
        } else if (option == "--screenshot" && has_value) {
            run.screenshot = args[++i];
        } else if (option == "--seed" && has_value && parse_int(args[i + 1], number)) {
            run.seed = number;
            ++i;
        } else if (size_t used = game.take(args, i)) {
            i += used - 1;
        } else {
            std::printf("vertiloom-headless: unknown or incomplete option \"%s\"; ignored\n",
                        option.c_str());
        }
    }
    run.setup = [&game, &run] {
        game.setup(run.seed);
        run.first_room = game.first_room();
    };
    run.finish = [&game] { game.finish(); };
    return gm::headless_run(run);
}
