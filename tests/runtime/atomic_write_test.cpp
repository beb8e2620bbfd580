// Files are written whole or not at all: the old file survives a crash, a full disc, a failing
// step and a refused location; links are written through and other kinds of file refused.
#include "runtime/atomic_write.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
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
    // Only the folder's own entries are listed, so a subfolder shows as one name and its contents
    // do not.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // The order of a directory listing is unspecified; sorting lets the tests compare it with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body in a child process and gives how it ended: its exit status, or 128 + the signal.
template <typename Body>
int in_child(Body body) {
    // The child works on a copy of the memory, so a hook, signal setting or file limit set in body
    // never reaches the test process.
    const pid_t pid = ::fork();
    // _exit skips destructors and exit handlers, so the child does not run the clean-up of the
    // TempFolders it shares with the parent.
    if (pid == 0) _exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // SIGKILL is 9 and gives 137. A body should return less than 128, or its status could be taken
    // for a signal.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(AtomicWrite, ReplacesTheFileWholeAndLeavesNothingBeside) {
    TempFolders folders;
    const std::string path = folders.outside("scores.txt");
    TempFolders::put(path, "old");
    EXPECT_TRUE(write_file_atomically(path, "new content\n"));
    EXPECT_EQ(TempFolders::get(path), "new content\n");
    // Empty text for a target that does not exist yet must still make the file.
    EXPECT_TRUE(write_file_atomically(folders.outside("fresh.txt"), ""));
    EXPECT_TRUE(TempFolders::exists(folders.outside("fresh.txt")));
    // The folders program and save come with TempFolders; any other extra name would be a leftover
    // temporary file.
    EXPECT_EQ(names_in(fs::path(path).parent_path()),
              (std::vector<std::string>{"fresh.txt", "program", "save", "scores.txt"}));
}

TEST(AtomicWrite, AWriterKilledBeforeTheRenameLeavesTheOldFileWhole) {
    TempFolders folders;
    const std::string path = folders.outside("save.ini");
    TempFolders::put(path, "[game]\nlevel=\"4\"\n");
    const int ended = in_child([&path] {
        // The hook is called before each step and its result stands for an error number, 0 letting
        // the step go ahead. Killing the process at the rename leaves it no chance to clean up, as
        // in a real crash.
        set_atomic_write_step_hook([](write_step step, const std::string&) {
            if (step == write_step::rename) ::raise(SIGKILL);
            return 0;
        });
        write_file_atomically(path, std::string(100000, 'x'));
        // Reached only if the hook never saw the rename; the parent would then get 0 instead of
        // 137.
        return 0;
    });
    EXPECT_EQ(ended, 128 + SIGKILL);
    // The new text had gone to another file, so the target has not lost a byte.
    EXPECT_EQ(TempFolders::get(path), "[game]\nlevel=\"4\"\n");
    // The next write goes through and replaces it whole.
    EXPECT_TRUE(write_file_atomically(path, "[game]\nlevel=\"5\"\n"));
    EXPECT_EQ(TempFolders::get(path), "[game]\nlevel=\"5\"\n");
}

TEST(AtomicWrite, AFullDiscIsReportedAndKeepsTheOldFile) {
    TempFolders folders;
    const std::string path = folders.outside("floor.json");
    TempFolders::put(path, "{\"seed\": 1}");
    // The exit status is all the parent learns from the child, so each outcome has its own number,
    // and 0 is left out.
    constexpr int reported = 3, kept_quiet = 4, claimed_success = 5;
    const int ended = in_child([&path] {
        // The disc is full after 4 KB: writes past it fail as on a full disc.
        std::signal(SIGXFSZ, SIG_IGN);
        // Going past the limit normally ends the process with SIGXFSZ; with that signal ignored
        // the write fails with an error instead. The hard limit is lowered too and cannot simply
        // be raised again, which is another reason to do this in a child.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ConsoleCapture console;
        // 1 << 20 is 1048576 bytes, 256 times the limit, so the failure comes after part of the
        // text has been written.
        if (write_file_atomically(path, std::string(1 << 20, 'x'))) return claimed_success;
        // The message is caught in the child's own memory, so it has to be checked here and not
        // after in_child returns.
        return console.saw("could not be written") ? reported : kept_quiet;
    });
    EXPECT_EQ(ended, reported);
    EXPECT_EQ(TempFolders::get(path), "{\"seed\": 1}");
    // The partly written temporary file must be gone as well, or failed writes would go on filling
    // the disc.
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
        // If the check fails, the first captured line is shown, or nothing when the console stayed
        // silent.
        EXPECT_TRUE(console.saw("could not be written")) << (console.count() ? console.lines()[0] : "");
    }
    EXPECT_TRUE(fs::is_directory(folders.outside("a_folder")));
    // A temporary file put inside the folder instead of beside it would show here.
    EXPECT_TRUE(fs::is_empty(folders.outside("a_folder")));
}

