// Files are written whole or not at all: the old file survives a crash, a full disc and a
// refused location.
#include "runtime/atomic_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "runtime/console_capture.h"
#include "runtime/files.h"
#include "runtime/temp_folders.h"

namespace gm {
namespace {

namespace fs = std::filesystem;

// The names in a folder (a leftover temporary file shows here).
std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body in a child process and gives how it ended: its exit status, or 128 + the signal.
template <typename Body>
int in_child(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) _exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(AtomicWrite, ReplacesTheFileWholeAndLeavesNothingBeside) {
    TempFolders folders;
    const std::string path = folders.outside("scores.txt");
    TempFolders::put(path, "old");
    EXPECT_TRUE(write_file_atomically(path, "new content\n"));
    EXPECT_EQ(TempFolders::get(path), "new content\n");
    EXPECT_TRUE(write_file_atomically(folders.outside("fresh.txt"), ""));
    EXPECT_TRUE(TempFolders::exists(folders.outside("fresh.txt")));
    EXPECT_EQ(names_in(fs::path(path).parent_path()),
              (std::vector<std::string>{"fresh.txt", "program", "save", "scores.txt"}));
}

TEST(AtomicWrite, AWriterKilledBeforeTheRenameLeavesTheOldFileWhole) {
    TempFolders folders;
    const std::string path = folders.outside("save.ini");
    TempFolders::put(path, "[game]\nlevel=\"4\"\n");
    const int ended = in_child([&path] {
        set_atomic_write_before_rename([](const std::string&) { ::raise(SIGKILL); });
        write_file_atomically(path, std::string(100000, 'x'));
        return 0;
    });
    EXPECT_EQ(ended, 128 + SIGKILL);
    EXPECT_EQ(TempFolders::get(path), "[game]\nlevel=\"4\"\n");
    // The next write goes through and replaces it whole.
    EXPECT_TRUE(write_file_atomically(path, "[game]\nlevel=\"5\"\n"));
    EXPECT_EQ(TempFolders::get(path), "[game]\nlevel=\"5\"\n");
}

TEST(AtomicWrite, AFullDiscIsReportedAndKeepsTheOldFile) {
    TempFolders folders;
    const std::string path = folders.outside("floor.json");
    TempFolders::put(path, "{\"seed\": 1}");
    constexpr int reported = 3, kept_quiet = 4, claimed_success = 5;
    const int ended = in_child([&path] {
        // The disc is full after 4 KB: writes past it fail as on a full disc.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ConsoleCapture console;
        if (write_file_atomically(path, std::string(1 << 20, 'x'))) return claimed_success;
        return console.saw("could not be written") ? reported : kept_quiet;
    });
    EXPECT_EQ(ended, reported);
    EXPECT_EQ(TempFolders::get(path), "{\"seed\": 1}");
    EXPECT_EQ(names_in(fs::path(path).parent_path()),
              (std::vector<std::string>{"floor.json", "program", "save"}));
}

TEST(AtomicWrite, LocationsThatCannotBeWrittenAreReported) {
    TempFolders folders;
    TempFolders::put(folders.outside("plain_file"), "x");
    fs::create_directories(folders.outside("a_folder"));
    const std::string cases[] = {
        "/proc/vertiloom_cannot_write_here.txt",     // a read-only file system
        folders.outside("plain_file") + "/inside.txt",   // a file is not a folder
        folders.outside("no_such_folder") + "/out.txt",
        folders.outside("a_folder"),                 // a folder cannot be replaced by a file
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        ConsoleCapture console;
        EXPECT_FALSE(write_file_atomically(path, "text"));
        EXPECT_TRUE(console.saw("could not be written")) << (console.count() ? console.lines()[0] : "");
    }
    EXPECT_TRUE(fs::is_directory(folders.outside("a_folder")));
    EXPECT_TRUE(fs::is_empty(folders.outside("a_folder")));
}

TEST(AtomicWrite, AWriterThatFailsLeavesNoTemporaryFile) {
    TempFolders folders;
    const std::string path = folders.outside("shot.png");
    TempFolders::put(path, "old picture");
    ConsoleCapture console;
    EXPECT_FALSE(write_file_atomically_with(path, [](const std::string& temp) {
        TempFolders::put(temp, "half a pic");
        return false;
    }));
    EXPECT_EQ(TempFolders::get(path), "old picture");
    EXPECT_EQ(names_in(fs::path(path).parent_path()),
              (std::vector<std::string>{"program", "save", "shot.png"}));
}

TEST(AtomicWrite, TextFilesAreWrittenWholeAtTheirClose) {
    TempFolders folders;
    TempFolders::put(folders.save("log.txt"), "first\n");
    const int file = file_text_open_append("log.txt");
    file_text_write_string(file, "second");
    EXPECT_EQ(TempFolders::get(folders.save("log.txt")), "first\n");   // not yet
    file_text_close(file);
    EXPECT_EQ(TempFolders::get(folders.save("log.txt")), "first\nsecond");
}

}  // namespace
}  // namespace gm
