#pragma once
// One line on the developer console (stdout): how the runtime reports bad input before
// falling back to a defined result.

#include <string>

namespace gm {

void console_message(const std::string& line);

}  // namespace gm
