// Peak memory of vertiloom-headless (the tool built beside this benchmark), as the kernel
// counts it for a finished child (wait4's maximum resident set): once sitting on the title,
// and once playing from the first floor through 100 more, each asked for with F3 (the
// developer key that builds a new floor) from a scripted input, for as many frames as the
// title run. The counters give both peaks in megabytes and the second over the first; each a
// median over the iterations.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr int floors_rebuilt = 100;
constexpr int first_press_frame = 10;   // the first floor stands by then
constexpr int frames_between_presses = 4;
constexpr int frames = first_press_frame + floors_rebuilt * frames_between_presses + 10;
constexpr int vk_f3 = 114;
// What the game prints once for every floor it builds.
constexpr std::string_view build_line = "Time Taken to Generate";

std::string tool_beside_this_program() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / "vertiloom-headless").string();
}

// F3 pressed and let go again, frames_between_presses apart.
std::string rebuild_script() {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("bench_memory_" + std::to_string(getpid()) + ".txt")).string();
    std::ofstream out(path);
    for (int k = 0; k < floors_rebuilt; ++k) {
        const int frame = first_press_frame + k * frames_between_presses;
        out << frame << " key_down " << vk_f3 << "\n" << frame + 1 << " key_up " << vk_f3 << "\n";
    }
    return out ? path : std::string();
}

struct Run {
    bool ok = false;
    long peak_kb = 0;
    int floors_built = 0;   // the build lines the tool printed
};

// The tool run to its end with its output read back; its peak from wait4.
Run run_tool(const std::string& tool, std::vector<std::string> args) {
    Run run;
    args.insert(args.begin(), tool);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    if (started != 0) {
        close(pipe_ends[0]);
        return run;
    }
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peak_kb = usage.ru_maxrss;
    for (size_t at = output.find(build_line); at != std::string::npos; at = output.find(build_line, at + 1))
        ++run.floors_built;
    return run;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void BM_PeakMemoryTitleAndAfterAHundredFloors(benchmark::State& state) {
    const std::string tool = tool_beside_this_program();
    const std::string script = rebuild_script();
    if (script.empty()) {
        state.SkipWithError("could not write the input script");
        return;
    }
    const std::string frame_count = std::to_string(frames);
    std::vector<double> title_mb, floors_mb, ratio;
    for (auto _ : state) {
        const Run title = run_tool(tool, {"--seed", "5", "--frames", frame_count});
        const Run floors = run_tool(tool, {"--seed", "5", "--skip-title", "--frames", frame_count, "--input", script});
        if (!title.ok || !floors.ok) {
            state.SkipWithError(("could not run " + tool).c_str());
            break;
        }
        // The first floor and every one F3 asked for.
        if (floors.floors_built != floors_rebuilt + 1) {
            state.SkipWithError(("the run built " + std::to_string(floors.floors_built) + " floors").c_str());
            break;
        }
        title_mb.push_back(static_cast<double>(title.peak_kb) / 1024);
        floors_mb.push_back(static_cast<double>(floors.peak_kb) / 1024);
        ratio.push_back(static_cast<double>(floors.peak_kb) / static_cast<double>(title.peak_kb));
    }
    std::filesystem::remove(script);
    state.counters["title_peak_mb"] = median(title_mb);
    state.counters["after_100_floors_peak_mb"] = median(floors_mb);
    state.counters["floors_over_title"] = median(ratio);
}
BENCHMARK(BM_PeakMemoryTitleAndAfterAHundredFloors)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