TEST(AtomicWrite, EveryStepThatFailsIsReportedAndKeepsTheOldFileWhole) {
    struct step_case {
        write_step step;
        const char* named;
    };
    // The bracket and colon are part of the match, so the step must be named as the place of the
    // failure and not just appear somewhere in the message.
    const step_case cases[] = {{write_step::open, "(open: "},   {write_step::write, "(write: "},
                               {write_step::flush, "(flush: "}, {write_step::close, "(close: "},
                               {write_step::rename, "(rename: "}};
    for (const step_case& c : cases) {
        SCOPED_TRACE(c.named);
        // Fresh folders for each case keep a leftover of one failed step from showing up in the
        // next.
        TempFolders folders;
        const std::string path = folders.outside("shot.png");
        TempFolders::put(path, "old picture");
        // Only the chosen step fails, with ENOSPC; the steps before it really run, so the rename
        // case has a complete temporary file to clean up. The hook holds a reference to c and must
        // not outlive this turn of the loop.
        set_atomic_write_step_hook([&c](write_step step, const std::string&) { return step == c.step ? ENOSPC : 0; });
        ConsoleCapture console;
        EXPECT_FALSE(write_file_atomically(path, "new picture"));
        // The hook stays set for the whole process until it is replaced; left in place it would
        // fail later writes too.
        set_atomic_write_step_hook({});
        EXPECT_TRUE(console.saw(c.named)) << (console.count() ? console.lines()[0] : "");
        EXPECT_TRUE(console.saw("the old file is kept"));
        EXPECT_EQ(TempFolders::get(path), "old picture");
        EXPECT_EQ(names_in(fs::path(path).parent_path()), (std::vector<std::string>{"program", "save", "shot.png"}));
    }
}

TEST(AtomicWrite, AFolderThatCannotBeFlushedIsReportedAfterTheRename) {
    TempFolders folders;
    const std::string path = folders.outside("floor.json");
    TempFolders::put(path, "old");
    // This step is kept out of the table above because it comes after the rename, when the old
    // file can no longer be kept.
    set_atomic_write_step_hook([](write_step step, const std::string&) { return step == write_step::folder_sync ? EIO : 0; });
    ConsoleCapture console;
    // A false result therefore does not prove that the old text is still there: here the write is
    // reported as failed although the target already holds the new text.
    EXPECT_FALSE(write_file_atomically(path, "new"));
    set_atomic_write_step_hook({});
    EXPECT_TRUE(console.saw("(folder sync: "));
    EXPECT_EQ(TempFolders::get(path), "new");   // renamed already: the new file is whole
    EXPECT_EQ(names_in(fs::path(path).parent_path()), (std::vector<std::string>{"floor.json", "program", "save"}));
}

TEST(AtomicWrite, SymbolicLinksAreWrittenThroughAndStay) {
    TempFolders folders;
    fs::create_directories(folders.outside("real"));
    const std::string file = folders.outside("real/save.json");
    TempFolders::put(file, "old");
    // The target is relative to the folder the link is in, not to the working directory, so the
    // writer has to resolve it from there.
    fs::create_symlink("real/save.json", folders.outside("relative_link"));
    fs::create_symlink(folders.outside("relative_link"), folders.outside("link_to_link"));
    // A link may be made before its target exists, which gives the dangling case.
    fs::create_symlink(folders.outside("real/new.json"), folders.outside("dangling_link"));

    EXPECT_TRUE(write_file_atomically(folders.outside("link_to_link"), "through two links"));
    // A rename straight onto the link's name would have replaced the link with a plain file and
    // left the real file old.
    EXPECT_TRUE(fs::is_symlink(folders.outside("link_to_link")));
    EXPECT_TRUE(fs::is_symlink(folders.outside("relative_link")));
    EXPECT_EQ(TempFolders::get(file), "through two links");
    // A link to a file not made yet makes that file.
    EXPECT_TRUE(write_file_atomically(folders.outside("dangling_link"), "made"));
    EXPECT_TRUE(fs::is_symlink(folders.outside("dangling_link")));
    EXPECT_EQ(TempFolders::get(folders.outside("real/new.json")), "made");
    // The temporary file went beside the real file, and nothing is left there.
    EXPECT_EQ(names_in(folders.outside("real")), (std::vector<std::string>{"new.json", "save.json"}));

    // The two links point at each other, so following them never reaches a file; the writer must
    // give up after some number of links instead of looping for ever.
    fs::create_symlink(folders.outside("loop_b"), folders.outside("loop_a"));
    fs::create_symlink(folders.outside("loop_a"), folders.outside("loop_b"));
    ConsoleCapture console;
    EXPECT_FALSE(write_file_atomically(folders.outside("loop_a"), "x"));
    EXPECT_TRUE(console.saw("too many symbolic links"));
    EXPECT_TRUE(fs::is_symlink(folders.outside("loop_a")));
}

