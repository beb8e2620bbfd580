#pragma once
// Modal dialogs and the system's default handler. Each goes through a replaceable handler:
// the platform installs real ones, tests install their own, and without one a dialog is a
// console line that gives the default answer (the prompt's default text, or "" for a file
// dialog, which is what cancelling gives).

#include <functional>
#include <string>
#include <vector>

namespace gm {

struct DialogHandlers {
    std::function<void(const std::string& text)> show_message;   // returns once the player closes it
    std::function<std::string(const std::string& prompt, const std::string& fallback)> get_string;
    // filter as in parse_file_filter; fname the suggested name; "" when cancelled.
    std::function<std::string(const std::string& filter, const std::string& fname)> get_open_filename;
    std::function<std::string(const std::string& filter, const std::string& fname)> get_save_filename;
    std::function<bool(const std::string& url)> url_open;   // true when a program took it
};

// Replaces every handler; an empty member goes back to the console default.
void dialogs_set_handlers(DialogHandlers handlers);

void show_message(const std::string& text);
std::string get_string(const std::string& prompt, const std::string& fallback);
std::string get_open_filename(const std::string& filter, const std::string& fname);
std::string get_save_filename(const std::string& filter, const std::string& fname);
// Opens a URL (a file path is taken as a file) with the system's default handler.
bool url_open(const std::string& url);

// One choice of a file dialog's filter: "inventory files|*" is {"inventory files", {"*"}}.
struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};
// A filter text is description|patterns pairs joined by "|", patterns joined by ";"
// ("Text|*.txt;*.csv|All|*"). A description without patterns gets "*".
std::vector<FileFilter> parse_file_filter(const std::string& filter);

}  // namespace gm
