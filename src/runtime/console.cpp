#include "runtime/console.h"

#include <iostream>

namespace gm {

void console_message(const std::string& line) {
    std::cout << line << '\n' << std::flush;
}

}  // namespace gm
