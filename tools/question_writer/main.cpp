// vertiloom-question-writer SOURCE FOLDER
//
// Makes the game's five question files in FOLDER from SOURCE, a text file of one door
// question a line: the question, its right answer and three wrong answers, separated by tabs.
// Empty lines and lines starting with ";" are skipped; "#" in a text starts a new line in the
// box. Each file is an INI text whose section "data" holds, under the file's key, the base64
// of the list text of its one list. Nothing is written unless every line is sound.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/atomic_write.h"
#include "runtime/ds_list.h"
#include "runtime/encoding.h"
#include "runtime/ini.h"
#include "world/question_file_names.h"

namespace {

constexpr size_t fields_per_row = 5;

struct question_rows {
    std::vector<std::string> lists[fields_per_row];   // the five parallel lists
};

std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

bool is_yes_or_no(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "yes" || text == "no";
}

// The rows of the source, or nothing after a message for every unsound line.
std::optional<question_rows> read_source(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    question_rows rows;
    bool sound = true;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == ';') continue;
        const std::vector<std::string> fields = split_tabs(line);
        const auto complain = [&](const char* what) {
            std::fprintf(stderr, "%s:%d: %s\n", path.c_str(), number, what);
            sound = false;
        };
        if (fields.size() != fields_per_row) {
            complain("a line needs five texts separated by tabs: question, right answer, three wrong answers");
            continue;
        }
        bool empty_field = false;
        for (const std::string& f : fields) empty_field = empty_field || f.empty();
        if (empty_field) complain("a text is empty");
        // The box reads "Yes" and "No" as its own pointer marks, so they cannot be the right answer.
        if (is_yes_or_no(fields[1])) complain("the right answer may not be \"Yes\" or \"No\"");
        for (size_t i = 0; i < fields_per_row; ++i) rows.lists[i].push_back(fields[i]);
    }
    if (rows.lists[0].empty()) {
        std::fprintf(stderr, "%s holds no question\n", path.c_str());
        sound = false;
    }
    if (!sound) return std::nullopt;
    return rows;
}

// The INI text of one question file.
std::string question_file_text(const std::vector<std::string>& texts, const char* key) {
    const int list = gm::ds_list_create();
    for (const std::string& t : texts) gm::ds_list_add(list, gm::Value(t));
    const std::string list_text = gm::ds_list_write(list);
    gm::ds_list_destroy(list);
    gm::ini_open_from_string("");
    gm::ini_write_string(question_file_section, key, gm::base64_encode(list_text));
    return gm::ini_close();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE FOLDER\n", argc > 0 ? argv[0] : "vertiloom-question-writer");
        return 2;
    }
    const std::optional<question_rows> rows = read_source(argv[1]);
    if (!rows) return 1;
    const std::filesystem::path folder = argv[2];
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "%s is not a folder\n", argv[2]);
        return 1;
    }
    for (size_t i = 0; i < fields_per_row; ++i) {
        const std::string name = std::string(question_file_names[i].base_name) + question_file_extension;
        // Whole or not at all: a failed write leaves any older file as it was.
        if (!gm::write_file_atomically((folder / name).string(),
                                       question_file_text(rows->lists[i], question_file_names[i].key)))
            return 1;
    }
    std::printf("%zu questions written to %s\n", rows->lists[0].size(), argv[2]);
    return 0;
}
