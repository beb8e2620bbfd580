#pragma once
// Runs a helper program without a shell (the arguments go to it as they are) and collects
// what it prints.

#include <optional>
#include <string>
#include <vector>

namespace gm {

// Standard output of the program when it exits with status 0; nothing when it cannot be
// started, fails or is cancelled. Waits for the program to end.
std::optional<std::string> run_program_output(const std::vector<std::string>& argv);

}  // namespace gm
