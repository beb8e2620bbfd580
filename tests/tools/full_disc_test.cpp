// The headless tool on a full disc: the screenshot and the floor dump cannot be written, the
// tool says so and ends with status 1, and the files there before are left byte for byte,
// with no temporary file beside them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/temp_folders.h"

namespace {

namespace fs = std::filesystem;

struct run_result {
    int status = -1;
    std::string output;
};

// Runs the headless tool with files limited to `most_bytes` (writes past it fail as on a full
// disc); its output comes back through a pipe, which the limit does not touch.
run_result run_headless_on_full_disc(const std::vector<std::string>& args, rlim_t most_bytes) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipe_ends[1], 1);
        ::dup2(pipe_ends[1], 2);
        ::close(pipe_ends[0]);
        std::signal(SIGXFSZ, SIG_IGN);   // a failed write, not a killed program
        rlimit limit{most_bytes, most_bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv{const_cast<char*>(VERTILOOM_HEADLESS_PROGRAM)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(VERTILOOM_HEADLESS_PROGRAM, argv.data());
        _exit(127);
    }
    ::close(pipe_ends[1]);
    run_result result;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<size_t>(got));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(FullDisc, ScreenshotAndDumpFailLoudlyAndKeepTheOldFiles) {
    TempFolders folders;
    const fs::path out = folders.outside("out");
    fs::create_directories(out);
    const std::string shot = (out / "shot.png").string(), dump = (out / "floor.json").string();
    TempFolders::put(shot, "an older picture");
    TempFolders::put(dump, "{\"an\": \"older dump\"}");
    const run_result run = run_headless_on_full_disc(
        {"--seed", "3", "--skip-title", "--frames", "6", "--screenshot", shot, "--dump-floor", dump}, 1024);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("\"" + shot + "\" could not be written (write: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"" + dump + "\" could not be written (write: "), std::string::npos) << run.output;
    EXPECT_EQ(TempFolders::get(shot), "an older picture");
    EXPECT_EQ(TempFolders::get(dump), "{\"an\": \"older dump\"}");
    EXPECT_EQ(names_in(out), (std::vector<std::string>{"floor.json", "shot.png"}));

    // With room on the disc the same run writes both.
    const run_result roomy = run_headless_on_full_disc(
        {"--seed", "3", "--skip-title", "--frames", "6", "--screenshot", shot, "--dump-floor", dump}, RLIM_INFINITY);
    EXPECT_EQ(roomy.status, 0) << roomy.output;
    EXPECT_EQ(TempFolders::get(shot).substr(1, 3), "PNG");
    EXPECT_EQ(TempFolders::get(dump).front(), '{');
    EXPECT_EQ(names_in(out), (std::vector<std::string>{"floor.json", "shot.png"}));
}

}  // namespace
