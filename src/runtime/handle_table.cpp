/*
 * Prints a text and a line end to standard output.
 */
#include "runtime/handle_table.h"

#include <cstdio>

namespace gm {

void runtime_warning(const std::string& text) {
    std::fputs(text.c_str(), stdout);
    std::fputc('\n', stdout);
}

}  // namespace gm
