#include "runtime/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "runtime/console.h"

namespace gm {

namespace {

namespace fs = std::filesystem;

// Links followed before a target counts as a loop (the system's own limit is 40).
constexpr int most_links = 40;

std::function<int(write_step, const std::string&)>& step_hook() {
    static std::function<int(write_step, const std::string&)> hook;
    return hook;
}

const char* step_name(write_step step) {
    switch (step) {
    case write_step::open: return "open";
    case write_step::write: return "write";
    case write_step::flush: return "flush";
    case write_step::close: return "close";
    case write_step::rename: return "rename";
    case write_step::folder_sync: return "folder sync";
    }
    return "write";
}

void report(const std::string& path, const std::string& why, const char* outcome = "the old file is kept") {
    show_debug_message("file: \"" + path + "\" could not be written (" + why + "); " + outcome);
}

void report_step(const std::string& path, write_step step, int error) {
    report(path, std::string(step_name(step)) + ": " + std::strerror(error));
}

// The error a test makes this step fail with; 0 to go on.
int injected(write_step step, const std::string& temp) { return step_hook() ? step_hook()(step, temp) : 0; }

// Built up piece by piece: g++ 12 misreads the one-expression form as an overlapping copy.
std::string temporary_prefix(const fs::path& target) {
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".tmp-";
    return prefix;
}

// A name beside the target that no other writer of this process or another one picks:
// the prefix, the process number and a counter.
std::string temporary_beside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    std::string name = temporary_prefix(target);
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    return (target.parent_path() / name).string();
}

const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "no plain file";
}

// The file a write of path lands in: links followed to the file they name (relative links
// from their own folder), a missing file as it is. Nothing, with a console line, for a target
// that is no plain file or a loop of links.
std::optional<fs::path> write_target(const std::string& path) {
    fs::path at(path);
    for (int hop = 0; hop <= most_links; ++hop) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) {
            if (errno == ENOENT) return at;   // a new file (a missing folder fails at the open)
            report(path, std::string("lstat: ") + std::strerror(errno));
            return std::nullopt;
        }
        if (S_ISREG(info.st_mode)) return at;
        if (!S_ISLNK(info.st_mode)) {
            report(path, std::string("it is ") + kind_of(info.st_mode) + ", not a plain file", "nothing was changed");
            return std::nullopt;
        }
        std::error_code ec;
        const fs::path named = fs::read_symlink(at, ec);
        if (ec) {
            report(path, "readlink: " + ec.message());
            return std::nullopt;
        }
        at = named.is_absolute() ? named : at.parent_path() / named;
    }
    report(path, "too many symbolic links", "nothing was changed");
    return std::nullopt;
}

// The process number in a temporary file's name after its prefix; nothing for another name.
std::optional<pid_t> writer_of(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (ec != std::errc() || end == name.data() + name.size() || *end != '-' || pid <= 0) return std::nullopt;
    return pid;
}

// Temporary files of this target whose writer is gone (killed before its rename). This
// process writes one file at a time, so a name with its own number is left over too (from
// an earlier process of the same number).
void remove_stale_temporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;   // the open of the temporary file says why
    const std::string prefix = temporary_prefix(target);
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<pid_t> pid = writer_of(entry->d_name, prefix);
        if (!pid) continue;
        const bool writer_gone = *pid == ::getpid() || (::kill(*pid, 0) != 0 && errno == ESRCH);
        struct stat info {};
        const fs::path stale = folder / entry->d_name;
        if (writer_gone && ::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(stale.c_str());
    }
    ::closedir(dir);
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written == 0) errno = ENOSPC;   // nothing taken and no reason given: the disc is full
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself last: a folder that cannot be flushed (some file systems have no
// such thing, EINVAL) is no failure.
int sync_folder(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

// The steps from the open to the close; the step that failed and its error, or nothing.
std::optional<std::pair<write_step, int>> write_temporary(const std::string& temp, std::string_view bytes) {
    if (const int error = injected(write_step::open, temp)) return std::pair{write_step::open, error};
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return std::pair{write_step::open, errno};
    std::optional<std::pair<write_step, int>> failed;
    for (write_step step : {write_step::write, write_step::flush}) {
        if (const int error = injected(step, temp)) {
            failed = std::pair{step, error};
        } else if (!(step == write_step::write ? write_all(fd, bytes) : ::fsync(fd) == 0)) {
            failed = std::pair{step, errno};
        }
        if (failed) break;
    }
    const int close_error = injected(write_step::close, temp);
    if (::close(fd) != 0 && !failed) failed = std::pair{write_step::close, errno};
    if (close_error && !failed) failed = std::pair{write_step::close, close_error};
    return failed;
}

}  // namespace

bool write_file_atomically(const std::string& path, std::string_view bytes) {
    const std::optional<fs::path> target = write_target(path);
    if (!target) return false;
    remove_stale_temporaries(*target);
    const std::string temp = temporary_beside(*target);
    if (const auto failed = write_temporary(temp, bytes)) {
        if (failed->first != write_step::open) ::unlink(temp.c_str());
        report_step(path, failed->first, failed->second);
        return false;
    }
    int error = injected(write_step::rename, temp);
    if (!error && std::rename(temp.c_str(), target->c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        report_step(path, write_step::rename, error);
        return false;
    }
    error = injected(write_step::folder_sync, temp);
    if (!error) error = sync_folder(*target);
    if (error) {
        report(path, std::string(step_name(write_step::folder_sync)) + ": " + std::strerror(error),
               "the new file is in place but may not outlast a power cut");
        return false;
    }
    return true;
}

void set_atomic_write_step_hook(std::function<int(write_step, const std::string& temp_path)> hook) {
    step_hook() = std::move(hook);
}

}  // namespace gm
