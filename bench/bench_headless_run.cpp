// A whole run of vertiloom-headless, as a test or a script starts it: three frames of the
// title from a fixed seed, start-up and shut-down included, in wall time; and a run up to the
// first frame that draws a floor (the title skipped, the floor built in the third frame and
// drawn in the fourth). The tool is the one built beside this benchmark. Beside them, the tool
// asked only for its help: the loader bringing in the shared libraries, and the exit, with
// nothing of the game run; what the runs take beyond it is the game's own.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::string tool_beside_this_program() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "vertiloom-headless").string();
}

// The tool's exit status, or -1 when it could not start.
int run_tool(const std::string& tool, std::vector<std::string> args) {
    args.insert(args.begin(), tool);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, tool.c_str(), &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void headless_run(benchmark::State& state, std::vector<std::string> args) {
    const std::string tool = tool_beside_this_program();
    for (auto _ : state) {
        if (run_tool(tool, args) != 0) {
            state.SkipWithError(("could not run " + tool).c_str());
            return;
        }
    }
}

BENCHMARK_CAPTURE(headless_run, loading_and_exit_alone, std::vector<std::string>{"--help"})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(headless_run, three_frames, std::vector<std::string>{"--seed", "5", "--frames", "3"})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(headless_run, three_frames_of_a_floor,
                  std::vector<std::string>{"--seed", "5", "--skip-title", "--frames", "3"})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_CAPTURE(headless_run, start_up_to_first_floor_drawn,
                  std::vector<std::string>{"--seed", "5", "--skip-title", "--frames", "4"})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