TEST(AtomicWrite, TargetsThatAreNoPlainFileAreRefusedUntouched) {
    TempFolders folders;
    const std::string fifo = folders.outside("pipe");
    // Opening a pipe for writing normally waits for a reader, so a writer that opened it before
    // checking its kind could hang this test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string socket_path = folders.outside("socket");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and one byte is left free, so the copied path always ends in a
    // zero.
    std::strncpy(address.sun_path, socket_path.c_str(), sizeof address.sun_path - 1);
    // Binding makes the socket's file. Closing the socket does not remove it, so it can still be
    // checked at the end.
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The kind has to be checked after links are followed; the link itself says nothing about the
    // pipe behind it.
    fs::create_symlink(fifo, folders.outside("link_to_pipe"));
    const std::pair<std::string, const char*> cases[] = {
        {fifo, "it is a FIFO"}, {folders.outside("link_to_pipe"), "it is a FIFO"}, {socket_path, "it is a socket"}};
    for (const auto& [path, why] : cases) {
        SCOPED_TRACE(path);
        ConsoleCapture console;
        EXPECT_FALSE(write_file_atomically(path, "text"));
        EXPECT_TRUE(console.saw(why)) << (console.count() ? console.lines()[0] : "");
    }
    ::close(sock);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_socket(socket_path));
    EXPECT_TRUE(fs::is_symlink(folders.outside("link_to_pipe")));
}

TEST(AtomicWrite, TemporaryFilesOfKilledWritesOfTheTargetAreRemoved) {
    TempFolders folders;
    const std::string path = folders.outside("floor.json");
    TempFolders::put(path, "old");
    // A process number that is free now: a child that has ended and been waited for.
    const pid_t gone = ::fork();
    if (gone == 0) _exit(0);
    ::waitpid(gone, nullptr, 0);
    // The name is a dot, the target's name, .tmp-, a process number and a further number. This one
    // belongs to the target and its process is gone, so it must be removed.
    const std::string dead = ".floor.json.tmp-" + std::to_string(gone) + "-3";
    // This process is still running, yet a leftover with its own number is removed too.
    const std::string own = ".floor.json.tmp-" + std::to_string(::getpid()) + "-99";
    const std::string running = ".floor.json.tmp-1-0";   // process 1 runs for as long as the system
    // The process is gone here as well, but the file belongs to another target, and a write clears
    // up only after its own.
    const std::string other_target = ".other.json.tmp-" + std::to_string(gone) + "-0";
    for (const std::string& name : {dead, own, running, other_target}) TempFolders::put(folders.outside(name), "half");
    EXPECT_TRUE(write_file_atomically(path, "new"));
    EXPECT_EQ(TempFolders::get(path), "new");
    std::vector<std::string> expected{other_target, running, "floor.json", "program", "save"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names_in(fs::path(path).parent_path()), expected);
}

TEST(AtomicWrite, TextFilesAreWrittenWholeAtTheirClose) {
    TempFolders folders;
    TempFolders::put(folders.save("log.txt"), "first\n");
    // The bare name is looked up in the save folder, where the first line was put.
    const int file = file_text_open_append("log.txt");
    file_text_write_string(file, "second");
    EXPECT_EQ(TempFolders::get(folders.save("log.txt")), "first\n");   // not yet
    file_text_close(file);
    // The old line is kept and nothing is added after the new text, not even a line break.
    EXPECT_EQ(TempFolders::get(folders.save("log.txt")), "first\nsecond");
}

}  // namespace
}  // namespace gm
