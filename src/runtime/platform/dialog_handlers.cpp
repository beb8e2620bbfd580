/*
 * Builds a set of dialog callbacks and hands it to the runtime's dialog layer, which then holds
 * the only route to them. Text and file prompts each build an argument list, run it as a child
 * program and cut its output to one line; messages and links go to SDL directly. Nothing is kept
 * here between calls: the window caption is read anew for each dialog.
 */
#include "runtime/platform/dialog_handlers.h"

#include <SDL.h>

#include <filesystem>

#include "runtime/dialogs.h"
#include "runtime/platform/process_run.h"
#include "runtime/platform/sdl_context.h"
#include "runtime/platform/window.h"

namespace gm {

namespace {

// No output at all becomes "", so callers cannot tell a failed run from an empty answer. The
// newline that ends the output is dropped: "a.txt\n" gives "a.txt".
std::string first_line(const std::optional<std::string>& out) {
    if (!out) return "";
    std::string s = *out;
    size_t end = s.find('\n');
    return end == std::string::npos ? s : s.substr(0, end);
}

}  // namespace

std::vector<std::string> zenity_entry_args(const std::string& prompt, const std::string& fallback) {
    // Each value is joined to its option with "=", so a prompt that begins with "--" is still read
    // as text.
    return {"zenity", "--entry", "--title=" + window_get_caption(), "--text=" + prompt,
            "--entry-text=" + fallback};
}

std::vector<std::string> zenity_file_args(const std::string& filter, const std::string& fname,
                                          bool save) {
    std::vector<std::string> args{"zenity", "--file-selection", "--title=" + window_get_caption()};
    if (save) {
        args.push_back("--save");
        args.push_back("--confirm-overwrite");
    }
    if (!fname.empty()) args.push_back("--filename=" + fname);
    for (const FileFilter& f : parse_file_filter(filter)) {
        // A description "Text" with patterns *.txt and *.md gives "--file-filter=Text | *.txt
        // *.md".
        std::string arg = "--file-filter=" + f.description + " |";
        for (const std::string& p : f.patterns) arg += " " + p;
        args.push_back(arg);
    }
    return args;
}

std::string url_for(const std::string& target) {
    if (target.find("://") != std::string::npos) return target;
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(target, ec);
    return "file://" + (ec ? target : p.string());
}

void dialogs_install_real() {
    DialogHandlers h;
    h.show_message = [](const std::string& text) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, window_get_caption().c_str(),
                                 text.c_str(), sdl_context().window);
    };
    h.get_string = [](const std::string& prompt, const std::string& fallback) {
        return first_line(run_program_output(zenity_entry_args(prompt, fallback)));
    };
    h.get_open_filename = [](const std::string& filter, const std::string& fname) {
        return first_line(run_program_output(zenity_file_args(filter, fname, false)));
    };
    h.get_save_filename = [](const std::string& filter, const std::string& fname) {
        return first_line(run_program_output(zenity_file_args(filter, fname, true)));
    };
    // SDL returns 0 on success, which here means the request was passed on, not that the page
    // opened.
    h.url_open = [](const std::string& url) { return SDL_OpenURL(url_for(url).c_str()) == 0; };
    dialogs_set_handlers(std::move(h));
}

void dialogs_install_console() { dialogs_set_handlers({}); }

}  // namespace gm
