/*
 * Turns the guide's path into a file URL and asks the system to open it, reporting a refusal on
 * the debug console.
 */
#include "startup/instructions_file.h"

#include <cctype>
#include <cstdio>

#include "runtime/console.h"
#include "runtime/dialogs.h"
#include "runtime/files.h"
#include "startup/myglobal_store.h"

std::string file_url(const std::string& path) {
    std::string url = "file://";
    // Unsigned, because isalnum is undefined for negative values, which bytes above 127 could be
    // as plain char.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator: a space becomes %20.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

void open_instructions() {
    const std::string path = gm::working_directory() + instructions_file_name;
    if (!gm::file_exists(path) || myglobal.disable_instructions_output != 0) return;
    // The guide is there, so a click that shows nothing would look broken: say why.
    if (!gm::url_open(file_url(path)))
        gm::show_debug_message("Cannot show the guide " + path + ": the system has no program that opens it");
}
