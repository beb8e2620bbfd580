#include "inventory/item_file.h"

#include "inventory/csv_parse_line.h"
#include "runtime/console.h"
#include "runtime/files.h"
#include "runtime/number_text.h"
#include "startup/text_lines.h"

const gm::Value* item_record_entries::find(const std::string& column) const {
    for (const auto& [name, value] : entries)
        if (name == column) return &value;
    return nullptr;
}

namespace {

gm::Value typed_field(const std::string& field, const std::string& type) {
    if (type != "real") return field;
    return gm::real_from_string(field);
}

}  // namespace

item_file_contents parse_item_file(const std::string& name, const std::vector<std::string>& lines) {
    item_file_contents contents;
    const std::vector<std::string> names = lines.size() > 0 ? csv_parse_fields(lines[0], ',') : std::vector<std::string>{};
    const std::vector<std::string> types = lines.size() > 1 ? csv_parse_fields(lines[1], ',') : std::vector<std::string>{};
    for (std::size_t line = 2; line < lines.size(); ++line) {
        const std::vector<std::string> values = csv_parse_fields(lines[line], ',');
        if (values.empty()) continue;
        item_record_entries record;
        for (std::size_t j = 0; j < values.size(); ++j) {
            if (j >= names.size()) {
                gm::show_debug_message("Item table " + name + ": line " + std::to_string(line + 1) +
                                             " has more fields than columns; \"" + values[j] + "\" dropped");
                continue;
            }
            const std::string type = j < types.size() ? types[j] : std::string();
            record.entries.emplace_back(names[j], typed_field(values[j], type));
        }
        const gm::Value* key = record.find("key");
        gm::Value base_key = key ? *key : gm::Value(std::string());
        record.entries.emplace_back("unique", gm::real(0));
        record.entries.emplace_back("base_key", std::move(base_key));
        contents.records.push_back(std::move(record));
        contents.first_fields.push_back(values[0]);
    }
    return contents;
}

std::vector<item_file_contents> read_item_files(const std::vector<std::string>& names) {
    std::vector<item_file_contents> files;
    for (const std::string& name : names) {
        // A missing table gets its own line; an unreadable one is named by the file reader.
        if (!gm::file_exists(name)) {
            gm::show_debug_message("Item table " + name + " not found; skipped");
            continue;
        }
        auto lines = read_text_lines(name);
        if (!lines) continue;
        files.push_back(parse_item_file(name, *lines));
    }
    return files;
}
