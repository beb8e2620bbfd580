/*
 * Parses INI text into an ordered list of sections and lines, answers reads and writes on that
 * list, and turns it back into text on closing. A single slot holds the open INI for all calls.
 * Comments, blank lines and lines without "=" keep their text and place, while entries are written
 * anew as key=value. The disk is written only on closing, and only when a write call marked a
 * change and the INI was opened by file name.
 */
#include "runtime/ini.h"

#include <algorithm>
#include <optional>
#include <sstream>
#include <vector>

#include "runtime/console.h"
#include "runtime/files.h"
#include "runtime/number_text.h"

namespace gm {

namespace {

// A line of a section: a key and its value, or any other line kept as it was.
struct IniLine {
    // Decides which fields count: key and value when true, raw when false.
    bool is_entry = false;
    std::string key, value;
    std::string raw;
};

struct IniSection {
    std::string name;
    bool has_header = true;   // false only for the lines before the first "[section]"
    std::vector<IniLine> lines;
};

struct OpenIni {
    std::optional<std::string> file;   // the name it was opened with; none for text in memory
    std::vector<IniSection> sections;
    // Set by each accepted write, even one that stores the value already there.
    bool changed = false;
};

std::optional<OpenIni>& open_ini() {
    static std::optional<OpenIni> ini;
    return ini;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trimmed(const std::string& s) {
    size_t begin = 0, end = s.size();
    while (begin < end && is_blank(s[begin])) ++begin;
    while (end > begin && is_blank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

// The size test keeps a lone quote from counting as both the opening and the closing one.
bool is_quoted(const std::string& s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

std::vector<IniSection> parse(const std::string& text) {
    // The first section always exists, even for empty text, so lines before a header have a place
    // to go.
    std::vector<IniSection> sections(1);
    sections.front().has_header = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Needed for text held in memory; text from a file has had its "\r\n" converted already.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string t = trimmed(line);
        const size_t close = t.find(']');
        const size_t equals = t.find('=');
        // Tested before "=", so "[a=b]" is a section. Whatever follows the first "]" is dropped.
        if (!t.empty() && t.front() == '[' && close != std::string::npos) {
            sections.push_back({trimmed(t.substr(1, close - 1)), true, {}});
        } else if (t.empty() || t.front() == ';' || t.front() == '#' || equals == std::string::npos) {
            // Stores the untrimmed line, so a comment keeps its indentation.
            sections.back().lines.push_back({false, "", "", line});
        } else {
            // Only the first "=" splits: k = "a=b" gives key k and value a=b. Trimming comes
            // before the quotes are removed, so spaces inside them survive.
            std::string value = trimmed(t.substr(equals + 1));
            if (is_quoted(value)) value = value.substr(1, value.size() - 2);
            sections.back().lines.push_back({true, trimmed(t.substr(0, equals)), std::move(value), ""});
        }
    }
    return sections;
}

// The value as written to the file, quoted where reading it back would otherwise lose
// surrounding spaces or quotes.
std::string stored_value(const std::string& value) {
    // The counterpart of parse, which removes one pair of quotes: a value that is itself "x" is
    // stored as ""x"" and comes back with its own pair.
    const bool quote = !value.empty() && (is_blank(value.front()) || is_blank(value.back()) || is_quoted(value));
    return quote ? "\"" + value + "\"" : value;
}

std::string serialise(const std::vector<IniSection>& sections) {
    std::string out;
    for (const IniSection& section : sections) {
        if (section.has_header) out += "[" + section.name + "]\n";
        for (const IniLine& line : section.lines) {
            // An entry loses its original spacing here, so " k = v" is written as "k=v".
            out += line.is_entry ? line.key + "=" + stored_value(line.value) : line.raw;
            out += '\n';
        }
    }
    return out;
}

// The pointer leads into the slot and is valid until the INI is closed or replaced.
OpenIni* current(const char* what) {
    if (!open_ini()) {
        show_debug_message(std::string(what) + ": no INI file is open");
        return nullptr;
    }
    return &*open_ini();
}

IniSection* find_section(OpenIni& ini, const std::string& name) {
    for (IniSection& section : ini.sections) {
        // The first section of a name is the one used. The header test keeps an empty name from
        // matching the lines before the first header.
        if (section.has_header && section.name == name) return &section;
    }
    return nullptr;
}

IniLine* find_entry(OpenIni& ini, const std::string& section, const std::string& key) {
    IniSection* s = find_section(ini, section);
    if (!s) return nullptr;
    for (IniLine& line : s->lines) {
        if (line.is_entry && line.key == key) return &line;
    }
    return nullptr;
}

// A name that a file line could not hold gives nothing, with a console line.
bool writable_names(const std::string& section, const std::string& key) {
    const bool section_ok = section.find_first_of("]\r\n") == std::string::npos;
    // Each test guards against a step of parse: outer spaces would be trimmed, "=" would cut the
    // key short, and the leading characters listed could turn the line into a header or comment.
    // The empty test comes first, so front() has a character.
    const bool key_ok = !trimmed(key).empty() && key == trimmed(key) && key.find_first_of("=\r\n") == std::string::npos &&
                        key.front() != '[' && key.front() != ';' && key.front() != '#';
    if (!section_ok || !key_ok) {
        show_debug_message("ini_write: section \"" + section + "\" / key \"" + key + "\" cannot be stored; ignored");
    }
    return section_ok && key_ok;
}

void open(OpenIni ini) {
    if (open_ini()) {
        show_debug_message("ini_open: another INI file was still open; closing it first");
        // Closing properly writes the earlier INI's changes; the assignment below alone would drop
        // them.
        ini_close();
    }
    open_ini() = std::move(ini);
}

}  // namespace

void ini_open(const std::string& name) {
    OpenIni ini;
    ini.file = name;
    // Asked first because a missing file is a normal case here, and file_read_all_text would
    // report it.
    if (file_exists(name)) {
        if (const std::optional<std::string> text = file_read_all_text(name)) ini.sections = parse(*text);
    }
    // Nothing was parsed when the file is missing or unreadable; parsing "" supplies the section
    // without a header.
    if (ini.sections.empty()) ini.sections = parse("");
    open(std::move(ini));
}

void ini_open_from_string(const std::string& text) {
    OpenIni ini;
    ini.sections = parse(text);
    open(std::move(ini));
}

std::string ini_read_string(const std::string& section, const std::string& key, const std::string& fallback) {
    OpenIni* ini = current("ini_read_string");
    const IniLine* entry = ini ? find_entry(*ini, section, key) : nullptr;
    // A key present with an empty value gives "", not the fallback.
    return entry ? entry->value : fallback;
}

real ini_read_real(const std::string& section, const std::string& key, real fallback) {
    OpenIni* ini = current("ini_read_real");
    const IniLine* entry = ini ? find_entry(*ini, section, key) : nullptr;
    return entry ? real_from_string(entry->value) : fallback;
}

void ini_write_string(const std::string& section, const std::string& key, const std::string& value) {
    OpenIni* ini = current("ini_write_string");
    if (!ini || !writable_names(section, key)) return;
    std::string stored = value;
    // A line end would split the value in two when read back. Each character is replaced singly,
    // so "\r\n" becomes two spaces.
    if (stored.find_first_of("\r\n") != std::string::npos) {
        show_debug_message("ini_write_string: line ends in the value of \"" + key + "\" are stored as spaces");
        std::replace_if(stored.begin(), stored.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    }
    ini->changed = true;
    if (IniLine* entry = find_entry(*ini, section, key)) {
        entry->value = std::move(stored);
        return;
    }
    IniSection* s = find_section(*ini, section);
    if (!s) {
        ini->sections.push_back({section, true, {}});
        // Taken after push_back, which may move all sections and leave earlier pointers invalid.
        s = &ini->sections.back();
    }
    // After the section's last entry, so that comments and blank lines closing it stay last.
    const auto last_entry = std::find_if(s->lines.rbegin(), s->lines.rend(), [](const IniLine& l) { return l.is_entry; });
    // base() is the place just after the entry found. With no entry it is the start of the
    // section, so the first key goes above any comments.
    s->lines.insert(last_entry.base(), {true, key, std::move(stored), ""});
}

void ini_write_real(const std::string& section, const std::string& key, real value) {
    // The exact text lets ini_read_real give back the same number.
    ini_write_string(section, key, number_text_exact(value));
}

bool ini_key_exists(const std::string& section, const std::string& key) {
    OpenIni* ini = current("ini_key_exists");
    return ini && find_entry(*ini, section, key);
}

bool ini_section_exists(const std::string& section) {
    OpenIni* ini = current("ini_section_exists");
    return ini && find_section(*ini, section);
}

std::string ini_close() {
    OpenIni* ini = current("ini_close");
    if (!ini) return "";
    std::string text = serialise(ini->sections);
    if (ini->changed && ini->file) file_write_all_text(*ini->file, text);
    // Comes last, because ini points into the slot being emptied. The INI is closed even if the
    // file could not be written, and the caller still gets the text.
    open_ini().reset();
    return text;
}

}  // namespace gm
