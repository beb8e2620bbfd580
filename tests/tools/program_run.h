#pragma once
// Runs one of the built programs as a child process, as a user would from a shell, and
// collects its exit status and everything it printed.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

struct ProgramResult {
    int status = -1;       // the exit status; -1 when it did not exit normally
    std::string output;    // standard output and standard error together
};

// env: "NAME=value" settings over the test's own environment, or "NAME" to leave one out.
// A program still running after time_limit seconds is killed and gives status -1.
inline ProgramResult run_program(const std::string& program, const std::vector<std::string>& args,
                                 const std::vector<std::string>& env = {}, int time_limit = 60) {
    const std::filesystem::path out_file =
        std::filesystem::temp_directory_path() /
        ("vertiloom_program_run_" + std::to_string(::getpid()) + "_" +
         std::to_string(reinterpret_cast<uintptr_t>(&args)) + ".txt");
    auto named = [](const std::string& setting, const std::string& name) {
        return setting.compare(0, name.size(), name) == 0 && setting.size() > name.size() &&
               setting[name.size()] == '=';
    };
    std::vector<std::string> env_text;
    for (char** e = environ; *e; ++e) {
        bool replaced = false;
        for (const std::string& change : env)
            replaced = replaced || named(*e, change.substr(0, change.find('=')));
        if (!replaced) env_text.push_back(*e);
    }
    for (const std::string& change : env)
        if (change.find('=') != std::string::npos) env_text.push_back(change);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env_text) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    ProgramResult result;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int wait_status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(time_limit);
        while (waitpid(pid, &wait_status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &wait_status, 0);
                break;
            }
            usleep(10000);
        }
        if (WIFEXITED(wait_status)) result.status = WEXITSTATUS(wait_status);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(out_file);
    std::ostringstream text;
    text << in.rdbuf();
    result.output = text.str();
    std::filesystem::remove(out_file);
    return result;
}
