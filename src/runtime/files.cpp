/*
 * Turns the names scripts use into paths in two folders and reads or writes whole files there,
 * directly or through numbered text handles. A relative name is first freed of ".." parts, then
 * reads try the save area before the program folder, while writes use the save area. A text handle
 * works on a copy in memory: the read calls move a position through it, and the write calls extend
 * a string that is saved when the handle is closed or the program ends. The two folder slots and
 * the handle table are shared by all calls without a lock, so concurrent use would race.
 */
#include "runtime/files.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "runtime/atomic_write.h"
#include "runtime/console.h"
#include "runtime/number_text.h"

namespace gm {

namespace {

namespace fs = std::filesystem;

// Callers build paths by plain concatenation and rely on the ending slash: "/data" becomes
// "/data/", and "/data/" stays as it is.
std::string with_trailing_slash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

// Null when unset, so that the real folders are only asked for when first needed.
std::optional<std::string>& working_directory_slot() {
    static std::optional<std::string> folder;
    return folder;
}

// Separate from the program folder's slot, so one folder can be redirected while the other keeps
// its default.
std::optional<std::string>& save_area_slot() {
    static std::optional<std::string> folder;
    return folder;
}

// Only a leading "/" counts. Such a name bypasses contained_relative and is used unchanged.
bool is_absolute(const std::string& name) { return !name.empty() && name.front() == '/'; }

// name with "." and empty parts dropped and each ".." taking back the part before it; nothing
// when a ".." would climb above the folder the name is relative to.
std::optional<std::string> contained_relative(const std::string& name) {
    // Works as a stack, on the text alone: "a/./b//../c" pushes a and b, takes b back at "..",
    // pushes c and gives "a/c".
    std::vector<std::string> parts;
    std::istringstream in(name);
    std::string part;
    while (std::getline(in, part, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // Tested before the pop, because pop_back on an empty vector is undefined. "a/../../a"
            // ends here too, although its last part would lead down again.
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    // "", "." and "a/.." come down to the folder itself and name no file, so they give nothing;
    // front() below then has an element.
    if (parts.empty()) return std::nullopt;
    std::string joined = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) joined += "/" + parts[i];
    return joined;
}

// Both path functions go through here, so a refused name is reported the same way for reads and
// writes.
std::optional<std::string> checked_relative(const std::string& name) {
    std::optional<std::string> relative = contained_relative(name);
    if (!relative) show_debug_message("file: \"" + name + "\" leaves the game's folders; refused");
    return relative;
}

bool is_regular_file(const std::string& path) {
    // With an error code the call does not throw; a missing file or a failed lookup is simply
    // false.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string lf_line_ends(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a "\r" directly before "\n" is dropped: "a\r\nb\rc" becomes "a\nb\rc". The size
        // test keeps the look-ahead inside the text when "\r" is the last character.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

// An open text file: a read keeps the whole text and a position in it; a write keeps the
// whole new text (an append starts from the old one) until the close writes it whole.
struct TextFile {
    bool reading = false;
    std::string text;
    // Never exceeds text.size(); the substr calls of the readers depend on that.
    size_t pos = 0;
    // Fixed when the file is opened, so moving the save area later does not redirect the save.
    std::string out_path;
    // For writing only: true while the last line lacks its "\n". file_text_write_real uses it to
    // decide on a separating space.
    bool line_has_text = false;
};

struct TextFiles {
    // A map keeps its elements in place, so a pointer from find_text_file survives the opening of
    // other files and ends only when its own entry is erased.
    std::map<int, TextFile> open;
    int next = 0;   // handles are never reused, so a closed one stays recognisably closed

    // Files the game left open are still saved when the program ends.
    ~TextFiles() {
        for (auto& [handle, file] : open) {
            if (!file.reading) write_file_atomically(file.out_path, file.text);
        }
    }
};

TextFiles& text_files() {
    // Destroyed at normal program exit, which is what runs the saving destructor; an abort skips
    // it.
    static TextFiles files;
    return files;
}

int add_text_file(TextFile file) {
    TextFiles& files = text_files();
    // Counting starts at 0, so 0 is a valid handle and scripts must compare with -1 to detect
    // failure.
    const int handle = files.next++;
    files.open.emplace(handle, std::move(file));
    return handle;
}

// The gate for the read, write and end-of-file calls: the handle must be open and in the direction
// asked for, otherwise the caller's name is reported and null returned. The table keeps ownership
// of the result.
TextFile* find_text_file(int file, bool reading, const char* what) {
    auto& open = text_files().open;
    const auto it = open.find(file);
    if (it == open.end()) {
        show_debug_message(std::string(what) + ": file " + std::to_string(file) + " is not open");
        return nullptr;
    }
    if (it->second.reading != reading) {
        show_debug_message(std::string(what) + ": file " + std::to_string(file) + " is open for " +
                           (it->second.reading ? "reading" : "writing"));
        return nullptr;
    }
    return &it->second;
}

// The folder a file is written into must exist, and the name must not be a folder.
bool writable_path(const std::string& path) {
    std::error_code ec;
    const fs::path target(path);
    // A bare file name has an empty parent path, which would fail the directory test, so "."
    // stands in for it.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    return fs::is_directory(folder, ec) && !fs::is_directory(target, ec);
}

// Problems with the path are found at opening, while the script can still react to -1. The target
// file is not written until the close.
int open_for_output(const std::string& name, bool append, const char* what) {
    const std::optional<std::string> path = file_path_for_write(name);
    if (!path || !writable_path(*path)) {
        show_debug_message(std::string(what) + ": cannot open \"" + name + "\" for writing");
        return -1;
    }
    TextFile file;
    file.out_path = *path;
    if (append) {
        // With no regular file there, the append starts from empty text. One that exists but
        // cannot be read must fail instead, since the close would replace its contents with the
        // new text alone. The old bytes stay as they are, "\r\n" included.
        std::optional<std::string> before = is_regular_file(*path) ? file_read_bytes(*path) : std::string();
        if (!before) {
            show_debug_message(std::string(what) + ": cannot read \"" + name + "\" to append to it");
            return -1;
        }
        file.text = std::move(*before);
        // Appending after a line that has no end yet continues that line.
        file.line_has_text = !file.text.empty() && file.text.back() != '\n';
    }
    return add_text_file(std::move(file));
}

void write_text(TextFile& file, const std::string& text) {
    // Nothing was added, so line_has_text must keep its value, and back() below needs a character.
    if (text.empty()) return;
    file.text += text;
    file.line_has_text = text.back() != '\n';
}

}  // namespace

// The reference points into the slot: it shows later changes by set_working_directory, but must
// not be kept across use_default_folders, which destroys the string.
const std::string& working_directory() {
    std::optional<std::string>& folder = working_directory_slot();
    if (!folder) {
        char* base = SDL_GetBasePath();
        if (base) {
            folder = with_trailing_slash(base);
            // SDL leaves freeing to the caller; the folder already holds its own copy.
            SDL_free(base);
        } else {
            show_debug_message("files: the program folder is unknown; using the current folder");
            std::error_code ec;
            folder = with_trailing_slash(fs::current_path(ec).string());
        }
    }
    return *folder;
}

const std::string& save_area() {
    std::optional<std::string>& folder = save_area_slot();
    if (!folder) {
        // SDL creates this folder if needed, so a test that calls set_save_area first leaves the
        // user's real one alone.
        char* pref = SDL_GetPrefPath("", "Vertiloom");
        if (pref) {
            folder = with_trailing_slash(pref);
            SDL_free(pref);
        } else {
            show_debug_message("files: no save area (" + std::string(SDL_GetError()) +
                               "); saving in the program folder");
            // A copy, so a later set_working_directory does not move the save area along.
            folder = working_directory();
        }
    }
    return *folder;
}

void set_working_directory(const std::string& folder) { working_directory_slot() = with_trailing_slash(folder); }

void set_save_area(const std::string& folder) { save_area_slot() = with_trailing_slash(folder); }

// Only empties the slots; the next call that needs a folder asks SDL again.
void use_default_folders() {
    working_directory_slot().reset();
    save_area_slot().reset();
}

std::optional<std::string> file_path_for_read(const std::string& name) {
    if (is_absolute(name)) return is_regular_file(name) ? std::optional(name) : std::nullopt;
    const std::optional<std::string> relative = checked_relative(name);
    if (!relative) return std::nullopt;
    // The order lets a saved file hide one of the same name in the program folder.
    for (const std::string* folder : {&save_area(), &working_directory()}) {
        std::string path = *folder + *relative;
        if (is_regular_file(path)) return path;
    }
    return std::nullopt;
}

// Builds a path only: the file need not exist, and missing subfolders are not created here.
std::optional<std::string> file_path_for_write(const std::string& name) {
    if (is_absolute(name)) return name;
    const std::optional<std::string> relative = checked_relative(name);
    if (!relative) return std::nullopt;
    return save_area() + *relative;
}

bool file_exists(const std::string& name) { return file_path_for_read(name).has_value(); }

bool file_delete(const std::string& name) {
    // Uses the write path, so a relative name found only in the program folder gives false and
    // stays there. For the same reason file_exists can still be true after a successful delete.
    const std::optional<std::string> path = file_path_for_write(name);
    if (!path || !is_regular_file(*path)) return false;
    std::error_code ec;
    return fs::remove(*path, ec);
}

std::optional<std::string> file_read_bytes(const std::string& path, std::uintmax_t limit) {
    // A FIFO or a device would block the read or never end it.
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) return std::nullopt;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    // Checked before the buffer is allocated. The default limit is 16 << 20 = 16777216 bytes,
    // shown as 16 MB; a file of exactly that size is still read.
    if (size > limit) {
        show_debug_message("file: \"" + path + "\" is " + std::to_string(size) + " bytes, more than the " +
                           std::to_string(limit >> 20) + " MB any such file of the game needs; not read");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<size_t>(in.gcount()));   // a file that shrank meanwhile
    // A short read sets the end and fail bits but not the bad bit, so a shrunken file still gives
    // its bytes and a real read error gives nothing.
    if (in.bad()) return std::nullopt;
    return bytes;
}

std::optional<std::string> file_read_all_text(const std::string& name, std::uintmax_t limit) {
    const std::optional<std::string> path = file_path_for_read(name);
    std::optional<std::string> bytes = path ? file_read_bytes(*path, limit) : std::nullopt;
    if (!bytes) {
        // A refused name or an oversized file has already been reported with its reason; this line
        // adds the name as the script gave it.
        show_debug_message("file: cannot read \"" + name + "\"");
        return std::nullopt;
    }
    return lf_line_ends(std::move(*bytes));
}

bool file_write_all_text(const std::string& name, const std::string& text) {
    const std::optional<std::string> path = file_path_for_write(name);
    if (path && write_file_atomically(*path, text)) return true;
    show_debug_message("file: cannot write \"" + name + "\"");
    return false;
}

std::string number_text_exact(real r) {
    const double d = r.value();
    // Infinities and NaN have no digits to write exactly, so they take the ordinary conversion.
    if (!std::isfinite(d)) return string(r);
    char buf[64];   // the shortest form of a double takes at most 24
    // Without a precision, to_chars gives the shortest digits that parse back to the same double,
    // whatever the locale. It adds no terminating zero, so the string is cut at res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : string(r);
}

int file_text_open_read(const std::string& name) {
    const std::optional<std::string> path = file_path_for_read(name);
    std::optional<std::string> bytes = path ? file_read_bytes(*path) : std::nullopt;
    if (!bytes) {
        show_debug_message("file_text_open_read: cannot open \"" + name + "\"");
        return -1;
    }
    TextFile file;
    file.reading = true;
    // Converted once here, so the readers need to look for "\n" only.
    file.text = lf_line_ends(std::move(*bytes));
    return add_text_file(std::move(file));
}

int file_text_open_write(const std::string& name) { return open_for_output(name, false, "file_text_open_write"); }

int file_text_open_append(const std::string& name) { return open_for_output(name, true, "file_text_open_append"); }

std::string file_text_read_string(int file) {
    TextFile* f = find_text_file(file, true, "file_text_read_string");
    if (!f) return "";
    // On a last line without "\n", find gives npos, the largest size_t, and min turns it into the
    // text's size. The position stops on the "\n": with "ab\ncd" the first call gives "ab" and
    // further ones "" until file_text_readln moves on.
    const size_t end = std::min(f->text.find('\n', f->pos), f->text.size());
    std::string line = f->text.substr(f->pos, end - f->pos);
    f->pos = end;
    return line;
}

real file_text_read_real(int file) {
    TextFile* f = find_text_file(file, true, "file_text_read_real");
    if (!f) return 0.0;
    while (f->pos < f->text.size() && (f->text[f->pos] == ' ' || f->text[f->pos] == '\t')) ++f->pos;
    // The word runs to the next blank or line end and is consumed whole, number or not. In " 12
    // 7\n" the first call reads 12 and stops at position 3, the second reads 7 and stops at 5; a
    // third gets an empty word, as "\n" is never crossed.
    size_t end = f->pos;
    while (end < f->text.size() && f->text[end] != ' ' && f->text[end] != '\t' && f->text[end] != '\n') ++end;
    const std::string word = f->text.substr(f->pos, end - f->pos);
    f->pos = end;
    return real_from_string(word);
}

std::string file_text_readln(int file) {
    TextFile* f = find_text_file(file, true, "file_text_readln");
    if (!f) return "";
    const size_t end = std::min(f->text.find('\n', f->pos), f->text.size());
    std::string skipped = f->text.substr(f->pos, end - f->pos);
    // Steps over the "\n", or stays at the end when the last line has none: in "ab\ncd" the
    // position goes from 0 to 3, then to 5.
    f->pos = std::min(end + 1, f->text.size());
    return skipped;
}

bool file_text_eof(int file) {
    TextFile* f = find_text_file(file, true, "file_text_eof");
    // An unusable handle counts as finished, so a loop that reads until the end also stops after a
    // failed open. A "\n" still ahead is not the end.
    return !f || f->pos >= f->text.size();
}

void file_text_write_string(int file, const std::string& text) {
    if (TextFile* f = find_text_file(file, false, "file_text_write_string")) write_text(*f, text);
}

void file_text_write_real(int file, real r) {
    TextFile* f = find_text_file(file, false, "file_text_write_real");
    if (!f) return;
    // Writing 1 and then 2.5 gives "1 2.5", which file_text_read_real can take apart again; at the
    // start of a line no space is added.
    std::string text = f->line_has_text ? " " : "";
    text += number_text_exact(r);
    write_text(*f, text);
}

void file_text_writeln(int file) {
    if (TextFile* f = find_text_file(file, false, "file_text_writeln")) write_text(*f, "\n");
}

// Looks the handle up itself, since a file may be closed in either mode.
void file_text_close(int file) {
    auto& open = text_files().open;
    const auto it = open.find(file);
    if (it == open.end()) {
        show_debug_message("file_text_close: file " + std::to_string(file) + " is not open");
        return;
    }
    if (!it->second.reading && !write_file_atomically(it->second.out_path, it->second.text)) {
        show_debug_message("file_text_close: file " + std::to_string(file) + " could not be saved");
    }
    // Removed even when the save failed, so the handle is finished and the destructor does not try
    // again.
    open.erase(it);
}

int file_text_open_count() { return static_cast<int>(text_files().open.size()); }

}  // namespace gm
