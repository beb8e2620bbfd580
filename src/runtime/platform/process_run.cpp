/*
 * Forks a child that writes into a pipe, reads that pipe to its end, then reaps the child and
 * judges its exit status.
 */
#include "runtime/platform/process_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace gm {

std::optional<std::string> run_program_output(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    // Built before the fork, so the child allocates nothing; the pointers borrow argv's strings.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return std::nullopt;
    pid_t pid = fork();
    if (pid < 0) {
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        dup2(pipe_fds[1], STDOUT_FILENO);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        execvp(args[0], args.data());
        _exit(127);   // not found
    }
    // With this write end still open here, read would never report the end of the output.
    close(pipe_fds[1]);
    std::string out;
    char buffer[4096];
    while (true) {
        ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
        if (n > 0) {
            out.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    close(pipe_fds[0]);
    int status = 0;
    // Waiting before the pipe is drained could hang, as a child blocked on a full pipe never
    // exits.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A failed execvp arrives here as exit status 127.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

}  // namespace gm
