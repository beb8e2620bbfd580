#pragma once
// The real dialogs: an SDL message box, zenity for the text prompt and the file dialogs
// (run without a shell; missing or cancelled gives ""), SDL_OpenURL for the default handler.

#include <string>
#include <vector>

namespace gm {

void dialogs_install_real();
void dialogs_install_console();   // headless: every dialog is a console line

// The zenity command lines, apart for tests.
std::vector<std::string> zenity_entry_args(const std::string& prompt, const std::string& fallback);
std::vector<std::string> zenity_file_args(const std::string& filter, const std::string& fname,
                                          bool save);
// A URL for SDL_OpenURL: anything without a scheme is a file, made absolute.
std::string url_for(const std::string& target);

}  // namespace gm
