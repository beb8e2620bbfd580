/*
 * Passes each dialog request to its installed handler or, when that member is empty, writes a
 * console line and returns the default answer. The requests share one set of handlers, looked up
 * anew each time, so a replacement takes effect from the next request. The filter parser stands
 * apart and uses no handler.
 */
#include "runtime/dialogs.h"

#include <sstream>

#include "runtime/console.h"

namespace gm {

namespace {

DialogHandlers& handlers() {
    static DialogHandlers installed;
    return installed;
}

// Keeps empty parts between separators but not one after the last: "a||b" gives three parts, "a|"
// gives one, and an empty text none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) parts.push_back(part);
    return parts;
}

}  // namespace

void dialogs_set_handlers(DialogHandlers replacement) { handlers() = std::move(replacement); }

void show_message(const std::string& text) {
    if (handlers().show_message) {
        handlers().show_message(text);
        return;
    }
    show_debug_message("show_message: " + text);
}

std::string get_string(const std::string& prompt, const std::string& fallback) {
    if (handlers().get_string) return handlers().get_string(prompt, fallback);
    show_debug_message("get_string: " + prompt + " -> \"" + fallback + "\"");
    return fallback;
}

std::string get_open_filename(const std::string& filter, const std::string& fname) {
    if (handlers().get_open_filename) return handlers().get_open_filename(filter, fname);
    show_debug_message("get_open_filename: no file dialog; cancelled");
    return "";
}

std::string get_save_filename(const std::string& filter, const std::string& fname) {
    if (handlers().get_save_filename) return handlers().get_save_filename(filter, fname);
    show_debug_message("get_save_filename: no file dialog; cancelled");
    return "";
}

bool url_open(const std::string& url) {
    if (handlers().url_open) return handlers().url_open(url);
    show_debug_message("url_open: " + url);
    return false;
}

std::vector<FileFilter> parse_file_filter(const std::string& filter) {
    const std::vector<std::string> parts = split(filter, '|');
    std::vector<FileFilter> filters;
    // Even parts are descriptions and odd ones their patterns, so "Text|*.txt;*.csv|All|*" gives
    // two filters, the first with two patterns.
    for (size_t i = 0; i < parts.size(); i += 2) {
        FileFilter f{parts[i], {}};
        // With an odd number of parts the last description has no partner.
        if (i + 1 < parts.size()) {
            for (const std::string& pattern : split(parts[i + 1], ';')) {
                if (!pattern.empty()) f.patterns.push_back(pattern);
            }
        }
        if (f.patterns.empty()) f.patterns.push_back("*");
        filters.push_back(std::move(f));
    }
    return filters;
}

}  // namespace gm
