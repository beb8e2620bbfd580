#include "inventory/item_file.h"

#include "inventory/csv_parse_line.h"

const stand_in::value* item_record_entries::find(const std::string& column) const {
    for (const auto& [name, value] : entries)
        if (name == column) return &value;
    return nullptr;
}

namespace {

stand_in::value typed_field(const std::string& name, const std::string& field, const std::string& type) {
    if (type != "real") return field;
    if (auto number = stand_in::real(field)) return *number;
    stand_in::show_debug_message("Item table " + name + ": \"" + field +
                                 "\" in a real column is not a number; kept as text");
    return field;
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
                stand_in::show_debug_message("Item table " + name + ": line " + std::to_string(line + 1) +
                                             " has more fields than columns; \"" + values[j] + "\" dropped");
                continue;
            }
            const std::string type = j < types.size() ? types[j] : std::string();
            record.entries.emplace_back(names[j], typed_field(name, values[j], type));
        }
        const stand_in::value* key = record.find("key");
        stand_in::value base_key = key ? *key : stand_in::value(std::string());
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
        auto lines = stand_in::read_text_lines(name);
        if (!lines) {
            stand_in::show_debug_message("Item table " + name + " could not be read; skipped");
            continue;
        }
        files.push_back(parse_item_file(name, *lines));
    }
    return files;
}
