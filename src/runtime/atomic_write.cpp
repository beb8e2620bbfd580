#include "runtime/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "runtime/console.h"

namespace gm {

namespace {

namespace fs = std::filesystem;

std::function<void(const std::string&)>& before_rename() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

void report(const std::string& path, const char* step, int error) {
    show_debug_message("file: \"" + path + "\" could not be written (" + step + ": " +
                       std::strerror(error) + "); the old file is kept");
}

// A name beside the target that no other writer of this process or another one picks.
std::string temporary_beside(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    const fs::path target(path);
    std::string name = ".";
    name += target.filename().string();
    name += ".tmp-";
    name += std::to_string(::getpid());
    name += '-';
    name += std::to_string(counter++);
    return (target.parent_path() / name).string();
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Flushes the file at path to the disc; false (errno set) when it cannot be opened or synced.
bool sync_file(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// The temporary file is whole and flushed: rename it over the target.
bool finish(const std::string& path, const std::string& temp) {
    if (before_rename()) before_rename()(temp);
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        report(path, "rename", error);
        return false;
    }
    return true;
}

}  // namespace

bool write_file_atomically(const std::string& path, std::string_view bytes) {
    const std::string temp = temporary_beside(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        report(path, "open", errno);
        return false;
    }
    const bool written = write_all(fd, bytes);
    int error = errno;
    const bool synced = written && ::fsync(fd) == 0;
    if (written && !synced) error = errno;
    const bool closed = ::close(fd) == 0;
    if (synced && !closed) error = errno;
    if (!written || !synced || !closed) {
        ::unlink(temp.c_str());
        report(path, !written ? "write" : !synced ? "flush" : "close", error);
        return false;
    }
    return finish(path, temp);
}

bool write_file_atomically_with(const std::string& path,
                                const std::function<bool(const std::string& temp_path)>& write_to) {
    const std::string temp = temporary_beside(path);
    errno = 0;
    if (!write_to(temp)) {
        const int error = errno ? errno : EIO;   // the writer may not say why
        std::error_code ec;
        fs::remove(temp, ec);
        report(path, "write", error);
        return false;
    }
    if (!sync_file(temp)) {
        const int error = errno;
        ::unlink(temp.c_str());
        report(path, "flush", error);
        return false;
    }
    return finish(path, temp);
}

void set_atomic_write_before_rename(std::function<void(const std::string& temp_path)> hook) {
    before_rename() = std::move(hook);
}

}  // namespace gm
