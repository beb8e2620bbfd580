#pragma once
// Files as game scripts see them. Two folders matter: the save area (the user's data folder
// for the game) and the program folder (where the executable and its data files live).
// A relative name is read from the save area when it is there, else from the program
// folder, and written to the save area; an absolute name (one the player chose, or one built
// on working_directory()) is used as given. A relative name may not climb out of those
// folders with "..": such a name is refused with a console line.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/real.h"

namespace gm {

// The program folder, ending in "/". Game code appends file names to it directly.
const std::string& working_directory();
// The save area, ending in "/" (created on first use).
const std::string& save_area();
// Tests and the headless runner point the folders elsewhere; a missing "/" is added.
void set_working_directory(const std::string& folder);
void set_save_area(const std::string& folder);
// Back to the program's own folders (a test that pointed them elsewhere, when it ends).
void use_default_folders();

// Where a read of name finds its file: the save area first, then the program folder.
// Nothing for a name that exists in neither place or that is refused.
std::optional<std::string> file_path_for_read(const std::string& name);
// Where a write of name goes: the save area for a relative name. Nothing when refused.
std::optional<std::string> file_path_for_write(const std::string& name);

bool file_exists(const std::string& name);   // a regular file, found as a read would find it
// Deletes the file a write of name would make; true when a file was removed.
bool file_delete(const std::string& name);

// A size no real file of the game reaches (a save, a question file, an item table, an input
// script): a larger file is refused before it is read.
inline constexpr std::uintmax_t file_read_limit = std::uintmax_t{16} << 20;

// The bytes of the file at path (a real path), read whole. Nothing when it is no plain file
// or cannot be read, and also (with a console line) when it is larger than limit.
std::optional<std::string> file_read_bytes(const std::string& path, std::uintmax_t limit = file_read_limit);
// The whole text of a file found as a read finds it, line ends "\r\n" turned to "\n".
// Nothing, with a console line, when it cannot be read or is larger than limit.
std::optional<std::string> file_read_all_text(const std::string& name, std::uintmax_t limit = file_read_limit);
// Replaces (or creates) the file a write of name makes; false, with a console line, on failure.
bool file_write_all_text(const std::string& name, const std::string& text);

// The text of a number that reads back as the very same number ("3", "0.1", "-2.5e-07").
std::string number_text_exact(real r);

// Text files by handle. Opening gives a handle, or -1 with a console line when the file
// cannot be opened; a read opens the whole file at once, so later changes on disk are not
// seen. Using -1 or a closed handle says so on the console and gives "" / 0, and
// file_text_eof gives true; nothing else happens.
int file_text_open_read(const std::string& name);
int file_text_open_write(const std::string& name);    // replaces any file of that name
int file_text_open_append(const std::string& name);   // keeps what is there and writes after it

std::string file_text_read_string(int file);   // the rest of the current line, without its end
// Skips spaces and tabs, then reads the number written there; a text that is no number
// is reported and gives 0. The read stops right after the number, on the same line.
real file_text_read_real(int file);
std::string file_text_readln(int file);        // moves to the next line; gives what it skipped
bool file_text_eof(int file);                  // true once nothing is left to read

void file_text_write_string(int file, const std::string& text);
// Writes number_text_exact(r), after a space when the line already holds something.
void file_text_write_real(int file, real r);
void file_text_writeln(int file);              // a line end ("\n")
void file_text_close(int file);

// Files still open (tests check that every open is matched by a close).
int file_text_open_count();

}  // namespace gm
