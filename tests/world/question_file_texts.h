#pragma once
// Question-file texts for tests: a file's name, its INI text and the list text of entries.

#include <string>
#include <vector>

#include "runtime/ds_list.h"
#include "world/question_file_names.h"

inline std::string file_name(size_t list) { return std::string(question_file_names[list].base_name) + question_file_extension; }

// The INI text of a question file whose entry holds value.
inline std::string ini_text(size_t list, const std::string& value) {
    return "[data]\n" + std::string(question_file_names[list].key) + "=" + value + "\n";
}

inline std::string list_text(const std::vector<std::string>& entries) {
    const int list = gm::ds_list_create();
    for (const std::string& e : entries) gm::ds_list_add(list, gm::Value(e));
    std::string text = gm::ds_list_write(list);
    gm::ds_list_destroy(list);
    return text;
}

