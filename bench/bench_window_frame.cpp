// Frames of play on the first floor in the game's real window: the platform opens it as the
// game does (on X11, with the renderer the game asks for), the player walks its square, and
// each frame is timed whole, with the time its present took (SDL_RenderPresent: the queued
// draws carried out and the window updated) reported apart as present_ms.
// Without a display (DISPLAY unset) it starts a private Xvfb server of its own, and stops it at
// the end; without Xvfb it skips and says so.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include <SDL.h>

#include "played_floor.h"
#include "runtime/platform/sdl_context.h"

namespace {

std::optional<std::string> program_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return std::nullopt;
}

// The display the window opens on: the one DISPLAY names, or an Xvfb server of our own.
class Display {
public:
    Display() {
        const char* named = std::getenv("DISPLAY");
        if (named && *named) return;
        const std::optional<std::string> xvfb = program_on_path("Xvfb");
        if (!xvfb) {
            error_ = "DISPLAY is unset and Xvfb is not installed (scripts/install-test-deps.sh installs it): "
                     "there is no display to open the window on";
            return;
        }
        start_xvfb(*xvfb);
    }
    ~Display() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Empty when the window has a display to open on.
    const std::string& error() const { return error_; }

private:
    // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
    void start_xvfb(const std::string& xvfb) {
        int ready[2];
        if (pipe(ready) != 0) {
            error_ = "no pipe to hear Xvfb on";
            return;
        }
        std::string fd = std::to_string(ready[1]);
        std::string args[] = {xvfb, "-displayfd", fd, "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(),
                        args[5].data(), args[6].data(), args[7].data(), nullptr};
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            // The server goes with this program, however it ends.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            close(ready[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execv(argv[0], argv);
            _exit(127);
        }
        close(ready[1]);
        if (pid_ < 0) {
            close(ready[0]);
            error_ = "Xvfb could not be started";
            return;
        }
        std::string number;
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 10000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
        close(ready[0]);
        if (number.empty()) {
            error_ = "Xvfb started but gave no display";
            return;
        }
        setenv("DISPLAY", (":" + number).c_str(), 1);
    }

    pid_t pid_ = -1;
    std::string error_;
};

Display& display() {
    static Display d;
    return d;
}

struct WindowSetting {
    const char* render_driver;   // SDL's name of the renderer, or empty for the one the game asks for
    bool vsync;                  // off: the present shows what the frame's drawing costs, unpaced
};

void window_frames(benchmark::State& state, WindowSetting setting) {
    if (!display().error().empty()) {
        state.SkipWithError(display().error().c_str());
        return;
    }
    // The real window: X11, whatever the benchmarks' environment chose for the others.
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (*setting.render_driver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, setting.render_driver);
    if (!setting.vsync) SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    const bool started = bench_floor::start(bench_floor::seed, bench_floor::frames_to_play, false);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_RENDER_VSYNC);
    if (!started) {
        bench_floor::stop();
        state.SkipWithError("the game's window could not open, or no floor was built");
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(gm::sdl_context().renderer, &info);
    state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + ", " + info.name +
                   (setting.vsync ? ", vsync" : ", vsync off"));
    bench_floor::set_zoom(2);
    gm::FrameRenderer& renderer = gm::platform_renderer();
    double present = 0;
    long long frame = 0;
    for (auto _ : state) {
        bench_floor::walk(frame++);
        gm::platform_poll_events();
        gm::feed_delta_time(1e6 / 60);
        gm::step_frame();
        present += renderer.last_present_seconds();
    }
    state.counters["present_ms"] = benchmark::Counter(present * 1e3, benchmark::Counter::kAvgIterations);
    bench_floor::stop();
}

// A whole round of the player's square walk a repetition.
BENCHMARK_CAPTURE(window_frames, as_the_game_asks, WindowSetting{"", true})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(window_frames, as_the_game_asks_without_vsync, WindowSetting{"", false})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240)->Repetitions(5)->ReportAggregatesOnly(true);
// The renderer the game falls back to without an accelerated one, and the headless runs use.
BENCHMARK_CAPTURE(window_frames, software_renderer_without_vsync, WindowSetting{"software", false})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(240)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
